#include "ui/schedule/saved_file.h"

#include <QFile>
#include <string_view>

namespace polvenka::ui {

std::optional<files::WriteFailure> saveFile(const QString& path, const QByteArray& bytes) {
    return files::writeWholeFile(QFile::encodeName(path).toStdString(),
                                 std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QString saveFailureMessage(const files::WriteFailure& failure) {
    // The path as the system holds it, shown in the user's encoding.
    return QStringLiteral("ファイルを保存できませんでした。") +
           QString::fromStdString(files::writeFailureJapanese(failure)) +
           QStringLiteral("\n保存先：") +
           QFile::decodeName(QByteArray::fromStdString(failure.path));
}

}  // namespace polvenka::ui
