// The result screen's raid entry and its team row over the shipped layout: the loot and bonus, the
// stamina given back, the reputation and medals in their colours, the raid's record first in the attack
// logs; and the three team places, empty ones without their frame and the fallen darkened, counting only
// the player's side.

#include <gtest/gtest.h>

#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "campaign/BattleLogManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/results/DropIconItem.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/ui/MonsterSlotBase.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "protocol/battle/PvpCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"
#include "ui/ContentFixture.h"
#include "ui/lists/ScrollList.h"

namespace {

// Red() compares with ==, so a label counts as red when its whole colour, alpha included, equals
// this one.
constexpr engine::Color kRed{1, 0, 0, 1};

// Each case starts from the same figures: opponent 77, 100 reputation and 10 stamina points. The
// expected totals are these plus what Reply() brings, so a change in SetUp() or Reply() moves the
// numbers in the cases. Game() is separate from Reply(): it carries the outcome and the conditions
// met, the reply carries the gains.
class RaidResult : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    TorvProtocol::OpponentData opponent;
    opponent.Uid = 77;
    opponent.NickName = "Rival";
    opponent.Level = 9;
    opponent.Reputation = 5;
    opponent.AName = "Foxes";
    opponent.ASymbol = "3";
    BattleStatsManager& battle = BattleStatsManager::instance();
    // The opponent goes in twice: as the current one, and in the list where the cases look up its
    // Status after the raid.
    battle.SetPvpOppData(opponent);
    battle.AllPvpOppDatas = {opponent};
    CityStatsManager::getInst()->SetReputation(100);
    CurrencyManager::Instance()->CurStaminaInfo().SetPoints(10);
  }
  // The player's monsters and team a case sets go with it.
  void TearDown() override {
    // The managers are singletons and outlive the fixture, so what a case put into them has to be
    // emptied by hand before the next test.
    SavedTeamInfo::instance().SetMonsterIds(0, {});
    MonsterInfoLibrary::instance().SetMyMonsters(std::nullopt);
    ContentFixture::TearDown();
  }

  // gtest's ASSERT macros need a function that returns void, so a missing screen is recorded with
  // EXPECT_NE here.
  ScreenHandler_BattleResultUI& Screen() {
    auto* screen = Registry().CreateMenu<ScreenHandler_BattleResultUI>(true);
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  static std::unique_ptr<TorvProtocol::R_GetPvpResult> Reply(int32_t myRep, int32_t oppRep) {
    auto made = std::make_unique<TorvProtocol::R_GetPvpResult>();
    TorvProtocol::R_GetPvpResult& reply = *made;
    reply.cOUid = 77;
    reply.sStatus = 1;
    // The first figure is gold, the second faith and the fourth medals. The counters add loot and
    // bonus: 300 + 50 = 350 gold and 40 + 10 = 50 faith.
    reply.sAddRes = TorvProtocol::ResData{300, 40, 0, 0};
    reply.sAddBonues = TorvProtocol::ResData{50, 10, 0, 0};
    reply.sMyRep = myRep;
    reply.sOppRep = oppRep;
    reply.sId = "log-1";
    reply.sAddStamina = 3;
    reply.sCards = std::vector<TorvProtocol::GeneralCardData>{{50100, 2}};
    return made;
  }
  // Two of the three conditions follow the outcome and the third keeps its default, which is why a
  // won raid is logged with 2 stars.
  static AILib::GameResult Game(bool win) {
    AILib::GameResult game;
    game.m_Win = win;
    game.m_StarConditions.m_ConditionParam1.m_Success = win;
    game.m_StarConditions.m_ConditionParam2.m_Success = win;
    return game;
  }
  static bool Red(const engine::Ref<engine::Label>& label) { return label->GetColor() == kRed; }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
};

TEST_F(RaidResult, AWonRaidShowsItsGainsAndGoesFirstIntoTheAttackLogs) {
  BattleLogManager& logs = *BattleLogManager::Instance();
  TorvProtocol::BattleLogData older;
  older.Id = "older";
  // An entry already in the logs makes the order visible: the new raid has to land in front of it,
  // not merely be present.
  logs.AddOneAttackLog(older);
  ScreenHandler_BattleResultUI& screen = Screen();
  screen.SetPvpResult(*Reply(25, -20), Game(true));
  // A victory is shown step by step. This runs the steps still waiting, so the labels can be read
  // without letting time pass.
  screen.OnClickShowAll();

  EXPECT_EQ(screen.m_FinalGold, 350);
  EXPECT_EQ(screen.m_FinalFaith, 50);
  EXPECT_EQ(screen.m_FinalSupply, 3) << "the supplies counter shows the stamina given back";
  EXPECT_EQ(CurrencyManager::Instance()->CurStaminaInfo().Points(), 13);
  EXPECT_EQ(CityStatsManager::getInst()->Reputation(), 125);
  EXPECT_EQ(screen.TxtReputation->Text(), "+25");
  EXPECT_FALSE(Red(screen.TxtReputation));
  EXPECT_EQ(screen.TxtReputatinAdd->Text(), "0") << "no medals";
  // Zero is coloured like a loss: neither the loot nor the bonus in Reply() has medals, and the
  // label stands without a plus sign and in red.
  EXPECT_TRUE(Red(screen.TxtReputatinAdd));
  EXPECT_FALSE(screen.m_BtnAgain->Object().ActiveSelf()) << "a raid is not played again";
  ASSERT_TRUE(screen.m_StarConditions);
  EXPECT_FALSE(screen.m_StarConditions->ActiveSelf()) << "a raid has no star conditions to list";
  EXPECT_TRUE(BattleStatsManager::instance().BackFromPvp());
  EXPECT_EQ(BattleStatsManager::instance().AllPvpOppDatas.at(0).Status, 1) << "the beaten opponent";

  // This must hold before front() is read, since an empty list has no front.
  ASSERT_EQ(logs.AttLogs().size(), 2u);
  const TorvProtocol::BattleLogData& log = logs.AttLogs().front();
  EXPECT_EQ(log.Id.value_or(""), "log-1");
  EXPECT_EQ(log.OUid, 77);
  EXPECT_EQ(log.Win, 1);
  EXPECT_EQ(log.Star, 2);
  EXPECT_EQ(log.AddRep, 25);
  EXPECT_EQ(log.Gold, 300) << "the loot without the bonus";
  EXPECT_EQ(log.Supplies, 3) << "the supplies carried off, as the server logs them";
  EXPECT_EQ(log.TotalRep, 0) << "5 - 20 is held at 0";
  EXPECT_EQ(log.Name.value_or(""), "Rival");
  EXPECT_EQ(log.AName.value_or(""), "Foxes");
  ASSERT_TRUE(log.Drops);
  EXPECT_EQ(log.Drops->size(), 1u);
  // rfind with start position 0 can match at the very beginning only, so this tests the prefix and
  // leaves the rest of the version open. A log without a version gives "" and fails.
  EXPECT_EQ(log.Version.value_or("").rfind("0.9.8.", 0), 0u);
}

TEST_F(RaidResult, AReplaysResultListsTheLoggedBattlesLootInItsLootList) {
  TorvProtocol::BattleLogData log;
  log.AddRep = 4;
  // 62 is gold. It makes no slot in the reward row of a campaign victory, yet here it is listed
  // like the other drop.
  log.Drops = std::vector<TorvProtocol::GeneralCardData>{{5001, 3}, {62, 120}};
  // A replay has no server reply. Its loot comes from the log selected here, so the selection must
  // come before SetReplayResult().
  BattleLogManager::Instance()->SetSelItem(log);
  ScreenHandler_BattleResultUI& screen = Screen();
  ASSERT_TRUE(screen.m_Lootlist) << "the layout has the loot list";
  screen.SetReplayResult(Game(true));
  std::vector<std::string> counts;
  for (const auto& item : screen.m_Lootlist->itemsList) {
    ASSERT_TRUE(item);
    auto* drop = item->Object().GetComponent<DropIconItem>();
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(item->Object().ActiveInHierarchy());
    EXPECT_TRUE(drop->m_IconImage && drop->m_IconImage->GetSprite()) << "an icon for each drop";
    counts.push_back(drop->m_Count->Text());
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"X3", "X120"}));

  // With no log selected there are no drops. Using the same screen again shows that the two
  // earlier icons are taken out rather than kept.
  BattleLogManager::Instance()->SetSelItem(std::nullopt);
  screen.SetReplayResult(Game(false));
  EXPECT_TRUE(screen.m_Lootlist->itemsList.empty()) << "the list is built again for the next log";
}

TEST_F(RaidResult, ALostRaidShowsTheReputationLostInRedAtOnce) {
  ScreenHandler_BattleResultUI& screen = Screen();
  auto reply = Reply(-10, 4);
  // A lost raid can still bring medals: the 2 in the fourth place becomes "+2" and is not red,
  // while the reputation beside it is negative.
  reply->sAddRes = TorvProtocol::ResData{0, 0, 0, 2};
  reply->sAddBonues.reset();
  // OnClickShowAll() is left out on purpose: after a defeat the figures have to be there as soon
  // as the result is set.
  screen.SetPvpResult(*reply, Game(false));
  EXPECT_EQ(screen.TxtReputation->Text(), "-10");
  EXPECT_TRUE(Red(screen.TxtReputation));
  EXPECT_EQ(screen.TxtReputatinAdd->Text(), "+2");
  EXPECT_FALSE(Red(screen.TxtReputatinAdd));
  EXPECT_EQ(BattleLogManager::Instance()->AttLogs().front().Win, 0);
  // Reply() sets sStatus to 1 for this raid as well, so the 0 shows that the reply's status alone
  // does not mark the opponent as beaten.
  EXPECT_EQ(BattleStatsManager::instance().AllPvpOppDatas.at(0).Status, 0);
}

// The three places of the team row: filled ones by saved team 0, darkened when their monster did not survive.
struct TeamRow {
  // One entry for each shown place, in the order of the layout's children, with the same index in
  // all three vectors.
  std::vector<bool> filled, dark;
  std::vector<std::string> backgrounds;
};

TeamRow Row(ScreenHandler_BattleResultUI& screen) {
  TeamRow row;
  for (engine::SceneObject* child : screen.m_HorizontalLayoutGroup->Children()) {
    auto* slot = child->GetComponent<MonsterSlotBase>();
    // Children that are no monster slot or are switched off are passed over, so index 2 means the
    // third shown place, not the third child.
    if (!slot || !child->ActiveSelf()) continue;
    row.filled.push_back(slot->mMonsterInfo() != nullptr);
    // A slot without the overlay counts as not dark, and one without a background sprite gives "",
    // so a missing part ends in a failed comparison instead of a null access.
    row.dark.push_back(slot->m_BlackBg && slot->m_BlackBg->Object().ActiveSelf());
    row.backgrounds.push_back(slot->m_Bg && slot->m_Bg->GetSprite() ? slot->m_Bg->GetSprite()->name : "");
  }
  return row;
}

TEST_F(RaidResult, ATeamOfTwoLeavesTheThirdPlaceEmptyAndWithoutASimulationAllAreFallen) {
  TorvProtocol::MonsterData first, second;
  first.Id = 14;
  second.Id = 15;
  first.Level = second.Level = 1;
  first.Star = second.Star = 1;
  // The owned list whole: a monster an earlier test added would be kept over these.
  MonsterInfoLibrary::instance().LoadMyDataFromServer({first, second});
  // The team names the two monsters loaded above. With two ids for three places, the last place
  // has nothing to show.
  SavedTeamInfo::instance().SetMonsterIds(0, {14, 15});
  ScreenHandler_BattleResultUI& screen = Screen();
  screen.SetMonsterInfo();
  const TeamRow row = Row(screen);
  EXPECT_EQ(row.filled, (std::vector<bool>{true, true, false}));
  // There is no battle to find survivors in, so both members are darkened. The empty place is not,
  // as it holds no monster that could have fallen.
  EXPECT_EQ(row.dark, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(row.backgrounds.at(2), "Icon_bg_02_vacant") << "an empty place offers nothing to add";
}

TEST_F(RaidResult, ARaidWithoutCardsShowsNoEmptyRewardBoxAndItsColumnsStartAtTheTop) {
  // Anchor and pivot at the top, with no vertical offset, put the object's upper edge on that of
  // its parent.
  auto topOf = [](engine::SceneObject& object) {
    const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    return rect->AnchorMax().y == 1 && rect->Pivot().y == 1 && rect->AnchoredPosition().y == 0;
  };
  // The round with cards is the control: the reward box shows and the team block is not at the
  // top. Without cards the box goes and the team block takes the top.
  for (bool cards : {true, false}) {
    std::unique_ptr<TorvProtocol::R_GetPvpResult> reply = Reply(25, -20);
    if (!cards) reply->sCards.reset();
    ScreenHandler_BattleResultUI& screen = Screen();
    screen.SetPvpResult(*reply, Game(true));
    screen.OnClickShowAll();
    engine::SceneObject& rewards = screen.m_StepList.at(ScreenHandler_BattleResultUI::kRewardsStep)->Object();
    engine::SceneObject& team = *screen.m_HorizontalLayoutGroup->Parent();
    EXPECT_EQ(rewards.ActiveSelf(), cards) << cards;
    EXPECT_EQ(topOf(team), !cards) << cards;
    EXPECT_TRUE(topOf(screen.m_StepList.at(ScreenHandler_BattleResultUI::kPlayerStep)->Object()))
        << "the player's block stands where the star conditions would";
    // Closed so that the next round starts from a fresh screen.
    Registry().CloseMenu<ScreenHandler_BattleResultUI>(0);
  }
}

}  // namespace

namespace {

// The survivors over a live battle of a campaign level: its enemies, and one monster of the player's of the
// kind of the first enemy.
class Survivors : public uitest::ContentFixture {
 protected:
  // The order matters: the agent class and the host's createAgent are in place before LoadLevel()
  // brings in the enemies whose agents the cases look for.
  void SetUp() override {
    ContentFixture::SetUp();
    m_Scene.Create("Stage").AddComponent<SovoStage>();
    // SetAgentClass() hands back the factory it replaces. TearDown() registers that one again,
    // because the registration is static and would otherwise reach later tests.
    m_PreviousClass = SovoAILibOstraAgent::SetAgentClass(
        AILib::eSovoAIType::ATBMonster, &agents::detail::MakeAgent<agents::testing::CountingAgent>);
    HostServices::Current().createAgent = &SovoAILibOstraAgent::CreateOstraAgent;
    auto live = std::make_unique<SovoPlatform_GamePlay>();
    // Fetched before `live` is moved away. Moving a unique_ptr hands over ownership without moving
    // the object itself, so the pointer can still be given to LoadLevel().
    AILib::SovoContextObject* context = live->ContextObj();
    SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::SinglePlayer, std::move(live), false);
    AILib::SovoAILibInterface::Instance().LoadLevel(context, AILib::eGameMode::Battle, "1_1_4", false);
  }
  void TearDown() override {
    SovoAILibOstraAgent::SetAgentClass(AILib::eSovoAIType::ATBMonster, m_PreviousClass);
    ContentFixture::TearDown();
  }
  static std::vector<SovoAILibOstraAgent*> Agents(engine::Scene& scene) {
    std::vector<SovoAILibOstraAgent*> agents;
    for (engine::SceneObject* root : scene.Roots())
      for (auto* agent : root->GetComponentsInChildren<SovoAILibOstraAgent>(true))
        if (agent->AIType() == AILib::eSovoAIType::ATBMonster) agents.push_back(agent);
    return agents;
  }
  // Mirrors every monster with its kind; the player's monsters get `mine` HP, enemies 80.
  void Mirror(float mine) {
    for (SovoAILibOstraAgent* agent : Agents(m_Scene)) {
      // A component already there is used again, so a second Mirror() changes the HP in place
      // instead of adding another mirror to the agent.
      auto* mirror = agent->Object().GetComponent<ATBMonsterInfo>();
      if (!mirror) mirror = &agent->Object().AddComponent<ATBMonsterInfo>();
      mirror->Id = agent->IdWithinAIType();
      // The side is read from the agent's own m_Defense and not from its kind, because here both
      // sides have a monster of the same kind.
      mirror->SetCurrentHP(agent->AIParam().m_Info.m_Defense ? 80.0f : mine);
    }
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  SovoAILibOstraAgent::AgentFactory m_PreviousClass = nullptr;
};

TEST_F(Survivors, AFallenTeamMemberStaysFallenWhileAnEnemyOfItsKindLives) {
  // Taken before the player's monster is created, so the list holds the level's enemies and the
  // first of them gives the kind to copy.
  std::vector<SovoAILibOstraAgent*> enemies = Agents(m_Scene);
  ASSERT_FALSE(enemies.empty()) << "the level's enemies";
  const int32_t kind = enemies.front()->IdWithinAIType();
  AILib::SpawningInfo info = agents::testing::AgentScene::Spawn(AILib::eSovoAIType::ATBMonster, kind);
  // This puts the new monster on the player's side. It shares the enemy's kind, so the id alone
  // cannot tell the two apart.
  info.m_IsMine = true;
  info.m_BrainId = -1;
  info.m_RNum = 1;
  info.m_SkillOneLvl = info.m_SkillTwoLvl = info.m_PassiveSkillLvl = 1;
  info.m_DropID = -1;
  AILib::SovoAILibInterface::Instance().CreateAI(SovoOstraLibInterface::Instance().ContextObj(), info);
  auto& screen = m_Scene.Create("Result").AddComponent<ScreenHandler_BattleResultUI>();
  // The player's monster has 0 HP and the enemy of its kind 80. A search by kind alone would
  // wrongly report a survivor.
  Mirror(0);
  EXPECT_TRUE(screen.getSurvivedMonsterId().empty()) << "only the enemy of that kind lives";
  Mirror(30);
  // Between the two checks just the HP of the player's monster changed, from 0 to 30, and that
  // brings its kind into the set.
  EXPECT_EQ(screen.getSurvivedMonsterId(), std::set<int32_t>{kind});
}

}  // namespace
