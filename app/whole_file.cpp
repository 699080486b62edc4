#include "app/whole_file.h"

#include <QSaveFile>

namespace polvenka::app {

std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    return file.errorString();
}

}  // namespace polvenka::app
