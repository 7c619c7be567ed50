#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../platform/TempFolder.h"
#include "base/Files.h"
#include "base/Json.h"
#include "drive/ArchiveShelf.h"
#include "drive/Script.h"

namespace drive {
namespace {

// A published folder of one archive, "Data", as the packer writes it.
struct Shelf {
  TempFolder temp;
  std::filesystem::path folder = temp / "archives";
  ArchiveShelf shelf{folder, temp / "kept"};

  Shelf() {
    base::WriteFileAtomic(
        folder / "android_bundle_info.txt",
        R"({"T": "", "P": "android", "BundleInfo": [{"N": "Data", "H": "abc123", "S": 7, "C": 10, "U": 20}]})");
    base::WriteFileAtomic(folder / "android_data_abc123.download", "0123456789");
  }
  std::optional<std::string> Read(const std::string& name) const { return base::ReadFile(folder / name); }
};

TEST(DriveArchiveShelf, TakesAwayAndCutsArchivesAndPutsThemBack) {
  Shelf s;
  s.shelf.Cut("Data");
  EXPECT_EQ(s.Read("android_data_abc123.download"), "01234");
  s.shelf.Cut("Data");  // cut twice, kept once: the whole file comes back
  s.shelf.Restore();
  EXPECT_EQ(s.Read("android_data_abc123.download"), "0123456789");

  s.shelf.TakeAway("Data");
  EXPECT_FALSE(s.Read("android_data_abc123.download"));
  s.shelf.Restore();
  EXPECT_EQ(s.Read("android_data_abc123.download"), "0123456789");
  EXPECT_THROW(s.shelf.TakeAway("Music"), ScriptError);
}

TEST(DriveArchiveShelf, RepublishesUnderANewHashWithTheSameBytes) {
  Shelf s;
  std::string hash = s.shelf.Republish("Data");
  EXPECT_NE(hash, "abc123");
  EXPECT_FALSE(s.Read("android_data_abc123.download"));
  EXPECT_EQ(s.Read("android_data_" + hash + ".download"), "0123456789");
  base::Json list = base::ParseJson(*s.Read("android_bundle_info.txt"));
  EXPECT_EQ(list["BundleInfo"][0]["H"], hash);
  EXPECT_EQ(list["BundleInfo"][0]["S"], 7);  // the rest of the entry stays
  EXPECT_NE(s.shelf.Republish("Data"), hash);
}

// A copy made while a build packs content can hold a list that names files it has not.
TEST(DriveArchiveShelf, NamesTheArchivesItsListNamesButLacks) {
  Shelf s;
  EXPECT_TRUE(s.shelf.Missing().empty());
  base::WriteFileAtomic(s.folder / "android_bundle_info.txt",
                        R"({"BundleInfo": [{"N": "Data", "H": "abc123"}, {"N": "Music", "H": "def456"}]})");
  EXPECT_EQ(s.shelf.Missing(), std::vector<std::string>{"Music"});
  base::WriteFileAtomic(s.folder / "android_music_def456.download", "x");
  EXPECT_TRUE(s.shelf.Missing().empty());
  std::filesystem::remove(s.folder / "android_bundle_info.txt");
  EXPECT_TRUE(s.shelf.Missing().empty()) << "no list, nothing it names";
}

}  // namespace
}  // namespace drive
