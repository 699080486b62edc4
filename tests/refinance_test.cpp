#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fstream>
#include <sstream>
#include <variant>

#include "pages/loan_page.h"
#include "refinance/refinance.h"
#include "refinance/refusal_text.h"
#include "tax_credit/credit_table.h"

// 借り換え as the library computes it: the cumulative difference month by month, 借り換えメリット
// and the break-even month against tests/refinance_reference.py (the command in each comment),
// and the refusals as values. The figures of whole comparisons, each form of the current loan and
// the costs borrowed or paid, are in refinance_command_test.cpp.
namespace polvenka::refinance {
namespace {

Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }
Rate percent(std::int64_t thousandths) { return *Rate::fromUnits(thousandths * 10'000); }

// A statement's loan against a new one with only "other costs", paid in cash.
Input statement(std::int64_t balance, int months, Rate rate, Rate newRate, int newYears,
                std::int64_t otherCosts = 0) {
    Input in;
    Statement st;
    st.balance = yen(balance);
    st.monthsLeft = months;
    st.rate = rate;
    st.dates = {{2027, 1}, {6, 12}};
    in.current = st;
    in.next.rate = newRate;
    in.next.years = newYears;
    in.next.costs.other = yen(otherCosts);
    return in;
}

struct Case {
    const char* name;
    Input input;
    Money merit;
    std::optional<int> breakEven;
    int months;  // of the comparison
    std::vector<Month> some;
};

Month month(int k, std::int64_t cp, std::int64_t ci, std::int64_t cb, std::int64_t np,
            std::int64_t ni, std::int64_t nb, std::int64_t d) {
    return {k, yen(cp), yen(ci), yen(cb), yen(np), yen(ni), yen(nb), yen(d)};
}

std::vector<Case> cases() {
    return {
        // refinance_reference.py --balance 20,000,000 --remaining-months 120 --rate 1.5
        //   --new-rate 0.5 --new-years 35 --months 1,60,120,121,420: the lower payment is ahead
        //   for ten years, then the new loan runs on alone and ends behind.
        {"a longer loan that never pays",
         statement(20'000'000, 120, percent(1500), percent(500), 35),
         yen(-255'038),
         std::nullopt,
         420,
         {month(1, 179'583, 25'000, 19'845'417, 51'917, 8'333, 19'956'416, 127'666),
          month(60, 179'583, 13'176, 10'374'565, 51'917, 7'248, 17'352'547, 7'659'960),
          month(120, 179'524, 224, 0, 51'917, 6'118, 14'638'087, 15'319'861),
          month(121, 0, 0, 0, 51'917, 6'099, 14'592'269, 15'267'944),
          month(420, 0, 0, 0, 51'716, 21, 0, -255'038)}},
        // --balance 10,000,000 --remaining-months 120 --rate 1.0 --new-rate 0.9 --new-years 10
        //   --other-costs 220000 --months 1,120
        {"costs the lower rate never makes good",
         statement(10'000'000, 120, percent(1000), percent(900), 10, 220'000),
         yen(-167'998),
         std::nullopt,
         120,
         {month(1, 87'604, 8'333, 9'920'729, 87'171, 7'500, 9'920'329, -219'567),
          month(120, 87'556, 72, 0, 87'081, 65, 0, -167'998)}},
        // --balance 30,000,000 --remaining-months 240 --rate 1.8 --new-rate 0.8 --new-years 20
        //   --other-costs C --months 23,24,25,240, with C the cumulative saving of month 24
        //   (327,168): the difference is 0 there, not yet in favour.
        {"a difference of 0 is not yet in favour",
         statement(30'000'000, 240, percent(1800), percent(800), 20, 327'168),
         yen(2'944'393),
         25,
         240,
         {month(23, 148'940, 41'515, 27'569'507, 135'308, 18'296, 27'328'365, -13'632),
          month(24, 148'940, 41'354, 27'461'921, 135'308, 18'218, 27'211'275, 0),
          month(25, 148'940, 41'192, 27'354'173, 135'308, 18'140, 27'094'107, 13'632)}},
        // One yen less of costs: 1 yen in favour in month 24.
        {"one yen in favour is in favour",
         statement(30'000'000, 240, percent(1800), percent(800), 20, 327'167),
         yen(2'944'394),
         24,
         240,
         {month(24, 148'940, 41'354, 27'461'921, 135'308, 18'218, 27'211'275, 1)}},
        // Costs of the whole saving, 3,271,561: 0 at the end, never in favour; a yen less and
        // the last month is the first in favour.
        {"ending at 0 never pays",
         statement(30'000'000, 240, percent(1800), percent(800), 20, 3'271'561),
         Money(),
         std::nullopt,
         240,
         {month(240, 148'728, 222, 0, 135'215, 90, 0, 0)}},
        {"in favour from the last month",
         statement(30'000'000, 240, percent(1800), percent(800), 20, 3'271'560),
         yen(1),
         240,
         240,
         {month(240, 148'728, 222, 0, 135'215, 90, 0, 1)}},
    };
}

TEST(Refinance, CumulativeDifferenceMeritAndBreakEven) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Outcome out = compare(c.input);
        ASSERT_TRUE(out.comparison) << static_cast<int>(out.refusal.kind);
        const Comparison& r = *out.comparison;
        EXPECT_EQ(r.merit, c.merit);
        EXPECT_EQ(r.breakEven, c.breakEven);
        ASSERT_EQ(static_cast<int>(r.months.size()), c.months);
        for (const Month& m : c.some)
            EXPECT_EQ(r.months[static_cast<std::size_t>(m.month - 1)], m) << "month " << m.month;
        // The last month's cumulative difference is the merit, and each side's months add up
        // to its total.
        EXPECT_EQ(r.months.back().cumulative, r.merit);
        Money current, next;
        for (const Month& m : r.months) {
            current = *add(current, m.currentPayment);
            next = *add(next, m.newPayment);
        }
        EXPECT_EQ(current, r.current.payments);
        EXPECT_EQ(next, r.next.payments);
    }
}

// A current loan given by its plan, at the edges of --after.
Input running(int after) {
    Input in;
    RunningLoan loan;
    loan.plan.monthlyPrincipal = yen(1'200'000);
    loan.plan.monthlyPayment = yen(100'000);
    loan.plan.rate = Rate();
    loan.plan.years = 1;
    loan.dates = {{2027, 1}, {6, 12}};
    loan.after = after;
    in.current = loan;
    in.next.rate = Rate();
    in.next.years = 1;
    return in;
}

TEST(Refinance, AfterFromOneToBeforeTheLastInstalment) {
    // 1,200,000 yen at 0 % over 12 months: 100,000 yen an instalment.
    EXPECT_EQ(compare(running(0)).refusal.kind, Refusal::Kind::After);
    EXPECT_EQ(compare(running(12)).refusal.kind, Refusal::Kind::After);
    EXPECT_EQ(compare(running(13)).refusal.kind, Refusal::Kind::After);
    const Outcome last = compare(running(11));
    ASSERT_TRUE(last.comparison);
    EXPECT_EQ(last.comparison->payoff, yen(100'000));
    EXPECT_EQ(last.comparison->current.months, 1);
    // The new loan starts in the month of the instalment it replaces.
    EXPECT_EQ(last.comparison->newSchedule.dates.start, (schedule::YearMonth{2027, 12}));
    const Outcome first = compare(running(1));
    ASSERT_TRUE(first.comparison);
    EXPECT_EQ(first.comparison->payoff, yen(1'100'000));
    EXPECT_EQ(first.comparison->current.months, 11);
}

TEST(Refinance, RefusalsNameTheField) {
    using K = Refusal::Kind;
    struct Refused {
        const char* name;
        Input input;
        K kind;
    };
    std::vector<Refused> refused;
    refused.push_back(
        {"no balance", statement(0, 12, percent(1000), percent(500), 10), K::Balance});
    refused.push_back(
        {"no months", statement(1'000'000, 0, percent(1000), percent(500), 10), K::MonthsLeft});
    refused.push_back({"too many months",
                       statement(1'000'000, 1189, percent(1000), percent(500), 10), K::MonthsLeft});
    refused.push_back(
        {"no new term", statement(1'000'000, 12, percent(1000), percent(500), 0), K::NewYears});
    {
        // 1,200,000 at 1 %: 1,000 yen of interest in the first month.
        Input in = statement(1'200'000, 12, percent(1000), percent(500), 10);
        std::get<Statement>(in.current).monthlyPayment = yen(1'000);
        refused.push_back({"a payment that repays nothing", in, K::Payment});
        std::get<Statement>(in.current).monthlyPayment = yen(1'001);
        EXPECT_TRUE(compare(in).comparison) << "a yen above the interest repays";
    }
    {
        Input in = statement(1'000'000, 12, percent(1000), percent(500), 10);
        in.next.bonusPart = yen(1'000'001);
        refused.push_back({"a bonus part above the loan", in, K::NewBonusPart});
    }
    {
        Input in = statement(1'000'000, 12, percent(1000), percent(500), 10);
        in.next.rateChanges = {{121, percent(1000)}};
        refused.push_back({"a rate row after the new loan's last instalment", in, K::NewSchedule});
    }
    {
        Input in = running(3);
        std::get<RunningLoan>(in.current).events.rateChanges = {{13, percent(1000)}};
        refused.push_back(
            {"a rate row after the current loan's last instalment", in, K::CurrentSchedule});
    }
    {
        Input in = statement(1'000'000, 12, percent(1000), percent(500), 10);
        in.next.costs.insurance = costs::InsuranceAddOn{percent(100), 1, 121};
        refused.push_back({"an add-on beyond the new term", in, K::Costs});
    }
    {
        Input in = statement(1'000'000, 12, percent(1000), percent(500), 10);
        in.next.guaranteeRefund = yen(-1);
        refused.push_back({"a negative refund", in, K::Refund});
    }
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        const Outcome out = compare(r.input);
        EXPECT_FALSE(out.comparison);
        EXPECT_EQ(out.refusal.kind, r.kind);
    }
    // The schedule's own problem comes with it.
    EXPECT_EQ(compare(refused[7].input).refusal.schedule.kind, schedule::Problem::Kind::RateDate);
    EXPECT_EQ(compare(refused[8].input).refusal.costs.kind, costs::Problem::Kind::InsuranceDates);
}

// A statement's term need not be whole years: the engine runs exactly its months, and refuses
// them beside a bonus part, whose instalments count in half-years.
TEST(Refinance, AStatementRunsItsMonthsExactly) {
    schedule::Plan p;
    p.monthlyPrincipal = yen(1'000'000);
    p.monthlyPayment = yen(33'000);
    p.rate = percent(1200);
    p.years = 3;
    p.months = 31;
    const schedule::Outcome out = schedule::simulate(p, {{2027, 1}, {6, 12}}, {});
    ASSERT_TRUE(out.schedule);
    ASSERT_EQ(out.schedule->rows.size(), 31u);
    EXPECT_EQ(out.schedule->rows.back().monthIndex, 30);
    EXPECT_EQ(out.schedule->rows.back().balance, Money());
    p.months = 37;
    EXPECT_EQ(schedule::simulate(p, {{2027, 1}, {6, 12}}, {}).problem.kind,
              schedule::Problem::Kind::Term);
    p.months = 31;
    p.bonusPrincipal = yen(100'000);
    EXPECT_EQ(schedule::simulate(p, {{2027, 1}, {6, 12}}, {}).problem.kind,
              schedule::Problem::Kind::Term);
}

TEST(Refinance, EveryRefusalHasItsOwnWordsInBothLanguages) {
    using K = Refusal::Kind;
    std::set<std::string> english, japanese;
    const K kinds[] = {K::After,       K::Balance,      K::MonthsLeft, K::Payment,
                       K::NewYears,    K::NewBonusPart, K::Refund,     K::CreditStatement,
                       K::CreditTable, K::OutOfRange};
    for (const K kind : kinds) {
        english.insert(refusalEnglish({kind, {}, {}}));
        japanese.insert(refusalJapanese({kind, {}, {}}));
    }
    EXPECT_EQ(english.size(), std::size(kinds));
    EXPECT_EQ(japanese.size(), std::size(kinds));
    // A schedule's problem is said of the loan it concerns.
    const Refusal rateRow{K::NewSchedule, {schedule::Problem::Kind::RateDate, 0, 0}, {}};
    EXPECT_EQ(refusalEnglish(rateRow),
              "the new loan: a rate row is before the first monthly instalment or after the last");
    EXPECT_EQ(refusalJapanese(rateRow), "新しいローン: 金利の行が初回の前か最終回の後にあります");
}

const tax_credit::CreditTable& creditTable() {
    static const tax_credit::CreditTable table = [] {
        std::ifstream file(POLVENKA_CREDIT_TABLE);
        std::stringstream text;
        text << file.rdbuf();
        auto read = tax_credit::readCreditTable(text.str());
        EXPECT_TRUE(std::holds_alternative<tax_credit::CreditTable>(read));
        auto* table = std::get_if<tax_credit::CreditTable>(&read);
        return table ? *table : tax_credit::CreditTable{};
    }();
    return table;
}

// 40,000,000 yen over 35 years at 0.5 % from 2024-01, moved in 2023-12 (新築 省エネ基準適合 一般),
// refinanced after 36 instalments at 0.8 % over 30 years with the costs borrowed. Its figures
// are refinance_reference.py's, in refinance_command_test.cpp.
Input withCredit(int newYears) {
    Input in;
    const Answer page = LoanPage::calculate({"40,000,000", "", "35", "0.5", "", "", ""});
    EXPECT_TRUE(page.quote);
    in.current = RunningLoan{schedule::planOf(*page.quote), {{2024, 1}, {6, 12}}, {}, 36};
    in.next.rate = percent(800);
    in.next.years = newYears;
    in.next.costs.registration = costs::Registration::Refinance;
    in.next.costs.dischargedProperties = 2;
    in.next.costs.borrowed = true;
    tax_credit::CreditInputs credit;
    credit.moveIn = {2023, 12};
    credit.performance = tax_credit::Performance::Energy;
    credit.price = yen(50'000'000);
    in.taxCredit = credit;
    in.creditTable = &creditTable();
    return in;
}

// refinance_reference.py --loan 40,000,000 --years 35 --rate 0.5 --after 36 --new-rate 0.8
//   --new-years 30 --registration-tax refinance --properties 2 --borrow-costs --start 2024-01
//   --move-in 2023-12 --credit-limit 40,000,000 --credit-years 13 --price 50,000,000
TEST(RefinanceCredit, EachSideKeepsTheYearsLeftOfTheMoveIn) {
    const Outcome out = compare(withCredit(30));
    ASSERT_TRUE(out.comparison) << static_cast<int>(out.refusal.kind);
    const Comparison& c = *out.comparison;
    ASSERT_TRUE(c.credits);
    const Credits& k = *c.credits;
    EXPECT_EQ(c.balanceBefore, yen(36'838'968));
    EXPECT_EQ(k.fromYear, 2027);
    EXPECT_EQ(k.currentLeft, yen(1'980'800));
    EXPECT_EQ(k.nextLeft, yen(1'969'300));
    EXPECT_EQ(k.meritWithCredit, yen(-1'744'212 - 1'980'800 + 1'969'300));
    // Both cover the move-in's thirteen years; before 2027 the new side has none of its own.
    ASSERT_EQ(k.current.years.size(), 13u);
    ASSERT_EQ(k.next.years.size(), 13u);
    for (std::size_t i = 0; i < 13; ++i) {
        const bool before = k.next.years[i].year < 2027;
        EXPECT_EQ(k.next.years[i].none == tax_credit::NoCredit::Refinanced, before)
            << k.next.years[i].year;
        if (!before) {
            EXPECT_GT(k.next.years[i].credit, Money()) << k.next.years[i].year;
        }
        EXPECT_GT(k.current.years[i].credit, Money()) << k.current.years[i].year;
    }
    // 2033 (the reference's year lines): the current loan's 29,276,238 credits 204,900; the new
    // loan's 29,133,829 counts as 29,133,829 × 36,838,968 / 36,988,268 = 29,016,232.7 →
    // 29,016,232, whose 0.7 % (203,113.6) credits 203,100.
    EXPECT_EQ(k.current.years[10].credit, yen(204'900));
    EXPECT_EQ(k.next.years[10].yearEndBalance, yen(29'133'829));
    EXPECT_EQ(k.next.years[10].base, yen(29'016'232));
    EXPECT_EQ(k.next.years[10].credit, yen(203'100));
}

TEST(RefinanceCredit, RefusedWithAStatementOrWithoutItsTable) {
    Input st = statement(20'000'000, 120, percent(1500), percent(500), 35);
    st.taxCredit = withCredit(30).taxCredit;
    st.creditTable = &creditTable();
    EXPECT_EQ(compare(st).refusal.kind, Refusal::Kind::CreditStatement);
    Input noTable = withCredit(30);
    noTable.creditTable = nullptr;
    EXPECT_EQ(compare(noTable).refusal.kind, Refusal::Kind::CreditTable);
    Input later = withCredit(30);
    later.taxCredit->moveIn = {2040, 1};
    const Outcome refused = compare(later);
    EXPECT_EQ(refused.refusal.kind, Refusal::Kind::TaxCredit);
    EXPECT_EQ(refused.refusal.credit, tax_credit::CreditRefusal::YearNotInTable);
    EXPECT_EQ(refusalJapanese(refused.refusal), "住宅ローン控除: この入居年の制度は未収録です");
    // Without the inputs there is no credit, and nothing else changes.
    Input none = withCredit(30);
    none.taxCredit.reset();
    const Outcome plain = compare(none);
    ASSERT_TRUE(plain.comparison);
    EXPECT_FALSE(plain.comparison->credits);
    EXPECT_EQ(plain.comparison->merit, yen(-1'744'212));
}

}  // namespace
}  // namespace polvenka::refinance
