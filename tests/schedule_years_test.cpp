// The schedule's conditions and its yearly subtotals by calendar or repayment year.
#include <gtest/gtest.h>

#include "pages/loan_page.h"
#include "pages/repayment_page.h"
#include "schedule/text/loan_conditions.h"
#include "schedule/text/schedule_table.h"
#include "schedule/text/year_label.h"
#include "schedule/year_totals.h"

using namespace polvenka;
using namespace polvenka::schedule;

namespace {

Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }

Schedule loanSchedule(const char* money, const char* bonus, const char* years, const char* rate,
                      Dates dates) {
    const Answer a = LoanPage::calculate({money, bonus, years, rate, "", "", ""});
    if (!a.quote) throw std::runtime_error("the loan page refused the entries");
    return build(planOf(*a.quote), dates).value();
}

Totals sum(const std::vector<YearSpan>& years) {
    Totals t;
    for (const YearSpan& y : years)
        t = {*add(t.payment, y.totals.payment), *add(t.principal, y.totals.principal),
             *add(t.interest, y.totals.interest)};
    return t;
}

TEST(LoanConditions, LoanPage) {
    const Schedule s = loanSchedule("30,000,000", "10,000,000", "35", "1.5", {{2031, 4}, {7, 1}});
    // The payments: schedule_reference.py 20000000 35 1.5 12 and 10000000 35 1.5 2.
    EXPECT_EQ(conditionLines(PageKind::Loan, s), (std::vector<Condition>{
                                                     {"計算", "借入額→返済額"},
                                                     {"借入額", "30,000,000円"},
                                                     {"内、賞与", "10,000,000円"},
                                                     {"金利", "1.5%"},
                                                     {"期間", "35年"},
                                                     {"返済方法", "元利均等返済"},
                                                     {"返済開始", "2031年4月"},
                                                     {"賞与月", "1月・7月"},
                                                     {"毎月返済額", "61,237円"},
                                                     {"賞与増額分", "184,146円"},
                                                 }));
}

TEST(LoanConditions, RepaymentPageWithoutBonusAndARateAsTyped) {
    // 100,000 a month over 35 years at 0.375 %: the loan the page shows.
    RepaymentFields f{"100,000", "", "35", "0.375", "", "", ""};
    RepaymentPage([] {}).execute(f);
    const Answer a = RepaymentPage::calculate(f);
    ASSERT_TRUE(a.quote);
    const Schedule s = build(planOf(*a.quote), {{2027, 1}, {6, 12}}).value();
    const std::vector<Condition> lines = conditionLines(PageKind::Repayment, s);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], (Condition{"計算", "返済額→借入額"}));
    EXPECT_EQ(lines[1], (Condition{"借入額", f.hensaigaku3 + "円"}));
    EXPECT_EQ(lines[2], (Condition{"内、賞与", "0円"}));
    EXPECT_EQ(lines[3], (Condition{"金利", "0.375%"}));
    EXPECT_EQ(lines[7], (Condition{"賞与月", "なし"}));
    EXPECT_EQ(lines[8], (Condition{"毎月返済額", "100,000円"}));
}

TEST(LoanConditions, CsvBeginsWithThemThenAnEmptyLineThenTheTable) {
    const Schedule s = loanSchedule("30,000,000", "10,000,000", "35", "1.5", {{2031, 4}, {7, 1}});
    const std::string csv = delimitedTextWithConditions(PageKind::Loan, s, ',', "\r\n");
    EXPECT_TRUE(
        csv.starts_with("計算,借入額→返済額\r\n借入額,\"30,000,000円\"\r\n"
                        "内、賞与,\"10,000,000円\"\r\n金利,1.5%\r\n期間,35年\r\n"
                        "返済方法,元利均等返済\r\n返済開始,2031年4月\r\n賞与月,1月・7月\r\n"
                        "毎月返済額,\"61,237円\"\r\n賞与増額分,\"184,146円\"\r\n\r\n"
                        "回,区分,年月,返済額,元金,利息,残高\r\n"))
        << csv.substr(0, 400);
    EXPECT_TRUE(csv.ends_with(delimitedText(s, ',', "\r\n")));
}

// A year's subtotal worked out apart from the code.
struct ExpectedYear {
    std::size_t index;
    const char* label;
    std::int64_t paid, principal, interest, balance;
};

void expectYears(const std::vector<YearSpan>& years, YearBasis basis,
                 std::initializer_list<ExpectedYear> expected) {
    for (const ExpectedYear& e : expected) {
        SCOPED_TRACE(e.label);
        ASSERT_LT(e.index, years.size());
        const YearSpan& y = years[e.index];
        EXPECT_EQ(yearLabel(y, basis), e.label);
        EXPECT_EQ(y.totals, (Totals{yen(e.paid), yen(e.principal), yen(e.interest)}));
        EXPECT_EQ(y.balance, yen(e.balance));
    }
}

TEST(YearTotals, CalendarYearsOfAnAprilStart) {
    // 30,000,000 over 35 years at 1.5 %, from 2031年4月: 2031 holds instalments 1 to 9, 2032
    // 10 to 21, 2066 418 to 420. schedule_reference.py 30000000 35 1.5 12 9 21 417 420; the
    // later years are differences of its sums.
    const Schedule s = loanSchedule("30,000,000", "", "35", "1.5", {{2031, 4}, {6, 12}});
    const std::vector<YearSpan> years = yearTotals(s, YearBasis::Calendar);
    ASSERT_EQ(years.size(), 36u);
    expectYears(years, YearBasis::Calendar,
                {{0, "2031年 (4月〜12月)", 826695, 491651, 335044, 29508349},
                 {1, "2032年", 1928955 - 826695, 1155846 - 491651, 773109 - 335044, 28844154},
                 {35, "2066年 (1月〜3月)", 38579007 - 38303535, 30000000 - 29725214,
                  8579007 - 8578321, 0}});
    EXPECT_EQ(sum(years), s.all);
}

TEST(YearTotals, RepaymentYearsOfAnAprilStart) {
    // schedule_reference.py 30000000 35 1.5 12 12 408 420; the last year is a difference of
    // its sums.
    const Schedule s = loanSchedule("30,000,000", "", "35", "1.5", {{2031, 4}, {6, 12}});
    const std::vector<YearSpan> years = yearTotals(s, YearBasis::Repayment);
    ASSERT_EQ(years.size(), 35u);
    expectYears(years, YearBasis::Repayment,
                {{0, "1年目 (2031年4月〜2032年3月)", 1102260, 656768, 445492, 29343232},
                 {34, "35年目 (2065年4月〜2066年3月)", 38579007 - 37476840, 30000000 - 28906729,
                  8579007 - 8570111, 0}});
}

// Starts before, at and after the bonus months, with and without a bonus part.
struct Start {
    const char* name;
    const char* bonus;
    Dates dates;
};

class EveryYearBasis : public testing::TestWithParam<Start> {};

TEST_P(EveryYearBasis, YearsAddUpToTheTotalsAndCalendarYearsEndWithDecember) {
    const Start& start = GetParam();
    const Schedule s = loanSchedule("30,000,000", start.bonus, "3", "2.5", start.dates);
    const std::vector<YearSpan> calendar = yearTotals(s, YearBasis::Calendar);
    const std::vector<YearSpan> repayment = yearTotals(s, YearBasis::Repayment);
    EXPECT_EQ(sum(calendar), s.all);
    EXPECT_EQ(sum(repayment), s.all);

    // Three years from a start after January touch four calendar years.
    EXPECT_EQ(calendar.size(), start.dates.start.month == 1 ? 3u : 4u);
    for (const YearSpan& y : calendar) {
        SCOPED_TRACE(y.year);
        EXPECT_EQ(y.year, start.dates.start.year + y.index);
        // The balance after the last instalment dated in the year: its December's, until the
        // last year, which ends with the loan repaid.
        Money december;
        for (const Instalment& r : s.rows)
            if (addMonths(s.dates.start, r.monthIndex).year == y.year) december = r.totalBalance;
        EXPECT_EQ(y.balance, december);
        if (y.year < calendar.back().year) {
            EXPECT_EQ(addMonths(s.dates.start, s.rows[y.endRow - 1].monthIndex).month, 12);
        }
    }
    EXPECT_EQ(calendar.back().balance, Money());

    // Repayment year i holds monthly instalments 12 * i + 1 to 12 * i + 12 and their bonus ones.
    for (const YearSpan& y : repayment) {
        Money principal, interest, balance;
        for (const Instalment& r : s.rows)
            if (r.monthIndex / 12 == y.year) {
                principal = *add(principal, r.principal);
                interest = *add(interest, r.interest);
                balance = r.totalBalance;
            }
        EXPECT_EQ(y.totals.principal, principal) << y.year;
        EXPECT_EQ(y.totals.interest, interest) << y.year;
        EXPECT_EQ(y.balance, balance) << y.year;
    }
    // Each instalment in one year of each basis, in order.
    std::size_t next = 0;
    for (const YearSpan& y : calendar) {
        EXPECT_EQ(y.firstRow, next);
        next = y.endRow;
    }
    EXPECT_EQ(next, s.rows.size());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, EveryYearBasis,
    testing::Values(Start{"JanuaryNoBonus", "", {{2027, 1}, {6, 12}}},
                    Start{"JanuaryBonus", "10,000,000", {{2027, 1}, {6, 12}}},
                    Start{"AprilBonusJulyJanuary", "10,000,000", {{2031, 4}, {7, 1}}},
                    Start{"DecemberBonusDecember", "10,000,000", {{2030, 12}, {6, 12}}},
                    Start{"NovemberBonusOnly", "30,000,000", {{2030, 11}, {6, 12}}}),
    [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

TEST(YearTotals, AJanuaryStartHasTheSameYearsEitherWay) {
    const Schedule s = loanSchedule("30,000,000", "10,000,000", "35", "1.5", {{2027, 1}, {6, 12}});
    const std::vector<YearSpan> calendar = yearTotals(s, YearBasis::Calendar);
    const std::vector<YearSpan> repayment = yearTotals(s, YearBasis::Repayment);
    ASSERT_EQ(calendar.size(), repayment.size());
    for (std::size_t i = 0; i < calendar.size(); ++i) {
        EXPECT_EQ(calendar[i].totals, repayment[i].totals);
        EXPECT_EQ(calendar[i].balance, repayment[i].balance);
    }
    EXPECT_EQ(yearLabel(calendar[0], YearBasis::Calendar), "2027年");
    EXPECT_EQ(yearLabel(repayment[0], YearBasis::Repayment), "1年目 (2027年1月〜2027年12月)");
}

TEST(ScheduleTable, CalendarSubtotalsByDefaultNamedByTheirYear) {
    const Schedule s = loanSchedule("3,000,000", "1,000,000", "2", "1", {{2027, 7}, {6, 12}});
    const std::vector<TableRow> rows = tableRows(s);
    std::vector<std::string> years;
    for (const TableRow& row : rows)
        if (row.kind == RowKind::Year) years.push_back(row.shown[0]);
    EXPECT_EQ(years,
              (std::vector<std::string>{"2027年 (7月〜12月)", "2028年", "2029年 (1月〜6月)"}));
    // 2027: six monthly instalments and the December bonus one, then its subtotal.
    ASSERT_EQ(rows[7].kind, RowKind::Year);
    EXPECT_EQ(rows[6].shown[0], "賞与1");
    EXPECT_EQ(rows[6].shown[1], "2027年12月");
    EXPECT_EQ(rows[7].shown[5], rows[6].shown[5]);
    EXPECT_EQ(rows[8].shown[1], "2028年1月");
    EXPECT_EQ(rows[8].year, 1);
    EXPECT_EQ(rows.back().kind, RowKind::Total);
    EXPECT_EQ(rows.back().year, 2);
}

}  // namespace

namespace {

TEST(LoanConditions, EqualPrincipalShowsItsMethodAndFirstPayments) {
    const Answer a = LoanPage::calculate({"30,000,000", "", "35", "1.5", "", "", ""});
    ASSERT_TRUE(a.quote);
    Events events;
    events.method = Method::EqualPrincipal;
    const Outcome outcome = simulate(planOf(*a.quote), {{2027, 1}, {6, 12}}, events);
    ASSERT_TRUE(outcome.schedule);
    const std::vector<Condition> lines = conditionLines(PageKind::Loan, *outcome.schedule);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], (Condition{"返済方法", "元金均等返済"}));
    // 30,000,000 // 420 = 71,428 of principal, and the 240 left over (30,000,000 - 420 × 71,428)
    // with the first instalment: 71,668, plus 30,000,000 × 0.015 / 12 = 37,500 of interest.
    EXPECT_EQ(lines[8], (Condition{"毎月返済額（初回）", "109,168円"}));
    EXPECT_EQ(lines[9], (Condition{"賞与増額分（初回）", "0円"}));
}

}  // namespace
