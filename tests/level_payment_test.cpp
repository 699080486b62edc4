// The level instalment rounded down to the yen, against its exact value in integers written here
// apart from the code: principal * u * a^n / (D * (a^n - D^n)), a = D + u, D = 10^9 * periods a
// year, floored. Random terms over many rates and lengths, so that the terms' enclosures the
// code keeps are replaced and asked again; then instalments that are whole yen exactly, where
// binary64 cannot tell which side of the yen they lie.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/level_payment.h"

namespace polvenka {
namespace {

std::int64_t exactFloorYen(std::int64_t principalYen, std::int64_t units, int perYear,
                           unsigned long periods) {
    const mpz_class d = mpz_class(1'000'000'000) * perYear;
    const mpz_class a = d + mpz_class(static_cast<long>(units));
    mpz_class an, dn;
    mpz_pow_ui(an.get_mpz_t(), a.get_mpz_t(), periods);
    mpz_pow_ui(dn.get_mpz_t(), d.get_mpz_t(), periods);
    const mpz_class num = mpz_class(static_cast<long>(principalYen)) * units * an;
    const mpz_class den = d * (an - dn);
    mpz_class q;
    mpz_fdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    return q.get_si();
}

Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }

TEST(LevelInstalmentDown, RandomTermsEqualTheExactFloor) {
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<std::int64_t> principal(1, 2'000'000'000);
    // Rates of up to 20 % with up to seven decimals, and a few whole tenths, which repeat.
    std::uniform_int_distribution<std::int64_t> units(1, 200'000'000);
    std::uniform_int_distribution<int> tenths(1, 40);
    std::uniform_int_distribution<int> months(1, 420);
    for (int i = 0; i < 4000; ++i) {
        const std::int64_t u = i % 3 ? units(random) : tenths(random) * 1'000'000;
        const int perYear = i % 4 ? 12 : 2;
        const int n = perYear == 12 ? months(random) : 1 + months(random) / 6;
        const std::int64_t p = principal(random);
        const std::optional<Money> got =
            levelInstalmentDown(yen(p), *Rate::fromUnits(u), perYear, n);
        ASSERT_TRUE(got);
        ASSERT_EQ(got->raw(),
                  exactFloorYen(p, u, perYear, static_cast<unsigned long>(n)) * Money::kScale)
            << p << " yen, " << u << " units, " << n << " periods of " << perYear;
    }
}

// One period: the instalment is P (1 + u / D). At 1.5 % a year, u / D = 15,000,000 /
// 12,000,000,000 = 1 / 800, and 800,000 yen repays with exactly 801,000. Beside them, one not
// whole: 1,000,000 yen over two half-years at 2.4 %, 0.012 a period, by two of
// 1,000,000 * 0.012 * 1.012^2 / (1.012^2 - 1) = 509,017.89…
TEST(LevelInstalmentDown, AWholeYenExactlyIsThatYen) {
    struct Case {
        std::int64_t principal, units;
        int perYear, periods;
        std::int64_t expected;
    };
    for (const Case& c : {Case{800'000, 15'000'000, 12, 1, 801'000},
                          Case{8'000'000'000, 15'000'000, 12, 1, 8'010'000'000},
                          Case{1'000'000, 24'000'000, 2, 2, 509'017}}) {
        const std::optional<Money> got =
            levelInstalmentDown(yen(c.principal), *Rate::fromUnits(c.units), c.perYear, c.periods);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->raw(), c.expected * Money::kScale) << c.principal;
        EXPECT_EQ(c.expected, exactFloorYen(c.principal, c.units, c.perYear,
                                            static_cast<unsigned long>(c.periods)));
    }
}

}  // namespace
}  // namespace polvenka
