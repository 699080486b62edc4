#include "ui/schedule/saved_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace polvenka::ui {

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save replaces: a symbolic link's target, so that the link stays.
std::string targetOf(const std::string& path) {
    struct stat link;
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

mode_t newFileMode() {
    // Linux tells the umask without changing it; elsewhere it is read by setting it back.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Umask:"))
            return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::optional<SaveFailure> saveWhole(const std::string& path, std::string_view bytes) {
    const std::string target = targetOf(path);
    struct stat existing;
    const mode_t mode = stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                            ? existing.st_mode & 07777
                            : newFileMode();
    std::string part = target + ".XXXXXX";
    const int fd = mkstemp(part.data());  // mode 0600, until it is whole
    if (fd < 0) return SaveFailure{errno, target};
    const bool written = writeAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    const int writeError = errno;
    if (close(fd) != 0 && written) {
        const int closeError = errno;
        unlink(part.c_str());
        return SaveFailure{closeError, target};
    }
    if (!written) {
        unlink(part.c_str());
        return SaveFailure{writeError, target};
    }
    if (std::rename(part.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        unlink(part.c_str());
        return SaveFailure{renameError, target};
    }
    return std::nullopt;
}

std::string saveFailureMessage(const SaveFailure& f) {
    const std::string folder = folderOf(f.path);
    std::string why;
    switch (f.error) {
        case ENOSPC:
        case EDQUOT:
            why = "保存先のディスクに空きがありません。";
            break;
        case EACCES:
        case EPERM:
            why = "フォルダー「" + folder + "」に書き込む権限がありません。";
            break;
        case ENOENT:
        case ENOTDIR:
            why = "フォルダー「" + folder + "」がありません。";
            break;
        case EROFS:
            why = "保存先のディスクは読み取り専用です。";
            break;
        case EISDIR:
            why = "同じ名前のフォルダーがあります。";
            break;
        case ENAMETOOLONG:
            why = "ファイル名が長すぎます。";
            break;
        case EIO:
            why = "ディスクの読み書きに失敗しました。";
            break;
        default:
            why = "システムのエラー（番号 " + std::to_string(f.error) + "）が起きました。";
            break;
    }
    return "ファイルを保存できませんでした。" + why + "\n保存先：" + f.path;
}

}  // namespace polvenka::ui
