/*
 * Checks what look-ups return once archives are in the cache: texts, the fingerprint over the data
 * tables, sprites, textures and raw entries. Small helpers build the entries, Serve and RunJob
 * bring them into the cache, and the look-ups then go through the manager's bundles. Several tests
 * compare pointers, because an archive shares the objects it has made until it is closed together
 * with them or they are unloaded as unused.
 */
#include "app/archives/ArchiveFixture.h"
#include "datatables/texts/SovoDataBundleHash.h"
#include "datatables/texts/TextManager.h"
#include "engine/assets/AssetCache.h"
#include "engine/graphics/Sprite.h"
#include "platform/ImageCodec.h"

namespace archive_test {
namespace {

using State = SovoAssetBundleDownload::eDownloadState;
using Type = SovoAssetBundleType;

// Writes the count in four bytes, lowest first, then for each text its length in bytes and its
// UTF-16 units, low byte first. For "Hello" alone that is 4 bytes of count, a length byte of 10
// and 10 bytes of text, 15 in all.
std::string StringFile(const std::vector<std::u16string>& strings) {
  std::string out;
  auto count = static_cast<uint32_t>(strings.size());
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((count >> (8 * i)) & 0xFF);
  for (const std::u16string& s : strings) {
    out += static_cast<char>(s.size() * 2);  // short texts: one length byte
    for (char16_t u : s) {
      out += static_cast<char>(u & 0xFF);
      out += static_cast<char>(u >> 8);
    }
  }
  return out;
}

// The width serves as a label: a test tells which entry it was given by the width of the decoded
// texture.
std::string Svg(int width) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"8\" viewBox=\"0 0 " + std::to_string(width) +
         " 8\"><rect width=\"4\" height=\"4\"/></svg>";
}

class ArchiveLookupTest : public ArchiveFixture {
 public:
  ArchiveLookupTest() { platform::InstallImageCodec(); }
};

TEST_F(ArchiveLookupTest, TextsAndTheDataFingerprintComeFromTheDownloadedDataArchive) {
  // Both sources hold the same key file and differ only in the English text, so the text returned
  // shows where it was read from.
  m_Resources.files["TEXT/Text_TEXT_HEAD"] = StringFile({u"Hello"});
  m_Resources.files["TEXT/TEXT_EN"] = StringFile({u"Packaged hello"});
  Serve("Data", {{"bytes/Text_TEXT_HEAD", StringFile({u"Hello"})},
                 {"bytes/TEXT_EN", StringFile({u"Downloaded hello"})},
                 {"bytes/tBuildings", "ab"},
                 {"bytes/tRoads", "c"}});
  {
    TextManager before;
    before.LoadLanguage(TextManager::EN);
    EXPECT_EQ(before.GetText("Hello"), "Packaged hello");  // no list read yet
  }
  ASSERT_EQ(RunJob(), State::Done);
  // A second manager loads the language afresh, now that the job has read the list and stored the
  // archive.
  TextManager after;
  after.LoadLanguage(TextManager::EN);
  EXPECT_EQ(after.GetText("Hello"), "Downloaded hello");

  // Tables count, texts do not.
  SovoDataBundleHash hash;
  hash.ComputeHash();
  // In "ab" the bytes 97 and 98 are weighted 1 and 31, giving 3135. "c" starts again at weight 1
  // and adds 99, so the value is 3234. The two text entries add nothing.
  EXPECT_EQ(hash.HashValue(), std::to_string((97u + 31u * 98u) + 99u));
}

TEST_F(ArchiveLookupTest, SpritesTexturesAndSubAssetsComeFromTheRootArchive) {
  Serve("SpritePve", {{"sprite/star", Svg(8)},
                      {"sprite/sheet", Svg(16)},
                      {"sprite/sheet/left", Svg(4)},
                      {"sprite/sheet/right", Svg(6)},
                      {"sprite/broken", "not a picture"},
                      {"texture/ground", Svg(32)}});
  ASSERT_EQ(RunJob(), State::Done);
  SovoAssetBundle& buff = Manager().GetBundle(Type::SpriteBuff);  // a child of SpritePve

  auto star = buff.LoadSpritePng("star");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->texture->Width(), 8);
  EXPECT_EQ(buff.LoadSpriteJpg("star"), star);  // made once, then shared
  // An entry that exists but cannot be decoded gives null, just like one that is missing.
  EXPECT_EQ(buff.LoadSpritePng("broken"), nullptr);
  EXPECT_EQ(buff.LoadSpritePng("missing"), nullptr);

  // Entries below "sheet/" are its cuts. They are returned in name order and without the 16 wide
  // sheet itself; a picture without cuts comes back alone.
  auto cuts = buff.LoadSpritesPng("sheet");
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_EQ(cuts[0]->texture->Width(), 4);
  EXPECT_EQ(cuts[1]->texture->Width(), 6);
  EXPECT_EQ(buff.LoadSpritesPng("star").size(), 1u);
  EXPECT_TRUE(buff.LoadSpritesPng("missing").empty());

  ASSERT_TRUE(buff.LoadTexturePng("ground"));
  EXPECT_EQ(buff.LoadTexturePng("ground")->Width(), 32);
  EXPECT_EQ(buff.LoadTextures2DPng("ground").size(), 1u);
  // Counts star, sheet, its two cuts and the undecodable entry; the texture lies under another
  // root.
  EXPECT_EQ(buff.LoadAllAssetsFromRoot("sprite").size(), 5u);

  // Closed keeping its objects, the archive shares them again; closed with them, it makes new ones.
  buff.UnloadAssetBundle(false);
  EXPECT_FALSE(buff.IsOpen());
  EXPECT_EQ(buff.LoadSpritePng("star"), star);
  buff.UnloadAssetBundle(true);
  // The local star still holds the old sprite, so a new one cannot happen to get the same address.
  EXPECT_NE(buff.LoadSpritePng("star"), star);
}

TEST_F(ArchiveLookupTest, UnloadingUnusedAssetsKeepsWhatIsStillShownAndMakesTheRestAgain) {
  Serve("SpritePve", {{"sprite/star", Svg(8)}, {"sprite/moon", Svg(4)}, {"texture/ground", Svg(32)}});
  ASSERT_EQ(RunJob(), State::Done);
  engine::UnloadUnusedAssets();  // what the managers of earlier tests, released but alive, still keep
  SovoAssetBundle& pve = Manager().GetBundle(Type::SpritePve);
  // star is held by the test, while the other two are only watched, so the archive is all that
  // keeps them alive.
  std::shared_ptr<engine::Sprite> star = pve.LoadSpritePng("star");
  std::weak_ptr<engine::Sprite> moon = pve.LoadSpritePng("moon");
  std::weak_ptr<engine::Texture> ground = pve.LoadTexturePng("ground");
  ASSERT_TRUE(star && !moon.expired() && !ground.expired()) << "the archive keeps what it made";

  // The two are moon and ground.
  EXPECT_EQ(engine::UnloadUnusedAssets(), 2u);
  EXPECT_TRUE(moon.expired());
  EXPECT_TRUE(ground.expired());
  EXPECT_EQ(pve.LoadSpritePng("star"), star) << "still held, so still shared";
  EXPECT_TRUE(pve.LoadSpritePng("moon")) << "made again from the archive";
}

// No job has run, so no list names this archive. Each look-up comes back empty, and the archive is
// not opened by asking.
TEST_F(ArchiveLookupTest, AnUnlistedArchiveYieldsNothing) {
  SovoAssetBundle& music = Manager().GetBundle(Type::Music);
  EXPECT_EQ(music.LoadBytes("theme"), std::nullopt);
  EXPECT_EQ(music.LoadWav("theme"), nullptr);
  EXPECT_FALSE(music.IsOpen());
  EXPECT_TRUE(music.LoadAllAssetsFromRoot("sound").empty());
}

}  // namespace
}  // namespace archive_test
