// The level list over the game's own templates and tables: a new level slides in on its timeline behind the
// click blocker, and a finished story is reported as read, whose reply lists what lies beyond it.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/dialogue/DialogueManager.h"
#include "campaign/PVEManager.h"
#include "campaign/screens/LevelSelectUI.h"
#include "campaign/screens/LevelSlot.h"
#include "campaign/screens/MapDetailUI.h"
#include "campaign/screens/PveMapNode.h"
#include "collection/model/MonsterInfo.h"
#include "collection/ui/ItemSlotBase.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/PveCommands.h"
#include "support/PostCounter.h"
#include "support/battle/ContentBattle.h"
#include "ui/ContentFixture.h"
#include "ui/boxes/Masks.h"

namespace {

using TorvProtocol::PassLevelInfo;

class LevelList : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    engine::ServiceSet set = engine::Services::Installed();
    set.web = &web;
    m_WithWeb.emplace(set);
    pve.Forget();
    pve.lastHighestSid = 0;
    pve.lastHeighestLv.clear();
    pve.m_HighestStoryID = 0;
  }
  void TearDown() override {
    NetworkEngine::instance().ResetForTests();  // no bug report left on the way through the test's web client
    m_WithWeb.reset();
    ContentFixture::TearDown();
  }
  void Won(const std::string& highest, const std::vector<std::string>& ids) {
    PVEManager::PassTable table;
    for (const std::string& id : ids)
      table[id] = PassLevelInfo{id, 1, "1#1#1"};
    pve.UpdateProgressInfo(highest, pve.m_HighestStoryID, table);
  }
  LevelSelectUI& List() {
    LevelSelectUI* list = Registry().CreateMenu<LevelSelectUI>(true);
    EXPECT_NE(list, nullptr);
    return *list;
  }
  // The top row's level id, or "story N".
  static std::string Top(LevelSelectUI& list) {
    for (engine::SceneObject* row : list.m_SlotGroup->Children()) {
      if (!row->ActiveSelf() || row->IsDestroying()) continue;
      if (auto* story = row->GetComponent<StorySlot>())
        return "story " + std::to_string(story->StoryData()->StoryID);
      if (auto* level = row->GetComponent<LevelSlot>()) return level->LevelData()->LId;
    }
    return {};
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  PVEManager& pve = *PVEManager::getInst();
  testsupport::PostCounter web;
  std::optional<engine::ScopedServices> m_WithWeb;
};

TEST_F(LevelList, ANewLevelSlidesInBehindTheClickBlocker) {
  Won("1_1_3", {"1_1_1", "1_1_2", "1_1_3"});
  pve.lastHeighestLv = "1_1_3";
  LevelSelectUI& list = List();
  list.RefreshNormalUI(PveMapNode::ForSection(1), false);
  EXPECT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.unlockLvId, "1_1_4");
  EXPECT_TRUE(ClickMaskUI::IsLoaded()) << "taps wait for the animation";
  Run(1.0f);
  EXPECT_EQ(list.RowCount(), 3) << "the rows move down first";
  Run(0.9f);
  EXPECT_EQ(list.RowCount(), 4);
  EXPECT_EQ(Top(list), "1_1_4") << "the new level stands at the top";
  EXPECT_FALSE(ClickMaskUI::IsLoaded());
  EXPECT_EQ(pve.lastHeighestLv, "1_1_4") << "it is the last shown new item now";

  // Shown again, it is no longer new: the list is built at once.
  list.RefreshNormalUI(PveMapNode::ForSection(1), false);
  EXPECT_EQ(list.RowCount(), 4);
  EXPECT_FALSE(ClickMaskUI::IsLoaded());
}

// A list hidden while a new item comes in lifts the click blocker at once and brings the item in when it
// shows again; one deactivated or built anew meanwhile must not leave the blocker behind either.
TEST_F(LevelList, AnUnlockCutShortLetsTheTapsThrough) {
  Won("1_1_3", {"1_1_1", "1_1_2", "1_1_3"});
  pve.lastHeighestLv = "1_1_3";
  pve.m_CurPveMapNode = PveMapNode::ForSection(1);
  LevelSelectUI& list = List();
  list.RefreshNormalUI(PveMapNode::ForSection(1), false);
  Run(0.8f);
  list.SetVisible(false);  // the details opened over it
  EXPECT_FALSE(ClickMaskUI::IsLoaded());
  Run(3.0f);
  EXPECT_FALSE(ClickMaskUI::IsLoaded());
  list.SetVisible(true);  // back from the details
  Run(0.1f);
  EXPECT_TRUE(list.IsUnlocking()) << "the new level comes in now";
  Run(2.0f);
  EXPECT_FALSE(ClickMaskUI::IsLoaded());
  EXPECT_EQ(Top(list), "1_1_4");

  for (const bool deactivate : {true, false}) {
    SCOPED_TRACE(deactivate ? "deactivated" : "built anew");
    pve.lastHeighestLv = "1_1_3";
    list.RefreshNormalUI(PveMapNode::ForSection(1), false);
    ASSERT_TRUE(list.IsUnlocking());
    Run(0.8f);  // the rows are moving down
    if (deactivate) {
      list.Object().SetActive(false);
      EXPECT_FALSE(ClickMaskUI::IsLoaded());
      list.Object().SetActive(true);
      EXPECT_EQ(pve.lastHeighestLv, "1_1_3") << "the new level was never shown";
    }
    list.RefreshNormalUI(PveMapNode::ForSection(1), false);
    EXPECT_TRUE(list.IsUnlocking()) << "it comes in again";
    Run(2.0f);
    EXPECT_FALSE(ClickMaskUI::IsLoaded());
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(Top(list), "1_1_4");
  }
}

// The scale-in mode follows the layout's curve; a mode the list does not know places the row at once but
// keeps the routine's timing.
TEST_F(LevelList, UnlockModes) {
  Won("1_1_3", {"1_1_1", "1_1_2", "1_1_3"});
  LevelSelectUI& list = List();
  list.UnlockAnimMode = 1;
  list.UnlockLvCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);  // full size from the start
  pve.lastHeighestLv = "1_1_3";
  list.RefreshNormalUI(PveMapNode::ForSection(1), false);
  Run(1.3f);  // the rows have moved; the new row is coming in
  engine::SceneObject* last = list.m_SlotGroup->Children().back();
  EXPECT_EQ(last->GetComponent<LevelSlot>()->LevelData()->LId, "1_1_4") << "drawn over the others";
  EXPECT_FLOAT_EQ(last->LocalScale().x, list.m_LevelSlot->LocalScale().x);
  Run(0.6f);
  EXPECT_FALSE(list.IsUnlocking());

  list.UnlockAnimMode = 3;
  pve.lastHeighestLv = "1_1_3";
  list.RefreshNormalUI(PveMapNode::ForSection(1), false);
  Run(1.3f);
  EXPECT_TRUE(list.IsUnlocking()) << "it waits the show time";
  Run(0.6f);
  EXPECT_FALSE(list.IsUnlocking());
  EXPECT_EQ(Top(list), "1_1_4");
}

TEST_F(LevelList, AFinishedStoryIsReportedAndItsReplyOpensTheNextSection) {
  Won("1_1_5", {"1_1_1", "1_1_2", "1_1_3", "1_1_4", "1_1_5"});
  pve.lastHeighestLv = "1";
  pve.lastHeighestStory = true;
  LevelSelectUI& list = List();
  list.RefreshNormalUI(PveMapNode::ForSection(1), false);
  ASSERT_EQ(Top(list), "story 1");
  EXPECT_TRUE(pve.CheckSectionIsLock(2));

  // The story's dialogue ends while the list shows.
  pve.m_CurStoryData = &ConfigLib::ConfigLibInterface::Instance().GetStoryByLevelID("1_1_5")->front();
  ASSERT_TRUE(DialogueManager::Instance()->OnAllFinished);
  DialogueManager::Instance()->OnAllFinished(9);
  int reads = 0;
  for (const auto& request : NetworkEngine::instance().TorvRequests()) {
    if (const auto* read = dynamic_cast<const TorvProtocol::R_PveReadStory*>(request.get()))
      reads += read->cID == 1;
  }
  EXPECT_EQ(reads, 1) << "the read is sent";

  TorvProtocol::R_PveReadStory reply;
  reply.cID = 1;
  reply.Respond(nlohmann::ordered_json{{"o", 1}, {"r", 0}, {"d", nlohmann::ordered_json::object()}});
  NetworkGame::ResponsePveReadStory(reply);
  EXPECT_EQ(pve.m_HighestStoryID, 1);
  EXPECT_FALSE(pve.CheckSectionIsLock(2)) << "the story opened the next section";
  EXPECT_EQ(list.RowCount(), 6) << "the list was built again with the story read";

  // Hidden, the list reports nothing.
  list.SetVisible(false);
  EXPECT_FALSE(DialogueManager::Instance()->OnAllFinished);
}

}  // namespace

// Listing a section puts the details away: details that were not showing are never shown on the way (an
// empty panel would flash), while open ones close.
TEST_F(LevelList, ListingASectionNeverShowsDetailsThatWereNotOpen) {
  Won("1_1_3", {"1_1_1", "1_1_2", "1_1_3"});
  pve.lastHeighestLv = "1_1_4";
  LevelSelectUI& list = List();
  list.RefreshNormalUI(PveMapNode::ForSection(1), false);
  ASSERT_NE(Registry().FindMenu<MapDetailUI>(), nullptr) << "the details are made for later";
  EXPECT_FALSE(Registry().IsMenuEnabled<MapDetailUI>());

  Registry().CreateMenu<MapDetailUI>(true);
  ASSERT_TRUE(Registry().IsMenuEnabled<MapDetailUI>());
  list.RefreshNormalUI(PveMapNode::ForSection(1), false);
  Run(1.0f);
  EXPECT_FALSE(Registry().IsMenuEnabled<MapDetailUI>()) << "open details close";
}

// The mode switch belongs to a section's levels: the hard choice lists the section's hard levels under the
// section's own title and the pill names the mode; over the events and an event's levels it is gone.
TEST_F(LevelList, TheModeSwitchListsTheHardLevelsAndStandsOverASectionOnly) {
  Won("1_1_3", {"1_1_1", "1_1_2", "1_1_3"});
  pve.lastHeighestLv = "1_1_4";
  LevelSelectUI& list = List();
  pve.m_CurPveMapNode = PveMapNode::ForSection(1);
  list.RefreshNormalUI(pve.m_CurPveMapNode, false);
  ASSERT_NE(list.m_ModeToggle, nullptr) << "the layout binds the switch";
  EXPECT_TRUE(list.m_ModeToggle->ActiveSelf());
  EXPECT_TRUE(list.BtnCurMode_Normal->ActiveSelf());
  EXPECT_FALSE(list.BtnCurMode_Hard->ActiveSelf());
  list.m_SectionName->SetText("-");

  list.ClickSelectMode();
  EXPECT_TRUE(list.ModeSelectBtns->ActiveSelf()) << "the switch opens its choices";
  list.ClickHardBtn();
  EXPECT_TRUE(pve.InHardMode);
  EXPECT_FALSE(list.ModeSelectBtns->ActiveSelf());
  EXPECT_EQ(Top(list), "1_1001_1") << "only the first hard level is open";
  EXPECT_EQ(list.RowCount(), 1);
  EXPECT_EQ(list.m_SectionName->Text(),
            TextManager::GetInstance().GetText(
                ConfigLib::ConfigLibInterface::Instance().GetSectionDataBySid(1)->Name))
      << "the section's own title";
  EXPECT_TRUE(list.BtnCurMode_Hard->ActiveSelf());
  EXPECT_FALSE(list.BtnCurMode_Normal->ActiveSelf());

  // A list built in the normal mode by another way (a node tapped after leaving the map) names it again.
  list.RefreshNormalUI(pve.m_CurPveMapNode, false);
  EXPECT_TRUE(list.BtnCurMode_Normal->ActiveSelf());
  EXPECT_FALSE(list.BtnCurMode_Hard->ActiveSelf());

  list.ClickSelectMode();
  list.RefreshEventSectionUI();
  EXPECT_FALSE(list.m_ModeToggle->ActiveSelf()) << "no switch over the events";
  EXPECT_FALSE(list.ModeSelectBtns->ActiveSelf());
  list.RefreshNormalUI(pve.m_CurPveMapNode, false);
  EXPECT_TRUE(list.m_ModeToggle->ActiveSelf());
  list.RefreshEventLevelUI(TorvProtocol::OpenEventData{});
  EXPECT_FALSE(list.m_ModeToggle->ActiveSelf()) << "nor over an event's levels";
  pve.InHardMode = false;
}

// The details list the items of the level's repeat reward and of its enemies' drops, each once; a level that
// drops no items says so in the grid's place.
TEST_F(LevelList, TheDetailsListTheItemsALevelCanDrop) {
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  MapDetailUI& details = *Registry().CreateMenu<MapDetailUI>(true);
  // The level's repeat reward and its enemy's drops both hold the same three manuals.
  details.RefreshNormal(nullptr, tables.GetPveLevelData("1_1_4"), "");
  Run(0.5f);
  int32_t shown = 0;
  for (engine::SceneObject* slot : details.m_GridLayoutGroup->Children())
    shown += slot->ActiveSelf() && slot->GetComponent<ItemSlotBase>();
  EXPECT_EQ(shown, 3) << "each item once";
}

// A level's details show as many of its enemies as it fields, up to their three slots: every monster of a
// level file carries the number by which the details order it, and one without a number is never shown.
TEST_F(LevelList, EveryLevelsDetailsShowTheEnemiesItFields) {
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  std::vector<std::string> ids = tables.GetAllPveLevelIds(false);
  const std::vector<std::string> events = tables.GetAllPveLevelIds(true);
  ids.insert(ids.end(), events.begin(), events.end());
  ASSERT_NE(std::find(ids.begin(), ids.end(), "100_101_1"), ids.end());
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    const auto enemies = MapDetailUI::CollectEnemies(*tables.GetPveLevelData(id));
    const auto slots = MapDetailUI::ShownEnemySlots(enemies);
    const auto filled = std::count_if(slots.begin(), slots.end(), [](int32_t index) { return index >= 0; });
    EXPECT_EQ(filled, std::min<size_t>(enemies.size(), MapDetailUI::kShownEnemies));
  }
  // "Festival Fence" fights the first wave of "Stone Fence" alone: three monsters, all shown.
  MapDetailUI& details = *Registry().CreateMenu<MapDetailUI>(true);
  details.RefreshEvent(tables.GetPveLevelData("100_101_1"), "");
  Run(0.5f);
  std::vector<int32_t> shown;
  for (engine::SceneObject* slot : details.m_SlotGroup->Children()) {
    const auto* monster = slot->GetComponent<MonsterSlotBase>();
    if (slot->ActiveSelf() && monster && monster->mMonsterInfo())
      shown.push_back(monster->mMonsterInfo()->Id);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 1, 10})) << "Emberkit, Puddlepup and Thornling";
}

// The details are made hidden, flattened by their scale; their drop strip must still be where the items show.
TEST_F(LevelList, TheDropStripWaitsInPlaceWhileTheDetailsAreHidden) {
  MapDetailUI& details = *Registry().CreateMenu<MapDetailUI>(false);
  Run(3.0f);
  details.RefreshNormal(nullptr, ConfigLib::ConfigLibInterface::Instance().GetPveLevelData("1_1_4"), "");
  Run(1.0f);
  EXPECT_NEAR(details.m_GridLayoutGroup->GetComponent<engine::RectTransform>()->AnchoredPosition().x, 0, 1);
}

// An event level has no number, and its row's tab shows nothing in the number's place.
TEST_F(LevelList, AnEventLevelsRowLeavesItsNumberTabEmpty) {
  engine::SceneObject& row = m_Scene.Instantiate("LevelRow");
  auto* slot = row.GetComponent<LevelSlot>();
  ASSERT_NE(slot, nullptr);
  ConfigLib::LevelData event = *ConfigLib::ConfigLibInterface::Instance().GetPveLevelData("1_1_2");
  event.IsEvent = 1;
  slot->SetData(&event, nullptr, true);
  engine::SceneObject* number = row.Find("NumberTab/Number");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetComponent<engine::Label>()->Text(), "");
  for (engine::SceneObject* shown : number->Parent()->Children())
    EXPECT_TRUE(shown == number || !shown->ActiveSelf()) << shown->Name() << " shows on the tab";
}
