#include "core/annuity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/reference/reference.h"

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

// Rates and terms as the pages form them, amounts of every size: the result is the binary64
// value nearest to the formula's exact value, which the reference finds by another route.
TEST(Annuity, PagesArgumentsGiveTheNearestBinary64) {
    std::mt19937_64 random(1213);
    std::uniform_int_distribution<int> hundredths(1, 10000);
    std::uniform_int_distribution<int> years(1, 100);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> digits(-4, 14);
    for (int i = 0; i < 2000; ++i) {
        const int perYear = i % 2 == 0 ? 12 : 2;
        // Low rates half the time, where the power is closest to 1.
        const int h = i % 4 < 2 ? hundredths(random) % 100 + 1 : hundredths(random);
        const double rate = h / 10000.0 / perYear;
        const unsigned long n = static_cast<unsigned long>(years(random) * perYear);
        const double amount = mantissa(random) * std::pow(10.0, digits(random));
        SCOPED_TRACE(testing::Message()
                     << "rate " << rate << ", " << n << " periods, amount " << amount);
        ASSERT_EQ(-PMT(rate, n, amount, 0, 0), reference::instalment(rate, n, amount));
        ASSERT_EQ(-PV(rate, n, amount, 0, 0), reference::presentValue(rate, n, amount));
        // Money paid out counts negative.
        ASSERT_EQ(PMT(rate, n, -amount, 0, 0), reference::instalment(rate, n, amount));
    }
}

// Future values, instalments at the start of each period, falling rates: the literal formula in
// exact arithmetic.
TEST(Annuity, EveryArgumentGivesTheNearestBinary64) {
    std::mt19937_64 random(4);
    std::uniform_real_distribution<double> rates(-0.5, 0.5);
    std::uniform_int_distribution<unsigned long> periods(1, 40);
    std::uniform_real_distribution<double> amounts(-1e6, 1e6);
    for (int i = 0; i < 500; ++i) {
        const double rate = rates(random);
        const unsigned long n = periods(random);
        const double amount = amounts(random);
        const double fv = i % 3 == 0 ? 0 : amounts(random);
        const double type = i % 2;
        SCOPED_TRACE(testing::Message() << "rate " << rate << ", " << n << " periods, amount "
                                        << amount << ", fv " << fv << ", type " << type);
        ASSERT_EQ(PMT(rate, n, amount, fv, type), reference::pmtLiteral(rate, n, amount, fv, type));
        ASSERT_EQ(PV(rate, n, amount, fv, type), reference::pvLiteral(rate, n, amount, fv, type));
    }
}

struct RoundingCase {
    const char* name;
    double (*function)(double, double, double, double, double);
    double rate, nper, amount, fv;
    double expected;
    friend void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }
};

class AnnuityRoundingTest : public testing::TestWithParam<RoundingCase> {};

TEST_P(AnnuityRoundingTest, IsExactlyTheNearest) {
    const RoundingCase& c = GetParam();
    EXPECT_EQ(c.function(c.rate, c.nper, c.amount, c.fv, 0), c.expected);
}

const double kHalfStep = std::ldexp(1.0, -53);  // half the spacing of binary64 values above 1

// With rate 1 and one period, PMT is -(fv + 2 pv) and PV is -(fv + pmt) / 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnnuityRoundingTest,
    testing::Values(
        // 1 + 2^-53 lies halfway between 1 and the next value up: the even one, 1, wins.
        RoundingCase{"tie_to_even_below", PMT, 1, 1, kHalfStep / 2, 1, -1},
        RoundingCase{"tie_to_even_above", PMT, 1, 1, kHalfStep / 2, 1 + 2 * kHalfStep,
                     -(1 + 4 * kHalfStep)},
        RoundingCase{"tie_without_future_value", PMT, kHalfStep, 1, 1, 0, -1},
        RoundingCase{"pv_tie", PV, 1, 1, 1 + 2 * kHalfStep, 1 + 4 * kHalfStep,
                     -(1 + 4 * kHalfStep)},
        // Halfway between the smallest subnormal value and twice it, and between it and 0.
        RoundingCase{"subnormal_tie", PV, 1, 1, std::ldexp(1.0, -1074), std::ldexp(1.0, -1073),
                     -std::ldexp(1.0, -1073)},
        RoundingCase{"subnormal_tie_to_zero", PV, 1, 1, std::ldexp(1.0, -1074), 0, 0},
        // (1 + rate)^nper beyond binary64's range, the quotient well within it.
        RoundingCase{"power_beyond_binary64", PMT, 1, 1200, 1, 0, -1},
        RoundingCase{"pv_power_beyond_binary64", PV, 1, 1200, 1, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The formula in a wider binary format, for terms the exact routes do not take.
long double pmtFormula(long double rate, long double nper, long double pv) {
    const long double q = std::pow(1 + rate, nper);
    return -pv * q * rate / (q - 1);
}

long double pvFormula(long double rate, long double nper, long double pmt) {
    const long double q = std::pow(1 + rate, nper);
    return -pmt * (q - 1) / rate / q;
}

TEST(Annuity, TermsBeyondExactReachKeepTheBinary64Formula) {
    // (1 + rate)^nper overflows binary64: no result, as before.
    EXPECT_TRUE(std::isnan(PMT(0.025 / 12, 12.0 * 2147483647, 30'000'000, 0, 0)));
    const double rate = 0.025 / 12;
    for (const double nper : {420.5, kExactPeriods + 1, 5000.0}) {
        const double expected = static_cast<double>(pmtFormula(rate, nper, 30'000'000));
        EXPECT_NEAR(PMT(rate, nper, 30'000'000, 0, 0), expected, 1e-6) << nper;
    }
    // PV too, on terms such as 2.5 periods: a missing division by q would be 27 % off here.
    for (const double nper : {2.5, 420.5, kExactPeriods + 1}) {
        const double expected = static_cast<double>(pvFormula(0.1, nper, 100'000));
        EXPECT_NEAR(PV(0.1, nper, 100'000, 0, 0), expected, 1e-6) << nper;
    }
}

}  // namespace
}  // namespace polvenka
