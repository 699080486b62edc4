// 住宅ローン控除: the installed table against the published maximum credits, and each year's
// credit from the schedule's calendar-year-end balances against
// tests/housing_loan_credit_reference.py (the rule written apart, over schedule_reference.py's
// rows), whose command line each case names.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>

#include "pages/loan_page.h"
#include "schedule/repayment_schedule.h"
#include "tax_credit/credit_table.h"
#include "tax_credit/housing_loan_credit.h"

using namespace polvenka;
using namespace polvenka::schedule;
using namespace polvenka::tax_credit;

namespace {

Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }

CreditInputs homeOf(YearMonth moveIn, Home kind, Performance performance, Household household,
                    Money price) {
    CreditInputs in;
    in.moveIn = moveIn;
    in.home = kind;
    in.performance = performance;
    in.household = household;
    in.price = price;
    return in;
}

Prepayment prepay(int after, std::int64_t amount, PrepaymentKind kind) {
    Prepayment p;
    p.after = after;
    p.amount = yen(amount);
    p.kind = kind;
    return p;
}

const CreditTable& installedTable() {
    static const CreditTable table = [] {
        std::ifstream file(POLVENKA_CREDIT_TABLE);
        std::stringstream text;
        text << file.rdbuf();
        auto read = readCreditTable(text.str());
        if (auto* problem = std::get_if<TableProblem>(&read))
            ADD_FAILURE() << "line " << problem->line << ": " << problem->what;
        return std::get_if<CreditTable>(&read) ? std::get<CreditTable>(read) : CreditTable{};
    }();
    return table;
}

Schedule scheduleOf(const char* loan, const char* bonus, const char* years, const char* rate,
                    YearMonth start, std::vector<Prepayment> prepayments = {}) {
    const auto page = LoanPage::calculate({loan, bonus, years, rate, "", "", ""});
    EXPECT_TRUE(page.quote.has_value());
    Events events;
    events.prepayments = std::move(prepayments);
    Outcome o = simulate(planOf(*page.quote), {start, {6, 12}}, events);
    EXPECT_TRUE(o.schedule.has_value());
    return *o.schedule;
}

// The largest credits the tax agency and the ministry publish, in yen (limit × 0.7 % × years):
// 5,000万 × 13 = 455万, 4,500万 × 13 = 409.5万, …, 2,000万 × 10 = 140万, 0 for no credit. By
// move-in years, home, class and household; written from the published tables, not from the data
// file.
using Kind = std::tuple<int, Home, Performance, Household>;
const std::map<Kind, std::int64_t>& publishedMaxima() {
    static const std::map<Kind, std::int64_t> maxima = [] {
        std::map<Kind, std::int64_t> m;
        using P = Performance;
        const P classes[] = {P::Certified, P::Zeh, P::Energy, P::Other};
        auto put = [&](int from, int to, Home home, Household h, std::array<std::int64_t, 4> v) {
            for (int y = from; y <= to; ++y)
                for (int c = 0; c < 4; ++c) m[{y, home, classes[c], h}] = v[c];
        };
        for (Household h : {Household::General, Household::Family}) {
            put(2022, 2023, Home::New, h, {4'550'000, 4'095'000, 3'640'000, 2'730'000});
            put(2022, 2027, Home::Used, h, {2'100'000, 2'100'000, 2'100'000, 1'400'000});
        }
        put(2024, 2025, Home::New, Household::General, {4'095'000, 3'185'000, 2'730'000, 0});
        put(2024, 2025, Home::New, Household::Family, {4'550'000, 4'095'000, 3'640'000, 0});
        put(2026, 2027, Home::New, Household::General, {4'095'000, 3'185'000, 1'820'000, 0});
        put(2026, 2027, Home::New, Household::Family, {4'550'000, 4'095'000, 2'730'000, 0});
        // 2026 and 2027: 既存 gets 13 years and higher limits but for その他.
        put(2026, 2027, Home::Used, Household::General,
            {3'185'000, 3'185'000, 1'820'000, 1'400'000});
        put(2026, 2027, Home::Used, Household::Family,
            {4'095'000, 4'095'000, 2'730'000, 1'400'000});
        return m;
    }();
    return maxima;
}

TEST(CreditTable, EveryRowGivesThePublishedMaximumCredit) {
    // 100,000,000 over 35 years at 1 %: the balance stays above 5,000万 for the 13 years.
    const Schedule s = scheduleOf("100,000,000", "", "35", "1", {2022, 1});
    int checked = 0;
    for (const auto& [kind, maximum] : publishedMaxima()) {
        const auto [year, home, performance, household] = kind;
        const CreditInputs in = homeOf({year, 1}, home, performance, household, yen(200'000'000));
        Schedule moved = s;
        moved.dates.start = {year, 1};
        const CreditResult r = housingLoanCredit(moved, in, installedTable());
        ASSERT_TRUE(r.outcome) << year;
        EXPECT_EQ(r.outcome->total, yen(maximum))
            << year << " " << wordOf(home) << " " << wordOf(performance) << " "
            << wordOf(household);
        ++checked;
    }
    // Every row of the file is one of the published kinds.
    for (const LimitRow& row : installedTable().rows)
        for (int y = row.firstYear; y <= row.lastYear; ++y)
            EXPECT_TRUE(publishedMaxima().count({y, row.home, row.performance, row.household}))
                << y;
    EXPECT_EQ(checked, 6 * 2 * 4 * 2);
}

TEST(CreditTable, AMoveInYearBeyondTheTableIsRefused) {
    const Schedule s = scheduleOf("30,000,000", "", "35", "1", {2028, 1});
    for (int year : {2021, 2028}) {
        const CreditInputs in =
            homeOf({year, 3}, Home::New, Performance::Zeh, Household::General, yen(40'000'000));
        const CreditResult r = housingLoanCredit(s, in, installedTable());
        EXPECT_FALSE(r.outcome) << year;
        EXPECT_EQ(r.refusal, CreditRefusal::YearNotInTable);
    }
}

TEST(CreditTable, ReadingRefusesWhatIsNotATableRow) {
    const std::string header =
        "first_year\tlast_year\thome\tclass\thousehold\tlimit\tyears\trate\tresident_cap_percent\t"
        "resident_cap_max\tstatus\tas_of\tsource\n";
    const std::string good =
        "2024\t2025\tnew\tzeh\tgeneral\t35000000\t13\t0.7\t5\t97500\tenacted\t"
        "2026-12-13\thttps://example.org/\n";
    ASSERT_TRUE(std::holds_alternative<CreditTable>(readCreditTable("# note\n" + header + good)));
    const struct {
        const char* name;
        std::string text;
        int line;
    } bad[] = {
        {"no header", good, 1},
        {"a field missing", header + "2024\t2025\tnew\tzeh\tgeneral\t35000000\t13\n", 2},
        {"an unknown class", header + good.substr(0, 14) + "gold" + good.substr(17), 2},
        {"a limit without years",
         header +
             "2024\t2025\tnew\tzeh\tgeneral\t35000000\t0\t0.7\t5\t97500\tenacted\t2026-12-13\tx\n",
         2},
        {"no source",
         header +
             "2024\t2025\tnew\tzeh\tgeneral\t35000000\t13\t0.7\t5\t97500\tenacted\t2026-12-13\t\n",
         2},
        {"the same year twice", header + good + good, 3},
    };
    for (const auto& b : bad) {
        const auto read = readCreditTable(b.text);
        const auto* problem = std::get_if<TableProblem>(&read);
        ASSERT_TRUE(problem) << b.name;
        EXPECT_EQ(problem->line, b.line) << b.name << ": " << problem->what;
    }
}

// A loan with a bonus part and both kinds of prepayment, moved in the month it starts:
//   python3 tests/housing_loan_credit_reference.py 2027 30000000 13 45000000 -- --loan 42000000
//     --bonus-part 10000000 --years 35 --rate 0.6 --start 2027-04
//     --prepay 30:3000000:shorten --prepay 66:2000000:reduce
TEST(HousingLoanCredit, EachYearFromTheScheduleYearEndBalance) {
    const Schedule s = scheduleOf("42,000,000", "10,000,000", "35", "0.6", {2027, 4},
                                  {prepay(30, 3'000'000, PrepaymentKind::ShortenTerm),
                                   prepay(66, 2'000'000, PrepaymentKind::LowerPayment)});
    // 2027 新築 省エネ基準適合, 子育て世帯: 3,000万 for 13 years (announced).
    const CreditInputs in =
        homeOf({2027, 4}, Home::New, Performance::Energy, Household::Family, yen(45'000'000));
    const CreditResult r = housingLoanCredit(s, in, installedTable());
    ASSERT_TRUE(r.outcome);
    const std::int64_t balances[13] = {41'109'739, 40'022'670, 36'166'178, 35'049'375, 33'925'853,
                                       30'812'648, 29'744'118, 28'669'162, 27'587'740, 26'499'814,
                                       25'405'342, 24'304'290, 23'196'616};
    const std::int64_t credits[13] = {210'000, 210'000, 210'000, 210'000, 210'000, 210'000, 208'200,
                                      200'600, 193'100, 185'400, 177'800, 170'100, 162'300};
    ASSERT_EQ(r.outcome->years.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        const CreditYear& y = r.outcome->years[static_cast<std::size_t>(i)];
        EXPECT_EQ(y.year, 2027 + i);
        EXPECT_EQ(y.yearEndBalance, yen(balances[i])) << y.year;
        EXPECT_EQ(y.credit, yen(credits[i])) << y.year;
    }
    EXPECT_EQ(r.outcome->total, yen(2'557'500));
    EXPECT_EQ(r.outcome->row.status, Status::Announced);
    // At 0.6 % the credit is above the interest: 210,000 against 187,330 in 2027 (nine months).
    EXPECT_TRUE(r.outcome->years[0].exceedsInterest);
}

// The base is the least of balance, price and limit, and its 0.7 % is rounded down to 100 yen:
// 14,299,999 × 0.007 = 100,099.993 → 100,000; 14,300,000 → 100,100 exactly.
TEST(HousingLoanCredit, BaseIsTheLeastOfBalancePriceAndLimitRoundedDownTo100Yen) {
    const Schedule s = scheduleOf("60,000,000", "", "35", "1", {2027, 1});
    const struct {
        std::int64_t price;
        std::int64_t firstCredit;
    } cases[] = {
        {14'299'999, 100'000},
        {14'300'000, 100'100},
        {30'000'000, 210'000},  // the price below the limit and the balance
        {90'000'000, 315'000},  // the limit (4,500万, 新築 認定 一般, 2027) below both
    };
    for (const auto& c : cases) {
        const CreditInputs in =
            homeOf({2027, 1}, Home::New, Performance::Certified, Household::General, yen(c.price));
        const CreditResult r = housingLoanCredit(s, in, installedTable());
        ASSERT_TRUE(r.outcome);
        EXPECT_EQ(r.outcome->years[0].credit, yen(c.firstCredit)) << c.price;
    }
}

TEST(HousingLoanCredit, IncomeAndTheTenYearRule) {
    const Schedule s = scheduleOf("30,000,000", "", "35", "1", {2027, 1});
    CreditInputs in =
        homeOf({2027, 1}, Home::New, Performance::Zeh, Household::General, yen(40'000'000));
    in.income = yen(20'000'000);  // 2,000万円 is still within the limit
    EXPECT_GT(housingLoanCredit(s, in, installedTable()).outcome->total, Money());
    in.income = yen(20'000'001);
    const CreditOutcome over = *housingLoanCredit(s, in, installedTable()).outcome;
    EXPECT_EQ(over.total, Money());
    EXPECT_EQ(over.years[0].none, NoCredit::IncomeAboveLimit);

    // Nine years: no credit at all.
    in.income.reset();
    const Schedule nine = scheduleOf("30,000,000", "", "9", "1", {2027, 1});
    const CreditOutcome short9 = *housingLoanCredit(nine, in, installedTable()).outcome;
    EXPECT_EQ(short9.total, Money());
    EXPECT_EQ(short9.years[0].none, NoCredit::TermUnderTenYears);

    // Twelve years, and a 期間短縮 after instalment 30 (2029-06) that removes more than 24 months:
    // the credit ends from 2029, and 2027 and 2028 keep theirs.
    const Schedule twelve = scheduleOf("30,000,000", "", "12", "1", {2027, 1},
                                       {prepay(30, 10'000'000, PrepaymentKind::ShortenTerm)});
    const CreditOutcome cut = *housingLoanCredit(twelve, in, installedTable()).outcome;
    EXPECT_EQ(cut.endedBy10YearRule, 2029);
    EXPECT_GT(cut.years[0].credit, Money());
    EXPECT_GT(cut.years[1].credit, Money());
    EXPECT_EQ(cut.years[2].none, NoCredit::TermUnderTenYears);
    EXPECT_EQ(cut.years[2].credit, Money());
}

// Income tax takes what it can; resident tax the rest, up to 5 % of 課税総所得金額等 and at most
// 97,500 yen. A 30,000,000 loan credits 210,000 in its first year (30,000,000 × 0.7 %).
TEST(HousingLoanCredit, WhatIncomeTaxCannotAbsorbComesOffResidentTaxUpToTheCap) {
    const Schedule s = scheduleOf("40,000,000", "", "35", "1", {2027, 1});
    const struct {
        std::int64_t incomeTax, taxable, fromIncome, fromResident;
    } cases[] = {
        {300'000, 4'000'000, 210'000, 0},       // income tax absorbs it all
        {100'000, 1'000'000, 100'000, 50'000},  // 5 % of 1,000,000
        {100'000, 3'000'000, 100'000, 97'500},  // 5 % would be 150,000: the cap
        {0, 10'000'000, 0, 97'500},
    };
    for (const auto& c : cases) {
        CreditInputs in =
            homeOf({2027, 1}, Home::New, Performance::Zeh, Household::General, yen(30'000'000));
        in.incomeTax = yen(c.incomeTax);
        in.taxableIncome = yen(c.taxable);
        const CreditYear y = housingLoanCredit(s, in, installedTable()).outcome->years[0];
        EXPECT_EQ(y.credit, yen(210'000));
        EXPECT_EQ(*y.fromIncomeTax, yen(c.fromIncome)) << c.incomeTax << " " << c.taxable;
        EXPECT_EQ(*y.fromResidentTax, yen(c.fromResident)) << c.incomeTax << " " << c.taxable;
        EXPECT_EQ(y.received, yen(c.fromIncome + c.fromResident));
    }
    CreditInputs half = homeOf({2027, 1}, Home::New, Performance::Zeh, Household::General, yen(1));
    half.incomeTax = yen(1);
    EXPECT_EQ(housingLoanCredit(s, half, installedTable()).refusal, CreditRefusal::NoTaxFigurePair);
}

// A refinanced loan: 30,000,000 at 0 % over 10 years from 2027-01, 250,000 yen an instalment,
// so 27,000,000 at the end of 2027 and 21,000,000 at the end of 2029. Moved in 2025 (新築 認定住宅
// 一般: 4,500万, 13 years); 2025 and 2026 were the old loan's. Having repaid 20,428,571 yen, it
// counts 2027's balance as 27,000,000 × 20,428,571 / 30,000,000 = 18,385,713.9 → 18,385,713
// (credit 128,699.99 → 128,600), and 2029's as 0.7 × 20,428,571 = 14,299,999.7 → 14,299,999,
// whose credit 100,099.99 is 100,000 (rounded to the nearest yen it would be 100,100). Having
// repaid 30,000,000 or more, the balance counts whole: 21,000,000 → 147,000 in 2029.
TEST(HousingLoanCredit, ARefinancedLoanCountsItsShareOfTheBalance) {
    const Schedule s = scheduleOf("30,000,000", "", "10", "0", {2027, 1});
    const struct {
        std::int64_t repaid;
        std::int64_t credit2027, credit2029;
    } cases[] = {
        {20'428'571, 128'600, 100'000},
        {30'000'000, 189'000, 147'000},
        {40'000'000, 189'000, 147'000},
    };
    for (const auto& c : cases) {
        CreditInputs in = homeOf({2025, 4}, Home::New, Performance::Certified, Household::General,
                                 yen(100'000'000));
        in.refinancedBalance = yen(c.repaid);
        const CreditResult r = housingLoanCredit(s, in, installedTable());
        ASSERT_TRUE(r.outcome);
        const std::vector<CreditYear>& y = r.outcome->years;
        ASSERT_EQ(y.size(), 13u);
        for (int i : {0, 1}) {
            EXPECT_EQ(y[static_cast<std::size_t>(i)].none, NoCredit::Refinanced) << y[i].year;
            EXPECT_EQ(y[static_cast<std::size_t>(i)].credit, Money()) << y[i].year;
        }
        EXPECT_EQ(y[2].year, 2027);
        EXPECT_EQ(y[2].yearEndBalance, yen(27'000'000));
        EXPECT_EQ(y[2].credit, yen(c.credit2027)) << c.repaid;
        EXPECT_EQ(y[4].credit, yen(c.credit2029)) << c.repaid;
    }
    // Without a refinancing, the years before the first instalment count the loan.
    const CreditInputs bought =
        homeOf({2025, 4}, Home::New, Performance::Certified, Household::General, yen(100'000'000));
    EXPECT_EQ(housingLoanCredit(s, bought, installedTable()).outcome->years[0].credit,
              yen(210'000));
}

}  // namespace
