#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QtTest>

#include "ui/about/about_window.h"
#include "ui/about/about_window_layout.h"
#include "ui/about/home_page.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/tab_control.h"
#include "ui/shared/application.h"
#include "ui/shared/window_placement.h"

using namespace polvenka::ui;
using namespace polvenka::ui::about_window;

class AboutWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> main;
    int alerts = 0;
    QList<QUrl> opened;
    bool openerSucceeds = true;

    static QWidget* about() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("Form2")) return w;
        return nullptr;
    }
    template <typename T = QWidget>
    static T* inAbout(const char* name) {
        return about()->findChild<T*>(QString::fromLatin1(name));
    }
    void openAbout() {
        main->findChild<QAction*>(QStringLiteral("Info"))->trigger();
        QVERIFY(about());
        QVERIFY(QTest::qWaitForWindowExposed(about()));
    }
    void verifyClosedAndMainEnabled() {
        QVERIFY(main->isEnabled());
        QVERIFY(main->menuBar()->isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!about());
    }
    // A pointer movement reported to the widget under the pointer.
    static void moveOver(QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    template <typename T = QWidget>
    T* inMain(const char* name) {
        T* widget = main->findChild<T*>(QString::fromLatin1(name));
        if (!widget) qFatal("no widget %s", name);
        return widget;
    }
    // A click as the window system delivers it: to the window, at the widget's place in it.
    void clickInMain(QWidget* widget, QPoint at) {
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, widget->mapTo(main.get(), at));
    }
    int aboutWindows() {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("Form2") && w->isVisible()) ++count;
        return count;
    }
    QRgb linkColour() {
        return inAbout<QLabel>("Label1")->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
    }

  private slots:
    void initTestCase() { setUpApplication(); }

    void init() {
        alerts = 0;
        opened.clear();
        openerSucceeds = true;
        main = std::make_unique<MainWindow>([this] { ++alerts; },
                                            [this](const QUrl& url) {
                                                opened.append(url);
                                                return openerSucceeds;
                                            });
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }

    void cleanup() {
        if (QWidget* w = about()) delete w;
        main.reset();
    }

    void openingDisablesTheMainWindowAndItsMenu() {
        openAbout();
        QVERIFY(!main->isEnabled());
        QVERIFY(!main->menuBar()->isEnabled());
        QVERIFY(!main->findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled());
        QCOMPARE(about()->windowTitle(), QString::fromUtf8(kCaption));
        QVERIFY(!about()->isModal());
        QCOMPARE(about()->parentWidget(), nullptr);
    }

    void staysOnTopOutOfTheTaskbarFixedWithCloseBoxOnly() {
        openAbout();
        const Qt::WindowFlags flags = about()->windowFlags();
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(about()->minimumSize(), about()->maximumSize());
        QCOMPARE(about()->size(), QSize(374, 118));
        // At the designed place where it fits on the screen, else moved just enough.
        const QRect designed(kClientOrigin, about()->size());
        QCOMPARE(about()->geometry(),
                 placedInside(designed, about()->screen()->availableGeometry()));
    }

    // The window system is told of no icon: the program's own is not inherited.
    void aboutHasNoWindowIcon() {
        openAbout();
        const QIcon icon = about()->windowHandle()->icon();
        QVERIFY(!QApplication::windowIcon().pixmap(32).isNull());
        for (const int size : {16, 32, 48, 64, 128}) QVERIFY(icon.pixmap(size).isNull());
        QVERIFY(!main->windowHandle()->icon().pixmap(32).isNull());
    }

    // A close request from the window system, or Alt+F4, to the main window is refused while
    // the About window is open; once it has closed, the main window closes.
    void mainWindowRefusesToCloseWhileAboutIsOpen() {
        openAbout();
        QCloseEvent request;
        QApplication::sendEvent(main->windowHandle(), &request);
        QVERIFY(!request.isAccepted());
        QVERIFY(!main->close());
        QVERIFY(main->isVisible());
        QVERIFY(about()->isVisible());
        QTest::mouseClick(inAbout<QPushButton>("Command1"), Qt::LeftButton);
        verifyClosedAndMainEnabled();
        QVERIFY(main->close());
    }

    // Clicks and keys that reach the main window through the window system change nothing
    // while the About window is open: not the menu, the tabs, the boxes, the buttons, the
    // shortcuts. Once it has closed, the same input works again.
    void mainWindowTakesNoInputWhileAboutIsOpen() {
        auto* tabs = inMain<TabControl>("SSTab2");
        auto* money = inMain<QLineEdit>("txtMoney");
        money->setFocus();
        QTest::keyClicks(money, QStringLiteral("30000000"));
        inMain<QLineEdit>("txtYear")->setText(QStringLiteral("35"));
        inMain<QLineEdit>("txtRate")->setText(QStringLiteral("2.5"));
        openAbout();
        main->activateWindow();  // as a click on it would, where the window manager allows
        QMenuBar* menu = main->menuBar();
        QAction* info = main->findChild<QAction*>(QStringLiteral("Info"));
        clickInMain(menu, menu->actionGeometry(info).center());
        QCOMPARE(aboutWindows(), 1);
        QTabBar* bar = tabs->tabBar();
        clickInMain(bar, bar->tabRect(1).center());
        QCOMPARE(tabs->currentIndex(), 0);
        auto* execute = inMain<QPushButton>("Command1");
        clickInMain(execute, execute->rect().center());
        auto* year = inMain<QLineEdit>("txtYear");
        clickInMain(year, year->rect().center());
        using Keys = std::pair<Qt::Key, Qt::KeyboardModifiers>;
        for (const Keys& keys :
             {Keys{Qt::Key_9, Qt::NoModifier}, Keys{Qt::Key_Return, Qt::ControlModifier},
              Keys{Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier},
              Keys{Qt::Key_Tab, Qt::ControlModifier}, Keys{Qt::Key_F10, Qt::NoModifier}})
            QTest::keyClick(main->windowHandle(), keys.first, keys.second);
        QWheelEvent wheel(QPointF(10, 10), bar->mapToGlobal(QPointF(10, 10)), {}, {0, -120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(inMain<QLabel>("hensaigaku")->text(), QString());
        QCOMPARE(year->text(), QStringLiteral("35"));
        QCOMPARE(money->text(), QStringLiteral("30,000,000"));
        QCOMPARE(alerts, 0);

        QTest::mouseClick(inAbout<QPushButton>("Command1"), Qt::LeftButton);
        verifyClosedAndMainEnabled();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        clickInMain(execute, execute->rect().center());
        QCOMPARE(inMain<QLabel>("hensaigaku")->text(), QStringLiteral("107,249"));
        clickInMain(bar, bar->tabRect(1).center());
        QCOMPARE(tabs->currentIndex(), 1);
        clickInMain(menu, menu->actionGeometry(info).center());
        QCOMPARE(aboutWindows(), 1);
    }

    // Under its dialog the main window keeps the look of an inactive window: nothing greys.
    void mainWindowKeepsItsLookWhileAboutIsOpen() {
        inMain<QLineEdit>("txtMoney")->setText(QStringLiteral("30,000,000"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const QImage inactive = main->grab().toImage();
        openAbout();
        QVERIFY(!main->isEnabled());
        QCOMPARE(main->grab().toImage(), inactive);
    }

    // The focus returns to the box it was in when the About window opened.
    void focusReturnsWhereItWas() {
        auto* rate = inMain<QLineEdit>("txtRate");
        rate->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        openAbout();
        QTest::mouseClick(inAbout<QPushButton>("Command1"), Qt::LeftButton);
        verifyClosedAndMainEnabled();
        QCOMPARE(main->focusWidget(), rate);
    }

    // Text on the About window's white panel stays dark under a dark desktop palette.
    void aboutTextStaysDarkUnderADarkPalette() {
        const QPalette saved = QApplication::palette();
        QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            dark.setColor(role, QColor(0xF0, 0xF0, 0xF0));
        QApplication::setPalette(dark);
        openAbout();
        for (const char* name : {"Label2", "Label3"}) {
            const QImage image = inAbout(name)->grab().toImage();
            int darkest = 255;
            int lightest = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb colour = image.pixel(x, y) & 0xFFFFFF;
                    if (colour == kPanelColour) continue;
                    darkest = std::min(darkest, qGray(colour));
                    lightest = std::max(lightest, qGray(colour));
                }
            QVERIFY2(darkest < 0x60, name);
        }
        QApplication::setPalette(saved);
    }

    void everyWayOfClosingEnablesTheMainWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("ok") << "ok";
        QTest::newRow("enter") << "enter";
        QTest::newRow("return") << "return";
        QTest::newRow("close box") << "close";
    }

    void everyWayOfClosingEnablesTheMainWindow() {
        QFETCH(QString, how);
        openAbout();
        if (how == QStringLiteral("ok")) {
            QTest::mouseClick(inAbout<QPushButton>("Command1"), Qt::LeftButton);
        } else if (how == QStringLiteral("enter")) {
            QTest::keyClick(about(), Qt::Key_Enter);
        } else if (how == QStringLiteral("return")) {
            QTest::keyClick(about(), Qt::Key_Return);
        } else {
            QVERIFY(about()->close());
        }
        verifyClosedAndMainEnabled();
        openAbout();  // and it opens again
        QVERIFY(!main->isEnabled());
    }

    void escapeDoesNothing() {
        openAbout();
        QTest::keyClick(about(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(about() && about()->isVisible());
        QVERIFY(!main->isEnabled());
    }

    void linkTurnsRedOverItAndBlueOverTheMargin() {
        openAbout();
        auto* link = inAbout<QLabel>("Label1");
        QWidget* frame = inAbout("Frame1");
        QVERIFY(link->hasMouseTracking() && frame->hasMouseTracking());
        QCOMPARE(linkColour(), kLinkColour);
        moveOver(link, link->rect().center());
        QCOMPARE(linkColour(), kLinkHoverColour);
        // Leaving the frame without a movement over its margin: it stays red.
        moveOver(inAbout("Picture1"), QPoint(5, 5));
        QCOMPARE(linkColour(), kLinkHoverColour);
        moveOver(frame, QPoint(frame->width() - 3, frame->height() / 2));
        QCOMPARE(linkColour(), kLinkColour);
        moveOver(link, link->rect().center());
        QCOMPARE(linkColour(), kLinkHoverColour);
        QVERIFY(about()->close());
        verifyClosedAndMainEnabled();
        openAbout();
        QCOMPARE(linkColour(), kLinkColour);
    }

    void eachClickAsksTheOpenerOnceForTheHomePage() {
        openAbout();
        auto* link = inAbout<QLabel>("Label1");
        QCOMPARE(link->text(), QString::fromUtf8(kHomePage));
        QVERIFY(QUrl(link->text()).scheme() == QStringLiteral("https"));
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened, (QList<QUrl>{QUrl(link->text()), QUrl(link->text())}));
        QVERIFY(about() && about()->isVisible());
        QCOMPARE(alerts, 0);
        QTest::mouseClick(link, Qt::RightButton);
        QCOMPARE(opened.size(), 2);
    }

    void aFailingOpenerSoundsTheAlert() {
        openerSucceeds = false;
        openAbout();
        QTest::mouseClick(inAbout<QLabel>("Label1"), Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(alerts, 1);
        QVERIFY(about()->isVisible());
    }

    void elementsAndPictures() {
        openAbout();
        QWidget* panel = inAbout("Picture1");
        QCOMPARE(panel->geometry(), kBackground.toPixels());
        const QPoint inside = static_cast<QFrame*>(panel)->contentsRect().topLeft();
        const struct {
            const char* name;
            TwipRect rect;
        } elements[] = {{"Picture3", kIcon},    {"Picture2", kBanner},  {"Label3", kVersion},
                        {"Label2", kCopyright}, {"Frame1", kLinkFrame}, {"Command1", kOk}};
        for (const auto& e : elements) {
            QWidget* w = inAbout(e.name);
            QVERIFY2(w, e.name);
            QCOMPARE(w->mapTo(panel, QPoint(0, 0)), kContentOrigin(e.rect, inside));
            QCOMPARE(w->size(), e.rect.toPixels().size());
        }
        QWidget* line = inAbout("Line1");
        QCOMPARE(line->mapTo(panel, QPoint(0, 0)), kContentOrigin(kSeparator, inside));
        QCOMPARE(line->height(), 1);
        auto* link = inAbout<QLabel>("Label1");
        QCOMPARE(link->mapTo(inAbout("Frame1"), QPoint(0, 0)), kLink.toPixels().topLeft());
        QVERIFY(link->font().underline());
        QCOMPARE(link->font().pointSizeF(), 9.75);
        QCOMPARE(link->toolTip(), QString::fromUtf8(kLinkToolTip));

        QCOMPARE(inAbout<QLabel>("Label3")->text(), QStringLiteral("Ver 2.03"));
        QCOMPARE(inAbout<QLabel>("Picture3")->pixmap().size(), QSize(32, 32));
        QCOMPARE(inAbout<QLabel>("Picture2")->pixmap().size(), QSize(293, 35));
        QVERIFY(inAbout<QPushButton>("Command1")->isDefault());

        const QCursor hand = link->cursor();
        QCOMPARE(hand.shape(), Qt::BitmapCursor);
        QCOMPARE(hand.hotSpot(), kHandHotspot);
        QCOMPARE(hand.bitmap().size(), QSize(32, 32));
        QCOMPARE(inAbout("Frame1")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Polvenka"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.00"));
    }

  private:
    static QPoint kContentOrigin(const TwipRect& rect, QPoint inside) {
        return rect.toPixels().topLeft() + inside;
    }
};

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
