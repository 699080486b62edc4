// Plans side by side: each column's figures are those of its plan evaluated alone, the
// differences follow the base, and an edit evaluates its column alone. Schedule figures come
// from the exact reference (the command of each in a comment), costs and credit figures from
// plan_figures_test's references.
#include <gtest/gtest.h>

#include "tests/support/installed_tables.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "compare/chart_points.h"
#include "compare/comparison.h"
#include "compare/what_if.h"
#include "core/rate.h"
#include "schedule/repayment_schedule.h"
#include "tests/support/prepayment_entry.h"

namespace polvenka::compare {
namespace {

Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }

plan::Evaluation alone(const plan::Plan& p) { return plan::evaluate(p, test::installedRules()); }

// An evaluator that counts the plans it is given.
struct Counted {
    std::atomic<int> count = 0;
    Evaluator evaluator() {
        return [this](const plan::Plan& p) {
            ++count;
            return alone(p);
        };
    }
};

using test::once;

plan::Plan loan(std::int64_t amount, std::int64_t bonus, int years, const char* rate) {
    plan::Plan p;
    p.amount = amount;
    p.bonusAmount = bonus;
    p.years = years;
    p.rate = rate;
    p.schedule.start = {2027, 4};
    return p;
}

// schedule_reference.py events --loan 30000000 --years 35 --rate 0.5 --start 2027-04
//   --rate-change 61:1.5
//   total paid 37011449 interest 7011449 last 2062-03; first 77876, highest 89919
plan::Plan rising() {
    plan::Plan p = loan(30'000'000, 0, 35, "0.50");
    p.rateChanges = {{61, "1.5"}};
    return p;
}

// schedule_reference.py events --loan 30000000 --years 30 --rate 0.5 --start 2027-04
//   total paid 32312269 interest 2312269 last 2057-03; first and highest 89757
plan::Plan shorter() { return loan(30'000'000, 0, 30, "0.5"); }

// 30,000,000 over 35 years at 1.5 % with costs paid in cash (plan_figures_test's costly):
//   repaid 37,271,074, 諸費用 810,000, 総支払額 38,081,074, 実質年率 1.757 %.
plan::Plan costly() {
    plan::Plan p = loan(30'000'000, 0, 35, "1.5");
    p.costs.fee = costs::Fee::Percent;
    p.costs.feePercent = *parseRate("2.2");
    p.costs.stampTax = costs::StampTax::Auto;
    p.costs.registration = costs::Registration::Purchase;
    p.costs.scrivener = yen(100'000);
    p.costs.insurance = costs::InsuranceAddOn{*parseRate("0.1"), 13, 120};
    p.prepayments = {{60, 3'000'000, schedule::PrepaymentKind::ShortenTerm, 0, {}, {}}};
    return p;
}

// plan_figures_test's credit plan: 控除合計 2,557,500.
plan::Plan credited() {
    plan::Plan p = loan(42'000'000, 10'000'000, 35, "0.6");
    p.prepayments = {{30, 3'000'000, schedule::PrepaymentKind::ShortenTerm, 0, {}, {}},
                     {66, 2'000'000, schedule::PrepaymentKind::LowerPayment, 0, {}, {}}};
    tax_credit::CreditInputs in;
    in.moveIn = {2027, 4};
    in.performance = tax_credit::Performance::Energy;
    in.household = tax_credit::Household::Family;
    in.price = yen(45'000'000);
    p.taxCredit = in;
    return p;
}

const Cell& cell(const Comparison& c, int column, Row row) {
    return c.column(column).cells[static_cast<std::size_t>(row)];
}
const std::string& differenceOf(const Comparison& c, int column, Row row) {
    return c.column(column).differences[static_cast<std::size_t>(row)];
}

Comparison of(std::initializer_list<plan::Plan> plans) {
    Comparison c(alone);
    int i = 0;
    for (const plan::Plan& p : plans) {
        const std::optional<plan::FileProblem> problem = c.add(p, "P" + std::to_string(++i));
        EXPECT_FALSE(problem) << plan::describe(*problem, plan::Language::English);
    }
    return c;
}

TEST(Comparison, EachColumnIsItsPlanAloneToTheYen) {
    const Comparison c = of({rising(), shorter(), costly(), credited()});
    ASSERT_EQ(c.size(), 4);
    // Against the references.
    struct Expected {
        int column;
        Row row;
        const char* text;
    };
    for (const Expected& e : {
             Expected{0, Row::Loan, "30,000,000"},
             {0, Row::Term, "35年"},
             {0, Row::Rate, "0.5% → 61回目から 1.5%"},
             {0, Row::Method, "元利均等返済"},
             {0, Row::FirstMonthly, "77,876"},
             {0, Row::HighestMonthly, "89,919"},
             {0, Row::Bonus, "0"},
             {0, Row::Payments, "37,011,449"},
             {0, Row::Interest, "7,011,449"},
             {0, Row::Costs, "0"},
             {0, Row::PaidInAll, "37,011,449"},
             {0, Row::PaidOff, "2062年3月"},
             {0, Row::Credit, "なし"},
             {0, Row::NetCost, "37,011,449"},
             {1, Row::Term, "30年"},
             {1, Row::Rate, "0.5%"},
             {1, Row::FirstMonthly, "89,757"},
             {1, Row::HighestMonthly, "89,757"},
             {1, Row::Payments, "32,312,269"},
             {1, Row::Interest, "2,312,269"},
             {1, Row::PaidOff, "2057年3月"},
             {2, Row::Payments, "37,271,074"},
             {2, Row::Costs, "810,000"},
             {2, Row::PaidInAll, "38,081,074"},
             {2, Row::EffectiveRate, "1.757%"},
             {3, Row::Credit, "2,557,500"},
         }) {
        SCOPED_TRACE(std::to_string(e.column) + " " + caption(e.row));
        EXPECT_EQ(cell(c, e.column, e.row).text, e.text);
    }
    // Every figure against the plan evaluated alone.
    for (int i = 0; i < c.size(); ++i) {
        SCOPED_TRACE(i);
        const plan::Evaluation e = alone(c.column(i).plan);
        ASSERT_TRUE(e.figures);
        const plan::Figures& f = *e.figures;
        EXPECT_EQ(cell(c, i, Row::Payments).text, schedule::formatYen(f.schedule.all.payment));
        EXPECT_EQ(cell(c, i, Row::Interest).text, schedule::formatYen(f.schedule.all.interest));
        EXPECT_EQ(cell(c, i, Row::Costs).text, schedule::formatYen(f.costs.total));
        EXPECT_EQ(cell(c, i, Row::PaidInAll).text, schedule::formatYen(f.paidInAll));
        EXPECT_EQ(cell(c, i, Row::NetCost).text, schedule::formatYen(f.netCost));
        EXPECT_EQ(c.column(i).figures.schedule.rows.size(), f.schedule.rows.size());
        EXPECT_EQ(cell(c, i, Row::Payments).value, f.schedule.all.payment.raw() / Money::kScale);
    }
    // 実質負担 = 総支払額 − 控除合計 of the credited plan.
    EXPECT_EQ(*cell(c, 3, Row::NetCost).value, *cell(c, 3, Row::PaidInAll).value - 2'557'500);
}

TEST(Comparison, EqualPrincipalAndUnpaidInterest) {
    // schedule_reference.py events --loan 30000000 --bonus-part 10000000 --years 35 --rate 1
    //   --start 2027-04 --method equal-principal: first monthly 64305, paid 35258081
    plan::Plan equal = loan(30'000'000, 10'000'000, 35, "1");
    equal.schedule.method = schedule::Method::EqualPrincipal;
    // schedule_reference.py events --loan 30000000 --years 35 --rate 0.5 --start 2027-04
    //   --rate-change 61:6: peak unpaid 2475720, highest (the last) 2695223
    plan::Plan steep = loan(30'000'000, 0, 35, "0.5");
    steep.rateChanges = {{61, "6"}};
    Comparison c = of({equal, steep});
    EXPECT_EQ(cell(c, 0, Row::Method).text, "元金均等返済");
    EXPECT_EQ(cell(c, 0, Row::FirstMonthly).text, "64,305");
    EXPECT_EQ(cell(c, 0, Row::HighestMonthly).text, "64,305");
    EXPECT_EQ(cell(c, 0, Row::Payments).text, "35,258,081");
    EXPECT_EQ(cell(c, 1, Row::Unpaid).text, "2,475,720");
    EXPECT_EQ(cell(c, 1, Row::HighestMonthly).text, "2,695,223");
    EXPECT_EQ(cell(c, 1, Row::Payments).text, "67,171,793");

    // 未払利息 is a row while a column carries some; the credit's rows while one has its inputs.
    const auto shows = [](const Comparison& k, Row row) {
        const std::vector<Row> rows = k.shownRows();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    EXPECT_TRUE(shows(c, Row::Unpaid));
    EXPECT_FALSE(shows(c, Row::Credit));
    EXPECT_FALSE(shows(c, Row::NetCost));
    c.remove(1);
    EXPECT_FALSE(shows(c, Row::Unpaid));
    ASSERT_FALSE(c.add(credited(), "控除"));
    EXPECT_TRUE(shows(c, Row::Credit));
    EXPECT_TRUE(shows(c, Row::NetCost));
}

// A ミックスローン: 30,000,000 over 35 years at 0.5 % (32,707,511 repaid, first 77,876) and
// 10,000,000 over 20 years at 1 % (schedule_reference.py events --loan 10000000 --years 20
// --rate 1 --start 2027-04: 11,037,349 repaid, first 45,989), side by side with the first alone.
TEST(Comparison, TwoLoansAreTheirSum) {
    plan::Plan two = loan(30'000'000, 0, 35, "0.5");
    plan::SecondLoan second;
    second.amount = 10'000'000;
    second.years = 20;
    second.rate = "1";
    two.secondLoan = second;
    const Comparison c = of({two, loan(30'000'000, 0, 35, "0.5")});
    EXPECT_EQ(cell(c, 0, Row::Loan).text, "40,000,000");
    EXPECT_EQ(cell(c, 0, Row::Term).text, "35年・20年");
    EXPECT_EQ(cell(c, 0, Row::Rate).text, "0.5%・1%");
    EXPECT_EQ(cell(c, 0, Row::Method).text, "元利均等返済・元利均等返済");
    EXPECT_EQ(cell(c, 0, Row::FirstMonthly).text, "123,865");  // 77,876 + 45,989
    EXPECT_EQ(cell(c, 0, Row::Payments).text, "43,744,860");   // 32,707,511 + 11,037,349
    EXPECT_EQ(cell(c, 0, Row::PaidOff).text, "2062年3月");
    EXPECT_EQ(differenceOf(c, 1, Row::Payments), "-11,037,349");
    EXPECT_EQ(differenceOf(c, 1, Row::Term), "0");  // the longer of the two is 35 years
    EXPECT_EQ(differenceOf(c, 1, Row::Loan), "-10,000,000");
}

// Each difference written by hand.
TEST(Comparison, DifferencesAreWrittenWithSignAndUnit) {
    struct Case {
        Row row;
        Cell cell, base;
        const char* expected;
    };
    for (const Case& k : {
             Case{Row::Payments, {"", 32'312'269}, {"", 37'011'449}, "-4,699,180"},
             {Row::Payments, {"", 37'011'449}, {"", 32'312'269}, "+4,699,180"},
             {Row::Payments, {"", 5}, {"", 5}, "0"},
             {Row::Payments, {"", 999}, {"", 0}, "+999"},
             {Row::Payments, {"", 1'000}, {"", 0}, "+1,000"},
             // Beyond what Money holds: 2 × 900,000,000,000,000 yen apart.
             {Row::Payments,
              {"", 900'000'000'000'000},
              {"", -900'000'000'000'000},
              "+1,800,000,000,000,000"},
             {Row::Term, {"", 420}, {"", 360}, "+5年"},
             {Row::PaidOff, {"", 2057 * 12 + 2}, {"", 2062 * 12 + 2}, "-5年"},
             {Row::PaidOff, {"", 2055 * 12 + 9}, {"", 2062 * 12 + 2}, "-6年5か月"},
             {Row::PaidOff, {"", 7}, {"", 0}, "+7か月"},
             {Row::EffectiveRate, {"", 1757}, {"", 500}, "+1.257%"},
             {Row::EffectiveRate, {"", 500}, {"", 1757}, "-1.257%"},
             {Row::EffectiveRate, {"", 42}, {"", 42}, "0"},
             {Row::Rate, {"0.5%", {}}, {"0.5%", {}}, "同じ"},
             {Row::Rate, {"0.5% → 61回目から 1.5%", {}}, {"0.5%", {}}, "異なる"},
             {Row::Credit, {"なし", {}}, {"", 2'557'500}, ""},
             {Row::EffectiveRate, {"", 1757}, {"—", {}}, ""},
         }) {
        SCOPED_TRACE(std::string(caption(k.row)) + " " + k.expected);
        EXPECT_EQ(difference(k.row, k.cell, k.base), k.expected);
    }
}

TEST(Comparison, DifferencesFollowTheBase) {
    Comparison c = of({rising(), shorter()});
    // The references above: 37,011,449 against 32,312,269; 2062-03 against 2057-03.
    EXPECT_EQ(c.base(), 0);
    EXPECT_EQ(differenceOf(c, 0, Row::Payments), "");
    EXPECT_EQ(differenceOf(c, 1, Row::Payments), "-4,699,180");
    EXPECT_EQ(differenceOf(c, 1, Row::Interest), "-4,699,180");
    EXPECT_EQ(differenceOf(c, 1, Row::FirstMonthly), "+11,881");  // 89,757 − 77,876
    EXPECT_EQ(differenceOf(c, 1, Row::Term), "-5年");
    EXPECT_EQ(differenceOf(c, 1, Row::PaidOff), "-5年");
    EXPECT_EQ(differenceOf(c, 1, Row::Rate), "異なる");
    EXPECT_EQ(differenceOf(c, 1, Row::Loan), "0");

    c.setBase(1);
    EXPECT_EQ(differenceOf(c, 1, Row::Payments), "");
    EXPECT_EQ(differenceOf(c, 0, Row::Payments), "+4,699,180");
    EXPECT_EQ(differenceOf(c, 0, Row::FirstMonthly), "-11,881");
    EXPECT_EQ(differenceOf(c, 0, Row::PaidOff), "+5年");

    // The base's mark and the differences in the lines, in the shown rows' order.
    const std::vector<Line> lines = c.lines();
    ASSERT_EQ(lines.front().kind, Line::Kind::Names);
    EXPECT_EQ(lines.front().cells, (std::vector<std::string>{"P1", "P2"}));
    const auto base = std::find_if(lines.begin(), lines.end(),
                                   [](const Line& l) { return l.kind == Line::Kind::Base; });
    ASSERT_NE(base, lines.end());
    EXPECT_EQ(base->cells, (std::vector<std::string>{"", "基準"}));
    const std::size_t shown = c.shownRows().size();
    EXPECT_EQ(lines.size(), 2 + 2 * shown);
    EXPECT_EQ(static_cast<std::size_t>(base - lines.begin()), 1 + shown);
    const auto paymentsDifference =
        std::find_if(base, lines.end(), [](const Line& l) { return l.row == Row::Payments; });
    ASSERT_NE(paymentsDifference, lines.end());
    EXPECT_EQ(paymentsDifference->caption, "返済総額の差");
    EXPECT_EQ(paymentsDifference->cells, (std::vector<std::string>{"+4,699,180", ""}));

    // Removing the base column makes the first the base.
    ASSERT_FALSE(c.add(costly(), "P3"));
    c.remove(1);
    EXPECT_EQ(c.base(), 0);
    EXPECT_EQ(differenceOf(c, 0, Row::Payments), "");
    EXPECT_EQ(differenceOf(c, 1, Row::Payments), "+259,625");  // 37,271,074 − 37,011,449
}

TEST(Comparison, AnEditEvaluatesItsColumnAlone) {
    Counted counted;
    Comparison c(counted.evaluator());
    for (const plan::Plan& p : {rising(), shorter(), costly()}) ASSERT_FALSE(c.add(p, "P"));
    EXPECT_EQ(counted.count, 3);
    ASSERT_FALSE(c.duplicate(1));
    EXPECT_EQ(counted.count, 3);  // a copy's figures are the column's
    EXPECT_EQ(c.column(3).name, "P（複製）");
    EXPECT_EQ(differenceOf(c, 3, Row::Payments), "-4,699,180");

    // What if the copy ran 35 years, then at 1.5 % from 61: the rising plan's figures.
    plan::Plan whatIf = c.column(3).plan;
    whatIf.years = 35;
    whatIf.rateChanges = {{61, "1.5"}};
    const std::vector<std::string> before1 = {cell(c, 1, Row::Payments).text,
                                              differenceOf(c, 1, Row::Payments)};
    ASSERT_FALSE(c.replace(3, whatIf));
    EXPECT_EQ(counted.count, 4);
    EXPECT_EQ(cell(c, 3, Row::Payments).text, "37,011,449");
    EXPECT_EQ(differenceOf(c, 3, Row::Payments), "0");
    EXPECT_EQ(differenceOf(c, 3, Row::Rate), "同じ");
    EXPECT_EQ(before1, (std::vector<std::string>{cell(c, 1, Row::Payments).text,
                                                 differenceOf(c, 1, Row::Payments)}));

    // An edit of the base changes every difference, still evaluating that column alone.
    plan::Plan base = c.column(0).plan;
    base.years = 30;
    base.rateChanges.clear();
    ASSERT_FALSE(c.replace(0, base));
    EXPECT_EQ(counted.count, 5);
    EXPECT_EQ(differenceOf(c, 1, Row::Payments), "0");
    EXPECT_EQ(differenceOf(c, 3, Row::Payments), "+4,699,180");

    // A plan that does not compute is refused and the column kept.
    plan::Plan wrong = c.column(2).plan;
    wrong.rate = "101";
    const std::optional<plan::FileProblem> refused = c.replace(2, wrong);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, plan::FileProblem::Kind::Rate);
    EXPECT_EQ(c.column(2).plan, costly());
    EXPECT_EQ(cell(c, 2, Row::Payments).text, "37,271,074");
    // No fifth column.
    EXPECT_EQ(c.add(shorter(), "P")->kind, plan::FileProblem::Kind::TooLong);
    EXPECT_EQ(c.duplicate(0)->kind, plan::FileProblem::Kind::TooLong);
    EXPECT_EQ(c.size(), 4);
    c.rename(2, "諸費用あり");
    EXPECT_EQ(c.lines().front().cells[2], "諸費用あり");
}

// Plans evaluated side by side give the columns that one at a time gives, each evaluated once;
// a plan that does not compute is refused in its place, and a fifth finds no room.
TEST(Comparison, SeveralAtOnceAsOneAtATime) {
    plan::Plan wrong = shorter();
    wrong.years = 0;
    Counted counted;
    Comparison together(counted.evaluator());
    const std::vector<std::optional<plan::FileProblem>> problems = together.addAll(
        {{rising(), "A"}, {wrong, "X"}, {costly(), "B"}, {credited(), "C"}, {shorter(), "D"}});
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_FALSE(problems[0]);
    ASSERT_TRUE(problems[1]);
    EXPECT_EQ(problems[1]->kind, plan::FileProblem::Kind::Page);  // the page refuses 0 years
    EXPECT_FALSE(problems[2]);
    EXPECT_FALSE(problems[3]);
    ASSERT_TRUE(problems[4]);
    EXPECT_EQ(problems[4]->kind, plan::FileProblem::Kind::TooLong);
    EXPECT_EQ(counted.count, 4);
    const Comparison single = of({rising(), costly(), credited()});
    ASSERT_EQ(together.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(together.column(i).cells, single.column(i).cells);
        EXPECT_EQ(together.column(i).differences, single.column(i).differences);
    }
    EXPECT_EQ(together.column(2).name, "C");
}

TEST(Comparison, TextAndCsvOfTheSameLines) {
    Comparison c = of({shorter(), rising()});
    c.rename(0, "30年, 固定");
    const std::vector<Line> lines = c.lines();
    const std::string text = tabText(lines);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "プラン\t30年, 固定\tP2\n");
    EXPECT_NE(text.find("\n返済総額\t32,312,269\t37,011,449\n"), std::string::npos);
    EXPECT_NE(text.find("\n基準\t基準\t\n"), std::string::npos);
    EXPECT_NE(text.find("\n返済総額の差\t\t+4,699,180\n"), std::string::npos);
    const std::string csv = csvFile(lines);
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(csv.substr(3, csv.find("\r\n") + 2 - 3), "プラン,\"30年, 固定\",P2\r\n");
    EXPECT_NE(csv.find("\r\n返済総額,\"32,312,269\",\"37,011,449\"\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\n返済総額の差,,\"+4,699,180\"\r\n"), std::string::npos);
    EXPECT_EQ(csv.find('\n'), csv.find("\r\n") + 1);  // no bare line feed
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(lines.size()));
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
}

// The what-if lines: each list's rows written as the boxes show them and read back the same,
// typed variants read alike, and what is not in the form refused as the row typed.
TEST(WhatIf, ListLinesAreReadAsTheListsRows) {
    using schedule::PrepaymentKind;
    plan::PrepaymentEntry every = once(121, 500'000, PrepaymentKind::LowerPayment, 100'000);
    every.everyYears = 5;
    every.last = 300;
    plan::PrepaymentEntry toTheEnd = once(13, 1, PrepaymentKind::ShortenTerm);
    toTheEnd.everyYears = 2;
    const plan::Plan p = shorter();
    const struct {
        const char* prepayments;
        const char* rateRows;
        std::vector<plan::PrepaymentEntry> entries;
        std::vector<plan::RateEntry> rates;
        const char* shown;  // the prepayments' line as the box shows it
    } cases[] = {
        {"", "", {}, {}, ""},
        {"61:1000000:短縮",
         "61:1.5",
         {once(61, 1'000'000, PrepaymentKind::ShortenTerm)},
         {{61, "1.5"}},
         "61:1000000:短縮"},
        {" 61:1,000,000:期間短縮型、121:500000:返済額軽減:賞与分へ100000:5年ごと:300回まで ",
         "61:1.5,121:2、181:2.5",
         {once(61, 1'000'000, PrepaymentKind::ShortenTerm), every},
         {{61, "1.5"}, {121, "2"}, {181, "2.5"}},
         "61:1000000:短縮 121:500000:軽減:賞与分へ100000:5年ごと:300回まで"},
        // The optional fields in any order; a row repeated to the term has no end written.
        {"121:500000:軽減:300回まで:5年ごと:賞与分へ100000 13:1:短縮:2年ごと",
         "",
         {every, toTheEnd},
         {},
         "121:500000:軽減:賞与分へ100000:5年ごと:300回まで 13:1:短縮:2年ごと"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prepayments);
        const WhatIfPlan read = withWhatIf(p, {"30", "0.5", c.rateRows, c.prepayments}, 1);
        ASSERT_TRUE(read.plan);
        EXPECT_EQ(read.plan->prepayments, c.entries);
        EXPECT_EQ(read.plan->rateChanges, c.rates);
        EXPECT_EQ(prepaymentsText(read.plan->prepayments), c.shown);
        const WhatIfPlan again =
            withWhatIf(p, {"30", "0.5", rateRowsText(c.rates), prepaymentsText(c.entries)}, 1);
        ASSERT_TRUE(again.plan);
        EXPECT_EQ(*again.plan, *read.plan);
    }
    const struct {
        const char* prepayments;
        const char* rateRows;
        WhatIfBox box;
        int row;
        const char* form;
    } refused[] = {
        {"61:1000000", "", WhatIfBox::Prepayments, 0, "61:1000000"},
        {"61:1000000:短縮 61:1:半分", "", WhatIfBox::Prepayments, 1, "61:1:半分"},
        {"61:1000000:短縮:300回まで", "", WhatIfBox::Prepayments, 0, "61:1000000:短縮:300回まで"},
        {"61:1000000:短縮:5年ごと:6年ごと", "", WhatIfBox::Prepayments, 0,
         "61:1000000:短縮:5年ごと:6年ごと"},
        {"61:1000000:軽減:賞与分へ", "", WhatIfBox::Prepayments, 0, "61:1000000:軽減:賞与分へ"},
        {"", "61:1.5 61", WhatIfBox::RateRows, 1, "61"},
        {"", "61:1.5:2", WhatIfBox::RateRows, 0, "61:1.5:2"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.form);
        const WhatIfPlan read = withWhatIf(p, {"30", "0.5", r.rateRows, r.prepayments}, 2);
        ASSERT_FALSE(read.plan);
        EXPECT_EQ(read.problem.column, 2);
        EXPECT_EQ(read.problem.box, r.box);
        EXPECT_EQ(read.problem.row, r.row);
        EXPECT_EQ(read.problem.form, r.form);
    }
    // A row in the form whose numbers the list cannot read: the list's refusal, its row named.
    const WhatIfPlan unread = withWhatIf(p, {"30", "0.5", "", "61:1000000:短縮 7x:1:軽減"}, 0);
    ASSERT_FALSE(unread.plan);
    EXPECT_EQ(whatIfProblemJapanese(unread.problem, "30年"),
              "プラン1「30年」の繰上げ返済の2行目：回を整数で入力してください。");
}

TEST(ChartPoints, BalancesAndPaymentSteps) {
    const plan::Evaluation e = alone(rising());
    ASSERT_TRUE(e.figures);
    const schedule::Schedule& s = e.figures->schedule;
    const std::vector<Point> balances = balancePoints(s);
    // The loan at 0, then one point a month to the end of the 420th: 0.
    ASSERT_EQ(balances.size(), 421u);
    EXPECT_EQ(balances.front().years, 0);
    EXPECT_EQ(balances.front().amount, yen(30'000'000));
    EXPECT_EQ(balances.back().years, 35);
    EXPECT_EQ(balances.back().amount, Money());
    // schedule_reference.py … --rows 59,60,418,419: 77,876 for five years, 89,830 from the
    // 61st (rounded down) to the 419th, and the 420th settling the balance with 89,919.
    const std::vector<Point> steps = paymentSteps(s);
    const std::vector<std::pair<double, std::int64_t>> expected{
        {0, 77'876}, {5, 77'876}, {5, 89'830}, {34 + 11 / 12.0, 89'830}, {34 + 11 / 12.0, 89'919},
        {35, 89'919}};
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(steps[i].years, expected[i].first);
        EXPECT_EQ(steps[i].amount, yen(expected[i].second));
    }
}

}  // namespace
}  // namespace polvenka::compare
