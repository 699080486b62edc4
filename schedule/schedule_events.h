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

// 返済額の端数: how a level payment is rounded to the yen at the start. Nearest is the page's
// figure; Down is what most lenders print, the last instalment settling what it leaves. A revised
// payment is always rounded down.
enum class PaymentRounding { Nearest, Down };

// When interest that a payment did not cover (未払利息) is paid.
enum class UnpaidInterest {
    WithLastInstalment,
    FirstFromLaterInstalments,
};

enum class PrepaymentKind {
    ShortenTerm,   // 期間短縮型
    LowerPayment,  // 返済額軽減型
};

// A prepayment made right after monthly instalment `after` (1-based), on its date; with
// everyYears > 0, the same prepayment every everyYears years after that, after instalments
// after + 12 * everyYears, … up to and including `last` (0: the term's last instalment).
struct Prepayment {
    int after = 1;
    Money amount;
    PrepaymentKind kind = PrepaymentKind::ShortenTerm;
    // LowerPayment only: the part of the amount that goes to the bonus part.
    Money toBonus;
    int everyYears = 0;  // 0: once
    int last = 0;        // of a recurring row; 0 is the term's last instalment

    bool recurring() const { return everyYears != 0; }

    bool operator==(const Prepayment&) const = default;
};

struct Events {
    Method method = Method::Level;
    std::vector<RateChange> rateChanges;
    PaymentRules paymentRules = PaymentRules::FiveYearsAnd125Percent;
    UnpaidInterest unpaidInterest = UnpaidInterest::WithLastInstalment;
    PaymentRounding paymentRounding = PaymentRounding::Nearest;
    // One list, one-off and recurring rows mixed: rows falling on the same instalment are made
    // in the order listed.
    std::vector<Prepayment> prepayments;

    bool operator==(const Events&) const = default;
};

// A prepayment to be made (a single one, everyYears 0), and the index of its row.
struct PlannedPrepayment {
    Prepayment prepayment;
    int origin = 0;
};

// Every prepayment of the rows in the order they are made: by date, and at the same date in the
// order of the rows. A recurring row's `last` of 0 is termMonths. Rows with a negative interval
// are left out; no row makes more than maxEach.
std::vector<PlannedPrepayment> prepaymentsInOrder(const Events& events, int termMonths,
                                                  int maxEach = 1200);

}  // namespace polvenka::schedule
