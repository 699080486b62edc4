// The comparison window: its table against the command line's lines, base switching, what-if
// edits, a screen reader's walk of the table, the files it writes, and Ctrl+K in the main window.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/compare_command.h"
#include "compare/comparison.h"
#include "core/rate.h"
#include "plan/plan_file.h"
#include "ui/compare/compare_model.h"
#include "ui/compare/compare_opener.h"
#include "ui/compare/compare_window.h"
#include "ui/main_window/main_window.h"
#include "ui/shared/application.h"

using namespace polvenka;
using polvenka::ui::CompareWindow;

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

plan::Plan loan(int years, const char* rate) {
    plan::Plan p;
    p.amount = 30'000'000;
    p.years = years;
    p.rate = rate;
    p.schedule.start = {2027, 4};
    return p;
}

// The window's table as the command line prints it: the header, then each row, tab-separated.
QString tableText(const QAbstractItemModel* m) {
    QString text;
    for (int c = 0; c < m->columnCount(); ++c)
        text += (c ? QStringLiteral("\t") : QString()) +
                m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    text += QLatin1Char('\n');
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = 0; c < m->columnCount(); ++c)
            text += (c ? QStringLiteral("\t") : QString()) + m->index(r, c).data().toString();
        text += QLatin1Char('\n');
    }
    return text;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class CompareWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    QString a, b, c;
    int alerts = 0;
    CompareWindow* window = nullptr;

    QString write(const char* name, const plan::Plan& p) {
        const QString path = folder.filePath(qs(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray::fromStdString(plan::writePlan(p)));
        return path;
    }

    QString commandLine(QStringList arguments) {
        const app::CommandLineAnswer answer = app::runCompare(arguments, app::Language::Japanese);
        return answer.standardOutput;
    }

    // The window with the first plan as the main window's and the second from its file.
    CompareWindow* open() {
        delete window;
        window = new CompareWindow(nullptr, [this] { ++alerts; });
        plan::Plan first = *plan::readPlanFile(QFile::encodeName(a).toStdString()).plan;
        window->setCurrentPlan(first, QString());
        window->addFile(b);
        window->show();
        QApplication::setActiveWindow(window);
        return window;
    }

  private slots:
    void initTestCase() {
        ui::setUpApplication();
        plan::Plan first = loan(35, "0.5");
        first.name = "35年 手数料";
        first.costs.fee = costs::Fee::Percent;
        first.costs.feePercent = *parseRate("2.2");
        a = write("a.polvenka", first);
        b = write("b.polvenka", loan(30, "0.5"));
        plan::Plan third = loan(35, "0.5");
        third.name = "金利上昇";
        third.rateChanges = {{61, "1.5"}};
        c = write("c.polvenka", third);
    }

    void cleanupTestCase() { delete window; }

    void tableIsTheCommandLinesLines() {
        CompareWindow* w = open();
        QCOMPARE(w->comparison().size(), 2);
        QCOMPARE(tableText(w->model()), commandLine({a, b}));
        QVERIFY(w->addFile(c));
        QCOMPARE(tableText(w->model()), commandLine({a, b, c}));
        QVERIFY(w->message().isEmpty());
    }

    void baseSwitchingFollowsTheRadioButtons() {
        CompareWindow* w = open();
        w->addFile(c);
        auto* third = w->findChild<QRadioButton*>(QStringLiteral("base3"));
        QVERIFY(third);
        third->click();
        QCOMPARE(w->comparison().base(), 2);
        QCOMPARE(tableText(w->model()),
                 commandLine({a, b, c, QStringLiteral("--base"), QStringLiteral("3")}));
        w->findChild<QRadioButton*>(QStringLiteral("base1"))->click();
        QCOMPARE(tableText(w->model()), commandLine({a, b, c}));
        // Taking the base away makes the first the base.
        w->setBase(1);
        w->removeColumn(1);
        QCOMPARE(w->comparison().base(), 0);
        QCOMPARE(tableText(w->model()), commandLine({a, c}));
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("base1"))->isChecked());
    }

    // A copy changed in place: the plan of the second file's 30 years run 35 years, at 1.5 %
    // from the 61st, is the third file's plan, to the yen.
    void whatIfEditOfACopy() {
        CompareWindow* w = open();
        const int before = alerts;
        w->findChild<QPushButton*>(QStringLiteral("duplicate2"))->click();
        QCOMPARE(w->comparison().size(), 3);
        QCOMPARE(w->comparison().column(2).name, std::string("b（複製）"));
        auto* years = w->findChild<QLineEdit*>(QStringLiteral("years3"));
        auto* rate = w->findChild<QLineEdit*>(QStringLiteral("rate3"));
        QVERIFY(years && rate);
        years->setFocus();
        years->selectAll();
        QTest::keyClicks(years, QStringLiteral("35"));
        QCOMPARE(w->comparison().column(2).plan.years, 35);
        QCOMPARE(w->comparison().column(1).plan.years, 30);  // the column copied stays
        // 35 years at 0.5 %: the first file's loan without its fee.
        const std::vector<compare::Line> lines = w->comparison().lines();
        const auto row = [&lines](compare::Row r) {
            for (const compare::Line& l : lines)
                if (l.kind == compare::Line::Kind::Figures && l.row == r) return l.cells;
            return std::vector<std::string>{};
        };
        QCOMPARE(row(compare::Row::Payments)[2], row(compare::Row::Payments)[0]);
        QCOMPARE(row(compare::Row::Costs)[2], std::string("0"));
        // Then at 1.5 % from the 61st, typed as a rate row:
        //   schedule_reference.py events --loan 30000000 --years 35 --rate 0.5 --start 2027-04
        //     --rate-change 61:1.5: total paid 37011449
        auto* rows = w->findChild<QLineEdit*>(QStringLiteral("rateRows3"));
        QVERIFY(rows);
        rows->setFocus();
        QTest::keyClicks(rows, QStringLiteral("61:1.5"));
        const auto cell = [w](compare::Row r) {
            for (const compare::Line& l : w->comparison().lines())
                if (l.kind == compare::Line::Kind::Figures && l.row == r) return l.cells[2];
            return std::string();
        };
        QCOMPARE(cell(compare::Row::Payments), std::string("37,011,449"));
        QCOMPARE(cell(compare::Row::Rate), std::string("0.5% → 61回目から 1.5%"));
        // A row the schedule refuses (after the last instalment), left: said, and the rows back.
        const int beforeRows = alerts;
        rows->selectAll();
        QTest::keyClicks(rows, QStringLiteral("999:2"));
        QTest::keyClick(rows, Qt::Key_Return);
        QCOMPARE(alerts, beforeRows + 1);
        QCOMPARE(rows->text(), QStringLiteral("61:1.5"));
        QVERIFY2(w->message().startsWith(qs("試算を計算できません。")), qPrintable(w->message()));
        // A rate the page refuses, left: the alert, and the last rate that computed back ("10",
        // typed on the way).
        rate->setFocus();
        rate->selectAll();
        QTest::keyClicks(rate, QStringLiteral("101"));
        QCOMPARE(rate->text(), QStringLiteral("101"));
        QTest::keyClick(rate, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rateRows3"));
        QVERIFY(alerts > before);
        QCOMPARE(rate->text(), QStringLiteral("10"));
        QCOMPARE(w->comparison().column(2).plan.rate, std::string("10"));
        // The name, edited, is the header's and the command line's name.
        auto* name = w->findChild<QLineEdit*>(QStringLiteral("name3"));
        name->setFocus();
        name->selectAll();
        // Typed through an input method, as Japanese is.
        QInputMethodEvent typed;
        typed.setCommitString(qs("試算"));
        QApplication::sendEvent(name, &typed);
        QCOMPARE(w->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), qs("試算"));
    }

    // What a screen reader hears, cell by cell: every figure with its caption and its plan.
    void screenReaderWalkOfTheTable() {
        CompareWindow* w = open();
        auto* table = w->findChild<QTableView*>(QStringLiteral("compareTable"));
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
        QVERIFY(view);
        QCOMPARE(view->text(QAccessible::Name), qs("比較表"));
        QAccessibleTableInterface* grid = view->tableInterface();
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), w->model()->rowCount());
        QCOMPARE(grid->columnCount(), 3);
        const QStringList lines = commandLine({a, b}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList names = lines.front().split(QLatin1Char('\t'));
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QStringList cells = lines[r + 1].split(QLatin1Char('\t'));
            const QString caption = cells[0];
            QAccessibleInterface* first = grid->cellAt(r, 0);
            QCOMPARE(first->text(QAccessible::Name), caption);
            for (int col = 1; col < grid->columnCount(); ++col) {
                const QString heard = grid->cellAt(r, col)->text(QAccessible::Name);
                QVERIFY2(heard.contains(names[col]), qPrintable(heard));
                if (caption == qs("基準")) {
                    QCOMPARE(heard.endsWith(qs("：基準")), cells[col] == qs("基準"));
                } else {
                    QVERIFY2(heard.startsWith(caption + qs("、")), qPrintable(heard));
                    // An empty difference is the base's own column.
                    const QString said = cells[col].isEmpty() ? qs("基準") : cells[col];
                    QVERIFY2(heard.endsWith(qs("：") + said), qPrintable(heard));
                }
            }
        }
        // The header, the charts' legend, says how each plan's line is drawn.
        QAccessibleTableCellInterface* cell = grid->cellAt(0, 1)->tableCellInterface();
        QVERIFY(cell);
        QAccessibleInterface* header = cell->columnHeaderCells().value(0);
        QVERIFY(header);
        // Qt hands the header cell over without caching it; in the cache it is Qt's again.
        QAccessible::registerAccessibleInterface(header);
        QVERIFY2(header->text(QAccessible::Name).contains(qs("青の実線")),
                 qPrintable(header->text(QAccessible::Name)));
        // Tab leaves the table for the next control, Shift+Tab for the one before.
        QApplication::setActiveWindow(w);
        table->setFocus();
        QTRY_VERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Backtab);
        QVERIFY(!table->hasFocus());
    }

    void everyControlHasAnAccessibleName() {
        CompareWindow* w = open();
        QStringList unnamed;
        for (QWidget* widget : w->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(w) || widget->focusPolicy() == Qt::NoFocus) continue;
            if (auto* view = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
                view && view->viewport() == widget)
                continue;
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(widget);
            if (!i || i->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << QString::fromLatin1(widget->metaObject()->className()) +
                               QLatin1Char(' ') + widget->objectName();
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    void exportFiles() {
        CompareWindow* w = open();
        // The CSV file: the command line's bytes.
        const QString csv = folder.filePath(qs("比較.csv"));
        const QString cliCsv = folder.filePath(qs("cli.csv"));
        QVERIFY(w->writeCsv(csv));
        commandLine({a, b, QStringLiteral("--csv"), cliCsv});
        QCOMPARE(fileBytes(csv), fileBytes(cliCsv));
        QVERIFY(fileBytes(csv).startsWith("\xEF\xBB\xBF"));
        QVERIFY(fileBytes(csv).contains("\r\n"));
        // The charts as a picture, and the table and charts as a PDF.
        const QString png = folder.filePath(qs("グラフ.png"));
        QVERIFY(w->writePng(png));
        const QImage picture(png);
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() > 200);
        const QString pdf = folder.filePath(qs("比較.pdf"));
        QVERIFY(w->writePdf(pdf));
        QVERIFY(fileBytes(pdf).startsWith("%PDF"));
        // A column as a plan file: its plan under its name, read back the same.
        const QString saved = folder.filePath(qs("列.polvenka"));
        QVERIFY(w->saveColumn(1, saved));
        const plan::ReadPlan read = plan::readPlanFile(QFile::encodeName(saved).toStdString());
        QVERIFY(read.plan);
        plan::Plan expected = w->comparison().column(1).plan;
        expected.name = "b";
        QVERIFY(*read.plan == expected);
        // A folder is no file: said in the window, with the alert, and nothing written.
        const int before = alerts;
        QVERIFY(!w->writeCsv(folder.path()));
        QVERIFY(alerts > before);
        QVERIFY2(w->message().contains(folder.path()), qPrintable(w->message()));
    }

    void aFileThatCannotBeUsedIsNamed() {
        CompareWindow* w = open();
        const int before = alerts;
        const QString missing = folder.filePath(qs("none.polvenka"));
        QVERIFY(!w->addFile(missing));
        QCOMPARE(alerts, before + 1);
        QVERIFY2(w->message().contains(missing + qs(": ファイルがありません")),
                 qPrintable(w->message()));
        QCOMPARE(w->comparison().size(), 2);
        // Four at most.
        QVERIFY(w->addFile(c));
        QVERIFY(w->addFile(c));
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("addButton"))->isEnabled());
        QVERIFY(!w->addFile(c));
        QCOMPARE(w->comparison().size(), 4);
    }

    // Ctrl+K in the main window: the comparison with the plan in front as its first column.
    void ctrlKOpensItWithThePlanInFront() {
        ui::useLinkedComparisonWindow(polvenka_show_comparison);
        ui::MainWindow main([] {});
        main.show();
        QApplication::setActiveWindow(&main);
        for (const auto& [name, text] :
             {std::pair{"txtMoney", "30,000,000"}, {"txtYear", "30"}, {"txtRate", "0.5"}})
            main.findChild<QLineEdit*>(QLatin1String(name))->setText(qs(text));
        QTest::keyClick(&main, Qt::Key_K, Qt::ControlModifier);
        auto* w = main.findChild<CompareWindow*>(QLatin1String(CompareWindow::kName));
        QVERIFY(w);
        QCOMPARE(w->comparison().size(), 1);
        QCOMPARE(w->comparison().column(0).name, std::string("現在のプラン"));
        w->addFile(b);
        // The same loan as the file's: every difference 0 or 同じ, but the last month's (the
        // window starts next month, the file in 2027-04).
        for (const compare::Line& l : w->comparison().lines())
            if (l.kind == compare::Line::Kind::Differences && l.row != compare::Row::PaidOff)
                QVERIFY2(l.cells[1] == "0" || l.cells[1] == "同じ", l.caption.c_str());
    }
};

QTEST_MAIN(CompareWindowTest)
#include "compare_window_test.moc"
