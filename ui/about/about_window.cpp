#include "ui/about/about_window.h"

#include <QBitmap>
#include <QFrame>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/about/about_window_layout.h"
#include "ui/about/home_page.h"
#include "ui/shared/fonts.h"
#include "ui/shared/window_placement.h"

namespace polvenka::ui {

namespace {

using namespace about_window;

QWidget* placed(QWidget* widget, const char* name, const TwipRect& rect) {
    widget->setObjectName(QString::fromLatin1(name));
    place(widget, rect);
    return widget;
}

void fill(QWidget* widget, QPalette::ColorRole role, QRgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, QColor::fromRgb(colour));
    widget->setPalette(palette);
    if (role == QPalette::Window) widget->setAutoFillBackground(true);
}

QLabel* picture(QWidget* parent, const char* name, const TwipRect& rect, const char* resource,
                QRgb background) {
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap(QString::fromLatin1(resource)));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // drawn at the top-left, clipped
    fill(label, QPalette::Window, background);
    placed(label, name, rect);
    return label;
}

// An icon with no picture at any size. A window without an icon of its own would show the
// program's; with this one the window system is told of no icon at all.
class NoPicture : public QIconEngine {
  public:
    void paint(QPainter*, const QRect&, QIcon::Mode, QIcon::State) override {}
    QPixmap pixmap(const QSize&, QIcon::Mode, QIcon::State) override { return {}; }
    QIconEngine* clone() const override { return new NoPicture; }
    bool isNull() override { return false; }
};

}  // namespace

AboutWindow::AboutWindow(UrlOpener opener, Alert alert)
    : QDialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      opener_(std::move(opener)),
      alert_(std::move(alert)) {
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowIcon(QIcon(new NoPicture));
    setFixedSize(kClientArea.toPixels().size());

    auto* background = new QFrame(this);
    background->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    fill(background, QPalette::Window, kPanelColour);
    // Text on the white panel stays dark whatever the desktop's palette.
    fill(background, QPalette::WindowText, 0x000000);
    placed(background, "Picture1", kBackground);

    picture(background, "Picture3", kIcon, ":/icon.png", kIconBackground);
    picture(background, "Picture2", kBanner, ":/banner.png", kPanelColour);

    auto* version = new QLabel(QString::fromLatin1(kVersionText), background);
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placed(version, "Label3", kVersion);
    auto* copyright = new QLabel(QString::fromLatin1(kCopyrightText), background);
    copyright->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placed(copyright, "Label2", kCopyright);

    auto* separator = new QWidget(background);
    separator->setBackgroundRole(QPalette::Dark);
    separator->setAutoFillBackground(true);
    placed(separator, "Line1", kSeparator)->setFixedHeight(1);

    linkFrame_ = placed(new QFrame(background), "Frame1", kLinkFrame);
    fill(linkFrame_, QPalette::Window, kPanelColour);
    linkFrame_->setMouseTracking(true);
    linkFrame_->installEventFilter(this);

    link_ = new QLabel(QString::fromUtf8(kHomePage), linkFrame_);
    link_->setTextFormat(Qt::PlainText);
    link_->setFont(uiFont(FontSize::Link));
    link_->setToolTip(QString::fromUtf8(kLinkToolTip));
    link_->setCursor(QCursor(QBitmap(QStringLiteral(":/hand.xbm")),
                             QBitmap(QStringLiteral(":/hand-mask.xbm")), kHandHotspot.x(),
                             kHandHotspot.y()));
    link_->setMouseTracking(true);
    link_->installEventFilter(this);
    placed(link_, "Label1", kLink);
    setLinkColour(kLinkColour);

    auto* ok = new QPushButton(QStringLiteral("OK"), background);
    placed(ok, "Command1", kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    placeWindow(this, kClientOrigin);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // There is no cancel button: Escape does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // Over the label red; over the frame's margin blue again. Nothing else resets it.
        // The label's movement is taken here: passed on, it would reach the frame as well.
        if (watched == link_) {
            setLinkColour(kLinkHoverColour);
            return true;
        }
        if (watched == linkFrame_) setLinkColour(kLinkColour);
    } else if (watched == link_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            link_->rect().contains(mouse->position().toPoint()))
            openHomePage();
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::setLinkColour(QRgb colour) { fill(link_, QPalette::WindowText, colour); }

void AboutWindow::openHomePage() {
    // One request per click; nothing waits for the browser.
    if (!opener_(QUrl(QString::fromUtf8(kHomePage)))) alert_();
}

}  // namespace polvenka::ui
