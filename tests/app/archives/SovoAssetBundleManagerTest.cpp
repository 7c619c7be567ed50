/*
 * Tests the table of asset bundles kept by a singleton manager: its order and parent links, the
 * file names built from type and hash, the reading of a JSON bundle list into the table, and the
 * check code computed over text. The fixture releases the singleton around each test, so a list
 * read in one cannot show up in another. The list tests read several lists in a row into one
 * manager, because what an earlier list set must outlast a later unusable or refused one.
 */
#include "app/archives/SovoAssetBundleManager.h"

#include <gtest/gtest.h>

#include "base/Json.h"

namespace {

using Type = SovoAssetBundleType;

// Releasing in the constructor as well drops an instance that code outside this fixture may have
// left behind.
class SovoAssetBundleManagerTest : public ::testing::Test {
 protected:
  SovoAssetBundleManagerTest() { SovoAssetBundleManager::ReleaseInstance(); }
  ~SovoAssetBundleManagerTest() override { SovoAssetBundleManager::ReleaseInstance(); }
  SovoAssetBundleManager& Manager() { return SovoAssetBundleManager::Instance(); }
};

TEST_F(SovoAssetBundleManagerTest, TheTableWalksInItsOrderAndChildrenLiveInTheirRoots) {
  std::vector<Type> order;
  int roots = 0;
  for (const auto& [type, bundle] : Manager().Table()) {
    order.push_back(type);
    if (!bundle->Parent()) ++roots;
  }
  // The 36 entries are 22 roots and 14 children; a bundle without a parent counts as a root.
  ASSERT_EQ(order.size(), 36u);
  EXPECT_EQ(roots, 22);
  EXPECT_EQ(order[26], Type::SpriteMonsterSplash);
  EXPECT_EQ(order.back(), Type::SpriteBuff);
  struct Case {
    Type type;
    Type root;
  };
  // Each pair is a bundle and the root it resolves to. Music has no parent, so it is its own root.
  for (Case c : {Case{Type::Scene, Type::Building}, Case{Type::Pedestrian, Type::Ammo},
                 Case{Type::Config, Type::Data}, Case{Type::SpriteBattle, Type::SpriteMonster},
                 Case{Type::SpriteBuff, Type::SpritePve}, Case{Type::Music, Type::Music}})
    EXPECT_EQ(Manager().GetBundle(c.type).Root().BundleType(), c.root);
  EXPECT_TRUE(Manager().GetBundle(Type::PveXml).SecurityCheck());
  EXPECT_FALSE(Manager().GetBundle(Type::SpriteCard).SecurityCheck());
  EXPECT_THROW(Manager().GetBundle(Type::Count), std::out_of_range);
}

TEST_F(SovoAssetBundleManagerTest, Names) {
  Manager().SetBundleInfoFileNamePostFix("_v3");
  EXPECT_EQ(Manager().BundleInfoFileName(), "android_bundle_info_v3.txt");
  EXPECT_EQ(SovoAssetBundleManager::GetBundleName(Type::SpriteMonsterSplash),
            "android_spritemonstersplash.bytes");
  EXPECT_EQ(SovoAssetBundleManager::GetBundleNameWithHash(Type::Data, "ab12"), "android_data_ab12.bytes");
  EXPECT_EQ(SovoAssetBundleManager::GetBundleNameWithHashWithoutExt(Type::Data, "ab12"), "android_data_ab12");
  EXPECT_EQ(SovoAssetBundleManager::GetCompressedName(Type::Data, "ab12"), "android_data_ab12.download");
  // Only the extension changes here: the name and hash stay, and .download becomes .bytes.
  EXPECT_EQ(SovoAssetBundleManager::GetUncompressedName("android_data_ab12.download"),
            "android_data_ab12.bytes");
  EXPECT_EQ(SovoAssetBundleManager::PackagedPath(Type::Data, "ab12"), "LocalAssetBundle/android_data_ab12");
}

TEST_F(SovoAssetBundleManagerTest, AListSetsTheFirstUsableRecordOfEachTypeAndLeavesTheOthers) {
  // The first Data record fails on its empty hash and the second on the characters in its hash, so
  // the third is taken. The fourth is usable too but comes too late. 4294967295 is the largest
  // value a 32-bit code can hold.
  Manager().DeserializeFromJson(R"({"BundleInfo": [
      {"N": "Data", "H": "", "S": 1, "C": 1, "U": 1},
      {"N": "Data", "H": "../../evil", "S": 2, "C": 2, "U": 2},
      {"N": "Data", "H": "a1-B_2", "S": 4294967295, "C": 30, "U": 40},
      {"N": "Data", "H": "second", "S": 5, "C": 5, "U": 5},
      {"N": "Music", "H": "m1", "S": 0, "C": 7, "U": 9}]})");
  const SovoAssetBundle& data = Manager().GetBundle(Type::Data);
  EXPECT_EQ(data.Hash(), "a1-B_2");
  EXPECT_EQ(data.SecurityCode(), 4294967295u);
  EXPECT_EQ(data.CompressedFileSize(), 30);
  EXPECT_EQ(data.UncompressedFileSize(), 40);

  // A later list without a usable record keeps what the earlier one said.
  Manager().DeserializeFromJson(
      R"({"BundleInfo": [{"N": "Data", "H": "bad/hash"}, {"N": "Music", "H": "m2"}]})");
  EXPECT_EQ(data.Hash(), "a1-B_2");
  EXPECT_EQ(Manager().GetBundle(Type::Music).Hash(), "m2");
  // A list without BundleInfo is accepted and changes nothing, whereas a BundleInfo that is not an
  // array is refused below.
  Manager().DeserializeFromJson(R"({"T": "x"})");
  EXPECT_EQ(Manager().GetBundle(Type::Music).Hash(), "m2");

  // Field types are checked even in a record with no name, as the "big" case shows. 4294967296 is
  // one past the 32-bit range of S.
  for (const char* bad : {"[1]", "{\"BundleInfo\": 3}", "{\"BundleInfo\": [{\"U\": \"big\"}]}",
                          "{\"BundleInfo\": [{\"N\": \"Data\", \"H\": \"x\", \"C\": -1}]}",
                          // numbers the fields cannot hold, which would turn into other values
                          "{\"BundleInfo\": [{\"N\": \"Data\", \"H\": \"x\", \"S\": 2.75e54}]}",
                          "{\"BundleInfo\": [{\"N\": \"Data\", \"H\": \"x\", \"S\": 4294967296}]}",
                          "{\"BundleInfo\": [{\"N\": \"Data\", \"H\": \"x\", \"S\": -1}]}",
                          "{\"BundleInfo\": [{\"N\": \"Data\", \"H\": \"x\", \"U\": 1e300}]}",
                          "{\"BundleInfo\": [{\"N\": \"Data\", \"H\": \"x\", \"C\": 12.5}]}"})
    EXPECT_THROW(Manager().DeserializeFromJson(bad), std::invalid_argument) << bad;
  EXPECT_THROW(Manager().DeserializeFromJson("{"), base::JsonError);
  // Several refused lists named Data with the usable hash "x", yet none of them reached the table.
  EXPECT_EQ(data.Hash(), "a1-B_2");
}

TEST_F(SovoAssetBundleManagerTest, CheckCodes) {
  EXPECT_EQ(SovoAssetBundle::ComputeCode(std::string_view()), 0u);
  // The unit at index i is weighted by 31^i, so the first counts once: 97 + 31 * 98 = 3135.
  EXPECT_EQ(SovoAssetBundle::ComputeCode(std::string_view("ab")), 97u + 31u * 98u);
  EXPECT_EQ(SovoAssetBundle::ComputeCode(std::string_view("\xFF")), 255u);  // bytes are unsigned
  // Wide text is summed by 16-bit unit, not by byte, so the first character adds 0x4E2D as a
  // whole.
  EXPECT_EQ(SovoAssetBundle::ComputeCode(std::u16string_view(u"\u4E2Da")), 0x4E2Du + 31u * 97u);
  // Wraps modulo 2^32: 31^7 alone is past it.
  std::string eight(8, '\0');
  // Only the last byte is non-zero, so the code is 31^7 = 27512614111, which wraps to 1742810335.
  eight[7] = 1;
  uint32_t power = 1;
  for (int i = 0; i < 7; ++i)
    power *= 31u;
  EXPECT_EQ(SovoAssetBundle::ComputeCode(eight), power);
}

}  // namespace
