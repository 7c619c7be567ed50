// The campaign map's own logic over the shipped tables: which rows a section's list shows for a progress,
// the level numbers, the enemies the details show, the event times, and the globe's turning and points.

#include <gtest/gtest.h>

#include "base/Format.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/LevelWaves.h"
#include "campaign/PVEManager.h"
#include "campaign/screens/GlobeController.h"
#include "campaign/screens/GlobeManager.h"
#include "campaign/screens/LevelSelectUI.h"
#include "campaign/screens/LevelSlot.h"
#include "campaign/screens/MapDetailUI.h"
#include "campaign/screens/PveMap.h"
#include "campaign/screens/PveMapNode.h"
#include "campaign/screens/PveMapNodeObj.h"
#include "collection/model/CollectionFixture.h"
#include "collection/model/MonsterInfo.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameTime.h"
#include "support/battle/ContentBattle.h"
#include "textidx/CampaignMap.h"

namespace {

using TorvProtocol::PassLevelInfo;

// The tests share one PVEManager, write a progress into it through WonUpTo or by setting its
// fields, and then read back what the list would show through Rows. Nothing here draws a screen:
// the rows come out as plain data.
class CampaignMap : public collectiontest::CollectionFixture {
 protected:
  // PVEManager::getInst hands out one manager for the whole run, so progress from an earlier test
  // would still be in it. The last shown section and level are cleared separately, because the
  // list compares them with the highest level to decide what is new.
  CampaignMap() {
    pve.Forget();
    pve.lastHighestSid = 0;
    pve.lastHeighestLv.clear();
  }

  // The progress after winning every level up to `last` (in table order) of the first sections.
  void WonUpTo(const std::string& highest, const std::vector<std::string>& won, int32_t story) {
    // Each id in `won` gets the same passed record. The table may leave levels out: the hard
    // list's test starts at 1_1_1 without 1_1_0, and the progress still comes out right.
    PVEManager::PassTable table;
    for (const std::string& id : won)
      table[id] = PassLevelInfo{id, 1, "1#1#1"};
    // `highest` is the last level won, not the one now open. The manager moves on from it by
    // itself: "1_1_3" in gives an m_HighestLevelId of "1_1_4", which the first test asserts before
    // it relies on it.
    pve.UpdateProgressInfo(highest, story, table);
  }

  // The list's rows as "1_1_2" for a level and "story 1" for a story.
  std::vector<std::string> Rows(int32_t sid, bool hard) {
    // The plan also answers whether something waits for its unlock animation, so one call yields
    // both the rows and the unlock fields below.
    const LevelSelectUI::Plan plan = LevelSelectUI::PlanNormalList(sid, hard, pve);
    std::vector<std::string> rows;
    // A row with a story is taken as a story; any other row must carry a level, which is read
    // without a check.
    for (const LevelSelectUI::Row& row : plan.rows)
      rows.push_back(row.story ? "story " + std::to_string(row.story->StoryID) : row.level->LId);
    // Each call overwrites both fields, so a test has to check them after the Rows call they
    // belong to and before the next one.
    unlock = plan.unlockLvId;
    unlockStory = plan.unlockStory;
    return rows;
  }

  // Members are built in this order, so the packed content is in place before the next line first
  // asks for the manager, and it is torn down after the members below it.
  battletest::PackedContent content{battletest::PackedContent::Folder()};
  PVEManager& pve = *PVEManager::getInst();
  std::string unlock;
  bool unlockStory = false;
};

using Ids = std::vector<std::string>;

// The same progress is planned twice, and the second time just the level last shown as new
// differs. That isolates the rule that a newly reached level is held back from the rows while its
// id is reported for the animation.
TEST_F(CampaignMap, ASectionsListStopsAtTheHighestLevelAndSkipsTheTrainingLevels) {
  WonUpTo("1_1_3", {"1_1_0", "1_1_1", "1_1_2", "1_1_3"}, 0);
  ASSERT_EQ(pve.m_HighestLevelId, "1_1_4");
  pve.lastHeighestLv = "1_1_4";  // the list showed 1_1_4 as new already
  EXPECT_EQ(Rows(1, false), (Ids{"1_1_1", "1_1_2", "1_1_3", "1_1_4"})) << "1_1_0 and 0_0_0 never get a row";
  EXPECT_TRUE(unlock.empty());

  // Shown last as new was 1_1_3: 1_1_4 waits for its unlock animation instead of a row.
  pve.lastHeighestLv = "1_1_3";
  // The highest level is 1_1_4 but 1_1_3 was shown last, so the list is one row shorter than above
  // and the missing row's id turns up in `unlock`.
  EXPECT_EQ(Rows(1, false), (Ids{"1_1_1", "1_1_2", "1_1_3"}));
  EXPECT_EQ(unlock, "1_1_4");
  EXPECT_FALSE(unlockStory);

  // A section not reached yet lists nothing: its first level is locked.
  EXPECT_TRUE(Rows(2, false).empty());
}

// Three states of one story are walked through in order: unread but already shown, unread and new,
// and read. All the levels of section 1 are won throughout, so the changes come from the story
// fields and the last shown entry.
TEST_F(CampaignMap, TheStoryAfterASectionsLastLevelEndsTheListUntilItIsRead) {
  const Ids section1{"1_1_0", "1_1_1", "1_1_2", "1_1_3", "1_1_4", "1_1_5"};
  WonUpTo("1_1_5", section1, 0);
  // This field holds either a level id or a story id, and the flag on the next line says which.
  // "1" with the flag set means that story 1 was already shown as new, so it gets its row without
  // an animation.
  pve.lastHeighestLv = "1";
  pve.lastHeighestStory = true;
  EXPECT_EQ(Rows(1, false), (Ids{"1_1_1", "1_1_2", "1_1_3", "1_1_4", "1_1_5", "story 1"}))
      << "the unread story is shown as the next thing to do";
  // Winning all of section 1 is not enough: section 2 stays locked for as long as story 1 is
  // unread.
  EXPECT_TRUE(pve.CheckSectionIsLock(2));

  // Last shown as new was a level: the story is new and slides in.
  pve.lastHeighestLv = "1_1_5";
  pve.lastHeighestStory = false;
  // Five rows instead of six: the story is left out here and reported through `unlock` and
  // `unlockStory`, the same way as a new level. The id alone would be ambiguous, so the flag has
  // to be checked with it.
  EXPECT_EQ(Rows(1, false), (Ids{"1_1_1", "1_1_2", "1_1_3", "1_1_4", "1_1_5"}));
  EXPECT_EQ(unlock, "1");
  EXPECT_TRUE(unlockStory);

  // Read: the story stays in the list and the next section's first level opens.
  pve.m_HighestStoryID = 1;
  // The last shown entry is still level 1_1_5, as in the step before, yet the story now has its
  // row. Once it is read, it no longer counts as new.
  EXPECT_EQ(Rows(1, false), (Ids{"1_1_1", "1_1_2", "1_1_3", "1_1_4", "1_1_5", "story 1"}));
  EXPECT_FALSE(pve.CheckSectionIsLock(2));
}

TEST_F(CampaignMap, TheHardListShowsTheHardSectionAndNeverAnimates) {
  WonUpTo("1_1_3", {"1_1_1", "1_1_2", "1_1_3"}, 0);
  // No hard level is in the won table, so this is the starting point of the hard progress,
  // independent of the normal levels won.
  ASSERT_EQ(pve.m_HighestHardLvId, "1_1001_1");
  // This lags behind the highest level 1_1_4, the situation that held a row back in the normal
  // list. The hard list must leave `unlock` empty all the same.
  pve.lastHeighestLv = "1_1_1";
  EXPECT_EQ(Rows(1, true), (Ids{"1_1001_1"})) << "the first hard level is reached from the start";
  EXPECT_TRUE(unlock.empty());
}

TEST_F(CampaignMap, LevelNumbers) {
  // The label comes from the text table rather than being written out here, so the expected
  // strings follow the loaded language.
  const std::string hard = TextManager::GetInstance().GetText(TextIdx::LevelSelect_Label_Hard);
  struct Case {
    std::string id;
    bool isEvent, isHard;
    std::string shown;
  };
  // The shown number is the section and the level. A hard section numbered from 1000 drops the
  // thousand, so 1_1002_3 reads 2-3, while 1_3_4 marked as hard keeps its 3. Ids with a fourth
  // part, as later waves have, and event levels get an empty text.
  for (const Case& c :
       {Case{"1_2_3", false, false, "2-3"}, Case{"1_1_2", false, false, "1-2"},
        Case{"1_1002_3", false, true, hard + ": 2-3"}, Case{"1_3_4", false, true, hard + ": 3-4"},
        Case{"1_1002_3_1", false, true, ""}, Case{"100_101_1", true, false, ""}})
    EXPECT_EQ(LevelSlot::GetLevelID(c.id, c.isEvent, c.isHard), c.shown) << c.id;
}

// Builds an enemy list in the order the details screen works on. The icons come from the caller
// and the drop ids are numbered here, so a test can look at either one.
std::vector<std::shared_ptr<MonsterInfo>> Enemies(const std::vector<int32_t>& icons) {
  std::vector<std::shared_ptr<MonsterInfo>> list;
  // Halving the running number gives pairs of equal drop ids: 10, 11, 12, 13 become 5, 5, 6, 6.
  // Four enemies therefore contain duplicates to be removed.
  int32_t drop = 10;
  for (int32_t icon : icons)
    list.push_back(std::make_shared<MonsterInfo>(1, 1, 1, icon, drop++ / 2, "1_1_1", true));
  // The stable sort keeps enemies with equal icons in the order they were added. The drop id check
  // below depends on that, because its four icons are all the same.
  std::stable_sort(list.begin(), list.end(), MapDetailUI::CompareEnemyIcon);
  return list;
}

TEST_F(CampaignMap, TheDetailsShowEnemiesByIconAndSkipIconZero) {
  const auto mixed = Enemies({0, 2, 0, 1});
  // The result holds positions in the sorted list, not icons, and -1 marks a slot without an
  // enemy. A slot has to be tested for -1 before it is used as an index.
  const std::vector<int32_t> shown = MapDetailUI::ShownEnemySlots(mixed);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(mixed.at(static_cast<size_t>(shown[0]))->Icon(), 1);
  EXPECT_EQ(mixed.at(static_cast<size_t>(shown[1]))->Icon(), 2);
  EXPECT_EQ(shown[2], -1) << "the third slot is empty";
  // Icon 0 is skipped while another icon exists, but a list with nothing else still fills one
  // slot, so the details do not look empty. The second zero is not shown.
  EXPECT_EQ(MapDetailUI::ShownEnemySlots(Enemies({0, 0})), (std::vector<int32_t>{0, -1, -1}))
      << "with only icon 0, the first one shows";
  // The result has three entries even for an empty list, so a caller can walk the slots without
  // asking for the size.
  EXPECT_EQ(MapDetailUI::ShownEnemySlots({}), (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(MapDetailUI::DistinctDropIds(Enemies({3, 3, 3, 3})), (std::vector<int32_t>{5, 6}))
      << "drop ids once each, in list order";
}

// CollectEnemies does two things: it returns the enemies and it records the level in
// BattleStatsManager as the one to play. Both levels are collected in a row to show that the
// record follows the last call.
TEST_F(CampaignMap, TheLevelShownIsTheOneTheBattlePlaysEvenWithoutAMonsterList) {
  const ConfigLib::LevelData* level = ConfigLib::ConfigLibInterface::Instance().GetPveLevelData("1_1_4");
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(MapDetailUI::CollectEnemies(*level).empty());
  EXPECT_EQ(BattleStatsManager::instance().PveLevelId(), "1_1_4");

  // A copy, because clearing the monsters in the row itself would change the shared table for
  // whatever reads it afterwards.
  ConfigLib::LevelData empty = *ConfigLib::ConfigLibInterface::Instance().GetPveLevelData("1_1_2");
  empty.Monsters.clear();
  EXPECT_TRUE(MapDetailUI::CollectEnemies(empty).empty());
  // The id is recorded even when there are no enemies to return. Leaving early on an empty list
  // would keep 1_1_4 here, and the battle would play a different level from the one on screen.
  EXPECT_EQ(BattleStatsManager::instance().PveLevelId(), "1_1_2") << "not the level viewed before";
}

// A level's waves: the level, then the rows its "next" names, up to "none", a name that no row has, or a wave
// without monsters.
TEST_F(CampaignMap, ALevelsWavesFollowTheNamesOfTheNextRows) {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const ConfigLib::LevelData* shipped = tables.GetPveLevelData("1_1_2");
  ASSERT_NE(shipped, nullptr);
  struct Case {
    const char* name;
    std::string next;
    bool monsters;
    std::vector<std::string> waves;  // ids, "+" marking a later wave
  };
  // Each case changes the level's next name or empties its monsters, and everything else stays as
  // shipped. In the last one the first wave itself has no monsters, so the list is empty although
  // a next level is named.
  const Case cases[] = {
      {"the shipped level and its second wave", shipped->NextLevel, true, {"1_1_2", "1_1_2_2+"}},
      {"another level named next", "1_1_3", true, {"1_1_2", "1_1_3+"}},
      {"none, in any case", "NONE", true, {"1_1_2"}},
      {"nothing named", "", true, {"1_1_2"}},
      {"a name no row has", "9_9_9", true, {"1_1_2"}},
      {"no monsters", shipped->NextLevel, false, {}},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the table untouched. The rows after the first are still
    // looked up in the table by name.
    ConfigLib::LevelData level = *shipped;
    level.NextLevel = c.next;
    if (!c.monsters) level.Monsters.clear();
    std::vector<std::string> waves;
    for (const LevelWave& wave : LevelWaves(tables, level)) {
      EXPECT_FALSE(wave.monsters.empty()) << c.name;
      EXPECT_FALSE(wave.file.empty()) << c.name;
      // Id, order and the later-wave flag are folded into one string, so a single comparison
      // covers all three. The first wave carries no "+", the following ones do.
      waves.push_back(wave.lid + (wave.sublevel ? "+" : ""));
    }
    EXPECT_EQ(waves, c.waves) << c.name;
  }
}

// Covers the two reasons an event can be closed, no tries left and no time left, each with the
// other reason ruled out.
TEST_F(CampaignMap, EventTimes) {
  TorvProtocol::OpenEventData allDay;
  allDay.EventId = 7;
  allDay.EventName = "Festival";
  allDay.OpenTime = "-1";
  allDay.LeftTimes = -1;
  EventTimeData unlimited(allDay);
  EXPECT_TRUE(unlimited.Allday);
  EXPECT_TRUE(unlimited.EventAvalaible()) << "-1 tries is no limit";
  // Zero means used up, in contrast to the -1 above. The event is still open all day, so the tries
  // alone make it unavailable.
  allDay.LeftTimes = 0;
  EXPECT_FALSE(EventTimeData(allDay).EventAvalaible());

  // The copy brings along zero tries, so they are set to 3 below. Otherwise the event would be
  // unavailable for that reason and the time would not be tested.
  TorvProtocol::OpenEventData timed = allDay;
  timed.OpenTime = "10:00";
  timed.LeftTimes = 3;
  timed.LeftTimeSpan = -5;
  EventTimeData closed(timed);
  EXPECT_FALSE(closed.EventAvalaible()) << "no time left known";
  // The negative span of -5 is shown as 0 in the timeout text; no minus sign reaches the player.
  EXPECT_EQ(closed.GetTimeText(), base::Format(TextManager::GetInstance().GetText("Event_Label_TimeOut"), 0));
  EXPECT_TRUE(closed.TimeOut);
}

// The text follows m_TweenValue, which the test sets directly instead of letting time pass.
TEST(CountingText, ShowsTheWholePartOfItsValue) {
  TextTweenData tween(0, 40, "", "+{0} XP");
  // At the start value the text is a bare 0, without the format around it.
  EXPECT_EQ(tween.GetTweenString(), "0");
  tween.m_TweenValue = 12.9f;
  // 12.9 becomes 12, so the counter does not show a number before it is reached. For -3.7,
  // rounding down would give -4; cutting off the fraction gives -3, and the plus sign belongs to
  // the format.
  EXPECT_EQ(tween.GetTweenString(), "+12 XP");
  tween.m_TweenValue = -3.7f;
  EXPECT_EQ(tween.GetTweenString(), "+-3 XP") << "towards zero";
}

// A globe with three points a quarter turn apart, small enough that every position can be worked
// out by hand.
class Globe : public ::testing::Test {
 protected:
  Globe() {
    engine::SceneObject& object = scene.Create("Globe");
    // The size sets the sphere's radius: 200 across gives 100, which is where the 100s in the
    // position checks come from.
    object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
    globe = &object.AddComponent<GlobeController>();
    globe->m_Globe = &object;
    // Must agree with the number of points made below, which carry the numbers 0 to 2.
    globe->m_MaxRandomPos = 3;
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& point = scene.Create("globePt (" + std::to_string(i) + ")", &object);
      point.AddComponent<engine::RectTransform>();
      // Longitudes 0, 90 and 180, in the order of the numbers in the names.
      point.AddComponent<GlobePoint>().m_Longitude = 90.0f * static_cast<float>(i);
    }
  }
  // The scene owns the globe and its points; `globe` is a plain pointer into it and is valid only
  // as long as the scene.
  engine::Scene scene;
  GlobeController* globe = nullptr;
};

TEST_F(Globe, CoastingSlowsDownAndNeverTurnsBack) {
  globe->m_XDriftSpeed = globe->m_XDriftSpeedInit = 40;
  float last = globe->RotationY();
  // Sixty frames of a thirtieth of a second make two seconds. By then the speed must be under a
  // tenth of the starting 40, that is under 4, but not yet zero.
  for (int frame = 0; frame < 60; ++frame) {
    globe->Coast(1.0f / 30);
    EXPECT_LE(globe->RotationY(), last) << "a positive speed turns one way only";
    last = globe->RotationY();
  }
  EXPECT_LT(globe->m_XDriftSpeed, 40 * 0.1f);
  EXPECT_GT(globe->m_XDriftSpeed, 0);

  // A frame longer than a second would flip the speed: it stops instead.
  globe->Coast(1.5f);
  // Exactly zero, not nearly: the next step must leave the rotation unchanged to the last bit, as
  // the comparison below demands.
  EXPECT_EQ(globe->m_XDriftSpeed, 0);
  const float stopped = globe->RotationY();
  globe->Coast(1.0f / 30);
  EXPECT_EQ(globe->RotationY(), stopped);
}

// The order of the calls matters: the test takes the three points one after another, checks what
// is refused when none is left, and then frees them all.
TEST_F(Globe, PointsStandOnTheSphereAndAreHandedOutOnce) {
  EXPECT_TRUE(globe->IsNeoRotYValid({0, 0, 0})) << "no point in use";
  engine::SceneObject* front = globe->CreateNewGlobePoint(0);
  EXPECT_EQ(front->Name(), "globePt (0)");
  EXPECT_FLOAT_EQ(globe->PointPosition(*front).z, -100) << "longitude 0 faces the viewer";
  // Point 0 is in use, so the call answers with another free point instead of failing.
  engine::SceneObject* other = globe->CreateNewGlobePoint(0);
  EXPECT_NE(other, front) << "a point in use is not handed out again";
  // Unlike the call above, this one insists on the point asked for and throws when it is taken.
  // The check accepts std::out_of_range too, since that derives from std::logic_error.
  EXPECT_THROW(globe->CreatePvpGlobePoint(0), std::logic_error);
  EXPECT_THROW(globe->CreateNewGlobePoint(7), std::out_of_range);
  // -1 asks for no particular point and takes the last free one. The two refusals below need this
  // call before them.
  globe->CreateNewGlobePoint(-1);
  // Every point is taken: asking for one more is refused, not searched for ever.
  EXPECT_THROW(globe->CreateNewGlobePoint(1), std::out_of_range);
  EXPECT_THROW(globe->CreateEventGlobalPoint("globePt (2)"), std::out_of_range);
  // Frees the points for reuse but leaves their objects in the scene, which is why `front` can
  // still be read at the end.
  globe->ClearGlobePoints();
  EXPECT_EQ(globe->CreateEventGlobalPoint("globePt (2)")->Name(), "globePt (2)");

  // Turning the globe by a quarter brings longitude 90 to the front, the nearer way round.
  engine::SceneObject& quarter = *globe->m_Globe->Find("globePt (1)");
  const float target = globe->RotationToFront(quarter);
  // 270 would bring the same point to the front, but the globe would spin three quarters of a turn
  // to get there.
  EXPECT_FLOAT_EQ(target, -90);
  globe->SetRotationY(target);
  // The rotated position goes through sine and cosine, so a small tolerance is needed. The point
  // that was in front has moved to the side, at x = -100.
  EXPECT_NEAR(globe->PointPosition(quarter).z, -100, 1e-3);
  EXPECT_NEAR(globe->PointPosition(*front).x, -100, 1e-3);
}

// Alpha runs over the first zStartAlphaValue units: 50 of 100 reads the curve at 0.5, from 100 on
// the node is opaque, and a negative depth hides it. Scale runs the other way, so with an offset
// of 200 a depth of -200 reads its curve at 1 and a depth of 0 at 0, both times 0.8.
TEST(MapNode, FadesTowardsTheRimAndHidesBehindTheGlobe) {
  PveMapNodeObj node;
  node.zStartAlphaValue = 100;
  node.PosOffset = 200;
  EXPECT_EQ(node.GetAlpha(-1), 0);
  EXPECT_FLOAT_EQ(node.GetAlpha(50), node.m_AnimationAlphaCurve.Evaluate(0.5f));
  EXPECT_EQ(node.GetAlpha(100), 1);
  EXPECT_FLOAT_EQ(node.GetScale(-200), 0.8f * node.m_AnimationScaleCurve.Evaluate(1));
  EXPECT_FLOAT_EQ(node.GetScale(0), 0.8f * node.m_AnimationScaleCurve.Evaluate(0));
}

// Input is off while a new section grows in; a node taken away before it has grown must give it back.
TEST(MapNode, AnUnlockCutShortGivesTheInputBack) {
  // Deactivating and destroying are two separate ways out of a running animation, and each has to
  // restore the input by itself.
  for (const bool destroy : {false, true}) {
    engine::Scene scene;
    engine::SceneObject& object = scene.Create("Node");
    auto& node = object.AddComponent<PveMapNodeObj>();
    node.PlayUnlockAnim(false, 1);
    // Without this the last check would prove nothing, since the input would have been on all
    // along. The switch is global, so a lost one would block the whole game.
    ASSERT_FALSE(engine::EventSystem::InputEnabled());
    if (destroy)
      engine::DestroyImmediate(object);
    else
      object.SetActive(false);
    EXPECT_TRUE(engine::EventSystem::InputEnabled()) << (destroy ? "destroyed" : "deactivated");
  }
}

// Each node of the flat map takes its own section's record: the records are kept one a section for the run.
TEST_F(CampaignMap, TheFlatMapsNodesStandForTheAreasSections) {
  engine::Scene scene;
  engine::SceneObject& map = scene.Create("Map");
  for (int i = 0; i < 2; ++i)
    scene.Create("Node" + std::to_string(i), &map).AddComponent<PveMapNodeObj>();
  auto& flat = map.AddComponent<PveMap>();
  std::vector<int32_t> clicked;
  // The event calls a member function on an object, so the listener needs a type of its own. It
  // writes through a pointer into `clicked`, which has to outlive it.
  struct Listener {
    std::vector<int32_t>* sids;
    void Heard(PveMapNode& node) { sids->push_back(node.Sid); }
  } listener{&clicked};
  // Has to be attached before SetAreaData, because the first section is chosen during that call.
  flat.OnMapNodeClicked.Add(&listener, &Listener::Heard);
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  const ConfigLib::AreaData& area = tables.GetPveAreaData(1);
  const std::vector<int>& sids = *tables.GetSidListByAid(1);
  // Asked for before the map is filled, so the map must pick up a record that already exists.
  // Comparing addresses below shows that the level list and the map share one object rather than
  // two equal ones.
  PveMapNode* listed = PveMapNode::ForSection(sids.at(0));  // as the level list holds it
  flat.SetAreaData(area);
  EXPECT_EQ(&flat.m_PveMapNodeUIs.at(0)->MapNode(), listed);
  EXPECT_EQ(flat.m_PveMapNodeUIs.at(0)->MapNode().Sid, sids.at(0));
  EXPECT_EQ(flat.m_PveMapNodeUIs.at(1)->MapNode().Sid, sids.at(1));
  EXPECT_EQ(&flat.m_PveMapNodeUIs.at(1)->MapNode(), PveMapNode::ForSection(sids.at(1)));
  // Filling the map must not write a section's number into the record of section 0.
  EXPECT_EQ(PveMapNode::ForSection(0)->Sid, 0);
  // Choosing the first node raises the event twice, both times for the first section. Listeners
  // must cope with the repetition.
  EXPECT_EQ(clicked, (std::vector<int32_t>{sids.at(0), sids.at(0)})) << "the first node is chosen";
}

// The target is the node's position negated, limited to half of what the map has beyond the
// screen. A map of 2000 on a screen of 1000 can move (2000 - 1000) / 2 = 500 either way, so a node
// at 900 wants -900 and gets -500.
TEST(FlatMap, ASnapStopsAtTheMapsEdges) {
  EXPECT_FLOAT_EQ(PveMap::SnapTarget(-100, 2000, 1000), 100)
      << "inside the bounds: the node comes to the middle";
  EXPECT_FLOAT_EQ(PveMap::SnapTarget(900, 2000, 1000), -500) << "near the edge: only as far as the edge";
  EXPECT_FLOAT_EQ(PveMap::SnapTarget(-900, 2000, 1000), 500);
  // Here the half is (600 - 1000) / 2 = -200, so the two bounds have crossed. The target 0 is
  // first raised to 200 and then lowered to -200 by the bound applied last.
  EXPECT_FLOAT_EQ(PveMap::SnapTarget(0, 600, 1000), -200)
      << "narrower than the screen: the second bound wins";
}

TEST(GlobeDecor, AtMostFivePlayAndOneIsTakenAFrame) {
  engine::Scene scene;
  engine::SceneObject& root = scene.Create("NewEarth");
  // Seven is two more than may play together, so the limit shows as two that stay idle.
  for (int i = 0; i < 7; ++i) {
    auto& animation = scene.Create("Hand" + std::to_string(i), &root).AddComponent<engine::Animation>();
    engine::AnimationClip idle;
    idle.name = GlobeManager::kIdleClip;
    idle.length = 1;
    // Set to loop on purpose: Init has to change it, and a clip that already played once would
    // hide a missing change.
    idle.wrap = engine::WrapMode::eLoop;
    animation.AddClip(idle);
  }
  GlobeManager& manager = *GlobeManager::getInst();
  manager.Init(&root);
  EXPECT_EQ(manager.Idle(), 7u);
  EXPECT_EQ(root.Child(0).GetComponent<engine::Animation>()->GetClip(GlobeManager::kIdleClip)->wrap,
            engine::WrapMode::eOnce)
      << "the idle clip plays once";
  // Each call takes at most one from the idle ones, whatever the time step; with a step of zero
  // the count still rises by one.
  manager.OnUpdate(0);
  EXPECT_EQ(manager.Playing(), 1u);
  // Ten further calls would be enough for all seven, so stopping at five is the limit at work.
  for (int frame = 0; frame < 10; ++frame)
    manager.OnUpdate(0);
  EXPECT_EQ(manager.Playing(), 5u);
  EXPECT_EQ(manager.Idle(), 2u);
  // After the longest wait every scheduled one plays; none is taken back while it plays.
  manager.OnUpdate(6);
  EXPECT_EQ(manager.Playing(), 5u);
  EXPECT_TRUE(root.Child(0).GetComponent<engine::Animation>()->Enabled());
  // The manager outlives this test while the scene ends with it, so its hold on the animations is
  // dropped first.
  manager.Clear();
  EXPECT_EQ(manager.Playing(), 0u);
}

}  // namespace
