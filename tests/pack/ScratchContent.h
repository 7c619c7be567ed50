#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Files.h"
#include "datatables/format/RawTable.h"
#include "pack/Pack.h"

// A scratch content folder of the test's own: files are written into it, and Fault packs it and names the
// first fault ("no error" when it packs). Clear empties it, for a test that tries one change at a time.
class ScratchContent : public ::testing::Test {
 protected:
  void Clear() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_Root = std::filesystem::temp_directory_path() /
             ("torv-scratch-" + std::string(test->test_suite_name()) + "-" + test->name());
    std::filesystem::remove_all(m_Root);
  }
  void TearDown() override {
    ConfigLib::RawTable::SetBytesHandler({});
    std::filesystem::remove_all(m_Root);
  }
  void Write(const std::string& path, const std::string& text) {
    base::WriteFileAtomic(m_Root / "content" / path, text);
  }
  std::string Fault() {
    pack::PackOptions options;
    options.content = m_Root / "content";
    options.out = m_Root / "out";
    try {
      pack::Collect(options);
    } catch (const pack::PackError& e) {
      return e.what();
    }
    return "no error";
  }

  std::filesystem::path m_Root;
};
