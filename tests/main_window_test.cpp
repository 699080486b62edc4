#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/tab_control.h"
#include "ui/shared/application.h"
#include "ui/shared/fonts.h"
#include "ui/shared/qt_translation.h"
#include "ui/shared/window_placement.h"

using namespace polvenka::ui;
using namespace polvenka::ui::main_window;

namespace {

constexpr int kSunkenBorder = 2;
constexpr qreal kFieldPoints = 14.25;

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

int luminance(QRgb colour) { return qGray(colour); }

// The device pixels of an area that are drawn in another colour than the background: the text.
QRect inkBox(const QImage& image, const QRect& area, QRgb background) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect toDevice(const QRect& logical, qreal ratio) {
    return {QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
            QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

// Text drawn on a face whose colour is fixed must be dark: some of it nearly black, and none of
// it lighter than the face.
void verifyDarkTextOn(QWidget* widget, const QRect& area, QRgb face) {
    const QImage image = widget->grab().toImage();
    const QRect device = toDevice(area, image.devicePixelRatio());
    int darkest = 255;
    int lightest = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) {
            const QRgb colour = image.pixel(x, y) & 0xFFFFFF;
            if (colour == (face & 0xFFFFFF)) continue;
            darkest = std::min(darkest, luminance(colour));
            lightest = std::max(lightest, luminance(colour));
        }
    QVERIFY2(darkest < 0x60, qPrintable(widget->objectName()));
    QVERIFY2(lightest <= luminance(face), qPrintable(widget->objectName()));
}

// Accessibility events as a screen reader's bridge would receive them.
QList<std::pair<QObject*, QAccessible::Event>> accessibilityEvents;
void recordAccessibilityEvent(QAccessibleEvent* event) {
    accessibilityEvents.append({event->object(), event->type()});
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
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

    // Where a field may draw its text: inside its border.
    static QRect textArea(QWidget* field) {
        if (auto* label = qobject_cast<QLabel*>(field)) return label->contentsRect();
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        return field->rect().adjusted(frame, frame, -frame, -frame);
    }
    // How wide a text may be at most to fit the field at all.
    static qreal textRoom(QWidget* field) {
        if (auto* label = qobject_cast<QLabel*>(field))
            return label->contentsRect().width() - label->indent();
        return textArea(field).width() - 2 * 2 - 1;  // the line edit's margins and caret
    }
    static QString fieldText(QWidget* field) {
        if (auto* label = qobject_cast<QLabel*>(field)) return label->text();
        return static_cast<QLineEdit*>(field)->text();
    }
    static void setFieldText(QWidget* field, const QString& text) {
        if (auto* label = qobject_cast<QLabel*>(field)) return label->setText(text);
        static_cast<QLineEdit*>(field)->setText(text);
    }

    // The field's text is drawn with all its characters, inside the field's border, in the
    // largest size that lets it fit, and the full size wherever the text fits at that size.
    void verifyDrawnWhole(QWidget* field) {
        if (QApplication::focusWidget()) QApplication::focusWidget()->clearFocus();
        const QString text = fieldText(field);
        QVERIFY(!text.isEmpty());
        const QRgb background =
            field->palette()
                .color(qobject_cast<QLabel*>(field) ? QPalette::Window : QPalette::Base)
                .rgb();
        const QImage drawn = field->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        const QRect area = toDevice(textArea(field), ratio);
        const QRect ink = inkBox(drawn, area, background);
        QVERIFY2(ink.isValid(), qPrintable(text));
        // Clear of the border on both sides: nothing cut, nothing scrolled out of sight.
        QVERIFY2(ink.left() > area.left() && ink.right() < area.right(), qPrintable(text));
        const QFont font = field->font();
        const qreal width = QFontMetricsF(font, field).tightBoundingRect(text).width() * ratio;
        QVERIFY2(ink.width() >= width - 2 * ratio, qPrintable(text));
        // The border itself is the one an empty field has: no text drawn over it.
        setFieldText(field, QString());
        const QImage empty = field->grab().toImage();
        setFieldText(field, text);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (!area.contains(x, y))
                    QVERIFY2(drawn.pixel(x, y) == empty.pixel(x, y), qPrintable(text));
        // Just small enough: a point larger would not fit, and the full size is kept where the
        // text fits in it.
        const qreal size = font.pointSizeF();
        QVERIFY(size <= kFieldPoints);
        QFont full = font;
        full.setPointSizeF(kFieldPoints);
        if (size < kFieldPoints) {
            QFont larger = font;
            larger.setPointSizeF(size + 1);
            QVERIFY2(QFontMetricsF(larger, field).horizontalAdvance(text) > textRoom(field) - 3,
                     qPrintable(text));
            QVERIFY2(QFontMetricsF(full, field).horizontalAdvance(text) > textRoom(field) - 3,
                     qPrintable(text));
        }
    }

  private slots:
    void initTestCase() { setUpApplication(); }

    void init() {
        alerts = 0;
        window = std::make_unique<MainWindow>([this] { ++alerts; });
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { window.reset(); }

    void opensEmptyOnTheFirstPage() {
        // The title's placeholder for the plan's modified mark, which is not shown.
        QCOMPARE(window->windowTitle(), QStringLiteral("Polvenka[*]"));
        QVERIFY(!window->isWindowModified());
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
    }

    // At the designed place where the window fits on the screen, else moved just enough.
    void windowOpensInsideTheScreen() {
        const QRect available = window->screen()->availableGeometry();
        const QPoint client = window->centralWidget()->mapToGlobal(QPoint(0, 0));
        QVERIFY(available.contains(window->geometry()) ||
                window->geometry().topLeft() == available.topLeft());
        const QRect designed = window->geometry().translated(kClientOrigin - client);
        if (available.contains(designed)) {
            QCOMPARE(client, kClientOrigin);
        } else {
            QCOMPARE(window->geometry(), placedInside(designed, available));
        }
    }

    void placedInsideMovesJustEnough_data() {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("fits") << QRect(276, 233, 488, 356) << screen << QRect(276, 233, 488, 356);
        QTest::newRow("640x480") << QRect(276, 233, 488, 356) << QRect(0, 0, 640, 480)
                                 << QRect(152, 124, 488, 356);
        QTest::newRow("below a top panel")
            << QRect(276, 10, 488, 356) << QRect(0, 32, 1280, 992) << QRect(276, 32, 488, 356);
        QTest::newRow("second screen")
            << QRect(1900, 233, 488, 356) << QRect(1280, 0, 800, 600) << QRect(1592, 233, 488, 356);
        QTest::newRow("larger than the screen")
            << QRect(276, 233, 488, 356) << QRect(0, 0, 426, 341) << QRect(0, 0, 488, 356);
    }

    void placedInsideMovesJustEnough() {
        QFETCH(QRect, wanted);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(placedInside(wanted, available), placed);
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
        QCOMPARE(alerts, 0);
        QApplication::clipboard()->setText(qs("三千万"));
        QTest::keyClick(money, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(money->text(), qs("1,234"));  // refused: typing could not enter it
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

    // With nothing to save; unsaved changes are asked about first (plan_window_test).
    void exitEndsTheEventLoopAtOnce() {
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
                    // Caption, value and unit; the caption alone where there is no value.
                    const QString value = static_cast<QLabel*>(field)->text();
                    QCOMPARE(access->text(QAccessible::Name),
                             value.isEmpty() ? qs(row.caption)
                                             : qs(row.caption) + u' ' + value + qs(row.unit));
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
                 qs("毎月返済額 107,249円"));
        QCOMPARE(QAccessible::queryAccessibleInterface(find(QStringLiteral("hensaigakuB")))
                     ->text(QAccessible::Name),
                 qs("賞与増額分"));
        click("Command2");
        QCOMPARE(QAccessible::queryAccessibleInterface(find(QStringLiteral("hensaigaku")))
                     ->text(QAccessible::Name),
                 qs("毎月返済額"));
    }

    // After every Execute that is not refused, and every Clear, each result of the page tells
    // a screen reader that its name changed, once; a refused Execute tells nothing.
    void resultsAreAnnouncedAfterExecuteAndClear() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(recordAccessibilityEvent);
        const auto announced = [] {
            QStringList names;
            for (const auto& [object, type] : std::as_const(accessibilityEvents))
                if (type == QAccessible::NameChanged) names.append(object->objectName());
            accessibilityEvents.clear();
            names.sort();
            return names;
        };
        const QStringList page1{"hensaigaku", "hensaigakuB", "hensaigakuS"};
        fill("txtMoney", "30000000");
        fill("txtYear", "35");
        fill("txtRate", "2.5");
        accessibilityEvents.clear();
        click("Command1");
        QCOMPARE(announced(), page1);
        click("Command1");  // the same figures again
        QCOMPARE(announced(), page1);
        QTest::keyClick(box("txtRate"), Qt::Key_Delete);
        click("Command1");  // refused
        QCOMPARE(alerts, 1);
        QCOMPARE(announced(), QStringList());
        click("Command2");
        QCOMPARE(announced(), page1);
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }

    void figuresAreDrawnWhole_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        const QStringList loan{"9999999999", "", "1", "100"};
        const QStringList repayment{"833333333", "5000000000", "99", "0"};
        QTest::newRow("loan monthly") << 0 << loan << "hensaigaku"
                                      << "1,349,957,699";
        QTest::newRow("loan total") << 0 << loan << "hensaigakuS"
                                    << "16,199,492,384";
        QTest::newRow("loan box") << 0 << loan << "txtMoney"
                                  << "9,999,999,999";
        QTest::newRow("loan rate box") << 0 << loan << "txtRate"
                                       << "100";
        QTest::newRow("repayment loan") << 1 << repayment << "hensaigaku3"
                                        << "1,979,999,999,604";
        QTest::newRow("repayment bonus") << 1 << repayment << "hensaigakuB3"
                                         << "990,000,000,000";
        QTest::newRow("repayment total") << 1 << repayment << "hensaigakuS3"
                                         << "1,979,999,999,604";
        QTest::newRow("repayment bonus box") << 1 << repayment << "txtMoneyB3"
                                             << "5,000,000,000";
    }

    void figuresAreDrawnWhole() {
        QFETCH(int, page);
        QFETCH(QStringList, keys);
        QFETCH(QString, field);
        QFETCH(QString, text);
        const char* const names[2][4] = {{"txtMoney", "txtMoneyB", "txtYear", "txtRate"},
                                         {"txtMoney3", "txtMoneyB3", "txtYear3", "txtRate3"}};
        tabs()->setCurrentIndex(page);
        for (int i = 0; i < 4; ++i) fill(names[page][i], keys[i].toUtf8().constData());
        click(page == 0 ? "Command1" : "Command7");
        QCOMPARE(alerts, 0);
        QCOMPARE(fieldText(find(field)), text);
        verifyDrawnWhole(find(field));
    }

    // The widest texts a box can hold, typed, and the full size again once the text is short.
    void entryBoxesDrawTheirFiguresWhole() {
        QLineEdit* money = box("txtMoney");
        fill("txtMoney", "9999999999");
        money->setSelection(1, 1);  // the first separator: the text grows beyond the limit
        QTest::keyClick(money, '9');
        QCOMPARE(money->text(), qs("99,999,999,999"));
        verifyDrawnWhole(money);
        QVERIFY(money->font().pointSizeF() < kFieldPoints);
        money->setFocus();
        QTest::keyClick(money, Qt::Key_Delete);
        QTest::keyClicks(money, qs("107"));
        QCOMPARE(money->font().pointSizeF(), kFieldPoints);
        verifyDrawnWhole(money);
        fill("txtRate", "100.00");
        verifyDrawnWhole(box("txtRate"));
        QCOMPARE(box("txtRate")->font().pointSizeF(), kFieldPoints);
    }

    void facesAndEdgesAreTheTablesColours() {
        // The tab page area around the page panel.
        const int panelLeft = toPixels(kPages[0].panels[0].rect.x);
        for (const QPoint at :
             {QPoint(panelLeft - 3, kTabHeight + 30), QPoint(tabs()->width() - 4, kTabHeight + 100),
              QPoint(tabs()->width() / 2, tabs()->height() - 4)})
            QCOMPARE(pixel(tabs(), at), kFormBackground);
        // Execute is a flat face of its colour; Clear and Exit have the system's face colour.
        for (const char* name : {"Command1", "Command2", "Command3"}) {
            auto* button = find<QPushButton>(qs(name));
            const QRgb face =
                qstrcmp(name, "Command1") == 0
                    ? kExecuteFace
                    : QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF;
            const int w = button->width();
            const int h = button->height();
            for (const QPoint at : {QPoint(4, 4), QPoint(6, h / 2), QPoint(w - 7, h / 2),
                                    QPoint(w / 2, 4), QPoint(w / 2, h - 5), QPoint(w - 5, h - 5)})
                QCOMPARE(pixel(button, at), face);
        }
        // An entry box has the same 2-pixel sunken edge as a result label, each on its own
        // background where a scale factor leaves room between the edge's lines.
        auto* entry = find<QLineEdit>(QStringLiteral("txtMoneyB"));
        auto* result = find<QLabel>(QStringLiteral("hensaigakuB"));
        QCOMPARE(entry->size(), result->size());
        const QImage entryImage = entry->grab().toImage();
        const QImage resultImage = result->grab().toImage();
        const QRgb entryBackground = entry->palette().color(QPalette::Base).rgb();
        const QRgb resultBackground = result->palette().color(QPalette::Window).rgb();
        const QRect inside =
            toDevice(entry->rect().adjusted(2, 2, -2, -2), entryImage.devicePixelRatio());
        for (int y = 0; y < entryImage.height(); ++y)
            for (int x = 0; x < entryImage.width(); ++x) {
                if (inside.contains(x, y)) continue;
                const QRgb edge = resultImage.pixel(x, y);
                QCOMPARE(entryImage.pixel(x, y), edge == resultBackground ? entryBackground : edge);
            }
    }

    // Under a dark desktop palette the texts on the faces the tables fix stay dark.
    void fixedFacesKeepDarkTextUnderADarkPalette() {
        const QPalette saved = QApplication::palette();
        QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            dark.setColor(role, QColor(0xF0, 0xF0, 0xF0));
        dark.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
        QApplication::setPalette(dark);
        window = std::make_unique<MainWindow>([this] { ++alerts; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        fill("txtMoney", "30000000");
        fill("txtYear", "35");
        fill("txtRate", "2.5");
        click("Command1");
        window->setFocus();
        for (const char* name : {"Command1", "Command7"}) {
            QWidget* button = find(qs(name));
            verifyDarkTextOn(button, button->rect().adjusted(4, 4, -4, -4), kExecuteFace);
        }
        QWidget* result = find(QStringLiteral("hensaigaku"));
        verifyDarkTextOn(result, result->rect().adjusted(3, 3, -3, -3), kResultBackground);
        QTabBar* bar = tabs()->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            verifyDarkTextOn(bar, bar->tabRect(i).adjusted(4, 4, -4, -3), kFormBackground);
        for (const char* name : {"txtMoneyCaption", "hensaigakuCaption", "hensaigakuUnit"}) {
            auto* label = find<QLabel>(qs(name));
            QCOMPARE(label->palette().color(QPalette::WindowText).rgb(),
                     label->parentWidget()->palette().color(QPalette::WindowText).rgb());
            QVERIFY(luminance(label->palette().color(QPalette::WindowText).rgb()) < 0x80);
        }
        window.reset();
        QApplication::setPalette(saved);
    }

    // Ctrl+Return and the keypad's Ctrl+Enter run the front page's Execute, Ctrl+Shift+Delete
    // its Clear, wherever the focus is in the window.
    void shortcutsRunTheFrontPagesButtons_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("result");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+Return, loan") << 0 << int(Qt::Key_Return) << ctrl << "107,249";
        QTest::newRow("Ctrl+keypad Enter, loan")
            << 0 << int(Qt::Key_Enter) << int(ctrl | Qt::KeypadModifier) << "107,249";
        QTest::newRow("Ctrl+Return, repayment") << 1 << int(Qt::Key_Return) << ctrl << "27,972,402";
        QTest::newRow("Ctrl+Shift+Delete, loan")
            << 0 << int(Qt::Key_Delete) << int(ctrl | Qt::ShiftModifier) << "";
        QTest::newRow("Ctrl+Shift+Delete, repayment")
            << 1 << int(Qt::Key_Delete) << int(ctrl | Qt::ShiftModifier) << "";
    }

    void shortcutsRunTheFrontPagesButtons() {
        QFETCH(int, page);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, result);
        const char* const names[2][4] = {{"txtMoney", "txtMoneyB", "txtYear", "txtRate"},
                                         {"txtMoney3", "txtMoneyB3", "txtYear3", "txtRate3"}};
        const char* const results[2] = {"hensaigaku", "hensaigaku3"};
        // The same entries on both pages: only the page in front may change.
        for (int p = 0; p < 2; ++p) {
            fill(names[p][0], p == 0 ? "30000000" : "100000");
            fill(names[p][2], "35");
            fill(names[p][3], "2.5");
        }
        tabs()->setCurrentIndex(page);
        box(names[page][3])->setFocus();
        QTest::keyClick(window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(label(results[page]), result);
        QCOMPARE(label(results[1 - page]), QString());
        QCOMPARE(box(names[page][0])->text().isEmpty(), result.isEmpty());
        QCOMPARE(box(names[1 - page][0])->text().isEmpty(), false);
        QCOMPARE(alerts, 0);
        QCOMPARE(QApplication::focusWidget(), box(names[page][3]));
    }

    void keysSwitchPages_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl;
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Tab) << ctrlShift;
        QTest::newRow("Ctrl+Shift+Backtab") << int(Qt::Key_Backtab) << ctrlShift;
        QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << ctrl;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << ctrl;
    }

    void keysSwitchPages() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        box("txtYear")->setFocus();
        for (const int expected : {1, 0}) {
            QTest::keyClick(window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(tabs()->currentIndex(), expected);
        }
        QCOMPARE(page1Fields(), QStringList(7));
    }

    void qtTextsAreJapanese() {
        QTemporaryDir empty;
        QVERIFY(!installQtTranslation(empty.path()));
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(folder + QStringLiteral("/qtbase_ja.qm")))
            QSKIP("Qt's Japanese translation is not installed (qt6-translations-l10n)");
        std::unique_ptr<QMenu> menu(box("txtMoney")->createStandardContextMenu());
        int texts = 0;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            ++texts;
            const bool japanese = std::any_of(action->text().cbegin(), action->text().cend(),
                                              [](QChar c) { return c.unicode() >= 0x3040; });
            QVERIFY2(japanese, qPrintable(action->text()));
        }
        QVERIFY(texts >= 6);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
