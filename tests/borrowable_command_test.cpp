#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/borrowable_command.h"
#include "app/command_line.h"

namespace polvenka::app {
namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

// The whole command line, the program's name first, so that the dispatch is tested too.
std::optional<CommandLineAnswer> run(const std::vector<const char*>& arguments,
                                     Language language = Language::English) {
    QStringList list{QStringLiteral("polvenka"), QStringLiteral("borrowable")};
    for (const char* argument : arguments) list << QString::fromUtf8(argument);
    return answerCommandLine(list, language);
}

struct Case {
    const char* name;
    std::vector<const char*> arguments;
    const char* output;  // standard output, or the line on standard error when refused
    bool refused = false;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class BorrowableCommand : public testing::TestWithParam<Case> {};

TEST_P(BorrowableCommand, PrintsTheFiguresOrOneLineWhy) {
    const Case& c = GetParam();
    const std::optional<CommandLineAnswer> answer = run(c.arguments);
    ASSERT_TRUE(answer.has_value());
    if (c.refused) {
        EXPECT_EQ(answer->exitStatus, 2);
        EXPECT_EQ(utf8(answer->standardOutput), "");
        EXPECT_EQ(utf8(answer->standardError), c.output);
    } else {
        EXPECT_EQ(answer->exitStatus, 0);
        EXPECT_EQ(utf8(answer->standardOutput), c.output);
        EXPECT_EQ(utf8(answer->standardError), "");
    }
}

// Figures from tests/borrowable_reference.py with the arguments in each row's comment.
INSTANTIATE_TEST_SUITE_P(
    Cases, BorrowableCommand,
    testing::Values(
        // 3999999 - 3 35 0
        Case{"BelowFourMillion",
             {"--income", "3999999", "--rate", "3", "--years", "35"},
             "返済負担率\t30\n毎月返済額の上限\t99,999\n借入可能額\t25,983,877\n"
             "借入可能額（万円）\t2,590\n"},
        // 4000000 - 3 35 0, the amounts with commas and options with "="
        Case{"FromFourMillion",
             {"--income=4,000,000", "--rate=3", "--years=35"},
             "返済負担率\t35\n毎月返済額の上限\t116,666\n借入可能額\t30,314,653\n"
             "借入可能額（万円）\t3,030\n"},
        // 5000000 25 4.5 20 30000
        Case{"EveryOption",
             {"--income", "5000000", "--ratio", "25", "--rate", "4.5", "--years", "20",
              "--other-monthly", "30000"},
             "返済負担率\t25\n毎月返済額の上限\t74,166\n借入可能額\t11,723,081\n"
             "借入可能額（万円）\t1,170\n"},
        // 5000000 - 0 99 0
        Case{"RateZeroNinetyNineYears",
             {"--income", "5000000", "--rate", "0", "--years", "99"},
             "返済負担率\t35\n毎月返済額の上限\t145,833\n借入可能額\t173,249,604\n"
             "借入可能額（万円）\t17,320\n"},
        // 6000000 - 1.5 35 200000
        Case{"OtherLoansTakeAll",
             {"--income", "6000000", "--rate", "1.5", "--years", "35", "--other-monthly", "200000"},
             "返済負担率\t35\n毎月返済額の上限\t0\n借入可能額\t0\n借入可能額（万円）\t0\n"},
        Case{"IncomeMissing",
             {"--rate", "3", "--years", "35"},
             "polvenka borrowable: no income: --income takes an amount above 0\n",
             true},
        Case{"RateMissing",
             {"--income", "5000000", "--years", "35"},
             "polvenka borrowable: no rate: --rate takes the screening rate in percent\n",
             true},
        Case{"YearsMissing",
             {"--income", "5000000", "--rate", "3"},
             "polvenka borrowable: no term: --years takes 1 to 99 years\n",
             true},
        Case{
            "IncomeUnreadable",
            {"--income", "5m", "--rate", "3", "--years", "35"},
            "polvenka borrowable: --income is not an amount of whole yen (up to 11 digits, with or "
            "without commas): 5m\n",
            true},
        Case{"RatioAboveHundred",
             {"--income", "5000000", "--ratio", "101", "--rate", "3", "--years", "35"},
             "polvenka borrowable: --ratio is above 100 percent: 101\n",
             true},
        Case{"RatioUnreadable",
             {"--income", "5000000", "--ratio", "35%", "--rate", "3", "--years", "35"},
             "polvenka borrowable: --ratio is not a number: 35%\n",
             true},
        Case{"RateAboveHundred",
             {"--income", "5000000", "--rate", "100.5", "--years", "35"},
             "polvenka borrowable: --rate is above 100 percent: 100.5\n",
             true},
        Case{"RateUnreadable",
             {"--income", "5000000", "--rate", "-1", "--years", "35"},
             "polvenka borrowable: --rate is below 0 percent: -1\n",
             true},
        Case{"YearsOutOfRange",
             {"--income", "5000000", "--rate", "3", "--years", "100"},
             "polvenka borrowable: --years is not a term of 1 to 99 years: 100\n",
             true},
        Case{"OtherMonthlyUnreadable",
             {"--income", "5000000", "--rate", "3", "--years", "35", "--other-monthly", "a"},
             "polvenka borrowable: --other-monthly is not an amount of whole yen (up to 11 digits, "
             "with or without commas): a\n",
             true},
        Case{"EmptyValue",
             {"--income", "", "--rate", "3", "--years", "35"},
             "polvenka borrowable: no income: --income takes an amount above 0\n",
             true},
        Case{"ValueMissing",
             {"--rate", "3", "--years", "35", "--income"},
             "polvenka borrowable: --income needs a value\n",
             true},
        Case{"UnknownOption",
             {"--income", "5000000", "--rate", "3", "--years", "35", "--bonus", "1"},
             "polvenka borrowable: unknown option: --bonus\n",
             true},
        Case{"Operand",
             {"5000000", "--rate", "3", "--years", "35"},
             "polvenka borrowable: unexpected argument: 5000000\n",
             true},
        // An income box holds 11 digits, as calc's amount options do.
        Case{"IncomeOfFifteenDigits",
             {"--income", "900000000000000", "--ratio", "100", "--rate", "0", "--years", "99"},
             "polvenka borrowable: --income is not an amount of whole yen (up to 11 digits, with "
             "or without commas): 900000000000000\n",
             true},
        // calc's reader and rules: a repeated option, a missing value, full-width digits,
        // fractional yen, a comma in a rate, a term of 0.
        Case{"GivenTwice",
             {"--income", "5000000", "--income", "6000000", "--rate", "3", "--years", "35"},
             "polvenka borrowable: --income is given twice\n",
             true},
        Case{"ValueMissingBeforeAnOption",
             {"--income", "--ratio", "30", "--rate", "3", "--years", "35"},
             "polvenka borrowable: --income needs a value\n",
             true},
        Case{"FractionalYen",
             {"--income", "5000000.5", "--rate", "3", "--years", "35"},
             "polvenka borrowable: --income is not an amount of whole yen (up to 11 digits, with "
             "or without commas): 5000000.5\n",
             true},
        Case{"RateWithAComma",
             {"--income", "5000000", "--rate", "1,5", "--years", "35"},
             "polvenka borrowable: --rate is written with a decimal point and no comma: 1,5\n",
             true},
        Case{"RateWithTooManyDecimals",
             {"--income", "5000000", "--rate", "0.0000000001", "--years", "35"},
             "polvenka borrowable: --rate has more than 7 decimals: 0.0000000001\n",
             true},
        Case{"YearsZero",
             {"--income", "5000000", "--rate", "3", "--years", "0"},
             "polvenka borrowable: no term: --years takes 1 to 99 years: 0\n",
             true},
        // 4000000 - 3 35 0 as FromFourMillion, typed in full-width digits.
        Case{"FullWidthDigits",
             {"--income", "４００００００", "--rate", "3", "--years", "３５"},
             "返済負担率\t35\n毎月返済額の上限\t116,666\n借入可能額\t30,314,653\n"
             "借入可能額（万円）\t3,030\n"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(BorrowableCommandLanguage, RefusalInJapanese) {
    const std::optional<CommandLineAnswer> answer =
        run({"--income", "5000000", "--rate", "101", "--years", "35"}, Language::Japanese);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->exitStatus, 2);
    EXPECT_EQ(utf8(answer->standardOutput), "");
    EXPECT_EQ(utf8(answer->standardError),
              "polvenka borrowable: --rate が100%を超えています: 101\n");
}

TEST(BorrowableCommandLanguage, HelpNamesEveryOption) {
    for (const Language language : {Language::English, Language::Japanese}) {
        const std::optional<CommandLineAnswer> answer = run({"--help"}, language);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->exitStatus, 0);
        for (const char* option : {"--income", "--ratio", "--rate", "--years", "--other-monthly"})
            EXPECT_NE(utf8(answer->standardOutput).find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace polvenka::app
