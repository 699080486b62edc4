// The schedule window with a plan of two loans: the sum's figures are the plan's (its tax credit on
// the summed balances for a ミックスローン, each borrower's for a ペアローン) as the command line
// prints them and as references worked apart from the code give them; each loan's conditions and
// totals beside the sum's; the two balances stacked in the chart; each loan's own rounding.
#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>

#include "app/calc_command.h"
#include "core/number_format.h"
#include "plan/plan_file.h"
#include "schedule/text/schedule_table.h"
#include "tests/support/plan_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/schedule_opener.h"
#include "ui/schedule/schedule_chart.h"
#include "ui/schedule/schedule_model.h"
#include "ui/schedule/schedule_window.h"
#include "ui/shared/application.h"

using namespace polvenka;
using namespace polvenka::ui;

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
Money yen(std::int64_t y) { return Money::fromRaw(y * Money::kScale); }
QString yenText(std::int64_t y) { return QString::fromStdString(schedule::formatYen(yen(y))); }

tax_credit::CreditInputs creditInputs(std::int64_t price) {
    tax_credit::CreditInputs in;
    in.moveIn = {2027, 4};
    in.home = tax_credit::Home::New;
    in.performance = tax_credit::Performance::Energy;
    in.household = tax_credit::Household::Family;  // 2027: 30,000,000 limit, 13 years
    in.price = yen(price);
    return in;
}

// A fixed half and a variable half from April 2027: 20,000,000 at 1.8 % and 12,000,000 at 0.5 %
// rising to 1.5 % from instalment 61, both over 35 years. A ミックスローン with the credit of a
// home of 45,000,000; a ペアローン with each borrower's share of the price, 35,000,000 and
// 10,000,000. Costs paid in cash, which change no schedule: 司法書士報酬 110,000 for the first,
// その他 55,000 for the second.
plan::Plan twoLoans(plan::LoanKind kind) {
    plan::Plan p;
    p.amount = 20'000'000;
    p.years = 35;
    p.rate = "1.8";
    p.schedule.start = {2027, 4};
    p.costs.scrivener = yen(110'000);
    plan::SecondLoan second;
    second.kind = kind;
    second.amount = 12'000'000;
    second.years = 35;
    second.rate = "0.5";
    second.rateChanges = {{61, "1.5"}};
    second.costs.other = yen(55'000);
    if (kind == plan::LoanKind::Mix) {
        p.taxCredit = creditInputs(45'000'000);
    } else {
        p.taxCredit = creditInputs(35'000'000);
        second.taxCredit = creditInputs(10'000'000);
    }
    p.secondLoan = second;
    p.name = "二つのローン";
    return p;
}

// The references' figures of twoLoans, worked apart from the code. Each loan alone:
//   python3 tests/schedule_reference.py events --loan 20000000 --years 35 --rate 1.8
//     --start 2027-04                          → total paid 26,971,415, interest 6,971,415
//   python3 tests/schedule_reference.py events --loan 12000000 --years 35 --rate 0.5
//     --start 2027-04 --rate-change 61:1.5     → total paid 14,804,425, interest 2,804,425
// Each loan's year-end balances: python3 tests/housing_loan_credit_reference.py 2027
// 99999999999 13 99999999999 -- (the loan's options above), then for the mix the two added and
// min(sum, 45,000,000, 30,000,000) × 0.7 % rounded down to 100 yen, year by year:
//   2027 19,690,180 + 11,764,254 = 31,454,434 → 210,000
//   2028 19,270,530 + 11,448,547 = 30,719,077 → 210,000
//   2029 18,843,263 + 11,131,261 = 29,974,524 → 209,800
//   2030 18,408,241 + 10,812,380 = 29,220,621 → 204,500
//   2031 28,457,227 → 199,200   2032 27,718,606 → 194,000   2033 26,979,421 → 188,800
//   2034 26,227,671 → 183,500   2035 25,463,147 → 178,200   2036 24,685,623 → 172,700
//   2037 23,894,878 → 167,200   2038 23,090,689 → 161,600   2039 22,272,828 → 155,900
//   total 2,435,400 (loan 1's balances alone would give 1,546,100).
// The pair: housing_loan_credit_reference.py 2027 30000000 13 35000000 -- (loan 1) → 1,546,100;
// housing_loan_credit_reference.py 2027 30000000 13 10000000 -- (loan 2) → 863,100 (its
// balance above its share of the price, 10,000,000, until 2032); 控除合計 2,409,200.
const std::int64_t kPaid[2] = {26'971'415, 14'804'425};
const std::int64_t kCosts[2] = {110'000, 55'000};
// 総支払額: the payments and the costs, 27,081,415 and 14,859,425.
const std::int64_t kPaidInAll[2] = {kPaid[0] + kCosts[0], kPaid[1] + kCosts[1]};
const std::int64_t kInterest[2] = {6'971'415, 2'804'425};
const std::int64_t kMixCredits[3] = {210'000, 210'000, 209'800};  // 2027 to 2029
const std::int64_t kMixCredit = 2'435'400;
const std::int64_t kPairCredits[2] = {1'546'100, 863'100};
const std::int64_t kFirstBalance2027 = 19'690'180;
const std::int64_t kSumBalance2027 = 31'454'434;

// The caption<TAB>figure lines of calc's summary, by caption.
std::map<QString, QString> summaryLines(const QString& output) {
    std::map<QString, QString> byCaption;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0) byCaption[line.left(tab)] = line.mid(tab + 1);
    }
    return byCaption;
}

}  // namespace

class TwoLoansWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
    int alerts = 0;

    QString write(const QString& name, const plan::Plan& p) const {
        return test::writePlanFile(*folder, name, p);
    }
    ScheduleWindow* open(const QString& path) { return test::openSchedule(*window, path); }

    static QComboBox* part(const ScheduleWindow* s) {
        return s->findChild<QComboBox*>(QStringLiteral("loanPart"));
    }

    // Beside the totals: the figure of a caption, or nothing.
    static std::optional<QString> figure(const ScheduleWindow* s, const QString& caption) {
        for (const QLabel* label : s->findChildren<QLabel*>()) {
            if (!label->objectName().startsWith(QLatin1String("costTotal")) || label->isHidden())
                continue;
            const QString name = label->accessibleName();
            if (name.startsWith(caption + QLatin1Char(' '))) return name.mid(caption.size() + 1);
        }
        return std::nullopt;
    }

    // The credit column: what it shows on each calendar year's subtotal row.
    static QStringList creditColumn(const ScheduleWindow* s) {
        const ScheduleModel* m = s->model();
        QStringList cells;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->kind(r) == schedule::RowKind::Year)
                cells << m->index(r, m->columnCount() - 1).data().toString();
        return cells;
    }

    app::CalcAnswer calc(const QString& path) const {
        return app::answerCalc({QStringLiteral("--plan"), path, QStringLiteral("--summary")},
                               app::Language::Japanese, {2027, 1});
    }

  private slots:
    void initTestCase() {
        setUpApplication();
        useLinkedScheduleWindow(&polvenka_show_schedule, &polvenka_update_schedule,
                                &polvenka_schedule_setup);
    }

    void init() {
        alerts = 0;
        folder = std::make_unique<QTemporaryDir>();
        window = std::make_unique<MainWindow>([this] { ++alerts; });
        window->show();
    }

    void cleanup() {
        window.reset();
        folder.reset();
    }

    // 合計 shows the plan's figures: the command line's, and the references'.
    void theSumsFiguresAreThePlans_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("credit");
        QTest::addColumn<qint64>("firstYear");  // the sum's credit of 2027
        QTest::newRow("mix") << int(plan::LoanKind::Mix) << qint64(kMixCredit)
                             << qint64(kMixCredits[0]);
        // 2027: 19,690,180 × 0.7 % → 137,800; 10,000,000 × 0.7 % → 70,000.
        QTest::newRow("pair") << int(plan::LoanKind::Pair)
                              << qint64(kPairCredits[0] + kPairCredits[1]) << qint64(207'800);
    }
    void theSumsFiguresAreThePlans() {
        QFETCH(int, kind);
        QFETCH(qint64, credit);
        QFETCH(qint64, firstYear);
        const QString path =
            write(QStringLiteral("two.polvenka"), twoLoans(static_cast<plan::LoanKind>(kind)));
        ScheduleWindow* s = open(path);
        QCOMPARE(part(s)->currentText(), qs("合計"));
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("eventProblem"))->text(), QString());
        // The reference's credit, and the command line's lines, caption by caption.
        QVERIFY(s->figures().taxCredit);
        QCOMPARE(s->figures().taxCredit->total, yen(credit));
        QCOMPARE(*figure(s, qs("控除合計")), yenText(credit) + qs("円"));
        const app::CalcAnswer answer = calc(path);
        QCOMPARE(answer.answer.exitStatus, 0);
        const std::map<QString, QString> lines = summaryLines(answer.answer.standardOutput);
        for (const char* caption : {"控除合計", "実質負担", "総支払額", "実質年率"}) {
            const auto line = lines.find(qs(caption));
            QVERIFY2(line != lines.end(), caption);
            const std::optional<QString> shown = figure(s, qs(caption));
            QVERIFY2(shown, caption);
            // calc prints its amounts with 円 or without.
            const auto bare = [](const QString& t) { return t.endsWith(u'円') ? t.chopped(1) : t; };
            QCOMPARE(bare(*shown), bare(line->second));
        }
        // 総支払額: the two loans' payments and costs.
        QCOMPARE(*figure(s, qs("総支払額")), yenText(kPaidInAll[0] + kPaidInAll[1]) + qs("円"));
        QCOMPARE(*figure(s, qs("諸費用合計")), yenText(kCosts[0] + kCosts[1]) + qs("円"));
        // The sum's table: the command line's rows, and the credit in its column.
        const app::CalcAnswer table =
            app::answerCalc({QStringLiteral("--plan"), path, QStringLiteral("--schedule")},
                            app::Language::Japanese, {2027, 1});
        QCOMPARE(QString::fromStdString(schedule::delimitedText(s->currentSchedule(), '\t', "\n")),
                 table.answer.standardOutput);
        QCOMPARE(creditColumn(s).value(0), yenText(firstYear));
        if (kind == int(plan::LoanKind::Mix))
            for (int i = 0; i < 3; ++i) QCOMPARE(creditColumn(s).value(i), yenText(kMixCredits[i]));

        // Each loan alone: a pair's own credits; a mix's loans none, the credit being the sum's.
        for (const int loan : {1, 2}) {
            part(s)->setCurrentIndex(loan);
            const QString notes = s->findChild<QLabel*>(QStringLiteral("creditNotes"))->text();
            if (kind == int(plan::LoanKind::Pair)) {
                QVERIFY(s->figures().taxCredit);
                QCOMPARE(s->figures().taxCredit->total, yen(kPairCredits[loan - 1]));
                QCOMPARE(*figure(s, qs("ローン%1 控除合計").arg(loan)),
                         yenText(kPairCredits[loan - 1]) + qs("円"));
            } else {
                QVERIFY(!s->figures().taxCredit);
                QVERIFY(!figure(s, qs("ローン%1 控除合計").arg(loan)));
                QVERIFY2(notes.contains(qs("年末残高の合計で計算")), qPrintable(notes));
            }
        }
        part(s)->setCurrentIndex(0);
        QCOMPARE(s->figures().taxCredit->total, yen(credit));
        // The footnote says how two loans' credits are reckoned.
        QVERIFY(s->findChild<QLabel*>(QStringLiteral("footnote"))
                    ->text()
                    .contains(qs("年末残高の合計で一つ計算")));
        QCOMPARE(alerts, 0);
    }

    // A move-in year the table lacks refuses a mix's credit alone, as for one loan.
    void aMixsCreditRefusedLeavesTheSum() {
        plan::Plan p = twoLoans(plan::LoanKind::Mix);
        ScheduleWindow* s = open(write(QStringLiteral("mix.polvenka"), p));
        auto* year = s->findChild<QSpinBox*>(QStringLiteral("moveInYear"));
        QVERIFY(year);
        year->setValue(2040);
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("eventProblem"))->text(),
                 qs("この入居年の制度は未収録です"));
        QVERIFY(!figure(s, qs("控除合計")));
        QCOMPARE(*figure(s, qs("総支払額")), yenText(kPaidInAll[0] + kPaidInAll[1]) + qs("円"));
        year->setValue(2027);
        QCOMPARE(*figure(s, qs("控除合計")), yenText(kMixCredit) + qs("円"));
    }

    // 合計: both loans' conditions, named, and each loan's totals with the sum's; the copy, the
    // CSV file and the printout alike.
    void theSumShowsEachLoansConditionsAndTotals() {
        const QString path = write(QStringLiteral("mix.polvenka"), twoLoans(plan::LoanKind::Mix));
        ScheduleWindow* s = open(path);
        auto* box = s->findChild<QGroupBox*>(QStringLiteral("conditions"));
        QCOMPARE(box->title(), qs("借入条件（ローン1・ローン2）"));
        // A row a loan under the captions: each value named by its loan and caption.
        QStringList shown;
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (!label->isHidden()) shown << label->accessibleName();
        for (const char* line :
             {"ローン1 借入額 20,000,000円", "ローン2 借入額 12,000,000円", "ローン1 金利 1.8%",
              "ローン2 金利 0.5%", "ローン1 毎月返済額 64,218円", "ローン2 毎月返済額 31,150円",
              "ローン2 返済開始 2027年4月"})
            QVERIFY2(shown.contains(qs(line)), qPrintable(qs(line) + u'\n' + shown.join(u'|')));
        // Each loan's totals and the sum's, from schedule_reference.py.
        auto* totals = s->findChild<QGroupBox*>(QStringLiteral("loanTotals"));
        QVERIFY(totals && !totals->isHidden());
        QStringList figures;
        for (const QLabel* label : totals->findChildren<QLabel*>())
            if (!label->isHidden()) figures << label->accessibleName();
        const QString paid[3] = {yenText(kPaid[0]), yenText(kPaid[1]),
                                 yenText(kPaid[0] + kPaid[1])};
        const QString paidInAll[3] = {yenText(kPaidInAll[0]), yenText(kPaidInAll[1]),
                                      yenText(kPaidInAll[0] + kPaidInAll[1])};
        const QString interest[3] = {yenText(kInterest[0]), yenText(kInterest[1]),
                                     yenText(kInterest[0] + kInterest[1])};
        const char* const columns[3] = {"ローン1", "ローン2", "合計"};
        for (int c = 0; c < 3; ++c) {
            for (const QString& line : {qs("%1 返済額 %2円").arg(qs(columns[c]), paid[c]),
                                        qs("%1 利息 %2円").arg(qs(columns[c]), interest[c]),
                                        qs("%1 総支払額 %2円").arg(qs(columns[c]), paidInAll[c])})
                QVERIFY2(figures.contains(line), qPrintable(line + u'\n' + figures.join(u'|')));
        }
        // A mix's credit is the sum's alone.
        QVERIFY(figures.contains(qs("ローン1 控除合計 —")));
        QVERIFY(figures.contains(qs("合計 控除合計 %1円").arg(yenText(kMixCredit))));
        // One loan on show: its own conditions, no totals of the two.
        part(s)->setCurrentIndex(2);
        QCOMPARE(box->title(), qs("借入条件（ローン2）"));
        QVERIFY(totals->isHidden());
        part(s)->setCurrentIndex(0);

        // The CSV file: each loan's conditions, as calc --plan --csv writes them.
        const QString csv = folder->filePath(QStringLiteral("window.csv"));
        const QString calcCsv = folder->filePath(QStringLiteral("calc.csv"));
        QVERIFY(s->writeCsv(csv));
        const app::CalcAnswer answer =
            app::answerCalc({QStringLiteral("--plan"), path, QStringLiteral("--csv"), calcCsv},
                            app::Language::Japanese, {2027, 1});
        QCOMPARE(answer.answer.exitStatus, 0);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QCOMPARE(written, answer.csvBytes);
        const QString text = QString::fromUtf8(written);
        QVERIFY(text.contains(qs("ローン1 借入額")));
        QVERIFY(text.indexOf(qs("ローン1 借入額")) < text.indexOf(qs("ローン2 借入額")));
        QVERIFY(text.indexOf(qs("ローン1 司法書士報酬")) < text.indexOf(qs("ローン2 借入額")));
        // The copy of the whole table begins with the same conditions.
        s->copy();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.startsWith(qs("ローン1 計算\t借入額→返済額\n")),
                 qPrintable(copied.left(200)));
        QVERIFY2(copied.contains(qs("ローン2 借入額\t\"12,000,000円\"\n")),
                 qPrintable(copied.left(600)));
        // The printout: the conditions, and each loan's totals beside the sum's in the notes.
        const QString pdf = folder->filePath(QStringLiteral("mix.pdf"));
        QVERIFY(s->writePdf(pdf));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        QVERIFY2(printed.contains(qs("ローン2 借入額 12,000,000円")),
                 qPrintable(printed.left(800)));
        const QString line =
            qs("返済額 ローン1 %1円 ローン2 %2円 合計 %3円").arg(paid[0], paid[1], paid[2]);
        QVERIFY2(printed.contains(line), qPrintable(line));
    }

    // The chart of 合計: the first loan's balance filled from the axis, the second's stacked on
    // it, told apart by pattern as well as colour, and said in words.
    void theSumsChartStacksBothBalances() {
        ScheduleWindow* s =
            open(write(QStringLiteral("mix.polvenka"), twoLoans(plan::LoanKind::Mix)));
        auto* chart = s->findChild<ScheduleChart*>(QStringLiteral("chart"));
        std::map<QString, QAreaSeries*> areas;
        QStringList names;
        for (QAbstractSeries* series : chart->chart()->series()) {
            names << series->name();
            if (auto* area = qobject_cast<QAreaSeries*>(series)) areas[area->name()] = area;
        }
        QVERIFY2(areas.size() == 2, qPrintable(names.join(u',')));
        QAreaSeries* first = areas[qs("ローン1の残高")];
        QAreaSeries* second = areas[qs("ローン2の残高")];
        QVERIFY(first && second);
        QVERIFY(!first->lowerSeries());
        QVERIFY(first->brush().style() != second->brush().style());
        QVERIFY(first->brush().color().rgb() != second->brush().color().rgb());
        // The sum's balance is the top of the two; no line of its own is left.
        QVERIFY(!names.contains(qs("残高")));
        // 2027's year-end balances (the first point), in 万円.
        QCOMPARE(first->upperSeries()->at(0).y(), kFirstBalance2027 / 10000.0);
        QCOMPARE(second->lowerSeries()->at(0).y(), kFirstBalance2027 / 10000.0);
        QCOMPARE(second->upperSeries()->at(0).y(), kSumBalance2027 / 10000.0);
        QCOMPARE(first->upperSeries()->count(), second->upperSeries()->count());
        // Read out with both balances, and described for a screen reader.
        chart->pickYear(0);
        QVERIFY2(
            chart->readout().contains(qs("ローン1の残高 %1円").arg(yenText(kFirstBalance2027))),
            qPrintable(chart->readout()));
        QVERIFY(chart->readout().contains(
            qs("ローン2の残高 %1円").arg(yenText(kSumBalance2027 - kFirstBalance2027))));
        QVERIFY2(chart->accessibleDescription().contains(qs("積み上げ")),
                 qPrintable(chart->accessibleDescription()));
        // One loan on show: its balance as a line.
        part(s)->setCurrentIndex(1);
        names.clear();
        for (QAbstractSeries* series : chart->chart()->series()) {
            QVERIFY(!qobject_cast<QAreaSeries*>(series));
            names << series->name();
        }
        QVERIFY(names.contains(qs("残高")));
        QVERIFY(!chart->accessibleDescription().contains(qs("積み上げ")));
    }

    // 返済額の端数 of the loan on show: the second loan's its own, the first's left as it was.
    // schedule_reference.py events --loan 11500000 --years 35 --rate 0.7 --start 2027-04:
    // first payment 30,880 (nearest; 30,879.889…), total paid 12,969,315; with
    // --payment-rounding down 30,879 and 12,969,363.
    void eachLoanHasItsOwnPaymentRounding() {
        plan::Plan p = twoLoans(plan::LoanKind::Mix);
        p.schedule.paymentRounding = schedule::PaymentRounding::Down;
        p.secondLoan->amount = 11'500'000;
        p.secondLoan->rate = "0.7";
        p.secondLoan->rateChanges.clear();
        const QString path = write(QStringLiteral("rounding.polvenka"), p);
        ScheduleWindow* s = open(path);
        auto* rounding = s->findChild<QComboBox*>(QStringLiteral("paymentRounding"));
        QCOMPARE(rounding->currentText(), qs("切り捨て"));
        part(s)->setCurrentIndex(2);
        QCOMPARE(rounding->currentText(), qs("四捨五入"));
        // The lists are ローン2's; a mix's credit stays the plan's.
        auto* tabs = s->findChild<QTabWidget*>(QStringLiteral("planTabs"));
        QCOMPARE(tabs->tabText(0), qs("繰上げ返済・金利（ローン2）"));
        QCOMPARE(tabs->tabText(2), qs("住宅ローン控除"));
        QCOMPARE(s->currentSchedule().rows.front().payment, yen(30'880));
        QCOMPARE(s->currentSchedule().all.payment, yen(12'969'315));
        rounding->setCurrentIndex(1);  // 切り捨て, for ローン2
        QCOMPARE(s->currentSchedule().rows.front().payment, yen(30'879));
        QCOMPARE(s->currentSchedule().all.payment, yen(12'969'363));
        QCOMPARE(s->setup().second->rows.paymentRounding, schedule::PaymentRounding::Down);
        rounding->setCurrentIndex(0);
        QCOMPARE(s->setup().second->rows.paymentRounding, schedule::PaymentRounding::Nearest);
        QCOMPARE(s->setup().rows.paymentRounding, schedule::PaymentRounding::Down);
        // ローン1 again: its own choice, which changed nothing of the second's.
        part(s)->setCurrentIndex(1);
        QCOMPARE(rounding->currentText(), qs("切り捨て"));
        rounding->setCurrentIndex(0);
        part(s)->setCurrentIndex(2);
        QCOMPARE(rounding->currentText(), qs("四捨五入"));
        QCOMPARE(s->currentSchedule().all.payment, yen(12'969'315));
        // Saved: each loan's in its place in the file.
        part(s)->setCurrentIndex(1);
        rounding->setCurrentIndex(1);
        part(s)->setCurrentIndex(2);
        const QString again = folder->filePath(QStringLiteral("again.polvenka"));
        QVERIFY(window->savePlanAs(again));
        const plan::ReadPlan read = plan::readPlanFile(QFile::encodeName(again).toStdString());
        QVERIFY(read.plan);
        QCOMPARE(read.plan->schedule.paymentRounding, schedule::PaymentRounding::Down);
        QCOMPARE(read.plan->secondLoan->paymentRounding, schedule::PaymentRounding::Nearest);
    }

    // Every label the sum adds is named; the window is driven by keys alone to 合計 and back.
    void theSumIsReachedByKeysAndNamed() {
        ScheduleWindow* s =
            open(write(QStringLiteral("pair.polvenka"), twoLoans(plan::LoanKind::Pair)));
        s->activateWindow();
        QApplication::setActiveWindow(s);
        QVERIFY(QTest::qWaitForWindowActive(s));
        part(s)->setFocus();
        QTest::keyClick(part(s), Qt::Key_Down);
        QCOMPARE(part(s)->currentText(), qs("ローン1"));
        QTest::keyClick(part(s), Qt::Key_Up);
        QCOMPARE(part(s)->currentText(), qs("合計"));
        // The panels' tabs say whose loan they edit: ローン1's for 合計.
        auto* tabs = s->findChild<QTabWidget*>(QStringLiteral("planTabs"));
        QCOMPARE(tabs->tabText(0), qs("繰上げ返済・金利（ローン1）"));
        QCOMPARE(tabs->tabText(2), qs("住宅ローン控除（ローン1）"));
        for (const char* name : {"conditions", "loanTotals"}) {
            auto* box = s->findChild<QWidget*>(QLatin1String(name));
            QVERIFY(box);
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                if (label->isHidden() || label->text().isEmpty()) continue;
                QVERIFY2(!label->objectName().isEmpty(), qPrintable(label->text()));
                QVERIFY2(!label->accessibleName().isEmpty(), qPrintable(label->objectName()));
            }
        }
        QVERIFY(!s->findChild<QWidget*>(QStringLiteral("loanTotals"))->accessibleName().isEmpty());
    }
};

QTEST_MAIN(TwoLoansWindowTest)
#include "two_loans_window_test.moc"
