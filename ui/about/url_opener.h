#pragma once

#include <QUrl>
#include <functional>

namespace polvenka::ui {

// Opens an address in the user's web browser; false where no browser could be started.
using UrlOpener = std::function<bool(const QUrl&)>;

bool openInBrowser(const QUrl& url);

}  // namespace polvenka::ui
