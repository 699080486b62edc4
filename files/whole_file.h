#pragma once

#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>

// Files written whole or not at all, the same for every file the program saves.
namespace polvenka::files {

// Why a file could not be written.
enum class WriteError {
    NotRegular,    // the target exists and is a device, a pipe or a socket
    IsFolder,      // the target is a folder
    NoSpace,       // the disk or the user's quota is full (ENOSPC, EDQUOT)
    NoPermission,  // the folder may not be written (EACCES, EPERM)
    NoFolder,      // the folder does not exist (ENOENT, ENOTDIR)
    ReadOnly,      // a read-only file system (EROFS)
    NameTooLong,   // ENAMETOOLONG
    InputOutput,   // the disk failed (EIO)
    Other,         // any other error of the system: see systemError
};

struct WriteFailure {
    WriteError error = WriteError::Other;
    int systemError = 0;  // errno, 0 for NotRegular
    std::string path;     // the file concerned: a symbolic link's target

    bool operator==(const WriteFailure&) const = default;
};

// Writes bytes into a temporary file beside path, flushes it to disk and renames it over path.
// A new file gets 0666 less the umask; a file replaced keeps its mode. Where path is a symbolic
// link, its target is replaced and the link stays. A target that exists and is not a regular
// file is refused and left as it is. On failure the old file, if any, is unchanged and no
// temporary file is left.
std::optional<WriteFailure> writeWholeFile(const std::string& path, std::string_view bytes);

// The mode of a new file under the process's umask.
mode_t newFileMode();

// Why, in one sentence for the window ("保存先のディスクに空きがありません。") and in words for the
// command line ("no space is left on the disk"). The path is named where it helps the reader:
// its folder for a denied or missing folder.
std::string writeFailureJapanese(const WriteFailure& failure);
std::string writeFailureEnglish(const WriteFailure& failure);

// The error the system's error number stands for.
WriteError writeErrorOf(int systemError);

}  // namespace polvenka::files
