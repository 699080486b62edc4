// calc and plan files: a plan saved from options prints what the options print, the options
// beside --plan replace its values, and a file that cannot be used is refused in one line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/calc_command.h"
#include "app/command_line.h"

namespace polvenka::app {
namespace {

// Converts for gtest: the comparisons and failure messages below use std::string, which prints
// readably where QString would not.
std::string utf8(const QString& s) { return s.toStdString(); }

// Each test gets its own temporary folder, removed with the fixture, so the files written by one
// test never reach another; the last refusal test relies on this when it lists what the folder
// holds.
class CalcPlan : public testing::Test {
  protected:
    QTemporaryDir folder;

    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // Static, as it needs no fixture state; English is the default because most expected messages
    // below are written in it.
    static CommandLineAnswer run(QStringList arguments, Language language = Language::English) {
        return runCalc(arguments, language);
    }

    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value;
    // if the file does not open, an empty string comes back and the comparison using it fails as
    // well.
    std::string read(const QString& file) const {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << utf8(file);
        return f.readAll().toStdString();
    }

    // The ASSERT here returns only from this helper, so a test that writes a file it cannot open
    // goes on and fails later on its own checks.
    void write(const QString& file, const std::string& bytes) const {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // The output of the options, and of the plan they save.
    void expectSameFromPlan(const QStringList& options, const QString& output) {
        // The same two names are rewritten on every call, since the tests call this in loops over
        // cases and outputs.
        const QString file = path("saved.polvenka");
        const CommandLineAnswer saved =
            run(options + QStringList{QStringLiteral("--save-plan"), file});
        ASSERT_EQ(saved.exitStatus, 0) << utf8(saved.standardError);
        // A plan names its method: its summary compares with the other one, as the window does.
        QStringList same = options;
        if (!same.contains(QStringLiteral("--method")))
            same << QStringLiteral("--method") << QStringLiteral("level");
        // The operator appends the output option to same itself; the direct run therefore has the
        // options, the method and then the output, while the plan run has only the file and the
        // output.
        const CommandLineAnswer direct = run(same << output);
        ASSERT_EQ(direct.exitStatus, 0) << utf8(direct.standardError);
        const CommandLineAnswer fromPlan = run({QStringLiteral("--plan"), file, output});
        ASSERT_EQ(fromPlan.exitStatus, 0) << utf8(fromPlan.standardError);
        EXPECT_EQ(utf8(fromPlan.standardOutput), utf8(direct.standardOutput));
        // Opened and saved unchanged: the same bytes.
        const QString again = path("again.polvenka");
        // Opening a saved plan and saving it again with nothing beside it must give back the very
        // same bytes as the first save.
        ASSERT_EQ(
            run({QStringLiteral("--plan"), file, QStringLiteral("--save-plan"), again}).exitStatus,
            0);
        EXPECT_EQ(read(again), read(file));
    }
};

// The base loan: amounts written with commas, a bonus part, a start month and two bonus months,
// which the plan must keep as given.
const char* const kLoan[] = {"--loan",  "30,000,000", "--bonus-part",   "6,000,000",
                             "--years", "35",         "--rate",         "0.375",
                             "--start", "2027-04",    "--bonus-months", "1,7"};

// Options in more come after the base ones, so a case can add events or change defaults without
// repeating the loan.
QStringList loanWith(std::initializer_list<const char*> more) {
    QStringList list;
    for (const char* a : kLoan) list << QString::fromUtf8(a);
    for (const char* a : more) list << QString::fromUtf8(a);
    return list;
}

TEST_F(CalcPlan, APlanPrintsWhatItsOptionsPrint) {
    // Beside loan-page cases, two payment-page ones: one from a monthly and a bonus payment, one
    // from a bonus payment alone at 0 %.
    const QStringList cases[] = {
        loanWith({}),
        loanWith({"--prepay", "12:1000000:shorten", "--prepay", "24:2000000:reduce:500000",
                  "--prepay-every", "5:36:500000:reduce", "--prepay-every",
                  "3:48:800000:shorten:240", "--rate-change", "61:1.5", "--rate-change", "121:2.25",
                  "--payment-rules", "none", "--unpaid-interest", "first"}),
        loanWith({"--method", "equal-principal", "--rate-change", "61:3"}),
        loanWith({"--payment-rounding", "down", "--rate-change", "61:1.5"}),
        {"--payment", "80,000", "--bonus-payment", "150,000", "--years", "30", "--rate", "1.2",
         "--start", "2030-12"},
        {"--bonus-payment", "150000", "--years", "1", "--rate", "0", "--start", "2030-01"},
    };
    for (const QStringList& options : cases) {
        SCOPED_TRACE(utf8(options.join(QLatin1Char(' '))));
        // Each case is saved and compared once for the summary and once for the schedule, so a
        // value the summary does not show is still checked through the schedule.
        for (const char* output : {"--summary", "--schedule"})
            expectSameFromPlan(options, QString::fromLatin1(output));
    }
}

// The costs and the tax credit's inputs are the plan's too.
TEST_F(CalcPlan, APlanKeepsItsCostsAndTaxCredit) {
    // Costs, add-ons, payment of costs and the tax credit's inputs, then fixed amounts in place of
    // rates, then a refinance; only the summary is compared for these.
    const QStringList cases[] = {
        loanWith({"--fee-rate",
                  "2.2",
                  "--guarantee-rate",
                  "0.2",
                  "--insurance-rate",
                  "0.1:13:120",
                  "--stamp-tax",
                  "auto",
                  "--registration-tax",
                  "purchase",
                  "--scrivener",
                  "100000",
                  "--other-costs",
                  "5000",
                  "--borrow-costs",
                  "--move-in",
                  "2027-04",
                  "--house",
                  "new-zeh",
                  "--household",
                  "family",
                  "--price",
                  "40000000",
                  "--income",
                  "7000000",
                  "--income-tax",
                  "200000",
                  "--taxable-income",
                  "4000000"}),
        loanWith({"--fee", "55000", "--guarantee", "600000", "--registration-tax", "refinance",
                  "--move-in", "2027-12", "--house", "used-other", "--household", "general",
                  "--price", "25000000"}),
        // A refinance's new loan: its costs and the balance its credit is scaled by.
        loanWith({"--registration-tax", "refinance", "--properties", "2", "--repayment-fee",
                  "33000", "--borrow-costs", "--move-in", "2024-03", "--house", "new-certified",
                  "--household", "general", "--price", "45000000", "--refinanced-balance",
                  "29000000"}),
    };
    for (const QStringList& options : cases) {
        SCOPED_TRACE(utf8(options.join(QLatin1Char(' '))));
        expectSameFromPlan(options, QStringLiteral("--summary"));
    }
}

// A refinanced loan's credit starts in its first instalment's year: 2024 to 2026 were the old
// loan's. Its loan is 30,000,000 with 155,000 yen of costs borrowed (登録免許税 0.4 % of
// 30,000,000 = 120,000, 2 × 1,000 to discharge the old mortgage, the old lender's 33,000).
TEST_F(CalcPlan, ARefinancedLoansCreditStartsWithIt) {
    // Costs: 120,000 + 2 × 1,000 + 33,000 = 155,000, so the loan is 30,155,000; with instalments
    // from 2027-04 and move-in in 2024-03, each of 2024, 2025 and 2026 must show that balance with
    // no credit.
    const CommandLineAnswer answer = run(loanWith(
        {"--registration-tax", "refinance", "--properties", "2", "--repayment-fee", "33000",
         "--borrow-costs", "--move-in", "2024-03", "--house", "new-certified", "--household",
         "general", "--price", "45000000", "--refinanced-balance", "29000000", "--summary"}));
    ASSERT_EQ(answer.exitStatus, 0) << utf8(answer.standardError);
    const std::string out = utf8(answer.standardOutput);
    for (const char* year : {"2024", "2025", "2026"})
        EXPECT_NE(out.find(std::string(year) + "年\t30,155,000\t0（借り換え前のローンの年）\n"),
                  std::string::npos)
            << out;
}

// Written by hand, not by the program: the page's figures for 30,000,000 yen over 35 years at
// 0.375 %, as the loan page's reference gives them.
TEST_F(CalcPlan, AHandWrittenPlanGivesThePagesFigures) {
    // A name outside ASCII, so the path is checked to reach the file as written.
    const QString file = path("手書き.polvenka");
    // With no output option the plan prints the page's three figures; the bonus line's figure is
    // empty because bonusPart is 0.
    write(file, R"({"format": "polvenka-plan", "version": 1, "page": "loan",
        "entries": {"loan": 30000000, "bonusPart": 0, "years": 35, "rate": "0.375"},
        "schedule": {"start": "2027-01", "bonusMonths": [6, 12], "subtotals": "calendar",
                     "method": "level", "paymentRounding": "nearest", "paymentRules": "5y125",
                     "unpaidInterest": "last"},
        "prepayments": [], "rateChanges": []})");
    const CommandLineAnswer answer = run({QStringLiteral("--plan"), file});
    ASSERT_EQ(answer.exitStatus, 0) << utf8(answer.standardError);
    EXPECT_EQ(utf8(answer.standardOutput),
              "毎月返済額\t76,230\n賞与増額分\t\n返済総額\t32,016,485\n");
}

// Options beside --plan replace its values; event options add rows after the plan's.
TEST_F(CalcPlan, OptionsReplaceThePlansValuesAndAddRows) {
    const QString file = path("base.polvenka");
    // The base plan is saved once and reused by every case; the file name is appended after
    // --save-plan.
    ASSERT_EQ(run(loanWith({"--prepay", "12:1000000:shorten", "--save-plan"}) << file).exitStatus,
              0);
    const struct {
        std::initializer_list<const char*> beside;
        QStringList same;
    } cases[] = {
        {{"--years", "30"},
         loanWith({"--prepay", "12:1000000:shorten"})
             .replaceInStrings(QStringLiteral("35"), QStringLiteral("30"))},
        {{"--rate", "1.5", "--start", "2028-02"},
         QStringList{"--loan", "30000000", "--bonus-part", "6000000", "--years", "35", "--rate",
                     "1.5", "--start", "2028-02", "--bonus-months", "1,7", "--prepay",
                     "12:1000000:shorten"}},
        {{"--prepay", "100:500000:reduce", "--method", "equal-principal"},
         loanWith({"--prepay", "12:1000000:shorten", "--prepay", "100:500000:reduce", "--method",
                   "equal-principal"})},
        // An amount of the other page replaces the page.
        {{"--payment", "100000"},
         QStringList{"--payment", "100000", "--years", "35", "--rate", "0.375", "--start",
                     "2027-04", "--bonus-months", "1,7", "--prepay", "12:1000000:shorten"}},
        // The bonus part alone keeps the plan's loan.
        {{"--bonus-part", "0"},
         QStringList{"--loan", "30000000", "--years", "35", "--rate", "0.375", "--start", "2027-04",
                     "--bonus-months", "1,7", "--prepay", "12:1000000:shorten"}},
    };
    for (const auto& c : cases) {
        // The plan comes first and the other options follow it, as a user would write them.
        QStringList beside{QStringLiteral("--plan"), file, QStringLiteral("--summary")};
        for (const char* a : c.beside) beside << QString::fromUtf8(a);
        SCOPED_TRACE(utf8(beside.join(QLatin1Char(' '))));
        // The plan names its method, which the summary then compares with the other one.
        QStringList same = c.same;
        if (!same.contains(QStringLiteral("--method")))
            same << QStringLiteral("--method") << QStringLiteral("level");
        const CommandLineAnswer fromPlan = run(beside);
        ASSERT_EQ(fromPlan.exitStatus, 0) << utf8(fromPlan.standardError);
        const CommandLineAnswer direct = run(same << QStringLiteral("--summary"));
        ASSERT_EQ(direct.exitStatus, 0) << utf8(direct.standardError);
        EXPECT_EQ(utf8(fromPlan.standardOutput), utf8(direct.standardOutput));
    }
}

TEST_F(CalcPlan, FilesThatCannotBeUsedAreRefusedInOneLine) {
    const QString bad = path("bad.polvenka");
    // Well-formed JSON of the right format with a version number above the one this build reads.
    write(bad, R"({"format": "polvenka-plan", "version": 2})");
    // Never created, so --plan meets a path with nothing at it.
    const QString missing = path("none.polvenka");
    const struct {
        QStringList arguments;
        QString error;
        Language language;
    } cases[] = {
        {{"--plan", missing},
         "polvenka calc: --plan " + missing + ": no such file\n",
         Language::English},
        {{"--plan", missing},
         "polvenka calc: --plan " + missing + ": ファイルがありません\n",
         Language::Japanese},
        {{"--plan", bad},
         "polvenka calc: --plan " + bad +
             ": version: 2: the plan was saved by a newer Polvenka (this one reads version 1)\n",
         Language::English},
        {{"--plan", folder.path()},
         "polvenka calc: --plan " + folder.path() + ": not a regular file\n",
         Language::English},
        {loanWith({"--save-plan"}) << folder.path(),
         "polvenka calc: --save-plan: cannot write " + folder.path() + ": it is a folder\n",
         Language::English},
        {loanWith({"--save-plan"}) << path("no folder/plan.polvenka"), QString(),
         Language::English},
        // A device is no plan file: refused, and left as it is.
        {loanWith({"--save-plan"}) << QStringLiteral("/dev/null"), QString(), Language::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.arguments.join(QLatin1Char(' '))));
        const CommandLineAnswer answer = run(c.arguments, c.language);
        EXPECT_EQ(answer.exitStatus, 2);
        EXPECT_EQ(utf8(answer.standardOutput), "");
        // An empty expected error means only the status and empty output are checked.
        if (!c.error.isEmpty()) {
            EXPECT_EQ(utf8(answer.standardError), utf8(c.error));
        }
    }
    // After the refused save to /dev/null, the path must still be a character device and not
    // replaced by a regular file.
    struct stat device {};
    ASSERT_EQ(stat("/dev/null", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));
    // Nothing was left behind by the refused saves.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("bad.polvenka")}));
}

// A plan keeps events without a schedule to print; its file keeps its mode when replaced.
TEST_F(CalcPlan, SavingAPlanKeepsEventsAndTheFilesMode) {
    const QString file = path("plan.polvenka");
    // A file with a mode of its own, 0600, which the save below replaces.
    write(file, "old");
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0600), 0);
    const CommandLineAnswer answer =
        run(loanWith({"--prepay", "12:1000000:shorten", "--save-plan"}) << file);
    ASSERT_EQ(answer.exitStatus, 0) << utf8(answer.standardError);
    // Saving with no output option prints the same as the loan without the prepayment: the page's
    // figures, which the event does not change.
    EXPECT_EQ(utf8(answer.standardOutput), utf8(run(loanWith({})).standardOutput));
    // The prepayment after instalment 12 is in the saved file even though nothing printed showed
    // it.
    EXPECT_NE(read(file).find("\"after\": 12"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &status), 0);
    // Only the permission bits are compared; the replaced file keeps 0600.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace polvenka::app
