// The 2-pixel edges drawn as rectangles are pixel for pixel the edges of Qt's drawing utilities
// and of the Windows style, at every scale.
#include <qdrawutil.h>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "ui/shared/classic_style.h"
#include "ui/shared/win_edges.h"

using namespace polvenka::ui;

namespace {

// Distinct shades, so that a pixel drawn in the wrong colour shows.
QPalette shades() {
    QPalette palette;
    palette.setColor(QPalette::Light, QColor(0xF0, 0x10, 0x10));
    palette.setColor(QPalette::Midlight, QColor(0x10, 0xF0, 0x10));
    palette.setColor(QPalette::Dark, QColor(0x10, 0x10, 0xF0));
    palette.setColor(QPalette::Shadow, QColor(0x80, 0x80, 0x10));
    palette.setColor(QPalette::Button, QColor(0x10, 0x80, 0x80));
    return palette;
}

using Draw = void (*)(QPainter*, const QRect&, const QPalette&, bool, const QBrush*);
const Draw qtPanel = qDrawWinPanel;
const Draw qtButton = qDrawWinButton;

QImage drawn(Draw draw, const QRect& rect, qreal ratio, bool sunken, bool filled) {
    QImage image(QSize(48, 40) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(3, 2);
    const QBrush fill(QColor(0x80, 0x10, 0x80));
    draw(&painter, rect, shades(), sunken, filled ? &fill : nullptr);
    return image;
}

QImage grabbed(QWidget& widget, QStyle* style) {
    widget.setStyle(style);
    return widget.grab().toImage();
}

}  // namespace

class WinEdgesTest : public QObject {
    Q_OBJECT

  private slots:
    void sameAsQtsDrawingUtilities_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<qreal>("ratio");
        // Sizes around the points where the inner edge and the fill drop out.
        const QList<QRect> rects{QRect(0, 0, 40, 30), QRect(5, 4, 7, 6), QRect(1, 1, 5, 5),
                                 QRect(0, 0, 4, 9),   QRect(0, 0, 4, 4), QRect(2, 3, 3, 3),
                                 QRect(0, 0, 3, 2),   QRect(0, 0, 2, 3), QRect(0, 0, 2, 2),
                                 QRect(0, 0, 1, 6),   QRect(0, 0, 0, 0)};
        for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
            for (const QRect& r : rects)
                QTest::addRow("%dx%d+%d+%d@%g", r.width(), r.height(), r.x(), r.y(), ratio)
                    << r << ratio;
    }

    void sameAsQtsDrawingUtilities() {
        QFETCH(QRect, rect);
        QFETCH(qreal, ratio);
        for (bool sunken : {false, true}) {
            for (bool filled : {false, true}) {
                QCOMPARE(drawn(drawWinPanel, rect, ratio, sunken, filled),
                         drawn(qtPanel, rect, ratio, sunken, filled));
                QCOMPARE(drawn(drawWinButton, rect, ratio, sunken, filled),
                         drawn(qtButton, rect, ratio, sunken, filled));
            }
        }
    }

    // The window's framed labels, buttons and tab pages look as the Windows style draws them.
    void widgetsSameAsTheWindowsStyle() {
        std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
        std::unique_ptr<QStyle> classic(createClassicStyle());
        QFrame frame;
        frame.resize(60, 24);
        for (int shadow : {QFrame::Sunken, QFrame::Raised, QFrame::Plain}) {
            frame.setFrameStyle(QFrame::WinPanel | shadow);
            QCOMPARE(grabbed(frame, classic.get()), grabbed(frame, windows.get()));
        }
        QPushButton button(QStringLiteral("OK"));
        button.resize(60, 24);
        for (bool down : {false, true}) {
            button.setDown(down);
            QCOMPARE(grabbed(button, classic.get()), grabbed(button, windows.get()));
        }
        // A checked button keeps the style's own dithered face.
        button.setCheckable(true);
        button.setChecked(true);
        QCOMPARE(grabbed(button, classic.get()), grabbed(button, windows.get()));
        QTabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral("A"));
        tabs.addTab(new QWidget, QStringLiteral("B"));
        tabs.resize(120, 80);
        QCOMPARE(grabbed(tabs, classic.get()), grabbed(tabs, windows.get()));
        for (QWidget* widget : std::initializer_list<QWidget*>{&frame, &button, &tabs})
            widget->setStyle(QApplication::style());
    }
};

QTEST_MAIN(WinEdgesTest)
#include "win_edges_test.moc"
