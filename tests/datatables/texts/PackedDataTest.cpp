// The packer's output read back as the client reads it: the archive through the engine's ZIP reader, the
// tables through the facade, the packaged texts through TextManager, and the fingerprint over the archive.

#include <gtest/gtest.h>
#include <lzma.h>

#include <filesystem>

#include "base/Files.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/SovoDataBundleHash.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/services/Services.h"
#include "pack/Pack.h"
#include "platform/FolderResources.h"
#include "platform/ZipArchive.h"
#include "textidx/General.h"

namespace fs = std::filesystem;

namespace {

// Decodes the whole stream in one call, with no memory limit. The output has to fit the 8 MiB
// buffer: otherwise lzma_code stops before LZMA_STREAM_END and the check fails.
std::string DecodeLzma(const std::string& compressed) {
  lzma_stream stream = LZMA_STREAM_INIT;
  EXPECT_EQ(lzma_alone_decoder(&stream, UINT64_MAX), LZMA_OK);
  std::string out(8 << 20, '\0');
  stream.next_in = reinterpret_cast<const uint8_t*>(compressed.data());
  stream.avail_in = compressed.size();
  stream.next_out = reinterpret_cast<uint8_t*>(out.data());
  stream.avail_out = out.size();
  EXPECT_EQ(lzma_code(&stream, LZMA_FINISH), LZMA_STREAM_END);
  // avail_out is now the unused rest of the buffer, so the difference is the decoded size.
  out.resize(out.size() - stream.avail_out);
  lzma_end(&stream);
  return out;
}

// Each test works in a temporary folder named after itself, with sources under "content" and the
// packer's results under "out".
class PackedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Root = fs::temp_directory_path() /
             ("torv-packed-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, which would otherwise be packed too.
    fs::remove_all(m_Root);
    // The item cell is quoted because it contains a comma.
    Write("tables/tRegionsCondition.csv", "Index,PlayerLevel,Items\n1,2,\"Crème brûlée, 北京 서울\"\n");
    // A line holds key, id and English text. Cancel is pinned to id 469, and the other line leaves
    // its id blank.
    Write("texts/General.txt", "General_Button_Cancel, 469, Cancel\nGeneral_Word, , Über\n");
    Write("texts/FR/General.txt", "General_Button_Cancel, Annuler\n");
    Write("texts/JP/General.txt", "General_Button_Cancel, キャンセル\n");
  }
  void TearDown() override {
    // The handler is shared by the whole program and holds the archive. Without this, later tests
    // would still read from it.
    ConfigLib::ConfigLibInterface::BytesHandler({});
    fs::remove_all(m_Root);
  }
  void Write(const std::string& path, const std::string& text) {
    base::WriteFileAtomic(m_Root / "content" / path, text);
  }
  // Packs the content and opens the data archive as the client would after decoding it.
  std::unique_ptr<engine::Archive> PackAndOpen() {
    pack::PackOptions options;
    options.content = m_Root / "content";
    options.out = m_Root / "out";
    options.followReferences = false;  // the item cell carries plain text here, not an item list
    auto reports = pack::Run(options);
    EXPECT_EQ(reports.size(), 1u);
    auto compressed = base::ReadFile(options.out / "archives" / reports.at(0).file);
    return platform::ZipArchive::OpenMemory(DecodeLzma(*compressed), "data");
  }

  fs::path m_Root;
};

TEST_F(PackedDataTest, TablesAndTextsReadBackExactly) {
  // Shared, because the handler below keeps a copy and std::function needs what it captures to be
  // copyable.
  std::shared_ptr<engine::Archive> data = PackAndOpen();
  ASSERT_TRUE(data);
  ConfigLib::ConfigLibInterface::BytesHandler(
      [data](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        auto bytes = data->Read("bytes", name);
        if (!bytes) return std::nullopt;
        return std::vector<uint8_t>(bytes->begin(), bytes->end());
      });
  ConfigLib::ConfigLibInterface tables;
  EXPECT_EQ(tables.GetRegionData(1).Items, "Crème brûlée, 北京 서울");
  EXPECT_EQ(tables.GetRegionData(1).PlayerLevel, 2);

  platform::FolderResources resources(m_Root / "out/resources");
  // The text manager reads its files through the installed services, so they must be in place
  // before LoadLanguage and stay until the last load.
  engine::ServiceSet set;
  set.resources = &resources;
  engine::ScopedServices services(set);
  TextManager texts;
  ASSERT_TRUE(texts.LoadLanguage(TextManager::JP));
  EXPECT_EQ(texts.GetText("General_Button_Cancel"), "キャンセル");
  // Key and id lead to the same text, which holds when the key file lists Cancel at position 469.
  EXPECT_EQ(texts.GetText(469), texts.GetText("General_Button_Cancel"));
  EXPECT_EQ(texts.GetText("General_Word"), "Über");  // English where there is no translation
  ASSERT_TRUE(texts.LoadLanguage(TextManager::FR));
  EXPECT_EQ(texts.GetText(TextIdx::General_Button_Cancel), "Annuler");
  // The archive holds the same text files as the packaged copy.
  EXPECT_EQ(data->Read("bytes", "TEXT_FR"), resources.Read("TEXT/TEXT_FR"));
}

TEST_F(PackedDataTest, TheFingerprintLeavesTheLanguageFilesAlone) {
  // Without a hash this gives "none", which cannot equal the decimal number checked below.
  auto fingerprint = [](engine::Archive& archive) {
    SovoDataBundleHash hash;
    hash.ComputeHash(&archive);
    return hash.HashValue().value_or("none");
  };
  auto first = PackAndOpen();
  std::string before = fingerprint(*first);
  auto table = first->Read("bytes", "tRegionsCondition");
  // With a single table in the archive the fingerprint is that file's own hash in decimal, so the
  // text files next to it add nothing.
  EXPECT_EQ(before, std::to_string(SovoDataBundleHash::ComputeHash(*table)));

  Write("texts/FR/General.txt", "General_Button_Cancel, Abandonner\n");
  // The new key changes the key list and the English texts as well as the French file, and the
  // fingerprint still has to stay the same.
  Write("texts/General.txt",
        "General_Button_Cancel, 469, Cancel\nGeneral_Word, , Über\nGeneral_New, , New\n");
  auto retexted = PackAndOpen();
  // The first archive is still readable after the second packing because it was opened from
  // memory, not from the output folder.
  EXPECT_NE(retexted->Read("bytes", "TEXT_FR"), first->Read("bytes", "TEXT_FR"));
  EXPECT_EQ(fingerprint(*retexted), before);

  // One digit of a table cell, 2 to 3, is enough to change the fingerprint.
  Write("tables/tRegionsCondition.csv", "Index,PlayerLevel,Items\n1,3,\"Crème brûlée, 北京 서울\"\n");
  EXPECT_NE(fingerprint(*PackAndOpen()), before);
}

TEST(SovoDataBundleHash, FileHashesAndTheLogLine) {
  // Byte i counts 31 to the power i times, the first byte once: 97 + 98 * 31 + 99 * 961 = 98274.
  EXPECT_EQ(SovoDataBundleHash::ComputeHash("abc"), 98274u);
  EXPECT_EQ(SovoDataBundleHash::ComputeHash(std::string(1, '\0')), 0u);
  EXPECT_EQ(SovoDataBundleHash::ComputeHash(""), 0u);
  // Bytes count as unsigned, so 0xFF is 255 and not -1. With a 1 after it the sum is 255 + 31 =
  // 286.
  EXPECT_EQ(SovoDataBundleHash::ComputeHash("\xFF"), 255u);
  EXPECT_EQ(SovoDataBundleHash::ComputeHash("\xFF\x01"), 286u);
  EXPECT_EQ(SovoDataBundleHash::ComputeHash("ab"), SovoDataBundleHash::ComputeHash("ab"));
  // The weights make order matter: "ab" gives 97 + 98 * 31 = 3135, "ba" gives 98 + 97 * 31 = 3105.
  EXPECT_NE(SovoDataBundleHash::ComputeHash("ab"), SovoDataBundleHash::ComputeHash("ba"));

  engine::LogCapture log;
  SovoDataBundleHash hash;
  // The cast selects the overload for archives. A null archive leaves the hash unset, and the log
  // line ends after its label.
  hash.ComputeHash(static_cast<engine::Archive*>(nullptr));
  EXPECT_FALSE(hash.HashValue());
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().text, "Data Hash : ");
}

}  // namespace
