// Schedules with events against tests/schedule_reference.py, the same lender rules written apart
// in Python's exact fractions: prepayments of both kinds (with a bonus share, recurring), rate
// rows with the 5-year and 125 % rules and both unpaid-interest choices, equal principal, and the
// edges where the rules meet. Each case's figures were printed by
//   python3 tests/schedule_reference.py events --loan L [--bonus-part B] --years Y --rate R
//       [--start YYYY-MM] OPTIONS [--rows I,…]
// with the case's entries and options, and copied here as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "pages/loan_page.h"
#include "schedule/event_rows.h"
#include "schedule/repayment_schedule.h"
#include "schedule/schedule_comparison.h"
#include "schedule/text/event_problem_text.h"
#include "schedule/text/event_summary.h"
#include "schedule/text/loan_conditions.h"
#include "schedule/text/schedule_table.h"

using namespace polvenka;
using namespace polvenka::schedule;

namespace {

Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }

struct RowFigures {
    std::size_t index;  // in the schedule's rows, prepayments included, from 0
    std::int64_t payment, principal, interest;
};

struct Expected {
    int monthly = 0, bonus = 0;  // instalments
    std::int64_t paid = 0, interest = 0;
    const char* last = "";  // the month of the last payment
    std::int64_t peakUnpaid = 0;
    // Against the same loan without prepayments, where there are any.
    std::optional<std::int64_t> interestSaved = std::nullopt;
    int monthsEarlier = 0;
    std::vector<RowFigures> rows = {};
    std::vector<StoppedRow> stopped = {};
};

struct Case {
    const char* name;
    const char* loan;
    const char* bonus;
    const char* years;
    const char* rate;
    YearMonth start;
    std::vector<std::string> options;  // the command line's event options
    std::optional<Problem> refused;
    Expected expected = {};
    std::optional<std::int64_t> monthlyPayment = std::nullopt;  // the page's, if typed

    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// The events the options stand for, read as the command line reads them.
Events eventsOf(const std::vector<std::string>& options, int termMonths) {
    EventRows rows;
    auto fields = [](const std::string& value) {
        std::vector<std::string> out;
        std::size_t from = 0;
        for (std::size_t colon; (colon = value.find(':', from)) != std::string::npos;
             from = colon + 1)
            out.push_back(value.substr(from, colon - from));
        out.push_back(value.substr(from));
        return out;
    };
    for (std::size_t i = 0; i + 1 < options.size(); i += 2) {
        const std::string& name = options[i];
        const std::string& value = options[i + 1];
        if (name == "--prepay" || name == "--prepay-every") {
            std::vector<std::string> f = fields(value);
            PrepaymentRow row;
            if (name == "--prepay-every") {
                row.everyYears = f.front();
                f.erase(f.begin());
            }
            row.after = f[0];
            row.amount = f[1];
            row.kind =
                f[2] == "shorten" ? PrepaymentKind::ShortenTerm : PrepaymentKind::LowerPayment;
            if (f.size() == 4) (row.everyYears.empty() ? row.toBonus : row.last) = f[3];
            rows.prepayments.push_back(row);
        } else if (name == "--rate-change") {
            const std::vector<std::string> f = fields(value);
            rows.rateChanges.push_back({f[0], f[1]});
        } else if (name == "--method") {
            rows.method = value == "level" ? Method::Level : Method::EqualPrincipal;
        } else if (name == "--payment-rules") {
            rows.paymentRules =
                value == "none" ? PaymentRules::None : PaymentRules::FiveYearsAnd125Percent;
        } else if (name == "--payment-rounding") {
            rows.paymentRounding =
                value == "down" ? PaymentRounding::Down : PaymentRounding::Nearest;
        } else if (name == "--unpaid-interest") {
            rows.unpaidInterest = value == "first" ? UnpaidInterest::FirstFromLaterInstalments
                                                   : UnpaidInterest::WithLastInstalment;
        } else {
            ADD_FAILURE() << "unknown option " << name;
        }
    }
    const ReadEvents read = readEvents(rows, termMonths);
    EXPECT_TRUE(read.events) << eventProblemJapanese(read.problem);
    return read.events.value_or(Events{});
}

std::string monthText(YearMonth ym) {
    return std::to_string(ym.year) + (ym.month < 10 ? "-0" : "-") + std::to_string(ym.month);
}

class Reference : public testing::TestWithParam<Case> {};

TEST_P(Reference, FiguresAsWorkedOutApart) {
    const Case& c = GetParam();
    const LoanFields f{c.loan, c.bonus, c.years, c.rate, "", "", ""};
    const std::optional<Quote> quote = LoanPage::calculate(f).quote;
    ASSERT_TRUE(quote);
    Plan plan = planOf(*quote);
    if (c.monthlyPayment) plan.monthlyPayment = yen(*c.monthlyPayment);
    const Dates dates{c.start, {6, 12}};
    const Events events = eventsOf(c.options, plan.years * 12);
    const Outcome o = simulate(plan, dates, events);
    if (c.refused) {
        EXPECT_FALSE(o.schedule);
        EXPECT_EQ(o.problem, *c.refused) << "kind " << static_cast<int>(o.problem.kind) << " row "
                                         << o.problem.index << " after " << o.problem.after;
        return;
    }
    ASSERT_TRUE(o.schedule) << "kind " << static_cast<int>(o.problem.kind) << " row "
                            << o.problem.index;
    const Schedule& s = *o.schedule;
    const Expected& e = c.expected;
    int monthly = 0, bonus = 0;
    for (const Instalment& r : s.rows) {
        monthly += r.series == Series::Monthly;
        bonus += r.series == Series::Bonus;
    }
    EXPECT_EQ(monthly, e.monthly);
    EXPECT_EQ(bonus, e.bonus);
    EXPECT_EQ(s.all.payment, yen(e.paid));
    EXPECT_EQ(s.all.interest, yen(e.interest));
    EXPECT_EQ(monthText(addMonths(s.dates.start, s.rows.back().monthIndex)), e.last);
    EXPECT_EQ(figuresOf(s).peakUnpaid, yen(e.peakUnpaid));
    for (const RowFigures& r : e.rows) {
        ASSERT_LT(r.index, s.rows.size());
        const Instalment& row = s.rows[r.index];
        EXPECT_EQ(row.payment, yen(r.payment)) << "row " << r.index;
        EXPECT_EQ(row.principal, yen(r.principal)) << "row " << r.index;
        EXPECT_EQ(row.interest, yen(r.interest)) << "row " << r.index;
    }
    EXPECT_EQ(s.stopped, e.stopped);
    if (e.interestSaved) {
        const std::optional<Comparison> without = compareWith(s, withoutPrepayments(s.events));
        ASSERT_TRUE(without);
        EXPECT_EQ(without->interestSaved, yen(*e.interestSaved));
        EXPECT_EQ(without->monthsEarlier, e.monthsEarlier);
    }
}

constexpr YearMonth kJan2027{2027, 1};
using K = Problem::Kind;
using S = std::vector<std::string>;

// --prepay 6+23i:110000:reduce and --rate-change 13+23i:(2 or 1.5), i from 0 to 49.
S fiftyLoweredPaymentsAndRateRows() {
    S options;
    for (int i = 0; i < 50; ++i) {
        options.insert(options.end(),
                       {"--prepay", std::to_string(6 + 23 * i) + ":110000:reduce", "--rate-change",
                        std::to_string(13 + 23 * i) + (i % 2 ? ":1.5" : ":2")});
    }
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Events, Reference,
    testing::Values(
        // ---- Prepayments ----
        Case{"shorten_with_a_bonus_part",
             "30,000,000",
             "10,000,000",
             "35",
             "1.5",
             kJan2027,
             S{"--prepay", "12:1000000:shorten"},
             std::nullopt,
             {408, 68, 38'173'149, 8'173'149, "2060-12", 0, 436'259, 12}},
        Case{"reduce_with_a_bonus_share",
             "30,000,000",
             "10,000,000",
             "35",
             "1.5",
             kJan2027,
             S{"--prepay", "12:1000000:reduce:300000"},
             std::nullopt,
             {420, 70, 38'331'382, 8'331'382, "2061-12", 0, 278'026, 0}},
        Case{"recurring_shorten_every_two_years_with_a_bonus_part",
             "30,000,000",
             "10,000,000",
             "35",
             "1.5",
             kJan2027,
             S{"--prepay-every", "2:24:800000:shorten"},
             std::nullopt,
             {318, 53, 36'371'675, 6'371'675, "2053-06", 0, 2'237'733, 102}},
        // The row's end on an occurrence keeps that occurrence: after 12, 24 and 36.
        Case{"recurring_row_ending_on_an_occurrence",
             "30,000,000",
             "",
             "35",
             "1.5",
             kJan2027,
             S{"--prepay-every", "1:12:100000:shorten:36"},
             std::nullopt,
             {417, 0, 38'471'696, 8'471'696, "2061-09", 0, 107'311, 3}},
        // Exactly the balance owed after instalment 12 repays the loan there.
        Case{"exactly_what_is_owed",
             "30,000,000",
             "",
             "35",
             "1.5",
             kJan2027,
             S{"--prepay", "12:29343232:shorten"},
             std::nullopt,
             {12, 0, 30'445'492, 445'492, "2027-12", 0, 8'133'515, 408}},
        // The payment after the second reduction (row 26, monthly 25), not the first's (row 13).
        Case{"two_reductions",
             "30,000,000",
             "",
             "35",
             "1.5",
             kJan2027,
             S{"--prepay", "12:1000000:reduce", "--prepay", "24:1000000:reduce"},
             std::nullopt,
             {420,
              0,
              38'033'421,
              8'033'421,
              "2061-12",
              0,
              545'586,
              0,
              {{13, 88'724, 53'295, 35'429}, {26, 85'521, 52'147, 33'374}}}},
        // Rows of the same instalment in the order listed.
        Case{"same_instalment_recurring_shorten_listed_first",
             "10,000,000",
             "",
             "10",
             "2",
             kJan2027,
             S{"--prepay-every", "1:12:1000000:shorten:12", "--prepay", "12:1000000:reduce"},
             std::nullopt,
             {108, 0, 10'785'345, 785'345, "2035-12", 0, 256'212, 12}},
        Case{"same_instalment_reduce_listed_first",
             "10,000,000",
             "",
             "10",
             "2",
             kJan2027,
             S{"--prepay", "12:1000000:reduce", "--prepay-every", "1:12:1000000:shorten:12"},
             std::nullopt,
             {106, 0, 10'769'769, 769'769, "2035-10", 0, 271'788, 14}},

        // ---- Rate rows ----
        // From instalment 1 is no five-year review: 91,855 until 60, capped at 61.
        Case{"rate_change_from_the_first_instalment",
             "30,000,000",
             "",
             "35",
             "1.5",
             kJan2027,
             S{"--rate-change", "1:3"},
             std::nullopt,
             {420,
              0,
              49'616'417,
              19'616'417,
              "2061-12",
              0,
              std::nullopt,
              0,
              {{0, 91'855, 16'855, 75'000},
               {59, 91'855, 19'531, 72'324},
               {60, 114'818, 42'543, 72'275}}}},
        Case{"rise_capped_by_the_125_percent_rule",
             "30,000,000",
             "",
             "35",
             "1.5",
             kJan2027,
             S{"--rate-change", "13:3"},
             std::nullopt,
             {420, 0, 48'774'943, 18'774'943, "2061-12", 0}},
        Case{"rise_without_the_rules",
             "30,000,000",
             "",
             "35",
             "1.5",
             kJan2027,
             S{"--rate-change", "13:3", "--payment-rules", "none"},
             std::nullopt,
             {420, 0, 47'944'874, 17'944'874, "2061-12", 0}},
        Case{"unpaid_interest_with_the_last_instalment",
             "30,000,000",
             "",
             "35",
             "0.5",
             kJan2027,
             S{"--rate-change", "2:8"},
             std::nullopt,
             {420, 0, 110'431'238, 80'431'238, "2061-12", 21'399'772}},
        Case{"unpaid_interest_first_from_later_instalments",
             "30,000,000",
             "",
             "35",
             "0.5",
             kJan2027,
             S{"--rate-change", "2:8", "--unpaid-interest", "first"},
             std::nullopt,
             {420, 0, 113'629'816, 83'629'816, "2061-12", 21'399'772}},
        // The peak of both parts' unpaid interest together.
        Case{"unpaid_interest_of_both_parts",
             "30,000,000",
             "10,000,000",
             "35",
             "1",
             kJan2027,
             S{"--rate-change", "13:8"},
             std::nullopt,
             {420, 70, 104'018'570, 74'018'570, "2061-12", 16'210'182}},

        // ---- Equal principal ----
        Case{"equal_principal_with_a_bonus_part_and_a_rate_change",
             "30,000,000",
             "10,000,000",
             "35",
             "1.5",
             kJan2027,
             S{"--method", "equal-principal", "--rate-change", "61:2.5"},
             std::nullopt,
             {420, 70, 41'810'460, 11'810'460, "2061-12", 0}},
        // The yen left over go once: monthly 13 repays 74,073, not 74,152 again.
        Case{"equal_principal_reduce_and_shorten_at_one_instalment",
             "10,000,000",
             "",
             "10",
             "1",
             kJan2027,
             S{"--method", "equal-principal", "--prepay", "12:1000001:reduce", "--prepay",
               "12:500000:shorten"},
             std::nullopt,
             {114, 0, 10'419'617, 419'617, "2036-06", 0, 84'483, 6, {{14, 80'369, 74'073, 6'296}}}},
        // The first bonus instalment's leftover yen, removed with the first half-year.
        Case{"equal_principal_shorten_removing_the_first_bonus_instalment",
             "10,000,000",
             "3,000,001",
             "10",
             "1",
             kJan2027,
             S{"--method", "equal-principal", "--prepay", "1:600000:shorten"},
             std::nullopt,
             {114,
              19,
              10'461'378,
              461'378,
              "2036-06",
              0,
              48'976,
              6,
              {{1, 499'999, 499'999, 0}, {7, 164'250, 150'000, 14'250}}}},

        // ---- 返済額の端数 ----
        // 61,236.89 and 184,146.39 rounded down; the last instalments settle the rest.
        Case{"payments_rounded_down_with_a_bonus_part",
             "30,000,000",
             "10,000,000",
             "35",
             "1.5",
             kJan2027,
             S{"--payment-rounding", "down"},
             std::nullopt,
             {420,
              70,
              38'609'544,
              8'609'544,
              "2061-12",
              0,
              std::nullopt,
              0,
              {{0, 61'236, 36'236, 25'000},
               {5, 61'236, 36'464, 24'772},
               {6, 184'146, 109'146, 75'000}}}},
        // 91,855.94 rounded down where the page shows 91,856; the revised payment too.
        Case{"payment_rounded_down_then_lowered",
             "30,000,200",
             "",
             "35",
             "1.5",
             kJan2027,
             S{"--payment-rounding", "down", "--prepay", "12:1000000:reduce"},
             std::nullopt,
             {420,
              0,
              38'302'104,
              8'301'904,
              "2061-12",
              0,
              277'236,
              0,
              {{0, 91'855, 54'355, 37'500}, {13, 88'725, 53'296, 35'429}}}},

        // ---- The edges of the rules ----
        // 期間短縮 while the next instalment repays no principal.
        Case{"shorten_while_unpaid_interest_is_paid_first", "30,000,000", "", "35", "1", kJan2027,
             S{"--rate-change", "13:8", "--prepay", "24:3000000:shorten", "--unpaid-interest",
               "first"},
             Problem{K::NoPrincipal, 0, 0}},
        Case{"shorten_while_unpaid_interest_waits_for_the_last", "30,000,000", "", "35", "1",
             kJan2027, S{"--rate-change", "13:8", "--prepay", "24:3000000:shorten"},
             Problem{K::NoPrincipal, 0, 0}},
        Case{"shorten_after_a_plain_rise", "30,000,000", "", "35", "1.5", kJan2027,
             S{"--rate-change", "100:15", "--prepay", "200:3000000:shorten"},
             Problem{K::NoPrincipal, 0, 0}},
        // The same amount as a 返済額軽減 still works, and so does 期間短縮 where the payment
        // covers the interest again.
        Case{"reduce_while_unpaid_interest_is_paid_first",
             "30,000,000",
             "",
             "35",
             "1",
             kJan2027,
             S{"--rate-change", "13:8", "--prepay", "24:3000000:reduce", "--unpaid-interest",
               "first"},
             std::nullopt,
             {420, 0, 93'305'779, 63'305'779, "2061-12", 1'326'204, 16'633'745, 0}},
        Case{
            "shorten_once_the_payment_covers_the_interest",
            "30,000,000",
            "",
            "35",
            "1",
            kJan2027,
            S{"--rate-change", "13:8", "--prepay", "24:3000000:shorten", "--payment-rules", "none"},
            std::nullopt,
            {293, 0, 62'766'668, 32'766'668, "2051-05", 0, 23'563'455, 127}},
        // A high rate over a long term: the rounded payment repays the loan at 1185.
        Case{"repaid_before_the_term",
             "30,000,000",
             "",
             "99",
             "10",
             kJan2027,
             S{},
             std::nullopt,
             {1185, 0, 296'055'855, 266'055'855, "2125-09", 0}},
        Case{"prepayment_after_the_loan_is_repaid", "30,000,000", "", "99", "10", kJan2027,
             S{"--prepay", "1187:1000:reduce"}, Problem{K::PrepaymentDate, 0, 0}},
        // A first bonus period of two months repays the bonus part at its 69th instalment.
        Case{"short_first_bonus_period",
             "30,000,000",
             "10,000,000",
             "35",
             "3",
             {2027, 5},
             S{},
             std::nullopt,
             {420, 69, 48'269'000, 18'269'000, "2062-04", 0}},
        // The payment 115,939 typed on the repayment page is above the level payment of the
        // loan it gives; the lower payment is the smallest that costs no more interest.
        Case{"reduce_that_would_cost_interest",
             "7,208,642",
             "",
             "99",
             "19.3",
             kJan2027,
             S{"--prepay", "21:5781:reduce"},
             std::nullopt,
             {716,
              0,
              82'859'376,
              75'650'734,
              "2086-08",
              0,
              5'946'478,
              50,
              {{22, 115'847, 2, 115'845}}},
             115'939},
        // The recomputed payment is the exact 77,838.99996… rounded down.
        Case{"recomputed_payment_rounded_down_from_its_exact_value",
             "10,000,000",
             "",
             "10",
             "1",
             kJan2027,
             S{"--prepay", "12:1008161:reduce"},
             std::nullopt,
             {120, 0, 10'465'972, 465'972, "2036-12", 0, 46'460, 0, {{13, 77'838, 71'142, 6'696}}}},
        // A yearly 返済額軽減 of the monthly part ends where it no longer fits its balance.
        Case{"recurring_reduce_ends_where_it_no_longer_fits",
             "30,000,000",
             "10,000,000",
             "35",
             "1.5",
             kJan2027,
             S{"--prepay-every", "1:12:500000:reduce"},
             std::nullopt,
             {420,
              70,
              36'452'728,
              6'452'728,
              "2061-12",
              0,
              2'156'680,
              0,
              {},
              {{0, 300, K::MonthlyShare}}}},
        Case{"recurring_reduce_that_never_fits", "30,000,000", "10,000,000", "35", "1.5", kJan2027,
             S{"--prepay-every", "1:12:25000000:reduce"}, Problem{K::MonthlyShare, 0, 12}},
        // The interest of the first bonus instalment (three months) on a balance whose product
        // with the rate needs 128 bits.
        Case{"largest_bonus_part_first_instalment",
             "9,999,999,999",
             "5,000,000,000",
             "1",
             "100",
             {2027, 4},
             S{},
             std::nullopt,
             {12,
              2,
              15'224'746'183,
              5'224'746'184,
              "2028-03",
              0,
              std::nullopt,
              0,
              {{3, 4'500'000'000, 3'250'000'000, 1'250'000'000}}}},
        // Every 返済額軽減型 of 99 years lowers the payment below what the rate rows between
        // 1.5 % and 2 % allow without costing more interest, so the smallest payment that does
        // not is searched each time; row 342 is the first instalment after the prepayment after
        // instalment 282, whose payment that search sets.
        Case{"fifty_lowered_payments_held_to_no_more_interest",
             "30,000,000",
             "10,000,000",
             "99",
             "1.5",
             {2027, 4},
             fiftyLoweredPaymentsAndRateRows(),
             std::nullopt,
             {1188,
              198,
              60'040'167,
              30'040'167,
              "2126-03",
              23'229,
              3'055'403,
              0,
              {{342, 30'338, 9'916, 20'422}, {1435, 29'593, 14'578, 15'015}}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The summary's lines from the same reference figures.
Schedule scheduleOf(const char* loan, const char* bonus, const char* years, const char* rate,
                    const std::vector<std::string>& options) {
    const std::optional<Quote> quote =
        LoanPage::calculate({loan, bonus, years, rate, "", "", ""}).quote;
    EXPECT_TRUE(quote);
    const Plan plan = planOf(*quote);
    const Outcome o = simulate(plan, {kJan2027, {6, 12}}, eventsOf(options, plan.years * 12));
    EXPECT_TRUE(o.schedule);
    return o.schedule.value_or(Schedule{});
}

bool hasLine(const std::vector<SummaryLine>& lines, const SummaryLine& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ReferenceSummary, PeakUnpaidInterestOfBothPartsAsTheTableShowsIt) {
    const Schedule s = scheduleOf("30,000,000", "10,000,000", "35", "1", {"--rate-change", "13:8"});
    const std::vector<SummaryLine> lines = rateSummary(s);
    EXPECT_TRUE(hasLine(lines, {"未払利息（最大）", "16,210,182円"}));
    EXPECT_TRUE(hasLine(lines, {"未払利息（最終精算）", "16,210,182円"}));
    EXPECT_TRUE(hasLine(lines, {"最高返済額", "18,421,287円"}));
}

// The comparison at the starting rate refuses the prepayment row (too little there); the lines
// that do not depend on it stay, and the summary says why the rest is missing.
TEST(ReferenceSummary, RateLinesStayWhenTheComparisonCannotBeMade) {
    const Schedule s = scheduleOf("10,000,000", "", "10", "1",
                                  {"--rate-change", "7:5", "--prepay", "12:50000:shorten"});
    EXPECT_EQ(
        rateSummary(s),
        (std::vector<SummaryLine>{
            {"最高返済額", "1,196,524円"},
            {"未払利息（最大）", "0円"},
            {"未払利息（最終精算）", "0円"},
            {"当初金利のままとの比較", "比較できません（繰上げ返済の1行目が成り立たないため）"},
        }));
    EXPECT_TRUE(hasLine(prepaymentSummary(s), {"利息軽減額", "32,381円"}));
}

TEST(ReferenceSummary, ARecurringRowThatStopsSaysWhere) {
    const Schedule s = scheduleOf("30,000,000", "10,000,000", "35", "1.5",
                                  {"--prepay-every", "1:12:500000:reduce"});
    EXPECT_TRUE(hasLine(prepaymentSummary(s), {"繰上げ返済の1行目",
                                               "300回の後の分から打ち切り（毎月分へ充てる額が"
                                               "毎月分の残高を超えるため）"}));
    EXPECT_TRUE(hasLine(prepaymentSummary(s), {"利息軽減額", "2,156,680円"}));
}

TEST(ReferenceSummary, LoweredPaymentAfterTheLastReduction) {
    const Schedule s =
        scheduleOf("30,000,000", "", "35", "1.5",
                   {"--prepay", "12:1000000:reduce", "--prepay", "24:1000000:reduce"});
    EXPECT_TRUE(hasLine(prepaymentSummary(s), {"軽減後の毎月返済額", "85,521円"}));
}

// A payoff saves the months to the last instalment there would have been: 1185, before the
// term's 1188 (the prepayment row of the reference's output).
TEST(ReferenceSummary, APayoffSavesTheMonthsToTheRealLastInstalment) {
    const Schedule s =
        scheduleOf("30,000,000", "", "99", "10", {"--prepay", "1000:100000000:shorten"});
    ASSERT_FALSE(s.rows.empty());
    EXPECT_EQ(s.rows.back().series, Series::Prepayment);
    EXPECT_EQ(s.rows.back().principal, yen(23'494'262));
    EXPECT_EQ(s.rows.back().monthsRemoved, 185);
}

TEST(ReferenceSummary, LastPaymentMonthOfALoanRepaidBeforeItsTerm) {
    const Schedule s = scheduleOf("30,000,000", "", "99", "10", {"--prepay", "1000:1000:reduce"});
    EXPECT_TRUE(hasLine(prepaymentSummary(s), {"完済年月", "2125年9月"}));
}

// The conditions name a rounded-down payment, and show the payments the instalments start from.
TEST(ScheduleText, ConditionsNameAPaymentRoundedDown) {
    const Schedule down =
        scheduleOf("30,000,000", "10,000,000", "35", "1.5", {"--payment-rounding", "down"});
    const std::vector<Condition> lines = conditionLines(PageKind::Loan, down);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[5], (Condition{"返済方法", "元利均等返済"}));
    EXPECT_EQ(lines[6], (Condition{"返済額の端数", "切り捨て"}));
    EXPECT_EQ(lines[9], (Condition{"毎月返済額", "61,236円"}));
    EXPECT_EQ(lines[10], (Condition{"賞与増額分", "184,146円"}));
    // By default the page's payments, rounded to the nearest yen, and no such line.
    const std::vector<Condition> nearest =
        conditionLines(PageKind::Loan, scheduleOf("30,000,000", "10,000,000", "35", "1.5", {}));
    ASSERT_EQ(nearest.size(), 10u);
    EXPECT_EQ(nearest[8], (Condition{"毎月返済額", "61,237円"}));
}

// ---- What the schedule shows of the rate, and the CSV file's bytes ----

// A rate holds seven decimals of a percent; each is shown, in the conditions and in the note of
// an instalment revised at a rate change.
TEST(ScheduleText, ARateIsShownToItsSeventhDecimal) {
    const Schedule s = scheduleOf("30,000,000", "", "35", "1.2345678",
                                  {"--rate-change", "13:2.0000001", "--payment-rules", "none"});
    const std::vector<Condition> conditions = conditionLines(PageKind::Loan, s);
    EXPECT_TRUE(std::any_of(conditions.begin(), conditions.end(), [](const Condition& c) {
        return c.value.find("1.2345678%") != std::string::npos;
    }));
    const std::vector<TableRow> rows = tableRows(s);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const TableRow& r) {
        return r.note.find("年利率 2.0000001%") != std::string::npos;
    }));
}

// The CSV file as written: a UTF-8 byte order mark, then lines that each end with CR LF, the
// conditions, an empty line and the table's lines (titles, 420 instalments, the total).
TEST(ScheduleText, CsvFileHasAByteOrderMarkAndCrLfLineEnds) {
    const Schedule s = scheduleOf("30,000,000", "", "35", "1.5", {});
    const std::string file = csvFile(PageKind::Loan, s);
    ASSERT_GE(file.size(), 3u);
    EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    std::size_t lines = 0;
    for (std::size_t i = 0; i < file.size(); ++i)
        if (file[i] == '\n') {
            ++lines;
            ASSERT_TRUE(i > 0 && file[i - 1] == '\r') << "a bare LF at byte " << i;
        }
    EXPECT_EQ(file.find('\r', 0) + 1, file.find('\n'));
    const std::size_t conditions = conditionLines(PageKind::Loan, s).size();
    EXPECT_EQ(lines, conditions + 1 + 1 + 420 + 1);
}

}  // namespace
