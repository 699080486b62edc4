#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "ui/application.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form2_layout.h"
#include "ui/home_page.h"

using namespace polvenka::ui;
using namespace polvenka::ui::form2;

class Form2Test : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> main;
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
    QRgb linkColour() {
        return inAbout<QLabel>("Label1")->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
    }

  private slots:
    void initTestCase() { setUpApplication(); }

    void init() {
        alerts = 0;
        opened.clear();
        openerSucceeds = true;
        main = std::make_unique<Form1>([this] { ++alerts; },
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
        QCOMPARE(about()->geometry().topLeft(), kClientOrigin);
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

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
