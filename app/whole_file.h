#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "app/command_line.h"

namespace polvenka::app {

// Writes the file whole or not at all, through the program's one writer, under the name's own
// bytes. Returns why it could not, in words of the language, or nothing when it is written.
std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes,
                                      Language language);

}  // namespace polvenka::app
