#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/money.h"
#include "core/rate.h"

namespace polvenka {

enum class PageKind { Loan, Repayment };

// What one accepted Execute of a page found: the loan, how it is repaid, and the page's total.
// Amounts are the page's four-place values; the texts on display are formatted from them.
struct Quote {
    PageKind page = PageKind::Loan;
    Rate rate;
    int years = 0;
    Money monthlyPrincipal;  // the part of the loan repaid monthly
    Money bonusPrincipal;    // the part repaid at bonus times
    Money monthlyPayment;
    Money bonusPayment;  // at each bonus time
    Money total;         // 返済総額: every payment, from the four-place payments

    bool operator==(const Quote&) const = default;
};

// The three results the page shows, in the order of its result labels: for the loan page the
// monthly and bonus payments and the total; for the repayment page the loan, its bonus part
// and the total.
std::array<Money, 3> shownAmounts(const Quote& quote);
std::array<std::string, 3> shownTexts(const Quote& quote);

// Why a page refused its entries; the window answers every one with the alert alone.
enum class Refusal {
    LoanMissing,
    PaymentMissing,  // neither repayment given
    YearsMissing,
    RateMissing,
    LoanUnreadable,
    BonusPartUnreadable,
    MonthlyUnreadable,
    BonusPaymentUnreadable,
    YearsUnreadable,
    RateUnreadable,  // not a number, or above 100 %
    BonusPartAboveLoan,
    MonthlyAboveLimit,
    BonusAboveLimit,
    OutOfRange,  // a result beyond what an amount can hold
};

// The outcome of a page's calculation: a quote, or why there is none.
struct Answer {
    std::optional<Quote> quote;
    Refusal refusal = Refusal::OutOfRange;  // when there is no quote
};

}  // namespace polvenka
