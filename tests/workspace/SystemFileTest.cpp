// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MessageOf.h"
#include "SystemFile.h"

namespace kvento {
namespace {

namespace fs = std::filesystem;
using test::MessageOf;

// Checks SaveSystemFile against real files in a folder made afresh for each test. The tests read
// back the target's bytes, and all but the last also list the folder, so a leftover helper file
// fails them as a wrong byte does. Expected contents after a good save come from WriteSystemText,
// so the layout itself is taken as given here. Failed saves are compared by their whole message.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Files grow no larger than a few bytes while it lives, and a write beyond fails with
// EFBIG rather than the signal: a full disk made cheaply.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, since its default action ends the process.
    // Only the soft limit changes: keeping rlim_max lets an unprivileged process raise it again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse, so the small limit is never in force with the old signal handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

class SavingSystemFiles : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        folder_ = fs::temp_directory_path() / ("kvento-save-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
        // A directory is iterated in no specified order, so the names are sorted to compare as a
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    // Two rows of three cells; the leading quote, the comma and the tab each need quoting in at
    // least one form.
    const TextRows system_{{"\"x", "2,5", "5"}, {"1", "a\tb", "10"}};
};

TEST_F(SavingSystemFiles, WritesTheFormWholeAndNothingBeside) {
    // The second form is saved over the first one's file, so replacing is covered as well as
    // creating.
    for (const TextForm form : {TextForm::TabSeparated, TextForm::Semicolons}) {
        const fs::path path = folder_ / "system";
        SaveSystemFile(path, BlockOf(system_), form);
        EXPECT_EQ(ReadFile(path), WriteSystemText(system_, form));
    }
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"system"});
}

// The reason is the system's own for the error that happened.
TEST_F(SavingSystemFiles, AFailedWriteSaysWhyAndLeavesTheOldFileWhole) {
    const fs::path path = folder_ / "old.tsv";
    WriteFile(path, "1\t2\n");
    {
        // The tab-separated text takes 23 bytes, 12 and 11 for its lines, so it cannot fit in 8.
        // The limit covers the whole process and ends with this block.
        const FileSizeLimit limit(8);
        EXPECT_EQ(MessageOf<EFileError>([&] { SaveSystemFile(path, BlockOf(system_), TextForm::TabSeparated); }),
                  path.string() + ": cannot write: File too large");
    }
    EXPECT_EQ(ReadFile(path), "1\t2\n");
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"old.tsv"});

    const fs::path missing = folder_ / "no such folder" / "system.tsv";
    EXPECT_EQ(MessageOf<EFileError>([&] { SaveSystemFile(missing, BlockOf(system_), TextForm::TabSeparated); }),
              missing.string() + ": cannot write: No such file or directory");
    fs::create_directory(folder_ / "a folder");
    EXPECT_EQ(MessageOf<EFileError>([&] { SaveSystemFile(folder_ / "a folder", BlockOf(system_), TextForm::TabSeparated); }),
              (folder_ / "a folder").string() + ": cannot write: Is a directory");
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"a folder", "old.tsv"}));
}

TEST_F(SavingSystemFiles, ALineBreakIsRefusedBeforeAnythingIsWritten) {
    const fs::path path = folder_ / "old.csv";
    WriteFile(path, "1;2\n");
    // The break is in the second row, so a save that wrote rows as it checked them would already
    // have begun.
    const TextRows rows{{"1", "2", "3"}, {"4", "5\n6", "7"}};
    EXPECT_EQ(MessageOf<EFileError>([&] { SaveSystemFile(path, BlockOf(rows), TextForm::Semicolons); }),
              path.string() + ": cell 2, 2 holds a line break, which the file cannot keep");
    EXPECT_EQ(ReadFile(path), "1;2\n");
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"old.csv"});
}

// The old file's permissions stay, and a symbolic link stays one, its file replaced.
TEST_F(SavingSystemFiles, KeepsPermissionsAndLinks) {
    const fs::path path = folder_ / "kept.tsv";
    WriteFile(path, "old\n");
    // Mode 0640 differs from the usual defaults for new files, 0644 and 0600, so a mode not
    // carried over shows.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = folder_ / "link.tsv";
    fs::create_symlink(path, link);
    SaveSystemFile(link, BlockOf(system_), TextForm::TabSeparated);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(path), WriteSystemText(system_, TextForm::TabSeparated));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace kvento
