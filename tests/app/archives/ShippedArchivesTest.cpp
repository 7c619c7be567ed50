#include "app/archives/ArchiveFixture.h"
#include "datatables/texts/SovoDataBundleHash.h"
#include "datatables/texts/TextManager.h"

namespace archive_test {
namespace {

using State = SovoAssetBundleDownload::eDownloadState;

// The content the build packs, served by a sandbox as the game meets it: listed, fetched, decoded and read.
class ShippedArchivesTest : public ArchiveFixture {
 public:
  ShippedArchivesTest() : ArchiveFixture(false) { Manager().SetBundleInfoFileNamePostFix(""); }
};

TEST_F(ShippedArchivesTest, ThePackedArchivesDownloadAndTheirTextsRead) {
  ASSERT_EQ(RunJob(), State::Done) << m_Job->ErrorMsg();
  const SovoAssetBundle& data = Manager().GetBundle(SovoAssetBundleType::Data);
  ASSERT_FALSE(data.Hash().empty());
  EXPECT_EQ(m_Folder.Length(data.GetBundleNameWithHash()), data.UncompressedFileSize());

  TextManager texts;
  texts.LoadLanguage(TextManager::EN);
  EXPECT_EQ(texts.GetText("General_Button_Cancel"), "Cancel");
  SovoDataBundleHash fingerprint;
  fingerprint.ComputeHash();
  ASSERT_TRUE(fingerprint.HashValue());
  EXPECT_NE(*fingerprint.HashValue(), "0");
}

}  // namespace
}  // namespace archive_test
