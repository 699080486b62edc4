// The schedule's events and choices: prepayments of both kinds, rate changes with the 5-year and
// 125 % rules and unpaid interest, equal principal, and the first bonus instalment's interest.
#include <gtest/gtest.h>

#include <numeric>

#include "core/level_payment.h"
#include "pages/loan_page.h"
#include "schedule/event_rows.h"
#include "schedule/repayment_schedule.h"
#include "schedule/schedule_comparison.h"
#include "schedule/text/event_problem_text.h"
#include "schedule/text/event_summary.h"
#include "schedule/text/schedule_table.h"
#include "schedule/year_totals.h"

using namespace polvenka;
using namespace polvenka::schedule;

namespace {

Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }
std::int64_t whole(Money m) { return m.raw() / Money::kScale; }
Rate rate(const char* percent) { return *parseRate(percent); }

Plan planOf(const char* money, const char* bonus, const char* years, const char* percent) {
    const LoanFields f{money, bonus, years, percent, "", "", ""};
    return schedule::planOf(*LoanPage::calculate(f).quote);
}

const Dates kJanuary{{2027, 1}, {6, 12}};
const Plan kLevel = planOf("30,000,000", "", "35", "1.5");
const Plan kWithBonus = planOf("30,000,000", "10,000,000", "35", "1.5");

Schedule run(const Plan& plan, const Events& events, const Dates& dates = kJanuary) {
    const Outcome o = simulate(plan, dates, events);
    EXPECT_EQ(o.problem.kind, Problem::Kind::None) << "row " << o.problem.index;
    return o.schedule.value_or(Schedule{});
}

std::vector<Instalment> rowsOf(const Schedule& s, Series series) {
    std::vector<Instalment> rows;
    for (const Instalment& r : s.rows)
        if (r.series == series) rows.push_back(r);
    return rows;
}

// What every schedule owes its borrower: each series ends at exactly 0 with nothing unpaid,
// principals (prepayments included) add up to the loan, every row adds up, and the totals are
// the sums of the rows.
void expectTiesOut(const Schedule& s) {
    ASSERT_FALSE(s.rows.empty());
    Money principals, payments, interest;
    for (const Instalment& r : s.rows) {
        EXPECT_EQ(*add(r.principal, r.interest), r.payment);
        EXPECT_GE(r.principal, Money());
        principals = *add(principals, r.principal);
        payments = *add(payments, r.payment);
        interest = *add(interest, r.interest);
    }
    EXPECT_EQ(principals, *add(s.plan.monthlyPrincipal, s.plan.bonusPrincipal));
    EXPECT_EQ(s.all, (Totals{payments, principals, interest}));
    EXPECT_EQ(s.rows.back().totalBalance, Money());
    for (Series series : {Series::Monthly, Series::Bonus}) {
        const auto rows = rowsOf(s, series);
        if (!rows.empty()) {
            EXPECT_EQ(rows.back().unpaidInterest, Money());
        }
    }
}

Money totalInterest(const Schedule& s) { return s.all.interest; }

// ---- Prepayments ----

TEST(Prepayment, ShorterTermRemovesWholeInstalmentsAndKeepsTheRest) {
    const Schedule before = run(kLevel, {});
    Events e;
    e.prepayments = {{12, yen(1'000'000), PrepaymentKind::ShortenTerm, Money()}};
    const Schedule after = run(kLevel, e);
    expectTiesOut(after);
    // Worked out apart from the code with exact fractions on the rows of
    // tests/schedule_reference.py 30000000 35 1.5 12: instalments 13 to 29 have principal parts
    // of 947,438 together (adding the 30th passes 1,000,000) and interest parts of 614,097.
    const Instalment& p = after.rows[12];
    ASSERT_EQ(p.series, Series::Prepayment);
    EXPECT_EQ(p.asked, yen(1'000'000));
    EXPECT_EQ(p.principal, yen(947'438));
    EXPECT_EQ(p.interestSaved, yen(614'097));
    EXPECT_EQ(p.monthsRemoved, 17);
    EXPECT_EQ(totalInterest(before), *add(totalInterest(after), yen(614'097)));
    // The instalments after are those of the schedule before, moved 17 months forward.
    const auto old = rowsOf(before, Series::Monthly), now = rowsOf(after, Series::Monthly);
    ASSERT_EQ(now.size(), old.size() - 17);
    for (std::size_t k = 12; k < now.size(); ++k) {
        EXPECT_EQ(now[k].payment, old[k + 17].payment) << k;
        EXPECT_EQ(now[k].interest, old[k + 17].interest) << k;
        EXPECT_EQ(now[k].balance, old[k + 17].balance) << k;
        EXPECT_EQ(now[k].monthIndex, old[k + 17].monthIndex - 17) << k;
    }
}

TEST(Prepayment, ShorterTermWithABonusPartRemovesWholeHalfYears) {
    const Schedule before = run(kWithBonus, {});
    Events e;
    e.prepayments = {{6, yen(2'000'000), PrepaymentKind::ShortenTerm, Money()}};
    const Schedule after = run(kWithBonus, e);
    expectTiesOut(after);
    const auto it = std::find_if(after.rows.begin(), after.rows.end(), [](const Instalment& r) {
        return r.series == Series::Prepayment;
    });
    ASSERT_NE(it, after.rows.end());
    const int halfYears = it->monthsRemoved / 6;
    ASSERT_GT(halfYears, 0);
    EXPECT_EQ(it->monthsRemoved % 6, 0);
    const auto oldMonthly = rowsOf(before, Series::Monthly);
    const auto oldBonus = rowsOf(before, Series::Bonus);
    EXPECT_EQ(rowsOf(after, Series::Monthly).size(), oldMonthly.size() - 6 * halfYears);
    EXPECT_EQ(rowsOf(after, Series::Bonus).size(), oldBonus.size() - halfYears);
    // The amount used is the principal of the next 6h monthly instalments (7 to 6 + 6h) and the
    // next h bonus instalments (the first falls in June, with instalment 6, before it).
    Money used;
    for (int k = 6; k < 6 + 6 * halfYears; ++k) used = *add(used, oldMonthly[k].principal);
    for (int k = 1; k < 1 + halfYears; ++k) used = *add(used, oldBonus[k].principal);
    EXPECT_EQ(it->principal, used);
    EXPECT_LE(used, yen(2'000'000));
    // One half-year more would pass the amount.
    Money more = used;
    for (int k = 6 + 6 * halfYears; k < 12 + 6 * halfYears; ++k)
        more = *add(more, oldMonthly[k].principal);
    more = *add(more, oldBonus[1 + halfYears].principal);
    EXPECT_GT(more, yen(2'000'000));
    // Later instalments keep their amounts.
    const auto newBonus = rowsOf(after, Series::Bonus);
    EXPECT_EQ(newBonus[1].payment, oldBonus[1 + halfYears].payment);
    EXPECT_EQ(newBonus[1].balance, oldBonus[1 + halfYears].balance);
}

TEST(Prepayment, LowerPaymentRecomputesFromTheNextInstalment) {
    Events e;
    e.prepayments = {{12, yen(1'000'000), PrepaymentKind::LowerPayment, Money()}};
    const Schedule s = run(kLevel, e);
    expectTiesOut(s);
    const auto monthly = rowsOf(s, Series::Monthly);
    ASSERT_EQ(monthly.size(), 420u);  // the last date stays
    // Apart from the code (Python fractions): the balance after instalment 12 is 29,343,232;
    // the level payment of 28,343,232 over 408 months at 1.5 % is 88,724.xx, rounded down.
    EXPECT_EQ(monthly[11].balance, yen(29'343'232));
    EXPECT_EQ(monthly[12].payment, yen(88'724));
    EXPECT_EQ(monthly[418].payment, yen(88'724));
    EXPECT_EQ(s.rows[12].principal, yen(1'000'000));
}

TEST(Prepayment, LowerPaymentSplitsBetweenTheParts) {
    Events e;
    e.prepayments = {{6, yen(1'000'000), PrepaymentKind::LowerPayment, yen(400'000)}};
    const Schedule before = run(kWithBonus, {});
    const Schedule s = run(kWithBonus, e);
    expectTiesOut(s);
    const auto m = rowsOf(s, Series::Monthly), b = rowsOf(s, Series::Bonus);
    const auto m0 = rowsOf(before, Series::Monthly), b0 = rowsOf(before, Series::Bonus);
    // Each part pays the level payment of its new balance over its instalments left.
    const Money monthlyBalance = *subtract(m0[5].balance, yen(600'000));
    const Money bonusBalance = *subtract(b0[0].balance, yen(400'000));
    const auto level = [](Money balance, int perYear, int left) {
        return yen(whole(*levelInstalment(balance, rate("1.5"), perYear, left)));
    };
    EXPECT_EQ(m[6].payment, level(monthlyBalance, 12, 414));
    EXPECT_EQ(b[1].payment, level(bonusBalance, 2, 69));
    EXPECT_LT(totalInterest(s), totalInterest(before));
}

TEST(Prepayment, SeveralAndRecurringInDateOrder) {
    Events e;
    e.prepayments = {{60, yen(500'000), PrepaymentKind::ShortenTerm, Money()},
                     {24, yen(300'000), PrepaymentKind::LowerPayment, Money()},
                     {12, yen(200'000), PrepaymentKind::ShortenTerm, Money(), 5, 240}};
    const Schedule s = run(kLevel, e);
    expectTiesOut(s);
    std::vector<int> dates;
    for (const Instalment& r : s.rows)
        if (r.series == Series::Prepayment) dates.push_back(r.monthIndex + 1);
    // The recurring row: after instalments 12, 72, 132, 192; the one-offs at 24 and 60.
    EXPECT_EQ(dates, (std::vector<int>{12, 24, 60, 72, 132, 192}));
    EXPECT_LT(totalInterest(s), totalInterest(run(kLevel, {})));
}

// Rows of the same instalment are made in the order listed, one-off and recurring alike: a
// 期間短縮 then a 返済額軽減 is not the same as the other way round.
TEST(Prepayment, RowsOfTheSameInstalmentInTheOrderListed) {
    const Plan plan = planOf("10,000,000", "", "10", "2");
    const Prepayment shortenEveryYear{12, yen(1'000'000), PrepaymentKind::ShortenTerm, Money(), 1,
                                      12};
    const Prepayment reduce{12, yen(1'000'000), PrepaymentKind::LowerPayment, Money()};
    const auto kinds = [&](std::vector<Prepayment> rows) {
        Events e;
        e.prepayments = std::move(rows);
        const Schedule s = run(plan, e);
        expectTiesOut(s);
        std::vector<PrepaymentKind> made;
        for (const Instalment& r : s.rows)
            if (r.series == Series::Prepayment) made.push_back(r.kind);
        return made;
    };
    using K = PrepaymentKind;
    EXPECT_EQ(kinds({shortenEveryYear, reduce}), (std::vector<K>{K::ShortenTerm, K::LowerPayment}));
    EXPECT_EQ(kinds({reduce, shortenEveryYear}), (std::vector<K>{K::LowerPayment, K::ShortenTerm}));
}

TEST(Prepayment, ARecurringRowEndsWhenTheLoanIsRepaid) {
    Events e;
    // 3,000,000 a year shortens the loan by years each time: it is repaid long before 420.
    e.prepayments = {{12, yen(3'000'000), PrepaymentKind::ShortenTerm, Money(), 1, 420}};
    const Schedule s = run(kLevel, e);
    expectTiesOut(s);
    EXPECT_LT(s.rows.back().monthIndex, 200);
    // A one-off row after that is refused.
    e.prepayments.push_back({300, yen(1'000), PrepaymentKind::LowerPayment, Money()});
    const Outcome o = simulate(kLevel, kJanuary, e);
    EXPECT_EQ(o.problem.kind, Problem::Kind::PrepaymentDate);
    EXPECT_EQ(o.problem.index, 1);
}

TEST(Prepayment, TheWholeBalanceRepaysTheLoanThere) {
    Events e;
    e.prepayments = {{100, yen(900'000'000), PrepaymentKind::LowerPayment, Money()}};
    const Schedule s = run(kWithBonus, e);
    expectTiesOut(s);
    EXPECT_EQ(s.rows.back().series, Series::Prepayment);
    EXPECT_EQ(s.rows.back().monthIndex, 99);
    const Instalment& before = s.rows[s.rows.size() - 2];
    EXPECT_EQ(s.rows.back().principal, before.totalBalance);
}

struct Refusal {
    const char* name;
    Plan plan;
    Events events;
    Problem::Kind kind;
    int index;
};

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, AreRefusedWithTheirRow) {
    const Refusal& r = GetParam();
    const Outcome o = simulate(r.plan, kJanuary, r.events);
    EXPECT_FALSE(o.schedule);
    EXPECT_EQ(o.problem.kind, r.kind);
    EXPECT_EQ(o.problem.index, r.index);
}

Events prepaying(std::vector<Prepayment> p) {
    Events e;
    e.prepayments = std::move(p);
    return e;
}
Events changing(std::vector<RateChange> c) {
    Events e;
    e.rateChanges = std::move(c);
    return e;
}
constexpr auto kShorten = PrepaymentKind::ShortenTerm;
constexpr auto kLower = PrepaymentKind::LowerPayment;

INSTANTIATE_TEST_SUITE_P(
    Schedule, Refusals,
    testing::Values(
        Refusal{"zero", kLevel, prepaying({{12, Money(), kShorten, Money()}}),
                Problem::Kind::PrepaymentAmount, 0},
        Refusal{"before_first", kLevel,
                prepaying({{12, yen(1), kLower, Money()}, {0, yen(1), kLower, Money()}}),
                Problem::Kind::PrepaymentDate, 1},
        Refusal{"after_last", kLevel, prepaying({{421, yen(100), kLower, Money()}}),
                Problem::Kind::PrepaymentDate, 0},
        Refusal{
            "after_repaid", kLevel,
            prepaying({{10, yen(50'000'000), kLower, Money()}, {11, yen(100), kLower, Money()}}),
            Problem::Kind::PrepaymentDate, 1},
        Refusal{"shorter_than_one_instalment", kLevel,
                prepaying({{12, yen(50'000), kShorten, Money()}}),
                Problem::Kind::PrepaymentTooSmall, 0},
        Refusal{"shorter_than_one_half_year", kWithBonus,
                prepaying({{12, yen(300'000), kShorten, Money()}}),
                Problem::Kind::PrepaymentTooSmall, 0},
        Refusal{"bonus_share_above_amount", kWithBonus,
                prepaying({{12, yen(100'000), kLower, yen(100'001)}}), Problem::Kind::BonusShare,
                0},
        Refusal{"bonus_share_without_bonus_part", kLevel,
                prepaying({{12, yen(100'000), kLower, yen(1)}}), Problem::Kind::BonusShare, 0},
        Refusal{"rate_change_before_first", kLevel, changing({{0, Rate()}}),
                Problem::Kind::RateDate, 0},
        Refusal{"rate_change_after_last", kLevel, changing({{421, Rate()}}),
                Problem::Kind::RateDate, 0},
        Refusal{"two_rate_changes_at_once", kLevel,
                changing({{13, Rate()}, {25, Rate()}, {13, Rate()}}), Problem::Kind::RateTwice, 2},
        Refusal{"recurring_without_interval", kLevel,
                [] {
                    Events e;
                    e.prepayments = {{12, yen(1'000'000), kShorten, Money(), -1, 120}};
                    return e;
                }(),
                Problem::Kind::Recurring, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rate changes ----

const Plan kLowRate = planOf("30,000,000", "", "35", "0.5");

Events rise(const char* to, int from = 2) {
    Events e;
    e.rateChanges = {{from, rate(to)}};
    return e;
}

TEST(RateChange, ARiseIsCappedAtAQuarterEveryFiveYears) {
    const Schedule s = run(kLowRate, rise("3"));
    expectTiesOut(s);
    const auto m = rowsOf(s, Series::Monthly);
    // Apart from the code (Python fractions): the page's payment at 0.5 % is 77,876; after 60
    // instalments (the first at 0.5 %, then 3 %) the balance is 29,741,620, whose level payment
    // over 360 months at 3 % is 125,391, above the cap 1.25 * 77,876 = 97,345.
    for (int k = 0; k < 60; ++k) EXPECT_EQ(m[k].payment, yen(77'876)) << k;
    EXPECT_EQ(m[59].balance, yen(29'741'620));
    EXPECT_EQ(m[60].payment, yen(97'345));
    EXPECT_TRUE(m[60].revised);
    // Capped: reviewed again at 121, by at most a quarter again.
    EXPECT_EQ(m[120].payment, yen(97'345 + 97'345 / 4));
    EXPECT_TRUE(m[120].revised);
    EXPECT_FALSE(m[61].revised);
    EXPECT_EQ(m[1].rate, rate("3"));
    EXPECT_EQ(m[0].rate, rate("0.5"));
}

TEST(RateChange, AFallHasNoFloorAndARiseWithinTheCapIsMetInFull) {
    for (const char* to : {"0.1", "0.7"}) {
        SCOPED_TRACE(to);
        const Schedule s = run(kLowRate, rise(to, 13));
        expectTiesOut(s);
        const auto m = rowsOf(s, Series::Monthly);
        const Money level = yen(whole(*levelInstalment(m[59].balance, rate(to), 12, 360)));
        EXPECT_EQ(m[60].payment, level);
        EXPECT_TRUE(m[60].revised);
        // Not capped: nothing more at 121.
        EXPECT_EQ(m[120].payment, level);
        EXPECT_FALSE(m[120].revised);
    }
}

TEST(RateChange, UnpaidInterestGrowsAndIsPaidWithTheLastInstalment) {
    const Schedule s = run(kLowRate, rise("8"));
    expectTiesOut(s);
    const auto m = rowsOf(s, Series::Monthly);
    // After the first instalment (12,500 interest at 0.5 %) 29,934,624 is owed; a month at 8 %
    // is 199,564 of interest, and the payment of 77,876 is all interest.
    EXPECT_EQ(m[0].balance, yen(29'934'624));
    EXPECT_EQ(m[1].principal, Money());
    EXPECT_EQ(m[1].interest, yen(77'876));
    EXPECT_EQ(m[1].unpaidInterest, yen(199'564 - 77'876));
    Money peak;
    for (const Instalment& r : m) peak = std::max(peak, r.unpaidInterest);
    EXPECT_GT(peak, yen(1'000'000));
    EXPECT_GT(m.back().interest, peak);  // the last instalment pays it
}

TEST(RateChange, AShorterTermKeepsTheInstalmentThatSettlesUnpaidInterest) {
    // 8 % from instalment 2 carries much interest; back at 0.5 % from 200 on the payments repay
    // principal again while that interest stays carried to the last instalment. An amount just
    // above the balance but below what is owed with the unpaid interest is no 一括返済, and
    // removing every instalment left would leave that interest unpaid.
    Events e = rise("8");
    e.rateChanges.push_back({200, rate("0.5")});
    const auto before = rowsOf(run(kLowRate, e), Series::Monthly);
    ASSERT_GT(before[249].unpaidInterest, yen(1'000));
    ASSERT_GT(before[250].principal, Money());
    e.prepayments = {
        {250, *add(before[249].balance, yen(1)), PrepaymentKind::ShortenTerm, Money()}};
    const Schedule s = run(kLowRate, e);
    expectTiesOut(s);
    const auto m = rowsOf(s, Series::Monthly);
    EXPECT_EQ(m.size(), 251u);  // the last one kept
    EXPECT_GT(m.back().interest, before[249].unpaidInterest);
}

// While the next instalment repays no principal (its interest is not covered), a 期間短縮 has
// nothing to remove: it is refused, whatever the amount, and a 返済額軽減 still works.
TEST(RateChange, AShorterTermCannotRemoveInstalmentsThatRepayNoPrincipal) {
    const auto before = rowsOf(run(kLowRate, rise("8")), Series::Monthly);
    ASSERT_EQ(before[100].principal, Money());
    Events e = rise("8");
    e.prepayments = {{100, *add(before[99].balance, yen(1)), PrepaymentKind::ShortenTerm, Money()}};
    const Outcome o = simulate(kLowRate, kJanuary, e);
    EXPECT_EQ(o.problem, (Problem{Problem::Kind::NoPrincipal, 0, 0}));
    e.prepayments[0] = {100, yen(1'000'000), PrepaymentKind::LowerPayment, Money()};
    expectTiesOut(run(kLowRate, e));
}

TEST(RateChange, UnpaidInterestFirstFromLaterInstalments) {
    Events e = rise("8");
    e.unpaidInterest = UnpaidInterest::FirstFromLaterInstalments;
    const Schedule last = run(kLowRate, rise("8"));
    const Schedule first = run(kLowRate, e);
    expectTiesOut(first);
    const auto m = rowsOf(first, Series::Monthly);
    // Once payments pass the interest again, what is carried shrinks first, no principal paid;
    // paid with the last instalment instead, it never shrinks before.
    const auto shrinksFirst = [](const std::vector<Instalment>& rows) {
        for (std::size_t k = 1; k + 1 < rows.size(); ++k)
            if (rows[k].unpaidInterest < rows[k - 1].unpaidInterest) {
                EXPECT_EQ(rows[k].principal, Money()) << k;
                return true;
            }
        return false;
    };
    EXPECT_TRUE(shrinksFirst(m));
    EXPECT_FALSE(shrinksFirst(rowsOf(last, Series::Monthly)));
    EXPECT_LT(m.back().interest, rowsOf(last, Series::Monthly).back().interest);
}

TEST(RateChange, WithoutTheRulesThePaymentFollowsAtOnce) {
    Events e = rise("2", 13);
    e.paymentRules = PaymentRules::None;
    const Schedule s = run(kLowRate, e);
    expectTiesOut(s);
    const auto m = rowsOf(s, Series::Monthly);
    EXPECT_EQ(m[12].payment, yen(whole(*levelInstalment(m[11].balance, rate("2"), 12, 408))));
    EXPECT_TRUE(m[12].revised);
    EXPECT_FALSE(m[13].revised);
}

TEST(RateChange, BonusInstalmentsUseTheRateOfTheirMonthAndAreReviewedAtEleven) {
    Events e;
    e.rateChanges = {{8, rate("3")}};
    const Schedule s = run(kWithBonus, e);
    expectTiesOut(s);
    const auto b = rowsOf(s, Series::Bonus);
    EXPECT_EQ(b[0].rate, rate("1.5"));  // June, instalment 6
    EXPECT_EQ(b[1].rate, rate("3"));    // December
    // December's interest: the balance after June at 3 % / 2.
    EXPECT_EQ(b[1].interest, yen(whole(b[0].balance) * 3 / 200));
    EXPECT_FALSE(b[9].revised);
    EXPECT_TRUE(b[10].revised);
}

TEST(RateChange, ALowerPaymentPrepaymentCountsAsARevision) {
    Events e = rise("3");
    e.prepayments = {{30, yen(1'000'000), PrepaymentKind::LowerPayment, Money()}};
    const Schedule s = run(kLowRate, e);
    expectTiesOut(s);
    const auto m = rowsOf(s, Series::Monthly);
    // Revised at 3 % after instalment 30: no rate change since, so nothing at 61.
    EXPECT_EQ(
        m[30].payment,
        yen(whole(*levelInstalment(*subtract(m[29].balance, yen(1'000'000)), rate("3"), 12, 390))));
    EXPECT_EQ(m[60].payment, m[30].payment);
    EXPECT_FALSE(m[60].revised);
}

TEST(RateChange, WithPrepaymentsOfBothKindsStillTiesOut) {
    Events e;
    e.rateChanges = {{25, rate("2.5")}, {121, rate("4.875")}, {241, rate("0.375")}};
    e.prepayments = {{36, yen(3'000'000), PrepaymentKind::ShortenTerm, Money()},
                     {150, yen(2'000'000), PrepaymentKind::LowerPayment, yen(500'000)}};
    expectTiesOut(run(kWithBonus, e));
}

// ---- Equal principal ----

struct EqualCase {
    const char* name;
    Plan plan;
};

class EqualPrincipal : public testing::TestWithParam<EqualCase> {};

TEST_P(EqualPrincipal, SamePrincipalEveryInstalmentTheRestWithTheFirst) {
    const Plan& plan = GetParam().plan;
    Events e;
    e.method = Method::EqualPrincipal;
    const Schedule s = run(plan, e);
    expectTiesOut(s);
    for (auto [series, principal, perYear] :
         {std::tuple{Series::Monthly, plan.monthlyPrincipal, 12},
          std::tuple{Series::Bonus, plan.bonusPrincipal, 2}}) {
        const auto rows = rowsOf(s, series);
        if (principal == Money()) continue;
        const std::int64_t count = plan.years * perYear, each = whole(principal) / count;
        ASSERT_EQ(static_cast<std::int64_t>(rows.size()), count);
        EXPECT_EQ(rows[0].principal, yen(each + whole(principal) - each * count));
        for (std::size_t k = 1; k + 1 < rows.size(); ++k) EXPECT_EQ(rows[k].principal, yen(each));
        // Interest on the falling balance; the payment falls with it.
        EXPECT_LE(rows.back().payment, rows[1].payment);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schedule, EqualPrincipal,
    testing::Values(EqualCase{"no_bonus", kLevel}, EqualCase{"with_bonus", kWithBonus},
                    EqualCase{"remainder_of_eleven", planOf("1,000,011", "", "1", "2")},
                    EqualCase{"rate_zero", planOf("30,000,000", "10,000,000", "35", "0")},
                    EqualCase{"ninety_nine_years", planOf("99,999,999,999", "", "99", "0.375")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EqualPrincipalFigures, TotalInterestOfThirtyMillion) {
    Events e;
    e.method = Method::EqualPrincipal;
    const Schedule s = run(kLevel, e);
    // Apart from the code (Python fractions): 71,428 a month with 240 more in the first, the
    // interest on the falling balance at 1.5 % / 12 rounded down, 7,893,478 in all (the
    // closed form 30,000,000 * 0.00125 * 421 / 2 = 7,893,750 less the rounding down).
    EXPECT_EQ(s.all.interest, yen(7'893'478));
    EXPECT_EQ(s.rows[0].payment, yen(109'168));
    EXPECT_LT(s.all.interest, run(kLevel, {}).all.interest);
}

TEST(EqualPrincipalFigures, PrepaymentsOfBothKinds) {
    Events e;
    e.method = Method::EqualPrincipal;
    e.prepayments = {{12, yen(1'000'000), PrepaymentKind::ShortenTerm, Money()},
                     {24, yen(1'000'000), PrepaymentKind::LowerPayment, Money()}};
    const Schedule s = run(kLevel, e);
    expectTiesOut(s);
    const auto m = rowsOf(s, Series::Monthly);
    // 期間短縮: 14 instalments of 71,428 fit in 1,000,000; the principal stays.
    EXPECT_EQ(s.rows[12].principal, yen(14 * 71'428));
    EXPECT_EQ(m[12].principal, yen(71'428));
    // 返済額軽減: the new balance over the instalments left, the rest with the next.
    const std::int64_t balance = whole(m[23].balance) - 1'000'000;
    const std::int64_t left = 420 - 14 - 24;
    EXPECT_EQ(m[24].principal, yen(balance / left + balance % left));
    EXPECT_EQ(m[25].principal, yen(balance / left));
}

// ---- The first bonus instalment ----

TEST(FirstBonus, PaysInterestOnlyForTheMonthsSinceTheLoanWasMade) {
    const Plan plan = planOf("30,000,000", "15,000,000", "35", "0.8");
    struct Row {
        Dates dates;
        std::int64_t interest;  // 15,000,000 * 0.8 % * months / 12
    };
    for (const Row& row : {Row{{{2031, 4}, {7, 1}}, 40'000},     // July: 4 months
                           Row{{{2030, 12}, {12, 6}}, 10'000},   // December: 1 month
                           Row{{{2031, 1}, {6, 12}}, 60'000},    // June: 6 months
                           Row{{{2031, 3}, {1, 2}}, 60'000}}) {  // January, 11 months: six
        const Schedule s = run(plan, {}, row.dates);
        expectTiesOut(s);
        const auto b = rowsOf(s, Series::Bonus);
        EXPECT_EQ(b[0].interest, yen(row.interest));
        EXPECT_EQ(b[1].interest, yen(whole(b[0].balance) * 8 / 2000));
    }
}

// ---- What the events change ----

TEST(Comparison, PrepaymentSavesTheRemovedInterestAndEndsEarlier) {
    Events e;
    e.prepayments = {{12, yen(1'000'000), PrepaymentKind::ShortenTerm, Money()}};
    const Schedule s = run(kLevel, e);
    const std::optional<Comparison> c = compareWith(s, withoutPrepayments(e));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->interestSaved, yen(614'097));  // as worked out above
    EXPECT_EQ(c->monthsEarlier, 17);
    EXPECT_EQ(c->now.prepaid, yen(947'438));
    EXPECT_EQ(c->other.prepaid, Money());
}

TEST(Comparison, TheRiseCostsAndItsUnpaidInterestIsReported) {
    const Schedule s = run(kLowRate, rise("8"));
    const std::optional<Comparison> c = compareWith(s, withoutRateChanges(rise("8")));
    ASSERT_TRUE(c);
    const auto m = rowsOf(s, Series::Monthly);
    EXPECT_EQ(c->now.unpaidAtEnd, m[m.size() - 2].unpaidInterest);
    EXPECT_GE(c->now.peakUnpaid, c->now.unpaidAtEnd);
    EXPECT_EQ(c->other.peakUnpaid, Money());
    EXPECT_EQ(c->other.highestPayment, yen(77'876));
    EXPECT_GT(c->now.highestPayment, c->other.highestPayment);
    EXPECT_GT(c->now.interest, c->other.interest);
}

TEST(Comparison, TheOtherMethod) {
    const Schedule level = run(kLevel, {});
    const std::optional<Comparison> c = compareWith(level, otherMethod({}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->other.interest, yen(7'893'478));
    EXPECT_EQ(c->other.firstPayment, yen(109'168));
    EXPECT_EQ(c->now.firstPayment, yen(91'855));
}

TEST(Comparison, SummaryLinesForTheWindowAndTheCommandLine) {
    Events e;
    e.prepayments = {{12, yen(1'000'000), PrepaymentKind::ShortenTerm, Money()}};
    const Schedule s = run(kLevel, e);
    const std::vector<SummaryLine> lines = prepaymentSummary(s);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], (SummaryLine{"繰上げ返済額（実際）", "947,438円"}));
    EXPECT_EQ(lines[1], (SummaryLine{"利息軽減額", "614,097円"}));
    // The last instalment, December 2061 without the prepayment, 17 months earlier.
    EXPECT_EQ(lines[2], (SummaryLine{"完済年月", "2060年7月"}));
    EXPECT_EQ(lines[3], (SummaryLine{"短縮期間", "17か月"}));
    EXPECT_TRUE(rateSummary(s).empty());
    const std::vector<SummaryLine> method = methodSummary(run(kLevel, {}));
    ASSERT_EQ(method.size(), 4u);
    EXPECT_EQ(method[0], (SummaryLine{"利息総額（元金均等返済）", "7,893,478円"}));
}

// ---- The rows of the window's lists and the command line's options ----

TEST(EventRows, OneOffAndRecurringRowsAndTheirRowNumbers) {
    EventRows rows;
    rows.prepayments = {{"12", "1,000,000", PrepaymentKind::ShortenTerm, "", "", ""},
                        {"24", "200000", PrepaymentKind::LowerPayment, "50,000", "5", ""},
                        {"36", "300,000", PrepaymentKind::LowerPayment, "", "", ""}};
    rows.rateChanges = {{"61", "0.875"}};
    rows.method = Method::EqualPrincipal;
    const ReadEvents read = readEvents(rows, 420);
    ASSERT_TRUE(read.events) << eventProblemJapanese(read.problem);
    const Events& e = *read.events;
    EXPECT_EQ(e.prepayments,
              (std::vector<Prepayment>{
                  {12, yen(1'000'000), PrepaymentKind::ShortenTerm, Money()},
                  {24, yen(200'000), PrepaymentKind::LowerPayment, yen(50'000), 5, 420},
                  {36, yen(300'000), PrepaymentKind::LowerPayment, Money()}}));
    EXPECT_EQ(e.rateChanges, (std::vector<RateChange>{{61, rate("0.875")}}));
    EXPECT_EQ(e.method, Method::EqualPrincipal);
    // The recurring row is the second of the list, and the engine counts it so.
    const auto said = [&](Problem p) { return eventProblemJapanese(eventProblem(p, read, rows)); };
    EXPECT_EQ(said({Problem::Kind::Recurring, 1}),
              "繰上げ返済の2行目：何年ごとは1以上、終了は開始の回より後にしてください。");
    EXPECT_EQ(said({Problem::Kind::PrepaymentAmount, 2}),
              "繰上げ返済の3行目：金額は1円以上にしてください。");
    EXPECT_EQ(said({Problem::Kind::RateTwice, 0}),
              "金利の1行目：同じ回の金利変更がほかの行にもあります。");
}

TEST(EventRows, UnreadableRowsAreNamed) {
    struct Case {
        std::vector<PrepaymentRow> prepayments;
        std::vector<RateRow> rates;
        const char* problem;
    };
    const PrepaymentRow good{"12", "100,000", PrepaymentKind::ShortenTerm, "", "", ""};
    PrepaymentRow noAmount = good, fraction = good, badBonus = good, badEvery = good;
    noAmount.amount = "";
    fraction.amount = "100.5";
    badBonus.toBonus = "x";
    badEvery.everyYears = "1.5";
    for (const Case& c :
         {Case{{good, noAmount}, {}, "繰上げ返済の2行目：金額を円単位の数で入力してください。"},
          Case{{fraction}, {}, "繰上げ返済の1行目：金額を円単位の数で入力してください。"},
          Case{{badBonus},
               {},
               "繰上げ返済の1行目：賞与分へ充てる額を円単位の数で入力してください。"},
          Case{{badEvery}, {}, "繰上げ返済の1行目：何年ごとを整数で入力してください。"},
          Case{{}, {{"", "1"}}, "金利の1行目：回を整数で入力してください。"},
          Case{{},
               {{"13", "1"}, {"25", "100.001"}},
               "金利の2行目：年利率は0〜100の数で入力してください（%）。"}}) {
        EventRows rows;
        rows.prepayments = c.prepayments;
        rows.rateChanges = c.rates;
        const ReadEvents read = readEvents(rows, 420);
        EXPECT_FALSE(read.events);
        EXPECT_EQ(eventProblemJapanese(read.problem), c.problem);
    }
}

// ---- The table ----

std::vector<TableRow> rowsOfKind(const std::vector<TableRow>& rows, RowKind kind) {
    std::vector<TableRow> found;
    for (const TableRow& r : rows)
        if (r.kind == kind) found.push_back(r);
    return found;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

TEST(ScheduleTable, APrepaymentIsARowOfItsOwnAfterItsInstalment) {
    Events e;
    e.prepayments = {{12, yen(1'000'000), PrepaymentKind::ShortenTerm, Money()}};
    const Schedule s = run(kLevel, e);
    const std::vector<TableRow> rows = tableRows(s);
    // The figures of Prepayment.ShorterTermRemovesWholeInstalmentsAndKeepsTheRest (worked out
    // apart from the code): 947,438 used of 1,000,000, 614,097 of interest saved, 17 months.
    ASSERT_EQ(rows[12].kind, RowKind::Prepayment);
    EXPECT_EQ(rows[11].shown[0], "12");
    const Money after = yen(29'343'232 - 947'438);
    EXPECT_EQ(rows[12].shown, (std::vector<std::string>{"繰上", "2027年12月", "947,438", "947,438",
                                                        "", formatYen(after)}));
    EXPECT_EQ(rows[12].plain, (std::vector<std::string>{"繰上", "2027年12月", "947438", "947438",
                                                        "", plainYen(after)}));
    EXPECT_EQ(rows[12].year, 0);
    EXPECT_EQ(rows[12].note,
              "期間短縮型の繰上げ返済: 申込額 1,000,000円、充当額 947,438円（残り 52,562円はお手元"
              "に）、利息軽減額 614,097円、短縮期間 17か月");
    EXPECT_EQ(rows[13].shown[0], "2027年");
    // The copy and the CSV carry the same row, after instalment 12. Instalment 12 and the
    // balance after it by hand (Python: twelve months of interest balance * 15 // 12000, rounded
    // down, and principal 91,855 less it).
    const std::vector<std::string> lines = split(delimitedText(s, ',', "\n"), '\n');
    // 回 a number, its mark in a column of its own.
    EXPECT_EQ(lines[12], "12,,2027年12月,91855,55108,36747,29343232");
    EXPECT_EQ(lines[13], ",繰上,2027年12月,947438,947438,," + plainYen(after));
    EXPECT_EQ(lines[0], "回,区分,年月,返済額,元金,利息,残高");
}

// What a spreadsheet reads in 回: the number alone; the marks in 区分 beside it.
TEST(ScheduleTable, NumberAndMarkInColumnsOfTheirOwn) {
    struct Case {
        const char* shown;
        const char* number;
        const char* mark;
    };
    for (const Case& c : {Case{"61", "61", ""}, Case{"61*", "61", "*"}, Case{"賞与3", "3", "賞与"},
                          Case{"賞与3*", "3", "賞与*"}, Case{"繰上", "", "繰上"},
                          Case{"繰上12", "12", "繰上"}, Case{"合計", "", "合計"}}) {
        const NumberAndMark split = numberAndMark(c.shown);
        EXPECT_EQ(split.number, c.number) << c.shown;
        EXPECT_EQ(split.mark, c.mark) << c.shown;
    }
    // The first bonus instalment of the table: June 2027.
    const Schedule s = run(kWithBonus, {});
    const std::vector<std::string> lines = split(delimitedText(s, ',', "\n"), '\n');
    EXPECT_TRUE(lines[7].starts_with("1,賞与,2027年6月,")) << lines[7];
}

TEST(ScheduleTable, SeveralPrepaymentsAreNumberedAndALowerPaymentSaysSo) {
    Events e;
    e.prepayments = {{60, yen(500'000), PrepaymentKind::ShortenTerm, Money()},
                     {24, yen(300'000), PrepaymentKind::LowerPayment, Money()},
                     {12, yen(200'000), PrepaymentKind::ShortenTerm, Money(), 5, 240}};
    const Schedule s = run(kLevel, e);
    const std::vector<TableRow> prepaid = rowsOfKind(tableRows(s), RowKind::Prepayment);
    std::vector<std::string> names, dates;
    for (const TableRow& r : prepaid) {
        names.push_back(r.shown[0]);
        dates.push_back(r.shown[1]);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"繰上1", "繰上2", "繰上3", "繰上4", "繰上5", "繰上6"}));
    // After instalments 12, 24, 60, 72, 132 and 192 of a January 2027 start.
    EXPECT_EQ(dates, (std::vector<std::string>{"2027年12月", "2028年12月", "2031年12月",
                                               "2032年12月", "2037年12月", "2042年12月"}));
    EXPECT_EQ(prepaid[1].shown[3], "300,000");
    EXPECT_EQ(prepaid[1].note,
              "返済額軽減型の繰上げ返済: 申込額 300,000円、充当額 300,000円。次の回から返済額を"
              "見直します");
}

TEST(ScheduleTable, APayoffSettlesTheUnpaidInterestInItsInterestColumn) {
    Events e = rise("8");
    e.prepayments = {{30, yen(900'000'000), PrepaymentKind::ShortenTerm, Money()}};
    const Schedule s = run(kLowRate, e);
    const std::vector<TableRow> rows = tableRows(s);
    // By hand: from instalment 2 on, 8 % of 29,934,624 is 199,564 a month, of which the payment
    // 77,876 covers none of the principal; 29 instalments to 30 carry 29 * 121,688 = 3,528,952
    // of unpaid interest, which the payoff pays with the balance.
    const TableRow payoff = rowsOfKind(rows, RowKind::Prepayment).at(0);
    EXPECT_EQ(payoff.shown, (std::vector<std::string>{"繰上", "2029年6月", "33,463,576",
                                                      "29,934,624", "3,528,952", "0", "0"}));
    EXPECT_EQ(
        payoff.note,
        "一括返済: 申込額 900,000,000円、残高 29,934,624円と未払利息 3,528,952円を返済して完済");
    // Its year's subtotal carries nothing unpaid either.
    EXPECT_EQ(rowsOfKind(rows, RowKind::Year).back().shown[5], "0");
}

TEST(ScheduleTable, RevisedPaymentsAreMarkedInTheTableAndTheCsv) {
    const Schedule s = run(kLowRate, rise("3"));
    const std::vector<TableRow> rows = tableRows(s);
    // RateChange.ARiseIsCappedAtAQuarterEveryFiveYears: revised (and capped) at 61, 121, ….
    std::vector<std::string> marked;
    for (const TableRow& r : rows)
        if (r.shown[0].ends_with(kRevisedMark)) marked.push_back(r.shown[0]);
    std::vector<std::string> revised;
    for (const Instalment& r : s.rows)
        if (r.revised) revised.push_back(std::to_string(r.number) + "*");
    EXPECT_EQ(marked, revised);
    ASSERT_GE(marked.size(), 2u);
    EXPECT_EQ(marked[0], "61*");
    EXPECT_EQ(marked[1], "121*");
    const TableRow& sixtyOne = *std::find_if(rows.begin(), rows.end(),
                                             [](const TableRow& r) { return r.shown[0] == "61*"; });
    EXPECT_EQ(sixtyOne.shown[2], "97,345");
    EXPECT_EQ(sixtyOne.note, "この回から返済額を見直しました（年利率 3%、返済額 97,345円）。");
    const std::vector<std::string> lines = split(delimitedText(s, ',', "\n"), '\n');
    EXPECT_TRUE(lines[61].starts_with("61,*,2032年1月,97345,")) << lines[61];
    EXPECT_TRUE(lines[60].starts_with("60,,")) << lines[60];
    // Without events nothing is marked.
    for (const TableRow& r : tableRows(run(kLowRate, {})))
        EXPECT_FALSE(r.shown[0].ends_with(kRevisedMark)) << r.shown[0];
}

TEST(ScheduleTable, AnUnpaidInterestColumnOnlyWhenThereIsSome) {
    const std::vector<std::string> six{"回", "年月", "返済額", "元金", "利息", "残高"};
    for (const Events& e : {Events{}, rise("3")}) {
        const Schedule s = run(kLowRate, e);
        EXPECT_FALSE(hasUnpaidInterest(s));
        EXPECT_EQ(columnTitles(s), six);
        for (const TableRow& r : tableRows(s)) EXPECT_EQ(r.shown.size(), 6u);
        EXPECT_EQ(split(delimitedText(s, ',', "\n"), '\n')[0],
                  "回,区分,年月,返済額,元金,利息,残高");
    }
    EXPECT_EQ(columnTitles(), six);

    const Schedule s = run(kLowRate, rise("8"));
    EXPECT_TRUE(hasUnpaidInterest(s));
    EXPECT_EQ(columnTitles(s), (std::vector<std::string>{"回", "年月", "返済額", "元金", "利息",
                                                         "未払利息", "残高"}));
    const std::vector<TableRow> rows = tableRows(s);
    for (const TableRow& r : rows) EXPECT_EQ(r.plain.size(), 7u);
    // RateChange.UnpaidInterestGrowsAndIsPaidWithTheLastInstalment: 121,688 after instalment 2.
    EXPECT_EQ(rows[0].shown[5], "0");
    EXPECT_EQ(rows[1].shown[5], "121,688");
    EXPECT_EQ(rows[2].shown[5], "243,376");
    EXPECT_EQ(rows[1].shown[6], "29,934,624");
    // The year carries what its last instalment carries: 11 months of 121,688 in 2027.
    EXPECT_EQ(rowsOfKind(rows, RowKind::Year)[0].shown[5], "1,338,568");
    EXPECT_EQ(rowsOfKind(rows, RowKind::Total)[0].shown[5], "");
    const std::vector<std::string> lines = split(delimitedText(s, ',', "\n"), '\n');
    EXPECT_EQ(lines[0], "回,区分,年月,返済額,元金,利息,未払利息,残高");
    EXPECT_EQ(lines[2], "2,,2027年2月,77876,0,77876,121688,29934624");
}

TEST(ScheduleTable, UnpaidInterestOfBothPartsIsAddedUp) {
    const Schedule s = run(planOf("30,000,000", "10,000,000", "35", "0.5"), rise("8"));
    const std::vector<TableRow> rows = rowsOfKind(tableRows(s), RowKind::Monthly);
    const auto bonus = rowsOf(s, Series::Bonus);
    const auto monthly = rowsOf(s, Series::Monthly);
    ASSERT_GT(bonus[0].unpaidInterest, Money());
    // July 2027, after the June bonus instalment: its own and the bonus part's.
    EXPECT_EQ(rows[6].shown[1], "2027年7月");
    EXPECT_EQ(rows[6].plain[5], plainYen(*add(monthly[6].unpaidInterest, bonus[0].unpaidInterest)));
}

TEST(ScheduleTable, YearSubtotalsIncludePrepaymentsAndAddUpToTheTotals) {
    Events e;
    e.prepayments = {{12, yen(1'000'000), PrepaymentKind::ShortenTerm, Money()},
                     {30, yen(2'000'000), PrepaymentKind::LowerPayment, Money()},
                     {18, yen(700'000), PrepaymentKind::ShortenTerm, Money(), 3, 300}};
    e.rateChanges = {{50, rate("2.5")}};
    const Schedule s = run(kLevel, e);
    for (const YearBasis basis : {YearBasis::Calendar, YearBasis::Repayment}) {
        const std::vector<YearSpan> years = yearTotals(s, basis);
        Totals sum;
        for (const YearSpan& y : years)
            sum = {*add(sum.payment, y.totals.payment), *add(sum.principal, y.totals.principal),
                   *add(sum.interest, y.totals.interest)};
        EXPECT_EQ(sum, s.all);
        EXPECT_EQ(years.back().endRow, s.rows.size());
    }
    // 2027: twelve payments of 91,855 (the level payment of 30,000,000 over 420 months at
    // 1.5 %, Python fractions: 91,855.33) and the 947,438 used of the prepayment; the balance at
    // its end is the loan less the year's principal.
    const YearSpan first = yearTotals(s, YearBasis::Calendar)[0];
    EXPECT_EQ(first.totals.payment, yen(12 * 91'855 + 947'438));
    EXPECT_EQ(*add(first.balance, first.totals.principal), yen(30'000'000));
    const TableRow year = rowsOfKind(tableRows(s), RowKind::Year)[0];
    EXPECT_EQ(year.shown[2], "2,049,698");
}

}  // namespace
