// The one writer of whole files: modes, targets that are not regular files, failures in words.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "files/whole_file.h"

using namespace polvenka::files;
namespace fs = std::filesystem;

namespace {

class WholeFile : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "whole_file_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const char* name) const { return (folder / name).string(); }
    // The names in the folder: nothing temporary may be left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder;
};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

mode_t modeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(WholeFile, NewFileTakesTheUmasksModeAndAReplacedOneKeepsItsOwn) {
    struct Case {
        mode_t mask;
        mode_t mode;
    };
    for (const Case& c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}, Case{0, 0666}}) {
        const std::string file = path("new.csv");
        fs::remove(file);
        const mode_t before = umask(c.mask);
        EXPECT_EQ(newFileMode(), c.mode);
        const std::optional<WriteFailure> failure = writeWholeFile(file, "a,b\r\n");
        umask(before);
        ASSERT_FALSE(failure) << writeFailureEnglish(*failure);
        EXPECT_EQ(modeOf(file), c.mode) << std::oct << c.mask;
        EXPECT_EQ(contents(file), "a,b\r\n");
    }
    // Replaced: the contents change, the mode does not, whatever the umask.
    const std::string file = path("new.csv");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    const mode_t before = umask(077);
    EXPECT_FALSE(writeWholeFile(file, "c"));
    umask(before);
    EXPECT_EQ(modeOf(file), 0640u);
    EXPECT_EQ(contents(file), "c");
    EXPECT_EQ(names(), std::vector<std::string>{"new.csv"});
}

TEST_F(WholeFile, ASymbolicLinkStaysAndItsTargetIsReplaced) {
    const std::string target = path("target.csv");
    const std::string link = path("link.csv");
    ASSERT_FALSE(writeWholeFile(target, "old"));
    fs::create_symlink(target, link);
    ASSERT_FALSE(writeWholeFile(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(target), "new");
}

TEST_F(WholeFile, TargetsThatAreNotRegularFilesAreRefusedAndLeftAsTheyAre) {
    // A pipe and a folder of the test's own, and a device node of the system.
    const std::string fifo = path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string dir = path("folder");
    fs::create_directory(dir);
    const std::string link = path("to-null");
    fs::create_symlink("/dev/null", link);
    struct Case {
        std::string path;
        WriteError error;
        std::string refused;  // the path named
    };
    for (const Case& c :
         {Case{fifo, WriteError::NotRegular, fifo},
          Case{"/dev/null", WriteError::NotRegular, "/dev/null"},
          Case{link, WriteError::NotRegular, "/dev/null"}, Case{dir, WriteError::IsFolder, dir}}) {
        const std::optional<WriteFailure> failure = writeWholeFile(c.path, "x");
        ASSERT_TRUE(failure) << c.path;
        EXPECT_EQ(failure->error, c.error) << c.path;
        EXPECT_EQ(failure->path, c.refused);
    }
    struct stat st;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(names(), (std::vector<std::string>{"folder", "pipe", "to-null"}));
}

TEST_F(WholeFile, AMissingFolderIsSaidAndNothingIsWritten) {
    const std::string file = path("gone/plan.csv");
    const std::optional<WriteFailure> failure = writeWholeFile(file, "x");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->error, WriteError::NoFolder);
    EXPECT_EQ(failure->systemError, ENOENT);
    EXPECT_EQ(writeFailureEnglish(*failure), "the folder " + path("gone") + " does not exist");
    EXPECT_TRUE(names().empty());
}

// The error of writing a mebibyte into folder in a child process, after setUp ran there; -1
// where setUp could not be done on this machine.
int errorInChild(const std::string& folder, bool (*setUp)(const std::string&)) {
    const pid_t child = fork();
    if (child == 0) {
        if (!setUp(folder)) _exit(255);
        const std::optional<WriteFailure> failure =
            writeWholeFile(folder + "/plan.csv", std::string(1 << 20, 'x'));
        _exit(failure ? failure->systemError : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return -2;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// A small file system of its own at folder, in a mount namespace of the child's own.
bool smallDisk(const std::string& folder, unsigned long flags) {
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", flags, "size=64k") == 0;
}

// The errors as the system gives them: as a user without the folder's permission (root passes
// permission checks), and on a full or a read-only disk where a mount namespace can be made.
TEST_F(WholeFile, SystemErrorsMetLeaveNothing) {
    struct Case {
        int error;
        bool (*setUp)(const std::string&);
    };
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    for (const Case& c : {
             Case{EACCES,
                  [](const std::string& dir) {
                      chmod(dir.c_str(), 0555);
                      return getuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
                  }},
             Case{ENOSPC, [](const std::string& dir) { return smallDisk(dir, 0); }},
             Case{EROFS, [](const std::string& dir) { return smallDisk(dir, MS_RDONLY); }},
         }) {
        const std::string dir = path("folder");
        fs::create_directory(dir);
        const int met = errorInChild(dir, c.setUp);
        if (met == -1) {
            std::cout << "not met here: " << std::strerror(c.error) << "\n";
        } else {
            EXPECT_EQ(met, c.error) << std::strerror(c.error);
            EXPECT_TRUE(fs::is_empty(dir));
        }
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
}

// The system's errors as the user reads them, in both languages.
TEST(WriteFailureWords, EachErrorInBothLanguages) {
    struct Case {
        int systemError;
        WriteError error;
        const char* english;
        const char* japanese;
    };
    const std::string path = "/home/user/書類/返済予定表.csv";
    for (const Case& c : {
             Case{ENOSPC, WriteError::NoSpace, "no space is left on the disk",
                  "保存先のディスクに空きがありません。"},
             Case{EDQUOT, WriteError::NoSpace, "no space is left on the disk",
                  "保存先のディスクに空きがありません。"},
             Case{EACCES, WriteError::NoPermission,
                  "no permission to write in the folder /home/user/書類",
                  "フォルダー「/home/user/書類」に書き込む権限がありません。"},
             Case{EPERM, WriteError::NoPermission,
                  "no permission to write in the folder /home/user/書類",
                  "フォルダー「/home/user/書類」に書き込む権限がありません。"},
             Case{ENOENT, WriteError::NoFolder, "the folder /home/user/書類 does not exist",
                  "フォルダー「/home/user/書類」がありません。"},
             Case{ENOTDIR, WriteError::NoFolder, "the folder /home/user/書類 does not exist",
                  "フォルダー「/home/user/書類」がありません。"},
             Case{EROFS, WriteError::ReadOnly, "the disk is read-only",
                  "保存先のディスクは読み取り専用です。"},
             Case{EISDIR, WriteError::IsFolder, "it is a folder",
                  "同じ名前のフォルダーがあります。"},
             Case{ENAMETOOLONG, WriteError::NameTooLong, "the file name is too long",
                  "ファイル名が長すぎます。"},
             Case{EIO, WriteError::InputOutput, "the disk could not be read or written",
                  "ディスクの読み書きに失敗しました。"},
         }) {
        EXPECT_EQ(writeErrorOf(c.systemError), c.error) << c.systemError;
        const WriteFailure failure{c.error, c.systemError, path};
        EXPECT_EQ(writeFailureEnglish(failure), c.english);
        EXPECT_EQ(writeFailureJapanese(failure), c.japanese);
    }
    const WriteFailure notRegular{WriteError::NotRegular, 0, "/dev/sda"};
    EXPECT_EQ(writeFailureEnglish(notRegular),
              "it is not a regular file (a device, a pipe or a socket)");
    EXPECT_EQ(writeFailureJapanese(notRegular),
              "保存先はデバイスやパイプなどで、通常のファイルではありません。");
    const WriteFailure other{WriteError::Other, EXDEV, path};
    EXPECT_EQ(writeErrorOf(EXDEV), WriteError::Other);
    EXPECT_EQ(writeFailureEnglish(other).rfind("system error " + std::to_string(EXDEV) + " (", 0),
              0u);
    EXPECT_EQ(writeFailureJapanese(other),
              "システムのエラー（番号 " + std::to_string(EXDEV) + "）が起きました。");
}

}  // namespace
