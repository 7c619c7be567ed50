/*
 * Checks the entries that compare held items with needed ones, the detail screen behind them and
 * its links to campaign levels. RequirementPanel loads a fixed stock of items, and its tests clear
 * a panel, add requirements and read the entries back. RequirementLinks adds won campaign progress
 * and collects the three links of the detail screen. The held items, the menus, the campaign
 * progress and the tutorial sit in singletons shared between tests, so the fixtures empty the
 * items, the progress and the tutorial again in TearDown. The plain tests call the static helpers
 * GotoLevels and GetLevelID without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tutorial/TutorialManager.h"
#include "campaign/PVEManager.h"
#include "collection/model/CardManager.h"
#include "collection/model/ShippedIds.h"
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"
#include "collection/ui/ItemSlotBase.h"
#include "collection/ui/SlotFixture.h"
#include "collection/ui/requirements/ConsumableReqDetailUI.h"
#include "collection/ui/requirements/ConsumableReqsController.h"
#include "collection/ui/requirements/GotoLocationPveUI.h"
#include "datatables/CampaignTables.h"
#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Material.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "protocol/records/ResourceRecords.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

namespace {

using collectiontest::SlotFixture;

constexpr int kAttackerManual = 5001;
using collectiontest::kGene;
using collectiontest::kMageManual;
using collectiontest::kRuby;

// A panel of three fixed entries made from the shipped entry template.
constexpr const char* kPanel = R"(<Object name="Reqs" with="RectTransform RowLayout ConsumableReqsController">
  <ConsumableReq name="Req" repeat="3"/>
</Object>)";

class RequirementPanel : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    // Panel() instantiates the template by this name, so it has to be registered before a test
    // body runs.
    m_Library.AddSource("TestReqs", kPanel);
    // The stock behind the expectations below: six mage manuals, one gene, two rubies and no
    // attacker manual. Changing a count here changes which requirements are met and how far the
    // bars fill.
    CardManager::Instance().LoadDataFromServer({{kMageManual, 6}, {kGene, 1}, {kRuby, 2}}, {});
  }
  // CardManager outlives the test, so the stock is emptied here or the next test would start with
  // it.
  void TearDown() override {
    CardManager::Instance().LoadDataFromServer({}, {});
    SlotFixture::TearDown();
  }
  ConsumableReqsController& Panel() {
    return *m_Library.Instantiate(m_Scene, "TestReqs", m_Canvas).GetComponent<ConsumableReqsController>();
  }
  // Entries are shown and hidden, not made and destroyed, so the active ones are counted and not
  // the length of the list.
  static int Shown(ConsumableReqsController& panel) {
    int shown = 0;
    for (const auto& entry : panel.ConsumableReqUIs())
      shown += entry->Object().ActiveSelf() ? 1 : 0;
    return shown;
  }
  // Matches part of a line anywhere in what was captured, so a check that something was not logged
  // has to come before the step that logs it.
  bool Logged(const std::string& text) const {
    for (const auto& line : log.Lines())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(RequirementPanel, EntriesCompareHeldWithNeededAndZeroCountsAddNothing) {
  ConsumableReqsController& panel = Panel();
  ASSERT_EQ(panel.ConsumableReqUIs().size(), 3u);
  panel.ClearReqs();
  EXPECT_EQ(Shown(panel), 0);

  EXPECT_TRUE(panel.AddRequirement(kGene, 0)) << "a count of 0 is met";
  // The index has not moved, so the next requirement still takes entry 0.
  EXPECT_EQ(panel.m_CurrIdx, 0);
  EXPECT_TRUE(panel.AddRequirement(kMageManual, 6)) << "exactly enough";
  // One gene is held and two are needed. An unmet requirement uses up an entry just like a met
  // one, which is why three are shown below.
  EXPECT_FALSE(panel.AddRequirement(kGene, 2));
  EXPECT_FALSE(panel.AddRequirement(kAttackerManual, 1)) << "none held";
  EXPECT_EQ(Shown(panel), 3);
  // Entry 1 is the gene, because the zero count took no entry and the manual took entry 0. Its bar
  // stands at 1 / 2 = 0.5. The label is searched for both numbers, which leaves its wording free.
  ConsumableReqUI& short1 = *panel.ConsumableReqUIs()[1];
  EXPECT_NE(short1.m_CountText->Text().find("1"), std::string::npos);
  EXPECT_NE(short1.m_CountText->Text().find("2"), std::string::npos);
  EXPECT_FLOAT_EQ(short1.m_ReqBar->Value(), 0.5f);
  EXPECT_EQ(short1.m_ReqBarFillImg->GetColor(), engine::Color(0, 1, 0, 1)) << "green while short";
  EXPECT_EQ(panel.ConsumableReqUIs()[0]->m_ReqBarFillImg->GetColor(), engine::Color(0.784f, 1, 1, 1));
  EXPECT_TRUE(panel.m_ConsumableList.empty()) << "only the scroll view's form lists the items";

  // A fourth requirement has no entry.
  EXPECT_FALSE(panel.AddRequirement(kRuby, 1));
  // Two rubies are held and one is needed, so the refusal comes from the full panel and not from
  // the stock.
  EXPECT_TRUE(Logged("Exceeding number of available req slots. Ignoring."));
  EXPECT_EQ(panel.m_CurrIdx, 3);

  // Clearing also puts the index back to 0. If it stayed at 3, the next requirement would be
  // refused as a fourth one.
  panel.ClearReqs();
  EXPECT_EQ(Shown(panel), 0);
  EXPECT_EQ(panel.m_CurrIdx, 0);
}

TEST_F(RequirementPanel, TheScrollViewFormListsTheItemsAndComparesEvenThosePastTheEntries) {
  ConsumableReqsController& panel = Panel();
  panel.ClearReqs();
  EXPECT_TRUE(panel.AddRequirementForScrollView(kMageManual, 3));
  EXPECT_FALSE(panel.AddRequirementForScrollView(kGene, 5));
  // The zero count is met but not listed; the ruby enters the list with the next call, which is
  // why the counts end as 3, 5, 2.
  EXPECT_TRUE(panel.AddRequirementForScrollView(kRuby, 0));
  EXPECT_TRUE(panel.AddRequirementForScrollView(kRuby, 2));
  // The three entries are used up by now. The answer is still a true comparison, 0 held of 9 and
  // then 6 held of 6, but neither item is added to the list.
  EXPECT_FALSE(panel.AddRequirementForScrollView(kAttackerManual, 9)) << "past the entries: still compared";
  EXPECT_TRUE(panel.AddRequirementForScrollView(kMageManual, 6)) << "past the entries, held";
  ASSERT_EQ(panel.m_ConsumableList.size(), 3u);
  EXPECT_EQ(panel.m_ConsumableList[1]->Id(), kGene);
  // m_Count runs parallel to m_ConsumableList: index 1 is the gene in one and its needed 5 in the
  // other. A row finds its data by that index, so both must grow together.
  EXPECT_EQ(panel.m_Count, (std::vector<int32_t>{3, 5, 2}));

  // A list row reads the panel back by index, and hides beyond it.
  engine::SceneObject& made = m_Library.Instantiate(m_Scene, "ConsumableReq", m_Canvas);
  auto& row = *made.GetComponent<ConsumableReqUI>();
  // This row is made on its own and not by the panel, so it needs the controller before
  // OnUpdateInfo can look up an index.
  row.m_Controller = &panel;
  row.OnUpdateInfo(1);
  EXPECT_EQ(row.m_Consumable->Id(), kGene);
  EXPECT_EQ(row.m_ReqNameText, "Item_GeneAttacker_Name");
  EXPECT_EQ(row.m_ReqDescText, "2001 - Item_GeneAttacker_Desc");
  // One gene held of the five needed: 1 / 5 = 0.2.
  EXPECT_FLOAT_EQ(row.m_ReqBar->Value(), 0.2f);
  // The list holds the indices 0 to 2, so 3 is the first one past its end.
  row.OnUpdateInfo(3);
  EXPECT_FALSE(made.ActiveSelf());
}

TEST_F(RequirementPanel, APressTogglesItsInformationAndClosesTheOthers) {
  ConsumableReqsController& panel = Panel();
  panel.ClearReqs();
  for (int id : {kMageManual, kGene, kRuby})
    panel.AddRequirement(id, 1);
  // The first entry that woke made the detail screen; its information is the detail panel.
  auto* detail = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_ConsumableReqDetailUI>();
  ASSERT_NE(detail, nullptr);
  auto entries = panel.ConsumableReqUIs();
  // Entry 0 is bound to the panel of the detail screen. The presses below use the other two
  // entries, whose information panels must be different objects: with a shared one, shown and
  // hidden could not both hold.
  EXPECT_EQ(entries[0]->m_HiddenInfoPanel->Object().GetComponent<ConsumableReqDetailUI>(),
            detail->m_ConsumableReqDetailUI.Get());
  CanvasGroupRevealer& second = *entries[1]->m_HiddenInfoPanel;
  CanvasGroupRevealer& third = *entries[2]->m_HiddenInfoPanel;
  ASSERT_NE(&second, &third);

  entries[1]->OnButtonClicked();
  EXPECT_TRUE(second.IsShown());
  entries[2]->OnButtonClicked();
  EXPECT_TRUE(third.IsShown());
  // Nothing pressed entry 1 again, so it was the press on entry 2 that closed it.
  EXPECT_TRUE(second.IsHidden());
  entries[2]->OnButtonClicked();
  EXPECT_TRUE(third.IsHidden()) << "a second press closes it";
}

TEST_F(RequirementPanel, AnEntryWithoutSubscriberOpensTheDetailScreen) {
  // Made directly on the canvas, the entry has no panel listening to its click and takes the other
  // path, to the detail screen.
  engine::SceneObject& made = m_Library.Instantiate(m_Scene, "ConsumableReq", m_Canvas);
  auto& entry = *made.GetComponent<ConsumableReqUI>();
  entry.SetConsumableReq(std::make_shared<Consumable>(kGene), 1);
  entry.OnButtonClicked();
  auto* detail = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_ConsumableReqDetailUI>();
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(detail->m_ConsumableReqDetailUI->m_Consumable, nullptr);
  EXPECT_EQ(detail->m_ConsumableReqDetailUI->m_Consumable->Id(), kGene);
  EXPECT_EQ(detail->m_ConsumableReqDetailUI->m_ReqName->Object().GetComponent<TextLoc>()->originalValue(),
            "Item_GeneAttacker_Name")
      << "the name label follows the language";
  // The link objects exist before they have a level to show. One that was given a level with
  // SetPveLevelId is active, as the link tests below check.
  EXPECT_EQ(detail->m_ConsumableReqDetailUI->m_GotoLocationPveUIs.size(), 3u);
  for (const auto& link : detail->m_ConsumableReqDetailUI->m_GotoLocationPveUIs)
    EXPECT_FALSE(link->ActiveSelf());
  EXPECT_TRUE(detail->HandleDeviceBack()) << "the back key closes the detail it shows";
}

TEST_F(RequirementPanel, AnItemTapOpensTheDetailWhoseLinksCloseTheScreenItWasTappedOn) {
  // The cards screen has to be open before the tap, because it is what the links are expected to
  // close.
  auto* cards = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_TrainerCardsUI>(true);
  ASSERT_NE(cards, nullptr);
  auto& slot = *m_Library.Instantiate(m_Scene, "ItemSlot", m_Canvas).GetComponent<ItemSlotBase>();
  slot.SetBaseData(TorvProtocol::GeneralCardData{kGene, 1});
  engine::PointerEventData tap;
  slot.OnPointerClick(tap);
  auto* detail = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_ConsumableReqDetailUI>();
  ASSERT_NE(detail, nullptr);
  ASSERT_EQ(detail->m_ConsumableReqDetailUI->m_GotoLocationPveUIs.size(), 3u);
  for (const auto& object : detail->m_ConsumableReqDetailUI->m_GotoLocationPveUIs) {
    const auto* link = object->GetComponent<GotoLocationPveUI>();
    ASSERT_EQ(link->m_Screens2Close.size(), 1u) << "only the screens that are open";
    EXPECT_EQ(link->m_Screens2Close.front().Get(), cards);
  }
  // The test removes the screen it created, since RequirementPanel's own TearDown only empties the
  // stock.
  MenuManagerTorv::Instance()->RemoveMenu<ScreenHandler_TrainerCardsUI>();
}

TEST_F(RequirementPanel, TheDetailScreenStandingReadyLeavesTheBackKeyToTheScreensBelow) {
  Panel();  // Its first entry makes the detail screen, enabled and hidden.
  auto* detail = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_ConsumableReqDetailUI>();
  ASSERT_NE(detail, nullptr);
  m_Player.RunFrames(2);
  EXPECT_TRUE(detail->UIEnabled());
  // Being enabled is not the same as showing a detail. If the hidden screen answered true, it
  // would swallow the back key and the screens below would not get it.
  EXPECT_FALSE(detail->HandleDeviceBack());
  EXPECT_TRUE(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_ConsumableReqDetailUI>());
}

TEST(RequirementDetailLinks, LevelsThatDropTheItemInOrderWithoutOpeningOrEventLevels) {
  // There is no fixture here, and GotoLevels needs the tables to find what a reward drops, so they
  // have to live as long as the test.
  collectiontest::ContentTables tables;
  // Reward 3 drops group 3 (the attacker manual); reward 1 only gold, an id below the items.
  const ConsumableReqDetailUI::LevelDrops drops{
      {"0_0_0", {3}},    {"1_1_0", {3}},    {"1_1_1", {1}}, {"1_1_2", {999999, 3}},
      {"2_1000_1", {3}}, {"1_2_1", {1, 3}}, {"1_3_1", {3}}, {"1_4_1", {3}},
  };
  using Levels = std::vector<std::string>;
  // Reward 3 is also on 0_0_0, 1_1_0 and 2_1000_1, which are left out by their ids, and 1_1_1 has
  // only gold. The 999999 beside the 3 does not keep 1_1_2 out. Four levels remain, and the limit
  // of 3 cuts off 1_4_1.
  EXPECT_EQ(ConsumableReqDetailUI::GotoLevels(kAttackerManual, drops, 3),
            (Levels{"1_1_2", "1_2_1", "1_3_1"}));
  // The limit is an upper bound: with room for ten, the four that qualify are returned.
  EXPECT_EQ(ConsumableReqDetailUI::GotoLevels(kAttackerManual, drops, 10),
            (Levels{"1_1_2", "1_2_1", "1_3_1", "1_4_1"}));
  EXPECT_TRUE(ConsumableReqDetailUI::GotoLevels(62, drops, 3).empty()) << "gold is no item";
  const ConsumableReqDetailUI::LevelDrops opening{{"0_0_0", {3}}, {"1_1_0", {3}}, {"3_2000_1", {3}}};
  // Each of these levels drops the manual, so the empty result comes from their ids alone.
  EXPECT_TRUE(ConsumableReqDetailUI::GotoLevels(kAttackerManual, opening, 3).empty());
}

// The shown text is what follows the first underscore, with the later underscores turned into
// dashes: 1_2_5 becomes 2-5 and 3_4 becomes 4. An id without an underscore gives an empty text,
// not the id.
TEST(RequirementDetailLinks, ALevelIdShowsItsSectionAndLevel) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"1_2_5", "2-5"}, {"1_1001_2", "1001-2"}, {"3_4", "4"}, {"nounderscore", ""}, {"1_2_3_4", "2-3-4"}};
  for (const auto& [id, shown] : cases)
    EXPECT_EQ(GotoLocationPveUI::GetLevelID(id), shown) << id;
}

class RequirementLinks : public RequirementPanel {
 protected:
  void SetUp() override {
    RequirementPanel::SetUp();
    // Progress left in the singleton could open more levels than the 1_3_5 set next, so it is
    // dropped first.
    PVEManager::getInst()->Forget();
    PVEManager::getInst()->UpdateProgressInfo("1_3_5", 3, {});
    auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ConsumableReqDetailUI>(true);
    ASSERT_NE(screen, nullptr);
    for (const auto& object : screen->m_ConsumableReqDetailUI->m_GotoLocationPveUIs)
      m_Links.push_back(object->GetComponent<GotoLocationPveUI>());
    ASSERT_EQ(m_Links.size(), 3u);
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests can use
    // m_Links[0] to m_Links[2] without checking them again.
    for (GotoLocationPveUI* link : m_Links)
      ASSERT_NE(link, nullptr);
  }
  // The finished tutorial has to be undone too: the press test begins by expecting that an
  // unfinished one blocks the jump.
  void TearDown() override {
    PVEManager::getInst()->Forget();
    TutorialManager::Instance()->ResetForTests();
    RequirementPanel::TearDown();
  }
  // An amount of 1 is a greyed icon, 0 a plain one.
  static float EffectAmount(const GotoLocationPveUI& link) {
    return link.m_Icon->GetMaterial()->GetFloat(GotoLocationPveUI::kEffectAmount);
  }
  static bool Pressable(const GotoLocationPveUI& link) {
    for (const auto& button : link.m_Buttons)
      if (!button->Interactable()) return false;
    // With no buttons the loop finds nothing to object to, so an empty list is turned into false
    // here.
    return !link.m_Buttons.empty();
  }
  std::vector<GotoLocationPveUI*> m_Links;
};

TEST_F(RequirementLinks, LevelsUpToTheHighestAreExploredComparedByNumberNotText) {
  GotoLocationPveUI& link = *m_Links[0];
  // This link gets an explored level and is then left alone, to show at the end that greying the
  // first link did not reach its icon.
  m_Links[1]->SetPveLevelId("1_2_1");
  link.SetPveLevelId("1_1_1");
  const engine::Color original = link.m_LocationNameOriginalColor;
  ASSERT_NE(link.m_Icon->GetMaterial(), m_Links[1]->m_Icon->GetMaterial()) << "each link greys its own icon";
  struct Case {
    const char* id;
    bool explored;
  };
  // As text "1_1001_2" (a hard level, none of which is won) and "1_2_10" sort before "1_3_5".
  for (const Case& c : {Case{"1_3_5", true}, Case{"1_2_1", true}, Case{"1_1001_2", false},
                        Case{"1_3_6", false}, Case{"1_4_1", false}, Case{"1_1_1", true}}) {
    // One link is reused for the whole list. Progress stands at 1_3_5, so 1_3_6 and 1_4_1 lie
    // beyond it, and the last case returns to an explored level to show that text, colour, effect
    // and buttons are all put back.
    link.SetPveLevelId(c.id);
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(link.Object().ActiveSelf());
    EXPECT_EQ(link.isUnlocked, c.explored);
    EXPECT_EQ(Pressable(link), c.explored);
    EXPECT_EQ(EffectAmount(link), c.explored ? 0.0f : 1.0f);
    if (c.explored) {
      ASSERT_NE(link.levelData, nullptr);
      EXPECT_EQ(link.m_LocationName->Text(), GotoLocationPveUI::GetLevelID(c.id) + " " +
                                                 TextManager::GetInstance().GetText(link.levelData->Name));
      EXPECT_EQ(link.m_LocationName->GetColor(), original) << "a reused greyed link gets its colour back";
    } else {
      EXPECT_EQ(link.m_LocationName->Text(), "Unexplored Area");
      EXPECT_EQ(link.m_LocationName->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    }
  }
  EXPECT_EQ(EffectAmount(*m_Links[1]), 0.0f) << "the other links' icons are untouched";
  link.Deactivate();
  EXPECT_FALSE(link.Object().ActiveSelf());
}

TEST_F(RequirementLinks, APressJumpsOnlyAfterTheTutorialAndOnlyToAnExploredLevel) {
  GotoLocationPveUI& link = *m_Links[0];
  link.SetPveLevelId("1_2_1");
  // SetPveLevelId fills levelData, so the name can only be read after it. The log line is how the
  // test tells that a jump took place.
  const std::string logged = "Go To Pve Level " + link.levelData->Name;
  link.m_Buttons.front()->OnClick.Raise();
  EXPECT_FALSE(Logged(logged)) << "the tutorial is not finished";
  // With the tutorial finished, the level is the only reason left for the next refusal.
  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  link.SetPveLevelId("1_4_1");
  // The buttons of an unexplored link are not interactable, so the method is called directly to
  // show that it refuses by itself. The shorter text searched for afterwards would match a jump to
  // whichever level.
  link.OnTriggerGoto();
  EXPECT_FALSE(Logged("Go To Pve Level")) << "an unexplored level";
  link.SetPveLevelId("1_2_1");
  link.m_Buttons.front()->OnClick.Raise();
  EXPECT_TRUE(Logged(logged));
}

TEST_F(RequirementLinks, EveryLinkClosesTheRegisteredScreensAndTheFollowedOneKeepsThem) {
  auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_ConsumableReqDetailUI>();
  ConsumableReqDetailUI& detail = *screen->m_ConsumableReqDetailUI;
  detail.AddScreenToCloseOnGoto(nullptr);
  detail.AddScreenToCloseOnGoto(screen);
  detail.AddScreenToCloseOnGoto(screen);
  for (GotoLocationPveUI* link : m_Links)
    EXPECT_EQ(link->m_Screens2Close.size(), 1u) << "once, and no null";
  // The argument is the object of the followed link. Its list stays, since it still has screens to
  // close, while the other two are emptied.
  detail.ClearScreenToClose(&m_Links[1]->Object());
  EXPECT_TRUE(m_Links[0]->m_Screens2Close.empty());
  EXPECT_EQ(m_Links[1]->m_Screens2Close.size(), 1u);
  EXPECT_TRUE(m_Links[2]->m_Screens2Close.empty());
}

}  // namespace
