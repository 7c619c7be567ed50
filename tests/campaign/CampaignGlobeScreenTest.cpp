// The choice of battle and the campaign globe over the game's own layouts and tables: the map opens at the
// highest section with the sections reached as nodes, a tap selects, a new section grows in with the input
// held, the difficulty switch fades and ignores a second press, and the panel stack pops back to the choice.

#include <gtest/gtest.h>

#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/PVPManager.h"
#include "campaign/screens/GlobeController.h"
#include "campaign/screens/LevelSelectUI.h"
#include "campaign/screens/PveListController.h"
#include "campaign/screens/PveMapNode.h"
#include "campaign/screens/PveMapNodeObj.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/EventSystem.h"
#include "foundation/GameTime.h"
#include "shop/currency/CurrencyManager.h"
#include "support/PostCounter.h"
#include "support/battle/ContentBattle.h"
#include "textidx/CampaignMap.h"
#include "ui/ContentFixture.h"

namespace {

using TorvProtocol::PassLevelInfo;

class CampaignGlobe : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    engine::ServiceSet set = engine::Services::Installed();
    set.web = &web;
    m_WithWeb.emplace(set);
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    pve.BindAccount(0);
    pve.lastHighestSid = 0;
    pve.lastHeighestLv.clear();
    pve.m_HighestStoryID = 0;
    pve.UnlockNewSid = 0;
    BattleStatsManager::instance().m_CurLevelData = nullptr;
  }
  void TearDown() override {
    m_WithWeb.reset();
    ContentFixture::TearDown();
  }
  void Won(const std::string& highest, const std::vector<std::string>& ids, int32_t story) {
    PVEManager::PassTable table;
    for (const std::string& id : ids)
      table[id] = PassLevelInfo{id, 1, "1#1#1"};
    pve.UpdateProgressInfo(highest, story, table);
  }
  // The choice of battle with the globe pushed on it, once its panel has opened.
  PveListController& OpenMap() {
    modes = Registry().CreateMenu<ScreenHandler_SelectBattleModeUI>(true);
    EXPECT_NE(modes, nullptr);
    modes->OnClickPveBtn(nullptr, nullptr);
    Run(1.0f);
    EXPECT_NE(PveListController::Instants, nullptr);
    return *PveListController::Instants;
  }
  static std::vector<int32_t> Sections(const PveListController& map) {
    std::vector<int32_t> sids;
    for (PveMapNodeObj* node : map.Nodes())
      sids.push_back(node->MapNode().Sid);
    return sids;
  }
  bool ListShows() { return Registry().IsMenuEnabled<LevelSelectUI>(); }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  PVEManager& pve = *PVEManager::getInst();
  testsupport::PostCounter web;
  std::optional<engine::ScopedServices> m_WithWeb;
  ScreenHandler_SelectBattleModeUI* modes = nullptr;
};

TEST_F(CampaignGlobe, TheMapOpensAtTheHighestSectionAndATapOnTheSeaLetsItGo) {
  Won("1_1_3", {"1_1_1", "1_1_2", "1_1_3"}, 0);
  PveListController& map = OpenMap();
  EXPECT_EQ(modes->StackSize(), 2u);
  EXPECT_EQ(Sections(map), std::vector<int32_t>{1}) << "no node for a locked section or any after it";
  EXPECT_EQ(pve.CurSID, 1) << "the highest level's section is selected";
  ASSERT_TRUE(ListShows());
  EXPECT_TRUE(map.Nodes().front()->IsHighlighted());

  // The selected section again changes nothing.
  LevelSelectUI& list = *Registry().FindMenu<LevelSelectUI>();
  const int32_t rows = list.RowCount();
  map.Nodes().front()->OnClicked();
  EXPECT_EQ(list.RowCount(), rows);
  EXPECT_EQ(pve.CurSID, 1);

  engine::PointerEventData tap;
  map.OnGlobeDragBegan(tap);
  Run(0.5f);
  EXPECT_EQ(pve.CurSID, 0);
  EXPECT_FALSE(ListShows());
  EXPECT_FALSE(map.Nodes().front()->IsHighlighted());

  // Back: the globe goes, the choice of battle shows again with nothing pushed.
  map.OnClickBack();
  EXPECT_EQ(modes->StackSize(), 1u);
  modes->OnClickBack();
  EXPECT_EQ(modes->StackSize(), 1u) << "the choice itself is never popped";
}

TEST_F(CampaignGlobe, ANewSectionGrowsInWithTheInputHeld) {
  Won("1_1_5", {"1_1_1", "1_1_2", "1_1_3", "1_1_4", "1_1_5"}, 1);
  ASSERT_FALSE(pve.CheckSectionIsLock(2));
  pve.UnlockNewSid = 2;
  PveListController& map = OpenMap();
  EXPECT_EQ(Sections(map), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(pve.UnlockNewSid, 0) << "the arrival is played once";
  EXPECT_FALSE(engine::EventSystem::InputEnabled()) << "while the globe turns and the node grows in";
  Run(2.0f);
  EXPECT_TRUE(engine::EventSystem::InputEnabled());
}

TEST_F(CampaignGlobe, TheDifficultySwitchFadesAndIgnoresASecondPress) {
  Won("1_1_3", {"1_1_1", "1_1_2", "1_1_3"}, 0);
  PveListController& map = OpenMap();
  const int32_t area = map.CurrentAreaId();
  map.OnClickSwitchDifficultyBtn();
  EXPECT_FALSE(map.CanClick());
  Run(0.2f);
  map.OnClickSwitchDifficultyBtn();
  Run(1.0f);
  EXPECT_TRUE(map.CanClick());
  EXPECT_EQ(map.CurrentAreaId(), area + PVEManager::HARD_PVE_MODE_GAP) << "one switch only";
  EXPECT_EQ(pve.CurSID, 0) << "the selection is let go";
  map.OnClickSwitchDifficultyBtn();
  Run(1.2f);
  EXPECT_EQ(map.CurrentAreaId(), area);
}

// The layout's animators carry the state the map plays: the events button breathes once the map is open,
// and a new section's badge beats while the badge of a cleared one stands still.
TEST_F(CampaignGlobe, TheEventsButtonAndANewSectionsBadgePulse) {
  Won("1_1_3", {"1_1_1", "1_1_2", "1_1_3"}, 0);
  PveListController& map = OpenMap();
  ASSERT_NE(map.EventAnim, nullptr) << "the layout binds the events button's animator";
  EXPECT_EQ(map.EventAnim->CurrentState(), PveMapNodeObj::kStatusAnim);
  engine::SceneObject* button = map.EventAnim->Object().Find("Button");
  ASSERT_NE(button, nullptr);
  float widest = 0;
  for (int i = 0; i < 30; ++i) {
    Run(1.0f / 30);
    widest = std::max(widest, button->LocalScale().x);
  }
  EXPECT_GT(widest, 1.03f) << "the button swells and falls back";

  ASSERT_FALSE(map.Nodes().empty());
  PveMapNodeObj& node = *map.Nodes().front();
  ASSERT_NE(node.Status_Animator, nullptr);
  node.SetStatusIcon(SECITION_STATUS::NEW);
  EXPECT_EQ(node.Status_Animator->CurrentState(), PveMapNodeObj::kStatusAnim);
  engine::SceneObject* icon = node.m_StatusRoot->Find("Icon");
  ASSERT_NE(icon, nullptr);
  widest = 0;
  for (int i = 0; i < 27; ++i) {
    Run(1.0f / 30);
    widest = std::max(widest, icon->LocalScale().x);
  }
  EXPECT_GT(widest, 1.1f) << "the new badge beats";
}

// The raid button's gates, in their order: the third section won, no raid break, the gold for a search, a
// key. Each refusal says why and pushes nothing.
TEST_F(CampaignGlobe, TheRaidButtonSaysWhyItIsShut) {
  std::vector<std::string> won;
  for (int section = 1; section <= 3; ++section)
    for (int level = 1; level <= 5; ++level)
      won.push_back("1_" + std::to_string(section) + "_" + std::to_string(level));
  Won("1_1_3", {"1_1_1", "1_1_2", "1_1_3"}, 0);
  modes = Registry().CreateMenu<ScreenHandler_SelectBattleModeUI>(true);
  ASSERT_NE(modes, nullptr);
  const TextManager& texts = TextManager::GetInstance();
  auto tapRaids = [&](const std::string& says) {
    modes->OnClickPvPBtn(nullptr, nullptr);
    Run(0.5f);
    EXPECT_TRUE(m_Player.IsVisible("\"" + says + "\"")) << says;
    EXPECT_EQ(modes->StackSize(), 1u);
  };
  tapRaids(texts.GetText(TextIdx::SelectBattleMode_PvpLocked));

  Won("1_3_5", won, 3);
  ASSERT_GE(pve.GetPassHighestSid(), 3);
  BattleStatsManager& stats = BattleStatsManager::instance();
  const int64_t now = GameTime::GetSecTime();
  stats.SetPvpBreakTime(now - 60, now + 30 * 60);
  tapRaids(
      base::Format(texts.GetText(TextIdx::SelectBattleMode_PvpBreak), GameTime::SecondToString(30 * 60)));

  stats.SetPvpBreakTime(0, 0);
  PVPManager::getInst()->CurrentSearchCost = 500;
  CurrencyManager::Instance()->SetGold(499);
  tapRaids(texts.GetText("Warning_GoldDeficit"));

  CurrencyManager::Instance()->SetGold(500);  // exactly the price passes
  CurrencyManager::Instance()->SetKeys(0);
  tapRaids(texts.GetText(TextIdx::SelectBattleMode_NoKeyText));
}

}  // namespace
