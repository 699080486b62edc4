#include "pages/repayment_page.h"

#include <gtest/gtest.h>

#include "tests/field_printers.h"

namespace polvenka {
namespace {

struct RepaymentCase {
    const char* name;
    const char *monthly, *bonus, *years, *rate;
    const char *loan, *bonusPart, *total;
    friend void PrintTo(const RepaymentCase& c, std::ostream* os) { *os << c.name; }
};

// Entries only: a refused execution must leave the earlier results as they were.
struct RepaymentRefusalCase {
    const char* name;
    const char *monthly, *bonus, *years, *rate;
    friend void PrintTo(const RepaymentRefusalCase& c, std::ostream* os) { *os << c.name; }
};

class RepaymentPageTest : public testing::Test {
  protected:
    int alerts = 0;
    RepaymentPage page{[this] { ++alerts; }};
};

class RepaymentResultTest : public RepaymentPageTest,
                            public testing::WithParamInterface<RepaymentCase> {};

TEST_P(RepaymentResultTest, WritesTheThreeResults) {
    const RepaymentCase& c = GetParam();
    RepaymentFields f{c.monthly, c.bonus, c.years, c.rate, "old", "old", "old"};
    page.execute(f);
    EXPECT_EQ(alerts, 0);
    EXPECT_EQ(f,
              (RepaymentFields{c.monthly, c.bonus, c.years, c.rate, c.loan, c.bonusPart, c.total}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepaymentResultTest,
    testing::Values(
        RepaymentCase{"monthly_only", "100,000", "", "35", "2.5", "27,972,402", "", "42,000,000"},
        RepaymentCase{"both", "100,000", "500,000", "35", "2.5", "51,207,240", "23,234,838",
                      "77,000,000"},
        RepaymentCase{"bonus_only", "", "500,000", "35", "2.5", "23,234,838", "23,234,838",
                      "35,000,000"},
        RepaymentCase{"rate_zero", "100,000", "", "35", "0", "42,000,000", "", "42,000,000"},
        RepaymentCase{"largest_both_rate_zero", "833,333,333", "5,000,000,000", "99", "0",
                      "1,979,999,999,604", "990,000,000,000", "1,979,999,999,604"},
        RepaymentCase{"largest_monthly", "833,333,333", "", "1", "0", "9,999,999,996", "",
                      "9,999,999,996"},
        // Low rates, against the loan worked out in exact rational arithmetic: forming 1 + rate
        // before the power puts these off by up to six yen.
        RepaymentCase{"low_rate_35_years", "833,333,333", "", "35", "0.01", "349,386,760,589", "",
                      "349,999,999,860"},
        RepaymentCase{"low_rate_99_years", "833,333,333", "", "99", "0.01", "985,111,546,969", "",
                      "989,999,999,604"},
        RepaymentCase{"low_rate_50_years", "800,000,000", "", "50", "0.01", "478,800,007,489", "",
                      "480,000,000,000"},
        RepaymentCase{"low_rate_10_years", "700,000,000", "", "10", "0.01", "83,957,664,348", "",
                      "84,000,000,000"},
        // Evaluated through log1p and exp in binary64, the loan comes out a yen low.
        RepaymentCase{"low_rate_99_years_with_bonus", "833,333,333", "500,000", "99", "0.01",
                      "985,210,056,082", "98,509,113", "990,098,999,604"}),
    [](const auto& info) { return std::string(info.param.name); });

class RepaymentRefusalTest : public RepaymentPageTest,
                             public testing::WithParamInterface<RepaymentRefusalCase> {};

TEST_P(RepaymentRefusalTest, AlertsOnceAndChangesNothing) {
    const RepaymentRefusalCase& c = GetParam();
    const RepaymentFields before{c.monthly, c.bonus, c.years, c.rate, "1", "", "42,000,000"};
    RepaymentFields f = before;
    page.execute(f);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(f, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepaymentRefusalTest,
    testing::Values(
        RepaymentRefusalCase{"no_repayment", "", "", "35", "2.5"},
        RepaymentRefusalCase{"years_empty", "100,000", "500,000", "", "2.5"},
        RepaymentRefusalCase{"rate_empty", "100,000", "500,000", "35", ""},
        RepaymentRefusalCase{"monthly_above_bound", "833,333,334", "", "35", "2.5"},
        RepaymentRefusalCase{"bonus_above_bound", "", "5,000,000,001", "35", "2.5"},
        RepaymentRefusalCase{"rate_above_100", "100,000", "", "35", "100.01"},
        RepaymentRefusalCase{"rate_lone_point", "100,000", "", "35", "."},
        RepaymentRefusalCase{"rate_two_points", "100,000", "", "35", "1.2.3"},
        RepaymentRefusalCase{"monthly_pasted_text", "十万", "", "35", "2.5"},
        RepaymentRefusalCase{"bonus_not_a_number", "100,000", "5.0.0", "35", "2.5"},
        RepaymentRefusalCase{"years_beyond_32_bits", "100,000", "", "4294967296", "2.5"},
        RepaymentRefusalCase{"monthly_beyond_money", "922,337,203,685,478", "", "35", "2.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepaymentPageTest, BoundsThemselvesAreAccepted) {
    RepaymentFields f{"833,333,333", "5,000,000,000", "35", "2.5", "", "", ""};
    page.execute(f);
    EXPECT_EQ(alerts, 0);
    EXPECT_FALSE(f.hensaigaku3.empty());
}

TEST_F(RepaymentPageTest, ClearEmptiesAllSevenAndAlertsOnlyWhenAlreadyEmpty) {
    RepaymentFields f{"100,000", "", "35", "2.5", "27,972,402", "", "42,000,000"};
    page.clear(f);
    EXPECT_EQ(alerts, 0);
    EXPECT_EQ(f, RepaymentFields{});
    page.clear(f);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(f, RepaymentFields{});
}

}  // namespace
}  // namespace polvenka
