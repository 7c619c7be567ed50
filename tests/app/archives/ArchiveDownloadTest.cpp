/*
 * Runs whole download jobs against archives served over HTTP and checks what was asked for, what
 * the cache holds afterwards and which error is reported. A test packs and lists archives with
 * Serve, runs a job with RunJob and reads the requests back from the log with Fetched. In the
 * cache an archive's file name carries its hash, while a small marker file without a hash holds
 * the name of the current one. A later job relies on those names and on the listed lengths, so
 * many tests spoil one of them and run a second job.
 */
#include <fstream>

#include "app/archives/ArchiveFixture.h"
#include "app/archives/Noise.h"

namespace archive_test {
namespace {

using State = SovoAssetBundleDownload::eDownloadState;
using Type = SovoAssetBundleType;

class ArchiveDownloadTest : public ArchiveFixture {};

TEST_F(ArchiveDownloadTest, AFreshCacheFetchesEveryArchiveAndARelaunchOnlyTheList) {
  std::string data = Serve("Data", {{"bytes/tBuildings", "rows"}, {"bytes/TEXT_EN", "texts"}});
  std::string sprites = Serve("SpriteCity", {{"bytes/readme", Noise(900000, 7)}});

  ASSERT_EQ(RunJob(), State::Done) << m_Job->ErrorMsg();
  // The list has to come first, since it names the archives to fetch.
  EXPECT_EQ(Fetched(),
            (std::vector<std::string>{"android_bundle_info_test.txt", "android_data_" + data + ".download",
                                      "android_spritecity_" + sprites + ".download"}));
  EXPECT_EQ(m_Job->GetDownloadIndex().current, 2);
  EXPECT_EQ(m_Job->GetDownloadIndex().count, 2);
  EXPECT_EQ(m_Job->GetDownloadProgress().total, 1);
  // The names are sorted and '.' comes before '_', so each marker stands just ahead of its
  // archive.
  EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"android_data.bytes", "android_data_" + data + ".bytes",
                                                    "android_spritecity.bytes",
                                                    "android_spritecity_" + sprites + ".bytes"}));
  EXPECT_EQ(m_Folder.Read("android_data.bytes"), "android_data_" + data + ".bytes");
  EXPECT_EQ(m_Folder.Read("android_data_" + data + ".bytes"), Zip("Data"));

  // Look-ups on a child type open its root's archive.
  EXPECT_EQ(Manager().GetBundle(Type::Config).LoadBytes("tBuildings"), "rows");
  EXPECT_EQ(Manager().GetBundle(Type::Data).LoadBytes("missing"), std::nullopt);

  // A relaunch finds every cached file of its listed length.
  Manager().UnloadAllAssetbundles(true);
  // The log keeps growing over both jobs; the mark limits the second check to the lines of the
  // relaunch.
  size_t mark = m_Log.Lines().size();
  ASSERT_EQ(RunJob(), State::Done);
  EXPECT_EQ(Fetched(mark), std::vector<std::string>{"android_bundle_info_test.txt"});
  EXPECT_TRUE(m_Job->DownloadList().empty());
}

TEST_F(ArchiveDownloadTest, AChangedHashFetchesThatArchiveAndDeletesItsOldFile) {
  std::string oldData = Serve("Data", {{"bytes/tBuildings", "rows"}});
  std::string music = Serve("Music", {{"sound/theme", "la la"}});
  ASSERT_EQ(RunJob(), State::Done);
  // This look-up opens the archive on the old file on purpose. Without it the last check would not
  // show that an open archive moves over to the new file.
  EXPECT_EQ(Manager().GetBundle(Type::Data).LoadBytes("tBuildings"), "rows");

  std::string newData = Serve("Data", {{"bytes/tBuildings", "new rows"}});
  ASSERT_EQ(RunJob(), State::Done) << m_Job->ErrorMsg();
  // Only the data archive has a new hash. The music archive keeps its own, so it is neither
  // fetched again nor deleted.
  ASSERT_EQ(m_Job->DownloadList().size(), 1u);
  EXPECT_EQ(m_Job->DownloadList()[0]->BundleType(), Type::Data);
  EXPECT_FALSE(m_Folder.Exists("android_data_" + oldData + ".bytes"));
  EXPECT_EQ(m_Folder.Read("android_data.bytes"), "android_data_" + newData + ".bytes");
  EXPECT_TRUE(m_Folder.Exists("android_music_" + music + ".bytes"));
  // The archive that was open on the old file reads the new one.
  EXPECT_EQ(Manager().GetBundle(Type::Data).LoadBytes("tBuildings"), "new rows");
}

// A decode stopped by the process ending leaves the marker naming a file that was never finished, with its
// unfinished part beside it; the next decode of that archive, under a new hash or the same one, takes both
// away.
TEST_F(ArchiveDownloadTest, ADecodeStoppedWithTheProcessLeavesNothingBehindTheNextDecode) {
  for (bool newHash : {true, false}) {
    SCOPED_TRACE(newHash ? "new hash" : "same hash");
    // Empties the folder but keeps it, as m_Folder goes on using it in the second round.
    for (const auto& item : fs::directory_iterator(m_Cache))
      fs::remove_all(item.path());
    std::string hash = Serve("Data", {{"bytes/tBuildings", Noise(50000, 5)}});
    ASSERT_EQ(RunJob(), State::Done);
    Manager().UnloadAllAssetbundles(true);
    const std::string cached = "android_data_" + hash + ".bytes";
    // With the finished file deleted and a partial one written beside it, the cache looks as it
    // does after a stopped decode: the marker names a file that is not there.
    ASSERT_TRUE(m_Folder.Delete(cached));
    std::ofstream(m_Cache / engine::DataFolder::PartialName(cached)) << "half a decode";

    // Another seed gives other bytes and so another hash. In the second round the hash stays, and
    // the new decode has to finish under the very name the marker already holds.
    if (newHash) hash = Serve("Data", {{"bytes/tBuildings", Noise(50000, 6)}});
    ASSERT_EQ(RunJob(), State::Done) << m_Job->ErrorMsg();
    const std::string fresh = "android_data_" + hash + ".bytes";
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"android_data.bytes", fresh}));
    EXPECT_EQ(m_Folder.Read(fresh), Zip("Data"));
  }
}

// The name still carries the right hash, so only the length gives the damage away: 100 bytes
// against the listed length of more than 50000.
TEST_F(ArchiveDownloadTest, AFileCutShortIsDecodedAgainUnderItsName) {
  std::string hash = Serve("Data", {{"bytes/tBuildings", Noise(50000, 5)}});
  ASSERT_EQ(RunJob(), State::Done);
  const std::string cached = "android_data_" + hash + ".bytes";
  fs::resize_file(m_Cache / cached, 100);  // as a decode that stopped half way leaves it

  ASSERT_EQ(RunJob(), State::Done);
  ASSERT_EQ(m_Job->DownloadList().size(), 1u);
  EXPECT_EQ(m_Folder.Read(cached), Zip("Data"));
  EXPECT_EQ(m_Folder.Read("android_data.bytes"), cached);
}

TEST_F(ArchiveDownloadTest, FaultsEndInErrorAndTheNextLaunchRecovers) {
  // One fault: spoil changes the served files after the archive was packed and listed, and error
  // is a part of the message the job must then give.
  struct Case {
    const char* what;
    std::function<void(ArchiveDownloadTest&, const std::string& file)> spoil;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"missing archive",
       [](ArchiveDownloadTest& t, const std::string& file) { fs::remove(t.ServedFile(file)); },
       "HTTP status 404"},
      {"cut archive",
       [](ArchiveDownloadTest& t, const std::string& file) {
         fs::resize_file(t.ServedFile(file), fs::file_size(t.ServedFile(file)) / 2);
       },
       "cannot be decoded"},
      {"missing list",
       [](ArchiveDownloadTest& t, const std::string&) {
         fs::remove(t.ServedFile("android_bundle_info_test.txt"));
       },
       "HTTP status 404"},
      {"unreadable list",
       [](ArchiveDownloadTest& t, const std::string&) { t.WriteListText("{\"BundleInfo\": [1,"); },
       "archive list cannot be read"},
      {"list of the wrong shape",
       [](ArchiveDownloadTest& t, const std::string&) { t.WriteListText("{\"BundleInfo\": [{\"N\": 5}]}"); },
       "archive list cannot be read"},
      {"size other than the list's",
       [](ArchiveDownloadTest& t, const std::string&) {
         // The archive itself stays whole; only the listed unpacked length is one byte too large,
         // so the mismatch shows up between the list and the archive.
         t.Listed("Monster")["U"] = t.Zip("Monster").size() + 1;
         t.WriteList();
       },
       "declares"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Releasing the manager drops the address and the list's postfix that the fixture had set, so
    // both are set again. With the emptied cache, each fault starts like a first launch.
    SovoAssetBundleManager::ReleaseInstance();
    Manager().SetDownloadUrl(m_Sandbox.Url() + "/archives/");
    Manager().SetBundleInfoFileNamePostFix("_test");
    for (const auto& item : fs::directory_iterator(m_Cache))
      fs::remove_all(item.path());
    std::string hash = Serve("Monster", {{"model/mon_puddlepup", Noise(400000, 3)}});
    std::string file = "android_monster_" + hash + ".download";

    c.spoil(*this, file);
    ASSERT_EQ(RunJob(), State::Error);
    EXPECT_NE(m_Job->ErrorMsg().find(c.error), std::string::npos) << m_Job->ErrorMsg();
    EXPECT_EQ(m_Job->GetDownloadProgress().error, m_Job->ErrorMsg());
    // A failed job must not leave a file of the full length under the final name, because the next
    // launch would take it for finished and not fetch it.
    EXPECT_NE(m_Folder.Length("android_monster_" + hash + ".bytes"),
              static_cast<int64_t>(Zip("Monster").size()));

    // Serving the same contents writes the archive and the list anew under the same hash, so the
    // recovery has to work with the names the failed run used.
    hash = Serve("Monster", {{"model/mon_puddlepup", Noise(400000, 3)}});
    ASSERT_EQ(RunJob(), State::Done) << m_Job->ErrorMsg();
    EXPECT_EQ(m_Folder.Read("android_monster_" + hash + ".bytes"), Zip("Monster"));
  }
}

TEST_F(ArchiveDownloadTest, APackagedCopyIsDecodedWithoutAFetchAndNotCounted) {
  std::string data = Serve("Data", {{"bytes/tBuildings", "rows"}});
  std::string card = Serve("SpriteCard", {{"bytes/x", "y"}});
  // The packaged copy is found by type and hash, without an extension, and holds the compressed
  // form, so it still has to be decoded into the cache. The index below counts the card archive
  // alone: 1 of 1.
  m_Resources.files["LocalAssetBundle/android_data_" + data] = Compressed("Data");

  ASSERT_EQ(RunJob(), State::Done);
  EXPECT_EQ(Fetched(), (std::vector<std::string>{"android_bundle_info_test.txt",
                                                 "android_spritecard_" + card + ".download"}));
  EXPECT_EQ(m_Job->GetDownloadIndex().current, 1);
  EXPECT_EQ(m_Job->GetDownloadIndex().count, 1);
  EXPECT_EQ(m_Folder.Read("android_data_" + data + ".bytes"), Zip("Data"));
}

TEST_F(ArchiveDownloadTest, ACachedArchiveThatFailsItsCheckCodeIsDeletedAndFetchedAgain) {
  std::string data = Serve("Data", {{"bytes/tBuildings", "rows"}});
  const std::string cached = "android_data_" + data + ".bytes";
  std::string spoilt = Zip("Data");
  // XOR with a value other than zero is certain to change the byte, and the length stays the same.
  spoilt[spoilt.size() / 2] ^= 0x5A;
  ASSERT_TRUE(m_Folder.Write(cached, spoilt));

  // Of the right length, it is not fetched; it fails only when opened.
  ASSERT_EQ(RunJob(), State::Done);
  EXPECT_TRUE(m_Job->DownloadList().empty());
  EXPECT_EQ(Manager().GetBundle(Type::Data).LoadBytes("tBuildings"), std::nullopt);
  EXPECT_FALSE(m_Folder.Exists(cached));
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "fails its check code"), 1);

  // The failed look-up deleted the file, which is what makes this job fetch the archive. The
  // look-up after it must succeed despite the earlier failure.
  ASSERT_EQ(RunJob(), State::Done);
  EXPECT_EQ(m_Job->DownloadList().size(), 1u);
  EXPECT_EQ(Manager().GetBundle(Type::Data).LoadBytes("tBuildings"), "rows");
}

TEST_F(ArchiveDownloadTest, ACachedArchiveThatCannotBeOpenedIsDeletedAndFetchedAgain) {
  std::string music = Serve("Music", {{"sound/theme", Noise(3000, 4)}});
  const std::string cached = "android_music_" + music + ".bytes";
  // The right length again, but filled with one letter, so it has none of the structure of an
  // archive. The job accepts it and the first look-up deletes it.
  ASSERT_TRUE(m_Folder.Write(cached, std::string(Zip("Music").size(), 'x')));

  ASSERT_EQ(RunJob(), State::Done);
  EXPECT_TRUE(m_Job->DownloadList().empty());
  EXPECT_TRUE(Manager().GetBundle(Type::Music).LoadAsset("sound", "theme") == std::nullopt);
  EXPECT_FALSE(m_Folder.Exists(cached));

  ASSERT_EQ(RunJob(), State::Done);
  EXPECT_EQ(m_Job->DownloadList().size(), 1u);
  EXPECT_EQ(Manager().GetBundle(Type::Music).LoadAsset("sound", "theme"), Noise(3000, 4));
}

TEST_F(ArchiveDownloadTest, AMarkerDeletesOnlyAPlainNameInsideTheCache) {
  // Lies beside the cache folder, so that "../" and its name lead to it.
  fs::path outside = m_Cache.parent_path() / ("torv-archives-outside-" + std::to_string(getpid()));
  std::ofstream(outside) << "keep";
  ASSERT_TRUE(m_Folder.Write("old.bytes", "old"));
  using Job = SovoAssetBundleDownload::InnerState_DownloadBundle;
  // A marker's text is used as the name of a file to delete. These texts climb out with "..", give
  // a full path or contain a folder, and the outside file must survive each of them.
  for (std::string marker :
       {"../" + outside.filename().string(), outside.string(), std::string("a/../../x"), std::string("..")}) {
    ASSERT_TRUE(m_Folder.Write("android_data.bytes", marker));
    Job::DeleteOldBundle(m_Folder, "android_data.bytes");
    EXPECT_TRUE(fs::exists(outside)) << marker;
  }
  // The opposite case: a plain name is deleted, so the refusals above do not come from a call that
  // deletes nothing.
  ASSERT_TRUE(m_Folder.Write("android_data.bytes", "old.bytes"));
  Job::DeleteOldBundle(m_Folder, "android_data.bytes");
  EXPECT_FALSE(m_Folder.Exists("old.bytes"));
  fs::remove(outside);
}

}  // namespace
}  // namespace archive_test
