#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/money.h"
#include "core/rate.h"
#include "schedule/repayment_schedule.h"

// What a loan costs besides its interest (諸費用), and the plan the schedule engine reads once
// the costs that change the schedule are in it: rate add-ons in every rate, borrowed costs in
// the principal. Every amount is reckoned on the loan before costs (the page's loan amount).
namespace polvenka::costs {

// 印紙税 on the loan contract (金銭消費貸借契約書) by its amount: one band a row, read from the
// dated table installed with the program.
struct StampTaxBand {
    Money above;  // the band holds amounts above this…
    Money upTo;   // …up to and including this
    Money tax;
    std::string source;
    std::string asOf;  // the date the source was read, YYYY-MM-DD

    bool operator==(const StampTaxBand&) const = default;
};

struct StampTaxTable {
    std::vector<StampTaxBand> bands;  // ascending, each starting where the one before ends
    int line = 0;                     // when the text was refused: its line, from 1
    std::string problem;              // empty when read
};

// Reads the table's text: lines of tab-separated above, up_to, tax (whole yen), source and
// as_of; "#" lines and empty lines are comments. Refuses a table whose bands do not follow one
// another without a gap, naming the line.
StampTaxTable readStampTaxTable(std::string_view text);

// The tax of a contract amount, or nothing when no band holds it.
std::optional<Money> stampTax(const std::vector<StampTaxBand>& bands, Money contract);

// 登録免許税 for setting the mortgage (抵当権設定登記): the loan as 課税標準 rounded down to 1,000
// yen, times the rate, rounded down to 100 yen (国税通則法 118, 119).
enum class Registration { None, Purchase, Refinance };
// 0.1 % for a purchase with the 住宅用家屋証明, 0.4 % otherwise.
Money registrationTax(Registration kind, Money loan);

enum class Fee { None, Percent, Fixed };
enum class Guarantee { None, Upfront, RateAddOn };
enum class StampTax { None, Auto };

// 団信の特約: a rate added from monthly instalment `from` to `to` (0: the last one).
struct InsuranceAddOn {
    Rate rate;
    int from = 1;
    int to = 0;

    bool operator==(const InsuranceAddOn&) const = default;
};

struct Costs {
    Fee fee = Fee::None;
    Rate feePercent;  // 定率, tax included
    Money feeAmount;  // 定額
    Guarantee guarantee = Guarantee::None;
    Money guaranteeAmount;  // 一括
    Rate guaranteeRate;     // 金利上乗せ, for the whole term
    std::optional<InsuranceAddOn> insurance;
    StampTax stampTax = StampTax::None;
    Registration registration = Registration::None;
    Money scrivener;  // 司法書士報酬
    Money other;
    // A refinance's: the old mortgage discharged (抵当権抹消登記) on this many properties, and
    // the old lender's fee for repaying in full.
    unsigned dischargedProperties = 0;
    Money repaymentFee;
    bool borrowed = false;  // added to the loan; else paid in cash

    bool operator==(const Costs&) const = default;
};

// The costs paid at the start, in the order the summary lists them.
enum class Item {
    Fee,
    Guarantee,
    StampTax,
    RegistrationTax,
    DischargeTax,  // 抵当権抹消の登録免許税
    RepaymentFee,  // the old lender's, a refinance's
    Scrivener,
    Other,
};

// 登録免許税 for discharging a mortgage (抵当権抹消登記): 1,000 yen per property (不動産1個につき,
// 登録免許税法 別表第一 一(十五)); land and house are two.
Money dischargeTax(unsigned properties);

struct ItemAmount {
    Item item;
    Money amount;

    bool operator==(const ItemAmount&) const = default;
};

struct Problem {
    enum class Kind {
        None,
        StampTaxBand,    // no band of the table holds the loan
        InsuranceDates,  // from below 1, to before from, or either beyond the term
        RateAboveAll,    // the rate with its add-ons above 100 %
        OutOfRange,      // an amount beyond what Money holds
    };
    Kind kind = Kind::None;

    bool operator==(const Problem&) const = default;
};

struct Reckoned {
    std::vector<ItemAmount> items;  // those that are not 0
    Money total;                    // 諸費用合計
    Problem problem;
};

// The costs paid at the start, on the loan before costs.
Reckoned reckon(const Costs& costs, Money loan, const std::vector<StampTaxBand>& bands);

// The page's plan and events with the costs in them: the borrowed costs added to the monthly
// part, every rate (the plan's and each rate row's) raised by the add-ons in force there, a rate
// row where the insurance add-on starts or ends, and the level payments of the new principal at
// the new rate. Nothing changes where there is nothing to add.
struct CostedPlan {
    schedule::Plan plan;
    schedule::Events events;
    Problem problem;
};
CostedPlan withCosts(const schedule::Plan& plan, const schedule::Events& events, const Costs& costs,
                     Money costsAtStart);

// 実質年率 in thousandths of a percent (2.512 % is 2512): the annual rate, twelve times a monthly
// rate, at which every payment of the schedule, discounted monthly from the month before its
// first instalment to the month of the payment, is worth what the borrower received at the
// start (the schedule's principal less the costs paid at the start, whether in cash or out of
// the loan), rounded to the nearest thousandth of a percent; it is bracketed with exact integer
// arithmetic. Nothing when the borrower received nothing, or the rate would be above 1,000 %.
std::optional<long> effectiveRate(const schedule::Schedule& schedule, Money costsAtStart);

// "2.512%".
std::string formatEffectiveRate(long thousandthsOfPercent);

// 総支払額: every payment of the schedule, with the costs paid in cash.
std::optional<Money> totalPaid(const schedule::Schedule& schedule, const Costs& costs,
                               Money costsAtStart);

// The item's caption as the summary and conditions show it: "事務手数料".
std::string caption(Item item);

}  // namespace polvenka::costs
