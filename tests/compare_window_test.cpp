// The comparison window: its table against the command line's lines, base switching, what-if
// edits, a screen reader's walk of the table, the files it writes, and Ctrl+K in the main window.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/support/installed_tables.h"
#include "tests/support/prepayment_entry.h"

#include "app/compare_command.h"
#include "compare/comparison.h"
#include "compare/what_if.h"
#include "core/rate.h"
#include "plan/plan_file.h"
#include "ui/compare/compare_charts.h"
#include "ui/compare/compare_model.h"
#include "ui/compare/compare_opener.h"
#include "ui/compare/compare_window.h"
#include "ui/main_window/main_window.h"
#include "ui/shared/application.h"

using namespace polvenka;
using polvenka::ui::CompareWindow;

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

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

// A figure's line of the comparison: its figures, or its differences from the base.
std::vector<std::string> lineOf(const compare::Comparison& c, compare::Line::Kind kind,
                                compare::Row row) {
    for (const compare::Line& l : c.lines())
        if (l.kind == kind && l.row == row) return l.cells;
    return {};
}

std::string figure(const compare::Comparison& c, compare::Row row, int column) {
    return lineOf(c, compare::Line::Kind::Figures, row).at(static_cast<std::size_t>(column));
}

std::string difference(const compare::Comparison& c, compare::Row row, int column) {
    return lineOf(c, compare::Line::Kind::Differences, row).at(static_cast<std::size_t>(column));
}

// Typed as a user does: ASCII key by key, anything else committed by an input method, as
// Japanese is.
void type(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QInputMethodEvent typed;
            typed.setCommitString(QString(c));
            QApplication::sendEvent(box, &typed);
        }
    }
}

using test::once;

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
        // The button pressed went with the controls made again: the keyboard is at the copy.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("name3"));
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
        QCOMPARE(w->message(),
                 qs("試算を計算できません。プラン3「b（複製）」の金利の1行目：回は初回から"
                    "最終回までにしてください。"));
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

    // The column's figures are those of the plan typed into it, evaluated alone.
    static void sameAsAlone(const CompareWindow* w, int column, const plan::Plan& expected) {
        const compare::Column& shown = w->comparison().column(column);
        QVERIFY(shown.plan == expected);
        const plan::Evaluation alone = plan::evaluate(expected, test::installedRules());
        QVERIFY(alone.figures);
        QVERIFY(compare::cellsOf(expected, *alone.figures) == shown.cells);
    }

    // A copy of the 30-year plan, the base, with prepayments typed in its line: the plan with
    // those rows evaluated alone, and the differences from the base move with it.
    //   schedule_reference.py events --loan 30000000 --years 30 --rate 0.5 --start 2027-04
    //     --prepay 61:1000000:shorten --prepay 121:500000:reduce
    //   total paid 32164206 interest 2164206 last 2056-03, against 32312269 without
    void whatIfEditOfPrepayments() {
        CompareWindow* w = open();
        w->setBase(1);
        w->duplicate(1);
        const compare::Comparison& c = w->comparison();
        QCOMPARE(difference(c, compare::Row::Payments, 2), std::string("0"));
        auto* box = w->findChild<QLineEdit*>(QStringLiteral("prepayments3"));
        QVERIFY(box);
        QVERIFY(box->text().isEmpty());
        box->setFocus();
        type(box, qs("61:1000000:短縮 121:500000:軽減"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY2(w->message().isEmpty(), qPrintable(w->message()));
        plan::Plan expected = c.column(1).plan;
        expected.prepayments = {once(61, 1'000'000, schedule::PrepaymentKind::ShortenTerm),
                                once(121, 500'000, schedule::PrepaymentKind::LowerPayment)};
        sameAsAlone(w, 2, expected);
        QCOMPARE(figure(c, compare::Row::Payments, 2), std::string("32,164,206"));
        QCOMPARE(figure(c, compare::Row::Interest, 2), std::string("2,164,206"));
        QCOMPARE(difference(c, compare::Row::Payments, 2), std::string("-148,063"));
        QCOMPARE(difference(c, compare::Row::Interest, 2), std::string("-148,063"));
        QCOMPARE(difference(c, compare::Row::PaidOff, 2), std::string("-1年"));
        // The column copied keeps its plan and figures.
        QCOMPARE(figure(c, compare::Row::Payments, 1), std::string("32,312,269"));
        // A recurring row and a bonus share, in full-width digits as an input method types
        // them: read as the schedule's list reads its columns.
        box->selectAll();
        type(box, qs("６１:1,000,000:返済額軽減:5年ごと:300回まで"));
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("costs3"));
        plan::PrepaymentEntry every = once(61, 1'000'000, schedule::PrepaymentKind::LowerPayment);
        every.everyYears = 5;
        every.last = 300;
        expected.prepayments = {every};
        sameAsAlone(w, 2, expected);
        // Shown as the plan holds it.
        QCOMPARE(box->text(), qs("61:1000000:軽減:5年ごと:300回まで"));
        QCOMPARE(qs(compare::prepaymentsText(expected.prepayments)), box->text());
    }

    // The costs of a copy, changed in the costs panel's dialog: 事務手数料 2.2 %, 保証料
    // 600,000 yen at once, both borrowed. By hand: 30,000,000 × 2.2 % = 660,000, and 600,000,
    // 諸費用合計 1,260,000 added to the loan:
    //   schedule_reference.py events --loan 31260000 --years 30 --rate 0.5 --start 2027-04
    //   total paid 33669383, 1,357,114 more than the 30-year plan's 32312269; nothing in cash.
    void whatIfEditOfCosts() {
        CompareWindow* w = open();
        w->setBase(1);
        w->duplicate(1);
        const compare::Comparison& c = w->comparison();
        const plan::Plan before = c.column(2).plan;
        auto* button = w->findChild<QPushButton*>(QStringLiteral("costs3"));
        QVERIFY(button);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        auto* dialog = w->findChild<QDialog*>(QStringLiteral("costsDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QStringList unnamed;
        for (QWidget* widget : dialog->findChildren<QWidget*>())
            if (widget->isVisibleTo(dialog) && widget->focusPolicy() != Qt::NoFocus &&
                widget->accessibleName().isEmpty())
                unnamed << widget->objectName();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        const auto choose = [&dialog](const char* name, int index) {
            auto* box = dialog->findChild<QComboBox*>(QLatin1String(name));
            QVERIFY(box);
            box->setCurrentIndex(index);
        };
        const auto type = [&dialog](const char* name, const char* text) {
            auto* box = dialog->findChild<QLineEdit*>(QLatin1String(name));
            QVERIFY(box);
            box->setFocus();
            box->selectAll();
            ::type(box, qs(text));
        };
        choose("fee", 1);
        type("feePercent", "2.2");
        choose("guarantee", 1);
        type("guaranteeAmount", "600000");
        choose("costPayment", 1);
        // Each change is the column's at once, before the dialog is closed.
        plan::Plan expected = before;
        expected.costs.fee = costs::Fee::Percent;
        expected.costs.feePercent = *parseRate("2.2");
        expected.costs.guarantee = costs::Guarantee::Upfront;
        expected.costs.guaranteeAmount = Money::fromRaw(600'000 * Money::kScale);
        expected.costs.borrowed = true;
        sameAsAlone(w, 2, expected);
        QCOMPARE(figure(c, compare::Row::Costs, 2), std::string("1,260,000"));
        QCOMPARE(figure(c, compare::Row::Payments, 2), std::string("33,669,383"));
        QCOMPARE(figure(c, compare::Row::PaidInAll, 2), std::string("33,669,383"));
        QCOMPARE(figure(c, compare::Row::Loan, 2), std::string("30,000,000"));
        QCOMPARE(difference(c, compare::Row::Costs, 2), std::string("+1,260,000"));
        QCOMPARE(difference(c, compare::Row::Payments, 2), std::string("+1,357,114"));
        QTest::keyClick(dialog->findChild<QPushButton*>(QStringLiteral("costsOk")), Qt::Key_Space);
        QTRY_VERIFY(!w->findChild<QDialog*>(QStringLiteral("costsDialog")));
        sameAsAlone(w, 2, expected);
        // Changed again and cancelled: the costs it opened with come back.
        button->click();
        dialog = w->findChild<QDialog*>(QStringLiteral("costsDialog"));
        QVERIFY(dialog);
        choose("fee", 0);
        QCOMPARE(figure(c, compare::Row::Costs, 2), std::string("600,000"));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!w->findChild<QDialog*>(QStringLiteral("costsDialog")));
        sameAsAlone(w, 2, expected);
    }

    // A what-if refused: said with the alert, naming the column and the row (the box's row of
    // the list), in the words of the plan file reader; the column stays as it was.
    void aRefusedEditNamesTheColumnAndRow() {
        CompareWindow* w = open();
        w->duplicate(1);
        const plan::Plan copy = w->comparison().column(2).plan;
        const QString column = qs("プラン3「b（複製）」の");
        struct Case {
            const char* box;
            const char* typed;
            const char* said;  // after the column
            // The plan the reader is given where the words are the reader's: the prepayment
            // rows, or the rate rows.
            std::vector<plan::PrepaymentEntry> prepayments;
            std::vector<plan::RateEntry> rateRows;
        };
        using schedule::PrepaymentKind;
        const Case cases[] = {
            {"prepayments3",
             "61:1000000:短縮 9999:1:短縮",
             "繰上げ返済の2行目：",
             {once(61, 1'000'000, PrepaymentKind::ShortenTerm),
              once(9999, 1, PrepaymentKind::ShortenTerm)},
             {}},
            {"prepayments3",
             "61:0:軽減",
             "繰上げ返済の1行目：",
             {once(61, 0, PrepaymentKind::LowerPayment)},
             {}},
            {"prepayments3",
             "61:123456789012:短縮",
             "繰上げ返済の1行目：",
             {once(61, 123'456'789'012, PrepaymentKind::ShortenTerm)},
             {}},
            {"rateRows3", "61:1.5 0:2", "金利の2行目：", {}, {{61, "1.5"}, {0, "2"}}},
            // Not read as a row at all: the box's own words, and the row as typed.
            {"prepayments3",
             "61:1000000:短縮 61:1000000:半分",
             "繰上げ返済の2行目：「61:1000000:短縮」のように、回・金額・種類（短縮か軽減）を"
             "コロンで区切って書いてください：61:1000000:半分",
             {},
             {}},
            {"prepayments3",
             "61:1.5:短縮",
             "繰上げ返済の1行目：金額を円単位の数で入力してください。",
             {},
             {}},
            {"rateRows3",
             "61-1.5",
             "金利の1行目：「61:1.5」のように、回と年利率をコロンで区切って"
             "書いてください：61-1.5",
             {},
             {}},
        };
        for (const Case& k : cases) {
            auto* box = w->findChild<QLineEdit*>(QLatin1String(k.box));
            QVERIFY(box);
            box->setFocus();
            box->selectAll();
            const int before = alerts;
            // Pasted whole: typed key by key, the rows on the way would compute.
            box->setText(qs(k.typed));
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(alerts, before + 1);
            QString expected = qs("試算を計算できません。") + column + qs(k.said);
            if (!k.prepayments.empty() || !k.rateRows.empty()) {
                plan::Plan refused = copy;
                refused.prepayments = k.prepayments;
                refused.rateChanges = k.rateRows;
                const std::optional<plan::FileProblem> problem = plan::check(refused);
                QVERIFY(problem);
                QString words = qs(plan::reason(*problem, plan::Language::Japanese));
                // The schedule lists' words name the row themselves.
                words.remove(QRegularExpression(qs("^(繰上げ返済|金利)の[0-9]+行目：")));
                expected += words;
            }
            QCOMPARE(w->message(), expected);
            QVERIFY(w->comparison().column(2).plan == copy);
            QVERIFY(box->text().isEmpty());
        }
        // A cost the costs refuse: the rate with the guarantee's add-on above 100 %.
        w->openCosts(2);
        auto* dialog = w->findChild<QDialog*>(QStringLiteral("costsDialog"));
        QVERIFY(dialog);
        dialog->findChild<QComboBox*>(QStringLiteral("guarantee"))->setCurrentIndex(2);
        auto* addOn = dialog->findChild<QLineEdit*>(QStringLiteral("guaranteeRate"));
        const plan::Plan computed = w->comparison().column(2).plan;
        addOn->setText(QStringLiteral("99.9"));
        auto* said = dialog->findChild<QLabel*>(QStringLiteral("costsMessage"));
        QVERIFY(said && said->isVisibleTo(dialog));
        plan::Plan refused = copy;
        refused.costs.guarantee = costs::Guarantee::RateAddOn;
        refused.costs.guaranteeRate = *parseRate("99.9");
        const std::optional<plan::FileProblem> problem = plan::check(refused);
        QVERIFY(problem);
        QCOMPARE(said->text(),
                 column + qs("諸費用：") + qs(plan::reason(*problem, plan::Language::Japanese)));
        QVERIFY(w->comparison().column(2).plan == computed);
        // OK is refused while the costs do not compute: the alert, and the dialog stays.
        const int before = alerts;
        dialog->findChild<QPushButton*>(QStringLiteral("costsOk"))->click();
        QCOMPARE(alerts, before + 1);
        QVERIFY(dialog->isVisible());
        dialog->reject();
        QVERIFY(w->comparison().column(2).plan == copy);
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

    // On paper each chart takes the page's width, one under the other, laid out at that size:
    // drawn into a 300 dpi page, each half of the page has lines across nearly all of it.
    void printedChartsTakeThePageWidth() {
        CompareWindow* w = open();
        auto* charts = w->findChild<ui::CompareCharts*>(QStringLiteral("charts"));
        QVERIFY(charts);
        QImage page(2126, 2900, QImage::Format_RGB32);  // 180 mm by 245 mm at 300 dpi
        page.setDotsPerMeterX(11811);
        page.setDotsPerMeterY(11811);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            charts->render(&painter, QRectF(0, 0, page.width(), page.height()), w->font());
        }
        // The width that has anything drawn, in the upper and the lower half.
        const auto drawnWidth = [&page](int top, int bottom) {
            int left = page.width(), right = -1;
            for (int y = top; y < bottom; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
                for (int x = 0; x < page.width(); ++x)
                    if (qGray(line[x]) < 200) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            }
            return right - left;
        };
        const int half = page.height() / 2;
        QVERIFY2(drawnWidth(0, half) > page.width() * 9 / 10, "balances");
        QVERIFY2(drawnWidth(half, page.height()) > page.width() * 9 / 10, "payments");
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
