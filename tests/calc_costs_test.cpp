#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/calc_command.h"

// calc's cost options: the summary's costs, 総支払額 and 実質年率 against figures worked out
// apart from the code, and the refusals.
namespace polvenka::app {
namespace {

QStringList calcArguments(const std::vector<const char*>& arguments) {
    QStringList list;
    for (const char* argument : arguments) list << QString::fromUtf8(argument);
    return list;
}

CalcAnswer calc(const std::vector<const char*>& arguments, Language language = Language::English) {
    return answerCalc(calcArguments(arguments), language, {2027, 1});
}

// The summary's "caption<TAB>figure" lines, by caption.
std::map<std::string, std::string> figures(const QString& output) {
    std::map<std::string, std::string> byCaption;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0) byCaption[line.left(tab).toStdString()] = line.mid(tab + 1).toStdString();
    }
    return byCaption;
}

struct CostCase {
    const char* name;
    std::vector<const char*> arguments;
    // Worked out apart from the code: the items by hand, the rest by
    // tests/effective_rate_reference.py with the same options (the command in each comment).
    std::map<std::string, std::string> expected;
};

class CalcCosts : public testing::TestWithParam<CostCase> {};

TEST_P(CalcCosts, SummaryAddsTheCostsTheTotalAndTheEffectiveRate) {
    std::vector<const char*> arguments = GetParam().arguments;
    arguments.push_back("--summary");
    const CalcAnswer answer = calc(arguments);
    ASSERT_EQ(answer.answer.exitStatus, 0) << answer.answer.standardError.toStdString();
    const std::map<std::string, std::string> got = figures(answer.answer.standardOutput);
    for (const auto& [caption, figure] : GetParam().expected) {
        const auto found = got.find(caption);
        ASSERT_NE(found, got.end()) << caption;
        EXPECT_EQ(found->second, figure) << caption;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcCosts,
    testing::Values(
        // effective_rate_reference.py --loan 30000000 --years 35 --rate 2.5 --stamp-tax none
        CostCase{"no_costs",
                 {"--loan", "30000000", "--years", "35", "--rate", "2.5", "--stamp-tax", "none"},
                 {{"諸費用合計", "0"}, {"総支払額", "45,043,939"}, {"実質年率", "2.500%"}}},
        // Items: 30,000,000 × 2.2 % = 660,000; 印紙税 (1,000万超5,000万) 20,000; 登録免許税
        // 30,000,000 × 0.1 % = 30,000; 司法書士 100,000; total 810,000.
        // effective_rate_reference.py --loan 30000000 --years 35 --rate 1.5 --fee-rate 2.2
        //   --stamp-tax auto --registration-tax purchase --scrivener 100000
        //   --insurance-rate 0.1:13:120 --prepay 60:3000000:shorten
        CostCase{"paid_in_cash",
                 {"--loan", "30000000", "--years", "35", "--rate", "1.5", "--fee-rate", "2.2",
                  "--stamp-tax", "auto", "--registration-tax", "purchase", "--scrivener", "100000",
                  "--insurance-rate", "0.1:13:120", "--prepay", "60:3000000:shorten"},
                 {{"諸費用合計", "810,000"},
                  {"事務手数料", "660,000"},
                  {"印紙税", "20,000"},
                  {"登録免許税", "30,000"},
                  {"司法書士報酬", "100,000"},
                  {"合計 返済額", "37,271,074"},
                  {"総支払額", "38,081,074"},
                  {"実質年率", "1.757%"}}},
        // The same, borrowed: the schedule is of 30,810,000.
        // effective_rate_reference.py … (as above) --borrow-costs
        CostCase{
            "borrowed",
            {"--loan", "30000000", "--years", "35", "--rate", "1.5", "--fee-rate", "2.2",
             "--stamp-tax", "auto", "--registration-tax", "purchase", "--scrivener", "100000",
             "--insurance-rate", "0.1:13:120", "--prepay", "60:3000000:shorten", "--borrow-costs"},
            {{"諸費用合計", "810,000"},
             {"合計 元金", "30,810,000"},
             {"総支払額", "38,338,957"},
             {"実質年率", "1.750%"}}},
        // A bonus part, the guarantee in the rate, a fixed fee and the stamp tax.
        // effective_rate_reference.py --loan 30000000 --bonus-part 10000000 --years 35
        //   --rate 2.5 --guarantee-rate 0.2 --fee 55000 --stamp-tax auto
        CostCase{"bonus_part_guarantee_rate",
                 {"--loan", "30000000", "--bonus-part", "10000000", "--years", "35", "--rate",
                  "2.5", "--guarantee-rate", "0.2", "--fee", "55,000", "--stamp-tax", "auto"},
                 {{"諸費用合計", "75,000"}, {"総支払額", "46,533,048"}, {"実質年率", "2.712%"}}},
        // Borrowed, with a bonus part and a 返済額軽減 prepayment partly to it. Items: 45,000,000 ×
        // 2.2 % = 990,000; 保証料 927,630; 登録免許税 45,000,000 × 0.4 % = 180,000; other 12,345.
        // effective_rate_reference.py --loan 45000000 --bonus-part 5000000 --years 30
        //   --rate 0.875 --guarantee 927630 --fee-rate 2.2 --registration-tax refinance
        //   --other-costs 12345 --prepay 24:2000000:reduce:500000 --borrow-costs
        CostCase{
            "borrowed_bonus_reduce",
            {"--loan", "45000000", "--bonus-part", "5000000", "--years", "30", "--rate", "0.875",
             "--guarantee", "927630", "--fee-rate", "2.2", "--registration-tax", "refinance",
             "--other-costs", "12345", "--prepay", "24:2000000:reduce:500000", "--borrow-costs"},
            {{"諸費用合計", "2,109,975"},
             {"保証料", "927,630"},
             {"登録免許税", "180,000"},
             {"その他費用", "12,345"},
             {"総支払額", "53,332,680"},
             {"実質年率", "1.209%"}}},
        // Interest rounded down every month keeps a small loan's rate below its nominal one.
        // effective_rate_reference.py --loan 1000000 --years 1 --rate 1
        CostCase{"small_loan",
                 {"--loan", "1000000", "--years", "1", "--rate", "1", "--other-costs", "0"},
                 {{"諸費用合計", "0"}, {"実質年率", "0.999%"}}},
        // A bonus part: six months' interest at once, less than six months compounded.
        // effective_rate_reference.py --loan 30000000 --bonus-part 10000000 --years 35 --rate 2.5
        CostCase{"bonus_part_no_costs",
                 {"--loan", "30000000", "--bonus-part", "10000000", "--years", "35", "--rate",
                  "2.5", "--stamp-tax", "none"},
                 {{"総支払額", "45,092,811"}, {"実質年率", "2.496%"}}},
        // An add-on over the whole term: the schedule of 2.6 %.
        // schedule_reference.py events --loan 30000000 --years 35 --rate 2.6 --rows 0,1,419:
        // first 108,863 (interest 65,000), total 45,722,287, interest 15,722,287.
        CostCase{
            "insurance_whole_term",
            {"--loan", "30000000", "--years", "35", "--rate", "2.5", "--insurance-rate", "0.1"},
            {{"合計 返済額", "45,722,287"},
             {"合計 利息", "15,722,287"},
             {"総支払額", "45,722,287"},
             {"実質年率", "2.600%"}}}),
    [](const testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

// Every instalment's interest at the rate with the add-on: the schedule's rows against
// schedule_reference.py events --loan 30000000 --years 35 --rate 2.6 --rows 0,1,419.
TEST(CalcCostsSchedule, AnAddOnChangesEveryInstalmentsInterest) {
    const CalcAnswer answer = calc({"--loan", "30000000", "--years", "35", "--rate", "2.5",
                                    "--insurance-rate", "0.1", "--schedule"});
    ASSERT_EQ(answer.answer.exitStatus, 0);
    const std::string text = answer.answer.standardOutput.toStdString();
    for (const char* figure :
         {"108863\t43863\t65000", "108863\t43959\t64904", "108690\t108456\t234"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure;
}

// The rows where an insurance add-on starts and ends are costs, not rate changes: the summary
// compares with the starting rate only where --rate-change was given.
TEST(CalcCostsSummary, AnAddOnsRowsAreNoRateChange) {
    const CalcAnswer added = calc({"--loan", "30000000", "--years", "35", "--rate", "1.5",
                                   "--insurance-rate", "0.1:13:120", "--summary"});
    ASSERT_EQ(added.answer.exitStatus, 0);
    EXPECT_FALSE(added.answer.standardOutput.contains(QStringLiteral("当初金利のまま")));
    const CalcAnswer changed =
        calc({"--loan", "30000000", "--years", "35", "--rate", "1.5", "--insurance-rate",
              "0.1:13:120", "--rate-change", "61:2", "--summary"});
    ASSERT_EQ(changed.answer.exitStatus, 0);
    EXPECT_TRUE(changed.answer.standardOutput.contains(QStringLiteral("当初金利のまま")));
}

// With costs borrowed or a rate add-on, the schedule is of another loan than the page's: the
// summary says the page's 返済総額 (page_reference.py loan 30000000 0 35 1.5: 38,579,239) is of the
// loan without them, not a difference from rounding.
TEST(CalcCostsSummary, ThePagesTotalIsOfTheLoanWithoutCosts) {
    for (const char* cost : {"--borrow-costs", "--guarantee-rate"}) {
        SCOPED_TRACE(cost);
        std::vector<const char*> arguments{"--loan", "30000000",   "--years", "35", "--rate",
                                           "1.5",    "--fee-rate", "2.2",     cost};
        if (std::string(cost) == "--guarantee-rate") arguments.push_back("0.2");
        arguments.push_back("--summary");
        const CalcAnswer answer = calc(arguments);
        ASSERT_EQ(answer.answer.exitStatus, 0) << answer.answer.standardError.toStdString();
        const std::map<std::string, std::string> got = figures(answer.answer.standardOutput);
        EXPECT_EQ(got.count("返済総額との差"), 0u);
        EXPECT_EQ(got.at("返済総額について"),
                  "この表は借入に含めた諸費用と金利の上乗せを反映しています。画面の返済総額 "
                  "38,579,239円は、それらのない額です。");
    }
}

// Loans of a million yen or more, repaid monthly, with no costs or add-ons: the effective rate
// is the nominal one at 0.001 %. Interest is rounded down to the yen every month, so it is never
// above the nominal rate and may be 0.001 % below it (1,000,000 yen over a year at 1 % is 0.999 %,
// below). A bonus part is not among them: its interest for six months at once is less than six
// months compounded (30,000,000 of which 10,000,000 at bonus times, 2.5 %, is 2.496 %, above).
TEST(CalcCostsEffectiveRate, NominalWithoutCosts) {
    const std::vector<std::vector<const char*>> loans{
        {"--loan", "1000000", "--years", "1", "--rate", "0.001"},
        {"--loan", "1000000", "--years", "1", "--rate", "1"},
        {"--loan", "1000000", "--years", "35", "--rate", "14.6"},
        {"--loan", "30000000", "--years", "35", "--rate", "2.5"},
        {"--loan", "123456789", "--years", "50", "--rate", "0.375"},
        {"--loan", "5000000", "--years", "10", "--rate", "0"},
        {"--loan", "99999999999", "--years", "99", "--rate", "7.777"},
    };
    auto thousandths = [](const std::string& percent) {
        return std::llround(std::stod(percent) * 1000);
    };
    for (std::vector<const char*> arguments : loans) {
        const std::string rate = arguments[5];
        arguments.insert(arguments.end(), {"--summary", "--other-costs", "0"});
        const CalcAnswer answer = calc(arguments);
        ASSERT_EQ(answer.answer.exitStatus, 0) << answer.answer.standardError.toStdString();
        const std::string shown = figures(answer.answer.standardOutput)["実質年率"];
        ASSERT_EQ(shown.size() - shown.find('.'), 5u) << shown;  // three decimals and "%"
        EXPECT_LE(thousandths(shown), thousandths(rate)) << arguments[1] << " " << rate;
        EXPECT_GE(thousandths(shown), thousandths(rate) - 1) << arguments[1] << " " << rate;
    }
}

// The CSV file's conditions: the schedule's loan (with the borrowed fee, 30,000,000 × 2.2 % =
// 660,000) and rate (1.5 + 0.2 %), then the costs block with the rate and each add-on apart.
TEST(CalcCostsCsv, ConditionsThenTheCostsBlock) {
    const CalcAnswer answer =
        calc({"--loan", "30000000", "--years", "35", "--rate", "1.5", "--fee-rate", "2.2",
              "--guarantee-rate", "0.2", "--insurance-rate", "0.1:13:120", "--borrow-costs",
              "--csv", "out.csv"});
    ASSERT_EQ(answer.answer.exitStatus, 0) << answer.answer.standardError.toStdString();
    const std::string csv = answer.csvBytes.toStdString();
    const std::string expected =
        "借入額,\"30,660,000円\"\r\n"
        "内、賞与,0円\r\n"
        "金利,1.7%\r\n";
    EXPECT_NE(csv.find(expected), std::string::npos) << csv.substr(0, 600);
    const std::string block =
        "借入額（諸費用前）,\"30,000,000円\"\r\n"
        "金利（上乗せ前）,1.5%\r\n"
        "保証料（金利上乗せ）,+0.2%\r\n"
        "団信の特約（金利上乗せ）,+0.1%（13回〜120回）\r\n"
        "事務手数料,\"660,000円（借入額の2.2%）\"\r\n"
        "諸費用合計,\"660,000円\"\r\n"
        "諸費用の支払い,借入に含める\r\n"
        "\r\n";
    EXPECT_NE(csv.find(block), std::string::npos) << csv.substr(0, 900);
}

TEST(CalcCostsHelp, EveryCostOptionIsDescribed) {
    for (const char* option :
         {"--fee-rate", "--fee ", "--guarantee ", "--guarantee-rate", "--insurance-rate",
          "--stamp-tax", "--registration-tax", "--scrivener", "--other-costs", "--borrow-costs"})
        for (const Language language : {Language::English, Language::Japanese})
            EXPECT_TRUE(calcUsage(language).contains(QLatin1String(option))) << option;
}

struct RefusalCase {
    const char* name;
    std::vector<const char*> arguments;
    const char* message;
};

class CalcCostRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(CalcCostRefusals, NameTheOptionAndItsValue) {
    const CalcAnswer answer = calc(GetParam().arguments);
    EXPECT_EQ(answer.answer.exitStatus, 2);
    EXPECT_EQ(answer.answer.standardOutput, QString());
    EXPECT_EQ(answer.answer.standardError.toStdString(),
              std::string("polvenka calc: ") + GetParam().message + "\n");
}

#define LOAN "--loan", "30000000", "--years", "35", "--rate", "1.5"
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcCostRefusals,
    testing::Values(
        RefusalCase{"needs_schedule",
                    {LOAN, "--fee", "1"},
                    "--fee changes the schedule: give it with --schedule, --summary or --csv"},
        RefusalCase{"fee_twice_kinds",
                    {LOAN, "--summary", "--fee", "1", "--fee-rate", "2"},
                    "--fee-rate and --fee go one at a time"},
        RefusalCase{"guarantee_both",
                    {LOAN, "--summary", "--guarantee", "1", "--guarantee-rate", "0.2"},
                    "--guarantee and --guarantee-rate go one at a time"},
        RefusalCase{"fee_not_yen",
                    {LOAN, "--summary", "--fee", "1.5"},
                    "--fee 1.5 is not an amount of whole yen (up to 11 digits, with or without "
                    "commas)"},
        RefusalCase{"fee_rate_comma",
                    {LOAN, "--summary", "--fee-rate", "2,2"},
                    "--fee-rate is written with a decimal point and no comma: 2,2"},
        RefusalCase{"guarantee_rate_above_100",
                    {LOAN, "--summary", "--guarantee-rate", "100.5"},
                    "--guarantee-rate is above 100 percent: 100.5"},
        RefusalCase{"insurance_fields",
                    {LOAN, "--summary", "--insurance-rate", "0.1:1:2:3"},
                    "--insurance-rate 0.1:1:2:3 is not PERCENT[:FROM[:TO]]: a percentage, and the "
                    "first and last monthly instalments it is added to"},
        RefusalCase{"insurance_beyond_term",
                    {LOAN, "--summary", "--insurance-rate", "0.1:13:421"},
                    "--insurance-rate: its instalments are not from 1 to the last, the first not "
                    "after the last"},
        RefusalCase{"insurance_backwards",
                    {LOAN, "--summary", "--insurance-rate", "0.1:13:12"},
                    "--insurance-rate: its instalments are not from 1 to the last, the first not "
                    "after the last"},
        RefusalCase{"rate_above_100",
                    {LOAN, "--summary", "--guarantee-rate", "99"},
                    "the rate with its add-ons is above 100 %"},
        RefusalCase{"stamp_word",
                    {LOAN, "--summary", "--stamp-tax", "electronic"},
                    "--stamp-tax electronic is neither auto nor none"},
        RefusalCase{"stamp_beyond_table",
                    {"--loan", "200000001", "--years", "35", "--rate", "1.5", "--summary",
                     "--stamp-tax", "auto"},
                    "--stamp-tax auto: the installed stamp-tax table has no band for this loan"},
        RefusalCase{"registration_word",
                    {LOAN, "--summary", "--registration-tax", "buy"},
                    "--registration-tax buy is not purchase, refinance or none"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });
#undef LOAN

}  // namespace
}  // namespace polvenka::app
