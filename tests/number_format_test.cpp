#include "core/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace polvenka {
namespace {

struct FormatCase {
    const char* name;
    std::int64_t raw;
    NumberPattern pattern;
    const char* expected;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class FormatMoneyTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatMoneyTest, RoundsHalfAwayAndGroups) {
    EXPECT_EQ(formatNumber(Money::fromRaw(GetParam().raw), GetParam().pattern),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatMoneyTest,
    testing::Values(FormatCase{"zero_is_empty", 0, NumberPattern::Result, ""},
                    FormatCase{"just_below_half", 4999, NumberPattern::Result, ""},
                    FormatCase{"half_rounds_up", 5000, NumberPattern::Result, "1"},
                    FormatCase{"payment", 1072485646, NumberPattern::Result, "107,249"},
                    FormatCase{"thirteen_digits", 19799999996040000, NumberPattern::Result,
                               "1,979,999,999,604"},
                    FormatCase{"amount_pattern", 12345670000, NumberPattern::Amount, "1,234,567"},
                    FormatCase{"three_digits", 9990000, NumberPattern::Amount, "999"},
                    FormatCase{"years_not_grouped", 12345670000, NumberPattern::Years, "1234567"},
                    FormatCase{"negative_half", -5000, NumberPattern::Result, "-1"},
                    FormatCase{"most_negative", std::numeric_limits<std::int64_t>::min(),
                               NumberPattern::Result, "-922,337,203,685,478"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FormatTextCase {
    const char* name;
    const char* text;
    NumberPattern pattern;
    std::optional<std::string> expected;
    friend void PrintTo(const FormatTextCase& c, std::ostream* os) { *os << c.name; }
};

class FormatTextTest : public testing::TestWithParam<FormatTextCase> {};

TEST_P(FormatTextTest, RendersAsTheNumberReads) {
    EXPECT_EQ(formatNumber(GetParam().text, GetParam().pattern), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTextTest,
    testing::Values(
        FormatTextCase{"regroups", "1234567", NumberPattern::Amount, "1,234,567"},
        FormatTextCase{"misplaced_separator", "1,2345", NumberPattern::Amount, "12,345"},
        FormatTextCase{"two_misplaced", "1,234,5678", NumberPattern::Amount, "12,345,678"},
        FormatTextCase{"empty_amount", "", NumberPattern::Amount, ""},
        FormatTextCase{"empty_years", "", NumberPattern::Years, ""},
        FormatTextCase{"empty_result", "", NumberPattern::Result, ""},
        FormatTextCase{"zero_years", "0", NumberPattern::Years, ""},
        FormatTextCase{"leading_zero", "05", NumberPattern::Amount, "5"},
        FormatTextCase{"years", "35", NumberPattern::Years, "35"},
        FormatTextCase{"not_a_number", "1.2.3", NumberPattern::Amount, std::nullopt},
        FormatTextCase{"letters", "abc", NumberPattern::Years, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParseCase {
    const char* text;
    std::optional<std::int64_t> raw;  // nullopt: does not read as a number
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class ParseMoneyTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseMoneyTest, ReadsOrFails) {
    const std::optional<Money> m = parseMoney(GetParam().text);
    ASSERT_EQ(m.has_value(), GetParam().raw.has_value()) << GetParam().text;
    if (m) {
        EXPECT_EQ(m->raw(), *GetParam().raw) << GetParam().text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ParseMoneyTest,
    testing::Values(ParseCase{"1,234,567", 12345670000}, ParseCase{"2.5", 25000},
                    ParseCase{"0.", 0}, ParseCase{".5", 5000}, ParseCase{"1,2345", 123450000},
                    ParseCase{",1", 10000}, ParseCase{"100", 1000000}, ParseCase{"0.0001", 1},
                    // The fifth place and beyond round off exactly, ties to even.
                    ParseCase{".12345", 1234}, ParseCase{".12355", 1236},
                    // A fifth decimal above 5 rounds up, tie or not.
                    ParseCase{"1.00006", 10001}, ParseCase{".12349", 1235},
                    ParseCase{".123451", 1235}, ParseCase{".12344999", 1234},
                    ParseCase{"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
                    ParseCase{"922337203685477.58065",
                              std::numeric_limits<std::int64_t>::max() - 1},
                    ParseCase{"00000000000000000000000001", 10000}));

INSTANTIATE_TEST_SUITE_P(
    Refuses, ParseMoneyTest,
    testing::Values(ParseCase{"", std::nullopt}, ParseCase{".", std::nullopt},
                    ParseCase{",", std::nullopt}, ParseCase{"1.2.3", std::nullopt},
                    ParseCase{"..5", std::nullopt}, ParseCase{"1.2,3", std::nullopt},
                    ParseCase{"-1", std::nullopt}, ParseCase{" 1", std::nullopt},
                    ParseCase{"1e3", std::nullopt}, ParseCase{"１２", std::nullopt},
                    ParseCase{"922337203685477.5808", std::nullopt},
                    ParseCase{"922337203685477.58075", std::nullopt},
                    ParseCase{"922337203685478", std::nullopt},
                    ParseCase{"99999999999999999999999", std::nullopt}));

TEST(ParseWholeNumber, ReadsDigitsWithinThirtyTwoBits) {
    EXPECT_EQ(parseWholeNumber("35"), 35);
    EXPECT_EQ(parseWholeNumber("1,5"), 15);
    EXPECT_EQ(parseWholeNumber("2147483647"), 2147483647);
    EXPECT_EQ(parseWholeNumber("2147483648"), std::nullopt);
    EXPECT_EQ(parseWholeNumber("99999999999999999999"), std::nullopt);
    EXPECT_EQ(parseWholeNumber(""), std::nullopt);
    EXPECT_EQ(parseWholeNumber("1.5"), std::nullopt);
    EXPECT_EQ(parseWholeNumber("-3"), std::nullopt);
}

}  // namespace
}  // namespace polvenka
