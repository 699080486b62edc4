#include <gtest/gtest.h>

#include <string>

#include "borrowing/borrowable.h"
#include "core/number_format.h"

namespace polvenka {
namespace {

struct Case {
    const char* name;
    BorrowingEntries entries;
    // Shown figures: 返済負担率, 毎月返済額の上限, 借入可能額, the quoted amount in 万円 and its
    // monthly payment.
    BorrowableTexts expected;
    NoRoom noRoom = NoRoom::None;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class Borrowing : public testing::TestWithParam<Case> {};

TEST_P(Borrowing, AnswersAsExactArithmeticRoundedDown) {
    const Case& c = GetParam();
    const BorrowingAnswer answer = borrowable(c.entries);
    ASSERT_TRUE(answer.result.has_value());
    const BorrowableTexts shown = shownTexts(*answer.result);
    EXPECT_EQ(shown.ratio, c.expected.ratio);
    EXPECT_EQ(shown.monthlyLimit, c.expected.monthlyLimit);
    EXPECT_EQ(shown.amount, c.expected.amount);
    EXPECT_EQ(shown.quotedManYen, c.expected.quotedManYen);
    EXPECT_EQ(shown.quotedMonthly, c.expected.quotedMonthly);
    EXPECT_EQ(answer.result->noRoom, c.noRoom);
    // The quoted amount is the amount rounded down to 100,000 yen, in whole yen.
    EXPECT_EQ(answer.result->quotedAmount.raw() % (100'000 * Money::kScale), 0);
    EXPECT_LE(answer.result->quotedAmount, answer.result->amount);
    EXPECT_EQ(answer.result->amount.raw() % Money::kScale, 0);
}

// Every figure from tests/borrowable_reference.py, exact rational arithmetic apart from the
// code; the arguments are in each row's comment.
INSTANTIATE_TEST_SUITE_P(
    Cases, Borrowing,
    testing::Values(
        // 3999999 - 3 35 0: the last income at 30 %
        Case{"IncomeBelowFourMillion",
             {"3,999,999", "", "3", "35", ""},
             {"30", "99,999", "25,983,877", "2,590", "99,676"}},
        // 4000000 - 3 35 0: from 4,000,000 yen, 35 %
        Case{"IncomeFromFourMillion",
             {"4,000,000", "", "3", "35", ""},
             {"35", "116,666", "30,314,653", "3,030", "116,610"}},
        // 6000000 - 0.375 35 0: the rate as typed, three decimals
        Case{"RateWithThreeDecimals",
             {"6,000,000", "", "0.375", "35", ""},
             {"35", "175,000", "68,870,771", "6,880", "174,820"}},
        // 6000000 - 1.5 35 100000
        Case{"OtherLoansTakePart",
             {"6,000,000", "", "1.5", "35", "100,000"},
             {"35", "75,000", "24,495,039", "2,440", "74,709"}},
        // 6000000 - 1.5 35 175000
        Case{"OtherLoansTakeAllOfTheShare",
             {"6,000,000", "", "1.5", "35", "175,000"},
             {"35", "0", "0", "0", "0"},
             NoRoom::OtherLoans},
        // 6000000 - 1.5 35 200000
        Case{"OtherLoansTakeMoreThanTheShare",
             {"6,000,000", "", "1.5", "35", "200,000"},
             {"35", "0", "0", "0", "0"},
             NoRoom::OtherLoans},
        // 5000000 0 3 35 0
        Case{"RatioZero",
             {"5,000,000", "0", "3", "35", ""},
             {"0", "0", "0", "0", "0"},
             NoRoom::NoShare},
        // 5000000 - 0 35 0
        Case{"RateZero",
             {"5,000,000", "", "0", "35", ""},
             {"35", "145,833", "61,249,860", "6,120", "145,714"}},
        // 5000000 - 0 99 0
        Case{"RateZeroNinetyNineYears",
             {"5,000,000", "", "0", "99", ""},
             {"35", "145,833", "173,249,604", "17,320", "145,791"}},
        // 5000000 - 2.5 99 0
        Case{"NinetyNineYears",
             {"5,000,000", "", "2.5", "99", ""},
             {"35", "145,833", "64,093,256", "6,400", "145,621"}},
        // 5000000 25 4.5 20 30000
        Case{"RatioTyped",
             {"5,000,000", "25", "4.5", "20", "30,000"},
             {"25", "74,166", "11,723,081", "1,170", "74,020"}},
        // 12000000 27.5 3.123456 30 12345: a decimal ratio, six-place rate
        Case{"DecimalRatio",
             {"12,000,000", "27.5", "3.123456", "30", "12,345"},
             {"27.5", "262,655", "61,326,230", "6,130", "262,543"}},
        // 9999999999 - 3 35 0: the largest income an amount box holds
        Case{"LargestIncome",
             {"9,999,999,999", "", "3", "35", ""},
             {"35", "291,666,666", "75,787,065,622", "7,578,700", "291,666,413"}},
        // 3000000 - 3 1 0
        Case{"OneYear",
             {"3,000,000", "", "3", "1", ""},
             {"30", "75,000", "885,544", "80", "67,755"}},
        // 100 - 3 35 0: a loan under 100,000 yen quotes as 0
        Case{"TinyIncome", {"100", "", "3", "35", ""}, {"30", "2", "519", "0", "0"}},
        // 8000000 100 100 1 0: both at their limit
        Case{"RatioAndRateAtHundred",
             {"8,000,000", "100", "100", "1", ""},
             {"100", "666,666", "4,938,421", "490", "661,479"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

struct RefusalCase {
    const char* name;
    BorrowingEntries entries;
    BorrowingRefusal refusal;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class BorrowingRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(BorrowingRefusals, SayWhy) {
    const RefusalCase& c = GetParam();
    const BorrowingAnswer answer = borrowable(c.entries);
    EXPECT_FALSE(answer.result.has_value());
    EXPECT_EQ(answer.refusal, c.refusal);
}

using enum BorrowingRefusal;
INSTANTIATE_TEST_SUITE_P(
    Cases, BorrowingRefusals,
    testing::Values(
        RefusalCase{"IncomeEmpty", {"", "", "3", "35", ""}, IncomeMissing},
        RefusalCase{"RateEmpty", {"5,000,000", "", "", "35", ""}, RateMissing},
        RefusalCase{"YearsEmpty", {"5,000,000", "", "3", "", ""}, YearsMissing},
        RefusalCase{"IncomeNotANumber", {"5,000,000円", "", "3", "35", ""}, IncomeUnreadable},
        RefusalCase{"IncomeNegative", {"-5000000", "", "3", "35", ""}, IncomeUnreadable},
        RefusalCase{"RatioNotANumber", {"5,000,000", "3.5.", "3", "35", ""}, RatioUnreadable},
        RefusalCase{"RatioAboveHundred", {"5,000,000", "100.01", "3", "35", ""}, RatioAboveHundred},
        RefusalCase{"RatioFarAboveHundred",
                    {"5,000,000", "99999999999999999999", "3", "35", ""},
                    RatioAboveHundred},
        RefusalCase{"RateNotANumber", {"5,000,000", "", ".", "35", ""}, RateUnreadable},
        RefusalCase{
            "RateBeyondSevenDecimals", {"5,000,000", "", "3.00000001", "35", ""}, RateUnreadable},
        RefusalCase{"RateAboveHundred", {"5,000,000", "", "101", "35", ""}, RateAboveHundred},
        RefusalCase{"YearsZero", {"5,000,000", "", "3", "0", ""}, YearsOutOfRange},
        RefusalCase{"YearsHundred", {"5,000,000", "", "3", "100", ""}, YearsOutOfRange},
        RefusalCase{"YearsDecimal", {"5,000,000", "", "3", "3.5", ""}, YearsOutOfRange},
        RefusalCase{"OtherNotANumber", {"5,000,000", "", "3", "35", "x"}, OtherMonthlyUnreadable},
        // A share beyond what a loan amount can hold once repaid over 1188 months.
        RefusalCase{
            "LoanBeyondAnAmount", {"900,000,000,000,000", "100", "0", "99", ""}, OutOfRange}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(AgencyRatio, ThirtyBelowFourMillionThirtyFiveFromIt) {
    EXPECT_EQ(formatPercent(agencyRatio(*parseMoney("3999999.9999"))), "30");
    EXPECT_EQ(formatPercent(agencyRatio(*parseMoney("4000000"))), "35");
    EXPECT_EQ(formatPercent(agencyRatio(*parseMoney("0"))), "30");
}

TEST(DefaultScreeningRate, TheFrontPageRateWhenItReadsAsOne) {
    EXPECT_EQ(defaultScreeningRate("0.375"), "0.375");
    EXPECT_EQ(defaultScreeningRate(""), "3");
    EXPECT_EQ(defaultScreeningRate("."), "3");
    EXPECT_EQ(defaultScreeningRate("101"), "3");
}

}  // namespace
}  // namespace polvenka
