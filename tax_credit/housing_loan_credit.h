#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/money.h"
#include "schedule/repayment_schedule.h"
#include "tax_credit/credit_table.h"

// 住宅ローン控除 from a schedule's calendar-year-end balances.
namespace polvenka::tax_credit {

// What the borrower tells about the home and the household.
struct CreditInputs {
    schedule::YearMonth moveIn;  // 入居年月
    Home home = Home::New;
    Performance performance = Performance::Other;
    Household household = Household::General;
    Money price;  // 取得対価 (less subsidies and gifts under the special rule)
    // 合計所得金額, the same every year; none: not given, no year is refused for it.
    std::optional<Money> income;
    // 所得税額 and 課税総所得金額等, both or neither: then the credit is split into what income
    // tax absorbs and what comes off resident tax.
    std::optional<Money> incomeTax;
    std::optional<Money> taxableIncome;
    // A loan that refinanced another (借り換え): the balance of the loan it repaid, just before
    // the refinancing. The credit continues for the years left of the move-in on this loan's
    // year-end balances, scaled when this loan is larger (see housingLoanCredit).
    std::optional<Money> refinancedBalance;

    bool operator==(const CreditInputs&) const = default;
};

// Why a year has no credit.
enum class NoCredit {
    None,
    IncomeAboveLimit,   // 合計所得金額 over 2,000万円
    TermUnderTenYears,  // the loan is repaid within ten years of its first instalment
    Repaid,             // nothing owed at the year's end
    Refinanced,         // before a refinanced loan's first instalment: the old loan's year
};

struct CreditYear {
    int year = 0;          // calendar year
    Money yearEndBalance;  // 年末残高
    Money base;  // min(年末残高 (scaled for a refinanced loan), 取得対価, 借入限度額)
    Money credit;  // what the year's rule gives
    // With the tax figures: what income tax absorbs, what resident tax takes (capped), and the
    // sum of both, the credit actually received.
    std::optional<Money> fromIncomeTax;
    std::optional<Money> fromResidentTax;
    Money received;
    NoCredit none = NoCredit::None;
    bool exceedsInterest = false;  // the year's credit is above the year's interest
};

struct CreditOutcome {
    LimitRow row;
    std::vector<CreditYear> years;  // 控除期間 years from the move-in year
    Money total;                    // of `received`
    // The calendar year from which a 期間短縮 prepayment (or a short term) ends the credit;
    // 0 where it does not.
    int endedBy10YearRule = 0;
};

// Why no credit can be computed at all.
enum class CreditRefusal {
    YearNotInTable,   // "この入居年の制度は未収録です"
    NoTaxFigurePair,  // one of 所得税額 and 課税総所得金額等 without the other
};

struct CreditResult {
    std::optional<CreditOutcome> outcome;
    CreditRefusal refusal = CreditRefusal::YearNotInTable;
};

// Each year's credit:
//   min(年末残高, 取得対価, 借入限度額) × rate (0.7 %), rounded down to 100 yen,
// for 控除期間 years from the move-in year. 年末残高 is the balance after the last instalment
// of the calendar year; before the first instalment, the loan amount.
// No credit in a year whose 合計所得金額 exceeds 2,000万円, nor once the loan's 償還期間 (from
// its first monthly instalment to its last instalment) is under ten years: a short term from the
// start, or a 期間短縮 prepayment that brings it under ten years, from that prepayment's year.
// With the tax figures, income tax absorbs what it can and the rest comes off resident tax up
// to the row's cap (5 % of 課税総所得金額等, at most 97,500 yen).
// A refinanced loan (inputs.refinancedBalance): its years before its first instalment's are the
// old loan's and have no credit here; when the new loan is larger than the balance it repaid,
// each year's 年末残高 counts as
//   年末残高 × (借換直前の残高 ÷ 借換後の借入額), rounded down to the yen,
// before the 取得対価 and 借入限度額 caps. The new loan is the schedule's, borrowed costs included.
CreditResult housingLoanCredit(const schedule::Schedule& schedule, const CreditInputs& inputs,
                               const CreditTable& table);

// 2,000万円: the 合計所得金額 above which a year has no credit.
inline constexpr std::int64_t kIncomeLimitYen = 20'000'000;
// 10 years: the shortest 償還期間 that has a credit.
inline constexpr int kShortestTermMonths = 120;

}  // namespace polvenka::tax_credit
