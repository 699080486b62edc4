#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace polvenka::files {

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

WriteFailure failure(int systemError, const std::string& path) {
    return {writeErrorOf(systemError), systemError, path};
}

}  // namespace

WriteError writeErrorOf(int systemError) {
    switch (systemError) {
        case ENOSPC:
        case EDQUOT:
            return WriteError::NoSpace;
        case EACCES:
        case EPERM:
            return WriteError::NoPermission;
        case ENOENT:
        case ENOTDIR:
            return WriteError::NoFolder;
        case EROFS:
            return WriteError::ReadOnly;
        case EISDIR:
            return WriteError::IsFolder;
        case ENAMETOOLONG:
            return WriteError::NameTooLong;
        case EIO:
            return WriteError::InputOutput;
        default:
            return WriteError::Other;
    }
}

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

std::optional<WriteFailure> writeWholeFile(const std::string& path, std::string_view bytes) {
    const std::string target = targetOf(path);
    struct stat existing;
    mode_t mode = newFileMode();
    if (stat(target.c_str(), &existing) == 0) {
        // Renaming over a device or a pipe would put a file in its place.
        if (S_ISDIR(existing.st_mode)) return WriteFailure{WriteError::IsFolder, EISDIR, target};
        if (!S_ISREG(existing.st_mode)) return WriteFailure{WriteError::NotRegular, 0, target};
        mode = existing.st_mode & 07777;
    }
    std::string part = target + ".XXXXXX";
    const int fd = mkstemp(part.data());  // mode 0600, until it is whole
    if (fd < 0) return failure(errno, target);
    const bool written = writeAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    const int writeError = errno;
    if (close(fd) != 0 && written) {
        const int closeError = errno;
        unlink(part.c_str());
        return failure(closeError, target);
    }
    if (!written) {
        unlink(part.c_str());
        return failure(writeError, target);
    }
    if (std::rename(part.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        unlink(part.c_str());
        return failure(renameError, target);
    }
    // The rename itself on disk, so that a crash leaves the old file or the new one.
    if (const int folder = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY); folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return std::nullopt;
}

std::string writeFailureJapanese(const WriteFailure& f) {
    const std::string folder = folderOf(f.path);
    switch (f.error) {
        case WriteError::NotRegular:
            return "保存先はデバイスやパイプなどで、通常のファイルではありません。";
        case WriteError::IsFolder:
            return "同じ名前のフォルダーがあります。";
        case WriteError::NoSpace:
            return "保存先のディスクに空きがありません。";
        case WriteError::NoPermission:
            return "フォルダー「" + folder + "」に書き込む権限がありません。";
        case WriteError::NoFolder:
            return "フォルダー「" + folder + "」がありません。";
        case WriteError::ReadOnly:
            return "保存先のディスクは読み取り専用です。";
        case WriteError::NameTooLong:
            return "ファイル名が長すぎます。";
        case WriteError::InputOutput:
            return "ディスクの読み書きに失敗しました。";
        case WriteError::Other:
            break;
    }
    return "システムのエラー（番号 " + std::to_string(f.systemError) + "）が起きました。";
}

std::string writeFailureEnglish(const WriteFailure& f) {
    const std::string folder = folderOf(f.path);
    switch (f.error) {
        case WriteError::NotRegular:
            return "it is not a regular file (a device, a pipe or a socket)";
        case WriteError::IsFolder:
            return "it is a folder";
        case WriteError::NoSpace:
            return "no space is left on the disk";
        case WriteError::NoPermission:
            return "no permission to write in the folder " + folder;
        case WriteError::NoFolder:
            return "the folder " + folder + " does not exist";
        case WriteError::ReadOnly:
            return "the disk is read-only";
        case WriteError::NameTooLong:
            return "the file name is too long";
        case WriteError::InputOutput:
            return "the disk could not be read or written";
        case WriteError::Other:
            break;
    }
    return "system error " + std::to_string(f.systemError) + " (" + std::strerror(f.systemError) +
           ")";
}

}  // namespace polvenka::files
