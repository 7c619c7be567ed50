// Battle preparation over the game's own layouts: the grid of owned monsters adds to team 0 and marks who
// is in it, a team slot opens the grid or takes its monster out, a lent monster only says so, and the start
// check greys the details' attack button and hides its glow. The attack press and the shop jump act on it.

#include <gtest/gtest.h>

#include "app/tutorial/TutorialManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/screens/BattlePrepBtn.h"
#include "campaign/screens/MapDetailUI.h"
#include "campaign/screens/MonsterSelectorUI.h"
#include "campaign/screens/MonsterSlotsController.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/model/MonsterSortLogic.h"
#include "collection/ui/MonsterSlotBase.h"
#include "collection/ui/MonsterSortUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "platform/standins/StandInNotifications.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/store/ShopManager.h"
#include "support/battle/ContentBattle.h"
#include "support/battle/PackedTexts.h"
#include "textidx/CampaignMap.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/ContentFixture.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

// Builds the details and selector screens over five owned monsters and one campaign level, then
// lets each test act through the same handlers a tap reaches. The team itself lives in
// SavedTeamInfo, the outcome of the start check in PVEManager and the mode and level in
// BattleStatsManager. These are singletons shared by the screens and the tests, so a test changes
// one side and reads the other. TapGrid and TapTeamSlot change the team, Team() reads it back, and
// Run plays the frames that panels and per-frame checks need.
class BattlePrep : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // The managers outlive a test, so what an earlier one left in them has to go before the
    // screens are created and read them.
    PVEManager::getInst()->Forget();
    SavedTeamInfo::instance().ClearTeamPrefs();
    // Every monster shown, whatever filter an earlier test set.
    MonsterSortLogic::Instance().SetSortShowHide(
        std::vector<int32_t>(static_cast<size_t>(eMonsterSortShowHide::eSortShowHide_Count), 0));
    // Monsters 1 to 4 can join a team, while 6 carries Status 1 and is the lent one. Id 5 is not
    // owned. Five entries also mean grid positions 0 to 4 when nothing is filtered.
    MonsterInfoLibrary::instance().LoadMyDataFromServer({{.Id = 1, .Level = 5, .Star = 1},
                                                         {.Id = 2, .Level = 5, .Star = 1},
                                                         {.Id = 3, .Level = 3, .Star = 1},
                                                         {.Id = 4, .Level = 3, .Star = 1},
                                                         {.Id = 6, .Level = 3, .Star = 1, .Status = 1}});
    BattleStatsManager& battle = BattleStatsManager::instance();
    battle.SetBattleMode(eBattleMode::Pve);
    battle.SetPveLevelId("1_1_2");
    // The level's data is set by hand beside its id, since the stamina cost is read through this
    // pointer. The assert stops SetUp before the pointer is followed, and gtest then skips the
    // test body.
    battle.m_CurLevelData = ConfigLib::ConfigLibInterface::Instance().GetPveLevelData("1_1_2");
    ASSERT_NE(battle.m_CurLevelData, nullptr);
    // Stamina sits exactly on the level's cost, so the start check passes as soon as a monster is
    // in the team, and a single point less makes it refuse.
    CurrencyManager::Instance()->CurStaminaInfo().SetPoints(battle.m_CurLevelData->StaminaCost);

    details = Registry().CreateMenu<MapDetailUI>(true);
    selector = Registry().CreateMenu<MonsterSelectorUI>(true);
    ASSERT_TRUE(details && selector && selector->m_MonsterSlotsController);
    details->SetVisible(true);
    slots = selector->m_MonsterSlotsController.Get();
    // The attack button is part of the details screen, but the controller that greys it belongs to
    // the selector, so the two are linked here by hand. Without the link the start check would
    // have no button of this screen to grey.
    attack = details->Object().GetComponentInChildren<BattlePrepBtn>(true);
    ASSERT_TRUE(attack && attack->m_AttackBtn);
    slots->m_AttackButton = attack->m_AttackBtn;
    selector->m_MonsterSelectorPanel->ShowPanel();
    Run(0.5f);
  }
  // Clearing the team again here keeps it from reaching a later test that does not use this
  // fixture. It comes before the base class takes its own setup down.
  void TearDown() override {
    SavedTeamInfo::instance().ClearTeamPrefs();
    ContentFixture::TearDown();
  }

  // Reads the saved team, not what the slots show. The answer has three entries with 0 for a free
  // slot, so an empty team is {0, 0, 0}.
  std::vector<int32_t> Team() const { return SavedTeamInfo::instance().GetMonsterIds(0, false); }
  // Uses at(), so asking for a monster the grid does not show, such as a filtered one, throws and
  // fails the test instead of adding an empty entry.
  MonsterSlotBase& GridSlot(int32_t id) { return *selector->m_MonsterSlotDic.at(id); }
  static bool Darkened(MonsterSlotBase& slot) { return slot.m_BlackBg->Object().ActiveSelf(); }
  void OpenGrid() {
    selector->OpenMonsterScrollviewGrid();
    Run(0.5f);
  }
  // Calls the selector's click handler with the owned monster's info, so neither scrolling nor hit
  // testing plays a part. The id must be one of those loaded in SetUp.
  void TapGrid(int32_t id) {
    selector->OnClickItemByMonsterInfo(MonsterInfoLibrary::instance().GetMyMonsterInfoById(id));
  }
  // Raises the controller's own click event with the slot as its argument. Whoever listens decides
  // what the tap does, which depends on whether the grid shows. The index runs from 0 to 2.
  void TapTeamSlot(int index) { slots->OnClicked.Raise(*slots, *slots->m_MonsterSlots.at(index)); }
  // The toast menu may not exist yet, and a null one counts as no toast.
  bool Toasted() {
    auto* pop = Registry().FindMenu<PopUI>();
    return pop && pop->IsVisible();
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  // These pointers are borrowed from the screens created in SetUp and nothing here deletes them. A
  // test body can use them unchecked because SetUp asserts each one first.
  MapDetailUI* details = nullptr;
  MonsterSelectorUI* selector = nullptr;
  MonsterSlotsController* slots = nullptr;
  BattlePrepBtn* attack = nullptr;
};

TEST_F(BattlePrep, TheGridAddsToTheTeamMarksWhoIsInItAndStopsAtThree) {
  OpenGrid();
  // The team goes {1, 0, 0}, then {1, 2, 0}. The second tap on 1 changes nothing, so the grid
  // never takes a monster out. 3 fills the last slot and 4 finds no room.
  for (int32_t id : {1, 2, 1, 3, 4})
    TapGrid(id);
  EXPECT_EQ(Team(), (std::vector<int32_t>{1, 2, 3})) << "once each, never past three";
  EXPECT_TRUE(Darkened(GridSlot(1)));
  EXPECT_TRUE(Darkened(GridSlot(3)));
  EXPECT_FALSE(Darkened(GridSlot(4)));
  EXPECT_EQ(PVEManager::getInst()->monsterIds, Team()) << "the shown ids are kept for a purchase's refresh";

  // Grid positions follow the sort, one a shown monster.
  for (const auto& [id, slot] : selector->m_MonsterSlotDic)
    EXPECT_LT(slot->Index, 5) << id;
  // The slots are what the grid's view scrolls, so monsters below its edge can be reached.
  EXPECT_EQ(selector->m_ScrollRect->Content(), selector->m_SlotGroup->GetComponent<engine::RectTransform>());
}

TEST_F(BattlePrep, ATeamSlotOpensTheGridWhileItIsClosedAndTakesItsMonsterOutWhileItShows) {
  SavedTeamInfo::instance().SetMonsterIds(0, {1, 2, 3});
  // SetMonsterIds only changed the saved team, so the controller has to load it before slot 1
  // stands for monster 2.
  slots->LoadMonsters();
  ASSERT_TRUE(selector->m_MonsterScrollviewGrid->IsFullyHidden());
  TapTeamSlot(1);
  EXPECT_EQ(Team(), (std::vector<int32_t>{1, 2, 3})) << "the first tap only opens the grid";
  Run(0.5f);
  ASSERT_FALSE(selector->m_MonsterScrollviewGrid->IsHidden());
  EXPECT_TRUE(Darkened(GridSlot(2)));

  // The same tap now removes, because the grid shows. With 2 gone, 3 moves from the third slot to
  // the second and the freed 0 goes to the end.
  TapTeamSlot(1);
  EXPECT_EQ(Team(), (std::vector<int32_t>{1, 3, 0})) << "the rest closes up";
  EXPECT_FALSE(Darkened(GridSlot(2))) << "its grid slot is free again";
  // The controller holds its own list beside the saved team, and a removal has to reach both.
  EXPECT_EQ(slots->curMonsterIds, Team());
}

TEST_F(BattlePrep, ALentMonsterShowsItsMarkAndOnlyAnswersWithTheLoanToast) {
  OpenGrid();
  // Monster 6 has a grid slot like any owned monster, so the refusal must come from the click
  // handler and not from its absence.
  MonsterSlotBase& lent = GridSlot(6);
  EXPECT_TRUE(lent.m_LentImg->Object().ActiveSelf());
  EXPECT_FALSE(GridSlot(1).m_LentImg->Object().ActiveSelf());
  TapGrid(6);
  EXPECT_TRUE(Toasted());
  EXPECT_EQ(Team(), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(BattlePrep, FilteredMonstersLeaveOneMoreHiddenSlotThatOpensTheSortScreen) {
  std::vector<int32_t> flags(static_cast<size_t>(eMonsterSortShowHide::eSortShowHide_Count), 0);
  // A 1 at a kind's index hides that kind and a 0 shows it. Five owned monsters less one attacker
  // leave four slots at positions 0 to 3, so the extra slot lands on 4. The filter is set before
  // the grid opens, and SetUp clears it again for the next test.
  flags.at(static_cast<size_t>(eMonsterSortShowHide::eSortShowHide_Attacker)) =
      1;  // monster 1 is an attacker
  MonsterSortLogic::Instance().SetSortShowHide(flags);
  OpenGrid();
  EXPECT_FALSE(selector->m_MonsterSlotDic.contains(1));
  EXPECT_EQ(selector->m_MonsterSlotDic.size(), 4u);
  MonsterSlotBase* more = nullptr;
  // The extra slot stands for no single monster, so it cannot be found by id and is looked for
  // among the group's children. Inactive children are passed over before their component is
  // touched.
  for (engine::SceneObject* child : selector->m_SlotGroup->Children())
    if (child->ActiveSelf() && child->GetComponent<MonsterSlotBase>()->m_MoreHiddenRoot->ActiveSelf())
      more = child->GetComponent<MonsterSlotBase>();
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->Index, 4) << "after the last shown monster";
  more->OnClickMoreHiddenBtn();
  auto* sort = Registry().FindMenu<MonsterSortUI>();
  EXPECT_TRUE(sort && sort->IsVisible());
}

TEST_F(BattlePrep, TheStartCheckGreysTheAttackButtonAndTheGlowFollowsIt) {
  auto* image = slots->m_AttackButton->GetComponent<engine::UIImage>();
  // Reads the object anew at each call, since the glow changes several times within this test.
  auto glow = [&] { return details->m_AttackEffect->ActiveSelf(); };
  // Handing over three empty slots runs the start check, which stores its result in PVEManager.
  // The glow and the grey are opposites: one is on exactly when the other is off.
  slots->UpdateUI({0, 0, 0});
  EXPECT_EQ(PVEManager::getInst()->battleResult, CHECK_BATTLE_RESULT::HAVE_NOT_MONSTER);
  EXPECT_FALSE(glow());
  EXPECT_TRUE(image->Gray());

  // Adding a monster runs the check again by itself, with no further UpdateUI call.
  slots->AppendMonster(*MonsterInfoLibrary::instance().GetMyMonsterInfoById(2));
  EXPECT_EQ(PVEManager::getInst()->battleResult, CHECK_BATTLE_RESULT::SUCCESS)
      << "stamina exactly the level's cost is enough";
  EXPECT_TRUE(glow());
  EXPECT_FALSE(image->Gray());

  // Nothing tells the screen about this change, so the new result can only come from the check
  // made while frames run.
  CurrencyManager::Instance()->CurStaminaInfo().SetPoints(
      BattleStatsManager::instance().m_CurLevelData->StaminaCost - 1);
  Run(0.1f);  // the panel checks every frame while it shows
  EXPECT_EQ(PVEManager::getInst()->battleResult, CHECK_BATTLE_RESULT::STAMIN_NOT_ENOUGH);
  EXPECT_FALSE(glow());
  EXPECT_TRUE(image->Gray());
}

TEST_F(BattlePrep, TheNeedRowFollowsTheMode) {
  // The first flag is for m_NeededRoot and the second for m_KeyRoot. They are never shown
  // together, and an event shows neither.
  const std::pair<eBattleMode, std::pair<bool, bool>> cases[] = {{eBattleMode::Pve, {true, false}},
                                                                 {eBattleMode::Pvp, {false, true}},
                                                                 {eBattleMode::Event, {false, false}}};
  for (const auto& [mode, shown] : cases) {
    BattleStatsManager::instance().SetBattleMode(mode);
    selector->SetNeededRoot();
    EXPECT_EQ(selector->m_NeededRoot->ActiveSelf(), shown.first) << static_cast<int>(mode);
    EXPECT_EQ(selector->m_KeyRoot->ActiveSelf(), shown.second) << static_cast<int>(mode);
  }
}

TEST_F(BattlePrep, ACampaignStartIsReportedWithItsTeamAnEventStartIsNot) {
  platform::StandInAnalytics analytics;
  // Starts from the services already installed and swaps only the analytics, so the screens keep
  // everything else they use. The scoped set is declared last and so is undone first, before the
  // analytics object it points to is destroyed.
  engine::ServiceSet set = engine::Services::Installed();
  set.analytics = &analytics;
  engine::ScopedServices withAnalytics(set);
  auto names = [&] {
    std::vector<std::string> sent;
    // Other events may be recorded too, so only names ending in "_Start" are counted.
    for (const auto& event : analytics.Events())
      if (event.name.ends_with("_Start")) sent.push_back(event.name);
    return sent;
  };
  slots->AppendMonster(*MonsterInfoLibrary::instance().GetMyMonsterInfoById(2));
  ASSERT_EQ(PVEManager::getInst()->battleResult, CHECK_BATTLE_RESULT::SUCCESS);
  attack->OpenBattlePrep();
  ASSERT_EQ(names(), (std::vector<std::string>{"Pve_Start"}));
  // The two empty slots are still reported, as 0. The ids must be int64_t here, because the field
  // values are compared together with their type.
  const engine::AnalyticsFields expected{{"Level_ID", std::string("1_1_2")},
                                         {"Monsters_1", int64_t{2}},
                                         {"Monsters_2", int64_t{0}},
                                         {"Monsters_3", int64_t{0}}};
  EXPECT_EQ(analytics.Events().back().fields, expected);

  BattleStatsManager::instance().SetBattleMode(eBattleMode::Event);
  // The team and level are unchanged and only the mode differs. The list still holding a single
  // name shows that this press added none.
  attack->OpenBattlePrep();
  EXPECT_EQ(names(), (std::vector<std::string>{"Pve_Start"})) << "an event battle reports nothing here";
}

TEST_F(BattlePrep, AnEventLevelStartsOnlyWhileItsEventHasTriesAndTimeLeft) {
  BattleStatsManager& battle = BattleStatsManager::instance();
  battle.SetBattleMode(eBattleMode::Event);
  battle.m_CurLevelData = ConfigLib::ConfigLibInterface::Instance().GetPveLevelData("100_101_1");
  ASSERT_NE(battle.m_CurLevelData, nullptr);
  // The level has changed since SetUp, so stamina is matched to the new cost. Otherwise a shortage
  // could decide the result in place of the event's tries.
  CurrencyManager::Instance()->CurStaminaInfo().SetPoints(battle.m_CurLevelData->StaminaCost);
  PVEManager& pve = *PVEManager::getInst();
  TorvProtocol::OpenEventData event;
  event.EventId = 1;
  event.SId = 101;
  event.OpenTime = std::string("-1");  // open all day: the tries decide
  event.LeftTimes = 2;
  // The manager gets its own copy, so the loop below has to change the tries through
  // m_OpenEventData. Changing the local event would have no effect.
  pve.m_OpenEventData = event;
  struct Case {
    int32_t triesLeft;
    CHECK_BATTLE_RESULT expected;
  };
  for (const Case& c :
       {Case{2, CHECK_BATTLE_RESULT::SUCCESS}, Case{0, CHECK_BATTLE_RESULT::EVENT_NOT_AVAILABLE}}) {
    pve.m_OpenEventData->LeftTimes = c.triesLeft;
    EXPECT_EQ(pve.CheckStartBattle({2}, false), c.expected) << c.triesLeft << " tries left";
  }
  // The last case refused with 0 tries. Dropping the event data while mode, level and team stay
  // the same turns that refusal into a success.
  pve.m_OpenEventData.reset();
  EXPECT_EQ(pve.CheckStartBattle({2}, false), CHECK_BATTLE_RESULT::SUCCESS) << "no event chosen: not asked";
}

TEST_F(BattlePrep, EachRefusalSaysWhyAndStartsNothing) {
  platform::StandInAnalytics analytics;
  engine::ServiceSet set = engine::Services::Installed();
  set.analytics = &analytics;
  battletest::PackedTexts packedTexts{content};
  // The packed texts must be installed before the language is loaded, and both must come before
  // the table below, which looks up its expected texts as it is built.
  set.resources = &packedTexts;
  engine::ScopedServices withAnalytics(set);
  ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
  const TextManager& texts = TextManager::GetInstance();
  struct Case {
    eBattleMode mode;
    CHECK_BATTLE_RESULT result;
    std::string toast, title, message;  // a toast, or the yes/no box's title and message
  };
  // The result alone does not settle the text: running short in Pvp speaks of keys, in an event of
  // stamina. An empty toast text is what sends a case to the box branch.
  const Case cases[] = {
      {eBattleMode::Pve, CHECK_BATTLE_RESULT::HAVE_NOT_MONSTER, texts.GetText("Warning_NoMonsters"), "", ""},
      {eBattleMode::Pvp, CHECK_BATTLE_RESULT::PVP_OPP_HAS_DEFEATED,
       texts.GetText(TextIdx::BattlePrep_OppDefeated), "", ""},
      {eBattleMode::Event, CHECK_BATTLE_RESULT::EVENT_NOT_AVAILABLE,
       texts.GetText(TextIdx::BattlePrep_EventClosed), "", ""},
      {eBattleMode::Pve, CHECK_BATTLE_RESULT::TRAINER_FULL, texts.GetText(TextIdx::BattlePrep_TrainerFull),
       "", ""},
      {eBattleMode::Event, CHECK_BATTLE_RESULT::STAMIN_NOT_ENOUGH, "",
       texts.GetText(TextIdx::BattlePrep_NoStaminaTitle), texts.GetText(TextIdx::BattlePrep_NoStaminaText)},
      {eBattleMode::Pvp, CHECK_BATTLE_RESULT::STAMIN_NOT_ENOUGH, "",
       texts.GetText(TextIdx::SelectBattleMode_NoKeyTitle),
       texts.GetText(TextIdx::SelectBattleMode_NoKeyText)},
  };
  for (const Case& c : cases) {
    BattleStatsManager::instance().SetBattleMode(c.mode);
    // The result is planted rather than earned, so one loop can reach every refusal. DoAttack has
    // to come before the next Run, since the showing panel repeats its check each frame and would
    // overwrite the planted value.
    PVEManager::getInst()->battleResult = c.result;
    attack->DoAttack();
    Run(0.1f);
    auto* pop = Registry().FindMenu<PopUI>();
    const bool toasted = pop && pop->IsVisible();
    auto* box = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
    const bool boxed = box && box->IsVisible();
    const int result = static_cast<int>(c.result);
    if (!c.toast.empty()) {
      ASSERT_TRUE(toasted) << result;
      EXPECT_EQ(pop->Object().Find(PopUI::kTextPath)->GetComponent<engine::Label>()->Text(), c.toast)
          << result;
      EXPECT_FALSE(boxed) << result;
    } else {
      ASSERT_TRUE(boxed) << result;
      EXPECT_EQ(box->TxtTitle->Text(), c.title) << result;
      EXPECT_EQ(box->TxtContent->Text(), c.message) << result;
      // The box is closed, the toast hidden and some frames played, so that the next case cannot
      // mistake a leftover for its own answer.
      MsgBox::Instance().CloseMsgBox();
    }
    if (pop) pop->SetVisible(false);
    Run(0.5f);
  }
  EXPECT_TRUE(analytics.Events().empty()) << "no battle was started";
}

TEST_F(BattlePrep, TheShopJumpRunsOnceAndItsReturnBringsTheScreensBack) {
  ShopManager& shop = *ShopManager::Instance();
  // A static call that finds the open screens by itself. It switches their objects off without
  // destroying them, so the fixture's pointers stay valid for the way back.
  BattlePrepBtn::StepAsideForShop(false);
  EXPECT_TRUE(shop.InPveJumpToBuyStamina);
  EXPECT_FALSE(selector->Object().ActiveSelf());
  EXPECT_FALSE(details->Object().ActiveSelf());

  // A second yes while the jump is under way changes nothing.
  attack->GotoShopBuyStamina();
  EXPECT_FALSE(selector->Object().ActiveSelf());

  // Coming back also clears the shop's flag, which matters beyond this test because ShopManager is
  // a singleton.
  BattlePrepBtn::BackFromShop();
  EXPECT_FALSE(shop.InPveJumpToBuyStamina);
  EXPECT_TRUE(selector->Object().ActiveSelf());
  EXPECT_TRUE(details->Object().ActiveSelf());
}

// The tutorial's team lesson, from a tutorial table of its one step (the shipped one has no steps yet).
class TeamLesson : public BattlePrep {
 protected:
  void SetUp() override {
    ConfigLib::TableWriter::Rows steps{{"809", "810", "1", "0"}, {"810", "811", "1", "0"}};
    m_Steps = ConfigLib::TableWriter::Enciphered(steps, 11);
    // Only the tutorial table is answered from m_Steps, and other names go on to the packed
    // content. The handler must be in place before the base SetUp, which already reads tables. It
    // captures this, so the bytes are kept in a member and not in a local.
    ConfigLib::RawTable::SetBytesHandler(
        [this](const std::string& name) -> std::optional<std::vector<uint8_t>> {
          if (name == "tTutorial") return m_Steps;
          return content.Bytes(name);
        });
    BattlePrep::SetUp();
    // The step is set once the screens exist but before the grid opens, so the grid already opens
    // inside the lesson.
    TutorialManager::Instance()->ParseDataFromServer(809);
    ASSERT_EQ(TutorialManager::Instance()->CurStep(), MonsterSelectorUI::kTeamTutorialStep);
    OpenGrid();
  }
  int32_t IndexOf(int32_t id) { return GridSlot(id).Index; }
  // The order of the grid comes from the sort, so the lesson's tests ask for a position and not
  // for a fixed id. An unused position gives 0.
  int32_t IdAt(int32_t index) {
    for (const auto& [id, slot] : selector->m_MonsterSlotDic)
      if (slot->Index == index) return id;
    return 0;
  }
  static bool Shows(const engine::Ref<engine::SceneObject>& arrow) { return arrow->ActiveSelf(); }

  std::vector<uint8_t> m_Steps;
};

TEST_F(TeamLesson, OnlyTheMonstersTheArrowsPointAtJoinAndAttackWaitsForTwo) {
  EXPECT_TRUE(Shows(selector->TutorArrowFirstMonster));
  EXPECT_FALSE(Shows(selector->TutorArrowSecondMonster));
  TapGrid(IdAt(1));
  EXPECT_EQ(Team(), (std::vector<int32_t>{0, 0, 0})) << "only the first grid position is taken";
  TapGrid(IdAt(0));
  EXPECT_EQ(Team(), (std::vector<int32_t>{IdAt(0), 0, 0}));

  // The second arrow goes to the first monster not in the team, a step of 95 further per grid position.
  Run(0.1f);
  ASSERT_TRUE(Shows(selector->TutorArrowSecondMonster));
  EXPECT_FALSE(Shows(selector->TutorArrowFirstMonster));
  // Position 0 is in the team, so 1 is the first still free. One step puts the second arrow 95 to
  // the right of the first; position 2 would make it 190.
  EXPECT_EQ(selector->m_SecondAvailableMonsterIdx, 1);
  const auto x = [](const engine::Ref<engine::SceneObject>& arrow) {
    return arrow->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
  };
  EXPECT_FLOAT_EQ(x(selector->TutorArrowSecondMonster), x(selector->TutorArrowFirstMonster) + 95);

  // Plants a value that must survive the press, as the sign that the press stopped before going on
  // to the battle.
  BattleStatsManager::instance().LastShowSubLevl = 7;
  attack->OpenBattlePrep();
  EXPECT_EQ(BattleStatsManager::instance().LastShowSubLevl, 7) << "one monster is not enough for the lesson";

  // Only one monster has id 6, so if it sits at position 2, position 3 holds a different one.
  const int32_t other = IdAt(2) != 6 ? IdAt(2) : IdAt(3);  // not the lent one, which is refused anyway
  TapGrid(other);
  EXPECT_EQ(Team().at(1), 0) << "not the one the arrow points at";
  TapGrid(IdAt(1));
  EXPECT_EQ(Team(), (std::vector<int32_t>{IdAt(0), IdAt(1), 0}));
  // The arrows are updated as frames run, so the second one is looked at only after a few have
  // passed.
  Run(0.1f);
  EXPECT_FALSE(Shows(selector->TutorArrowSecondMonster));
}

}  // namespace
