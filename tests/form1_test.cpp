#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/form1.h"
#include "ui/form1_layout.h"
#include "ui/tab_control.h"

using namespace polvenka::ui;
using namespace polvenka::ui::form1;

namespace {

constexpr int kSunkenBorder = 2;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> window;
    int alerts = 0;

    template <typename T = QWidget>
    T* find(const QString& name) {
        T* widget = window->findChild<T*>(name);
        // The page behind is built when first shown; build it without showing it.
        for (int i = 0; !widget && i < tabs()->count(); ++i) {
            tabs()->page(i);
            widget = window->findChild<T*>(name);
        }
        if (!widget) qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    QLineEdit* box(const char* name) { return find<QLineEdit>(qs(name)); }
    QString label(const char* name) { return find<QLabel>(qs(name))->text(); }
    TabControl* tabs() { return find<TabControl>(QStringLiteral("SSTab2")); }
    void click(const char* button) {
        QTest::mouseClick(find<QPushButton>(qs(button)), Qt::LeftButton);
    }
    void fill(const char* name, const char* keys) {
        box(name)->setFocus();
        QTest::keyClicks(box(name), qs(keys));
    }
    QStringList page1Fields() {
        return {box("txtMoney")->text(), box("txtMoneyB")->text(), box("txtYear")->text(),
                box("txtRate")->text(),  label("hensaigaku"),      label("hensaigakuB"),
                label("hensaigakuS")};
    }
    QStringList page2Fields() {
        return {box("txtMoney3")->text(), box("txtMoneyB3")->text(), box("txtYear3")->text(),
                box("txtRate3")->text(),  label("hensaigaku3"),      label("hensaigakuB3"),
                label("hensaigakuS3")};
    }

    // Where the layout puts an element, in SSTab2's coordinates: the sum of its containers'
    // positions, each container's children starting inside its border.
    QPoint expectedOrigin(const PageLayout& page, const char* container, const TwipRect& rect) {
        QPoint origin = rect.toPixels().topLeft();
        for (const char* name = container; name;) {
            const PanelLayout* panel = nullptr;
            for (const PanelLayout& p : page.panels)
                if (qstrcmp(p.name, name) == 0) panel = &p;
            origin += panel->rect.toPixels().topLeft();
            if (panel->border == Border::Sunken) origin += QPoint(kSunkenBorder, kSunkenBorder);
            name = panel->container;
        }
        return origin;
    }
    void checkPlaced(QWidget* widget, const PageLayout& page, const char* container,
                     const TwipRect& rect) {
        QCOMPARE(widget->mapTo(tabs(), QPoint(0, 0)), expectedOrigin(page, container, rect));
        QCOMPARE(widget->size(), rect.toPixels().size());
    }
    static QRgb pixel(QWidget* widget, QPoint at) {
        return widget->grab().toImage().pixel(at * widget->devicePixelRatioF()) & 0xFFFFFF;
    }

  private slots:
    void initTestCase() { setUpApplication(); }

    void init() {
        alerts = 0;
        window = std::make_unique<Form1>([this] { ++alerts; });
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { window.reset(); }

    void opensEmptyOnTheFirstPage() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Polvenka"));
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(page1Fields(), QStringList(7));
        QCOMPARE(page2Fields(), QStringList(7));
        QCOMPARE(QApplication::focusWidget(), box("txtMoney"));
        QCOMPARE(window->centralWidget()->size(), QSize(488, 334));
        const QAction* info = window->findChild<QAction*>(QStringLiteral("Info"));
        QVERIFY(info);
        QCOMPARE(info->text(), qs("バージョン情報"));
    }

    void windowIsFixedWithMinimiseOnly() {
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window->centralWidget()->mapToGlobal(QPoint(0, 0)), kClientOrigin);
    }

    void typingRegroupsAsTheDigitsArrive() {
        QLineEdit* money = box("txtMoney");
        const QStringList shown{"3",      "30",      "300",       "3,000",
                                "30,000", "300,000", "3,000,000", "30,000,000"};
        for (const QString& expected : shown) {
            QTest::keyClick(money, '0' + (expected.size() == 1 ? 3 : 0));
            QCOMPARE(money->text(), expected);
            QCOMPARE(money->cursorPosition(), expected.size());
        }
    }

    void filterAndLengthLimitInTheRealBox() {
        QLineEdit* money = box("txtMoney");
        money->setFocus();
        QTest::keyClicks(money, qs("9a-,. 99999999"));
        QCOMPARE(money->text(), qs("999,999,999"));
        QTest::keyClick(money, '9');
        QCOMPARE(money->text(), qs("9,999,999,999"));
        QTest::keyClick(money, '9');  // full
        QCOMPARE(money->text(), qs("9,999,999,999"));
        money->setSelection(1, 1);  // the first separator
        QTest::keyClick(money, '9');
        QCOMPARE(money->text(), qs("99,999,999,999"));  // program-set text is not cut
        QCOMPARE(money->cursorPosition(), 14);
        QTest::keyClick(money, '9');
        QCOMPARE(money->text(), qs("99,999,999,999"));

        money->setCursorPosition(3);  // just after the first separator
        QTest::keyClick(money, Qt::Key_Backspace);
        QCOMPARE(money->text(), qs("99,999,999,999"));
        QCOMPARE(money->cursorPosition(), 14);

        QLineEdit* rate = box("txtRate");
        rate->setFocus();
        QTest::keyClicks(rate, qs("1.2.3,45"));
        QCOMPARE(rate->text(), qs("1.2.34"));
        QCOMPARE(alerts, 0);
    }

    void deleteEmptiesWhereverTheCaret() {
        QLineEdit* money = box("txtMoney");
        fill("txtMoney", "1234567");
        money->setCursorPosition(2);
        QTest::keyClick(money, Qt::Key_Delete);
        QCOMPARE(money->text(), QString());
        fill("txtYear", "35");
        box("txtYear")->setCursorPosition(0);
        QTest::keyClick(box("txtYear"), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(box("txtYear")->text(), QString());
    }

    void clipboardShortcutsAreDiscardedButPastingRegroups() {
        QLineEdit* money = box("txtMoney");
        QApplication::clipboard()->setText(QStringLiteral("1234"));
        money->setFocus();
        QTest::keyClick(money, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(money->text(), QString());
        QTest::keyClick(money, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(money->text(), qs("1,234"));
        QApplication::clipboard()->setText(qs("三千万"));
        QTest::keyClick(money, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(money->text(), qs("1,234三千万"));
        click("Command1");  // pasted text that does not read as a number is refused
        QCOMPARE(alerts, 1);
    }

    void tabWrapsAmongTheFrontPageBoxes_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("loan") << 0 << QStringList{"txtMoney", "txtMoneyB", "txtYear", "txtRate"};
        QTest::newRow("repayment")
            << 1 << QStringList{"txtMoney3", "txtMoneyB3", "txtYear3", "txtRate3"};
    }

    void tabWrapsAmongTheFrontPageBoxes() {
        QFETCH(int, page);
        QFETCH(QStringList, order);
        tabs()->setCurrentIndex(page);
        find(order[0])->setFocus();
        for (int step = 1; step <= 8; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[step % 4]);
        }
        for (int step = 7; step >= 0; --step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[step % 4]);
        }
    }

    void buttonsTakeFocusOnlyWhenClicked() {
        for (const PageLayout& page : kPages)
            for (const ButtonLayout& b : page.buttons) {
                auto* button = find<QPushButton>(qs(b.name));
                QCOMPARE(button->focusPolicy(), Qt::ClickFocus);
                QVERIFY(!button->isDefault() && !button->autoDefault());
            }
        click("Command2");
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command2"));
    }

    void executeShowsTheResults_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("loan") << 0 << QStringList{"30000000", "", "35", "2.5"}
                              << QStringList{"30,000,000", "", "35",        "2.5",
                                             "107,249",    "", "45,044,397"};
        QTest::newRow("loan_with_bonus")
            << 0 << QStringList{"30000000", "10000000", "35", "2.5"}
            << QStringList{"30,000,000", "10,000,000", "35",        "2.5",
                           "71,499",     "215,194",    "45,093,185"};
        QTest::newRow("repayment") << 1 << QStringList{"100000", "500000", "35", "2.5"}
                                   << QStringList{"100,000",    "500,000",    "35",        "2.5",
                                                  "51,207,240", "23,234,838", "77,000,000"};
        QTest::newRow("repayment_thirteen_digits")
            << 1 << QStringList{"833333333", "5000000000", "99", "0"}
            << QStringList{"833,333,333",     "5,000,000,000",    "99", "0", "1,979,999,999,604",
                           "990,000,000,000", "1,979,999,999,604"};
    }

    void executeShowsTheResults() {
        QFETCH(int, page);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, fields);
        const char* const names[2][4] = {{"txtMoney", "txtMoneyB", "txtYear", "txtRate"},
                                         {"txtMoney3", "txtMoneyB3", "txtYear3", "txtRate3"}};
        QTest::mouseClick(tabs()->tabBar(), Qt::LeftButton, {},
                          tabs()->tabBar()->tabRect(page).center());
        QCOMPARE(tabs()->currentIndex(), page);
        for (int i = 0; i < 4; ++i) fill(names[page][i], keys[i].toUtf8().constData());
        click(page == 0 ? "Command1" : "Command7");
        QCOMPARE(page == 0 ? page1Fields() : page2Fields(), fields);
        QCOMPARE(alerts, 0);
    }

    void refusedExecuteAlertsOnceAndChangesNothing() {
        fill("txtMoney", "30000000");
        fill("txtYear", "35");
        fill("txtRate", "2.5");
        click("Command1");
        const QStringList before = page1Fields();
        QCOMPARE(before[4], qs("107,249"));

        QTest::keyClick(box("txtRate"), Qt::Key_Delete);
        QTest::keyClicks(box("txtRate"), qs("100.01"));
        click("Command1");
        QCOMPARE(alerts, 1);
        QStringList expected = before;
        expected[3] = qs("100.01");
        QCOMPARE(page1Fields(), expected);

        fill("txtMoneyB", "40000000");  // more than the loan
        box("txtRate")->clear();
        fill("txtRate", "2.5");
        click("Command1");
        QCOMPARE(alerts, 2);
        QCOMPARE(label("hensaigaku"), qs("107,249"));
    }

    void enterAndEscapePressNothing() {
        fill("txtMoney", "30000000");
        fill("txtYear", "35");
        fill("txtRate", "2.5");
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(box("txtRate"), key);
        QCOMPARE(page1Fields(), (QStringList{"30,000,000", "", "35", "2.5", "", "", ""}));
        QCOMPARE(alerts, 0);
    }

    void clearEmptiesThePageAndAlertsWhenAlreadyEmpty() {
        fill("txtMoney3", "100000");
        fill("txtYear3", "35");
        fill("txtRate3", "2.5");
        tabs()->setCurrentIndex(1);
        click("Command7");
        QCOMPARE(label("hensaigaku3"), qs("27,972,402"));
        fill("txtMoney", "1");  // the other page is left alone
        click("Command8");
        QCOMPARE(page2Fields(), QStringList(7));
        QCOMPARE(alerts, 0);
        QCOMPARE(box("txtMoney")->text(), qs("1"));
        click("Command8");
        QCOMPARE(alerts, 1);
    }

    void switchingPagesKeepsEverything() {
        fill("txtMoney", "30000000");
        fill("txtYear", "35");
        fill("txtRate", "2.5");
        click("Command1");
        const QStringList page1 = page1Fields();
        tabs()->setCurrentIndex(1);
        QVERIFY(!find(QStringLiteral("txtMoney"))->isVisible());
        QVERIFY(find(QStringLiteral("txtMoney3"))->isVisible());
        fill("txtYear3", "10");
        tabs()->setCurrentIndex(0);
        QCOMPARE(page1Fields(), page1);
        tabs()->setCurrentIndex(1);
        QCOMPARE(box("txtYear3")->text(), qs("10"));
    }

    void exitEndsTheEventLoopAtOnce() {
        fill("txtMoney", "1");
        QTimer::singleShot(0, this, [this] { click("Command9"); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
    }

    void layoutMatchesTheTables() {
        QCOMPARE(tabs()->geometry(), kTabControl.toPixels());
        QCOMPARE(tabs()->tabBar()->height(), kTabHeight);
        QCOMPARE(tabs()->tabBar()->tabText(0), qs("借入額→返済額"));
        QCOMPARE(tabs()->tabBar()->tabText(1), qs("返済額→借入額"));
        for (int index = 0; index < 2; ++index) {
            const PageLayout& page = kPages[index];
            tabs()->setCurrentIndex(index);
            for (const PanelLayout& p : page.panels) {
                QWidget* panel = find(qs(p.name));
                checkPlaced(panel, page, p.container, p.rect);
                QCOMPARE(pixel(panel, QPoint(3, 3)), p.colour & 0xFFFFFF);
                QCOMPARE(panel->toolTip(), p.toolTip ? qs(p.toolTip) : QString());
            }
            for (const RowLayout& row : page.rows) {
                QWidget* field = find(qs(row.field));
                auto* caption = find<QLabel>(qs(row.field) + QStringLiteral("Caption"));
                auto* unit = find<QLabel>(qs(row.field) + QStringLiteral("Unit"));
                checkPlaced(field, page, row.group, fieldRect(row));
                checkPlaced(caption, page, row.group, captionRect(row));
                checkPlaced(unit, page, row.group, unitRect(row));
                QCOMPARE(caption->text(), qs(row.caption));
                QCOMPARE(caption->buddy(), field);
                QCOMPARE(unit->text(), qs(row.unit));
                QCOMPARE(field->toolTip(), qs(row.toolTip));
                // The family itself, or a Japanese face standing in for it.
                const QString face = QFontInfo(field->font()).family();
                QVERIFY2(
                    (QStringList{qs(kFontFamily), "IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP"}
                         .contains(face)),
                    qPrintable(face));
                QCOMPARE(field->font().pointSizeF(), 14.25);
                QCOMPARE(caption->font().pointSizeF(), 12.0);
                const QRgb groupText = [&] {
                    for (const PanelLayout& p : page.panels)
                        if (qstrcmp(p.name, row.group) == 0) return p.textColour;
                    return QRgb(0);
                }();
                QCOMPARE(caption->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF,
                         groupText);
                QCOMPARE(unit->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, groupText);
                const QPoint inside = field->rect().center();
                if (row.kind == FieldKind::Result) {
                    QCOMPARE(pixel(field, inside), kResultBackground);
                    QCOMPARE(field->focusPolicy(), Qt::NoFocus);
                    QCOMPARE(static_cast<QLabel*>(field)->alignment() & Qt::AlignRight,
                             Qt::AlignRight);
                } else {
                    QCOMPARE(static_cast<QLineEdit*>(field)->alignment() & Qt::AlignRight,
                             Qt::AlignRight);
                    QVERIFY(!field->testAttribute(Qt::WA_InputMethodEnabled));
                }
            }
            for (const ButtonLayout& b : page.buttons) {
                auto* button = find<QPushButton>(qs(b.name));
                checkPlaced(button, page, page.panels[0].name, b.rect);
                QCOMPARE(button->text(), qs(buttonCaption(b.role)));
                QCOMPARE(button->toolTip(), qs(buttonToolTip(b.role)));
                QCOMPARE(button->font().pointSizeF(), 12.0);
            }
            for (const RuleLayout& rule : page.rules) {
                QWidget* line = find(qs(rule.name));
                QVERIFY(line->isVisible());
                QCOMPARE(line->mapTo(tabs(), QPoint(0, 0)), QPoint(0, toPixels(rule.y)));
                QCOMPARE(line->height(), 1);
            }
        }
    }

    void captionsNameTheFieldsForScreenReaders() {
        fill("txtMoney", "30000000");
        fill("txtYear", "35");
        fill("txtRate", "2.5");
        click("Command1");
        for (const PageLayout& page : kPages)
            for (const RowLayout& row : page.rows) {
                QWidget* field = find(qs(row.field));
                QAccessibleInterface* access = QAccessible::queryAccessibleInterface(field);
                QVERIFY(access);
                if (row.kind == FieldKind::Result) {
                    // The value is the name (an accessible name would hide it); an empty
                    // result is named by its caption.
                    QCOMPARE(field->accessibleName(), QString());
                    const QString value = static_cast<QLabel*>(field)->text();
                    QCOMPARE(access->text(QAccessible::Name),
                             value.isEmpty() ? qs(row.caption) : value);
                    const auto labelled = access->relations(QAccessible::Label);
                    QVERIFY(!labelled.isEmpty());
                    QCOMPARE(labelled.first().first->text(QAccessible::Name), qs(row.caption));
                } else {
                    QCOMPARE(access->text(QAccessible::Name), qs(row.caption));
                }
                QCOMPARE(access->text(QAccessible::Description), qs(row.toolTip));
            }
        QCOMPARE(QAccessible::queryAccessibleInterface(find(QStringLiteral("hensaigaku")))
                     ->text(QAccessible::Name),
                 qs("107,249"));
    }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
