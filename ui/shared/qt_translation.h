#pragma once

#include <QString>

namespace polvenka::ui {

// Qt's own texts (the entry boxes' context menu and the like) in Japanese, from qtbase_ja.qm in
// the given folder, Qt's translations folder by default. False where it is not installed: the
// texts then stay in English.
bool installQtTranslation(const QString& folder = {});

}  // namespace polvenka::ui
