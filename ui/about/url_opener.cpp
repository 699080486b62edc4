#include "ui/about/url_opener.h"

#include <QDesktopServices>

namespace polvenka::ui {

bool openInBrowser(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace polvenka::ui
