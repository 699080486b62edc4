#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace polvenka::app {
namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

QStringList commandLine(const std::vector<const char*>& arguments) {
    QStringList list{QStringLiteral("polvenka")};
    for (const char* argument : arguments) list << QString::fromUtf8(argument);
    return list;
}

// What the arguments should lead to.
enum class Outcome { Window, Help, Version, Refused };

struct Case {
    const char* name;
    std::vector<const char*> arguments;
    Outcome outcome;
    const char* refused = "";  // the arguments named in the refusal
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class CommandLine : public testing::TestWithParam<Case> {};

TEST_P(CommandLine, AnswersAsDocumented) {
    const Case& c = GetParam();
    const std::optional<CommandLineAnswer> answer =
        answerCommandLine(commandLine(c.arguments), Language::English);
    const std::string help =
        utf8(answerCommandLine(commandLine({"--help"}), Language::English)->standardOutput);
    switch (c.outcome) {
        case Outcome::Window:
            EXPECT_FALSE(answer.has_value());
            return;
        case Outcome::Help:
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(answer->exitStatus, 0);
            EXPECT_EQ(utf8(answer->standardOutput), help);
            EXPECT_EQ(utf8(answer->standardError), "");
            return;
        case Outcome::Version:
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(answer->exitStatus, 0);
            EXPECT_EQ(utf8(answer->standardOutput), "Polvenka 1.00\n");
            EXPECT_EQ(utf8(answer->standardError), "");
            return;
        case Outcome::Refused:
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(answer->exitStatus, 2);
            EXPECT_EQ(utf8(answer->standardOutput), "");
            EXPECT_EQ(utf8(answer->standardError),
                      "polvenka: unknown argument: " + std::string(c.refused) + "\n\n" + help);
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    testing::Values(
        Case{"none", {}, Outcome::Window}, Case{"end_of_options_alone", {"--"}, Outcome::Window},
        Case{"version_long", {"--version"}, Outcome::Version},
        Case{"version_short", {"-v"}, Outcome::Version},
        Case{"version_single_dash_word", {"-version"}, Outcome::Version},
        Case{"help_long", {"--help"}, Outcome::Help}, Case{"help_short", {"-h"}, Outcome::Help},
        Case{"help_single_dash_word", {"-help"}, Outcome::Help},
        Case{"help_before_version", {"--help", "--version"}, Outcome::Help},
        Case{"help_after_version", {"--version", "--help"}, Outcome::Help},
        Case{"unknown_long", {"--bogus"}, Outcome::Refused, "--bogus"},
        Case{"unknown_short", {"-x"}, Outcome::Refused, "-x"},
        Case{"unknown_beside_help", {"--help", "--bogus"}, Outcome::Refused, "--bogus"},
        Case{"short_options_not_bundled", {"-hv"}, Outcome::Refused, "-hv"},
        Case{"operand", {"loan.txt"}, Outcome::Refused, "loan.txt"},
        // A plan file opens in the window, which says there if it cannot be read.
        Case{"plan_file", {"家計/案A.polvenka"}, Outcome::Window},
        Case{"plan_file_upper_case", {"A.POLVENKA"}, Outcome::Window},
        Case{"an_existing_file", {"/etc/passwd"}, Outcome::Window},
        Case{"two_plan_files",
             {"a.polvenka", "b.polvenka"},
             Outcome::Refused,
             "a.polvenka b.polvenka"},
        Case{"plan_file_after_an_option",
             {"--version", "a.polvenka"},
             Outcome::Refused,
             "a.polvenka"},
        Case{"option_after_end_of_options", {"--", "-h"}, Outcome::Refused, "-h"},
        Case{"value_given_to_version", {"--version=2"}, Outcome::Refused, "--version=2"},
        Case{"value_given_to_short_help", {"-h=1"}, Outcome::Refused, "-h=1"},
        Case{"qt_platform_option",
             {"-platform", "offscreen"},
             Outcome::Refused,
             "-platform offscreen"},
        Case{"dash_alone", {"-"}, Outcome::Refused, "-"},
        Case{"several_refused", {"--a", "b", "--c"}, Outcome::Refused, "--a b --c"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CommandLineLanguage, HelpAndRefusalInJapanese) {
    const auto help = answerCommandLine(commandLine({"--help"}), Language::Japanese);
    ASSERT_TRUE(help.has_value());
    EXPECT_EQ(utf8(help->standardOutput).rfind("使い方: polvenka [オプション]\n", 0), 0u);
    const auto refused = answerCommandLine(commandLine({"--bogus"}), Language::Japanese);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(utf8(refused->standardError),
              "polvenka: 使えない引数です: --bogus\n\n" + utf8(help->standardOutput));
}

TEST(CommandLineLanguage, VersionIsTheSameInEveryLanguage) {
    const auto version = answerCommandLine(commandLine({"--version"}), Language::Japanese);
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(utf8(version->standardOutput), "Polvenka 1.00\n");
}

struct LanguageCase {
    const char* name;
    QStringList uiLanguages;
    Language expected;
    friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }
};

class MessageLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(MessageLanguage, FollowsTheFirstPreferredLanguage) {
    EXPECT_EQ(messageLanguage(GetParam().uiLanguages), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, MessageLanguage,
    testing::Values(
        LanguageCase{"japanese_in_japan", {QStringLiteral("ja-JP")}, Language::Japanese},
        LanguageCase{"japanese", {QStringLiteral("ja")}, Language::Japanese},
        LanguageCase{"japanese_first",
                     {QStringLiteral("ja-JP"), QStringLiteral("en-US")},
                     Language::Japanese},
        LanguageCase{"english_before_japanese",
                     {QStringLiteral("en-US"), QStringLiteral("ja-JP")},
                     Language::English},
        LanguageCase{"german", {QStringLiteral("de-DE")}, Language::English},
        LanguageCase{"c_locale", {QStringLiteral("C")}, Language::English},
        LanguageCase{"none", {}, Language::English}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace polvenka::app
