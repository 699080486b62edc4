#include "app/borrowable_command.h"

#include <array>
#include <string>

#include "app/command_words.h"
#include "borrowing/borrowable.h"
#include "core/rate.h"

namespace polvenka::app {

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

QString usage(Language language) {
    if (language == Language::Japanese) {
        return QStringLiteral(
            "使い方: polvenka borrowable --income 円 [--ratio %] --rate % --years 年 "
            "[--other-monthly 円]\n"
            "税込年収から借入可能額を求めます。\n"
            "\n"
            "  --income         税込年収\n"
            "  --ratio          返済負担率。省略すると年収400万円未満は30、400万円以上は35\n"
            "  --rate           審査金利\n"
            "  --years          期間（1～99）\n"
            "  --other-monthly  他の借入の毎月返済額（省略時 0）\n");
    }
    return QStringLiteral(
        "Usage: polvenka borrowable --income YEN [--ratio PERCENT] --rate PERCENT --years N "
        "[--other-monthly YEN]\n"
        "How much can be borrowed on a gross annual income.\n"
        "\n"
        "  --income         gross annual income\n"
        "  --ratio          share of the income all loan payments may take; by default 30 below\n"
        "                   an income of 4,000,000 yen, 35 from it\n"
        "  --rate           screening rate\n"
        "  --years          term, 1 to 99\n"
        "  --other-monthly  monthly payments of other loans (default 0)\n");
}

CommandLineAnswer refused(const QString& what) {
    return refusedCommand(QStringLiteral("borrowable"), what);
}

struct Option {
    const char* name;
    std::string BorrowingEntries::*entry;
    EntryKind kind;
};

constexpr std::array<Option, 5> kOptions{{
    {"income", &BorrowingEntries::income, EntryKind::Amount},
    {"ratio", &BorrowingEntries::ratio, EntryKind::Rate},
    {"rate", &BorrowingEntries::rate, EntryKind::Rate},
    {"years", &BorrowingEntries::years, EntryKind::Years},
    {"other-monthly", &BorrowingEntries::otherMonthly, EntryKind::Amount},
}};

// Why borrowable() gave no answer, with the value of the option concerned.
QString refusalText(const BorrowingAnswer& answer, const Options& options, Language language) {
    auto say = [language](const char* english, const char* japanese) {
        return inLanguage(language, english, japanese);
    };
    // The value given, after the words; nothing when the option was not given.
    const auto valued = [&options](const QString& words, const char* name) {
        const QString value = options.value(name);
        return value.isEmpty() ? words : words + QStringLiteral(": ") + value;
    };
    const auto rateWords = [&](const char* name) {
        const std::string subject = std::string("--") + name;
        const std::string value = options.value(name).toStdString();
        return QString::fromStdString(language == Language::Japanese
                                          ? rateProblemJapanese(subject, answer.rateProblem, value)
                                          : rateProblemEnglish(subject, answer.rateProblem, value));
    };
    switch (answer.refusal) {
        case BorrowingRefusal::IncomeMissing:
            return valued(say("no income: --income takes an amount above 0",
                              "年収がありません: --income に0より大きい額を指定してください"),
                          "income");
        case BorrowingRefusal::RateMissing:
            return say("no rate: --rate takes the screening rate in percent",
                       "利率がありません: --rate に審査金利（％）を指定してください");
        case BorrowingRefusal::YearsMissing:
            return valued(say("no term: --years takes 1 to 99 years",
                              "期間がありません: --years に1から99までの年数を指定してください"),
                          "years");
        case BorrowingRefusal::IncomeUnreadable:
            return notAnAmount("income", options.value("income"), language);
        case BorrowingRefusal::OtherMonthlyUnreadable:
            return notAnAmount("other-monthly", options.value("other-monthly"), language);
        case BorrowingRefusal::RatioUnreadable:
        case BorrowingRefusal::RatioAboveHundred:
            return rateWords("ratio");
        case BorrowingRefusal::RateUnreadable:
        case BorrowingRefusal::RateAboveHundred:
            return rateWords("rate");
        case BorrowingRefusal::YearsOutOfRange:
            return notATerm(options.value("years"), language);
        case BorrowingRefusal::OutOfRange:
            break;
    }
    return say("the result is beyond the amounts the program can hold",
               "結果が扱える金額を超えます");
}

}  // namespace

CommandLineAnswer answerBorrowable(const QStringList& arguments, Language language) {
    // The same reader and rules as calc: a value is read as the window's box of its kind would
    // hold it pasted.
    std::vector<OptionRule> known;
    for (const Option& o : kOptions) known.push_back({o.name, true});
    const Options options = readOptions(arguments, known, language);
    if (!options.refusal.isEmpty()) return refused(options.refusal);
    if (options.has("help")) return {0, usage(language), QString()};
    BorrowingEntries entries;
    for (const Option& o : kOptions) {
        const QString value = options.value(o.name);
        if (o.kind == EntryKind::Rate) {
            // A rate box takes no comma, which would be read as grouping.
            if (value.contains(u','))
                return refused(inLanguage(language,
                                          "--%1 is written with a decimal point and no comma: %2",
                                          "--%1 はカンマを付けず小数点で書いてください: %2")
                                   .arg(QLatin1String(o.name), value));
            entries.*o.entry = value.toStdString();
            continue;
        }
        const std::optional<std::string> text = boxText(o.kind, value);
        if (!text)
            return refused(o.kind == EntryKind::Years ? notATerm(value, language)
                                                      : notAnAmount(o.name, value, language));
        entries.*o.entry = *text;
    }

    const BorrowingAnswer answer = borrowable(entries);
    if (!answer.result) return refused(refusalText(answer, options, language));
    const BorrowableTexts texts = shownTexts(*answer.result);
    QString out;
    const auto line = [&out](const char* caption, const std::string& figure) {
        out += QString::fromUtf8(caption) + u'\t' + utf8(figure) + u'\n';
    };
    line("返済負担率", texts.ratio);
    line("毎月返済額の上限", texts.monthlyLimit);
    line("借入可能額", texts.amount);
    line("借入可能額（万円）", texts.quotedManYen);
    return {0, out, QString()};
}

}  // namespace polvenka::app
