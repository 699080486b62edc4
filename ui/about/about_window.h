#pragma once

#include <QDialog>

#include "pages/alert.h"
#include "ui/about/url_opener.h"

class QLabel;

namespace polvenka::ui {

// The About window: version, copyright and a link to the author's home page. It stays above all
// other windows, keeps out of the taskbar, and is destroyed when it closes.
class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    AboutWindow(UrlOpener opener, Alert alert);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setLinkColour(QRgb colour);
    void openHomePage();

    UrlOpener opener_;
    Alert alert_;
    QLabel* link_;
    QWidget* linkFrame_;
};

}  // namespace polvenka::ui
