// The floating statuses in the battle screen itself: a sync gives every monster its status, the manager
// finds one by brain id, a monster's turn marks each defender's status by how its element stands against the
// acting monster's and the end of the turn takes the marks away, and a monster that turns invisible hides its
// status until it shows again.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgent_ATBMonster.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/HostAssets.h"
#include "battle/screens/BattleTimerCountDisplayer.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "battle/screens/floating/DamageNumberController.h"
#include "battle/screens/floating/DamageNumberFloatUI.h"
#include "battle/screens/floating/MonStatusFloatUI.h"
#include "battle/screens/floating/StatusUIController.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/ImageCodec.h"
#include "support/SourceTree.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

namespace {

using agents::testing::AgentScene;
using AILib::eSovoAIType;
// The monster table's column of the affinity.
constexpr size_t kAffinityColumn = 16;

using testsupport::SourceDir;

class StatusMarks : public ::testing::Test, protected AgentScene {
 protected:
  StatusMarks() {
    // Monster 5 is of Fire, monster 6 of Water, monster 7 of Air.
    std::vector<std::vector<std::string>> rows;
    for (auto [id, affinity] : {std::pair{"5", "2"}, std::pair{"6", "1"}, std::pair{"7", "3"}}) {
      rows.push_back(MonsterFiveRow(id));
      rows.back().at(kAffinityColumn) = affinity;
    }
    m_Files.Put("tMonsters", rows);
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_Content.AddContentFolders(SourceDir() / "content");
    platform::InstallImageCodec();
    m_Scene.SetTemplates(&m_Content);
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    Frames(2);
  }
  ~StatusMarks() override { MenuManagerTorv::Instance()->Reset(); }

  ATBMonsterInfo& Monster(int id, float x, bool defense) {
    AILib::SpawningInfo spawn = Spawn(eSovoAIType::ATBMonster, id, x, 2);
    spawn.m_IsDefense = defense;
    engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(spawn);
    if (!made) throw std::runtime_error("no battle monster");
    ATBMonsterInfo& info = made->AddComponent<ATBMonsterInfo>();
    (defense ? m_Manager->Enemy() : m_Manager->Ally())
        ->MonsterInfos()
        .push_back(engine::Ref<ATBMonsterInfo>(&info));
    return info;
  }
  MonStatusFloatUI* StatusOf(ATBMonsterInfo& monster) {
    return m_Manager->GetMonHpUIById(monster.SovoAgent()->IdForAILib());
  }
  static int Mark(MonStatusFloatUI& status) {
    const bool up = status.AdvantageRoot->ActiveSelf();
    const bool down = status.DisadvantageRoot->ActiveSelf();
    return up && !down ? 1 : down && !up ? -1 : !up && !down ? 0 : 99;
  }

  engine::TemplateLibrary m_Content;
  ATBattleManager* m_Manager = nullptr;
};

TEST_F(StatusMarks, ATurnMarksTheDefendersAndItsEndClearsThem) {
  ATBMonsterInfo& acting = Monster(6, 2, false);  // water
  ATBMonsterInfo& fire = Monster(5, 8, true);
  ATBMonsterInfo& air = Monster(7, 10, true);
  ATBMonsterInfo& ownFire = Monster(5, 4, false);  // not defending: never marked
  Frames(1);
  auto* hud = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ATBattleUI>(true);
  ASSERT_NE(hud, nullptr);
  Frames(1);
  hud->SyncWithATBattleManager();
  ASSERT_EQ(hud->m_StatusUIController->MonStatusUIs().size(), 4u) << "the sync shows every monster";
  ASSERT_NE(StatusOf(fire), nullptr);
  EXPECT_EQ(StatusOf(fire)->RegisteredMonsterInfo(), &fire);
  EXPECT_EQ(m_Manager->GetMonHpUIById(-5), nullptr);

  acting.SetCurrentState(ATBMonsterInfo::eState::MyTurn);
  EXPECT_EQ(Mark(*StatusOf(fire)), 1) << "water beats fire";
  EXPECT_EQ(Mark(*StatusOf(air)), 0) << "two apart: no mark";
  EXPECT_EQ(Mark(*StatusOf(ownFire)), 0);

  acting.SetCurrentState(ATBMonsterInfo::eState::Idle);
  EXPECT_EQ(Mark(*StatusOf(fire)), 0);

  fire.SetCurrentState(ATBMonsterInfo::eState::MyTurn);  // whatever side acts, the defenders are marked
  EXPECT_EQ(Mark(*StatusOf(air)), 1) << "fire beats air";
  fire.SetCurrentState(ATBMonsterInfo::eState::Idle);
  hud->DesyncWithATBattleManager();
  EXPECT_TRUE(hud->m_StatusUIController->MonStatusUIs().empty());
}

TEST_F(StatusMarks, AnInvisibleMonsterHidesItsStatusUntilItShowsAgain) {
  ATBMonsterInfo& monster = Monster(5, 8, true);
  Frames(1);
  auto* hud = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ATBattleUI>(true);
  ASSERT_NE(hud, nullptr);
  Frames(1);
  hud->SyncWithATBattleManager();
  auto* agent = monster.GetComponent<SovoAILibOstraAgent_ATBMonster>();
  ASSERT_NE(agent, nullptr);
  MonStatusFloatUI& status = *StatusOf(monster);
  agent->HandleVisible(false);
  EXPECT_FALSE(status.Revealer()->IsShown());
  agent->HandleVisible(true);
  EXPECT_TRUE(status.Revealer()->IsShown());
  EXPECT_FLOAT_EQ(status.TimeLeft(), 99999);
}

}  // namespace

namespace {

// A battle frame that changes no rectangle lays nothing out: the timer ticks every frame and a blocked hit's
// number follows its monster while its panel stays open.
TEST_F(StatusMarks, ATickingTimerAndAFloatingNumberLayNothingOutAgain) {
  m_Scene.Create("Eye").AddComponent<engine::Camera>().Object().SetPosition({0, 8, -12});
  ATBMonsterInfo& monster = Monster(5, 8, true);
  Frames(1);
  auto* hud = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ATBattleUI>(true);
  ASSERT_NE(hud, nullptr);
  hud->ShowScreen();
  hud->SyncWithATBattleManager();
  ASSERT_TRUE(hud->m_DamageNumberController && hud->m_BattleTimerCountDisplayController);
  engine::Label* timer = hud->m_BattleTimerCountDisplayController->m_DisplayText.Get();
  ASSERT_NE(timer, nullptr);
  engine::SceneObject& made =
      m_Scene.Instantiate("DamageNumberDeflect", &hud->m_DamageNumberController->Object());
  auto& number = *made.GetComponent<DamageNumberFloatUI>();
  number.Init();
  number.SetTarget(&monster.Object());
  AILib::AmmoParam ammo;
  ammo.m_DamageType = AILib::eSovoDamageType::Blocked;
  number.ShowForDuration(ammo, false, 6, true, 3);
  // Each frame built for drawing, as the game builds them: that is when canvases lay out.
  auto frame = [this] {
    Frames(1);
    engine::RenderPipeline::Build();
  };
  for (int i = 0; i < 10; ++i)
    frame();  // the screen and the number have opened

  auto layouts = [] {
    int64_t total = 0;
    for (engine::Canvas* canvas : engine::Canvas::AllCanvases())
      total += canvas->LayoutCount();
    return total;
  };
  const int64_t before = layouts();
  ASSERT_GT(before, 0) << "the screen was laid out once";
  const engine::Vec3 start = made.Position();
  for (int tick = 0; tick < 30; ++tick) {
    timer->SetText(BattleTimerCountDisplayer::CountDownText(90 - tick / 30.0f));
    monster.Object().SetPosition(monster.Object().Position() + engine::Vec3{0.05f, 0, 0});
    frame();
  }
  EXPECT_EQ(layouts(), before);
  EXPECT_GT((made.Position() - start).Magnitude(), 1) << "the number went along with its monster";
}

}  // namespace
