// The campaign progress read from the server's pass records over the shipped level tables: where the next
// level lies, when sections open, what a section's status is, the waves and drops of levels, the events'
// next levels, and that progress does not pass from one account to the next.

#include <gtest/gtest.h>

#include "campaign/PVEManager.h"
#include "collection/model/CollectionFixture.h"
#include "datatables/ConfigLibInterface.h"
#include "support/battle/ContentBattle.h"

namespace {

using TorvProtocol::PassLevelInfo;

// The second field marks the level as won; the first test passes 0 there for a level that is not.
// The stars are three flags joined by '#', so the default "1#1#1" is a win with all of them and
// "1#1#0" lacks the last.
PassLevelInfo Won(const std::string& id, const std::string& stars = "1#1#1") {
  return PassLevelInfo{id, 1, stars};
}

// Feeds the manager the way a server reply does, through Update, and then reads its public fields
// and lock checks. The tables are the shipped ones, so the expected level ids depend on them.
class Progress : public collectiontest::CollectionFixture {
 protected:
  // getInst gives one shared manager that outlives a test, so what an earlier test left is dropped
  // first. lastHighestSid goes back to 0 as well, because the test of opening sections expects the
  // first computation of a run to announce nothing.
  Progress() {
    pve.Forget();
    pve.lastHighestSid = 0;
  }

  // Takes the highest level id, the last story read and the pass records, which are keyed by level
  // id. Two records with the same id leave only the later one, and a record without an id lands
  // under the empty key.
  void Update(const std::string& highest, int32_t story, const std::vector<PassLevelInfo>& passes) {
    PVEManager::PassTable table;
    for (const PassLevelInfo& pass : passes)
      table[pass.LId.value_or("")] = pass;
    pve.UpdateProgressInfo(highest, story, table);
  }
  // Every level of the section won, with the stars given.
  static std::vector<PassLevelInfo> Section(int32_t sid, const std::string& stars = "1#1#1") {
    std::vector<PassLevelInfo> passes;
    // The returned pointer is dereferenced unchecked, so sid must be a section the tables know.
    for (const std::string& id :
         *ConfigLib::ConfigLibInterface::Instance().GetAllPveLevelIdsForSID(sid, false))
      passes.push_back(Won(id, stars));
    return passes;
  }

  // Members initialise in this order, so the content is open before pve is fetched here, and both
  // are ready when the constructor's body runs.
  battletest::PackedContent content{battletest::PackedContent::Folder()};  // tables and level files
  PVEManager& pve = *PVEManager::getInst();
};

TEST_F(Progress, TheNextLevelIsTheOneAfterTheLastWonAndAnUnwonRecordStopsTheWalk) {
  // The last level won is 1_1_2, so 1_1_3 becomes the next level: it is open, while 1_1_4 behind
  // it stays locked. With no hard level won, hard progress rests on the first one.
  Update("1_1_2", 0, {Won("1_1_1"), Won("1_1_2")});
  EXPECT_EQ(pve.m_HighestLevelId, "1_1_3");
  EXPECT_EQ(pve.m_HighestHardLvId, "1_1001_1");
  EXPECT_FALSE(pve.CheckNormalIsLock("1_1_3"));
  EXPECT_TRUE(pve.CheckNormalIsLock("1_1_4"));

  // A hard level not won first: the normal records after it are never reached.
  pve.m_LevelPassInfoById = {};
  // The pass table was emptied just before, so finding it empty after this call shows that nothing
  // was stored past the unwon record, and not merely that nothing changed.
  Update("1_1_3", 0, {PassLevelInfo{"1_1001_1", 0, "0#0#0"}, Won("1_1_1"), Won("1_1_2")});
  EXPECT_EQ(pve.m_HighestHardLvId, "1_1001_1");
  EXPECT_TRUE(pve.m_LevelPassInfoById.empty());
  EXPECT_EQ(pve.m_HighestLevelId, "1_1_4") << "the reply's highest level, moved on as the last one won";

  EXPECT_FALSE(pve.CheckHardIsLock("1_1001_1")) << "the first hard level is reached from the start";
  EXPECT_TRUE(pve.CheckHardIsLock("1_1001_2"));

  // Won hard levels move the hard progress on to the hard level after the last won.
  Update("1_2_1", 0,
         {Won("1_1_1"), Won("1_1_2"), Won("1_1_3"), Won("1_1_4"), Won("1_1_5"), Won("1_1001_1"),
          Won("1_1001_2")});
  EXPECT_EQ(pve.m_HighestHardLvId, "1_1001_3");
  EXPECT_FALSE(pve.CheckHardIsLock("1_1001_3"));
  EXPECT_TRUE(pve.CheckHardIsLock("1_1001_4"));

  // Section 9 lies past the last one, so the highest level falls back to 1_8_5, the end of section
  // 8.
  Update("1_9_1", 0, {});
  EXPECT_EQ(pve.m_HighestLevelId, "1_8_5") << "progress past the last section is held at its end";
  EXPECT_LE(pve.AvailableHighestSid, PVEManager::AvailableMaxSid);
}

TEST_F(Progress, ASectionOpensOnlyOnceTheStoryAfterItsLastLevelIsRead) {
  // Winning all of section 1 moves the next level to 1_2_1 even though section 2 is still locked:
  // level progress and the opening of sections are tracked apart, and the story id, here 0, holds
  // back only the second.
  Update("1_1_5", 0, Section(1));
  EXPECT_EQ(pve.m_HighestLevelId, "1_2_1");
  EXPECT_FALSE(pve.CheckSectionIsLock(1));
  EXPECT_TRUE(pve.CheckSectionIsLock(2)) << "section 1 is won but its story is unread";
  EXPECT_TRUE(pve.CheckSectionIsLock(9));
  EXPECT_EQ(pve.AvailableHighestSid, 1);
  EXPECT_EQ(pve.UnlockNewSid, 0) << "the first computation of a run records without announcing";

  pve.m_HighestStoryID = 1;  // as the story reply sets it
  // Assigning the story field recomputes nothing by itself, so the check has to be run again.
  // AvailableHighestSid then rises from 1 to 2, and as 1 was already recorded, 2 is announced as
  // new.
  pve.CheckAvailableHighestSid(pve.GetCurHighestSid());
  EXPECT_FALSE(pve.CheckSectionIsLock(2));
  EXPECT_EQ(pve.AvailableHighestSid, 2);
  EXPECT_EQ(pve.UnlockNewSid, 2) << "a section opened in this run is announced";
}

TEST_F(Progress, SectionStatusFollowsTheStarsAndTheStory) {
  Update("1_2_1", 1, Section(1));
  EXPECT_EQ(pve.CheckSecitionStatus(1), SECITION_STATUS::COMPLETE);
  EXPECT_EQ(pve.CheckSecitionStatus(2), SECITION_STATUS::NEW);
  EXPECT_EQ(pve.CheckSecitionStatus(77), SECITION_STATUS::NULL_);

  std::vector<PassLevelInfo> passes = Section(2);
  // One missing star on one level is enough to make the section CLEAR instead of COMPLETE, once
  // its story is read.
  passes[1].Star = "1#1#0";
  // Only section 2's records are passed this time; section 1's came with the first Update, and its
  // hard levels still count as open below.
  Update("1_2_5", 1, passes);
  EXPECT_EQ(pve.CheckSecitionStatus(2), SECITION_STATUS::NEW) << "the story after section 2 is unread";
  pve.m_HighestStoryID = 2;
  EXPECT_EQ(pve.CheckSecitionStatus(2), SECITION_STATUS::CLEAR);
  EXPECT_TRUE(pve.CheckSecitionIsPass(2));
  EXPECT_TRUE(pve.IsSectionUnlockHard(1)) << "every level of section 1 won opens its hard levels";
  EXPECT_FALSE(pve.IsSectionUnlockHard(2)) << "no hard level of section 2 is reached";
}

TEST_F(Progress, ProgressIsForgottenWhenAnotherAccountLogsIn) {
  pve.BindAccount(7);
  Update("1_1_3", 0, {Won("1_1_1"), Won("1_1_2")});
  // Binding the same account again must not act as a switch, or a repeated login would wipe the
  // progress.
  pve.BindAccount(7);
  EXPECT_EQ(pve.m_LevelPassInfoById.size(), 2u) << "the same account keeps its tables";
  pve.BindAccount(8);
  EXPECT_TRUE(pve.m_LevelPassInfoById.empty());
  EXPECT_TRUE(pve.m_HighestLevelId.empty());
  // An empty reply after the switch brings no records of its own, so a record found now could only
  // be left over from account 7.
  Update("1_1_1", 0, {});
  EXPECT_EQ(pve.GetPassLevelInfobyLevelId("1_1_2"), nullptr) << "the first account's records are gone";
}

TEST_F(Progress, LevelIdsWavesAndDrops) {
  EXPECT_EQ(PVEManager::GetSectionId("1_8_5"), 8);
  // A missing or non-numeric section field gives 0 instead of failing.
  EXPECT_EQ(PVEManager::GetSectionId("1"), 0);
  EXPECT_EQ(PVEManager::GetSectionId("1_x_2"), 0);
  // The level index is read from three-part ids only; with a fourth part it is 0, although
  // GetSublevelNum below accepts the same id.
  EXPECT_EQ(PVEManager::GetLevelIdx("1_2_5_2"), 0);
  EXPECT_EQ(PVEManager::ConvertLevelIDStringToInt("1_3_5"), 135);
  EXPECT_TRUE(PVEManager::IsHardLevel("1_1001_1"));
  // The event section 101 under the prefix 100 is not a hard level, unlike section 1001 under the
  // prefix 1.
  EXPECT_FALSE(PVEManager::IsHardLevel("100_101_1"));
  EXPECT_FALSE(PVEManager::IsHardLevel(""));

  EXPECT_EQ(pve.GetSublevelNum("1_1_1"), 1);
  EXPECT_EQ(pve.GetSublevelNum("1_2_5"), 2);
  EXPECT_EQ(pve.GetSublevelNum("1_2_5_2"), 2) << "a four-part id answers for its level";
  // A level with no data counts as having one wave, not none.
  EXPECT_EQ(pve.GetSublevelNum("9_9_9"), 1);

  const auto& drops = pve.LevelDropDic();
  const auto& list = drops.at("1_1_1");
  ASSERT_FALSE(list.empty());
  const ConfigLib::LevelData& row =
      *ConfigLib::ConfigLibInterface::Instance().GetPveLevelDataByType("1_1_1", false);
  const auto* repeat = ConfigLib::ConfigLibInterface::Instance().GetTableRewardsData(row.RepeatRewardsId);
  ASSERT_NE(repeat, nullptr);
  EXPECT_EQ(std::vector<int32_t>(list.begin(), list.begin() + repeat->m_DropIds.size()),
            std::vector<int32_t>(repeat->m_DropIds.begin(), repeat->m_DropIds.end()))
      << "the repeat reward's drops come first";
  EXPECT_NE(std::find(list.begin(), list.end(), 11), list.end()) << "then the drop of the level's monsters";
}

TEST_F(Progress, AnEventsNextLevelFollowsItsPassRecords) {
  TorvProtocol::OpenEventData event;
  event.SId = 101;
  EXPECT_EQ(pve.GetEventNewLevelID(event), "100_101_1");
  // Without any pass records even the third level counts as new; once the first win is recorded,
  // only the level right after it does.
  EXPECT_TRUE(pve.CheckIsNewEventLevel(event, "100_101_3"));
  event.Pass = std::vector<PassLevelInfo>{Won("100_101_1")};
  EXPECT_EQ(pve.GetEventNewLevelID(event), "100_101_2");
  EXPECT_TRUE(pve.CheckIsNewEventLevel(event, "100_101_2"));
  EXPECT_FALSE(pve.CheckIsNewEventLevel(event, "100_101_3"));
  event.Pass->push_back(Won("100_101_2"));
  event.Pass->push_back(Won("100_101_3"));
  // GetEventNewLevelID has nowhere further to go and repeats the last level, so
  // CheckIsNewEventLevel is what tells a finished event from one whose last level is still open.
  EXPECT_EQ(pve.GetEventNewLevelID(event), "100_101_3") << "the last level stays once all are won";
  EXPECT_FALSE(pve.CheckIsNewEventLevel(event, "100_101_3"));

  // A null event and a negative time span both give -1, so callers cannot tell the two apart by
  // the result.
  EXPECT_EQ(pve.GetEventLeftTime(nullptr), -1);
  event.LeftTimeSpan = -60;
  EXPECT_EQ(pve.GetEventLeftTime(&event), -1) << "an event that opens later";
}

}  // namespace
