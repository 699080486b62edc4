#include "app/calc_costs.h"

#include "app/data_files.h"
#include "plan/plan_file.h"

namespace polvenka::app {

namespace {

QString optionText(const char* name, const QString& value) {
    return QStringLiteral("--") + QLatin1String(name) + QLatin1Char(' ') + value;
}

// A percentage as a rate box takes it: a decimal point, no comma.
std::optional<Rate> percentOf(const QString& value) {
    if (value.contains(QLatin1Char(','))) return std::nullopt;
    return parseRate(value.toStdString()).rate;
}

std::optional<int> instalmentOf(const QString& value) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 1) return std::nullopt;
    return n;
}

}  // namespace

QString firstCostOption(const Options& options) {
    for (const auto& [name, value] : options.inOrder)
        for (const OptionRule& rule : kCostOptions)
            if (name == QLatin1String(rule.name)) return QStringLiteral("--") + name;
    return {};
}

CalcCosts readCalcCosts(const Options& options, Language language) {
    auto say = [language](const char* english, const char* japanese) {
        return inLanguage(language, english, japanese);
    };
    auto notYen = [&](const char* name) {
        return CalcCosts{std::nullopt,
                         say("%1 is not an amount of whole yen (up to 11 digits, with or without "
                             "commas)",
                             "%1 が円単位の金額（11桁まで、カンマは付けても付けなくても可）では"
                             "ありません")
                             .arg(optionText(name, options.value(name)))};
    };
    // Said as --rate's refusals are.
    auto notPercent = [&](const char* name) {
        const QString value = options.value(name);
        const QString subject = QStringLiteral("--") + QLatin1String(name);
        if (value.contains(QLatin1Char(',')))
            return CalcCosts{std::nullopt,
                             say("%1 is written with a decimal point and no comma: %2",
                                 "%1 はカンマを付けず小数点で書いてください: %2")
                                 .arg(subject, value)};
        const std::string text = value.toStdString();
        const RateProblem problem = parseRate(text).problem;
        const std::string words = language == Language::Japanese
                                      ? rateProblemJapanese(subject.toStdString(), problem, text)
                                      : rateProblemEnglish(subject.toStdString(), problem, text);
        return CalcCosts{std::nullopt, QString::fromStdString(words)};
    };
    auto oneOf = [&](const char* a, const char* b) {
        return CalcCosts{std::nullopt,
                         say("--%1 and --%2 go one at a time", "--%1 と --%2 は一緒に使えません")
                             .arg(QLatin1String(a), QLatin1String(b))};
    };

    costs::Costs c;
    if (options.has("fee-rate") && options.has("fee")) return oneOf("fee-rate", "fee");
    if (options.has("fee-rate")) {
        const std::optional<Rate> rate = percentOf(options.value("fee-rate"));
        if (!rate) return notPercent("fee-rate");
        c.fee = costs::Fee::Percent;
        c.feePercent = *rate;
    }
    if (options.has("fee")) {
        const std::optional<Money> yen = yenOf(options.value("fee"));
        if (!yen) return notYen("fee");
        c.fee = costs::Fee::Fixed;
        c.feeAmount = *yen;
    }
    if (options.has("guarantee") && options.has("guarantee-rate"))
        return oneOf("guarantee", "guarantee-rate");
    if (options.has("guarantee")) {
        const std::optional<Money> yen = yenOf(options.value("guarantee"));
        if (!yen) return notYen("guarantee");
        c.guarantee = costs::Guarantee::Upfront;
        c.guaranteeAmount = *yen;
    }
    if (options.has("guarantee-rate")) {
        const std::optional<Rate> rate = percentOf(options.value("guarantee-rate"));
        if (!rate) return notPercent("guarantee-rate");
        c.guarantee = costs::Guarantee::RateAddOn;
        c.guaranteeRate = *rate;
    }
    if (options.has("insurance-rate")) {
        const QString value = options.value("insurance-rate");
        const QStringList fields = value.split(QLatin1Char(':'));
        costs::InsuranceAddOn addOn;
        const std::optional<Rate> rate = percentOf(fields[0]);
        std::optional<int> from = 1, to = 0;
        if (fields.size() >= 2) from = instalmentOf(fields[1]);
        if (fields.size() == 3) to = instalmentOf(fields[2]);
        if (!rate || !from || !to || fields.size() > 3)
            return {std::nullopt,
                    say("%1 is not PERCENT[:FROM[:TO]]: a percentage, and the first and last "
                        "monthly instalments it is added to",
                        "%1 が 利率[:開始回[:終了回]]（百分率と、上乗せする最初と最後の毎月返済"
                        "の回）ではありません")
                        .arg(optionText("insurance-rate", value))};
        c.insurance = costs::InsuranceAddOn{*rate, *from, *to};
    }
    if (options.has("stamp-tax")) {
        const QString value = options.value("stamp-tax");
        if (value == QLatin1String("auto"))
            c.stampTax = costs::StampTax::Auto;
        else if (value != QLatin1String("none"))
            return {std::nullopt,
                    say("%1 is neither auto nor none", "%1 は auto でも none でもありません")
                        .arg(optionText("stamp-tax", value))};
    }
    if (options.has("registration-tax")) {
        const QString value = options.value("registration-tax");
        if (value == QLatin1String("purchase"))
            c.registration = costs::Registration::Purchase;
        else if (value == QLatin1String("refinance"))
            c.registration = costs::Registration::Refinance;
        else if (value != QLatin1String("none"))
            return {std::nullopt, say("%1 is not purchase, refinance or none",
                                      "%1 は purchase・refinance・none のどれでもありません")
                                      .arg(optionText("registration-tax", value))};
    }
    if (options.has("scrivener")) {
        const std::optional<Money> yen = yenOf(options.value("scrivener"));
        if (!yen) return notYen("scrivener");
        c.scrivener = *yen;
    }
    if (options.has("other-costs")) {
        const std::optional<Money> yen = yenOf(options.value("other-costs"));
        if (!yen) return notYen("other-costs");
        c.other = *yen;
    }
    // A refinance's: the old mortgage discharged on N properties, the old lender's fee.
    if (options.has("properties")) {
        const QString value = options.value("properties");
        bool ok = false;
        const int count = value.toInt(&ok);
        if (!ok || value.startsWith(QLatin1Char('+')) || count < 0 || count > plan::kMostProperties)
            return {std::nullopt,
                    say("--properties is not a number of properties from 0 to 9,999: %1",
                        "--properties が0から9,999までの不動産の件数ではありません: %1")
                        .arg(value)};
        c.dischargedProperties = static_cast<unsigned>(count);
    }
    if (options.has("repayment-fee")) {
        const std::optional<Money> yen = yenOf(options.value("repayment-fee"));
        if (!yen) return notYen("repayment-fee");
        c.repaymentFee = *yen;
    }
    c.borrowed = options.has("borrow-costs");
    return {c, {}};
}

StampTaxBands readStampTaxBands(Language language) {
    const QString name = QStringLiteral("stamp_tax_bands.tsv");
    const std::optional<QByteArray> text = readDataFile(name);
    if (!text)
        return {std::nullopt, inLanguage(language, "the stamp-tax table %1 cannot be read",
                                         "印紙税の表 %1 を読めません")
                                  .arg(name)};
    costs::StampTaxTable table = costs::readStampTaxTable(text->toStdString());
    if (!table.problem.empty())
        return {std::nullopt, inLanguage(language, "the stamp-tax table %1: line %2: %3",
                                         "印紙税の表 %1: %2行目: %3")
                                  .arg(name)
                                  .arg(table.line)
                                  .arg(QString::fromStdString(table.problem))};
    return {std::move(table), {}};
}

QString costRefusal(const costs::Problem& problem, Language language) {
    auto say = [language](const char* english, const char* japanese) {
        return inLanguage(language, english, japanese);
    };
    switch (problem.kind) {
        case costs::Problem::Kind::StampTaxBand:
            return say("--stamp-tax auto: the installed stamp-tax table has no band for this loan",
                       "--stamp-tax auto: 収録した印紙税の表にこの借入額の区分がありません");
        case costs::Problem::Kind::InsuranceDates:
            return say(
                "--insurance-rate: its instalments are not from 1 to the last, the first "
                "not after the last",
                "--insurance-rate: 開始回・終了回が1から最終回まで（開始回は終了回以前）"
                "ではありません");
        case costs::Problem::Kind::RateAboveAll:
            return say("the rate with its add-ons is above 100 %",
                       "上乗せを含めた金利が100%を超えます");
        case costs::Problem::Kind::OutOfRange:
        case costs::Problem::Kind::None:
            break;
    }
    return say("the costs are beyond what an amount can hold",
               "諸費用が金額の扱える範囲を超えます");
}

}  // namespace polvenka::app
