#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/money.h"
#include "core/rate.h"

// How much a lender will lend on an income: the share of the gross annual income that all loan
// payments may take (返済負担率), less what other loans already take, is the monthly payment the
// loan may have; the loan is what that payment repays at the lender's screening rate (審査金利).
namespace polvenka {

// The entries as typed, every one a text as its box holds it.
struct BorrowingEntries {
    std::string income;        // 税込年収, yen
    std::string ratio;         // 返済負担率, percent; empty: by the agency's rule
    std::string rate;          // 審査金利, percent
    std::string years;         // 期間, 1 to 99
    std::string otherMonthly;  // 他の借入の毎月返済額, yen; empty: none
};

inline constexpr int kDefaultBorrowingYears = 35;
inline constexpr int kMaxBorrowingYears = 99;
// Below this income the agency allows 30 % of it, from it 35 %.
inline constexpr std::int32_t kHigherRatioIncome = 4'000'000;

// Why the entries give no answer.
enum class BorrowingRefusal {
    IncomeMissing,
    IncomeUnreadable,
    RatioUnreadable,
    RatioAboveHundred,
    RateMissing,
    RateUnreadable,
    RateAboveHundred,
    YearsMissing,
    YearsOutOfRange,  // not a whole number from 1 to 99
    OtherMonthlyUnreadable,
    OutOfRange,  // a result beyond what an amount can hold
};

// Why the loan is 0.
enum class NoRoom {
    None,
    OtherLoans,  // the other loans' payments take the whole share
    NoShare,     // the share itself is under one yen
};

struct Borrowable {
    Rate ratio;          // the 返済負担率 applied
    Money monthlyShare;  // income × ratio ÷ 12, rounded down to the yen
    Money monthlyLimit;  // the share less the other loans' payments, never below 0
    NoRoom noRoom = NoRoom::None;
    Money amount;         // the loan the limit repays, rounded down to the yen
    Money quotedAmount;   // the same rounded down to 100,000 yen, as lenders quote it
    Money quotedMonthly;  // the level monthly payment of quotedAmount, four places
    Rate rate;            // 審査金利
    int years = 0;

    bool operator==(const Borrowable&) const = default;
};

struct BorrowingAnswer {
    std::optional<Borrowable> result;
    BorrowingRefusal refusal = BorrowingRefusal::OutOfRange;  // when there is no result
    // Why the ratio or the rate is not one, when that is the refusal.
    RateProblem rateProblem = RateProblem::None;
};

// The housing-finance agency's rule: 30 % of an income below 4,000,000 yen, 35 % from it.
Rate agencyRatio(Money income);

// The screening rate a new calculation starts from: the rate typed on the main window's front
// page when it reads as one, else 3 %.
std::string defaultScreeningRate(std::string_view frontPageRate);

BorrowingAnswer borrowable(const BorrowingEntries& entries);

// The figures as shown, whole yen grouped by three; unlike a page's results, zero shows as "0".
struct BorrowableTexts {
    std::string ratio;          // "35", "27.5"
    std::string monthlyLimit;   // "116,666"
    std::string amount;         // "32,950,123"
    std::string quotedManYen;   // the quoted amount in 万円: "3,290"
    std::string quotedMonthly;  // "116,489"
};
BorrowableTexts shownTexts(const Borrowable& result);

}  // namespace polvenka
