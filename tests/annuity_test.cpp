#include "core/annuity.h"

#include <gtest/gtest.h>

namespace polvenka {
namespace {

struct AnnuityCase {
    const char* name;
    double (*function)(double, double, double, double, double);
    double rate, nper, amount;
    double expected;
    friend void PrintTo(const AnnuityCase& c, std::ostream* os) { *os << c.name; }
};

class AnnuityTest : public testing::TestWithParam<AnnuityCase> {};

TEST_P(AnnuityTest, MatchesTheWorkedExamples) {
    const AnnuityCase& c = GetParam();
    const double result = c.function(c.rate, c.nper, c.amount, 0, 0);
    // The examples are given to seven places.
    EXPECT_NEAR(result, c.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnnuityTest,
    testing::Values(AnnuityCase{"pmt_monthly", PMT, 0.025 / 12, 420, 30'000'000, -107248.5646154},
                    AnnuityCase{"pmt_bonus", PMT, 0.025 / 2, 70, 10'000'000, -215194.0995227},
                    AnnuityCase{"pv_monthly", PV, 0.025 / 12, 420, 100'000, -27972402.3417787},
                    AnnuityCase{"pv_bonus", PV, 0.025 / 2, 70, 500'000, -23234837.8096305},
                    AnnuityCase{"pmt_rate_zero", PMT, 0, 420, 30'000'000, -71428.5714286},
                    AnnuityCase{"pv_rate_zero", PV, 0, 420, 100'000, -42'000'000},
                    AnnuityCase{"pmt_of_nothing", PMT, 0.025 / 12, 420, 0, 0},
                    AnnuityCase{"pv_of_nothing", PV, 0.025 / 12, 420, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Annuity, UsesFutureValueAndDueAtStart) {
    // Paying at the start of each period divides the instalment by 1 + rate.
    EXPECT_NEAR(PMT(0.01, 10, 1000, 0, 1), PMT(0.01, 10, 1000, 0, 0) / 1.01, 1e-9);
    // A future value to be left over reduces what the loan costs.
    EXPECT_NEAR(PMT(0, 10, 1000, -500, 0), -50, 1e-12);
    EXPECT_NEAR(PV(0.1, 1, 0, -110, 0), 100, 1e-9);
}

}  // namespace
}  // namespace polvenka
