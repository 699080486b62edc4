#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/calc_command.h"
#include "app/command_line.h"
#include "app/refusal_messages.h"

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
                    "借入額がありません: --loan に0より大きい額を指定してください"},
        RefusalCase{"payments_zero",
                    {"--payment", "0", "--bonus-payment", "0", "--years", "1", "--rate", "1"},
                    en,
                    "no repayment: --payment or --bonus-payment takes an amount above 0"},
        RefusalCase{"years_missing",
                    {"--loan", "1000", "--rate", "1"},
                    en,
                    "no term: --years takes 1 to 99 years"},
        RefusalCase{"years_zero",
                    {"--payment", "1000", "--years", "0", "--rate", "1"},
                    en,
                    "no term: --years takes 1 to 99 years"},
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
                    "--rate is not a rate from 0 to 100 percent"},
        RefusalCase{"rate_of_two_points",
                    {"--loan", "1000", "--years", "1", "--rate", "1.2.3"},
                    en,
                    "--rate is not a rate from 0 to 100 percent"},
        RefusalCase{"rate_beyond_seven_decimals",
                    {"--loan", "1000", "--years", "1", "--rate", "0.00000001"},
                    en,
                    "--rate is not a rate from 0 to 100 percent"},
        RefusalCase{"bonus_part_above_loan",
                    {"--loan", "10,000,000", "--bonus-part", "10,000,001", "--years", "35",
                     "--rate", "2.5"},
                    en,
                    "--bonus-part is more than the loan amount (--loan)"},
        RefusalCase{"monthly_above_limit",
                    {"--payment", "833,333,334", "--years", "35", "--rate", "2.5"},
                    en,
                    "--payment is more than 833,333,333 yen"},
        RefusalCase{"bonus_above_limit",
                    {"--bonus-payment", "5,000,000,001", "--years", "35", "--rate", "2.5"},
                    ja,
                    "--bonus-payment（賞与増額分）が5,000,000,000円を超えています"},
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
    for (const char* option :
         {"--loan", "--bonus-part", "--payment", "--bonus-payment", "--years", "--rate",
          "--schedule", "--summary", "--csv", "--start", "--bonus-months", "--help"})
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
    EXPECT_EQ(lines[0], "回\t年月\t返済額\t元金\t利息\t残高");
    EXPECT_EQ(lines[1], "1\t2027年1月\t61237\t36237\t25000\t29963763");
    EXPECT_EQ(lines[2], "2\t2027年2月\t61237\t36283\t24954\t29927480");
    EXPECT_EQ(lines[7], "賞与1\t2027年6月\t184146\t109146\t75000\t29672748");
    const std::vector<std::string> totals = split(lines[491], "\t");
    ASSERT_EQ(totals.size(), 6u);
    EXPECT_EQ(totals[0], "合計");
    EXPECT_EQ(totals[2], std::to_string(25719197 + 12890211));
    EXPECT_EQ(totals[3], "30000000");
    EXPECT_EQ(totals[4], std::to_string(5719197 + 2890211));
    EXPECT_EQ(split(lines[490], "\t")[5], "0");
}

TEST(CalcSchedule, StartAndBonusMonthsAsGiven) {
    // No --start: the start handed in (next month, when the program runs).
    const CalcAnswer answer =
        answerCalc(calcArguments(page1With({"--schedule"})), Language::English, {2031, 11});
    const std::vector<std::string> byDefault = split(utf8(answer.answer.standardOutput), "\n");
    EXPECT_EQ(split(byDefault[1], "\t")[1], "2031年11月");
    // December's monthly instalment, then the first bonus one (6 and 12 by default).
    EXPECT_EQ(split(byDefault[2], "\t")[0], "2");
    EXPECT_EQ(split(byDefault[3], "\t")[0], "賞与1");
    EXPECT_EQ(split(byDefault[3], "\t")[1], "2031年12月");

    const std::vector<std::string> given =
        split(utf8(calc(page1With({"--schedule", "--start", "2028-4", "--bonus-months", "9,3"}))
                       .answer.standardOutput),
              "\n");
    EXPECT_EQ(split(given[1], "\t")[1], "2028年4月");
    // Six monthly instalments (April to September), then the first bonus one in September.
    EXPECT_EQ(split(given[6], "\t")[0], "6");
    EXPECT_EQ(split(given[7], "\t")[0], "賞与1");
    EXPECT_EQ(split(given[7], "\t")[1], "2028年9月");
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
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"1", "2027年1月", "61237", "36237", "25000", "29963763"}));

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

}  // namespace
}  // namespace polvenka::app
