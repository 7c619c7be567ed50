/*
 * Checks whole-file reading and atomic writing on the real file system. Each test works in its own
 * folder under the system temporary directory, removed before and after, so entry counts see only
 * what the test itself made.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Files.h"

namespace {

class Files : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes that run at the same time apart. remove_all
    // does nothing when the folder is missing.
    m_Folder = std::filesystem::temp_directory_path() /
               ("torv-files-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_Folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_Folder); }

  size_t EntriesIn(const std::filesystem::path& folder) const {
    // Counts direct children only, so a folder with contents counts as one entry.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }

  std::filesystem::path m_Folder;
};

TEST_F(Files, WritesReplacesAndReadsBackBytes) {
  const auto path = m_Folder / "save" / "myteams";
  // The length is given because a zero byte sits inside the text. That byte, 0xff and the newline
  // must all come back unchanged.
  const std::string bytes("team\0\xff\n", 7);
  base::WriteFileAtomic(path, bytes);  // creates the folders on the way
  EXPECT_EQ(base::ReadFile(path), bytes);
  base::WriteFileAtomic(path, "second");
  EXPECT_EQ(base::ReadFile(path), "second");
  base::WriteFileAtomic(path, "");
  EXPECT_EQ(base::ReadFile(path), "");
  EXPECT_EQ(EntriesIn(path.parent_path()), 1u);  // no temporary file is left behind
}

TEST_F(Files, ReadOfAMissingFileOrAFolderIsAbsent) {
  EXPECT_EQ(base::ReadFile(m_Folder / "none"), std::nullopt);
  std::filesystem::create_directories(m_Folder);
  EXPECT_EQ(base::ReadFile(m_Folder), std::nullopt);
}

TEST_F(Files, OwnerOnlyFilesAreNotReadableByOthers) {
  const auto path = m_Folder / "credentials";
  base::WriteFileAtomic(path, "secret", base::FileAccess::OwnerOnly);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // st_mode also holds the file type, so it is masked to the permission bits: read and write for
  // the owner, nothing for the rest.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(Files, AFailedWriteThrowsAndKeepsTheOldFile) {
  const auto path = m_Folder / "kept";
  base::WriteFileAtomic(path, "old");
  // A folder where the file should be cannot be replaced by a file.
  const auto blocked = m_Folder / "blocked";
  std::filesystem::create_directories(blocked / "inside");
  EXPECT_THROW(base::WriteFileAtomic(blocked, "new"), base::FileError);
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  // A parent that is a file cannot hold one.
  EXPECT_THROW(base::WriteFileAtomic(path / "child", "x"), base::FileError);
  EXPECT_EQ(base::ReadFile(path), "old");
  // Just kept and blocked: the failed writes must leave no temporary file either.
  EXPECT_EQ(EntriesIn(m_Folder), 2u);
}

}  // namespace
