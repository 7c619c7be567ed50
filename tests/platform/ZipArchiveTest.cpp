/*
 * Builds small archives with libzip in a temporary folder and opens them through
 * platform::ZipArchive, both from the file and from the same bytes in memory. One test covers
 * lookup by kind and name; the others cut, overwrite or falsify the bytes and expect a null
 * archive, an empty read or an entry of the listed size. Stderr is captured around the calls that
 * log, so a test can check the message or keep it out of the output.
 */
#include "platform/ZipArchive.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zip.h>

#include <random>

#include "TempFolder.h"
#include "base/Files.h"

namespace {

// Writes a ZIP of stored entries, as the packer does.
std::string MakeZip(const std::filesystem::path& path,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(zip, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
    // zip_close, so the entries must outlive that call.
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0);
    // Stored entries keep their bytes verbatim in the file, which lets a later test find an
    // entry's data by searching for it.
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  EXPECT_EQ(zip_close(zip), 0);
  // The file is complete only after zip_close, so it is read back last.
  return *base::ReadFile(path);
}

// The kind is the part before the first slash and the name is all the rest, so
// "model/house/level2" is kind "model", name "house/level2". "sprite/" has no name and "loose" has
// no kind; neither is listed. The first value gives its length because it holds a zero byte.
const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"bytes/tBuildings", std::string("\x01\x02\x00\x03", 4)},
    {"sprite/gold", "PNG-gold"},
    {"bytes/TEXT_EN", "Hello"},
    {"sprite/", "folder-like"},
    {"loose", "no kind"},
    {"model/house/level2", "nested name"},
};

TEST(ZipArchive, LooksUpByKindAndNameFromAFileOrMemory) {
  TempFolder folder;
  const auto path = folder / "android_data_abc.bytes";
  const std::string bytes = MakeZip(path, kEntries);

  testing::internal::CaptureStderr();
  auto fromFile = platform::ZipArchive::OpenFile(path);
  auto fromMemory = platform::ZipArchive::OpenMemory(bytes, "data in memory");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("\"loose\""), std::string::npos) << log;

  for (engine::Archive* archive :
       {static_cast<engine::Archive*>(fromFile.get()), static_cast<engine::Archive*>(fromMemory.get())}) {
    ASSERT_NE(archive, nullptr);
    SCOPED_TRACE(archive->Name());
    EXPECT_TRUE(archive->IsLoaded());
    EXPECT_EQ(archive->Read("bytes", "tBuildings"), std::string("\x01\x02\x00\x03", 4));
    EXPECT_EQ(archive->Read("sprite", "gold"), "PNG-gold");
    EXPECT_EQ(archive->Read("model", "house/level2"), "nested name");
    // The name exists, but under "bytes": both parts have to match.
    EXPECT_EQ(archive->Read("sprite", "tBuildings"), std::nullopt);
    EXPECT_EQ(archive->Read("bytes", "missing"), std::nullopt);
    EXPECT_TRUE(archive->Contains("bytes", "TEXT_EN"));
    EXPECT_FALSE(archive->Contains("bytes", "TEXT_DE"));
    EXPECT_EQ(archive->List("bytes"), (std::vector<std::string>{"tBuildings", "TEXT_EN"}));
    EXPECT_EQ(archive->List("sound"), std::vector<std::string>{});
    const auto entries = archive->Entries();
    // Six entries were written and the two without a kind or a name are left out. The order of the
    // file is kept, so index 1 is "sprite/gold" with its 8 bytes.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].kind, "sprite");
    EXPECT_EQ(entries[1].size, 8);

    // After Unload the object can still be asked, and it answers as an archive without entries.
    archive->Unload();
    EXPECT_FALSE(archive->IsLoaded());
    EXPECT_EQ(archive->Read("sprite", "gold"), std::nullopt);
    EXPECT_TRUE(archive->List("bytes").empty());
    EXPECT_FALSE(archive->Contains("bytes", "TEXT_EN"));
  }
  EXPECT_EQ(fromFile->Name(), "android_data_abc.bytes");
}

TEST(ZipArchive, DamagedArchivesGiveNothingAndALogLine) {
  TempFolder folder;
  const std::string good =
      MakeZip(folder / "good.zip", {{"bytes/a", std::string(2000, 'a')}, {"bytes/b", "bbbb"}});
  // Two cuts, one at the half and one that takes the last 10 bytes, both damage the end of the
  // archive, where a ZIP keeps its directory. The last case has the right length but only zero
  // bytes.
  const std::string cases[] = {
      "",
      "not an archive at all",
      good.substr(0, good.size() / 2),
      good.substr(0, good.size() - 10),
      std::string(good.size(), '\0'),
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    testing::internal::CaptureStderr();
    auto archive = platform::ZipArchive::OpenMemory(bytes, "broken");
    base::WriteFileAtomic(folder / "broken.zip", bytes);
    auto fromFile = platform::ZipArchive::OpenFile(folder / "broken.zip");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(archive, nullptr);
    EXPECT_EQ(fromFile, nullptr);
    // The log holds the output of both opens, so a line from either one satisfies this check.
    EXPECT_NE(log.find("Cannot open the archive"), std::string::npos) << log;
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::ZipArchive::OpenFile(folder / "missing.zip"), nullptr);
  testing::internal::GetCapturedStderr();
}

TEST(ZipArchive, AnEntryWhoseBytesWereChangedReadsAsNothing) {
  TempFolder folder;
  std::string bytes = MakeZip(folder / "a.zip", {{"bytes/a", std::string(64, 'a')}, {"bytes/b", "intact"}});
  // The name "bytes/a" ends in the same letter as the data, so the match may start one byte early,
  // on the name. Position 10 from there is inside the 64 bytes either way.
  const size_t body = bytes.find(std::string(64, 'a'));
  ASSERT_NE(body, std::string::npos);
  bytes[body + 10] = 'X';  // the stored checksum no longer matches
  auto archive = platform::ZipArchive::OpenMemory(bytes, "tampered");
  // The directory is unchanged, so the archive opens; the damage shows when the entry is read.
  ASSERT_NE(archive, nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(archive->Read("bytes", "a"), std::nullopt);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("damaged"), std::string::npos) << log;
  EXPECT_EQ(archive->Read("bytes", "b"), "intact");
}

// A compressed entry whose listing claims a gigabyte while its data inflates to a few bytes: the read finds
// the damage without holding anything near the claim.
TEST(ZipArchive, AnEntryThatClaimsFarMoreThanItHoldsReadsAsNothingAndCostsNoMemory) {
  TempFolder folder;
  const auto path = folder / "claims.zip";
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  const std::string data(16, 'x');
  zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
  ASSERT_GE(zip_file_add(zip, "bytes/big", source, ZIP_FL_ENC_UTF_8), 0);
  zip_set_file_compression(zip, 0, ZIP_CM_DEFLATE, 0);
  ASSERT_EQ(zip_close(zip), 0);
  std::string bytes = *base::ReadFile(path);
  // The size field of the local header (offset 22) and of the central directory's entry (offset 24).
  const uint32_t claim = uint32_t{1} << 30;
  const size_t central = bytes.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  // The local header of the only entry starts at byte 0, so its field is at 22. The claim is
  // written lowest byte first, as ZIP does: 1 << 30 becomes 00 00 00 40.
  for (size_t at : {size_t{22}, central + 24})
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<char>((claim >> (8 * i)) & 0xFF);

  testing::internal::CaptureStderr();
  auto archive = platform::ZipArchive::OpenMemory(bytes, "claims");
  ASSERT_NE(archive, nullptr);
  ASSERT_EQ(archive->Entries().at(0).size, int64_t{claim});
  // ru_maxrss is the peak of the whole process and does not fall, so the difference is what the
  // read added to it. On Linux it counts kilobytes: the limit is 64 MiB, against a claim of 1 GiB.
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  EXPECT_EQ(archive->Read("bytes", "big"), std::nullopt);
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("damaged"), std::string::npos) << log;
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes more at the peak";
}

TEST(ZipArchive, AnyDamageToTheBytesGivesNothingOrTheEntriesNeverACrash) {
  TempFolder folder;
  const std::string good =
      MakeZip(folder / "good.zip",
              {{"bytes/a", "first entry"}, {"sprite/b", std::string(300, 'b')}, {"model/c", "c"}});
  // The fixed seed gives the same damage on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  testing::internal::CaptureStderr();
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i)
      bytes[random() % bytes.size()] = static_cast<char>(random());
    // Rounds 0, 7, 14 and so on are also cut to a random length, which can be 0 but is always
    // shorter than the original.
    if (round % 7 == 0) bytes.resize(random() % bytes.size());
    auto archive = platform::ZipArchive::OpenMemory(bytes, "mutated");
    if (!archive) continue;
    for (const auto& entry : archive->Entries()) {
      const auto read = archive->Read(entry.kind, entry.name);
      if (read) {
        // Damage may leave an entry readable, but then its length has to agree with the listing.
        EXPECT_EQ(static_cast<int64_t>(read->size()), entry.size);
      }
    }
  }
  testing::internal::GetCapturedStderr();
}

}  // namespace
