#pragma once

#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>

// Files the schedule window saves: written whole or not at all, and given the mode that any other
// program's new file gets.
namespace polvenka::ui {

// Why a save failed: the system's error number and the path it concerned.
struct SaveFailure {
    int error = 0;  // errno
    std::string path;
};

// Writes bytes into a temporary file beside path and renames it over path once written and
// flushed to disk. A new file gets 0666 less the umask; a file replaced keeps its mode. Where
// path is a symbolic link, its target is replaced.
std::optional<SaveFailure> saveWhole(const std::string& path, std::string_view bytes);

// The mode of a new file under the process's umask.
mode_t newFileMode();

// What went wrong and where, in Japanese, for the user: no space, no permission, the folder is
// gone, read-only, a folder in the way; the error's number otherwise.
std::string saveFailureMessage(const SaveFailure& failure);

}  // namespace polvenka::ui
