// The turn controls: how a skill button reads its state (usable, short of points, in cooldown, hidden),
// what an action's cost shows, and which actions keep the confirm button.

#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/TestAction.h"
#include "battle/host/data/HostAssets.h"
#include "battle/screens/BattleControlsUIController.h"
#include "battle/screens/TargetsPanelUIController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;
using battlecontrol::testing::TestAction;
using eTargetType = ATBAction::eTargetType;

// Drives the turn controls by hand and reads back what their buttons show. The fixture builds a
// small block of two skill buttons, two action buttons and a confirm button around one battle
// monster, binds the panels to the controller and then wakes it. The tests pass in an action with
// its state, or click one, and look at the button's parts through SkillRef and ActionRef. The
// TestAction objects live on the test's stack and the controller keeps their addresses, so each
// must outlive the calls that use it.
class TurnControls : public ::testing::Test, protected AgentScene {
 protected:
  TurnControls() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    // The factory that was set before is saved here and restored in the destructor, because the
    // setting outlives the fixture.
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    engine::SceneObject* monster = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::ATBMonster, 5, 2, 2));
    if (!monster) throw std::runtime_error("no battle monster");
    m_Monster = &monster->AddComponent<ATBMonsterInfo>();

    engine::SceneObject& block = m_Scene.Create("Controls");
    engine::SceneObject& skills = m_Scene.Create("Skills", &block);
    engine::SceneObject& actions = m_Scene.Create("Actions", &block);
    // Sibling order and names give the index used by the tests: SkillBtn is skill 0 and SkillBtn
    // (1) is skill 1. The action buttons follow the same pattern.
    for (const char* name : {"SkillBtn", "SkillBtn (1)"})
      Button(skills, name, true);
    for (const char* name : {"ActionBtn", "ActionBtn (1)"})
      Button(actions, name, false);
    // The confirm button is reached through the targets panel, not through the controls directly,
    // so both links have to be set before a click can show or hide it.
    m_Confirm = &m_Scene.Create("Confirm", &block);
    m_Controls = &block.AddComponent<BattleControlsUIController>();
    m_Controls->m_SkillsPanel = &skills.AddComponent<CanvasGroupRevealer>();
    m_Controls->m_ActionsPanel = &actions.AddComponent<CanvasGroupRevealer>();
    auto& targets = m_Scene.Create("Targets", &block).AddComponent<TargetsPanelUIController>();
    targets.m_ConfirmButton = &m_Confirm->AddComponent<CanvasGroupRevealer>();
    m_Controls->m_TargetsUIController = &targets;
    // OnCreate must come after the panels and the targets controller are assigned. Buttons added
    // to the panels later than this call would not be there when the controller wakes.
    m_Controls->OnCreate();  // as a template binds the fields before the block wakes
  }
  ~TurnControls() override { SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster); }

  // Builds one button with the parts the controller fills in. The child names matter as much as
  // the components, and only a skill button gets a CooldownText, as actions show no cooldown here.
  void Button(engine::SceneObject& panel, const char* name, bool skill) {
    engine::SceneObject& button = m_Scene.Create(name, &panel);
    button.AddComponent<engine::Button>();
    m_Scene.Create("Name", &button).AddComponent<engine::Label>();
    m_Scene.Create("Cost", &button).AddComponent<engine::Label>();
    m_Scene.Create("Cover", &button).AddComponent<engine::UIImage>();
    if (skill) m_Scene.Create("CooldownText", &button).AddComponent<engine::Label>();
  }

  ATBMonsterInfo* m_Monster = nullptr;
  engine::SceneObject* m_Confirm = nullptr;
  BattleControlsUIController* m_Controls = nullptr;
  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
};

TEST_F(TurnControls, ASkillButtonIsCoveredUnlessItHasThePointsAndItsCooldownIsOver) {
  TestAction skill{7, 2, eTargetType::Enemy_TargetCentered};
  // Points and cooldown are varied separately, because they drive different parts of the button:
  // the button opens only when both are met, the cost colour follows the points alone and the
  // cooldown text follows the turns left.
  struct Case {
    bool enough;
    bool ready;
    int turns;
    bool interactable;
    const char* cooldown;
    engine::Color cost;
  };
  const engine::Color yellow{1, 0.92156863f, 0.015686275f, 1};
  const engine::Color red{1, 0, 0, 1};
  // In the second case the points suffice but 2 turns remain, so the button is covered, reads "2"
  // and keeps its yellow cost. In the third the cooldown is over but points are short, so the text
  // is empty and the cost turns red.
  for (const Case& c : {Case{true, true, 0, true, "", yellow}, Case{true, false, 2, false, "2", yellow},
                        Case{false, true, 0, false, "", red}, Case{false, false, 3, false, "3", red}}) {
    // The arguments run enough, turns, ready, while the case lists enough, ready, turns. Keep this
    // in mind when adding a row.
    m_Controls->SetSkillButtonUI(m_Monster, 0, &skill, c.enough, c.turns, c.ready);
    const auto& ref = m_Controls->SkillRef(0);
    EXPECT_EQ(ref.button->Interactable(), c.interactable) << c.enough << c.ready;
    // The cover is the exact opposite of interactable: it is active whenever the button can't be
    // pressed.
    EXPECT_EQ(ref.cover->Object().ActiveSelf(), !c.interactable) << c.enough << c.ready;
    EXPECT_EQ(ref.cooldownText->Text(), c.cooldown);
    EXPECT_EQ(ref.cost->GetColor(), c.cost);
    EXPECT_EQ(ref.name->Text(), "Test");
    EXPECT_EQ(ref.action, &skill);
  }
}

TEST_F(TurnControls, TheSecondSkillNeedsAnAwakenedMonsterAndNoMonsterHidesAButton) {
  TestAction skill{8, 2, eTargetType::Enemy_TargetCentered};
  // At level 1 the second skill is hidden even though points and cooldown would allow it, and its
  // stored action stays null, so a hidden button carries nothing to use.
  m_Monster->AwakenLevel = 1;
  m_Controls->SetSkillButtonUI(m_Monster, 1, &skill, true, 0, true);
  EXPECT_FALSE(m_Controls->SkillRef(1).button->Object().ActiveSelf());
  EXPECT_EQ(m_Controls->SkillRef(1).action, nullptr);
  // The same call at level 2 shows the button again, which proves that hiding isn't permanent and
  // that the level is read on each call.
  m_Monster->AwakenLevel = 2;
  m_Controls->SetSkillButtonUI(m_Monster, 1, &skill, true, 0, true);
  EXPECT_TRUE(m_Controls->SkillRef(1).button->Object().ActiveSelf());

  // A null monster together with a null action is a valid input and hides the button instead of
  // failing.
  m_Controls->SetSkillButtonUI(nullptr, 0, nullptr, true, 0, true);
  EXPECT_FALSE(m_Controls->SkillRef(0).button->Object().ActiveSelf());
}

TEST_F(TurnControls, AnActionButtonShowsItsCostAndOpensByThePoints) {
  EXPECT_EQ(BattleControlsUIController::CostText(3), "3");
  // A negative cost gives points back, so the sign is replaced by a "(+)" mark in front of the
  // amount: -2 becomes "(+)2".
  EXPECT_EQ(BattleControlsUIController::CostText(-2), "(+)2");
  TestAction strike{101, 1, eTargetType::Enemy_TargetCentered};
  // The cost text is written even while the button is closed, so the player can see what is
  // lacking.
  m_Controls->SetActionButtonUI(0, &strike, false);
  EXPECT_FALSE(m_Controls->ActionRef(0).button->Interactable());
  EXPECT_EQ(m_Controls->ActionRef(0).cost->Text(), "1");
  m_Controls->SetActionButtonUI(0, &strike, true);
  EXPECT_TRUE(m_Controls->ActionRef(0).button->Interactable());
  // There are two action buttons, so index 5 has no target. The call must return without touching
  // memory past the list.
  m_Controls->SetActionButtonUI(5, &strike, true);  // beyond the buttons: nothing
}

TEST_F(TurnControls, TheBasicAttackNeverShowsTheConfirmButtonAndASpotSkillKeepsIt) {
  TestAction strike{101, 1, eTargetType::Enemy_TargetCentered};
  TestAction spot{301, 5, eTargetType::TargetSpotEnemy};
  // The order of the two clicks matters: the first has to hide the confirm button and the second
  // has to bring it back, so neither result can be left over from the start state.
  m_Controls->OnActionClicked({}, &strike, 0);
  EXPECT_FALSE(m_Confirm->ActiveSelf());
  m_Controls->OnActionClicked({}, &spot, 0);
  EXPECT_TRUE(m_Confirm->ActiveSelf());
  // The instruction depends on how the action is aimed: a fan-shaped target asks for a spot,
  // whereas an enemy action centred on the user still asks for an enemy.
  EXPECT_EQ(BattleControlsUIController::InstructionKey(int32_t(eTargetType::TargetFanShapedEnemy)),
            "Battle_Instruction_PickSpot");
  EXPECT_EQ(BattleControlsUIController::InstructionKey(int32_t(eTargetType::Enemy_SelfCentered)),
            "Battle_Instruction_PickEnemy");
}

}  // namespace
