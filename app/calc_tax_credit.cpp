#include "app/calc_tax_credit.h"

#include <variant>

#include "app/data_files.h"
#include "core/number_format.h"
#include "tax_credit/credit_table.h"
#include "tax_credit/credit_text.h"

namespace polvenka::app {

namespace {

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

// An amount option's value as an amount box holds it: whole yen.
std::optional<Money> amountOf(const Options& options, const char* name) {
    const std::optional<std::string> text = boxText(EntryKind::Amount, options.value(name));
    if (!text) return std::nullopt;
    const std::optional<Money> money = parseMoney(*text);
    return money ? money : Money();
}

}  // namespace

QString firstTaxCreditOption(const Options& options) {
    for (const auto& [name, value] : options.inOrder)
        for (const OptionRule& rule : kTaxCreditOptions)
            if (name == QLatin1String(rule.name)) return QStringLiteral("--") + name;
    return {};
}

CalcTaxCredit readTaxCredit(const Options& options, Language language) {
    if (firstTaxCreditOption(options).isEmpty()) return {};
    auto refuse = [language](const char* english, const char* japanese, const QString& value) {
        return CalcTaxCredit{std::nullopt, inLanguage(language, english, japanese).arg(value)};
    };
    tax_credit::CreditInputs in;
    if (!options.has("move-in"))
        return refuse("the tax credit needs --move-in YYYY-MM%1",
                      "住宅ローン控除には --move-in YYYY-MM が必要です%1", QString());
    const std::optional<schedule::YearMonth> moveIn = readYearMonth(options.value("move-in"));
    if (!moveIn)
        return refuse("--move-in is not a month from 1900-01 to 9999-12 as YYYY-MM: %1",
                      "--move-in が YYYY-MM 形式の1900-01から9999-12までの年月ではありません: %1",
                      options.value("move-in"));
    in.moveIn = *moveIn;
    // --house new-certified: the home, then its class.
    const QString house = options.value("house");
    const qsizetype dash = house.indexOf(QLatin1Char('-'));
    const auto home = tax_credit::homeFromWord(house.left(dash).toStdString());
    const auto performance = tax_credit::performanceFromWord(house.mid(dash + 1).toStdString());
    if (!options.has("house") || dash < 0 || !home || !performance)
        return refuse(
            "--house is not one of new-certified, new-zeh, new-energy, new-other, "
            "used-certified, used-zeh, used-energy, used-other: %1",
            "--house が new-certified・new-zeh・new-energy・new-other・used-certified・"
            "used-zeh・used-energy・used-other のどれでもありません: %1",
            house);
    in.home = *home;
    in.performance = *performance;
    const auto household = tax_credit::householdFromWord(options.value("household").toStdString());
    if (!options.has("household") || !household)
        return refuse("--household is not general or family: %1",
                      "--household が general（一般）でも family（子育て世帯・若者夫婦世帯）でも"
                      "ありません: %1",
                      options.value("household"));
    in.household = *household;
    const char* const amounts[] = {"price", "income", "income-tax", "taxable-income",
                                   "refinanced-balance"};
    for (const char* name : amounts) {
        if (!options.has(name)) continue;
        const std::optional<Money> amount = amountOf(options, name);
        if (!amount) return {std::nullopt, notAnAmount(name, options.value(name), language)};
        if (name == amounts[0]) in.price = *amount;
        if (name == amounts[1]) in.income = *amount;
        if (name == amounts[2]) in.incomeTax = *amount;
        if (name == amounts[3]) in.taxableIncome = *amount;
        if (name == amounts[4]) in.refinancedBalance = *amount;
    }
    if (!options.has("price"))
        return refuse("the tax credit needs --price, the home's price%1",
                      "住宅ローン控除には --price（取得対価）が必要です%1", QString());
    return {in, QString()};
}

TaxCreditLines taxCreditLines(const schedule::Schedule& s, const tax_credit::CreditInputs& in,
                              Money paidInAll, Language language) {
    static const QString kTable = QStringLiteral("housing_loan_credit.tsv");
    const std::optional<QByteArray> text = readDataFile(kTable);
    if (!text)
        return {QString(), inLanguage(language,
                                      "the table of the tax credit's rules cannot be "
                                      "read: %1",
                                      "住宅ローン控除の制度の表を読めません: %1")
                               .arg(kTable)};
    const auto table = tax_credit::readCreditTable(text->toStdString());
    if (const auto* problem = std::get_if<tax_credit::TableProblem>(&table))
        return {QString(), inLanguage(language, "the table of the tax credit's rules, line %1: %2",
                                      "住宅ローン控除の制度の表の%1行目: %2")
                               .arg(problem->line)
                               .arg(qs(problem->what))};
    const tax_credit::CreditResult r =
        tax_credit::housingLoanCredit(s, in, std::get<tax_credit::CreditTable>(table));
    if (!r.outcome)
        return {QString(),
                qs(language == Language::Japanese ? tax_credit::creditRefusalJapanese(r.refusal)
                                                  : tax_credit::creditRefusalEnglish(r.refusal)) +
                    QStringLiteral(": ") + QString::number(in.moveIn.year)};
    std::vector<std::pair<QString, QString>> lines;
    for (const auto& [caption, figure] : tax_credit::creditLines(*r.outcome, paidInAll))
        lines.emplace_back(qs(caption), qs(figure));
    return {captionLines(lines), QString()};
}

}  // namespace polvenka::app
