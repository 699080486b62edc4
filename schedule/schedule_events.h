#pragma once

#include <vector>

#include "core/money.h"
#include "core/rate.h"

// What the borrower or the lender does to a loan after it is made: prepayments, rate changes,
// and the choices that govern them. The schedule engine reads them as data.
namespace polvenka::schedule {

// 元利均等返済: level payments; 元金均等返済: the same principal every instalment.
enum class Method { Level, EqualPrincipal };

// From monthly instalment `from` on (1-based), the annual rate is `rate`.
struct RateChange {
    int from = 1;
    Rate rate;

    bool operator==(const RateChange&) const = default;
};

// How a level payment follows the rate.
enum class PaymentRules {
    // 5年ルール and 125%ルール: revised every five years, by at most a quarter.
    FiveYearsAnd125Percent,
    // Recomputed at every rate change, without a cap.
    None,
};

// When interest that a payment did not cover (未払利息) is paid.
enum class UnpaidInterest {
    WithLastInstalment,
    FirstFromLaterInstalments,
};

enum class PrepaymentKind {
    ShortenTerm,   // 期間短縮型
    LowerPayment,  // 返済額軽減型
};

// A prepayment made right after monthly instalment `after` (1-based), on its date.
struct Prepayment {
    int after = 1;
    Money amount;
    PrepaymentKind kind = PrepaymentKind::ShortenTerm;
    // LowerPayment only: the part of the amount that goes to the bonus part.
    Money toBonus;

    bool operator==(const Prepayment&) const = default;
};

// The same prepayment every `everyYears` years, after monthly instalments first, first + 12 *
// everyYears, … up to and including last.
struct RecurringPrepayment {
    int everyYears = 1;
    Prepayment first;
    int last = 0;

    bool operator==(const RecurringPrepayment&) const = default;
};

struct Events {
    Method method = Method::Level;
    std::vector<RateChange> rateChanges;
    PaymentRules paymentRules = PaymentRules::FiveYearsAnd125Percent;
    UnpaidInterest unpaidInterest = UnpaidInterest::WithLastInstalment;
    std::vector<Prepayment> prepayments;
    std::vector<RecurringPrepayment> recurring;

    bool operator==(const Events&) const = default;
};

// A prepayment to be made, and the row it comes from: the index of a one-off row, or the number
// of one-off rows plus the index of a recurring row.
struct PlannedPrepayment {
    Prepayment prepayment;
    int origin = 0;
};

// The one-off prepayments and those of the recurring rows, in the order they are made: by date,
// and at the same date one-off rows first, then recurring ones, each in the order listed.
// Recurring rows without a positive interval are left out; no row makes more than maxEach.
std::vector<PlannedPrepayment> prepaymentsInOrder(const Events& events, int maxEach = 1200);

}  // namespace polvenka::schedule
