#include "core/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace polvenka {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct FromDoubleCase {
    const char* name;
    double x;
    std::int64_t raw;
    friend void PrintTo(const FromDoubleCase& c, std::ostream* os) { *os << c.name; }
};

class FromDoubleTest : public testing::TestWithParam<FromDoubleCase> {};

TEST_P(FromDoubleTest, RoundsTheBinaryProductTiesToEven) {
    const std::optional<Money> m = fromDouble(GetParam().x);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->raw(), GetParam().raw);
}

INSTANTIATE_TEST_SUITE_P(Cases, FromDoubleTest,
                         testing::Values(FromDoubleCase{"tie_down_to_even", 0.03125, 312},
                                         FromDoubleCase{"tie_up_to_even", 0.03135, 314},
                                         FromDoubleCase{"below_half", 0.012345, 123},
                                         // 2.675 / 100 times 10000 is exactly 267.5 in binary64.
                                         FromDoubleCase{"quotient_rounded_first", 2.675 / 100, 268},
                                         FromDoubleCase{"payment", 107248.56461539229, 1072485646},
                                         FromDoubleCase{"negative_zero", -0.0, 0},
                                         FromDoubleCase{"negative_tie", -0.03125, -312}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FromDouble, FailsOutsideTheRange) {
    EXPECT_FALSE(fromDouble(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(fromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(fromDouble(-std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(fromDouble(922337203685477.5808));  // 2^63 / 10000 exactly
    EXPECT_TRUE(fromDouble(-922337203685477.5808));
}

TEST(ToDouble, GivesTheNearestBinary64) {
    EXPECT_EQ(toDouble(Money::fromRaw(25)), 0.0025);
    EXPECT_EQ(toDouble(Money::fromRaw(1072485646)), 107248.5646);
    // Beyond 2^53 the raw count itself is not exact in binary64.
    EXPECT_EQ(toDouble(Money::fromRaw(kMax)), 922337203685477.5807);
    EXPECT_EQ(toDouble(Money::fromRaw(kMin)), -922337203685477.5808);
    EXPECT_EQ(toDouble(Money::fromRaw(19799999996040000)), 1979999999604.0);
}

TEST(MoneyArithmetic, IsExactInsideTheRange) {
    EXPECT_EQ(fromWhole(35).raw(), 350000);
    EXPECT_EQ(fromWhole(std::numeric_limits<std::int32_t>::min()).raw(), -21474836480000);
    EXPECT_EQ(add(Money::fromRaw(1), Money::fromRaw(2))->raw(), 3);
    EXPECT_EQ(subtract(Money::fromRaw(1), Money::fromRaw(2))->raw(), -1);
    EXPECT_EQ(multiply(Money::fromRaw(1072485646), 12)->raw(), 12869827752);
    EXPECT_EQ(multiply(Money::fromRaw(1072485646), fromWhole(35))->raw(), 37536997610);
    // A fractional factor rounds to four places, ties to even.
    EXPECT_EQ(multiply(Money::fromRaw(5), Money::fromRaw(5000))->raw(), 2);
    EXPECT_EQ(multiply(Money::fromRaw(15), Money::fromRaw(5000))->raw(), 8);
}

TEST(MoneyArithmetic, ReportsOverflowInsteadOfWrapping) {
    const Money max = Money::fromRaw(kMax);
    const Money min = Money::fromRaw(kMin);
    EXPECT_FALSE(add(max, Money::fromRaw(1)));
    EXPECT_FALSE(subtract(min, Money::fromRaw(1)));
    EXPECT_FALSE(multiply(max, 2));
    EXPECT_FALSE(multiply(min, -1));
    EXPECT_FALSE(multiply(max, fromWhole(2)));
    EXPECT_EQ(add(max, Money::fromRaw(0)), max);
}

}  // namespace
}  // namespace polvenka
