/*
 * Names the folder after the running test and the process id, so that tests in parallel processes
 * do not share one. current_test_info() is null outside a running test, so it must be created
 * inside one.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    m_Path = std::filesystem::temp_directory_path() / ("torv-" + std::string(test->test_suite_name()) + "-" +
                                                       test->name() + "-" + std::to_string(getpid()));
    // Clears anything left by an earlier run that had the same process id.
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
  }
  ~TempFolder() { std::filesystem::remove_all(m_Path); }
  // A copy would remove the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_Path; }
  std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

 private:
  std::filesystem::path m_Path;
};
