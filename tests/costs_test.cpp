/*
 * Tests the loan-cost arithmetic. Stamp tax is looked up in a band table read from tab-separated
 * text, and registration tax is rounded in two steps. The tests also cover reckon's cost items and
 * total, withCosts' folding of rate add-ons into a plan's rate and its rate changes, the effective
 * annual rate and its display, and the footnote's rules. Amounts go in and come out in whole yen
 * through two helpers that scale by Money::kScale. The installed table is read once and shared by
 * the band tests, reckon's tests and the file check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "costs/cost_conditions.h"
#include "costs/costs.h"

namespace polvenka::costs {
namespace {

// Multiplies whole yen by kScale. yen(-1) is used below as an amount no band can yield.
Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }

// Integer division drops any fraction of a yen, so only whole amounts are compared; every expected
// figure here is whole.
std::int64_t whole(Money m) { return m.raw() / Money::kScale; }

Rate percent(const char* text) { return parseRate(text).rate.value(); }

// The table the program installs.
const std::vector<StampTaxBand>& installedBands() {
    // A function-local static is initialised once, so the file named by the build's
    // POLVENKA_STAMP_TAX_TABLE is read and parsed on the first call only, and later calls reuse
    // the result.
    static const StampTaxTable table = [] {
        std::ifstream file(POLVENKA_STAMP_TAX_TABLE);
        std::ostringstream text;
        text << file.rdbuf();
        return readStampTaxTable(text.str());
    }();
    // Uses EXPECT rather than ASSERT because the function returns a value. A problem is reported
    // with the file path and the line readStampTaxTable names, and whatever bands were read are
    // still returned.
    EXPECT_EQ(table.problem, "") << POLVENKA_STAMP_TAX_TABLE << ":" << table.line;
    return table.bands;
}

struct BandCase {
    const char* name;
    std::int64_t amount;
    // Marks an amount above every band, for which stampTax gives an empty optional.
    std::int64_t tax;  // -1: no band
};

class StampTaxBands : public testing::TestWithParam<BandCase> {};

// The bands at their edges: 印紙税法 別表第一 第1号 (消費貸借), 1万円未満 非課税 … and the
// agency's 500万超–1,000万 10,000; –5,000万 20,000; –1億 60,000; –2億 100,000.
TEST_P(StampTaxBands, TaxAtTheEdgesOfTheBands) {
    const BandCase& c = GetParam();
    const std::optional<Money> tax = stampTax(installedBands(), yen(c.amount));
    // The -1 rows check only that no tax comes back. For the others, value_or(yen(-1)) turns a
    // missing tax into -1, which no row expects, so the comparison fails instead of throwing.
    if (c.tax < 0)
        EXPECT_FALSE(tax);
    else
        EXPECT_EQ(whole(tax.value_or(yen(-1))), c.tax);
}

// Each band is tried at its upper end and one yen above, so upper ends are inclusive: 100,000 pays
// 200 but 100,001 pays 400. The name field becomes the gtest name, so it must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Edges, StampTaxBands,
    testing::Values(
        BandCase{"zero", 0, 0}, BandCase{"y9999", 9'999, 0}, BandCase{"y10000", 10'000, 200},
        BandCase{"y100000", 100'000, 200}, BandCase{"y100001", 100'001, 400},
        BandCase{"y1000000", 1'000'000, 1'000}, BandCase{"y1000001", 1'000'001, 2'000},
        BandCase{"y5000000", 5'000'000, 2'000}, BandCase{"y5000001", 5'000'001, 10'000},
        BandCase{"y10000000", 10'000'000, 10'000}, BandCase{"y10000001", 10'000'001, 20'000},
        BandCase{"y50000000", 50'000'000, 20'000}, BandCase{"y50000001", 50'000'001, 60'000},
        BandCase{"y100000000", 100'000'000, 60'000}, BandCase{"y100000001", 100'000'001, 100'000},
        BandCase{"y200000000", 200'000'000, 100'000}, BandCase{"y200000001", 200'000'001, -1}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST(StampTaxTableFile, EveryRowHasItsSourceAndDateRead) {
    const std::vector<StampTaxBand>& bands = installedBands();
    // The row count is fixed, so any band added to or removed from the installed file fails here.
    ASSERT_EQ(bands.size(), 9u);
    for (const StampTaxBand& band : bands) {
        // rfind from position 0 can match only at the start, so this checks that the source begins
        // with the scheme. The asOf length of 10 fits a year-month-day date written with hyphens,
        // as in the texts below.
        EXPECT_EQ(band.source.rfind("https://", 0), 0u) << band.source;
        EXPECT_EQ(band.asOf.size(), 10u);
    }
}

struct TableCase {
    const char* name;
    const char* text;
    // Non-zero values are the 1-based line readStampTaxTable must name when it refuses the text.
    int line;  // 0: read
};

class StampTaxTableText : public testing::TestWithParam<TableCase> {};

TEST_P(StampTaxTableText, RefusesAGapOrABadFieldNamingTheLine) {
    const StampTaxTable table = readStampTaxTable(GetParam().text);
    EXPECT_EQ(table.line, GetParam().line) << table.problem;
    EXPECT_EQ(table.problem.empty(), GetParam().line == 0);
    // A refusal returns no bands at all, not the rows read before the bad one.
    EXPECT_EQ(table.bands.empty(), GetParam().line != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StampTaxTableText,
    testing::Values(TableCase{"two_bands_crlf",
                              "# c\r\n0\t10\t0\ts\t2026-12-13\r\n10\t20\t5\ts\t2026-12-13\r\n", 0},
                    TableCase{"gap", "0\t10\t0\ts\t2026-12-13\n11\t20\t5\ts\t2026-12-13\n", 2},
                    TableCase{"not_from_zero", "\n1\t10\t0\ts\t2026-12-13\n", 2},
                    TableCase{"empty_band", "0\t0\t0\ts\t2026-12-13\n", 1},
                    TableCase{"four_fields", "0\t10\t0\t2026-12-13\n", 1},
                    TableCase{"comma_in_amount", "0\t1,000\t0\ts\t2026-12-13\n", 1},
                    TableCase{"no_source", "0\t10\t0\t\t2026-12-13\n", 1},
                    TableCase{"bad_date", "0\t10\t0\ts\t2026/12/13\n", 1},
                    TableCase{"nothing", "# only a comment\n", 1}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

struct RegistrationCase {
    const char* name;
    Registration kind;
    std::int64_t loan;
    std::int64_t tax;  // worked by hand in the comment of each row
};

class RegistrationTax : public testing::TestWithParam<RegistrationCase> {};

// The cases fix the order of steps: the loan is cut down to a whole thousand yen, then the tax to
// a whole hundred. Purchase uses 0.1 % and Refinance 0.4 %, and None gives 0 for any loan.
TEST_P(RegistrationTax, RoundsTheBaseTo1000AndTheTaxTo100) {
    EXPECT_EQ(whole(registrationTax(GetParam().kind, yen(GetParam().loan))), GetParam().tax);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationTax,
    testing::Values(
        // 30,000,000 × 0.1 % = 30,000; × 0.4 % = 120,000.
        RegistrationCase{"purchase_30m", Registration::Purchase, 30'000'000, 30'000},
        RegistrationCase{"refinance_30m", Registration::Refinance, 30'000'000, 120'000},
        // Base 12,345,000 (999 dropped): × 0.1 % = 12,345 → 12,300.
        RegistrationCase{"purchase_both_steps", Registration::Purchase, 12'345'999, 12'300},
        // Base 12,345,000: × 0.4 % = 49,380 → 49,300.
        RegistrationCase{"refinance_both_steps", Registration::Refinance, 12'345'999, 49'300},
        // Base 1,024,000: × 0.4 % = 4,096 → 4,000; without the first step 4,099.996 → 4,000 too,
        // but 1,025,000 - 1 gives base 1,024,000 and not 1,024,999.
        RegistrationCase{"refinance_second_step", Registration::Refinance, 1'024'999, 4'000},
        // Base 25,000: × 0.4 % = 100; a loan of 24,999 has base 24,000: 96 → 0.
        RegistrationCase{"first_step_decides", Registration::Refinance, 25'000, 100},
        RegistrationCase{"first_step_below", Registration::Refinance, 24'999, 0},
        // Base 99,000 × 0.1 % = 99 → 0.
        RegistrationCase{"purchase_below_100", Registration::Purchase, 99'999, 0},
        RegistrationCase{"none", Registration::None, 30'000'000, 0}),
    [](const testing::TestParamInfo<RegistrationCase>& info) {
        return std::string(info.param.name);
    });

// Items are compared as a whole vector, so both order and presence matter. Each item appears only
// when it costs something at the start.
TEST(Reckon, EachItemOnTheLoanBeforeCostsInTheSummarysOrder) {
    Costs c;
    c.fee = Fee::Percent;
    c.feePercent = percent("2.2");
    c.guarantee = Guarantee::Upfront;
    c.guaranteeAmount = yen(618'420);
    c.stampTax = StampTax::Auto;
    c.registration = Registration::Purchase;
    c.scrivener = yen(100'000);
    // A single yen is enough to make the Other item appear and to count in the total.
    c.other = yen(1);
    // 12,345,678 × 2.2 % = 271,604.916 → 271,604; stamp tax 1,000万超5,000万 20,000;
    // base 12,345,000 × 0.1 % = 12,345 → 12,300. Total 271,604 + 618,420 + 20,000 + 12,300 +
    // 100,000 + 1 = 1,022,325.
    const Reckoned r = reckon(c, yen(12'345'678), installedBands());
    const std::vector<ItemAmount> expected{
        {Item::Fee, yen(271'604)},       {Item::Guarantee, yen(618'420)},
        {Item::StampTax, yen(20'000)},   {Item::RegistrationTax, yen(12'300)},
        {Item::Scrivener, yen(100'000)}, {Item::Other, yen(1)}};
    EXPECT_EQ(r.items, expected);
    EXPECT_EQ(whole(r.total), 1'022'325);

    // A fixed fee; the guarantee as a rate add-on is not paid at the start; no stamp tax for an
    // electronic contract.
    Costs fixed;
    fixed.fee = Fee::Fixed;
    fixed.feeAmount = yen(55'000);
    fixed.guarantee = Guarantee::RateAddOn;
    fixed.guaranteeRate = percent("0.2");
    const Reckoned f = reckon(fixed, yen(30'000'000), installedBands());
    // Only the fee appears: the rate add-on guarantee is paid through the rate, and with stamp tax
    // and registration left at their defaults they add no item.
    EXPECT_EQ(f.items, (std::vector<ItemAmount>{{Item::Fee, yen(55'000)}}));

    // A refinance's: 登録免許税 at 0.4 % (base 30,123,000 × 0.4 % = 120,492 → 120,400), 1,000
    // yen for each of the two properties discharged, and the old lender's fee, in that order.
    Costs moving;
    moving.registration = Registration::Refinance;
    moving.dischargedProperties = 2;
    moving.repaymentFee = yen(33'000);
    moving.scrivener = yen(50'000);
    const Reckoned m = reckon(moving, yen(30'123'456), installedBands());
    // DischargeTax is 1,000 × 2 properties = 2,000, and it and RepaymentFee fall between
    // registration tax and the scrivener. The total is 120,400 + 2,000 + 33,000 + 50,000 =
    // 205,400.
    EXPECT_EQ(m.items, (std::vector<ItemAmount>{{Item::RegistrationTax, yen(120'400)},
                                                {Item::DischargeTax, yen(2'000)},
                                                {Item::RepaymentFee, yen(33'000)},
                                                {Item::Scrivener, yen(50'000)}}));
    EXPECT_EQ(whole(m.total), 205'400);

    Costs beyond;
    beyond.stampTax = StampTax::Auto;
    // An amount past the last band makes reckon report a StampTaxBand problem rather than an item.
    EXPECT_EQ(reckon(beyond, yen(200'000'001), installedBands()).problem.kind,
              Problem::Kind::StampTaxBand);
}

TEST(WithCosts, AddOnsRaiseEveryRateAndTheInsuranceHasRowsWhereItStartsAndEnds) {
    schedule::Plan plan;
    plan.monthlyPrincipal = yen(30'000'000);
    plan.rate = percent("1.5");
    plan.years = 35;
    schedule::Events events;
    // The changes are given out of order, 121 before 61, and withCosts keeps that order, appending
    // the insurance row after them.
    events.rateChanges = {{121, percent("2")}, {61, percent("1.75")}};
    Costs c;
    c.guarantee = Guarantee::RateAddOn;
    c.guaranteeRate = percent("0.2");
    c.insurance = InsuranceAddOn{percent("0.1"), 13, 120};
    const CostedPlan costed = withCosts(plan, events, c, Money());
    ASSERT_EQ(costed.problem.kind, Problem::Kind::None);
    // The base rate takes only the guarantee, 1.5 + 0.2. The insurance starts at 13, so it is not
    // part of the base.
    EXPECT_EQ(costed.plan.rate, percent("1.7"));
    // The rows as listed, each with the add-ons in force there; then one where the insurance
    // starts (13). Where it ends, after 120, the row given at 121 already stands.
    const std::vector<schedule::RateChange> expected{
        {121, percent("2.2")}, {61, percent("2.05")}, {13, percent("1.8")}};
    EXPECT_EQ(costed.events.rateChanges, expected);

    Costs late = c;
    // 35 years give 35 × 12 = 420 instalments, so an insurance ending at 421 runs past the loan
    // and is refused.
    late.insurance = InsuranceAddOn{percent("0.1"), 13, 421};
    EXPECT_EQ(withCosts(plan, events, late, Money()).problem.kind, Problem::Kind::InsuranceDates);
    Costs high;
    high.guarantee = Guarantee::RateAddOn;
    high.guaranteeRate = percent("99");
    EXPECT_EQ(withCosts(plan, events, high, Money()).problem.kind, Problem::Kind::RateAboveAll);
}

TEST(EffectiveRate, ShownToAThousandthOfAPercent) {
    // The argument is in thousandths of a percent and is always shown with three decimals, with a
    // leading zero below 1 %.
    EXPECT_EQ(formatEffectiveRate(2512), "2.512%");
    EXPECT_EQ(formatEffectiveRate(5), "0.005%");
    EXPECT_EQ(formatEffectiveRate(100000), "100.000%");
}

// One payment P a month after receiving N: the monthly rate is P / N - 1 and 実質年率 twelve
// times it. With N = 2,400,000 m and P = 2,405,025 m, 12 (P / N - 1) = 12 * 5,025 / 2,400,000
// = 2.5125 % exactly, half-way between 2.512 % and 2.513 %: a rate on the half-way point is shown
// at the lower thousandth, one yen more is above it. With m = 5,000 that yen is 8 * 10^-11 of the
// payment, closer than binary64 can tell, and the integers decide.
TEST(EffectiveRate, OnAndJustAboveAHalfWayPoint) {
    struct Case {
        std::int64_t received, payment;
        long expected;
    };
    // The last two cases are the first two scaled by 5,000. The case of 2,405,024 gives 12 × 5,024
    // / 2,400,000 = 2.512 % exactly, and 2,405,026 gives 2.513 % exactly.
    for (const Case& c :
         {Case{2'400'000, 2'405'025, 2512}, Case{2'400'000, 2'405'026, 2513},
          Case{2'400'000, 2'405'024, 2512}, Case{12'000'000'000, 12'025'125'000, 2512},
          Case{12'000'000'000, 12'025'125'001, 2513}}) {
        schedule::Schedule s;
        s.plan.monthlyPrincipal = yen(c.received);
        schedule::Instalment row;
        row.payment = yen(c.payment);
        // A one-row schedule: monthlyPrincipal stands for the amount received and the row's
        // payment for the single payment P.
        s.rows.push_back(row);
        EXPECT_EQ(effectiveRate(s, Money()), c.expected) << c.received << " " << c.payment;
    }
}

TEST(CostFootnote, StatesTheRulesInUseOnly) {
    auto mentions = [](const std::vector<std::string>& rules, const char* word) {
        // A rule matches when the word appears anywhere in it as a substring.
        for (const std::string& rule : rules)
            if (rule.find(word) != std::string::npos) return true;
        return false;
    };
    // Default Costs still yield the 実質年率 and 総支払額 rules but none for taxes that are not in use.
    const std::vector<std::string> none = costFootnote(Costs{});
    EXPECT_TRUE(mentions(none, "実質年率"));
    EXPECT_TRUE(mentions(none, "総支払額"));
    EXPECT_FALSE(mentions(none, "登録免許税"));
    EXPECT_FALSE(mentions(none, "印紙税"));
    Costs all;
    all.fee = Fee::Percent;
    all.stampTax = StampTax::Auto;
    all.registration = Registration::Refinance;
    all.insurance = InsuranceAddOn{percent("0.1"), 1, 0};
    all.borrowed = true;
    // Each option set in all must bring in its own rule, and borrowed alone brings the one about
    // adding costs to the loan.
    const std::vector<std::string> rules = costFootnote(all);
    for (const char* word : {"事務手数料", "金利上乗せ", "印紙税", "登録免許税", "借入額に加え"})
        EXPECT_TRUE(mentions(rules, word)) << word;
}

}  // namespace
}  // namespace polvenka::costs
