#include "pages/loan_page.h"

#include <gtest/gtest.h>

#include "tests/field_printers.h"

namespace polvenka {
namespace {

struct LoanCase {
    const char* name;
    const char *money, *bonus, *years, *rate;
    const char *monthly, *bonusResult, *total;
    friend void PrintTo(const LoanCase& c, std::ostream* os) { *os << c.name; }
};

// Entries only: a refused execution must leave the earlier results as they were.
struct LoanRefusalCase {
    const char* name;
    const char *money, *bonus, *years, *rate;
    friend void PrintTo(const LoanRefusalCase& c, std::ostream* os) { *os << c.name; }
};

class LoanPageTest : public testing::Test {
  protected:
    int alerts = 0;
    LoanPage page{[this] { ++alerts; }};
};

class LoanResultTest : public LoanPageTest, public testing::WithParamInterface<LoanCase> {};

TEST_P(LoanResultTest, WritesTheThreeResults) {
    const LoanCase& c = GetParam();
    LoanFields f{c.money, c.bonus, c.years, c.rate, "old", "old", "old"};
    page.execute(f);
    EXPECT_EQ(alerts, 0);
    EXPECT_EQ(f,
              (LoanFields{c.money, c.bonus, c.years, c.rate, c.monthly, c.bonusResult, c.total}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoanResultTest,
    testing::Values(
        LoanCase{"no_bonus", "30,000,000", "", "35", "2.5", "107,249", "", "45,044,397"},
        LoanCase{"with_bonus", "30,000,000", "10,000,000", "35", "2.5", "71,499", "215,194",
                 "45,093,185"},
        LoanCase{"all_bonus", "30,000,000", "30,000,000", "35", "2.5", "", "645,582", "45,190,761"},
        LoanCase{"rate_zero", "30,000,000", "", "35", "0", "71,429", "", "30,000,000"},
        // The rate is the decimal typed: the third decimal of a percentage counts. Figures from
        // exact rational arithmetic (Python's fractions) on the typed rate; a spreadsheet's PMT
        // agrees to the yen.
        LoanCase{"rate_3_125", "30,000,000", "", "35", "3.125", "117,558", "", "49,374,372"},
        LoanCase{"rate_3_12", "30,000,000", "", "35", "3.12", "117,474", "", "49,338,879"},
        LoanCase{"rate_2_675", "30,000,000", "", "35", "2.675", "110,083", "", "46,234,888"},
        LoanCase{"rate_0_375", "30,000,000", "", "35", "0.375", "76,230", "", "32,016,485"},
        LoanCase{"rate_1_875", "30,000,000", "", "35", "1.875", "97,465", "", "40,935,369"},
        LoanCase{"rate_2_375", "10,000,000", "", "30", "2.375", "38,865", "", "13,991,495"},
        LoanCase{"rate_0_004", "30,000,000", "", "35", "0.004", "71,479", "", "30,021,055"},
        LoanCase{"rate_five_decimals", "30,000,000", "10,000,000", "35", ".12345", "48,658",
                 "146,010", "30,656,894"},
        LoanCase{"rate_99_999", "30,000,000", "", "35", "99.999", "2,499,975", "", "1,049,989,500"},
        LoanCase{"rate_100", "30,000,000", "", "35", "100", "2,500,000", "", "1,050,000,000"},
        LoanCase{"half_rounds_up", "6", "", "1", "0", "1", "", "6"},
        LoanCase{"below_half", "1", "", "1", "0", "", "", "1"},
        LoanCase{"rate_below_a_hundredth_percent", "1,200", "", "1", "0.005", "100", "", "1,200"},
        LoanCase{"largest_loan_full_rate", "9,999,999,999", "", "1", "100", "1,349,957,699", "",
                 "16,199,492,384"},
        LoanCase{"rate_exactly_100", "1,000", "", "1", "100", "135", "", "1,620"},
        LoanCase{"eleven_digit_loan", "99,999,999,999", "", "99", "0.01", "84,592,789", "",
                 "100,496,233,410"},
        LoanCase{"misplaced_separators", "3,0000,000", "", "35", "2.5", "107,249", "",
                 "45,044,397"}),
    [](const auto& info) { return std::string(info.param.name); });

class LoanRefusalTest : public LoanPageTest, public testing::WithParamInterface<LoanRefusalCase> {};

TEST_P(LoanRefusalTest, AlertsOnceAndChangesNothing) {
    const LoanRefusalCase& c = GetParam();
    const LoanFields before{c.money, c.bonus, c.years, c.rate, "107,249", "1", "45,044,397"};
    LoanFields f = before;
    page.execute(f);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(f, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoanRefusalTest,
    testing::Values(LoanRefusalCase{"loan_empty", "", "10", "35", "2.5"},
                    LoanRefusalCase{"years_empty", "30,000,000", "10", "", "2.5"},
                    LoanRefusalCase{"rate_empty", "30,000,000", "10", "35", ""},
                    LoanRefusalCase{"all_empty", "", "", "", ""},
                    LoanRefusalCase{"bonus_above_loan", "10,000,000", "10,000,001", "35", "2.5"},
                    LoanRefusalCase{"rate_above_100", "30,000,000", "", "35", "100.01"},
                    LoanRefusalCase{"rate_just_above_100", "30,000,000", "", "35", "100.001"},
                    LoanRefusalCase{"rate_lone_point", "30,000,000", "", "35", "."},
                    LoanRefusalCase{"rate_two_points", "30,000,000", "", "35", "1.2.3"},
                    LoanRefusalCase{"rate_letters", "30,000,000", "", "35", "abc"},
                    LoanRefusalCase{"loan_pasted_text", "三千万", "", "35", "2.5"},
                    LoanRefusalCase{"loan_negative", "-30,000,000", "", "35", "2.5"},
                    LoanRefusalCase{"bonus_not_a_number", "30,000,000", "1.2.3", "35", "2.5"},
                    LoanRefusalCase{"years_with_point", "30,000,000", "", "3.5", "2.5"},
                    LoanRefusalCase{"years_beyond_32_bits", "30,000,000", "", "2147483648", "2.5"},
                    LoanRefusalCase{"loan_beyond_money", "922,337,203,685,478", "", "35", "2.5"},
                    LoanRefusalCase{"rate_beyond_money", "30,000,000", "", "35", "922337203685478"},
                    // Zero years leaves no period to repay in.
                    LoanRefusalCase{"years_zero", "30,000,000", "", "0", "2.5"},
                    LoanRefusalCase{"years_zero_rate_zero", "30,000,000", "", "0", "0"},
                    // (1 + rate)^nper overflows binary64.
                    LoanRefusalCase{"term_too_long", "30,000,000", "", "2147483647", "2.5"},
                    // The payment fits, but payment times years times 12 does not.
                    LoanRefusalCase{"total_overflows", "900,000,000,000,000", "", "99", "100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoanPageTest, ClearEmptiesAllSevenAndAlertsOnlyWhenAlreadyEmpty) {
    LoanFields f{"30,000,000", "", "35", "2.5", "107,249", "", "45,044,397"};
    page.clear(f);
    EXPECT_EQ(alerts, 0);
    EXPECT_EQ(f, LoanFields{});
    page.clear(f);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(f, LoanFields{});

    LoanFields onlyResult{"", "", "", "", "", "", "1"};
    page.clear(onlyResult);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(onlyResult, LoanFields{});
}

}  // namespace
}  // namespace polvenka
