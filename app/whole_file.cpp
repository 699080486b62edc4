#include "app/whole_file.h"

#include <QFile>
#include <string_view>

#include "files/whole_file.h"

namespace polvenka::app {

std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes,
                                      Language language) {
    const std::optional<files::WriteFailure> failure = files::writeWholeFile(
        QFile::encodeName(path).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!failure) return std::nullopt;
    return QString::fromStdString(language == Language::Japanese
                                      ? files::writeFailureJapanese(*failure)
                                      : files::writeFailureEnglish(*failure));
}

}  // namespace polvenka::app
