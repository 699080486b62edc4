#include "app/refusal_messages.h"

#include "app/command_words.h"
#include "core/number_format.h"
#include "pages/repayment_page.h"

namespace polvenka::app {

namespace {

QString yen(Money amount) {
    return QString::fromStdString(formatNumber(amount, NumberPattern::Result));
}

}  // namespace

QString refusalMessage(Refusal refusal, Language language) {
    auto say = [language](const char* english, const char* japanese) {
        return inLanguage(language, english, japanese);
    };
    switch (refusal) {
        case Refusal::LoanMissing:
            return say("no loan amount: --loan takes an amount above 0",
                       "借入額がありません: --loan に0より大きい額を指定してください");
        case Refusal::PaymentMissing:
            return say("no repayment: --payment or --bonus-payment takes an amount above 0",
                       "返済額がありません: --payment か --bonus-payment に0より大きい額を"
                       "指定してください");
        case Refusal::YearsMissing:
            return say("no term: --years takes 1 to 99 years",
                       "期間がありません: --years に1から99までの年数を指定してください");
        case Refusal::RateMissing:
            return say("no rate: --rate takes the annual rate in percent",
                       "利率がありません: --rate に年利率（％）を指定してください");
        case Refusal::LoanUnreadable:
            return say("--loan is not an amount", "--loan が金額として読めません");
        case Refusal::BonusPartUnreadable:
            return say("--bonus-part is not an amount", "--bonus-part が金額として読めません");
        case Refusal::MonthlyUnreadable:
            return say("--payment is not an amount", "--payment が金額として読めません");
        case Refusal::BonusPaymentUnreadable:
            return say("--bonus-payment is not an amount",
                       "--bonus-payment が金額として読めません");
        case Refusal::YearsUnreadable:
            return say("--years is not a term of 1 to 99 years",
                       "--years が1から99までの年数ではありません");
        case Refusal::RateUnreadable:
            return say("--rate is not a rate from 0 to 100 percent",
                       "--rate が0から100までの年利率（％）ではありません");
        case Refusal::BonusPartAboveLoan:
            return say("--bonus-part is more than the loan amount (--loan)",
                       "--bonus-part（内、賞与）が借入額（--loan）を超えています");
        case Refusal::MonthlyAboveLimit:
            return say("--payment is more than %1 yen",
                       "--payment（毎月返済額）が%1円を超えています")
                .arg(yen(RepaymentPage::kMaxMonthlyPayment));
        case Refusal::BonusAboveLimit:
            return say("--bonus-payment is more than %1 yen",
                       "--bonus-payment（賞与増額分）が%1円を超えています")
                .arg(yen(RepaymentPage::kMaxBonusPayment));
        case Refusal::OutOfRange:
            break;
    }
    return say("a result is beyond the amounts the program can hold",
               "計算結果が扱える金額の範囲を超えています");
}

QString refusalMessage(Refusal refusal, Language language, const Options& options) {
    std::vector<const char*> names;
    switch (refusal) {
        case Refusal::LoanMissing:
        case Refusal::LoanUnreadable:
            names = {"loan"};
            break;
        case Refusal::PaymentMissing:
            names = {"payment", "bonus-payment"};
            break;
        case Refusal::YearsMissing:
        case Refusal::YearsUnreadable:
            names = {"years"};
            break;
        case Refusal::RateMissing:
        case Refusal::RateUnreadable:
            names = {"rate"};
            break;
        case Refusal::BonusPartUnreadable:
            names = {"bonus-part"};
            break;
        case Refusal::MonthlyUnreadable:
        case Refusal::MonthlyAboveLimit:
            names = {"payment"};
            break;
        case Refusal::BonusPaymentUnreadable:
        case Refusal::BonusAboveLimit:
            names = {"bonus-payment"};
            break;
        case Refusal::BonusPartAboveLoan:
            names = {"bonus-part", "loan"};
            break;
        case Refusal::OutOfRange:
            break;
    }
    QStringList given;
    for (const char* name : names)
        if (!options.value(name).isEmpty())
            given << QStringLiteral("--%1 %2").arg(QLatin1String(name), options.value(name));
    QString message = refusalMessage(refusal, language);
    // One option's value alone; two, each after its name.
    if (given.size() == 1 && names.size() == 1)
        message += QStringLiteral(": ") + options.value(names.front());
    else if (!given.isEmpty())
        message += QStringLiteral(": ") + given.join(QLatin1String(", "));
    return message;
}

}  // namespace polvenka::app
