// polvenka compare: the lines of two saved plans and their differences from the base, the same
// table as a CSV file, and the refusals, each naming the file concerned. The figures are the
// references' (commands in comments), the differences worked out from them by hand.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "app/command_line.h"
#include "app/compare_command.h"
#include "core/rate.h"
#include "plan/plan_file.h"

namespace polvenka::app {
namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

plan::Plan loan(int years) {
    plan::Plan p;
    p.amount = 30'000'000;
    p.years = years;
    p.rate = "0.5";
    p.schedule.start = {2027, 4};
    return p;
}

// schedule_reference.py events --loan 30000000 --years 35 --rate 0.5 --start 2027-04:
//   paid 32707511, interest 2707511, last 2062-03, first and highest 77876;
// effective_rate_reference.py --loan 30000000 --years 35 --rate 0.5 --start 2027-04
//   --fee-rate 2.2: costs 660000, total paid 33367511, effective 0.631%
// schedule_reference.py events --loan 30000000 --years 30 --rate 0.5 --start 2027-04:
//   paid 32312269, interest 2312269, last 2057-03, first and highest 89757;
// effective_rate_reference.py … --years 30: effective 0.500%
const char* const kFigures =
    "プラン\t35年 手数料\tb\n"
    "借入額\t30,000,000\t30,000,000\n"
    "期間\t35年\t30年\n"
    "金利\t0.5%\t0.5%\n"
    "返済方法\t元利均等返済\t元利均等返済\n"
    "毎月返済額（初回）\t77,876\t89,757\n"
    "毎月返済額（最高）\t77,876\t89,757\n"
    "賞与返済額\t0\t0\n"
    "返済総額\t32,707,511\t32,312,269\n"
    "利息総額\t2,707,511\t2,312,269\n"
    "諸費用合計\t660,000\t0\n"
    "総支払額\t33,367,511\t32,312,269\n"
    "実質年率\t0.631%\t0.500%\n"
    "完済年月\t2062年3月\t2057年3月\n";

class CompareCommand : public testing::Test {
  protected:
    QTemporaryDir folder;
    QString a, b;

    void SetUp() override {
        plan::Plan first = loan(35);
        first.name = "35年 手数料";
        first.costs.fee = costs::Fee::Percent;
        first.costs.feePercent = *parseRate("2.2");
        a = write("a.polvenka", plan::writePlan(first));
        b = write("b.polvenka", plan::writePlan(loan(30)));  // no name: the file's
    }

    QString write(const char* name, const std::string& bytes) const {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    std::string read(const QString& path) const {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << utf8(path);
        return f.readAll().toStdString();
    }

    static CommandLineAnswer run(const QStringList& arguments,
                                 Language language = Language::English) {
        return *answerCommandLine(
            QStringList{QStringLiteral("polvenka"), QStringLiteral("compare")} + arguments,
            language);
    }
};

TEST_F(CompareCommand, PrintsTheFiguresThenTheDifferencesFromTheBase) {
    const CommandLineAnswer first = run({a, b});
    ASSERT_EQ(first.exitStatus, 0) << utf8(first.standardError);
    EXPECT_EQ(utf8(first.standardError), "");
    EXPECT_EQ(utf8(first.standardOutput), std::string(kFigures) +
                                              "基準\t基準\t\n"
                                              "借入額の差\t\t0\n"
                                              "期間の差\t\t-5年\n"
                                              "金利の差\t\t同じ\n"
                                              "返済方法の差\t\t同じ\n"
                                              "毎月返済額（初回）の差\t\t+11,881\n"
                                              "毎月返済額（最高）の差\t\t+11,881\n"
                                              "賞与返済額の差\t\t0\n"
                                              "返済総額の差\t\t-395,242\n"
                                              "利息総額の差\t\t-395,242\n"
                                              "諸費用合計の差\t\t-660,000\n"
                                              "総支払額の差\t\t-1,055,242\n"
                                              "実質年率の差\t\t-0.131%\n"
                                              "完済年月の差\t\t-5年\n");
    // The second as the base: every difference the other way; the figures as they were.
    for (const QStringList& arguments :
         {QStringList{a, b, QStringLiteral("--base"), QStringLiteral("2")},
          QStringList{QStringLiteral("--base=2"), a, b}}) {
        const CommandLineAnswer second = run(arguments);
        ASSERT_EQ(second.exitStatus, 0) << utf8(second.standardError);
        EXPECT_EQ(utf8(second.standardOutput), std::string(kFigures) +
                                                   "基準\t\t基準\n"
                                                   "借入額の差\t0\t\n"
                                                   "期間の差\t+5年\t\n"
                                                   "金利の差\t同じ\t\n"
                                                   "返済方法の差\t同じ\t\n"
                                                   "毎月返済額（初回）の差\t-11,881\t\n"
                                                   "毎月返済額（最高）の差\t-11,881\t\n"
                                                   "賞与返済額の差\t0\t\n"
                                                   "返済総額の差\t+395,242\t\n"
                                                   "利息総額の差\t+395,242\t\n"
                                                   "諸費用合計の差\t+660,000\t\n"
                                                   "総支払額の差\t+1,055,242\t\n"
                                                   "実質年率の差\t+0.131%\t\n"
                                                   "完済年月の差\t+5年\t\n");
    }
}

TEST_F(CompareCommand, SavesTheSameTableAsCsv) {
    const QString csv = folder.filePath(QStringLiteral("比較.csv"));
    const CommandLineAnswer answer = run({a, b, QStringLiteral("--csv"), csv});
    ASSERT_EQ(answer.exitStatus, 0) << utf8(answer.standardError);
    // The printed lines, as comma-separated fields: a field with a comma is quoted.
    std::string expected = "\xEF\xBB\xBF";
    for (const QString& line : answer.standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList fields = line.split(QLatin1Char('\t'));
        for (QString& f : fields)
            if (f.contains(QLatin1Char(','))) f = QLatin1Char('"') + f + QLatin1Char('"');
        expected += utf8(fields.join(QLatin1Char(','))) + "\r\n";
    }
    const std::string bytes = read(csv);
    EXPECT_EQ(bytes, expected);
    EXPECT_NE(bytes.find("\r\n総支払額,\"33,367,511\",\"32,312,269\"\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n総支払額の差,,\"-1,055,242\"\r\n"), std::string::npos);
    // A folder is no file to write: refused, and nothing printed.
    const CommandLineAnswer refused = run({a, b, QStringLiteral("--csv"), folder.path()});
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_EQ(utf8(refused.standardOutput), "");
    EXPECT_EQ(utf8(refused.standardError), "polvenka compare: --csv: cannot write " +
                                               utf8(folder.path()) + ": it is a folder\n");
}

TEST_F(CompareCommand, RefusalsNameTheFileInBothLanguages) {
    const QString missing = folder.filePath(QStringLiteral("none.polvenka"));
    const QString newer = write("newer.polvenka", R"({"format": "polvenka-plan", "version": 2})");
    // Read, but not computed: a move-in year the credit's table does not hold.
    plan::Plan future = loan(35);
    tax_credit::CreditInputs in;
    in.moveIn = {2040, 4};
    in.price = Money::fromRaw(40'000'000 * Money::kScale);
    future.taxCredit = in;
    const QString unlisted = write("future.polvenka", plan::writePlan(future));
    const struct {
        QStringList arguments;
        Language language;
        std::string error;  // the whole line, or its start where it ends with "…"
    } cases[] = {
        {{a, missing},
         Language::English,
         "polvenka compare: " + utf8(missing) + ": no such file\n"},
        {{a, missing},
         Language::Japanese,
         "polvenka compare: " + utf8(missing) + ": ファイルがありません\n"},
        {{newer, a},
         Language::English,
         "polvenka compare: " + utf8(newer) +
             ": version: 2: the plan was saved by a newer Polvenka (this one reads version 1)\n"},
        {{a, b, unlisted},
         Language::English,
         "polvenka compare: " + utf8(unlisted) + ": taxCredit.moveIn: \"2040-04\"…"},
        {{a, b, unlisted},
         Language::Japanese,
         "polvenka compare: " + utf8(unlisted) + ": taxCredit.moveIn: \"2040-04\"…"},
        {{a}, Language::English, "polvenka compare: give two to four plan files, not 1\n"},
        {{a, b, a, b, a},
         Language::Japanese,
         "polvenka compare: プランファイルを2つから4つ指定してください（指定は 5 個）\n"},
        {{a, b, QStringLiteral("--base"), QStringLiteral("3")},
         Language::English,
         "polvenka compare: --base is not a plan's number from 1 to 2: 3\n"},
        {{a, b, QStringLiteral("--base"), QStringLiteral("x")},
         Language::Japanese,
         "polvenka compare: --base が1から2までのプランの番号ではありません: x\n"},
        {{a, b, QStringLiteral("--base")},
         Language::English,
         "polvenka compare: --base needs a value\n"},
        {{a, b, QStringLiteral("--rate"), QStringLiteral("1")},
         Language::English,
         "polvenka compare: unknown option: --rate\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.arguments.join(QLatin1Char(' '))));
        const CommandLineAnswer answer = run(c.arguments, c.language);
        EXPECT_EQ(answer.exitStatus, 2);
        EXPECT_EQ(utf8(answer.standardOutput), "");
        const std::string error = utf8(answer.standardError);
        const std::string ellipsis = "…";
        if (c.error.size() > ellipsis.size() &&
            c.error.compare(c.error.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0) {
            const std::string start = c.error.substr(0, c.error.size() - ellipsis.size());
            EXPECT_EQ(error.substr(0, start.size()), start);
            EXPECT_EQ(error.find('\n'), error.size() - 1);  // one line
        } else {
            EXPECT_EQ(error, c.error);
        }
    }
    // The year the table lacks, said in each language's words.
    EXPECT_NE(utf8(run({a, unlisted}, Language::Japanese).standardError)
                  .find("この入居年の制度は未収録です"),
              std::string::npos);
}

TEST_F(CompareCommand, HelpNamesItsOptions) {
    for (const Language language : {Language::English, Language::Japanese}) {
        const CommandLineAnswer help = run({QStringLiteral("--help")}, language);
        EXPECT_EQ(help.exitStatus, 0);
        EXPECT_NE(help.standardOutput.indexOf(QStringLiteral("--base")), -1);
        EXPECT_NE(help.standardOutput.indexOf(QStringLiteral("--csv")), -1);
    }
    // The program's usage lists the command.
    const CommandLineAnswer usage = *answerCommandLine(
        QStringList{QStringLiteral("polvenka"), QStringLiteral("--help")}, Language::English);
    EXPECT_NE(usage.standardOutput.indexOf(QStringLiteral("compare")), -1);
}

}  // namespace
}  // namespace polvenka::app
