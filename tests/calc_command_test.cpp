#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/calc_command.h"
#include "app/calc_events.h"
#include "app/command_line.h"
#include "app/refusal_messages.h"
#include "pages/loan_page.h"
#include "schedule/text/event_summary.h"

namespace polvenka::app {
namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

QStringList calcArguments(const std::vector<const char*>& arguments) {
    QStringList list;
    for (const char* argument : arguments) list << QString::fromUtf8(argument);
    return list;
}

// Schedules in these tests start in January 2027 unless they say otherwise.
CalcAnswer calc(const std::vector<const char*>& arguments, Language language = Language::English) {
    return answerCalc(calcArguments(arguments), language, {2027, 1});
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;
         from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// A CSV file as RFC 4180 reads it: a UTF-8 byte order mark first, records ended by CRLF,
// fields separated by commas, quoted fields with their quotes doubled. Fails the test on
// anything else.
std::vector<std::vector<std::string>> parseCsv(const std::string& bytes) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(bytes.substr(0, 3), bom);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 3; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF at " << i;
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else {
            EXPECT_NE(c, '\n') << "LF without CR at " << i;
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(field.empty() && row.empty()) << "the last record is not ended by CRLF";
    return rows;
}

// --- The page's three results ------------------------------------------------------------

struct ResultCase {
    const char* name;
    std::vector<const char*> arguments;
    const char* output;
    friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }
};

class CalcResults : public testing::TestWithParam<ResultCase> {};

TEST_P(CalcResults, PrintsThePagesThreeResults) {
    const CalcAnswer answer = calc(GetParam().arguments);
    EXPECT_EQ(answer.answer.exitStatus, 0);
    EXPECT_EQ(utf8(answer.answer.standardOutput), GetParam().output);
    EXPECT_EQ(utf8(answer.answer.standardError), "");
    EXPECT_FALSE(answer.csvPath.has_value());
}

// Expected figures: page_reference.py (Python's fractions) with the same entries, e.g.
// page_reference.py loan 30000000 0 35 0.375.
INSTANTIATE_TEST_SUITE_P(
    Pages, CalcResults,
    testing::Values(
        ResultCase{"loan",
                   {"--loan", "30000000", "--years", "35", "--rate", "2.5"},
                   "毎月返済額\t107,249\n賞与増額分\t\n返済総額\t45,044,397\n"},
        ResultCase{"loan_with_commas_and_bonus_part",
                   {"--loan", "30,000,000", "--bonus-part", "10,000,000", "--years", "35", "--rate",
                    "2.5"},
                   "毎月返済額\t71,499\n賞与増額分\t215,194\n返済総額\t45,093,185\n"},
        ResultCase{"loan_all_at_bonus_times",
                   {"--loan", "30,000,000", "--bonus-part", "30,000,000", "--years", "35", "--rate",
                    "2.5"},
                   "毎月返済額\t\n賞与増額分\t645,582\n返済総額\t45,190,761\n"},
        ResultCase{"loan_rate_zero",
                   {"--loan", "30000000", "--years", "35", "--rate", "0"},
                   "毎月返済額\t71,429\n賞与増額分\t\n返済総額\t30,000,000\n"},
        ResultCase{"loan_three_decimal_rate",
                   {"--loan", "30,000,000", "--years", "35", "--rate", "0.375"},
                   "毎月返済額\t76,230\n賞与増額分\t\n返済総額\t32,016,485\n"},
        ResultCase{"loan_rate_longer_than_its_box_but_exact",
                   {"--loan", "30,000,000", "--years", "35", "--rate", "0.37500000"},
                   "毎月返済額\t76,230\n賞与増額分\t\n返済総額\t32,016,485\n"},
        ResultCase{"loan_values_after_equals_in_any_order",
                   {"--rate=2.5", "--years=35", "--loan=30000000"},
                   "毎月返済額\t107,249\n賞与増額分\t\n返済総額\t45,044,397\n"},
        ResultCase{"loan_full_width_digits_as_a_box_takes_them",
                   {"--loan", "３０，０００，０００", "--years", "３５", "--rate", "2.5"},
                   "毎月返済額\t107,249\n賞与増額分\t\n返済総額\t45,044,397\n"},
        ResultCase{"loan_bonus_part_zero_is_none",
                   {"--loan", "30000000", "--bonus-part", "0", "--years", "35", "--rate", "2.5"},
                   "毎月返済額\t107,249\n賞与増額分\t\n返済総額\t45,044,397\n"},
        ResultCase{"loan_largest_ten_digits_at_100_percent",
                   {"--loan", "9,999,999,999", "--years", "1", "--rate", "100"},
                   "毎月返済額\t1,349,957,699\n賞与増額分\t\n返済総額\t16,199,492,384\n"},
        ResultCase{"loan_eleven_digits_as_a_box_holds",
                   {"--loan", "99,999,999,999", "--years", "1", "--rate", "100"},
                   "毎月返済額\t13,499,576,988\n賞与増額分\t\n返済総額\t161,994,923,858\n"},
        ResultCase{"repayment",
                   {"--payment", "100,000", "--years", "35", "--rate", "2.5"},
                   "借入額\t27,972,402\n内、賞与\t\n返済総額\t42,000,000\n"},
        ResultCase{
            "repayment_with_bonus",
            {"--payment", "100000", "--bonus-payment", "500000", "--years", "35", "--rate", "2.5"},
            "借入額\t51,207,240\n内、賞与\t23,234,838\n返済総額\t77,000,000\n"},
        ResultCase{"repayment_bonus_alone",
                   {"--bonus-payment", "500,000", "--years", "35", "--rate", "2.5"},
                   "借入額\t23,234,838\n内、賞与\t23,234,838\n返済総額\t35,000,000\n"},
        ResultCase{"repayment_rate_zero",
                   {"--payment", "100,000", "--years", "35", "--rate", "0"},
                   "借入額\t42,000,000\n内、賞与\t\n返済総額\t42,000,000\n"},
        ResultCase{"repayment_at_both_limits",
                   {"--payment", "833,333,333", "--bonus-payment", "5,000,000,000", "--years", "99",
                    "--rate", "0"},
                   "借入額\t1,979,999,999,604\n内、賞与\t990,000,000,000\n"
                   "返済総額\t1,979,999,999,604\n"}),
    [](const testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// --- Refusals ------------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    std::vector<const char*> arguments;
    Language language;
    const char* message;  // after "polvenka calc: "
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class CalcRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(CalcRefusals, SayWhatIsWrongInOneLineWithStatus2) {
    const RefusalCase& c = GetParam();
    const CalcAnswer answer = calc(c.arguments, c.language);
    EXPECT_EQ(answer.answer.exitStatus, 2);
    EXPECT_EQ(utf8(answer.answer.standardOutput), "");
    EXPECT_EQ(utf8(answer.answer.standardError), "polvenka calc: " + std::string(c.message) + "\n");
    EXPECT_FALSE(answer.csvPath.has_value());
}

constexpr Language en = Language::English;
constexpr Language ja = Language::Japanese;

INSTANTIATE_TEST_SUITE_P(
    Arguments, CalcRefusals,
    testing::Values(
        RefusalCase{"nothing",
                    {},
                    en,
                    "give --loan (loan amount to repayments) or --payment (repayments to loan "
                    "amount)"},
        RefusalCase{"nothing_ja",
                    {},
                    ja,
                    "--loan（借入額→返済額）か --payment（返済額→借入額）を指定してください"},
        RefusalCase{"both_pages",
                    {"--loan", "1000", "--payment", "10", "--years", "1", "--rate", "1"},
                    en,
                    "--loan and --bonus-part go with neither --payment nor --bonus-payment"},
        RefusalCase{"bonus_part_with_bonus_payment",
                    {"--bonus-part", "1000", "--bonus-payment", "10", "--years", "1"},
                    en,
                    "--loan and --bonus-part go with neither --payment nor --bonus-payment"},
        RefusalCase{"unknown_option", {"--loan", "1", "--bogus"}, en, "unknown option: --bogus"},
        RefusalCase{"unknown_option_ja", {"--bogus=1"}, ja, "使えないオプションです: --bogus=1"},
        RefusalCase{"operand", {"--loan", "1", "30000000"}, en, "unexpected argument: 30000000"},
        RefusalCase{"end_of_options", {"--"}, en, "unexpected argument: --"},
        RefusalCase{"single_dash_option", {"-loan", "1"}, en, "unexpected argument: -loan"},
        RefusalCase{
            "missing_value_at_the_end", {"--years", "35", "--loan"}, en, "--loan needs a value"},
        RefusalCase{"missing_value_before_an_option",
                    {"--loan", "--years", "35"},
                    en,
                    "--loan needs a value"},
        RefusalCase{"missing_value_ja", {"--rate"}, ja, "--rate に値がありません"},
        RefusalCase{"given_twice", {"--loan", "1", "--loan", "2"}, en, "--loan is given twice"},
        RefusalCase{"value_to_a_switch",
                    {"--loan", "1", "--schedule=yes"},
                    en,
                    "--schedule takes no value"},
        RefusalCase{"schedule_and_summary",
                    {"--loan", "1000", "--years", "1", "--rate", "1", "--schedule", "--summary"},
                    en,
                    "--schedule and --summary go one at a time"},
        // Entries the boxes would not hold.
        RefusalCase{"amount_with_decimals",
                    {"--loan", "1000.5", "--years", "1", "--rate", "1"},
                    en,
                    "--loan is not an amount of whole yen (up to 11 digits, with or without "
                    "commas): 1000.5"},
        RefusalCase{"amount_negative",
                    {"--payment", "-5", "--years", "1", "--rate", "1"},
                    ja,
                    "--payment が円単位の金額（11桁まで、カンマは付けても付けなくても可）では"
                    "ありません: -5"},
        RefusalCase{"amount_of_twelve_digits",
                    {"--loan", "100,000,000,000", "--years", "1", "--rate", "1"},
                    en,
                    "--loan is not an amount of whole yen (up to 11 digits, with or without "
                    "commas): 100,000,000,000"},
        RefusalCase{"amount_with_a_space",
                    {"--loan", "1000", "--bonus-part", "1 000", "--years", "1", "--rate", "1"},
                    en,
                    "--bonus-part is not an amount of whole yen (up to 11 digits, with or "
                    "without commas): 1 000"},
        RefusalCase{"years_of_three_digits",
                    {"--loan", "1000", "--years", "100", "--rate", "1"},
                    en,
                    "--years is not a term of 1 to 99 years: 100"},
        RefusalCase{"years_with_a_point",
                    {"--loan", "1000", "--years", "1.5", "--rate", "1"},
                    ja,
                    "--years が1から99までの年数ではありません: 1.5"},
        RefusalCase{"rate_with_a_comma",
                    {"--loan", "1000", "--years", "1", "--rate", "2,5"},
                    en,
                    "--rate is written with a decimal point and no comma: 2,5"},
        // What the pages refuse.
        RefusalCase{"loan_missing",
                    {"--bonus-part", "1000", "--years", "1", "--rate", "1"},
                    en,
                    "no loan amount: --loan takes an amount above 0"},
        RefusalCase{"loan_zero",
                    {"--loan", "0", "--years", "1", "--rate", "1"},
                    ja,
                    "借入額がありません: --loan に0より大きい額を指定してください: 0"},
        RefusalCase{"payments_zero",
                    {"--payment", "0", "--bonus-payment", "0", "--years", "1", "--rate", "1"},
                    en,
                    "no repayment: --payment or --bonus-payment takes an amount above 0: "
                    "--payment 0, --bonus-payment 0"},
        RefusalCase{"years_missing",
                    {"--loan", "1000", "--rate", "1"},
                    en,
                    "no term: --years takes 1 to 99 years"},
        RefusalCase{"years_zero",
                    {"--payment", "1000", "--years", "0", "--rate", "1"},
                    en,
                    "no term: --years takes 1 to 99 years: 0"},
        RefusalCase{"rate_missing",
                    {"--loan", "1000", "--years", "1"},
                    ja,
                    "利率がありません: --rate に年利率（％）を指定してください"},
        RefusalCase{"rate_empty",
                    {"--loan", "1000", "--years", "1", "--rate", ""},
                    en,
                    "no rate: --rate takes the annual rate in percent"},
        RefusalCase{"rate_above_100",
                    {"--loan", "1000", "--years", "1", "--rate", "100.01"},
                    en,
                    "--rate is above 100 percent: 100.01"},
        RefusalCase{"rate_negative",
                    {"--loan", "1000", "--years", "1", "--rate", "-1"},
                    en,
                    "--rate is below 0 percent: -1"},
        RefusalCase{"rate_negative_ja",
                    {"--loan", "1000", "--years", "1", "--rate", "-1"},
                    ja,
                    "--rate が0%未満です: -1"},
        RefusalCase{"rate_of_two_points",
                    {"--loan", "1000", "--years", "1", "--rate", "1.2.3"},
                    en,
                    "--rate is not a number: 1.2.3"},
        RefusalCase{"rate_beyond_seven_decimals",
                    {"--loan", "1000", "--years", "1", "--rate", "0.00000001"},
                    en,
                    "--rate has more than 7 decimals: 0.00000001"},
        // In range, but with more decimals than a rate carries: said as such.
        RefusalCase{"rate_of_ten_decimals_ja",
                    {"--loan", "1000", "--years", "1", "--rate", "0.0000000001"},
                    ja,
                    "--rate の小数が7桁を超えています: 0.0000000001"},
        RefusalCase{"bonus_part_above_loan",
                    {"--loan", "10,000,000", "--bonus-part", "10,000,001", "--years", "35",
                     "--rate", "2.5"},
                    en,
                    "--bonus-part is more than the loan amount (--loan): --bonus-part 10,000,001, "
                    "--loan 10,000,000"},
        RefusalCase{"monthly_above_limit",
                    {"--payment", "833,333,334", "--years", "35", "--rate", "2.5"},
                    en,
                    "--payment is more than 833,333,333 yen: 833,333,334"},
        RefusalCase{"bonus_above_limit",
                    {"--bonus-payment", "5,000,000,001", "--years", "35", "--rate", "2.5"},
                    ja,
                    "--bonus-payment（賞与増額分）が5,000,000,000円を超えています: 5,000,000,001"},
        // The schedule's dates.
        RefusalCase{"start_month_13",
                    {"--loan", "1000", "--years", "1", "--rate", "1", "--start", "2027-13"},
                    en,
                    "--start is not a month from 1900-01 to 9999-12 as YYYY-MM: 2027-13"},
        RefusalCase{"start_two_digit_year",
                    {"--loan", "1000", "--years", "1", "--rate", "1", "--start", "27-01"},
                    en,
                    "--start is not a month from 1900-01 to 9999-12 as YYYY-MM: 27-01"},
        RefusalCase{"start_before_1900",
                    {"--loan", "1000", "--years", "1", "--rate", "1", "--start", "1899-12"},
                    en,
                    "--start is not a month from 1900-01 to 9999-12 as YYYY-MM: 1899-12"},
        RefusalCase{"start_with_a_slash",
                    {"--loan", "1000", "--years", "1", "--rate", "1", "--start", "2027/01"},
                    ja,
                    "--start が YYYY-MM 形式の1900-01から9999-12までの年月ではありません: "
                    "2027/01"},
        RefusalCase{"bonus_months_the_same",
                    {"--loan", "1000", "--years", "1", "--rate", "1", "--bonus-months", "6,6"},
                    en,
                    "--bonus-months is not two different months from 1 to 12 as M,M: 6,6"},
        RefusalCase{"bonus_month_zero",
                    {"--loan", "1000", "--years", "1", "--rate", "1", "--bonus-months", "0,12"},
                    en,
                    "--bonus-months is not two different months from 1 to 12 as M,M: 0,12"},
        RefusalCase{"one_bonus_month",
                    {"--loan", "1000", "--years", "1", "--rate", "1", "--bonus-months", "6"},
                    en,
                    "--bonus-months is not two different months from 1 to 12 as M,M: 6"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(CalcRefusalMessages, EveryRefusalHasItsOwnLineInEachLanguage) {
    for (const Language language : {Language::English, Language::Japanese}) {
        QStringList seen;
        for (int r = 0; r <= static_cast<int>(Refusal::OutOfRange); ++r) {
            const QString message = refusalMessage(static_cast<Refusal>(r), language);
            EXPECT_FALSE(message.isEmpty()) << r;
            EXPECT_FALSE(message.contains(QLatin1Char('\n'))) << r;
            EXPECT_FALSE(seen.contains(message)) << r << ": " << utf8(message);
            seen << message;
        }
    }
    EXPECT_NE(refusalMessage(Refusal::OutOfRange, Language::English),
              refusalMessage(Refusal::OutOfRange, Language::Japanese));
}

// --- Help ----------------------------------------------------------------------------------

TEST(CalcHelp, HelpWinsOverEverythingElseGiven) {
    for (const std::vector<const char*>& arguments :
         {std::vector<const char*>{"--help"}, {"-h"}, {"--loan", "1000", "--help"}}) {
        const CalcAnswer answer = calc(arguments);
        EXPECT_EQ(answer.answer.exitStatus, 0);
        EXPECT_EQ(answer.answer.standardOutput, calcUsage(Language::English));
        EXPECT_EQ(answer.answer.standardError, QString());
    }
    EXPECT_EQ(calc({"--help"}, Language::Japanese).answer.standardOutput,
              calcUsage(Language::Japanese));
    EXPECT_TRUE(calcUsage(Language::Japanese).startsWith(QStringLiteral("使い方: polvenka calc ")));
    // Every option that calc reads is described.
    for (const char* option : {"--loan", "--bonus-part", "--payment", "--bonus-payment", "--years",
                               "--rate", "--schedule", "--summary", "--csv", "--start",
                               "--bonus-months", "--prepay", "--prepay-every", "--rate-change",
                               "--payment-rules", "--unpaid-interest", "--method", "--help"})
        for (const Language language : {Language::English, Language::Japanese})
            EXPECT_TRUE(calcUsage(language).contains(QLatin1String(option))) << option;
}

TEST(CalcHelp, TheProgramsCommandLineLeadsToCalc) {
    const QStringList program{QStringLiteral("polvenka"), QStringLiteral("calc")};
    const auto answer =
        answerCommandLine(program + QStringList{QStringLiteral("--help")}, Language::English);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->standardOutput, calcUsage(Language::English));
    const auto refused = answerCommandLine(program, Language::English);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->exitStatus, 2);
    const auto results = answerCommandLine(
        program + calcArguments({"--loan", "30000000", "--years", "35", "--rate", "2.5"}),
        Language::English);
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(utf8(results->standardOutput),
              "毎月返済額\t107,249\n賞与増額分\t\n返済総額\t45,044,397\n");
    const auto help = answerCommandLine({QStringLiteral("polvenka"), QStringLiteral("--help")},
                                        Language::English);
    EXPECT_TRUE(help->standardOutput.contains(QStringLiteral("\n  calc ")));
}

// --- The schedule --------------------------------------------------------------------------

// 30,000,000 of which 10,000,000 at bonus times, 35 years, 1.5 %. Expected figures:
// schedule_reference.py 20000000 35 1.5 12 and 10000000 35 1.5 2, and
// page_reference.py loan 30000000 10000000 35 1.5 (Python's fractions).
const std::vector<const char*> kPage1 = {"--loan",  "30,000,000", "--bonus-part", "10,000,000",
                                         "--years", "35",         "--rate",       "1.5"};

std::vector<const char*> page1With(std::initializer_list<const char*> more) {
    std::vector<const char*> arguments = kPage1;
    arguments.insert(arguments.end(), more);
    return arguments;
}

TEST(CalcSchedule, EveryInstalmentTabSeparatedWithTitlesAndTotals) {
    const CalcAnswer answer = calc(page1With({"--schedule"}));
    ASSERT_EQ(answer.answer.exitStatus, 0) << utf8(answer.answer.standardError);
    const std::vector<std::string> lines = split(utf8(answer.answer.standardOutput), "\n");
    // The titles, 420 monthly and 70 bonus instalments, the totals, and the final line end.
    ASSERT_EQ(lines.size(), 1u + 490u + 1u + 1u);
    EXPECT_EQ(lines.back(), "");
    // 回 a number, what marks it (賞与, 合計) in 区分 beside it.
    EXPECT_EQ(lines[0], "回\t区分\t年月\t返済額\t元金\t利息\t残高");
    EXPECT_EQ(lines[1], "1\t\t2027年1月\t61237\t36237\t25000\t29963763");
    EXPECT_EQ(lines[2], "2\t\t2027年2月\t61237\t36283\t24954\t29927480");
    EXPECT_EQ(lines[7], "1\t賞与\t2027年6月\t184146\t109146\t75000\t29672748");
    const std::vector<std::string> totals = split(lines[491], "\t");
    ASSERT_EQ(totals.size(), 7u);
    EXPECT_EQ(totals[0], "");
    EXPECT_EQ(totals[1], "合計");
    EXPECT_EQ(totals[3], std::to_string(25719197 + 12890211));
    EXPECT_EQ(totals[4], "30000000");
    EXPECT_EQ(totals[5], std::to_string(5719197 + 2890211));
    EXPECT_EQ(split(lines[490], "\t")[6], "0");
}

TEST(CalcSchedule, StartAndBonusMonthsAsGiven) {
    // No --start: the start handed in (next month, when the program runs).
    const CalcAnswer answer =
        answerCalc(calcArguments(page1With({"--schedule"})), Language::English, {2031, 11});
    const std::vector<std::string> byDefault = split(utf8(answer.answer.standardOutput), "\n");
    EXPECT_EQ(split(byDefault[1], "\t")[2], "2031年11月");
    // December's monthly instalment, then the first bonus one (6 and 12 by default).
    EXPECT_EQ(split(byDefault[2], "\t")[0], "2");
    EXPECT_EQ(split(byDefault[3], "\t")[0], "1");
    EXPECT_EQ(split(byDefault[3], "\t")[1], "賞与");
    EXPECT_EQ(split(byDefault[3], "\t")[2], "2031年12月");

    const std::vector<std::string> given =
        split(utf8(calc(page1With({"--schedule", "--start", "2028-4", "--bonus-months", "9,3"}))
                       .answer.standardOutput),
              "\n");
    EXPECT_EQ(split(given[1], "\t")[2], "2028年4月");
    // Six monthly instalments (April to September), then the first bonus one in September.
    EXPECT_EQ(split(given[6], "\t")[0], "6");
    EXPECT_EQ(split(given[7], "\t")[0], "1");
    EXPECT_EQ(split(given[7], "\t")[1], "賞与");
    EXPECT_EQ(split(given[7], "\t")[2], "2028年9月");
}

TEST(CalcSchedule, SummaryTotalsAddUpAndExplainTheDifference) {
    const CalcAnswer answer = calc(page1With({"--summary"}));
    ASSERT_EQ(answer.answer.exitStatus, 0) << utf8(answer.answer.standardError);
    // The page's results, then the schedule's totals and the difference of the whole-yen
    // schedule from the page's four-place total 38,609,740.064 (page_reference.py gives the
    // four-place payments 61,236.8879 and 184,146.3878: 420 and 70 of them).
    EXPECT_EQ(utf8(answer.answer.standardOutput),
              "毎月返済額\t61,237\n"
              "賞与増額分\t184,146\n"
              "返済総額\t38,609,740\n"
              "毎月分 返済額\t25,719,197\n"
              "毎月分 元金\t20,000,000\n"
              "毎月分 利息\t5,719,197\n"
              "賞与分 返済額\t12,890,211\n"
              "賞与分 元金\t10,000,000\n"
              "賞与分 利息\t2,890,211\n"
              "合計 返済額\t38,609,408\n"
              "合計 元金\t30,000,000\n"
              "合計 利息\t8,609,408\n"
              "返済総額との差\t-332\n");
}

// The files a test writes, in a folder of their own.
class CalcCsv : public testing::Test {
  protected:
    QTemporaryDir folder;
    mode_t savedMask = umask(022);
    ~CalcCsv() override { umask(savedMask); }

    std::string read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << utf8(path);
        return file.readAll().toStdString();
    }
};

TEST_F(CalcCsv, FileHoldsTheSameTableAsTheTabSeparatedText) {
    const QString path = folder.filePath(QStringLiteral("返済予定表.csv"));
    std::vector<const char*> arguments = page1With({"--start", "2027-01", "--csv"});
    const std::string pathText = utf8(path);
    arguments.push_back(pathText.c_str());
    const CommandLineAnswer answer = runCalc(calcArguments(arguments), Language::English);
    EXPECT_EQ(answer.exitStatus, 0);
    EXPECT_EQ(utf8(answer.standardError), "");
    // The results are printed as without --csv.
    EXPECT_EQ(utf8(answer.standardOutput),
              "毎月返済額\t61,237\n賞与増額分\t184,146\n返済総額\t38,609,740\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("返済予定表.csv")});

    // The loan's conditions and an empty line, then the table.
    const std::vector<std::vector<std::string>> all = parseCsv(read(path));
    ASSERT_GT(all.size(), 11u);
    EXPECT_EQ(all[0], (std::vector<std::string>{"計算", "借入額→返済額"}));
    EXPECT_EQ(all[1], (std::vector<std::string>{"借入額", "30,000,000円"}));
    EXPECT_EQ(all[6], (std::vector<std::string>{"返済開始", "2027年1月"}));
    EXPECT_EQ(all[10], std::vector<std::string>{""});
    const std::vector<std::vector<std::string>> rows(all.begin() + 11, all.end());
    const std::vector<std::string> lines =
        split(utf8(calc(page1With({"--schedule"})).answer.standardOutput), "\n");
    ASSERT_EQ(rows.size(), lines.size() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], split(lines[i], "\t")) << i;
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "", "2027年1月", "61237", "36237", "25000",
                                                 "29963763"}));

    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(CalcCsv, ModeIsWhatTheUmaskLeaves) {
    umask(027);
    const std::string path = utf8(folder.filePath(QStringLiteral("plan.csv")));
    const CommandLineAnswer answer =
        runCalc(calcArguments(page1With({"--csv", path.c_str()})), Language::English);
    ASSERT_EQ(answer.exitStatus, 0) << utf8(answer.standardError);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(CalcCsv, ReplacesAFileWhole) {
    const QString path = folder.filePath(QStringLiteral("plan.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(std::string(1'000'000, 'x').c_str());
    old.close();
    const std::string pathText = utf8(path);
    const CommandLineAnswer answer =
        runCalc(calcArguments({"--loan", "1,000,000", "--years", "1", "--rate", "1", "--csv",
                               pathText.c_str()}),
                Language::English);
    ASSERT_EQ(answer.exitStatus, 0) << utf8(answer.standardError);
    // The ten conditions, an empty line, the titles, 12 instalments and the totals: nothing of
    // the longer file it replaced.
    EXPECT_EQ(parseCsv(read(path)).size(), 10u + 1u + 14u);
}

// A full disk is said in words, and the file there stays as it was. Run in a child process with
// a small file system of its own, where a mount namespace can be made here.
TEST_F(CalcCsv, AFullDiskIsSaidInWords) {
    const std::string dir = utf8(folder.path());
    const std::string path = dir + "/plan.csv";
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=8k") != 0)
            _exit(255);
        FILE* old = std::fopen(path.c_str(), "w");
        if (!old || std::fputs("old", old) < 0 || std::fclose(old) != 0) _exit(254);
        const CommandLineAnswer answer =
            runCalc(calcArguments(page1With({"--csv", path.c_str()})), Language::English);
        const bool said = answer.exitStatus == 2 &&
                          utf8(answer.standardError) == "polvenka calc: --csv: cannot write " +
                                                            path +
                                                            ": no space is left on the disk\n";
        QFile kept(QString::fromStdString(path));
        const bool oldKept = kept.open(QIODevice::ReadOnly) && kept.readAll() == "old";
        _exit(said && oldKept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 255) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A save target that exists and is not a regular file is refused by name and left as it is.
TEST_F(CalcCsv, DevicesAndPipesAreRefusedByName) {
    const std::string fifo = utf8(folder.filePath(QStringLiteral("pipe")));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        Language language;
        std::string message;
    };
    for (const Case& c :
         {Case{"/dev/null", Language::English,
               "polvenka calc: --csv: cannot write /dev/null: it is not a regular file (a "
               "device, a pipe or a socket)\n"},
          Case{fifo, Language::Japanese,
               "polvenka calc: --csv: " + fifo +
                   " に書き込めません: 保存先はデバイスやパイプなどで、通常のファイルではありませ"
                   "ん。\n"}}) {
        const CommandLineAnswer answer =
            runCalc(calcArguments(page1With({"--csv", c.path.c_str()})), c.language);
        EXPECT_EQ(answer.exitStatus, 2);
        EXPECT_EQ(utf8(answer.standardOutput), "");
        EXPECT_EQ(utf8(answer.standardError), c.message);
    }
    struct stat status {};
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    ASSERT_EQ(stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("pipe")});
}

// A file name that is not text in the system's encoding would be written under another name:
// the command line refuses it and writes nothing.
TEST_F(CalcCsv, NamesNotInTheSystemsEncodingAreRefused) {
    QList<QByteArray> arguments{"polvenka", "calc",   "--loan", "1000000", "--years",
                                "1",        "--rate", "1",      "--csv"};
    arguments << QFile::encodeName(folder.path()) + "/\xff\xfe.csv";
    const std::optional<CommandLineAnswer> answer = answerCommandLine(arguments, Language::English);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->exitStatus, 2);
    EXPECT_EQ(utf8(answer->standardOutput), "");
    EXPECT_EQ(utf8(answer->standardError)
                  .rfind("polvenka: an argument is not text in the system's encoding: ", 0),
              0u);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    // The same name in UTF-8 is written under its own bytes.
    arguments.back() = QFile::encodeName(folder.path()) + "/\xe8\xa8\x88.csv";
    const std::optional<CommandLineAnswer> written =
        answerCommandLine(arguments, Language::English);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->exitStatus, 0) << utf8(written->standardError);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("計.csv")});
}

TEST_F(CalcCsv, UnwritablePathIsRefusedAndLeavesNothing) {
    const QString path = folder.filePath(QStringLiteral("missing/plan.csv"));
    const std::string pathText = utf8(path);
    for (const Language language : {Language::English, Language::Japanese}) {
        const CommandLineAnswer answer =
            runCalc(calcArguments(page1With({"--csv", pathText.c_str()})), language);
        EXPECT_EQ(answer.exitStatus, 2);
        EXPECT_EQ(utf8(answer.standardOutput), "");
        const std::string error = utf8(answer.standardError);
        const std::string expectedStart =
            language == Language::English
                ? "polvenka calc: --csv: cannot write " + pathText + ": "
                : "polvenka calc: --csv: " + pathText + " に書き込めません: ";
        EXPECT_EQ(error.rfind(expectedStart, 0), 0u) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        EXPECT_EQ(error.back(), '\n');
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());

    // A refused calculation writes no file either.
    const std::string refusedPath = utf8(folder.filePath(QStringLiteral("refused.csv")));
    const CommandLineAnswer refused =
        runCalc(calcArguments({"--loan", "1000", "--years", "100", "--rate", "1", "--csv",
                               refusedPath.c_str()}),
                Language::English);
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(refusedPath)));
}

// --- The schedule's events -----------------------------------------------------------------

using schedule::Events;
using schedule::PrepaymentKind;

// 30,000,000 over 35 years at 1.5 % from January 2027, all repaid monthly: 420 instalments of
// 91,855 (schedule_reference.py 30000000 35 1.5 12), total interest 8,579,007.
const std::vector<const char*> kPage2 = {"--loan", "30,000,000", "--years", "35",
                                         "--rate", "1.5",        "--start", "2027-01"};

Money yen(std::int64_t amount) { return Money::fromRaw(amount * Money::kScale); }

// The schedule of a loan and its events, drawn up here from typed events as the engine takes
// them, for what calc prints to be checked against.
schedule::Schedule simulated(const std::vector<const char*>& page, const Events& events) {
    LoanFields fields;
    for (std::size_t i = 0; i + 1 < page.size(); i += 2) {
        const std::string option = page[i];
        std::string* box = option == "--loan"         ? &fields.txtMoney
                           : option == "--bonus-part" ? &fields.txtMoneyB
                           : option == "--years"      ? &fields.txtYear
                           : option == "--rate"       ? &fields.txtRate
                                                      : nullptr;
        if (box) *box = page[i + 1];
    }
    const Answer answer = LoanPage::calculate(fields);
    EXPECT_TRUE(answer.quote.has_value());
    const schedule::Outcome outcome =
        schedule::simulate(schedule::planOf(*answer.quote), {{2027, 1}, {6, 12}}, events);
    EXPECT_TRUE(outcome.schedule.has_value());
    return outcome.schedule.value_or(schedule::Schedule{});
}

std::string lines(const std::vector<schedule::SummaryLine>& summary) {
    std::string text;
    for (const auto& [caption, figure] : summary) text += caption + "\t" + figure + "\n";
    return text;
}

struct EventCase {
    const char* name;
    std::vector<const char*> page;
    std::vector<const char*> events;  // the options
    Events typed;                     // what they stand for
    bool methodChosen;
    // Lines of the summary worked out apart from the code (see each case's source).
    std::vector<const char*> byHand;
    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

class CalcEvents : public testing::TestWithParam<EventCase> {};

TEST_P(CalcEvents, SummaryAddsWhatTheEventsChange) {
    const EventCase& c = GetParam();
    std::vector<const char*> arguments = c.page;
    arguments.push_back("--summary");
    arguments.insert(arguments.end(), c.events.begin(), c.events.end());
    const CalcAnswer answer = calc(arguments);
    ASSERT_EQ(answer.answer.exitStatus, 0) << utf8(answer.answer.standardError);
    const std::string output = utf8(answer.answer.standardOutput);

    const schedule::Schedule s = simulated(c.page, c.typed);
    EXPECT_EQ(s.all.principal, yen(30'000'000));
    const std::string events = lines(schedule::prepaymentSummary(s)) +
                               lines(schedule::rateSummary(s)) +
                               (c.methodChosen ? lines(schedule::methodSummary(s)) : std::string());
    EXPECT_FALSE(events.empty());
    // The page's three results and the schedule's ten totals, then the events' lines.
    const std::vector<std::string> all = split(output, "\n");
    ASSERT_GT(all.size(), 14u);
    EXPECT_EQ(all[11], "合計 利息\t" + schedule::formatYen(s.all.interest));
    // The page's total is of the loan without events: a sentence says so, no difference. The
    // level method chosen is no event.
    if (c.typed == Events{})
        EXPECT_EQ(all[12].rfind("返済総額との差\t", 0), 0u) << all[12];
    else
        EXPECT_EQ(
            all[12],
            "返済総額について\tこの表は返済方法・繰上げ返済・金利の変更を反映しています。画面の返"
            "済総額 " +
                all[2].substr(all[2].find('\t') + 1) + "円は、それらのない元利均等返済の額です。");
    std::string head;
    for (std::size_t i = 0; i < 13; ++i) head += all[i] + "\n";
    EXPECT_EQ(output, head + events);
    for (const char* line : c.byHand)
        EXPECT_NE(output.find(std::string(line) + "\n"), std::string::npos) << line;
}

Events prepaying(std::vector<schedule::Prepayment> rows) {
    Events e;
    e.prepayments = std::move(rows);
    return e;
}

Events rateChanging(std::vector<schedule::RateChange> changes, schedule::PaymentRules rules,
                    schedule::UnpaidInterest unpaid) {
    Events e;
    e.rateChanges = std::move(changes);
    e.paymentRules = rules;
    e.unpaidInterest = unpaid;
    return e;
}

Events byMethod(schedule::Method method) {
    Events e;
    e.method = method;
    return e;
}

constexpr auto kShorten = PrepaymentKind::ShortenTerm;
constexpr auto kReduce = PrepaymentKind::LowerPayment;
constexpr auto k5y125 = schedule::PaymentRules::FiveYearsAnd125Percent;
constexpr auto kLast = schedule::UnpaidInterest::WithLastInstalment;
constexpr auto kFirst = schedule::UnpaidInterest::FirstFromLaterInstalments;

Rate percent(const char* text) { return *parseRate(text); }

// Figures by hand: Python's fractions over schedule_reference.py's rows of 30000000 35 1.5 12.
// 期間短縮 after instalment 12 with 1,000,000 asked: the principal parts of instalments 13 to 29
// add up to 947,438 (with the 30th, more than asked), and their interest parts to 614,097.
// 返済額軽減: the balance after instalment 12 less 1,000,000, repaid over 408 instalments at
// 1.5 % (level payment rounded down: 88,724): total interest 8,301,904, 277,103 less.
// 元金均等: 30,000,000 // 420 = 71,428 a month, the 240 yen left over in the first; interest on
// the falling balance adds up to 7,893,478.
INSTANTIATE_TEST_SUITE_P(
    Options, CalcEvents,
    testing::Values(
        EventCase{"shorten",
                  kPage2,
                  {"--prepay", "12:1000000:shorten"},
                  prepaying({{12, yen(1'000'000), kShorten, {}}}),
                  false,
                  {"繰上げ返済額（実際）\t947,438円", "利息軽減額\t614,097円", "短縮期間\t17か月",
                   "完済年月\t2060年7月", "繰上げ返済額（指定）\t1,000,000円"}},
        EventCase{"reduce_with_commas",
                  kPage2,
                  {"--prepay=12:1,000,000:reduce"},
                  prepaying({{12, yen(1'000'000), kReduce, {}}}),
                  false,
                  {"利息軽減額\t277,103円", "短縮期間\t0か月", "軽減後の毎月返済額\t88,724円"}},
        EventCase{"two_prepayments_and_recurring_ones_in_the_order_given",
                  kPage2,
                  {"--prepay-every", "5:24:500000:shorten:204", "--prepay", "12:1000000:shorten",
                   "--prepay", "36:2000000:reduce"},
                  prepaying({{24, yen(500'000), kShorten, {}, 5, 204},
                             {12, yen(1'000'000), kShorten, {}},
                             {36, yen(2'000'000), kReduce, {}}}),
                  false,
                  {}},
        EventCase{"recurring_every_year_to_the_end",
                  kPage2,
                  {"--prepay-every", "1:6:10000:reduce"},
                  prepaying({{6, yen(10'000), kReduce, {}, 1, 420}}),
                  false,
                  {}},
        // schedule_reference.py events --loan 30000000 --bonus-part 10000000 --years 35 --rate
        // 1.5 --payment-rounding down --prepay 12:1000000:reduce: 61,236.89 rounded down to
        // 61,236, then lowered.
        EventCase{
            "payment_rounded_down",
            {"--loan", "30,000,000", "--bonus-part", "10,000,000", "--years", "35", "--rate", "1.5",
             "--start", "2027-01"},
            {"--payment-rounding", "down", "--prepay", "12:1000000:reduce"},
            [] {
                Events e = prepaying({{12, yen(1'000'000), kReduce, {}}});
                e.paymentRounding = schedule::PaymentRounding::Down;
                return e;
            }(),
            false,
            {"合計 利息\t8,332,309", "利息軽減額\t277,235円", "軽減後の毎月返済額\t58,106円"}},
        EventCase{"reduce_with_a_bonus_share",
                  kPage1,
                  {"--prepay", "12:1000000:reduce:300,000"},
                  prepaying({{12, yen(1'000'000), kReduce, yen(300'000)}}),
                  false,
                  {}},
        EventCase{"rate_rise_with_the_rules_by_default",
                  kPage2,
                  {"--rate-change", "13:3"},
                  rateChanging({{13, percent("3")}}, k5y125, kLast),
                  false,
                  {}},
        EventCase{"rate_rise_without_the_rules",
                  kPage2,
                  {"--rate-change", "13:3", "--payment-rules", "none"},
                  rateChanging({{13, percent("3")}}, schedule::PaymentRules::None, kLast),
                  false,
                  {}},
        EventCase{"unpaid_interest_with_the_last_instalment",
                  kPage2,
                  {"--rate-change", "13:10", "--rate-change", "241:0.5", "--payment-rules", "5y125",
                   "--unpaid-interest", "last"},
                  rateChanging({{13, percent("10")}, {241, percent("0.5")}}, k5y125, kLast),
                  false,
                  {}},
        EventCase{
            "unpaid_interest_first",
            kPage2,
            {"--rate-change", "13:10", "--rate-change", "241:0.5", "--unpaid-interest", "first"},
            rateChanging({{13, percent("10")}, {241, percent("0.5")}}, k5y125, kFirst),
            false,
            {}},
        EventCase{"equal_principal",
                  kPage2,
                  {"--method", "equal-principal"},
                  byMethod(schedule::Method::EqualPrincipal),
                  true,
                  {"合計 利息\t7,893,478", "初回返済額（元利均等返済）\t91,855円",
                   "利息総額（元利均等返済）\t8,579,007円"}},
        EventCase{"level_chosen_against_equal_principal",
                  kPage2,
                  {"--method", "level"},
                  byMethod(schedule::Method::Level),
                  true,
                  {"合計 利息\t8,579,007", "利息総額（元金均等返済）\t7,893,478円",
                   "初回返済額（元金均等返済）\t109,168円"}},
        EventCase{"equal_principal_with_prepayment_and_rate_change",
                  kPage2,
                  {"--method", "equal-principal", "--prepay", "24:3000000:reduce", "--rate-change",
                   "61:2.125"},
                  [] {
                      Events e = byMethod(schedule::Method::EqualPrincipal);
                      e.prepayments = {{24, yen(3'000'000), kReduce, {}}};
                      e.rateChanges = {{61, percent("2.125")}};
                      return e;
                  }(),
                  true,
                  {}}),
    [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// The summary's figures are those of the table's rows: the bonus payment after a 返済額軽減 with a
// bonus share is the next bonus row's; what a payoff pays is its row's 返済額, the unpaid interest
// it settles its 利息.
TEST(CalcEventsOutput, SummaryAgreesWithTheTableRows) {
    const auto rowsOf = [](std::vector<const char*> arguments) {
        arguments.push_back("--schedule");
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : split(utf8(calc(arguments).answer.standardOutput), "\n"))
            rows.push_back(split(line, "\t"));
        return rows;
    };
    const auto summaryOf = [](std::vector<const char*> arguments) {
        arguments.push_back("--summary");
        return utf8(calc(arguments).answer.standardOutput);
    };
    const auto grouped = [](const std::string& digits) {
        return schedule::formatYen(yen(std::stoll(digits))) + "円";
    };

    const std::vector<const char*> share = page1With({"--prepay", "12:1000000:reduce:300,000"});
    const auto shareRows = rowsOf(share);
    std::size_t prepayment = 0;
    while (prepayment < shareRows.size() && shareRows[prepayment][1] != "繰上") ++prepayment;
    std::size_t bonus = prepayment;
    while (bonus < shareRows.size() && shareRows[bonus][1] != "賞与") ++bonus;
    ASSERT_LT(bonus, shareRows.size());
    EXPECT_NE(summaryOf(share).find("軽減後の賞与返済額\t" + grouped(shareRows[bonus][3]) + "\n"),
              std::string::npos);

    // Unpaid interest builds at 10 % from instalment 13; instalment 24's prepayment repays all.
    const std::vector<const char*> payoff = {"--loan",          "30,000,000",
                                             "--years",         "35",
                                             "--rate",          "1",
                                             "--start",         "2027-01",
                                             "--rate-change",   "13:10",
                                             "--payment-rules", "5y125",
                                             "--prepay",        "24:40,000,000:reduce"};
    const auto payoffRows = rowsOf(payoff);
    const auto row = std::find_if(payoffRows.begin(), payoffRows.end(),
                                  [](const auto& r) { return r.size() > 1 && r[1] == "繰上"; });
    ASSERT_NE(row, payoffRows.end());
    ASSERT_NE((*row)[5], "");
    const std::string summary = summaryOf(payoff);
    EXPECT_NE(summary.find("繰上げ返済額（実際）\t" + grouped((*row)[3]) + "\n"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("内、未払利息の精算\t" + grouped((*row)[5]) + "\n"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("繰上げ返済額（指定）\t40,000,000円\n"), std::string::npos) << summary;
}

// Instalments of the tab-separated schedule worked out by hand (Python's fractions over
// schedule_reference.py's rows of 30000000 35 1.5 12, the rate 3 % from instalment 13):
// - with the rules, the payment stays 91,855 until instalment 61, where the level payment of the
//   balance 28,401,137 over 360 instalments at 3 % (about 119,700) is capped at 1.25 * 91,855
//   rounded down, 114,818;
// - without them, it is revised at 13: the level payment of 29,343,232 over 408 instalments at
//   3 % rounded down, 114,811;
// - equal principal: 71,428 + the 240 yen left over, and 30,000,000 * 1.5 % / 12 interest.
// A revised instalment's number carries the mark "*".
struct ScheduleLineCase {
    const char* name;
    std::vector<const char*> events;
    std::size_t line;  // after the titles, the instalment's number
    const char* expected;
    friend void PrintTo(const ScheduleLineCase& c, std::ostream* os) { *os << c.name; }
};

class CalcEventSchedule : public testing::TestWithParam<ScheduleLineCase> {};

TEST_P(CalcEventSchedule, InstalmentAsWorkedOutByHand) {
    std::vector<const char*> arguments = kPage2;
    arguments.push_back("--schedule");
    arguments.insert(arguments.end(), GetParam().events.begin(), GetParam().events.end());
    const CalcAnswer answer = calc(arguments);
    ASSERT_EQ(answer.answer.exitStatus, 0) << utf8(answer.answer.standardError);
    const std::vector<std::string> all = split(utf8(answer.answer.standardOutput), "\n");
    ASSERT_GT(all.size(), GetParam().line);
    EXPECT_EQ(all[GetParam().line], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CalcEventSchedule,
    testing::Values(ScheduleLineCase{"rules_keep_the_payment_until_61",
                                     {"--rate-change", "13:3"},
                                     60,
                                     "60\t\t2031年12月\t91855\t20801\t71054\t28401137"},
                    ScheduleLineCase{"rules_cap_the_rise_at_61",
                                     {"--rate-change", "13:3", "--payment-rules", "5y125"},
                                     61,
                                     "61\t*\t2032年1月\t114818\t43816\t71002\t28357321"},
                    ScheduleLineCase{"without_rules_revised_at_once",
                                     {"--rate-change", "13:3", "--payment-rules", "none"},
                                     13,
                                     "13\t*\t2028年1月\t114811\t41453\t73358\t29301779"},
                    ScheduleLineCase{"equal_principal_first",
                                     {"--method", "equal-principal"},
                                     1,
                                     "1\t\t2027年1月\t109168\t71668\t37500\t29928332"}),
    [](const testing::TestParamInfo<ScheduleLineCase>& info) {
        return std::string(info.param.name);
    });

TEST(CalcEventsOutput, CsvAndScheduleFollowTheEvents) {
    const std::vector<const char*> events = {"--prepay", "12:1000000:shorten"};
    std::vector<const char*> arguments = kPage2;
    arguments.insert(arguments.end(), events.begin(), events.end());
    std::vector<const char*> withSchedule = arguments;
    withSchedule.push_back("--schedule");
    const std::string text = utf8(calc(withSchedule).answer.standardOutput);
    // 420 instalments less the 17 removed, the prepayment's row, the titles and the totals.
    EXPECT_EQ(split(text, "\n").size(), 403u + 1u + 2u + 1u);
    EXPECT_NE(text, utf8(calc(page1With({"--schedule"})).answer.standardOutput));

    arguments.push_back("--csv");
    arguments.push_back("plan.csv");
    const CalcAnswer csv = calc(arguments);
    ASSERT_EQ(csv.answer.exitStatus, 0) << utf8(csv.answer.standardError);
    std::string table;
    for (const std::string& line : split(text, "\n"))
        if (!line.empty()) {
            std::string comma = line;
            std::replace(comma.begin(), comma.end(), '\t', ',');
            table += comma + "\r\n";
        }
    // The loan's conditions and an empty line, then the same table.
    const std::string bytes = csv.csvBytes.toStdString();
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF計算,"));
    EXPECT_TRUE(bytes.ends_with("\r\n\r\n" + table));
}

TEST(CalcEventsOutput, OptionsRepeatOnlyWhereTheyMayAndNeedTheSchedule) {
    // Without events the output stays what it was.
    EXPECT_EQ(calc(page1With({"--summary", "--payment-rules", "5y125"})).answer.standardOutput,
              calc(page1With({"--summary"})).answer.standardOutput);
    const CalcAnswer twice = calc(page1With({"--summary", "--method", "level", "--method=level"}));
    EXPECT_EQ(twice.answer.exitStatus, 2);
    EXPECT_EQ(utf8(twice.answer.standardError), "polvenka calc: --method is given twice\n");
    for (const char* option : {"--prepay", "--prepay-every", "--rate-change"}) {
        const char* value = std::string(option) == "--prepay"         ? "12:1000000:shorten"
                            : std::string(option) == "--prepay-every" ? "1:6:100000:reduce:246"
                                                                      : "13:2";
        const CalcAnswer answer = calc(page1With({"--summary", option, value, option, value}));
        EXPECT_EQ(answer.answer.exitStatus, std::string(option) == "--rate-change" ? 2 : 0)
            << option << ": " << utf8(answer.answer.standardError);
    }
}

// Malformed values, rows the lists cannot read and events the engine refuses.
INSTANTIATE_TEST_SUITE_P(
    Events, CalcRefusals,
    testing::Values(
        RefusalCase{"events_without_the_schedule",
                    {"--loan", "1000000", "--years", "1", "--rate", "1", "--method", "level"},
                    en,
                    "--method changes the schedule: give it with --schedule, --summary or --csv"},
        RefusalCase{"events_without_the_schedule_ja",
                    {"--loan", "1000000", "--years", "1", "--rate", "1", "--prepay", "1:1:shorten"},
                    ja,
                    "--prepay は返済予定表を変えます: --schedule・--summary・--csv のどれかと一緒"
                    "に指定してください"},
        RefusalCase{"prepay_two_fields", page1With({"--summary", "--prepay", "12:1000000"}), en,
                    "--prepay takes N:AMOUNT:shorten|reduce[:BONUS_SHARE], BONUS_SHARE with "
                    "reduce only: 12:1000000"},
        RefusalCase{"prepay_five_fields",
                    page1With({"--summary", "--prepay", "12:1000:reduce:1:1"}), en,
                    "--prepay takes N:AMOUNT:shorten|reduce[:BONUS_SHARE], BONUS_SHARE with "
                    "reduce only: 12:1000:reduce:1:1"},
        RefusalCase{"prepay_unknown_kind", page1With({"--summary", "--prepay", "12:1000:lower"}),
                    ja,
                    "--prepay は N:金額:shorten|reduce[:賞与分へ] の形で指定してください（賞与分"
                    "へは reduce のときだけ）: 12:1000:lower"},
        RefusalCase{"prepay_bonus_share_with_shorten",
                    page1With({"--summary", "--prepay", "12:1000000:shorten:1000"}), en,
                    "--prepay takes N:AMOUNT:shorten|reduce[:BONUS_SHARE], BONUS_SHARE with "
                    "reduce only: 12:1000000:shorten:1000"},
        RefusalCase{"prepay_every_three_fields",
                    page1With({"--summary", "--prepay-every", "1:12:1000"}), en,
                    "--prepay-every takes K:N:AMOUNT:shorten|reduce[:LAST_N]: 1:12:1000"},
        RefusalCase{"prepay_every_unknown_kind_ja",
                    page1With({"--summary", "--prepay-every", "1:12:1000:Shorten"}), ja,
                    "--prepay-every は K:N:金額:shorten|reduce[:終了の回] の形で指定してください: "
                    "1:12:1000:Shorten"},
        RefusalCase{"rate_change_one_field", page1With({"--summary", "--rate-change", "13"}), en,
                    "--rate-change takes N:PERCENT: 13"},
        RefusalCase{"method_unknown", page1With({"--summary", "--method", "equal"}), en,
                    "--method takes level or equal-principal: equal"},
        RefusalCase{"payment_rules_unknown", page1With({"--summary", "--payment-rules", "5y"}), ja,
                    "--payment-rules には 5y125 か none を指定してください: 5y"},
        RefusalCase{"unpaid_interest_unknown", page1With({"--summary", "--unpaid-interest", "end"}),
                    en, "--unpaid-interest takes last or first: end"},
        // What the lists cannot read: the row is that of the option, counted in its list.
        RefusalCase{"prepay_amount_with_decimals",
                    page1With({"--summary", "--prepay", "12:1000000:shorten", "--prepay",
                               "24:1000.5:shorten"}),
                    en, "--prepay 24:1000.5:shorten: AMOUNT is not an amount of whole yen: 1000.5"},
        RefusalCase{"prepay_amount_with_decimals_ja",
                    page1With({"--summary", "--prepay", "12:1000000:shorten", "--prepay",
                               "24:1000.5:shorten"}),
                    ja,
                    "--prepay 24:1000.5:shorten: 繰上げ返済の2行目：金額を円単位の数で入力してく"
                    "ださい。"},
        RefusalCase{"prepay_every_last_not_a_number_ja",
                    page1With({"--summary", "--prepay-every", "1:12:1000000:shorten:end"}), ja,
                    "--prepay-every 1:12:1000000:shorten:end: 繰上げ返済の1行目：終了を整数で入力"
                    "してください。"},
        RefusalCase{"prepay_every_interval_not_a_number",
                    page1With({"--summary", "--prepay-every", "x:12:1000000:shorten"}), en,
                    "--prepay-every x:12:1000000:shorten: K is not a whole number: x"},
        RefusalCase{"rate_change_rate_unreadable",
                    page1With({"--summary", "--rate-change", "13:2%"}), en,
                    "--rate-change 13:2%: PERCENT is not a number: 2%"},
        // As --rate: a comma is not a decimal point, and not read as grouping either.
        RefusalCase{"rate_change_rate_with_a_comma",
                    page1With({"--summary", "--rate-change", "13:1,5"}), en,
                    "--rate-change 13:1,5: PERCENT is written with a decimal point and no comma: "
                    "1,5"},
        RefusalCase{"rate_change_rate_with_a_comma_ja",
                    page1With({"--summary", "--rate-change", "13:1,5"}), ja,
                    "--rate-change 13:1,5: 年利率はカンマを付けず小数点で書いてください: 1,5"},
        RefusalCase{"rate_change_rate_with_too_many_decimals",
                    page1With({"--summary", "--rate-change", "13:0.00000001"}), en,
                    "--rate-change 13:0.00000001: PERCENT has more than 7 decimals: 0.00000001"},
        // Negative instalments are whole numbers before the first.
        RefusalCase{"prepay_negative_instalment",
                    page1With({"--summary", "--prepay", "-5:1000:reduce"}), en,
                    "--prepay -5:1000:reduce: N is before the first monthly instalment or after "
                    "the last, or the loan is repaid by then"},
        // The first faulty row is named, not a later one.
        RefusalCase{"first_faulty_row_first",
                    page1With({"--summary", "--prepay", "12:x:reduce", "--prepay", "y:1:reduce"}),
                    en, "--prepay 12:x:reduce: AMOUNT is not an amount of whole yen: x"},
        RefusalCase{"rate_change_rate_above_100_ja",
                    page1With({"--summary", "--rate-change", "13:2", "--rate-change", "25:101"}),
                    ja,
                    "--rate-change 25:101: 金利の2行目：年利率は0〜100の数で入力してください（%）"
                    "。"},
        // What the engine refuses, one of each kind.
        RefusalCase{"prepayment_amount_zero", page1With({"--summary", "--prepay", "12:0:reduce"}),
                    en, "--prepay 12:0:reduce: AMOUNT must be 1 yen or more"},
        RefusalCase{"prepayment_amount_zero_ja",
                    page1With({"--summary", "--prepay", "12:0:reduce"}), ja,
                    "--prepay 12:0:reduce: 繰上げ返済の1行目：金額は1円以上にしてください。"},
        RefusalCase{"prepayment_after_the_last_instalment",
                    page1With({"--schedule", "--prepay", "421:1000:reduce"}), en,
                    "--prepay 421:1000:reduce: N is before the first monthly instalment or after "
                    "the last, or the loan is repaid by then"},
        RefusalCase{"prepayment_after_repaid_in_full_ja",
                    page1With({"--summary", "--prepay", "12:40,000,000:shorten", "--prepay",
                               "24:1000:reduce"}),
                    ja,
                    "--prepay 24:1000:reduce: 繰上げ返済の2行目：回が初回より前か、最終回（完済）"
                    "より後です。"},
        RefusalCase{"shorten_below_the_next_half_years_principal",
                    page1With({"--summary", "--prepay", "12:100000:shorten"}), en,
                    "--prepay 12:100000:shorten: shorten needs at least the next instalment's "
                    "principal (with a bonus part, the next half-year's)"},
        RefusalCase{"shorten_too_small_ja", page1With({"--summary", "--prepay", "12:100:shorten"}),
                    ja,
                    "--prepay 12:100:shorten: 繰上げ返済の1行目：期間短縮型には、次の回（賞与併用"
                    "では半年分）の元金以上の金額が必要です。"},
        RefusalCase{"bonus_share_above_the_amount",
                    page1With({"--summary", "--prepay", "12:1000:reduce:1001"}), en,
                    "--prepay 12:1000:reduce:1001: BONUS_SHARE is more than AMOUNT or than the "
                    "bonus part's balance"},
        // Also where the amount repays the whole loan (一括返済).
        RefusalCase{"bonus_share_above_an_amount_that_repays_the_loan",
                    {"--loan", "3000000", "--bonus-part", "1000000", "--years", "2", "--rate", "2",
                     "--start", "2027-03", "--summary", "--prepay", "5:2500000:reduce:2600000"},
                    en,
                    "--prepay 5:2500000:reduce:2600000: BONUS_SHARE is more than AMOUNT or than "
                    "the bonus part's balance"},
        RefusalCase{"bonus_share_without_a_bonus_part_ja",
                    {"--loan", "30,000,000", "--years", "35", "--rate", "1.5", "--summary",
                     "--prepay", "12:1000:reduce:1"},
                    ja,
                    "--prepay 12:1000:reduce:1: 繰上げ返済の1行目：賞与分へ充てる額が、金額か賞与"
                    "分の残高を超えています。"},
        RefusalCase{"monthly_share_above_the_monthly_balance",
                    page1With({"--summary", "--prepay", "12:25,000,000:reduce"}), en,
                    "--prepay 12:25,000,000:reduce: AMOUNT less BONUS_SHARE is more than the "
                    "monthly part's balance"},
        RefusalCase{"recurring_without_an_interval",
                    page1With({"--summary", "--prepay", "12:1000000:shorten", "--prepay-every",
                               "0:12:1000:reduce"}),
                    en,
                    "--prepay-every 0:12:1000:reduce: K must be 1 or more, and LAST_N not before "
                    "N"},
        RefusalCase{"recurring_ending_before_it_starts_ja",
                    page1With({"--summary", "--prepay-every", "1:24:1000:reduce:12", "--prepay",
                               "12:1000000:shorten"}),
                    ja,
                    "--prepay-every 1:24:1000:reduce:12: 繰上げ返済の1行目：何年ごとは1以上、終了"
                    "は開始の回より後にしてください。"},
        // 8 % from instalment 13 leaves 84,686 a month below the interest: the next instalment
        // repays no principal (schedule_reference.py events, the same options).
        RefusalCase{"shorten_while_the_next_instalment_repays_no_principal",
                    {"--loan", "30,000,000", "--years", "35", "--rate", "1", "--summary",
                     "--rate-change", "13:8", "--prepay", "24:3000000:shorten"},
                    en,
                    "--prepay 24:3000000:shorten: shorten cannot remove the next instalment, "
                    "which repays no principal (its interest is not covered); use reduce or a "
                    "later N"},
        RefusalCase{"recurring_refusal_names_its_occurrence_ja",
                    page1With({"--summary", "--prepay-every", "1:12:25000000:reduce"}), ja,
                    "--prepay-every 1:12:25000000:reduce: 繰上げ返済の1行目（12回の後の分）：毎月分"
                    "へ充てる額が、毎月分の残高を超えています。"},
        RefusalCase{"payment_rounding_takes_nearest_or_down",
                    page1With({"--summary", "--payment-rounding", "up"}), en,
                    "--payment-rounding takes nearest or down: up"},
        RefusalCase{"rate_change_before_the_first_instalment",
                    page1With({"--summary", "--rate-change", "0:2"}), en,
                    "--rate-change 0:2: N is before the first monthly instalment or after the "
                    "last"},
        RefusalCase{"rate_change_after_the_last_ja",
                    page1With({"--csv", "plan.csv", "--rate-change", "421:2"}), ja,
                    "--rate-change 421:2: 金利の1行目：回は初回から最終回までにしてください。"},
        RefusalCase{"rate_changes_at_the_same_instalment",
                    page1With({"--summary", "--rate-change", "61:2", "--rate-change", "121:3",
                               "--rate-change", "61:2.5"}),
                    en, "--rate-change 61:2.5: another --rate-change is at the same instalment"},
        RefusalCase{"rate_changes_at_the_same_instalment_ja",
                    page1With({"--summary", "--rate-change", "61:2", "--rate-change", "61:3"}), ja,
                    "--rate-change 61:3: 金利の2行目：同じ回の金利変更がほかの行にもあります。"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The refusals that no option gives rise to (calc refuses their causes before the engine sees
// them) still say what is wrong, without naming an option.
TEST(CalcEventRefusals, EveryProblemHasItsOwnLine) {
    using Kind = schedule::Problem::Kind;
    const polvenka::app::CalcEvents none;
    for (const Language language : {Language::English, Language::Japanese}) {
        QStringList seen;
        for (int k = static_cast<int>(Kind::Dates); k <= static_cast<int>(Kind::Recurring); ++k) {
            const QString message = eventRefusal({static_cast<Kind>(k), 0}, none, language);
            EXPECT_FALSE(message.isEmpty()) << k;
            EXPECT_FALSE(message.contains(QLatin1Char('\n'))) << k;
            EXPECT_FALSE(message.startsWith(QLatin1String("--"))) << k;
            EXPECT_FALSE(seen.contains(message)) << k << ": " << utf8(message);
            seen << message;
        }
    }
}

TEST_F(CalcCsv, RefusedEventsWriteNoFile) {
    const std::string path = utf8(folder.filePath(QStringLiteral("plan.csv")));
    const CommandLineAnswer answer =
        runCalc(calcArguments(page1With({"--csv", path.c_str(), "--prepay", "12:0:shorten"})),
                Language::English);
    EXPECT_EQ(answer.exitStatus, 2);
    EXPECT_EQ(utf8(answer.standardOutput), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

}  // namespace
}  // namespace polvenka::app

namespace polvenka::app {
namespace {

// --- 住宅ローン控除 ---------------------------------------------------------------------------

// Figures: python3 tests/housing_loan_credit_reference.py 2027 30000000 13 45000000 -- --loan
// 42000000 --bonus-part 10000000 --years 35 --rate 0.6 --start 2027-04
// --prepay 30:3000000:shorten --prepay 66:2000000:reduce (2027 新築 省エネ 子育て: 3,000万, 13 y).
TEST(CalcTaxCredit, SummaryListsEachYearsCreditFromTheInstalledTable) {
    const CalcAnswer answer = calc({"--loan",       "42,000,000",
                                    "--bonus-part", "10,000,000",
                                    "--years",      "35",
                                    "--rate",       "0.6",
                                    "--start",      "2027-04",
                                    "--prepay",     "30:3000000:shorten",
                                    "--prepay",     "66:2000000:reduce",
                                    "--summary",    "--move-in",
                                    "2027-04",      "--house",
                                    "new-energy",   "--household",
                                    "family",       "--price",
                                    "45,000,000"});
    ASSERT_EQ(answer.answer.exitStatus, 0) << utf8(answer.answer.standardError);
    const std::string out = utf8(answer.answer.standardOutput);
    for (const char* line : {"年\t年末残高\t控除額\n", "2027年\t41,109,739\t210,000\n",
                             "2032年\t30,812,648\t210,000\n", "2033年\t29,744,118\t208,200\n",
                             "2039年\t23,196,616\t162,300\n", "控除合計\t2,557,500円\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(out.find("2040年"), std::string::npos);
}

// 実質負担 is 総支払額, the costs paid in cash included, less the credits: 30,000,000 over 35
// years at 1 % pays 35,567,733 (schedule_reference.py 30000000 35 1 12), plus a 55,000 fee in
// cash; 2027 新築 ZEH 一般 (3,500万) credits 210,000 in 2027 (30,000,000 × 0.7 % from the
// loan amount, the first instalment falling in 2028) and so on.
TEST(CalcTaxCredit, NetCostIsTheTotalPaidWithCostsLessTheCredits) {
    const CalcAnswer answer =
        calc({"--loan", "30000000", "--years", "35", "--rate", "1", "--start", "2028-01",
              "--summary", "--fee", "55000", "--move-in", "2027-10", "--house", "new-zeh",
              "--household", "general", "--price", "40000000"});
    ASSERT_EQ(answer.answer.exitStatus, 0) << utf8(answer.answer.standardError);
    const std::string out = utf8(answer.answer.standardOutput);
    EXPECT_NE(out.find("総支払額\t35,622,733\n"), std::string::npos) << out;
    EXPECT_NE(out.find("2027年\t30,000,000\t210,000\n"), std::string::npos) << out;
    const auto figure = [&](const std::string& caption) {
        const std::size_t at = out.find("\n" + caption + "\t");
        EXPECT_NE(at, std::string::npos) << caption;
        std::string digits;
        for (char c : out.substr(at + caption.size() + 2, 20)) {
            if (c == '\n') break;
            if (c >= '0' && c <= '9') digits += c;
        }
        return std::stoll(digits);
    };
    EXPECT_EQ(figure("実質負担"), 35'622'733 - figure("控除合計"));
}

TEST(CalcTaxCredit, RefusalsNameTheirValue) {
    const std::vector<const char*> base = {"--loan",  "30000000", "--years",   "35",
                                           "--rate",  "1",        "--summary", "--household",
                                           "general", "--price",  "40000000"};
    const struct {
        std::vector<const char*> more;
        const char* says;
    } cases[] = {
        {{"--move-in", "2028-01", "--house", "new-zeh"}, "この入居年の制度は未収録です: 2028"},
        {{"--move-in", "2027-13", "--house", "new-zeh"}, "--move-in が"},
        {{"--move-in", "2027-01", "--house", "new-gold"}, "new-gold"},
        {{"--move-in", "2027-01", "--house", "new-zeh", "--income-tax", "100000"},
         "所得税額と課税総所得金額等は両方を指定してください"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> arguments = base;
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        const CalcAnswer answer = calc(arguments, Language::Japanese);
        EXPECT_EQ(answer.answer.exitStatus, 2) << c.says;
        EXPECT_NE(utf8(answer.answer.standardError).find(c.says), std::string::npos)
            << utf8(answer.answer.standardError);
        EXPECT_TRUE(answer.answer.standardOutput.isEmpty());
    }
    // Without --summary the credit has nowhere to go.
    const CalcAnswer alone =
        calc({"--loan", "30000000", "--years", "35", "--rate", "1", "--move-in", "2027-01"});
    EXPECT_EQ(alone.answer.exitStatus, 2);
}

}  // namespace
}  // namespace polvenka::app
