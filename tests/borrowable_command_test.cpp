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
             "polvenka borrowable: --income is missing\n",
             true},
        Case{"RateMissing",
             {"--income", "5000000", "--years", "35"},
             "polvenka borrowable: --rate is missing\n",
             true},
        Case{"YearsMissing",
             {"--income", "5000000", "--rate", "3"},
             "polvenka borrowable: --years is missing\n",
             true},
        Case{"IncomeUnreadable",
             {"--income", "5m", "--rate", "3", "--years", "35"},
             "polvenka borrowable: --income is not an amount\n",
             true},
        Case{"RatioAboveHundred",
             {"--income", "5000000", "--ratio", "101", "--rate", "3", "--years", "35"},
             "polvenka borrowable: --ratio is above 100 %\n",
             true},
        Case{"RatioUnreadable",
             {"--income", "5000000", "--ratio", "35%", "--rate", "3", "--years", "35"},
             "polvenka borrowable: --ratio is not a percentage\n",
             true},
        Case{"RateAboveHundred",
             {"--income", "5000000", "--rate", "100.5", "--years", "35"},
             "polvenka borrowable: --rate is above 100 %\n",
             true},
        Case{"RateUnreadable",
             {"--income", "5000000", "--rate", "-1", "--years", "35"},
             "polvenka borrowable: --rate is not a percentage\n",
             true},
        Case{"YearsOutOfRange",
             {"--income", "5000000", "--rate", "3", "--years", "100"},
             "polvenka borrowable: --years must be a whole number from 1 to 99\n",
             true},
        Case{"OtherMonthlyUnreadable",
             {"--income", "5000000", "--rate", "3", "--years", "35", "--other-monthly", "a"},
             "polvenka borrowable: --other-monthly is not an amount\n",
             true},
        Case{"EmptyValue",
             {"--income", "", "--rate", "3", "--years", "35"},
             "polvenka borrowable: --income is empty\n",
             true},
        Case{"ValueMissing",
             {"--rate", "3", "--years", "35", "--income"},
             "polvenka borrowable: --income needs a value\n",
             true},
        Case{"UnknownOption",
             {"--income", "5000000", "--rate", "3", "--years", "35", "--bonus", "1"},
             "polvenka borrowable: unknown argument: --bonus\n",
             true},
        Case{"Operand",
             {"5000000", "--rate", "3", "--years", "35"},
             "polvenka borrowable: unknown argument: 5000000\n",
             true},
        Case{"ResultBeyondAnAmount",
             {"--income", "900000000000000", "--ratio", "100", "--rate", "0", "--years", "99"},
             "polvenka borrowable: the result is beyond the amounts the program can hold\n",
             true}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(BorrowableCommandLanguage, RefusalInJapanese) {
    const std::optional<CommandLineAnswer> answer =
        run({"--income", "5000000", "--rate", "101", "--years", "35"}, Language::Japanese);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->exitStatus, 2);
    EXPECT_EQ(utf8(answer->standardOutput), "");
    EXPECT_EQ(utf8(answer->standardError), "polvenka borrowable: --rate が100%を超えています\n");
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
