// Revives in a real battle on the shipped content: a weak team falls, the simulation asks, and each way the
// question can go ends in exactly one answer that the simulation acts on: the team comes back and the
// battle goes on, or the battle ends lost.

#include "campaign/PveRespawnManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "campaign/BattleStatsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "platform/TempFolder.h"
#include "platform/standins/StandInStore.h"
#include "protocol/economy/MissionCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/economy/ShopCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/store/IAPManager.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"
#include "ui/ContentFixture.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using Stage = PveRespawnManager::eStage;

// The level fought and the one monster sent against it, too weak to win.
constexpr const char* kLevel = "1_1_4";
constexpr int32_t kWeakMonster = 14;

// Runs the simulation and the client's screens side by side. StartBattle sets up the battle and
// wraps the client's revive question, the two play methods advance both together, and the tests
// answer through the dialog, the store or the tutorial step. asked holds the revive count passed
// with each question, in order.
class Revives : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // Starts from the services the base fixture installed, so that only the store and the data
    // folder are replaced.
    engine::ServiceSet set = engine::Services::Installed();
    set.store = &store;
    set.data = &m_Data;
    m_WithStore.emplace(set);
    // The shipped tutorial has no steps yet: three scripted battle steps, each reached from the one before.
    ConfigLib::TableWriter::Rows steps;
    // Each step gets two rows, one leading to it and one leading on: step 60 adds 59 to 60 and 60
    // to 61. Reporting 59 to the tutorial therefore makes 60 the current step.
    for (int step : {10, 60, 75}) {
      steps.push_back({std::to_string(step - 1), std::to_string(step), "1", "0"});
      steps.push_back({std::to_string(step), std::to_string(step + 1), "1", "0"});
    }
    // Kept in a member because the handler below reads it long after SetUp has returned. The rows
    // are enciphered since the handler returns them in place of a table file's bytes.
    m_Steps = ConfigLib::TableWriter::Enciphered(steps, 11);
    ConfigLib::RawTable::SetBytesHandler(
        [this](const std::string& name) -> std::optional<std::vector<uint8_t>> {
          // Only the tutorial table is replaced; other names still come from the packed content.
          if (name == "tTutorial") return m_Steps;
          return content.Bytes(name);
        });
    AccountManager::instance().AccountInfo().SetUId(42);
    Bootstrap::sCurrentMode = eGameMode::Battle;
    // The client's own handler is kept for two reasons: StartBattle's wrapper forwards to it, and
    // TearDown puts it back. As the wrapper calls this copy, starting several battles in one test
    // does not stack wrappers.
    askRespawn = HostServices::Current().askRespawn;
    ASSERT_TRUE(askRespawn) << "the client installs the revive question";
  }
  void TearDown() override {
    // StartBattle's wrapper captures this fixture, so it must not stay installed once the fixture
    // is gone.
    HostServices::Current().askRespawn = askRespawn;
    Bootstrap::sCurrentMode = eGameMode::Building;
    NetworkEngine::instance().ResetForTests();
    // Released before the base fixture tears down, since these services were installed on top of
    // the base's own.
    m_WithStore.reset();
    ContentFixture::TearDown();
  }

  // Starts the level with the weak monster; the client's own question answers the simulation.
  void StartBattle() {
    // The order matters: the callbacks go in before the level loads, so that no agent or question
    // is missed, and the weak monster is created only once the level is there, before
    // MonsterDataReady.
    AILib::SovoAILibInterface& facade = AILib::SovoAILibInterface::Instance();
    HostServices& services = HostServices::Current();
    // Collects the brain ids of monsters not marked as defence, which PlayUntilAsked later puts
    // under the AI.
    services.createAgent = [this](AILib::SpawningInfo info) {
      if (!info.m_IsDefense && info.m_TypeAI == AILib::eSovoAIType::ATBMonster)
        attackers.push_back(info.m_BrainId);
    };
    // Notes the question and then passes it on, so the client still answers it as it would in the
    // game.
    services.askRespawn = [this](int32_t count, std::string level) {
      asked.push_back(count);
      askRespawn(count, level);
    };
    auto live = std::make_unique<SovoPlatform_GamePlay>();
    // Read before the platform is moved into the interface, as live is null after that.
    context = live->ContextObj();
    facade.StartRecord(context);
    SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::SinglePlayer, std::move(live), false);
    facade.LoadLevel(context, AILib::eGameMode::Battle, kLevel, false);
    AILib::SpawningInfo info;
    info.m_TypeAI = AILib::eSovoAIType::ATBMonster;
    info.m_IdAI = kWeakMonster;
    // Level, star and skills of 1 keep the monster weak enough to fall, which the tests wait for.
    info.m_Level = 1;
    info.m_Stars = 1;
    info.m_BrainId = -1;
    info.m_IsMine = true;
    info.m_RNum = 1;
    info.m_SkillOneLvl = info.m_SkillTwoLvl = info.m_PassiveSkillLvl = 1;
    info.m_TCInfo = std::make_shared<AILib::TCSpawningInfo>();
    info.m_PveMonsterCoef = AILib::PveMonsterCoef(std::vector<AILib::SovoFloat>{});
    info.m_DropID = -1;
    facade.CreateAI(context, info);
    facade.MonsterDataReady(context);
  }

  // Plays frames, with the battle under the AI, until the simulation has asked `questions` times in all,
  // or the battle is over.
  void PlayUntilAsked(size_t questions) {
    // The count is a total since asked was last cleared, so asking for 2 after one answered
    // question waits for one more. Tests that start several battles must clear asked, or this
    // returns at once.
    AILib::SovoAILibInterface& facade = AILib::SovoAILibInterface::Instance();
    SovoPlatform& platform = *SovoOstraLibInterface::Instance().Platform();
    // The frame limit turns a battle that neither asks nor ends into a failed expectation instead
    // of a hang.
    for (int frame = 0; frame < 200000 && asked.size() < questions && !Ended(); ++frame) {
      platform.Update(0.1f);
      // Repeated each frame because the list can grow while the battle runs.
      for (int32_t brain : attackers)
        facade.SetAIDriven(context, brain, true);
      AILib::Param actor;
      // On the player's turn the battle needs a decision nobody here makes, so the acting monster
      // is handed to the AI. The second call fills actor, which is used only if that call
      // succeeds.
      if (facade.GetATBInterludeType(context).interludeType ==
              static_cast<int32_t>(AILib::eATBInterludeType::PlayerMakeDecision) &&
          facade.GetATBInterludeActorParam(context, actor))
        facade.SetAIDriven(context, actor.m_Info.m_BrainId, true);
      // The client needs frames of its own, or its dialogs would not follow the simulation.
      m_Player.RunFrames(1);
    }
  }
  // Ticks the battle on for a while with nothing answered.
  void PlayOn(int frames) {
    // Unlike PlayUntilAsked this hands no monster to the AI, and it stops early once the battle
    // has ended.
    SovoPlatform& platform = *SovoOstraLibInterface::Instance().Platform();
    for (int frame = 0; frame < frames && !Ended(); ++frame) {
      platform.Update(0.1f);
      m_Player.RunFrames(1);
    }
  }
  bool Ended() { return battletest::detail::Result(context).m_GameEnded; }

  ScreenHandler_RespawnDialogue* Dialog() {
    auto* dialog = Registry().FindMenu<ScreenHandler_RespawnDialogue>();
    // A dialog that exists but is not enabled counts as none, so null means that no question is on
    // screen.
    return dialog && Registry().IsMenuEnabled<ScreenHandler_RespawnDialogue>() ? dialog : nullptr;
  }
  static std::string Text(engine::Ref<engine::Label>& label) { return label ? label->Text() : "<none>"; }
  // The revive commands queued, by level.
  static std::vector<std::string> RevivesSent() {
    // Reads the commands still waiting in the network queue, so the length of the list is the
    // number of revives sent since the queue was last reset.
    std::vector<std::string> levels;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto* revive = dynamic_cast<TorvProtocol::R_Revive*>(request.get()))
        levels.push_back(revive->cLId.value_or(""));
    return levels;
  }
  std::shared_ptr<TorvProtocol::R_IAPGoogle> PurchaseReport() {
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto report = std::dynamic_pointer_cast<TorvProtocol::R_IAPGoogle>(request)) return report;
    return nullptr;
  }
  IAPManager& Store() {
    IAPManager& iap = IAPManager::Create();
    iap.InitIap();
    // The store answers the set-up request when it is updated, so without this call the manager
    // would not be initialised yet.
    store.Update();
    return iap;
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  std::vector<uint8_t> m_Steps;
  TempFolder m_Folder;
  // Built from m_Folder's path, so the folder has to be declared first.
  engine::DataFolder m_Data{m_Folder.Path()};
  // Declared before m_WithStore, which holds its address, so it is destroyed after it.
  platform::StandInStore store;
  std::optional<engine::ScopedServices> m_WithStore;
  std::function<void(int32_t, std::string)> askRespawn;
  // Belongs to the current battle's platform: null before the first StartBattle and replaced by
  // each later one.
  AILib::SovoContextObject* context = nullptr;
  std::vector<int32_t> attackers;
  std::vector<int32_t> asked;
  PveRespawnManager& revives = PveRespawnManager::Instance();
};

TEST_F(Revives, EachQuestionShowsItsPriceAndChancesAndAPaidReviveLetsTheBattleGoOn) {
  CurrencyManager::Instance()->SetDiamonds(200);
  StartBattle();
  PlayUntilAsked(1);
  ASSERT_EQ(asked, std::vector<int32_t>{0}) << "the weak team falls";
  // Plays on with the question open, to show that the simulation neither asks again nor ends the
  // battle while it waits.
  PlayOn(30);
  ASSERT_EQ(asked, std::vector<int32_t>{0}) << "the battle waits for the one answer";
  ScreenHandler_RespawnDialogue* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog->m_TextDiamondCost), "10");
  EXPECT_EQ(Text(dialog->m_TextChancesRemaining), "3");
  EXPECT_EQ(revives.m_RespawnLevelId, kLevel);

  m_Player.WaitUntilVisible("Yes");
  m_Player.RunFrames(15);
  // Goes through the real button instead of calling OnClickYes, so the path from touch to answer
  // is covered too.
  m_Player.Tap("Yes");
  // The first revive costs 10, so 200 becomes 190.
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 190);
  EXPECT_EQ(RevivesSent(), std::vector<std::string>{kLevel});
  EXPECT_FALSE(revives.QuestionOpen());
  PlayOn(5);
  EXPECT_FALSE(Ended()) << "the revived team fights on";

  PlayUntilAsked(2);
  // The simulation now passes a count of 1, which moves the price from 10 to 20 and the chances
  // left from 3 to 2.
  ASSERT_EQ(asked, (std::vector<int32_t>{0, 1})) << "the simulation counted the revive";
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Text(Dialog()->m_TextDiamondCost), "20");
  EXPECT_EQ(Text(Dialog()->m_TextChancesRemaining), "2");
  Dialog()->OnClickNo();
  PlayOn(50);
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(battletest::detail::Result(context).m_Win);
  // Declining costs nothing: the diamonds stay at 190, and the one revive command is still the
  // first one's.
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 190);
  EXPECT_EQ(RevivesSent().size(), 1u);
}

TEST_F(Revives, TheBackKeyOnTheQuestionAnswersNoOnce) {
  CurrencyManager::Instance()->SetDiamonds(200);
  StartBattle();
  PlayUntilAsked(1);
  ASSERT_NE(Dialog(), nullptr);
  m_Player.PressKey(engine::Key::eEscape);
  m_Player.RunFrames(2);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(revives.QuestionOpen());
  PlayOn(50);
  EXPECT_TRUE(Ended()) << "the battle does not wait for ever";
  // A purchase that finishes now has nothing to revive.
  revives.BuyDiamondFinished();
  // One frame gives a revive wrongly started by the late purchase the chance to show itself before
  // the checks.
  m_Player.RunFrames(1);
  EXPECT_TRUE(RevivesSent().empty());
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 200);
}

TEST_F(Revives, NoRevivesLeftOrNoPricesAnswerNoWithoutADialog) {
  StartBattle();
  // Three revives are used and three is the maximum, so there is nothing left to offer.
  revives.AskRespawn(3, kLevel);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(PveRespawnManager::GetRespawnData(3).diamondCost, 0);
  // The third revive, count 2, is the last with a price; counts outside 0 to 2 give a cost of 0
  // instead of failing.
  EXPECT_EQ(PveRespawnManager::GetRespawnData(2).diamondCost, 40);
  EXPECT_EQ(PveRespawnManager::GetRespawnData(-1).diamondCost, 0);
  EXPECT_EQ(PveRespawnManager::GetRespawnData(0).maxChances, 3);
}

TEST_F(Revives, TheScriptedTutorialBattlesReviveForFreeAndTheFirstNever) {
  // The battle's driver, idle: a revive sets it to rebuild the battle's mirror, or the revived team never
  // shows and the player never gets a turn.
  TorvATBDemo& driver = m_Scene.Create("Driver").AddComponent<TorvATBDemo>();
  for (const auto& [step, revived] : std::vector<std::pair<int, bool>>{{60, true}, {75, true}, {10, false}}) {
    // Both lists still hold the previous battle's entries: an old question would end
    // PlayUntilAsked at once, and old brain ids do not belong to the new context.
    asked.clear();
    attackers.clear();
    // Set back to 0 so that a value above it afterwards can only come from this battle's revive.
    driver.SetNeedReset(0);
    TutorialManager::Instance()->ParseDataFromServer(step - 1);
    ASSERT_EQ(TutorialManager::Instance()->CurStep(), step);
    // With no diamonds a paid revive is out of reach, so a team that comes back did so for free.
    CurrencyManager::Instance()->SetDiamonds(0);
    StartBattle();
    PlayUntilAsked(1);
    ASSERT_EQ(asked.size(), 1u) << step;
    EXPECT_EQ(Dialog(), nullptr) << step;
    PlayOn(1);
    PlayOn(5);
    // Steps 60 and 75 carry on after the fall, while step 10 ends the battle.
    EXPECT_EQ(Ended(), !revived) << step;
    EXPECT_EQ(driver.NeedReset() > 0, revived) << step;
    EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 0) << step;
    EXPECT_TRUE(RevivesSent().empty()) << step;
  }
}

TEST_F(Revives, TooFewDiamondsOfferThePackAndItsPurchaseRevivesOnceCredited) {
  IAPManager& iap = Store();
  ASSERT_TRUE(iap.Initialized());
  // Four diamonds are fewer than the first revive's price of 10, so Yes leads to the offer instead
  // of a revive.
  CurrencyManager::Instance()->SetDiamonds(4);
  StartBattle();
  PlayUntilAsked(1);
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnClickYes();
  auto* offer = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(revives.m_PaymentData.ProductId, "torv.diamonds.pouch") << "payment row 1 is offered";
  EXPECT_EQ(revives.Stage(), Stage::Offering);
  offer->onClickConfirm();
  // Confirming only starts the purchase; the store completes it on its next update, and the report
  // to the server is queued then.
  store.Update();
  auto report = PurchaseReport();
  ASSERT_NE(report, nullptr) << "the purchase goes to the server";
  m_Player.RunFrames(3);
  EXPECT_TRUE(revives.QuestionOpen()) << "the battle waits on the server";
  // The server credits the pack: the reply reports the purchase, then brings the totals.
  iap.ValidationFinished(1, report->cTransactionId.value_or(""), {});
  CurrencyManager::Instance()->SetDiamonds(104);
  m_Player.RunFrames(1);
  EXPECT_FALSE(revives.QuestionOpen());
  // The pack brings the total to 104 and the revive takes 10 of it, leaving 94.
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 94);
  EXPECT_EQ(RevivesSent(), std::vector<std::string>{kLevel});
  PlayOn(5);
  EXPECT_FALSE(Ended());
}

TEST_F(Revives, AFailedOrDeclinedPurchaseAnswersNo) {
  IAPManager& iap = Store();
  enum class Way { Failed, Declined, Closed };
  for (const Way way : {Way::Failed, Way::Declined, Way::Closed}) {
    const int at = static_cast<int>(way);
    // Three battles run in one test, so the question and brain lists start afresh for each.
    asked.clear();
    attackers.clear();
    CurrencyManager::Instance()->SetDiamonds(4);
    StartBattle();
    PlayUntilAsked(1);
    ASSERT_NE(Dialog(), nullptr) << at;
    Dialog()->OnClickYes();
    auto* offer = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
    ASSERT_NE(offer, nullptr) << at;
    switch (way) {
      case Way::Failed:
        // Has to be armed before the confirmation, since it applies to the next purchase.
        store.FailNextPurchase(engine::StorePurchaseFailure::eUserCancelled);
        offer->onClickConfirm();
        store.Update();
        break;
      case Way::Declined:
        offer->onClickNo();
        // Checked before any frame runs, unlike the other two ways, which are checked only after
        // the frames below.
        EXPECT_FALSE(revives.QuestionOpen()) << "no answers at once";
        break;
      case Way::Closed:
        offer->onClickClose();  // neither yes nor no
        break;
    }
    // Closing the offer calls neither answer, so it takes frames for the revive manager to settle
    // the question as a no.
    m_Player.RunFrames(2);
    EXPECT_FALSE(revives.QuestionOpen()) << at;
    PlayOn(50);
    EXPECT_TRUE(Ended()) << at;
    EXPECT_TRUE(RevivesSent().empty()) << at;
    EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 4) << at;
    EXPECT_FALSE(iap.InPurchasing());
  }
}

// The tutorial's scripted battles end in the tutorial, not on the result screen: the campaign battle (step
// 75) still counts for the missions, once, and the defence battle (step 60) does not.
TEST_F(Revives, TheTutorialsCampaignBattleCountsForTheMissionsOnceAndTheDefenceBattleNot) {
  TorvATBDemo& driver = m_Scene.Create("Driver").AddComponent<TorvATBDemo>();
  // Set by hand, as this test starts the battle directly through the facade and does not pass
  // through level selection.
  BattleStatsManager::instance().m_CurLevelData =
      ConfigLib::ConfigLibInterface::Instance().GetPveLevelDataByType(kLevel, false);
  ASSERT_NE(BattleStatsManager::instance().m_CurLevelData, nullptr);
  for (const auto& [step, reports] :
       std::vector<std::pair<int, std::vector<std::string>>>{{75, {"102:1"}}, {60, {}}}) {
    // Empties the queue, so that the reports counted below belong to this battle alone.
    NetworkEngine::instance().ResetForTests();
    TutorialManager::Instance()->ParseDataFromServer(step - 1);
    ASSERT_EQ(TutorialManager::Instance()->CurStep(), step);
    StartBattle();
    driver.StateMachine().Update();
    driver.StateMachine().ChangeState(TorvATBDemo::eTorvDemoGameState::InGame);
    // Ends the battle at once, without waiting for the monster to fall and a revive question to
    // come up.
    AILib::SovoAILibInterface::Instance().Surrender(context);
    PlayOn(5);
    ASSERT_TRUE(Ended()) << step;
    // Well past the half second after the end that the driver waits before handing the end on.
    for (int frame = 0; frame < 60; ++frame)
      m_Player.RunFrames(1);
    // Still InGame well after the end: the driver has not moved on to a result screen.
    EXPECT_EQ(driver.GetCurState(), TorvATBDemo::eTorvDemoGameState::InGame) << step;
    std::vector<std::string> sent;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto* report = dynamic_cast<TorvProtocol::R_MissionSetConds*>(request.get()))
        sent.push_back(std::to_string(report->cType) + ":" + report->cValue.value_or(""));
    // Comparing whole lists checks both halves: step 75 sends exactly one report, not two, and
    // step 60 sends none.
    EXPECT_EQ(sent, reports) << step;
  }
  // The manager is shared and outlives this test, so the level is not left behind for the next
  // one.
  BattleStatsManager::instance().m_CurLevelData = nullptr;
}

}  // namespace
