#include "app/borrowable_command.h"

#include <array>
#include <string>

#include "borrowing/borrowable.h"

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

QString refusalText(BorrowingRefusal why, Language language) {
    const bool ja = language == Language::Japanese;
    switch (why) {
        case BorrowingRefusal::IncomeMissing:
            return ja ? QStringLiteral("--income がありません")
                      : QStringLiteral("--income is missing");
        case BorrowingRefusal::IncomeUnreadable:
            return ja ? QStringLiteral("--income が金額として読めません")
                      : QStringLiteral("--income is not an amount");
        case BorrowingRefusal::RatioUnreadable:
            return ja ? QStringLiteral("--ratio が百分率として読めません")
                      : QStringLiteral("--ratio is not a percentage");
        case BorrowingRefusal::RatioAboveHundred:
            return ja ? QStringLiteral("--ratio が100%を超えています")
                      : QStringLiteral("--ratio is above 100 %");
        case BorrowingRefusal::RateMissing:
            return ja ? QStringLiteral("--rate がありません") : QStringLiteral("--rate is missing");
        case BorrowingRefusal::RateUnreadable:
            return ja ? QStringLiteral("--rate が百分率として読めません")
                      : QStringLiteral("--rate is not a percentage");
        case BorrowingRefusal::RateAboveHundred:
            return ja ? QStringLiteral("--rate が100%を超えています")
                      : QStringLiteral("--rate is above 100 %");
        case BorrowingRefusal::YearsMissing:
            return ja ? QStringLiteral("--years がありません")
                      : QStringLiteral("--years is missing");
        case BorrowingRefusal::YearsOutOfRange:
            return ja ? QStringLiteral("--years は1から99までの整数です")
                      : QStringLiteral("--years must be a whole number from 1 to 99");
        case BorrowingRefusal::OtherMonthlyUnreadable:
            return ja ? QStringLiteral("--other-monthly が金額として読めません")
                      : QStringLiteral("--other-monthly is not an amount");
        case BorrowingRefusal::OutOfRange:
            break;
    }
    return ja ? QStringLiteral("結果が扱える金額を超えます")
              : QStringLiteral("the result is beyond the amounts the program can hold");
}

CommandLineAnswer refused(const QString& what) {
    return {2, QString(), QStringLiteral("polvenka borrowable: ") + what + u'\n'};
}

struct Option {
    const char* name;
    std::string BorrowingEntries::*entry;
};

constexpr std::array<Option, 5> kOptions{{
    {"income", &BorrowingEntries::income},
    {"ratio", &BorrowingEntries::ratio},
    {"rate", &BorrowingEntries::rate},
    {"years", &BorrowingEntries::years},
    {"other-monthly", &BorrowingEntries::otherMonthly},
}};

}  // namespace

CommandLineAnswer answerBorrowable(const QStringList& arguments, Language language) {
    const bool ja = language == Language::Japanese;
    BorrowingEntries entries;
    // An option given with an empty value is refused as the window refuses an emptied box;
    // one not given at all is missing, or takes its default.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help"))
            return {0, usage(language), QString()};
        const Option* option = nullptr;
        QString value;
        bool hasValue = false;
        for (const Option& o : kOptions) {
            const QString name = QStringLiteral("--") + QLatin1String(o.name);
            if (argument == name) {
                option = &o;
            } else if (argument.startsWith(name + u'=')) {
                option = &o;
                value = argument.mid(name.size() + 1);
                hasValue = true;
            }
        }
        if (!option)
            return refused(
                (ja ? QStringLiteral("使えない引数です: ") : QStringLiteral("unknown argument: ")) +
                argument);
        if (!hasValue) {
            if (++i == arguments.size())
                return refused(ja ? QStringLiteral("%1 に値がありません").arg(argument)
                                  : QStringLiteral("%1 needs a value").arg(argument));
            value = arguments.at(i);
        }
        if (value.isEmpty())
            return refused(ja ? QStringLiteral("--%1 の値が空です").arg(QLatin1String(option->name))
                              : QStringLiteral("--%1 is empty").arg(QLatin1String(option->name)));
        entries.*option->entry = value.toStdString();
    }

    const BorrowingAnswer answer = borrowable(entries);
    if (!answer.result) return refused(refusalText(answer.refusal, language));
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
