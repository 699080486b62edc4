/*
 * Tests the refinance command through answerRefinance with a fixed month argument, comparing its
 * output line by line with figures from the reference command quoted above each case. The current
 * loan is given as a statement, as loan terms, or as a plan file. A fixture writes that plan into
 * a temporary folder and puts --plan and --after 48 before each run's options; some tests rewrite
 * the file with other costs, rounding or credit inputs first. Refusal cases check exit status 2,
 * empty output and the exact message in each language. The last two tests call the library
 * directly, checking that each side of a comparison becomes a plan that reads back and evaluates
 * to the same figures.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/refinance_command.h"
#include "app/refinance_plans.h"
#include "app/rule_tables.h"
#include "core/rate.h"
#include "pages/loan_page.h"
#include "plan/plan_file.h"

// polvenka refinance: every line against tests/refinance_reference.py (the command in each
// comment), the current loan in each of its three forms, and the refusals in both languages.
namespace polvenka::app {
namespace {

// Converts each UTF-8 argument to a QString, keeping their order.
QStringList list(const std::vector<const char*>& arguments) {
    QStringList out;
    for (const char* a : arguments) out << QString::fromUtf8(a);
    return out;
}

// The new loan's first instalment falls in 2027-01.
CommandLineAnswer refinance(const QStringList& arguments, Language language = Language::English) {
    // Every call passes the same month argument, so the months printed in the expected texts rest
    // on it; the language is English unless one is given.
    return answerRefinance(arguments, language, {2027, 1});
}

// name becomes the test's name, arguments form the command line, and expected is the whole
// standard output.
struct Case {
    const char* name;
    std::vector<const char*> arguments;
    const char* expected;
};

// Each expected text is the whole output, one tab-separated label and figure per line, and the
// figures hold together. In the first case the costs 550,000 (2.2 % of 25,000,000), 100,000,
// 2,000, 33,000 and 80,000 make 765,000. Paid in cash, they join the 26,927,938 repaid, giving
// 27,692,938, and 29,995,049 less that is +2,302,111. Borrowed, as in the second case, they join
// the loan instead: 26,614,616 + 55,000 = 26,669,616, and the burden is the repaid total alone. In
// the third case the current interest, 35,496,978, counts the 327,990 unpaid inside the balance.
const Case kCases[] = {
    // refinance_reference.py --balance 25,000,000 --remaining-months 300 --rate 1.5
    //   --new-rate 0.6 --new-years 25 --registration-tax refinance --properties 2
    //   --repayment-fee 33000 --scrivener 80000 --fee-rate 2.2 --start 2027-01
    {"from a statement, the costs in cash",
     {"--balance",    "25,000,000", "--remaining-months", "300",
      "--rate",       "1.5",        "--new-rate",         "0.6",
      "--new-years",  "25",         "--registration-tax", "refinance",
      "--properties", "2",          "--repayment-fee",    "33000",
      "--scrivener",  "80000",      "--fee-rate",         "2.2"},
     "借換時の残高\t25,000,000\n"
     "現在 毎月返済額\t99,984\n"
     "現在 賞与返済額\t0\n"
     "現在 残りの返済総額\t29,995,049\n"
     "現在 残りの利息\t4,995,049\n"
     "現在 残りの期間\t300か月\n"
     "借換後 借入額\t25,000,000\n"
     "借換後 毎月返済額\t89,760\n"
     "借換後 賞与返済額\t0\n"
     "借換後 返済総額\t26,927,938\n"
     "借換後 利息総額\t1,927,938\n"
     "借換後 期間\t300か月\n"
     "諸費用合計\t765,000\n"
     "事務手数料\t550,000\n"
     "登録免許税\t100,000\n"
     "抵当権抹消登録免許税\t2,000\n"
     "完済手数料\t33,000\n"
     "司法書士報酬\t80,000\n"
     "諸費用の支払い\t現金\n"
     "保証料の返戻\t0\n"
     "借換後の負担合計\t27,692,938\n"
     "借り換えメリット\t+2,302,111\n"
     "損益分岐\t75か月目（2033-03）\n"},
    // refinance_reference.py --loan 30,000,000 --bonus-part 10,000,000 --years 35 --rate 1.5
    //   --after 60 --new-rate 0.9 --new-years 30 --new-bonus-part 5000000 --fee 55000
    //   --borrow-costs --start 2022-01 --payment-rounding down
    {"a loan with a bonus part, the costs borrowed, payments rounded down",
     {"--loan",      "30,000,000", "--bonus-part",     "10,000,000",
      "--years",     "35",         "--rate",           "1.5",
      "--after",     "60",         "--new-rate",       "0.9",
      "--new-years", "30",         "--new-bonus-part", "5000000",
      "--fee",       "55000",      "--borrow-costs",   "--payment-rounding",
      "down"},
     "借換時の残高\t26,614,616\n"
     "現在 毎月返済額\t61,236\n"
     "現在 賞与返済額\t184,146\n"
     "現在 残りの返済総額\t33,093,924\n"
     "現在 残りの利息\t6,479,308\n"
     "現在 残りの期間\t360か月\n"
     "借換後 借入額\t26,669,616\n"
     "借換後 毎月返済額\t68,707\n"
     "借換後 賞与返済額\t95,275\n"
     "借換後 返済総額\t30,450,846\n"
     "借換後 利息総額\t3,781,230\n"
     "借換後 期間\t360か月\n"
     "諸費用合計\t55,000\n"
     "事務手数料\t55,000\n"
     "諸費用の支払い\t借入に含める\n"
     "保証料の返戻\t0\n"
     "借換後の負担合計\t30,450,846\n"
     "借り換えメリット\t+2,643,078\n"
     "損益分岐\t6か月目（2027-06）\n"},
    // refinance_reference.py --loan 30,000,000 --years 35 --rate 0.5 --rate-change 61:6
    //   --after 70 --new-rate 2.0 --new-years 25 --start 2021-03: the 125 % rule leaves 327,990
    //   yen of interest unpaid at instalment 70, which the new loan repays with the balance.
    {"rate rows on the current side, with unpaid interest",
     {"--loan", "30,000,000", "--years", "35", "--rate", "0.5", "--rate-change", "61:6", "--after",
      "70", "--new-rate", "2.0", "--new-years", "25"},
     "借換時の残高\t26,356,795\n"
     "現在 毎月返済額\t97,345\n"
     "現在 賞与返済額\t0\n"
     "現在 残りの返済総額\t61,525,783\n"
     "現在 残りの利息\t35,496,978\n"
     "現在 残りの期間\t350か月\n"
     "借換後 借入額\t26,356,795\n"
     "借換後 毎月返済額\t111,714\n"
     "借換後 賞与返済額\t0\n"
     "借換後 返済総額\t33,514,174\n"
     "借換後 利息総額\t7,157,379\n"
     "借換後 期間\t300か月\n"
     "諸費用合計\t0\n"
     "諸費用の支払い\t現金\n"
     "保証料の返戻\t0\n"
     "借換後の負担合計\t33,514,174\n"
     "借り換えメリット\t+28,011,609\n"
     "損益分岐\t113か月目（2036-05）\n"},
    // The tax credit continued: refinance_reference.py --loan 40,000,000 --years 35 --rate 0.5
    //   --after 36 --new-rate 0.8 --new-years 30 --registration-tax refinance --properties 2
    //   --borrow-costs --start 2024-01 --move-in 2023-12 --credit-limit 40,000,000
    //   --credit-years 13 --price 50,000,000 (2023 新築 省エネ基準適合 一般: 4,000万, 13 years).
    //   The borrowed costs make the new loan larger than the balance: its year-end balances
    //   count at 36,838,968 / 36,988,268.
    {"the credit on the scaled base of a larger new loan",
     {"--loan",
      "40,000,000",
      "--years",
      "35",
      "--rate",
      "0.5",
      "--after",
      "36",
      "--new-rate",
      "0.8",
      "--new-years",
      "30",
      "--registration-tax",
      "refinance",
      "--properties",
      "2",
      "--borrow-costs",
      "--move-in",
      "2023-12",
      "--house",
      "new-energy",
      "--household",
      "general",
      "--price",
      "50,000,000"},
     "借換時の残高\t36,838,968\n"
     "現在 毎月返済額\t103,834\n"
     "現在 賞与返済額\t0\n"
     "現在 残りの返済総額\t39,872,102\n"
     "現在 残りの利息\t3,033,134\n"
     "現在 残りの期間\t384か月\n"
     "借換後 借入額\t36,988,268\n"
     "借換後 毎月返済額\t115,601\n"
     "借換後 賞与返済額\t0\n"
     "借換後 返済総額\t41,616,314\n"
     "借換後 利息総額\t4,628,046\n"
     "借換後 期間\t360か月\n"
     "諸費用合計\t149,300\n"
     "登録免許税\t147,300\n"
     "抵当権抹消登録免許税\t2,000\n"
     "諸費用の支払い\t借入に含める\n"
     "保証料の返戻\t0\n"
     "借換後の負担合計\t41,616,314\n"
     "借り換えメリット\t-1,744,212\n"
     "損益分岐\tなし\n"
     "現在 残りの控除\t1,980,800\n"
     "借換後 残りの控除\t1,969,300\n"
     "控除の差\t-11,500\n"
     "控除後の借り換えメリット\t-1,755,712\n"},
    // The same with a new loan of 9 years: a loan of under 10 years has no credit, which
    // outweighs what the lower interest saves. (--new-years 9)
    {"a new loan under ten years loses the credit",
     {"--loan",
      "40,000,000",
      "--years",
      "35",
      "--rate",
      "0.5",
      "--after",
      "36",
      "--new-rate",
      "0.8",
      "--new-years",
      "9",
      "--registration-tax",
      "refinance",
      "--properties",
      "2",
      "--borrow-costs",
      "--move-in",
      "2023-12",
      "--house",
      "new-energy",
      "--household",
      "general",
      "--price",
      "50,000,000"},
     "借換時の残高\t36,838,968\n"
     "現在 毎月返済額\t103,834\n"
     "現在 賞与返済額\t0\n"
     "現在 残りの返済総額\t39,872,102\n"
     "現在 残りの利息\t3,033,134\n"
     "現在 残りの期間\t384か月\n"
     "借換後 借入額\t36,988,268\n"
     "借換後 毎月返済額\t355,075\n"
     "借換後 賞与返済額\t0\n"
     "借換後 返済総額\t38,348,092\n"
     "借換後 利息総額\t1,359,824\n"
     "借換後 期間\t108か月\n"
     "諸費用合計\t149,300\n"
     "登録免許税\t147,300\n"
     "抵当権抹消登録免許税\t2,000\n"
     "諸費用の支払い\t借入に含める\n"
     "保証料の返戻\t0\n"
     "借換後の負担合計\t38,348,092\n"
     "借り換えメリット\t+1,524,010\n"
     "損益分岐\t370か月目（2057-10）\n"
     "現在 残りの控除\t1,980,800\n"
     "借換後 残りの控除\t0\n"
     "控除の差\t-1,980,800\n"
     "控除後の借り換えメリット\t-456,790\n"},
    // Costs in cash, a bonus part on both sides: the new loan is the balance, not scaled.
    //   refinance_reference.py --loan 30,000,000 --bonus-part 10,000,000 --years 35 --rate 1.5
    //   --after 60 --new-rate 0.9 --new-years 30 --new-bonus-part 5000000 --fee 55000
    //   --start 2022-01 --move-in 2022-01 --credit-limit 45,000,000 --credit-years 13
    //   --price 40,000,000 (2022 新築 ZEH水準 一般: 4,500万, 13 years)
    {"the credit with a bonus part, the costs in cash",
     {"--loan",      "30,000,000", "--bonus-part",     "10,000,000", "--years",     "35",
      "--rate",      "1.5",        "--after",          "60",         "--new-rate",  "0.9",
      "--new-years", "30",         "--new-bonus-part", "5000000",    "--fee",       "55000",
      "--move-in",   "2022-01",    "--house",          "new-zeh",    "--household", "general",
      "--price",     "40,000,000"},
     "借換時の残高\t26,614,554\n"
     "現在 毎月返済額\t61,237\n"
     "現在 賞与返済額\t184,146\n"
     "現在 残りの返済総額\t33,093,728\n"
     "現在 残りの利息\t6,479,174\n"
     "現在 残りの期間\t360か月\n"
     "借換後 借入額\t26,614,554\n"
     "借換後 毎月返済額\t68,533\n"
     "借換後 賞与返済額\t95,275\n"
     "借換後 返済総額\t30,387,983\n"
     "借換後 利息総額\t3,773,429\n"
     "借換後 期間\t360か月\n"
     "諸費用合計\t55,000\n"
     "事務手数料\t55,000\n"
     "諸費用の支払い\t現金\n"
     "保証料の返戻\t0\n"
     "借換後の負担合計\t30,442,983\n"
     "借り換えメリット\t+2,650,745\n"
     "損益分岐\t18か月目（2028-06）\n"
     "現在 残りの控除\t1,305,200\n"
     "借換後 残りの控除\t1,290,200\n"
     "控除の差\t-15,000\n"
     "控除後の借り換えメリット\t+2,635,745\n"},
};

// Runs PrintsTheReferenceFigures once for each entry of kCases.
class RefinanceCommand : public testing::TestWithParam<Case> {};

TEST_P(RefinanceCommand, PrintsTheReferenceFigures) {
    const Case& c = GetParam();
    const CommandLineAnswer answer = refinance(list(c.arguments));
    // Standard error is compared first, so a refusal shows its message in the failure.
    EXPECT_EQ(answer.standardError.toStdString(), "");
    EXPECT_EQ(answer.exitStatus, 0);
    // The whole output is compared, credit lines included. In the fourth case 1,969,300 -
    // 1,980,800 = -11,500, and -1,744,212 - 11,500 = -1,755,712. In the sixth case payments are
    // not rounded down, so the monthly payment is 61,237 rather than 61,236, and the balance is
    // 26,614,554 rather than the second case's 26,614,616.
    EXPECT_EQ(answer.standardOutput.toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefinanceCommand, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest names may hold only letters, digits and underscores, so
                             // every other character of the description becomes '_'. The
                             // descriptions differ, which keeps the names distinct.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A plan with a bonus part, a prepayment and a rate row, refinanced after instalment 48.
class RefinancePlan : public testing::Test {
  protected:
    // Removed with its contents when the fixture is destroyed, so each test starts from the plan
    // that SetUp writes.
    QTemporaryDir folder;
    QString file;

    // The ASSERT ends SetUp and the test if the file cannot be opened. The plan is stored as
    // writePlan's bytes, which later tests read back with readPlanFile.
    void SetUp() override {
        plan::Plan p;
        p.amount = 35'000'000;
        p.bonusAmount = 5'000'000;
        p.years = 35;
        p.rate = "0.75";
        p.schedule.start = {2024, 4};
        // Instalment 24, 1,000,000 and ShortenTerm, as --prepay 24:1000000:shorten in the
        // reference command; the remaining fields stay zero or empty.
        p.prepayments.push_back({24, 1'000'000, schedule::PrepaymentKind::ShortenTerm, 0, {}, {}});
        // 1.5 % from instalment 61, the --rate-change 61:1.5 of the reference command.
        p.rateChanges.push_back({61, "1.5"});
        file = folder.filePath(QStringLiteral("current.polvenka"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string bytes = plan::writePlan(p);
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // --plan and --after 48 come first on every command line, with the test's own options after
    // them.
    CommandLineAnswer run(std::vector<const char*> more, Language language = Language::English) {
        return refinance(QStringList{QStringLiteral("--plan"), file, QStringLiteral("--after"),
                                     QStringLiteral("48")} +
                             list(more),
                         language);
    }
};

// refinance_reference.py --loan 35,000,000 --bonus-part 5,000,000 --years 35 --rate 0.75
//   --prepay 24:1000000:shorten --rate-change 61:1.5 --after 48 --start 2024-04 --new-rate 0.5
//   --new-years 30 --registration-tax refinance --properties 2 --repayment-fee 22000
//   --scrivener 70000 --guarantee-refund 150000 [--borrow-costs]
// The new loan starts in 2028-04, 48 months after the plan's start. Borrowed, the costs cost
// interest too, but nothing is paid at the start: the cumulative difference is above 0 from the
// first month; paid in cash, they are made good in month 15 (2029-06, the second bonus month).
TEST_F(RefinancePlan, CostsBorrowedOrPaid) {
    // The current side is the same whether the costs are borrowed or paid, so both runs must
    // contain these lines.
    const std::string common =
        "借換時の残高\t30,534,573\n"
        "現在 毎月返済額\t81,235\n"
        "現在 賞与返済額\t81,346\n"
        "現在 残りの返済総額\t37,700,353\n"
        "現在 残りの利息\t7,165,780\n"
        "現在 残りの期間\t360か月\n";
    // The options both runs share; --borrow-costs is appended for the first run.
    const std::vector<const char*> costs{"--new-rate",         "0.5",       "--new-years",  "30",
                                         "--registration-tax", "refinance", "--properties", "2",
                                         "--repayment-fee",    "22000",     "--scrivener",  "70000",
                                         "--guarantee-refund", "150000"};
    // The items add up: 122,100 + 2,000 + 22,000 + 70,000 = 216,100.
    const std::string items =
        "諸費用合計\t216,100\n"
        "登録免許税\t122,100\n"
        "抵当権抹消登録免許税\t2,000\n"
        "完済手数料\t22,000\n"
        "司法書士報酬\t70,000\n";
    std::vector<const char*> borrowed = costs;
    borrowed.push_back("--borrow-costs");
    // Borrowed, the costs join the balance: 30,534,573 + 216,100 = 30,750,673. The burden is the
    // repaid 33,120,798 less the 150,000 refund, which is 32,970,798, and 37,700,353 less that
    // gives +4,729,555.
    EXPECT_EQ(run(borrowed).standardOutput.toStdString(), common +
                                                              "借換後 借入額\t30,750,673\n"
                                                              "借換後 毎月返済額\t92,003\n"
                                                              "借換後 賞与返済額\t0\n"
                                                              "借換後 返済総額\t33,120,798\n"
                                                              "借換後 利息総額\t2,370,125\n"
                                                              "借換後 期間\t360か月\n" +
                                                              items +
                                                              "諸費用の支払い\t借入に含める\n"
                                                              "保証料の返戻\t150,000\n"
                                                              "借換後の負担合計\t32,970,798\n"
                                                              "借り換えメリット\t+4,729,555\n"
                                                              "損益分岐\t1か月目（2028-04）\n");
    const std::string cash = run(costs).standardOutput.toStdString();
    // For the cash run only these two blocks are searched for, not the new loan's own lines;
    // 37,700,353 less 32,954,150 gives +4,746,203.
    EXPECT_NE(cash.find(common), std::string::npos) << cash;
    EXPECT_NE(cash.find(items + "諸費用の支払い\t現金\n"
                                "保証料の返戻\t150,000\n"
                                "借換後の負担合計\t32,954,150\n"
                                "借り換えメリット\t+4,746,203\n"
                                "損益分岐\t15か月目（2029-06）\n"),
              std::string::npos)
        << cash;
}

// The plan's own costs and rounding run its loan: a 保証料 of 0.2 % on the rate makes it a loan at
// 0.95 % and 1.7 % from instalment 61, its payments rounded down as the plan says, and the new
// loan's with --payment-rounding down. refinance_reference.py --loan 35,000,000
//   --bonus-part 5,000,000 --years 35 --rate 0.95 --prepay 24:1000000:shorten
//   --rate-change 61:1.7 --after 48 --start 2024-04 --new-rate 0.5 --new-years 30
//   --payment-rounding down
TEST_F(RefinancePlan, ThePlansCostsAndRoundingRunTheCurrentLoan) {
    // Reads back the plan SetUp wrote and changes its guarantee, guarantee rate and payment
    // rounding. Truncate drops the old bytes, and close writes the file out before the command
    // reads it.
    plan::Plan p = *plan::readPlanFile(file.toStdString()).plan;
    p.costs.guarantee = costs::Guarantee::RateAddOn;
    // parseRate's rate is dereferenced directly, so "0.2" must parse.
    p.costs.guaranteeRate = *parseRate("0.2").rate;
    p.schedule.paymentRounding = schedule::PaymentRounding::Down;
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::string bytes = plan::writePlan(p);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();
    // The current interest is 38,935,755 less 30,670,729, which is 8,265,026. With no costs and no
    // refund the burden is the new total, and 38,935,755 - 33,034,710 = 5,901,045.
    EXPECT_EQ(run({"--new-rate", "0.5", "--new-years", "30", "--payment-rounding", "down"})
                  .standardOutput.toStdString(),
              "借換時の残高\t30,670,729\n"
              "現在 毎月返済額\t83,988\n"
              "現在 賞与返済額\t84,128\n"
              "現在 残りの返済総額\t38,935,755\n"
              "現在 残りの利息\t8,265,026\n"
              "現在 残りの期間\t360か月\n"
              "借換後 借入額\t30,670,729\n"
              "借換後 毎月返済額\t91,763\n"
              "借換後 賞与返済額\t0\n"
              "借換後 返済総額\t33,034,710\n"
              "借換後 利息総額\t2,363,981\n"
              "借換後 期間\t360か月\n"
              "諸費用合計\t0\n"
              "諸費用の支払い\t現金\n"
              "保証料の返戻\t0\n"
              "借換後の負担合計\t33,034,710\n"
              "借り換えメリット\t+5,901,045\n"
              "損益分岐\t3か月目（2028-06）\n");
}

// The plan's own credit inputs continue on the new loan: refinance_reference.py as in
// CostsBorrowedOrPaid with --borrow-costs, and --move-in 2024-03 --credit-limit 45,000,000
// --credit-years 13 --price 60,000,000 (2024 新築 認定住宅 一般: 4,500万, 13 years). The years
// compared are 2028 to 2036; the borrowed costs scale the new loan's base.
TEST_F(RefinancePlan, ThePlansCreditContinuesOnTheNewLoan) {
    // Only move-in, performance and price are set on the credit inputs; the rest keep their
    // defaults.
    plan::Plan p = *plan::readPlanFile(file.toStdString()).plan;
    tax_credit::CreditInputs credit;
    credit.moveIn = {2024, 3};
    credit.performance = tax_credit::Performance::Certified;
    credit.price = Money::fromRaw(60'000'000 * Money::kScale);
    p.taxCredit = credit;
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::string bytes = plan::writePlan(p);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();
    const std::string out =
        run({"--new-rate", "0.5", "--new-years", "30", "--registration-tax", "refinance",
             "--properties", "2", "--repayment-fee", "22000", "--scrivener", "70000",
             "--guarantee-refund", "150000", "--borrow-costs"})
            .standardOutput.toStdString();
    // The options are those of the borrowed run in CostsBorrowedOrPaid, so its last two lines
    // recur. The credit lines follow them: 1,636,500 - 1,663,200 = -26,700, and +4,729,555 -
    // 26,700 = +4,702,855.
    const std::string tail =
        "借り換えメリット\t+4,729,555\n"
        "損益分岐\t1か月目（2028-04）\n"
        "現在 残りの控除\t1,663,200\n"
        "借換後 残りの控除\t1,636,500\n"
        "控除の差\t-26,700\n"
        "控除後の借り換えメリット\t+4,702,855\n";
    // Guards the substr below, which would throw if the output were shorter than the tail.
    ASSERT_GE(out.size(), tail.size()) << out;
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
    // The plan's credit is its own: options for it are refused beside --plan.
    EXPECT_EQ(
        run({"--new-rate", "0.5", "--new-years", "30", "--price", "1"}).standardError.toStdString(),
        "polvenka refinance: --price does not go with --plan\n");
}

TEST_F(RefinancePlan, TheLoanOptionsGoWithoutAPlan) {
    // --rate is one of the options that describe the current loan without a plan, so it is refused
    // here with exit status 2.
    const CommandLineAnswer answer = run({"--rate", "1", "--new-rate", "0.5", "--new-years", "30"});
    EXPECT_EQ(answer.exitStatus, 2);
    EXPECT_EQ(answer.standardError.toStdString(),
              "polvenka refinance: --rate does not go with --plan\n");
}

// The arguments, and the expected message in each language after the "polvenka refinance: "
// prefix.
struct Refused {
    std::vector<const char*> arguments;
    const char* english;
    const char* japanese;
};

TEST(RefinanceRefusals, NameTheOptionInBothLanguages) {
    const Refused cases[] = {
        {{"--new-rate", "1", "--new-years", "20"},
         "give the current loan: --plan FILE, --loan YEN or --balance YEN",
         "現在のローンを指定してください: --plan ファイル、--loan 額、--balance 額のどれか"},
        {{"--balance", "1000000", "--loan", "1000000", "--new-rate", "1", "--new-years", "20"},
         "--loan and --balance go one at a time",
         "--loan と --balance は一緒に使えません"},
        {{"--balance", "1000000", "--remaining-months", "12", "--rate", "1", "--after", "3",
          "--new-rate", "1", "--new-years", "20"},
         "--after goes with --plan or --loan: a statement starts at its next instalment",
         "--after は --plan か --loan と一緒に指定します: 残高からの計算は次の返済から始まります"},
        {{"--balance", "1000000", "--remaining-months", "12", "--rate", "1", "--prepay",
          "3:100000:shorten", "--new-rate", "1", "--new-years", "20"},
         "--prepay does not go with --balance",
         "--prepay は --balance と一緒に使えません"},
        // The library's refusals, after the option and its value.
        {{"--loan", "10,000,000", "--years", "10", "--rate", "1", "--after", "120", "--new-rate",
          "1", "--new-years", "20"},
         "--after 120: the instalments paid are not from 1 to before the current loan's last",
         "--after 120: 返済済みの回数が1から現在のローンの最終回の前までではありません"},
        {{"--balance", "1000000", "--remaining-months", "1189", "--rate", "1", "--new-rate", "1",
          "--new-years", "20"},
         "--remaining-months 1189: the months left are not from 1 to 1,188 (99 years)",
         "--remaining-months 1189: 残りの回数が1から1,188（99年）までではありません"},
        // 10,000,000 × 1.2 % / 12 = 10,000 yen of interest in the first month.
        {{"--balance", "10000000", "--remaining-months", "120", "--rate", "1.2", "--payment",
          "10000", "--new-rate", "1", "--new-years", "20"},
         "--payment 10000: the monthly payment does not exceed the first month's interest",
         "--payment 10000: 毎月返済額が初月の利息を上回りません"},
        {{"--balance", "1000000", "--remaining-months", "12", "--rate", "1", "--new-rate", "1",
          "--new-years", "20", "--new-bonus-part", "1000001"},
         "--new-bonus-part 1000001: the new loan's bonus part is above the new loan",
         "--new-bonus-part 1000001: 新しいローンの賞与返済分が借入額を超えます"},
        {{"--balance", "1000000", "--remaining-months", "12", "--rate", "1", "--new-rate", "1",
          "--new-years", "100"},
         "--new-years is not a term of 1 to 99 years: 100",
         "--new-years が1から99までの年数ではありません: 100"},
        {{"--balance", "1000000", "--remaining-months", "12", "--rate", "1", "--new-rate", "100",
          "--new-years", "20", "--guarantee-rate", "1"},
         "the rate with its add-ons is above 100 %",
         "上乗せを含めた金利が100%を超えます"},
        {{"--balance", "1000000", "--remaining-months", "12", "--rate", "1", "--new-rate", "1",
          "--new-years", "20", "--properties", "-1"},
         "--properties is not a number of properties from 0 to 9,999: -1",
         "--properties が0から9,999までの不動産の件数ではありません: -1"},
        // A statement has no first instalment for the credit to count from.
        {{"--balance", "1000000", "--remaining-months", "12", "--rate", "1", "--new-rate", "1",
          "--new-years", "20", "--move-in", "2024-03", "--house", "new-zeh", "--price", "30000000"},
         "--move-in: the tax credit needs the current loan from its start (a plan or a loan), not "
         "a statement",
         "--move-in: 住宅ローン控除には、返済予定表の残高ではなく、初回からの現在のローン"
         "（プランか借入額）が必要です"},
        // A move-in year beyond the table, said after the option.
        {{"--loan",  "10,000,000", "--years",     "20",          "--rate",  "1",         "--after",
          "12",      "--new-rate", "1",           "--new-years", "20",      "--move-in", "2040-03",
          "--house", "new-zeh",    "--household", "general",     "--price", "30000000"},
         "--move-in 2040-03: the tax credit: the rules for this move-in year are not on record",
         "--move-in 2040-03: 住宅ローン控除: この入居年の制度は未収録です"},
    };
    // Each case runs in both languages. A refusal must exit with 2, print nothing on standard
    // output, and write exactly the prefixed message and a newline to standard error.
    for (const Refused& r : cases) {
        for (const Language language : {Language::English, Language::Japanese}) {
            const CommandLineAnswer answer = refinance(list(r.arguments), language);
            EXPECT_EQ(answer.exitStatus, 2);
            EXPECT_EQ(answer.standardOutput.toStdString(), "");
            EXPECT_EQ(answer.standardError.toStdString(),
                      std::string("polvenka refinance: ") +
                          (language == Language::English ? r.english : r.japanese) + "\n");
        }
    }
}

TEST(RefinanceHelp, ListsEveryOptionInBothLanguages) {
    for (const Language language : {Language::English, Language::Japanese}) {
        const CommandLineAnswer answer = refinance({QStringLiteral("--help")}, language);
        EXPECT_EQ(answer.exitStatus, 0);
        // --payment is listed with a trailing space, so "--payment-rounding" cannot satisfy it.
        for (const char* option :
             {"--plan", "--loan", "--bonus-part", "--years", "--rate", "--balance",
              "--remaining-months", "--payment ", "--after", "--new-rate", "--new-years",
              "--new-bonus-part", "--payment-rounding", "--properties", "--repayment-fee",
              "--guarantee-refund", "--borrow-costs", "--registration-tax"})
            EXPECT_TRUE(answer.standardOutput.contains(QString::fromUtf8(option))) << option;
    }
}

// The new loan as a plan comes to the comparison's new side: the same instalments, the same
// costs and the same scaled credit, through the plan file and the plan's own evaluation. The loan
// of "the credit on the scaled base of a larger new loan" above.
TEST(RefinancePlans, TheNewLoansPlanIsTheComparedLoan) {
    // Builds the comparison input by hand instead of through the command. The current loan is the
    // loan page's quote for 40,000,000 over 35 years at 0.5 %.
    refinance::Input in;
    const Answer page = LoanPage::calculate({"40,000,000", "", "35", "0.5", "", "", ""});
    // The ASSERT stops the test if the page gives no quote.
    ASSERT_TRUE(page.quote);
    in.current =
        refinance::RunningLoan{schedule::planOf(*page.quote), {{2024, 1}, {6, 12}}, {}, 36};
    // Beyond that case, the new loan gets a 5,000,000 bonus part, a rate of 1.2 % from instalment
    // 61 and a repayment fee, and its costs are borrowed.
    in.next.rate = *parseRate("0.8").rate;
    in.next.years = 30;
    in.next.bonusPart = Money::fromRaw(5'000'000 * Money::kScale);
    in.next.rateChanges = {{61, *parseRate("1.2").rate}};
    in.next.costs.registration = costs::Registration::Refinance;
    in.next.costs.dischargedProperties = 2;
    in.next.costs.repaymentFee = Money::fromRaw(22'000 * Money::kScale);
    in.next.costs.borrowed = true;
    tax_credit::CreditInputs credit;
    credit.moveIn = {2023, 12};
    credit.performance = tax_credit::Performance::Energy;
    credit.price = Money::fromRaw(50'000'000 * Money::kScale);
    in.taxCredit = credit;
    // The comparison is given the installed tax credit table; the dereference expects
    // installedTables to hold one.
    in.creditTable = &*installedTables().taxCredit;
    const refinance::Outcome out = refinance::compare(in);
    // The ASSERT stops the test if compare gives no comparison.
    ASSERT_TRUE(out.comparison);
    const refinance::Comparison& c = *out.comparison;

    // newSide turns the compared new loan into a plan. Written and read back, that plan must equal
    // itself and keep both the balance before refinancing and the two discharged properties.
    const SidePlan side = newSide(in, c);
    ASSERT_TRUE(side.plan);
    const plan::ReadPlan read = plan::readPlan(plan::writePlan(*side.plan));
    ASSERT_TRUE(read.plan) << plan::describe(read.problem, plan::Language::English);
    EXPECT_EQ(*read.plan, *side.plan);
    EXPECT_EQ(read.plan->taxCredit->refinancedBalance, c.balanceBefore);
    EXPECT_EQ(read.plan->costs.dischargedProperties, 2u);
    // Evaluated on its own, the read plan must reproduce the comparison row for row: the schedule,
    // its start, the cost total, and each credit year's base, received amount and none flag.
    const plan::Evaluation e = evaluateInstalled(*read.plan);
    ASSERT_TRUE(e.figures) << plan::describe(e.problem, plan::Language::English);
    const std::vector<schedule::Instalment>& mine = e.figures->schedule.rows;
    const std::vector<schedule::Instalment>& compared = c.newSchedule.rows;
    // Sizes are asserted before the loops, so indexing never runs past the shorter vector.
    ASSERT_EQ(mine.size(), compared.size());
    for (std::size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i].monthIndex, compared[i].monthIndex) << i;
        EXPECT_EQ(mine[i].payment, compared[i].payment) << i;
        EXPECT_EQ(mine[i].interest, compared[i].interest) << i;
        EXPECT_EQ(mine[i].totalBalance, compared[i].totalBalance) << i;
    }
    EXPECT_EQ(e.figures->schedule.dates.start, c.newSchedule.dates.start);
    EXPECT_EQ(e.figures->costs.total, c.costs.total);
    ASSERT_TRUE(e.figures->taxCredit);
    ASSERT_EQ(e.figures->taxCredit->years.size(), c.credits->next.years.size());
    for (std::size_t i = 0; i < c.credits->next.years.size(); ++i) {
        EXPECT_EQ(e.figures->taxCredit->years[i].base, c.credits->next.years[i].base) << i;
        EXPECT_EQ(e.figures->taxCredit->years[i].received, c.credits->next.years[i].received) << i;
        EXPECT_EQ(e.figures->taxCredit->years[i].none, c.credits->next.years[i].none) << i;
    }
}

// A statement of 300 months is 25 whole years, so currentSide can express it as a plan of
// 25,000,000 over 25 years at the statement's rate and start.
TEST(RefinancePlans, AStatementIsAPlanOnlyOverWholeYearsAtTheLevelPayment) {
    refinance::Input in;
    refinance::Statement st;
    st.balance = Money::fromRaw(25'000'000 * Money::kScale);
    st.monthsLeft = 300;
    st.rate = *parseRate("1.5").rate;
    st.dates = {{2027, 1}, {6, 12}};
    in.current = st;
    // currentSide gets no plan here, so the statement alone must become one.
    const SidePlan whole = currentSide(std::nullopt, in);
    ASSERT_TRUE(whole.plan);
    EXPECT_EQ(whole.plan->amount, 25'000'000);
    EXPECT_EQ(whole.plan->years, 25);
    EXPECT_EQ(whole.plan->rate, "1.5");
    EXPECT_EQ(whole.plan->schedule.start, (schedule::YearMonth{2027, 1}));
    // 99,984 yen a month (refinance_reference.py --balance 25,000,000 --remaining-months 300
    // --rate 1.5), the page's payment of the same loan.
    const plan::Evaluation e = evaluateInstalled(*whole.plan);
    ASSERT_TRUE(e.figures);
    // The plan's first payment must equal that statement's level payment, 99,984.
    EXPECT_EQ(e.figures->schedule.rows.front().payment, Money::fromRaw(99'984 * Money::kScale));

    // 299 months are not whole years, so no plan comes back and a note is given instead. Back at
    // 300 months, a stated payment of 100,000 differs from the level 99,984 and also gives no
    // plan.
    std::get<refinance::Statement>(in.current).monthsLeft = 299;
    EXPECT_FALSE(currentSide(std::nullopt, in).plan);
    EXPECT_FALSE(currentSide(std::nullopt, in).note.empty());
    std::get<refinance::Statement>(in.current).monthsLeft = 300;
    std::get<refinance::Statement>(in.current).monthlyPayment =
        Money::fromRaw(100'000 * Money::kScale);
    EXPECT_FALSE(currentSide(std::nullopt, in).plan);
}

}  // namespace
}  // namespace polvenka::app
