// calc --plan of two loans: the sum, one loan with --loan-part, each loan's totals and the sum's
// with --summary, and the refusals, in both languages.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "app/calc_command.h"
#include "app/command_line.h"

namespace polvenka::app {
namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

// A fixed half (20,000,000, 4,000,000 of it at bonus times, 35 years at 1.8 %) and a variable
// half (20,000,000 over 35 years from 0.5 %, 2.5 % from 13, 5 % from 37, the 5-year and 125 %
// rules on); `kind` and what follows it are put into the second loan's section.
std::string twoLoans(const std::string& kind, const std::string& secondRate = "0.5",
                     const std::string& more = "") {
    return R"({"format": "polvenka-plan", "version": 1, "page": "loan",
        "entries": {"loan": 20000000, "bonusPart": 4000000, "years": 35, "rate": "1.8"},
        "schedule": {"start": "2027-04", "bonusMonths": [6, 12], "subtotals": "calendar",
                     "method": "level", "paymentRounding": "nearest", "paymentRules": "5y125",
                     "unpaidInterest": "last"},
        "prepayments": [], "rateChanges": [],
        "secondLoan": {"kind": ")" +
           kind + R"(", "loan": 20000000, "bonusPart": 0, "years": 35, "rate": ")" + secondRate +
           R"(",
            "method": "level", "paymentRounding": "nearest", "paymentRules": "5y125",
            "unpaidInterest": "last", "prepayments": [],
            "rateChanges": [{"from": 13, "rate": "2.5"}, {"from": 37, "rate": "5"}])" +
           more + "}}";
}

class CalcTwoLoans : public testing::Test {
  protected:
    QTemporaryDir folder;

    QString file(const std::string& bytes, const char* name = "two.polvenka") const {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    static CommandLineAnswer run(const QStringList& arguments,
                                 Language language = Language::English) {
        return runCalc(arguments, language);
    }

    static std::string output(const QStringList& arguments) {
        const CommandLineAnswer answer = run(arguments);
        EXPECT_EQ(answer.exitStatus, 0) << utf8(answer.standardError);
        return utf8(answer.standardOutput);
    }
};

bool hasLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// The loan page's figures of the two halves added: the monthly 51,375 and 51,917 (the
// instalments of schedule_reference.py events for each half) and the bonus 77,269.
TEST_F(CalcTwoLoans, PrintsTheSumOfTheTwoLoans) {
    const QString plan = file(twoLoans("mix"));
    const std::string sum = output({QStringLiteral("--plan"), plan});
    const std::string fixed =
        output({"--loan", "20000000", "--bonus-part", "4000000", "--years", "35", "--rate", "1.8"});
    const std::string variable = output({"--loan", "20000000", "--years", "35", "--rate", "0.5"});
    EXPECT_TRUE(hasLine(fixed, "毎月返済額\t51,375")) << fixed;
    EXPECT_TRUE(hasLine(variable, "毎月返済額\t51,917")) << variable;
    // 返済総額 is the pages' totals added.
    const auto total = [](const std::string& text) {
        const std::size_t at = text.find("返済総額\t") + std::string("返済総額\t").size();
        std::string digits;
        for (char c : text.substr(at, text.find('\n', at) - at))
            if (c != ',') digits += c;
        return std::stoll(digits);
    };
    EXPECT_EQ(total(sum), total(fixed) + total(variable));
    EXPECT_TRUE(hasLine(sum, "毎月返済額\t103,292")) << sum;
    EXPECT_TRUE(hasLine(sum, "賞与増額分\t77,269")) << sum;
}

// --loan-part: one loan as a plan of its own, which options beside it change as they change any
// plan; the variable half's 合計 返済額 is the reference's 44,989,728:
//   schedule_reference.py events --loan 20000000 --years 35 --rate 0.5 --start 2027-04
//     --rate-change 13:2.5 --rate-change 37:5
TEST_F(CalcTwoLoans, LoanPartPrintsOneLoanAsAPlanOfItsOwn) {
    const QString plan = file(twoLoans("mix"));
    const std::string part = output({"--plan", plan, "--loan-part", "2", "--summary"});
    const std::string alone =
        output({"--loan", "20000000", "--bonus-part", "0", "--years", "35", "--rate", "0.5",
                "--start", "2027-04", "--bonus-months", "6,12", "--rate-change", "13:2.5",
                "--rate-change", "37:5", "--method", "level", "--summary"});
    EXPECT_EQ(part, alone);
    EXPECT_TRUE(hasLine(part, "合計 返済額\t44,989,728")) << part;
    const std::string first = output({"--plan", plan, "--loan-part", "1", "--summary"});
    EXPECT_TRUE(hasLine(first, "合計 返済額\t26,952,348")) << first;
    // Changed as any plan: the variable half at a rate of its own.
    EXPECT_EQ(output({"--plan", plan, "--loan-part", "2", "--rate", "0.9"}),
              output({"--loan", "20000000", "--years", "35", "--rate", "0.9"}));
}

// --summary: the sum's totals, then each loan's as "ローン1 …" and "ローン2 …" lines.
TEST_F(CalcTwoLoans, SummaryGivesEachLoansTotalsAndTheSum) {
    const std::string s = output({"--plan", file(twoLoans("mix")), "--summary"});
    for (const char* line : {
             "合計 返済額\t71,942,076",  // 26,952,348 + 44,989,728
             "合計 利息\t31,942,076",    // 6,952,348 + 24,989,728
             "ローン1 毎月返済額\t51,375",
             "ローン1 合計 返済額\t26,952,348",
             "ローン2 毎月返済額\t51,917",
             "ローン2 合計 返済額\t44,989,728",
             "ローン2 合計 利息\t24,989,728",
         })
        EXPECT_TRUE(hasLine(s, line)) << line << "\n" << s;
    // The sum's lines come first, as calc prints a plan of one loan.
    EXPECT_EQ(s.rfind("毎月返済額\t103,292\n", 0), 0u) << s;
}

// The schedule of the sum: 420 monthly and 70 bonus rows; instalment 61 pays the fixed 51,375
// and the variable half's payment raised by at most a quarter, 64,896.
TEST_F(CalcTwoLoans, ScheduleIsTheSumsRows) {
    const std::string s = output({"--plan", file(twoLoans("mix")), "--schedule"});
    std::size_t lines = 0;
    for (char c : s) lines += c == '\n';
    EXPECT_EQ(lines, 1u + 420u + 70u + 1u);  // titles, rows, 合計
    EXPECT_NE(s.find("\n61\t*\t2032年4月\t116271\t"), std::string::npos) << s.substr(0, 400);
}

// A pair, each borrower with a credit on his own loan (tests/housing_loan_credit_reference.py
// for each, as in two_loans_test.cpp): 2,530,000 and 1,282,400.
TEST_F(CalcTwoLoans, PairPrintsEachCreditAndTheirSum) {
    const std::string credit = [](const char* price) {
        return std::string(R"("moveIn": "2027-04", "home": "new", "performance": "energy",
            "household": "family", "price": )") +
               price;
    }("24000000");
    const std::string pair = R"({"format": "polvenka-plan", "version": 1, "page": "loan",
        "entries": {"loan": 35000000, "bonusPart": 0, "years": 35, "rate": "0.6"},
        "schedule": {"start": "2027-04", "bonusMonths": [6, 12], "subtotals": "calendar",
                     "method": "level", "paymentRounding": "nearest", "paymentRules": "5y125",
                     "unpaidInterest": "last"},
        "prepayments": [], "rateChanges": [],
        "taxCredit": {"moveIn": "2027-04", "home": "new", "performance": "energy",
                      "household": "family", "price": 36000000},
        "secondLoan": {"kind": "pair", "loan": 20000000, "bonusPart": 5000000, "years": 30,
            "rate": "0.6", "method": "level", "paymentRounding": "nearest",
            "paymentRules": "5y125", "unpaidInterest": "last",
            "prepayments": [{"after": 24, "amount": 2000000, "kind": "shorten"}],
            "rateChanges": [], "taxCredit": {)" +
                             credit + "}}}";
    const std::string s = output({"--plan", file(pair), "--summary"});
    for (const char* line : {
             "控除合計\t3,812,400円",
             "実質負担\t56,533,520円",  // 38,812,020 + 21,533,900 - 3,812,400
             "ローン1 控除合計\t2,530,000円", "ローン2 控除合計\t1,282,400円",
             "ローン2 実質負担\t20,251,500円",  // 21,533,900 - 1,282,400
         })
        EXPECT_TRUE(hasLine(s, line)) << line << "\n" << s;
}

TEST_F(CalcTwoLoans, RefusesInOneLineInEitherLanguage) {
    const QString plan = file(twoLoans("mix"));
    const QString bad = file(twoLoans("mix", "1,5"), "bad.polvenka");
    const QString one = file(R"({"format": "polvenka-plan", "version": 1, "page": "loan",
        "entries": {"loan": 30000000, "bonusPart": 0, "years": 35, "rate": "0.375"},
        "schedule": {"start": "2027-01", "bonusMonths": [6, 12], "subtotals": "calendar",
                     "method": "level", "paymentRounding": "nearest", "paymentRules": "5y125",
                     "unpaidInterest": "last"},
        "prepayments": [], "rateChanges": []})",
                             "one.polvenka");
    const QString afterTheTerm =
        file(twoLoans("mix", "0.5", R"(, "costs": {"insuranceRate": "0.1", "insuranceFrom": 500})"),
             "late.polvenka");
    const struct {
        QStringList arguments;
        Language language;
        QString error;
    } cases[] = {
        {{"--plan", bad},
         Language::English,
         "--plan " + bad +
             ": secondLoan.rate: \"1,5\": the rate is a percentage from 0 to 100 written with a "
             "decimal point (\"0.375\")"},
        {{"--plan", bad},
         Language::Japanese,
         "--plan " + bad +
             ": secondLoan.rate: \"1,5\": 年利率は0から100までの数を小数点で書いた文字列です（例: "
             "\"0.375\"）"},
        {{"--plan", afterTheTerm},
         Language::English,
         "--plan " + afterTheTerm +
             ": secondLoan.costs.insuranceFrom: the insurance add-on's instalments are not from 1 "
             "to the last, the first not after the last"},
        {{"--plan", plan, "--rate", "1"},
         Language::English,
         "--rate does not go with a plan of two loans: give --loan-part 1 or 2 to change one of "
         "them"},
        {{"--plan", plan, "--prepay", "12:100000:shorten", "--summary"},
         Language::Japanese,
         "--prepay は二つのローンのプランには使えません: 一方を変えるには --loan-part 1 か 2 "
         "を指定してください"},
        {{"--plan", plan, "--loan-part", "3"}, Language::English, "--loan-part is 1 or 2: 3"},
        {{"--plan", one, "--loan-part", "2"},
         Language::English,
         "--loan-part goes with a plan of two loans; " + one + " has one"},
        {{"--loan", "1000000", "--years", "10", "--rate", "1", "--loan-part", "1"},
         Language::Japanese,
         "--loan-part はプランのローンを選びます: --plan と一緒に指定してください"},
        {{"--plan", plan, "--schedule", "--summary"},
         Language::English,
         "--schedule and --summary go one at a time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.arguments.join(QLatin1Char(' '))));
        const CommandLineAnswer answer = run(c.arguments, c.language);
        EXPECT_EQ(answer.exitStatus, 2);
        EXPECT_EQ(utf8(answer.standardOutput), "");
        EXPECT_EQ(utf8(answer.standardError), "polvenka calc: " + utf8(c.error) + "\n");
    }
}

// --csv: each loan's conditions, named ローン1 and ローン2, then the sum's rows.
TEST_F(CalcTwoLoans, CsvHoldsEachLoansConditionsAndTheSumsRows) {
    const QString csv = folder.filePath(QStringLiteral("sum.csv"));
    const CommandLineAnswer answer = run({"--plan", file(twoLoans("mix")), "--csv", csv});
    ASSERT_EQ(answer.exitStatus, 0) << utf8(answer.standardError);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string bytes = f.readAll().toStdString();
    EXPECT_NE(bytes.find("ローン1 金利,1.8%\r\n"), std::string::npos) << bytes.substr(0, 600);
    EXPECT_NE(bytes.find("ローン2 金利,0.5%\r\n"), std::string::npos) << bytes.substr(0, 600);
    EXPECT_NE(bytes.find("\r\n61,*,2032年4月,116271,"), std::string::npos);
}

}  // namespace
}  // namespace polvenka::app
