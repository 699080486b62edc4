#include "schedule/repayment_schedule.h"
#include "schedule/text/schedule_table.h"
#include "schedule/year_totals.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

#include "core/number_format.h"
#include "pages/loan_page.h"
#include "pages/repayment_page.h"

namespace polvenka {
// Amounts in failure messages as their four-place decimal text.
inline void PrintTo(Money m, std::ostream* os) {
    const std::int64_t n = m.raw();
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : n;
    *os << (n < 0 ? "-" : "") << magnitude / 10000 << '.' << std::setw(4) << std::setfill('0')
        << magnitude % 10000 << std::setfill(' ');
}
}  // namespace polvenka

using namespace polvenka;
using namespace polvenka::schedule;

namespace {

Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }
Money amount(const char* text) { return *parseMoney(text); }

LoanFields loanPage(const char* money, const char* bonus, const char* years, const char* rate) {
    LoanFields f{money, bonus, years, rate, "", "", ""};
    LoanPage([] {}).execute(f);
    return f;
}

// The plan of the quote that the page gives for these entries.
std::optional<Plan> planFor(const LoanFields& f) {
    const Answer a = LoanPage::calculate(f);
    if (!a.quote) return std::nullopt;
    return planOf(*a.quote);
}
std::optional<Plan> planFor(const RepaymentFields& f) {
    const Answer a = RepaymentPage::calculate(f);
    if (!a.quote) return std::nullopt;
    return planOf(*a.quote);
}

const Dates kJanuaryStart{{2027, 1}, {6, 12}};

// A row of the table of real cases: the loan page's entries and what its schedule must show.
struct Case {
    const char* name;
    const char* money;
    const char* bonus;
    const char* years;
    const char* rate;
    int periods;  // monthly plus bonus instalments
};

class RealCase : public testing::TestWithParam<Case> {};

// What every schedule must satisfy, series by series: the term's count of instalments, fewer
// only where one repays the balance before the term, and none after a balance of 0.
void checkSeries(const std::vector<Instalment>& rows, Series kind, Money principal, Money payment,
                 Rate rate, int periodsPerYear, int count) {
    std::vector<Instalment> own;
    for (const Instalment& r : rows)
        if (r.series == kind) own.push_back(r);
    ASSERT_LE(static_cast<int>(own.size()), count);
    for (std::size_t k = 0; k + 1 < own.size(); ++k) EXPECT_GT(own[k].balance, Money()) << k;
    if (count > 0 && static_cast<int>(own.size()) < count) {
        EXPECT_GT(own.back().payment, Money());
    }
    Money balance = principal;
    Money principals;
    for (std::size_t k = 0; k < own.size(); ++k) {
        const Instalment& r = own[k];
        SCOPED_TRACE(testing::Message() << "instalment " << r.number);
        EXPECT_EQ(r.number, static_cast<int>(k) + 1);
        // Interest: balance times the period rate, rounded down to the yen.
        const __int128 exact = __int128{balance.raw()} * rate.units();
        const __int128 perYen = __int128{periodsPerYear} * Money::kScale * Rate::kScale;
        EXPECT_EQ(r.interest.raw(), static_cast<std::int64_t>(exact / perYen) * Money::kScale);
        EXPECT_EQ(*add(r.principal, r.interest), r.payment);
        // Every instalment but the last pays the payment, or what is owed when that is less.
        if (k + 1 < own.size()) {
            EXPECT_EQ(r.payment, std::min(payment, *add(balance, r.interest)));
        }
        balance = *subtract(balance, r.principal);
        EXPECT_EQ(r.balance, balance);
        EXPECT_EQ(r.payment.raw() % Money::kScale, 0);
        principals = *add(principals, r.principal);
    }
    EXPECT_EQ(balance, Money());
    EXPECT_EQ(principals, principal);
}

Totals sumOf(const std::vector<Instalment>& rows, std::optional<Series> kind) {
    Totals t;
    for (const Instalment& r : rows) {
        if (kind && r.series != *kind) continue;
        t = {*add(t.payment, r.payment), *add(t.principal, r.principal),
             *add(t.interest, r.interest)};
    }
    return t;
}

TEST_P(RealCase, TiesOut) {
    const Case& c = GetParam();
    const LoanFields page = loanPage(c.money, c.bonus, c.years, c.rate);
    const std::optional<Plan> plan = planFor(page);
    ASSERT_TRUE(plan);
    const std::optional<Schedule> s = build(*plan, kJanuaryStart);
    ASSERT_TRUE(s);
    EXPECT_EQ(static_cast<int>(s->rows.size()), c.periods);

    // The payments are those the page displays.
    EXPECT_EQ(formatNumber(plan->monthlyPayment, NumberPattern::Result), page.hensaigaku);
    EXPECT_EQ(formatNumber(plan->bonusPayment, NumberPattern::Result), page.hensaigakuB);
    EXPECT_EQ(*add(plan->monthlyPrincipal, plan->bonusPrincipal), amount(c.money));

    const int years = plan->years;
    checkSeries(s->rows, Series::Monthly, plan->monthlyPrincipal, plan->monthlyPayment, plan->rate,
                12, plan->monthlyPrincipal == Money() ? 0 : 12 * years);
    checkSeries(s->rows, Series::Bonus, plan->bonusPrincipal, plan->bonusPayment, plan->rate, 2,
                plan->bonusPrincipal == Money() ? 0 : 2 * years);

    EXPECT_EQ(s->monthly, sumOf(s->rows, Series::Monthly));
    EXPECT_EQ(s->bonus, sumOf(s->rows, Series::Bonus));
    EXPECT_EQ(s->all, sumOf(s->rows, std::nullopt));
    EXPECT_EQ(s->all.principal, amount(c.money));
    EXPECT_EQ(*subtract(s->all.payment, s->all.principal), s->all.interest);
    EXPECT_EQ(s->difference, *subtract(s->all.payment, *parseMoney(page.hensaigakuS)));

    // The yearly subtotals add up to the totals, and the last year ends with nothing owed.
    const std::vector<YearSpan> byRepaymentYear = yearTotals(*s, YearBasis::Repayment);
    ASSERT_EQ(static_cast<int>(byRepaymentYear.size()), years);
    Totals byYear;
    for (const YearSpan& y : byRepaymentYear)
        byYear = {*add(byYear.payment, y.totals.payment),
                  *add(byYear.principal, y.totals.principal),
                  *add(byYear.interest, y.totals.interest)};
    EXPECT_EQ(byYear, s->all);
    EXPECT_EQ(byRepaymentYear.back().balance, Money());
    // Each year ends with what both series still owe.
    Money monthlyOwed = plan->monthlyPrincipal, bonusOwed = plan->bonusPrincipal;
    std::size_t row = 0;
    for (const YearSpan& y : byRepaymentYear) {
        for (; row < s->rows.size() && s->rows[row].monthIndex / 12 == y.year; ++row)
            (s->rows[row].series == Series::Bonus ? bonusOwed : monthlyOwed) = s->rows[row].balance;
        EXPECT_EQ(y.balance, *add(monthlyOwed, bonusOwed)) << "year " << y.year + 1;
    }
    EXPECT_EQ(s->rows.back().totalBalance, Money());
}

INSTANTIATE_TEST_SUITE_P(
    Schedule, RealCase,
    testing::Values(Case{"Loan30m35y1_5pc", "30,000,000", "", "35", "1.5", 420},
                    Case{"Loan30m35y1_5pcBonus10m", "30,000,000", "10,000,000", "35", "1.5", 490},
                    Case{"Loan30m35y2_5pcBonus10m", "30,000,000", "10,000,000", "35", "2.5", 490},
                    Case{"AllAtBonusTimes", "30,000,000", "30,000,000", "35", "2.5", 70},
                    Case{"Loan30m99y0_01pc", "30,000,000", "", "99", ".01", 1188},
                    Case{"Loan30m99y0_01pcBonus", "30,000,000", "1,000,000", "99", ".01", 1386},
                    Case{"RateZero", "30,000,000", "", "35", "0", 420},
                    Case{"OneYearAt100pc", "1,200,000", "", "1", "100", 12},
                    // The bonus part's payments, rounded up, repay it early: after 1 and 39
                    // instalments (schedule_reference.py events --loan 9999999999 --bonus-part 1
                    // --years 1 --rate 100, and --bonus-part 9999999 --years 99).
                    Case{"LargestLoanOneYearAt100pc", "9,999,999,999", "1", "1", "100", 13},
                    Case{"LargestLoan99yAt100pc", "9,999,999,999", "9,999,999", "99", "100", 1227},
                    Case{"SixYenRateZero", "6", "", "1", "0", 6},  // 1 yen a month, rounded up
                    Case{"OneYenRateZero", "1", "", "1", "0", 12}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Figures from tests/schedule_reference.py, an independent computation with Python's exact
// fractions of the same lender rule; run once with the arguments shown and copied here as text.
struct Reference {
    const char* name;
    const char* money;
    const char* bonus;
    const char* years;
    const char* rate;
    Series series;
    // payment, principal, interest, balance of the first and the last instalment
    std::array<const char*, 4> first;
    std::array<const char*, 4> last;
    const char* totalInterest;
};

class IndependentSource : public testing::TestWithParam<Reference> {};

TEST_P(IndependentSource, FirstAndLastRowsAndTotalInterest) {
    const Reference& r = GetParam();
    const std::optional<Plan> plan = planFor(loanPage(r.money, r.bonus, r.years, r.rate));
    ASSERT_TRUE(plan);
    const std::optional<Schedule> s = build(*plan, kJanuaryStart);
    ASSERT_TRUE(s);
    std::vector<Instalment> rows;
    for (const Instalment& row : s->rows)
        if (row.series == r.series) rows.push_back(row);
    ASSERT_FALSE(rows.empty());
    auto figures = [](const Instalment& row) {
        return std::array{row.payment, row.principal, row.interest, row.balance};
    };
    auto expected = [](const std::array<const char*, 4>& texts) {
        return std::array{amount(texts[0]), amount(texts[1]), amount(texts[2]), amount(texts[3])};
    };
    EXPECT_EQ(figures(rows.front()), expected(r.first));
    EXPECT_EQ(figures(rows.back()), expected(r.last));
    const Totals& totals = r.series == Series::Monthly ? s->monthly : s->bonus;
    EXPECT_EQ(totals.interest, amount(r.totalInterest));
}

INSTANTIATE_TEST_SUITE_P(Schedule, IndependentSource,
                         testing::Values(
                             // schedule_reference.py 30000000 35 0.375 12: the third
                             // decimal of the percentage counts.
                             Reference{"Loan30m35y0_375pc",
                                       "30,000,000",
                                       "",
                                       "35",
                                       "0.375",
                                       Series::Monthly,
                                       {"76230", "66855", "9375", "29933145"},
                                       {"75874", "75851", "23", "0"},
                                       "2016244"},
                             // schedule_reference.py 30000000 35 1.5 12
                             Reference{"Loan30m35y1_5pc",
                                       "30,000,000",
                                       "",
                                       "35",
                                       "1.5",
                                       Series::Monthly,
                                       {"91855", "54355", "37500", "29945645"},
                                       {"91762", "91648", "114", "0"},
                                       "8579007"},
                             // schedule_reference.py 20000000 35 1.5 12
                             Reference{"Bonus10mMonthlyPart",
                                       "30,000,000",
                                       "10,000,000",
                                       "35",
                                       "1.5",
                                       Series::Monthly,
                                       {"61237", "36237", "25000", "19963763"},
                                       {"60894", "60818", "76", "0"},
                                       "5719197"},
                             // schedule_reference.py 10000000 35 1.5 2
                             Reference{"Bonus10mBonusPart",
                                       "30,000,000",
                                       "10,000,000",
                                       "35",
                                       "1.5",
                                       Series::Bonus,
                                       {"184146", "109146", "75000", "9890854"},
                                       {"184137", "182767", "1370", "0"},
                                       "2890211"},
                             // schedule_reference.py 30000000 99 0.01 12
                             Reference{"Loan30m99y0_01pc",
                                       "30,000,000",
                                       "",
                                       "99",
                                       ".01",
                                       Series::Monthly,
                                       {"25378", "25128", "250", "29974872"},
                                       {"24586", "24586", "0", "0"},
                                       "148272"},
                             // schedule_reference.py 1200000 1 100 12
                             Reference{"OneYearAt100pc",
                                       "1,200,000",
                                       "",
                                       "1",
                                       "100",
                                       Series::Monthly,
                                       {"161995", "61995", "100000", "1138005"},
                                       {"161986", "149526", "12460", "0"},
                                       "743931"},
                             // schedule_reference.py 30000000 35 0 12
                             Reference{"RateZero",
                                       "30,000,000",
                                       "",
                                       "35",
                                       "0",
                                       Series::Monthly,
                                       {"71429", "71429", "0", "29928571"},
                                       {"71249", "71249", "0", "0"},
                                       "0"}),
                         [](const testing::TestParamInfo<Reference>& info) {
                             return std::string(info.param.name);
                         });

TEST(Schedule, EndsWithTheInstalmentThatRepaysTheLoan) {
    // Six yen over a year at 0 %: the page shows a payment of 1 (0.5 rounded up), which repays
    // the loan with the sixth instalment; none follows it.
    const std::optional<Schedule> s = build(*planFor(loanPage("6", "", "1", "0")), kJanuaryStart);
    ASSERT_TRUE(s);
    std::vector<std::int64_t> paid;
    for (const Instalment& r : s->rows) paid.push_back(r.payment.raw() / Money::kScale);
    EXPECT_EQ(paid, (std::vector<std::int64_t>{1, 1, 1, 1, 1, 1}));
    // The page's total comes from 0.5 a month: 6, as the schedule.
    EXPECT_EQ(s->difference, Money());
}

TEST(Schedule, DifferenceWithThePageTotalIsThatOfTheRounding) {
    // 30,000,000 over 35 years at 1.5 %: the page shows 91,855 and a total of 38,579,239 from
    // its four-place payment; the schedule pays 38,579,007, the rounded-down interest saving
    // more than the rounded-up payments add.
    const LoanFields page = loanPage("30,000,000", "", "35", "1.5");
    EXPECT_EQ(page.hensaigaku, "91,855");
    EXPECT_EQ(page.hensaigakuS, "38,579,239");
    const std::optional<Schedule> s = build(*planFor(page), kJanuaryStart);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->all.payment, yen(38'579'007));
    EXPECT_EQ(s->difference, yen(38'579'007 - 38'579'239));
}

TEST(Schedule, BonusInstalmentsFallInTheBonusMonthsFromTheStartOn) {
    const LoanFields page = loanPage("3,000,000", "1,000,000", "2", "1");
    const std::optional<Plan> plan = planFor(page);
    ASSERT_TRUE(plan);
    struct Row {
        Dates dates;
        std::vector<YearMonth> bonusDates;
    };
    const std::vector<Row> rows{
        {{{2027, 1}, {6, 12}}, {{2027, 6}, {2027, 12}, {2028, 6}, {2028, 12}}},
        {{{2027, 6}, {6, 12}}, {{2027, 6}, {2027, 12}, {2028, 6}, {2028, 12}}},
        {{{2027, 7}, {12, 6}}, {{2027, 12}, {2028, 6}, {2028, 12}, {2029, 6}}},
        {{{2027, 12}, {1, 7}}, {{2028, 1}, {2028, 7}, {2029, 1}, {2029, 7}}},
    };
    for (const Row& row : rows) {
        const std::optional<Schedule> s = build(*plan, row.dates);
        ASSERT_TRUE(s);
        std::vector<YearMonth> bonusDates;
        int previousMonth = -1;
        for (const Instalment& r : s->rows) {
            EXPECT_GE(r.monthIndex, previousMonth);
            previousMonth = r.monthIndex;
            if (r.series == Series::Bonus)
                bonusDates.push_back(addMonths(row.dates.start, r.monthIndex));
        }
        EXPECT_EQ(bonusDates, row.bonusDates);
        EXPECT_EQ(addMonths(row.dates.start, s->rows.back().monthIndex),
                  addMonths(row.dates.start, 23));
    }
}

TEST(Schedule, RefusesBonusMonthsThatAreNotTwoMonths) {
    const std::optional<Plan> plan = planFor(loanPage("3,000,000", "1,000,000", "2", "1"));
    ASSERT_TRUE(plan);
    for (const std::array<int, 2>& months :
         {std::array{6, 6}, std::array{0, 12}, std::array{6, 13}})
        EXPECT_FALSE(build(*plan, {{2027, 1}, months}));
}

TEST(Schedule, RepaymentPageLoanAsShownInWholeYen) {
    // Monthly 100,000, bonus 500,000, 35 years, 2.5 %: 51,207,240 of which 23,234,838 bonus.
    RepaymentFields f{"100,000", "500,000", "35", "2.5", "", "", ""};
    RepaymentPage([] {}).execute(f);
    ASSERT_EQ(f.hensaigaku3, "51,207,240");
    const std::optional<Plan> plan = planFor(f);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->monthlyPrincipal, yen(51'207'240 - 23'234'838));
    EXPECT_EQ(plan->bonusPrincipal, yen(23'234'838));
    EXPECT_EQ(plan->monthlyPayment, yen(100'000));
    EXPECT_EQ(plan->bonusPayment, yen(500'000));
    EXPECT_EQ(plan->pageTotal, yen(77'000'000));
    const std::optional<Schedule> s = build(*plan, kJanuaryStart);
    ASSERT_TRUE(s);
    checkSeries(s->rows, Series::Monthly, plan->monthlyPrincipal, plan->monthlyPayment, plan->rate,
                12, 420);
    checkSeries(s->rows, Series::Bonus, plan->bonusPrincipal, plan->bonusPayment, plan->rate, 2,
                70);
    EXPECT_EQ(s->all.principal, yen(51'207'240));
}

TEST(Schedule, RepaymentPageWithBonusOnlyHasNoMonthlySeries) {
    RepaymentFields f{"", "500,000", "35", "2.5", "", "", ""};
    RepaymentPage([] {}).execute(f);
    const std::optional<Schedule> s = build(*planFor(f), kJanuaryStart);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rows.size(), 70u);
    EXPECT_EQ(s->monthly, Totals());
}

TEST(Schedule, YenTexts) {
    struct Row {
        const char* value;
        const char* grouped;
        const char* plain;
    };
    for (const Row& row : {Row{"0", "0", "0"}, Row{"999", "999", "999"},
                           Row{"1000", "1,000", "1000"}, Row{"107248.5646", "107,249", "107249"},
                           Row{"1979999999604", "1,979,999,999,604", "1979999999604"}}) {
        EXPECT_EQ(formatYen(amount(row.value)), row.grouped);
        EXPECT_EQ(plainYen(amount(row.value)), row.plain);
    }
    EXPECT_EQ(formatYen(Money::fromRaw(-12'345'000'0)), "-12,345");
    EXPECT_EQ(roundToYen(Money::fromRaw(-5'000)), yen(-1));
    EXPECT_EQ(roundToYen(Money::fromRaw(-4'999)), Money());
}

}  // namespace

namespace {

TEST(ScheduleTable, SubtotalAfterEachYearAndTotalsLast) {
    const std::optional<Schedule> s =
        build(*planFor(loanPage("3,000,000", "1,000,000", "2", "1")), {{2027, 7}, {6, 12}});
    ASSERT_TRUE(s);
    const std::vector<TableRow> rows = tableRows(*s, YearBasis::Repayment);
    ASSERT_EQ(rows.size(), 24u + 4u + 2u + 1u);
    std::vector<std::string> numbers;
    for (const TableRow& row : rows) numbers.push_back(row.shown[0]);
    // Year 1: July 2027 to June 2028, bonus instalments in December and June.
    EXPECT_EQ(
        std::vector<std::string>(numbers.begin(), numbers.begin() + 16),
        (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "賞与1", "7", "8", "9", "10", "11",
                                  "12", "賞与2", "1年目 (2027年7月〜2028年6月)", "13"}));
    EXPECT_EQ(rows[0].shown[1], "2027年7月");
    EXPECT_EQ(rows[14].kind, RowKind::Year);
    EXPECT_EQ(rows[14].shown[5], formatYen(yearTotals(*s, YearBasis::Repayment)[0].balance));
    EXPECT_EQ(rows.back().kind, RowKind::Total);
    EXPECT_EQ(rows.back().shown[2], formatYen(s->all.payment));
    EXPECT_EQ(rows.back().plain[2], plainYen(s->all.payment));
    EXPECT_EQ(rows.back().shown[5], "");
}

TEST(ScheduleTable, DelimitedTextHasTitlesInstalmentsAndTotals) {
    const std::optional<Schedule> s =
        build(*planFor(loanPage("1,200,000", "", "1", "100")), {{2027, 1}, {6, 12}});
    ASSERT_TRUE(s);
    const std::string csv = delimitedText(*s, ',', "\r\n");
    // schedule_reference.py 1200000 1 100 12, as above.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2) + 2),
              "回,区分,年月,返済額,元金,利息,残高\r\n1,,2027年1月,161995,61995,100000,1138005\r\n");
    EXPECT_TRUE(
        csv.ends_with("\r\n12,,2027年12月,161986,149526,12460,0\r\n,合計,,1943931,1200000,"
                      "743931,\r\n"));
}

TEST(ScheduleTable, CsvFieldsQuotedOnlyWhereNeeded) {
    EXPECT_EQ(csvField("2027年1月"), "2027年1月");
    EXPECT_EQ(csvField("1,000"), "\"1,000\"");
    EXPECT_EQ(csvField("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(csvField("a\r\nb"), "\"a\r\nb\"");
}

}  // namespace
