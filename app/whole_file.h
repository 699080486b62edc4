#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace polvenka::app {

// Writes the file whole or not at all: into a temporary file beside it, renamed over it once
// complete. A new file gets the mode the umask leaves; a replaced one keeps its mode. Returns
// why it could not, or nothing when it is written.
std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace polvenka::app
