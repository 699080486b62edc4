#include "app/data_files.h"

#include <QFile>
#include <QFileInfo>

namespace polvenka::app {

std::optional<QByteArray> readDataFile(const QString& name) {
    // The program's own path, with or without an application object.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QFile file(QFileInfo(program).absolutePath() + QLatin1Char('/') +
               QLatin1String(POLVENKA_DATA_FROM_PROGRAM) + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The tables are small; a file beyond this is not one of them.
    constexpr qint64 kLargest = 1 << 20;
    if (file.size() > kLargest) return std::nullopt;
    return file.readAll();
}

}  // namespace polvenka::app
