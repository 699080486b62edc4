#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "files/whole_file.h"

// Files the schedule window saves, through the program's one writer.
namespace polvenka::ui {

// Writes the file whole or not at all under the name's own bytes; nothing when it is written,
// else the failure.
std::optional<files::WriteFailure> saveFile(const QString& path, const QByteArray& bytes);

// What went wrong and where, in Japanese, for the user.
QString saveFailureMessage(const files::WriteFailure& failure);

}  // namespace polvenka::ui
