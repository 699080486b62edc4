// Plans of two loans: the schedules summed month by month, a ミックスローン's figures and its one
// credit, a ペアローン's two credits, the second loan refused where a loan of its own would be,
// and the file's secondLoan section. Figures come from tests/schedule_reference.py and
// tests/housing_loan_credit_reference.py (each command in a comment).
#include <gtest/gtest.h>

#include "tests/support/installed_tables.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>

#include "plan/plan_figures.h"
#include "plan/plan_file.h"
#include "schedule/schedule_sum.h"
#include "schedule/year_totals.h"

namespace polvenka::plan {
namespace {

using schedule::Instalment;
using schedule::Series;

Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }

// A fixed half with a bonus part, and a variable half whose rate rises past what its payment
// covers: 0.5 %, 2.5 % from 13, 5 % from 37, the 5-year and 125 % rules on.
Plan mix() {
    Plan p;
    p.amount = 20'000'000;
    p.bonusAmount = 4'000'000;
    p.years = 35;
    p.rate = "1.8";
    p.schedule.start = {2027, 4};
    SecondLoan v;
    v.kind = LoanKind::Mix;
    v.amount = 20'000'000;
    v.years = 35;
    v.rate = "0.5";
    v.rateChanges = {{13, "2.5"}, {37, "5"}};
    p.secondLoan = v;
    return p;
}

Figures figuresOf(const Plan& p) {
    const Evaluation e = evaluate(p, test::installedRules());
    EXPECT_TRUE(e.figures) << describe(e.problem, Language::English);
    return e.figures ? *e.figures : Figures{};
}

// The loans' rows by month and series, added up apart from sumOf: the instalments of a month
// and series are one row of the sum.
struct Added {
    Money payment, principal, interest;
};
std::map<std::pair<int, Series>, Added> instalmentsAdded(const schedule::Schedule& a,
                                                         const schedule::Schedule& b) {
    std::map<std::pair<int, Series>, Added> out;
    for (const schedule::Schedule* s : {&a, &b})
        for (const Instalment& r : s->rows) {
            if (r.series == Series::Prepayment) continue;
            Added& x = out[{r.monthIndex, r.series}];
            x.payment = *add(x.payment, r.payment);
            x.principal = *add(x.principal, r.principal);
            x.interest = *add(x.interest, r.interest);
        }
    return out;
}

// Every instalment row of the sum is the two loans' of its month and series added; every
// prepayment is one loan's; the balance after each row is the loan amounts less every principal
// so far; the totals are the loans' added.
void expectSumOfTheLoans(const schedule::Schedule& sum, const schedule::Schedule& a,
                         const schedule::Schedule& b) {
    const auto added = instalmentsAdded(a, b);
    std::size_t instalments = 0, prepayments = 0;
    Money owed = *add(*add(a.plan.monthlyPrincipal, a.plan.bonusPrincipal),
                      *add(b.plan.monthlyPrincipal, b.plan.bonusPrincipal));
    for (const Instalment& r : sum.rows) {
        owed = *subtract(owed, r.principal);
        EXPECT_EQ(r.totalBalance, owed) << r.monthIndex;
        if (r.series == Series::Prepayment) {
            ++prepayments;
            continue;
        }
        ++instalments;
        const auto found = added.find({r.monthIndex, r.series});
        ASSERT_NE(found, added.end()) << r.monthIndex;
        EXPECT_EQ(r.payment, found->second.payment) << r.monthIndex;
        EXPECT_EQ(r.principal, found->second.principal) << r.monthIndex;
        EXPECT_EQ(r.interest, found->second.interest) << r.monthIndex;
    }
    EXPECT_EQ(instalments, added.size());
    EXPECT_EQ(owed, Money());
    std::size_t loansPrepayments = 0;
    for (const schedule::Schedule* s : {&a, &b})
        for (const Instalment& r : s->rows) loansPrepayments += r.series == Series::Prepayment;
    EXPECT_EQ(prepayments, loansPrepayments);
    EXPECT_EQ(sum.all.payment, *add(a.all.payment, b.all.payment));
    EXPECT_EQ(sum.all.interest, *add(a.all.interest, b.all.interest));
    EXPECT_EQ(sum.monthly.principal, *add(a.monthly.principal, b.monthly.principal));
    EXPECT_EQ(sum.bonus.principal, *add(a.bonus.principal, b.bonus.principal));
    // The years add up to the totals.
    Money years;
    for (const schedule::YearSpan& y : schedule::yearTotals(sum, schedule::YearBasis::Calendar))
        years = *add(years, y.totals.payment);
    EXPECT_EQ(years, sum.all.payment);
}

// Loans of different terms, one with a bonus part and a prepayment of each kind, the other
// without: the sum is the loans' row by row, and each loan's figures are the reference's.
//   schedule_reference.py events --loan 20000000 --bonus-part 5000000 --years 30 --rate 0.6
//     --start 2027-04 --prepay 24:2000000:shorten     → total paid 21533900, last 2054-03
//   schedule_reference.py events --loan 35000000 --years 35 --rate 0.6 --start 2027-04
//                                                      → total paid 38812020, last 2062-03
TEST(ScheduleSum, IsTheTwoLoansRowByRow) {
    Plan p;
    p.amount = 20'000'000;
    p.bonusAmount = 5'000'000;
    p.years = 30;
    p.rate = "0.6";
    p.schedule.start = {2027, 4};
    p.prepayments = {{24, 2'000'000, schedule::PrepaymentKind::ShortenTerm, 0, {}, {}}};
    SecondLoan other;
    other.amount = 35'000'000;
    other.years = 35;
    other.rate = "0.6";
    p.secondLoan = other;
    const Figures f = figuresOf(p);
    ASSERT_EQ(f.loans.size(), 2u);
    EXPECT_EQ(f.loans[0].schedule.all.payment, yen(21'533'900));
    EXPECT_EQ(f.loans[1].schedule.all.payment, yen(38'812'020));
    expectSumOfTheLoans(f.schedule, f.loans[0].schedule, f.loans[1].schedule);
    EXPECT_EQ(f.schedule.all.payment, yen(21'533'900 + 38'812'020));
    // The longer loan's term; the prepayment that shortens the shorter loan leaves the sum's.
    EXPECT_EQ(f.schedule.plan.years, 35);
    for (const Instalment& r : f.schedule.rows) EXPECT_EQ(r.monthsRemoved, 0);
    EXPECT_EQ(schedule::addMonths(p.schedule.start, f.schedule.rows.back().monthIndex),
              (schedule::YearMonth{2062, 3}));

    // In either order.
    const std::optional<schedule::Schedule> swapped =
        schedule::sumOf(f.loans[1].schedule, f.loans[0].schedule);
    ASSERT_TRUE(swapped);
    expectSumOfTheLoans(*swapped, f.loans[1].schedule, f.loans[0].schedule);
}

// The prepayment that shortens the longer loan shortens the sum, by as much as its last
// instalment comes earlier: the first loan ends 2054-03 (30 years), the second's 35 years lose
// what 5,000,000 after instalment 24 removes.
TEST(ScheduleSum, ShortensWithTheLongerLoan) {
    Plan p;
    p.amount = 20'000'000;
    p.years = 30;
    p.rate = "0.6";
    p.schedule.start = {2027, 4};
    SecondLoan other;
    other.amount = 35'000'000;
    other.years = 35;
    other.rate = "0.6";
    other.prepayments = {{24, 5'000'000, schedule::PrepaymentKind::ShortenTerm, 0, {}, {}}};
    p.secondLoan = other;
    const Figures f = figuresOf(p);
    ASSERT_EQ(f.loans.size(), 2u);
    expectSumOfTheLoans(f.schedule, f.loans[0].schedule, f.loans[1].schedule);
    int removed = 0, secondLoansRemoved = 0;
    for (const Instalment& r : f.schedule.rows) removed += r.monthsRemoved;
    for (const Instalment& r : f.loans[1].schedule.rows) secondLoansRemoved += r.monthsRemoved;
    ASSERT_GT(secondLoansRemoved, 0);
    // 420 months less what it removes, but never before the first loan's 360.
    EXPECT_EQ(removed, std::min(secondLoansRemoved, 60));
    EXPECT_EQ(f.schedule.rows.back().monthIndex + 1, 420 - removed);
}

// The variable half under a rising rate, with the 5-year and 125 % rules:
//   schedule_reference.py events --loan 20000000 --years 35 --rate 0.5 --start 2027-04
//     --rate-change 13:2.5 --rate-change 37:5 --rows 0,36,59,60,120
//   → total paid 44989728 interest 24989728, last payment 1727782, peak unpaid 1579140;
//     instalments 1 to 60 pay 51917 (37 and 60: interest 51917, no principal), 61 pays 64896
//     (51917 × 1.25, rounded down), 121 pays 81120 (64896 × 1.25).
// The fixed half:
//   schedule_reference.py events --loan 20000000 --bonus-part 4000000 --years 35 --rate 1.8
//     --start 2027-04 --rows 0,3
//   → total paid 26952348 interest 6952348, monthly 51375 (the last 50849), bonus 77269 (the
//     last 43813 in 2061-12), 420 monthly and 70 bonus instalments.
TEST(MixLoan, VariableHalfUnderARisingRateFollowsTheLendersRules) {
    const Figures f = figuresOf(mix());
    ASSERT_EQ(f.loans.size(), 2u);
    const schedule::Schedule& fixed = f.loans[0].schedule;
    const schedule::Schedule& variable = f.loans[1].schedule;
    EXPECT_EQ(fixed.all.payment, yen(26'952'348));
    EXPECT_EQ(variable.all.payment, yen(44'989'728));
    EXPECT_EQ(variable.all.interest, yen(24'989'728));
    expectSumOfTheLoans(f.schedule, fixed, variable);

    // The sum's monthly instalments: the fixed 51,375 and the variable half's.
    std::map<int, const Instalment*> monthly;
    Money peakUnpaid;
    std::size_t bonusRows = 0;
    for (const Instalment& r : f.schedule.rows) {
        if (r.series == Series::Monthly) monthly[r.number] = &r;
        if (r.series == Series::Bonus) ++bonusRows;
        peakUnpaid = std::max(peakUnpaid, r.unpaidInterest);
    }
    ASSERT_EQ(monthly.size(), 420u);
    EXPECT_EQ(bonusRows, 70u);
    const std::tuple<int, std::int64_t, std::int64_t> expected[] = {
        // instalment, the sum's payment, the variable half's principal in it
        {1, 51'375 + 51'917, 43'584}, {37, 51'375 + 51'917, 0},      {60, 51'375 + 51'917, 0},
        {61, 51'375 + 64'896, 0},     {121, 51'375 + 81'120, 1'133}, {420, 50'849 + 1'727'782, -1},
    };
    for (const auto& [number, payment, variablePrincipal] : expected) {
        SCOPED_TRACE(number);
        const Instalment& r = *monthly.at(number);
        EXPECT_EQ(r.payment, yen(payment));
        const Instalment& v = variable.rows[static_cast<std::size_t>(number - 1)];
        ASSERT_EQ(v.number, number);
        if (variablePrincipal >= 0) {
            EXPECT_EQ(v.principal, yen(variablePrincipal));
        }
        EXPECT_EQ(r.revised, number == 61 || number == 121 || v.revised);
    }
    // Only the variable half carries unpaid interest.
    EXPECT_EQ(peakUnpaid, yen(1'579'140));
    EXPECT_EQ(f.schedule.all.payment, yen(26'952'348 + 44'989'728));
    // The plan's figures are the sum's: nothing paid but the instalments, no costs.
    EXPECT_EQ(f.paidInAll, yen(26'952'348 + 44'989'728));
    EXPECT_EQ(f.netCost, f.paidInAll);
    EXPECT_EQ(f.quote.monthlyPayment, yen(51'375 + 51'917));
    EXPECT_EQ(f.quote.bonusPayment, yen(77'269));
}

// One loan's costs and the other's add up; 実質年率 is that of the summed payments against the
// summed amounts received: with no costs it lies between the two loans' own.
TEST(MixLoan, CostsAddUpAndTheEffectiveRateIsTheSums) {
    Plan p = mix();
    p.costs.fee = costs::Fee::Fixed;
    p.costs.feeAmount = yen(330'000);
    p.secondLoan->costs.fee = costs::Fee::Fixed;
    p.secondLoan->costs.feeAmount = yen(220'000);
    p.secondLoan->costs.scrivener = yen(50'000);
    const Figures f = figuresOf(p);
    ASSERT_EQ(f.loans.size(), 2u);
    EXPECT_EQ(f.costs.total, yen(330'000 + 220'000 + 50'000));
    ASSERT_EQ(f.costs.items.size(), 2u);
    EXPECT_EQ(f.costs.items[0].amount, yen(550'000));  // 事務手数料 of both
    EXPECT_EQ(f.paidInAll, yen(26'952'348 + 330'000 + 44'989'728 + 270'000));
    EXPECT_EQ(f.paidInAll, *add(f.loans[0].paidInAll, f.loans[1].paidInAll));
    ASSERT_TRUE(f.effectiveRate && f.loans[0].effectiveRate && f.loans[1].effectiveRate);
    EXPECT_GT(*f.effectiveRate, std::min(*f.loans[0].effectiveRate, *f.loans[1].effectiveRate));
    EXPECT_LT(*f.effectiveRate, std::max(*f.loans[0].effectiveRate, *f.loans[1].effectiveRate));
}

tax_credit::CreditInputs credit(std::int64_t price) {
    tax_credit::CreditInputs in;
    in.moveIn = {2027, 4};
    in.home = tax_credit::Home::New;
    in.performance = tax_credit::Performance::Energy;
    in.household = tax_credit::Household::Family;
    in.price = yen(price);
    return in;
}

// 35,000,000 over 35 years and 20,000,000 (5,000,000 at bonus times) over 30 at 0.6 %, the
// second with a 2,000,000 期間短縮 after 24; a new 省エネ基準適合 home for a 子育て世帯, moved
// into in 2027-04 (借入限度額 30,000,000, 13 years):
//   housing_loan_credit_reference.py 2027 30000000 13 36000000 -- --loan 35000000 --years 35
//     --rate 0.6 --start 2027-04                                        → total 2530000
//   housing_loan_credit_reference.py 2027 30000000 13 24000000 -- --loan 20000000
//     --bonus-part 5000000 --years 30 --rate 0.6 --start 2027-04 --prepay 24:2000000:shorten
//                                                                       → total 1282400
// (2027: balances 34,324,456 and 19,496,839, credits 210,000 and 136,400.)
Plan pairOrMix(LoanKind kind) {
    Plan p;
    p.amount = 35'000'000;
    p.years = 35;
    p.rate = "0.6";
    p.schedule.start = {2027, 4};
    SecondLoan other;
    other.kind = kind;
    other.amount = 20'000'000;
    other.bonusAmount = 5'000'000;
    other.years = 30;
    other.rate = "0.6";
    other.prepayments = {{24, 2'000'000, schedule::PrepaymentKind::ShortenTerm, 0, {}, {}}};
    p.secondLoan = other;
    return p;
}

TEST(PairLoan, EachBorrowerHasACreditOnHisOwnLoan) {
    Plan p = pairOrMix(LoanKind::Pair);
    p.taxCredit = credit(36'000'000);
    p.secondLoan->taxCredit = credit(24'000'000);
    const Figures f = figuresOf(p);
    ASSERT_EQ(f.loans.size(), 2u);
    ASSERT_TRUE(f.loans[0].taxCredit && f.loans[1].taxCredit && f.taxCredit);
    EXPECT_EQ(f.loans[0].taxCredit->total, yen(2'530'000));
    EXPECT_EQ(f.loans[1].taxCredit->total, yen(1'282'400));
    EXPECT_EQ(f.taxCredit->total, yen(2'530'000 + 1'282'400));
    ASSERT_EQ(f.taxCredit->years.size(), 13u);
    EXPECT_EQ(f.taxCredit->years[0].yearEndBalance, yen(34'324'456 + 19'496'839));
    EXPECT_EQ(f.taxCredit->years[0].received, yen(210'000 + 136'400));
    EXPECT_EQ(f.paidInAll, yen(38'812'020 + 21'533'900));
    EXPECT_EQ(f.netCost, yen(38'812'020 + 21'533'900 - 2'530'000 - 1'282'400));
    EXPECT_EQ(f.loans[1].netCost, yen(21'533'900 - 1'282'400));

    // A pair where only the first borrower claims: the credit is his alone.
    p.secondLoan->taxCredit.reset();
    const Figures one = figuresOf(p);
    ASSERT_TRUE(one.taxCredit);
    EXPECT_EQ(one.taxCredit->total, yen(2'530'000));
    EXPECT_FALSE(one.loans[1].taxCredit);
}

// The same loans as one borrower's ミックスローン: one credit on the summed balances, with the
// price and the limit once. The summed 年末残高 stays above the 30,000,000 limit for all 13
// years (the references' balances: 2039 is 23,091,997 + 9,898,909 = 32,990,906), so each year
// gives 30,000,000 × 0.7 % = 210,000: 13 × 210,000 = 2,730,000.
TEST(MixLoan, OneCreditOnTheSummedYearEndBalances) {
    Plan p = pairOrMix(LoanKind::Mix);
    p.taxCredit = credit(60'000'000);
    const Figures f = figuresOf(p);
    ASSERT_EQ(f.loans.size(), 2u);
    EXPECT_FALSE(f.loans[0].taxCredit);
    EXPECT_FALSE(f.loans[1].taxCredit);
    ASSERT_TRUE(f.taxCredit);
    EXPECT_EQ(f.taxCredit->years[12].yearEndBalance, yen(23'091'997 + 9'898'909));
    EXPECT_EQ(f.taxCredit->total, yen(2'730'000));
    EXPECT_EQ(f.netCost, yen(38'812'020 + 21'533'900 - 2'730'000));
}

// A plan of one loan has no parts, and is its own first part.
TEST(TwoLoans, OneLoanIsUnchanged) {
    Plan p = mix();
    p.secondLoan.reset();
    const Figures f = figuresOf(p);
    EXPECT_TRUE(f.loans.empty());
    EXPECT_EQ(partOf(p, 1), p);
    EXPECT_EQ(f.schedule.all.payment, yen(26'952'348));
}

// ---- The file.

// Every field of a second loan away from its default, both kinds.
std::vector<Plan> twoLoanPlans() {
    std::vector<Plan> plans;
    Plan full = mix();
    full.name = "ミックス";
    SecondLoan& s = *full.secondLoan;
    s.bonusAmount = 3'000'000;
    s.method = schedule::Method::EqualPrincipal;
    s.paymentRounding = schedule::PaymentRounding::Down;
    s.paymentRules = schedule::PaymentRules::None;
    s.unpaidInterest = schedule::UnpaidInterest::FirstFromLaterInstalments;
    s.prepayments = {{24, 1'000'000, schedule::PrepaymentKind::LowerPayment, 200'000, {}, {}},
                     {12, 500'000, schedule::PrepaymentKind::ShortenTerm, 0, 5, 300}};
    s.costs.fee = costs::Fee::Percent;
    s.costs.feePercent = *parseRate("2.2");
    s.costs.guarantee = costs::Guarantee::RateAddOn;
    s.costs.guaranteeRate = *parseRate("0.2");
    s.costs.borrowed = true;
    full.taxCredit = credit(50'000'000);
    plans.push_back(full);
    Plan pair = pairOrMix(LoanKind::Pair);
    pair.taxCredit = credit(36'000'000);
    pair.secondLoan->taxCredit = credit(24'000'000);
    pair.secondLoan->taxCredit->income = yen(6'000'000);
    plans.push_back(pair);
    return plans;
}

TEST(TwoLoansFile, ReadsBackAndSavesToTheSameBytes) {
    for (const Plan& p : twoLoanPlans()) {
        SCOPED_TRACE(p.name);
        ASSERT_FALSE(check(p)) << describe(*check(p), Language::English);
        const std::string bytes = writePlan(p);
        EXPECT_NE(bytes.find("\"secondLoan\": {"), std::string::npos);
        const ReadPlan read = readPlan(bytes);
        ASSERT_TRUE(read.plan) << describe(read.problem, Language::English);
        EXPECT_EQ(*read.plan, p);
        EXPECT_EQ(writePlan(*read.plan), bytes);
    }
    // One loan: no such section.
    Plan one = mix();
    one.secondLoan.reset();
    EXPECT_EQ(writePlan(one).find("secondLoan"), std::string::npos);
}

TEST(TwoLoansFile, WritesTheSecondLoanSection) {
    Plan p = mix();
    p.secondLoan->rateChanges = {{13, "2.5"}};
    const std::string bytes = writePlan(p);
    const std::string section = bytes.substr(bytes.find("  \"secondLoan\""));
    EXPECT_EQ(section,
              "  \"secondLoan\": {\n"
              "    \"kind\": \"mix\",\n"
              "    \"loan\": 20000000,\n"
              "    \"bonusPart\": 0,\n"
              "    \"years\": 35,\n"
              "    \"rate\": \"0.5\",\n"
              "    \"method\": \"level\",\n"
              "    \"paymentRounding\": \"nearest\",\n"
              "    \"paymentRules\": \"5y125\",\n"
              "    \"unpaidInterest\": \"last\",\n"
              "    \"prepayments\": [],\n"
              "    \"rateChanges\": [\n"
              "      {\n"
              "        \"from\": 13,\n"
              "        \"rate\": \"2.5\"\n"
              "      }\n"
              "    ]\n"
              "  }\n"
              "}\n");
}

// What a plan of that loan alone would refuse, refused at its place in the secondLoan section;
// and what the reader refuses of any section, there too.
TEST(TwoLoansFile, RefusesASecondLoanThatALoanAloneWouldRefuse) {
    Plan pair = pairOrMix(LoanKind::Pair);
    pair.secondLoan->taxCredit = credit(24'000'000);
    const std::string valid = writePlan(pair);
    ASSERT_TRUE(readPlan(valid).plan);
    auto with = [&valid](const std::string& from, const std::string& to) {
        const std::size_t section = valid.find("\"secondLoan\"");
        std::string text = valid;
        const std::size_t at = text.find(from, section);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        std::string file;
        const char* english;
    };
    const Case cases[] = {
        {with("\"loan\": 20000000", "\"loan\": 0"),
         "secondLoan.loan: 0: no loan amount: it must be above 0"},
        {with("\"loan\": 20000000", "\"loan\": \"20,000,000\""),
         "secondLoan.loan: \"20,000,000\": must be an integer"},
        {with("\"bonusPart\": 5000000", "\"bonusPart\": 20000001"),
         "secondLoan.bonusPart: 20000001: the bonus part is more than the loan"},
        {with("\"years\": 30", "\"years\": 100"),
         "secondLoan.years: 100: the term is 1 to 99 years"},
        {with("\"rate\": \"0.6\"", "\"rate\": \"1,5\""),
         "secondLoan.rate: \"1,5\": the rate is a percentage from 0 to 100 written with a "
         "decimal point (\"0.375\")"},
        {with("\"method\": \"level\"", "\"method\": \"flat\""),
         "secondLoan.method: \"flat\": takes one of: level, equal-principal"},
        {with("\"kind\": \"pair\"", "\"kind\": \"three\""),
         "secondLoan.kind: \"three\": takes one of: mix, pair"},
        {with("\"kind\": \"pair\"", "\"kind\": \"mix\""),
         "secondLoan.taxCredit: {\"home\":\"new\",\"household\":\"family\",\"moveIn\":\"2027-04\","
         "\"perfo…: unknown key"},
        {with("\"kind\": \"pair\"", "\"kind\": \"pair\", \"start\": \"2027-04\""),
         "secondLoan.start: \"2027-04\": unknown key"},
        {with("\"after\": 24", "\"after\": 361"),
         "secondLoan.prepayments[0].after: 361: N is before the first monthly instalment or after "
         "the last, or the loan is repaid by then"},
        {with("\"amount\": 2000000", "\"amount\": -5"), nullptr},
        {with("\"prepayments\": [", "\"rateChanges\": [{\"from\": 0, \"rate\": \"1\"}], \"x\": ["),
         nullptr},
        {with("\"price\": 24000000", "\"price\": -1"),
         "secondLoan.taxCredit.price: -1: an amount is whole yen from 0 to 99,999,999,999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ReadPlan read = readPlan(c.file);
        ASSERT_FALSE(read.plan);
        const std::string said = describe(read.problem, Language::English);
        EXPECT_EQ(said.rfind("secondLoan.", 0), 0u) << said;
        if (c.english) {
            EXPECT_EQ(said, c.english);
        }
    }
    // The same refusal of a plan made in code, as the window's would be, in both languages.
    Plan bad = pair;
    bad.secondLoan->rate = "abc";
    const std::optional<FileProblem> problem = check(bad);
    ASSERT_TRUE(problem);
    EXPECT_EQ(describe(*problem, Language::Japanese),
              "secondLoan.rate: \"abc\": "
              "年利率は0から100までの数を小数点で書いた文字列です（例: \"0.375\"）");
    // And by the figures, which check first.
    const Evaluation e = evaluate(bad, test::installedRules());
    ASSERT_FALSE(e.figures);
    EXPECT_EQ(e.problem.path, "secondLoan.rate");
    // A move-in year beyond the table, found only by the figures: the second borrower's.
    Plan later = pair;
    later.secondLoan->taxCredit->moveIn = {2035, 4};
    const Evaluation beyond = evaluate(later, test::installedRules());
    ASSERT_FALSE(beyond.figures);
    EXPECT_EQ(describe(beyond.problem, Language::Japanese),
              "secondLoan.taxCredit.moveIn: \"2035-04\": この入居年の制度は未収録です");
}

}  // namespace
}  // namespace polvenka::plan
