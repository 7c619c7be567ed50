#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/tutorial/TutorialEnums.h"
#include "datatables/PresentationTables.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class SceneObject;
}  // namespace engine
class BuildingAoeEffect;
class BuildingHandler;
class TorvCamController;

// Runs the tutorial: a script of steps from the tutorial table, each a line of sub-steps. A sub-step waits
// for its start condition, runs its action, waits for its finish condition and a delay, and hands over to the
// next; the last sub-step of a step hands over to the next step. After the main line (steps 10 to 100) the
// tutorial is idle until a game event opens one of its branches. The rest of the game reads the current step
// and sub-step to gate what the player may touch, and reports what happened through TriggerStart and
// TriggerFinish.
class TutorialManager : public DataManagerBase {
 public:
  static TutorialManager* Instance();
  TutorialManager();
  void Reset() override;

  static constexpr int DIALOGUE_ID = 1;
  static constexpr int ATTACK_MON_ID = 2002;
  // Where the defence tutorial's invader comes ashore, and where the camera looks for it.
  static constexpr engine::Vec3 SHORE_POINT{55, 0, 15};
  // The packaged models the tutorial makes.
  static constexpr const char* kFingerModel = "Prefabs/TutorFinger";
  static constexpr const char* kNameInputModel = "Prefabs/Changename";
  // A battle move the tutorial asks for must end this close to its marker.
  static constexpr float kMoveMarkerRange = 3.0f;
  // What CurStep and CurSubStep answer once the tutorial is over.
  static constexpr int kAllFinishedStep = 100000;

  // --- queries ---
  int CurStep() const { return m_AllFinished ? kAllFinishedStep : curStep; }
  int CurSubStep() const { return m_AllFinished ? kAllFinishedStep : curSubStep; }
  bool AllFinished() const { return m_AllFinished; }
  eTutorialBranch Branch() const { return m_CurBranch; }
  eTutorialState State() const { return m_State; }
  // The table's row of the current sub-step: what it waits for, and with which value.
  const ConfigLib::SubStepData& CurSubStepRow() const { return m_CurSubStepData; }
  // The sub-step is running its action or waiting for it to finish (whatever step it belongs to).
  bool IsInSubStep(int subStep) const;
  // The first battle is still ahead: the launcher starts it in place of the city.
  bool IsFirstLaunch() const;
  bool BattleLose() const { return m_BattleLose; }

  // --- placement guidance ---
  // A cell of the 50 x 50 city grid.
  struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
  };
  // The sub-steps that wait for the player to place a building (13101 only before its action starts; see
  // IsInWaitBuild).
  static bool IsBuildWaitSubStep(int subStep);
  // The tutorial waits for the player to place a building.
  bool IsInWaitBuild() const;
  // The lowest corner cell that the step's building must take; none for a step without a spot.
  std::optional<Cell> BuildingPos(int step) const;
  // The cells the road tutorial asks for, in drawing order.
  const std::vector<Cell>& RoadsPos() const { return m_RoadsPos; }
  // The building being placed stands on the current step's spot; colours the highlight green or yellow.
  bool IsValidPos(BuildingHandler& handler);
  // A battle move target lies close enough to the marker of the move the tutorial asks for.
  bool IsValidMovePos(engine::Vec3 pos) const;
  // The current step's spot, the size of the building being placed, outlined on the ground.
  void ShowBuildingHighlightArea(BuildingHandler& handler);
  // The road tutorial's cells outlined on the ground.
  void ShowRoadHighlightArea();
  // Hides the tutorial's outline and the buff outlines of the city.
  void HideHighlightArea();
  // The animated finger that draws the first road: made while the road tutorial waits, at most one.
  void ShowTutorialFinger();
  void HideTutorialFinger();
  engine::SceneObject* FingerRoot() const { return m_FingerRoot.Get(); }
  // The outline over the spots, null until first shown (or after its scene went).
  BuildingAoeEffect* HighlightArea() const;
  // Flies the city camera to where the next building or road goes.
  void FocusNextBuildPos();
  // The camera flight of a focus action has arrived.
  void FocusEnd();

  // --- commands ---
  // The step the server stored for the player.
  void ParseDataFromServer(int step);
  void Update();
  void TriggerStart(eTutorialStartCond cond);
  void TriggerFinish(eTutorialFinishCond cond, int v);
  // The player's battle monster has begun to ready its next turn. Still short of the move lesson's spot (a
  // hit cut its walk short), the lesson is played again on that turn.
  void PlayerMonsterReadiesAgain();
  void TriggerBranch(eTutorialBranch branch);
  void SetBattleResult(bool lose);
  void SetPause(bool pause);
  // Back to the state of the first use, for tests (Reset keeps the step, sub-step, branch and state, which
  // only the next login sets again).
  void ResetForTests();

  // Set from the user-info reply, and by the opponent globe when it opens its branch.
  bool FinishPvpIntro = false;

 private:
  void InitStepData(int step);
  void SetValidPos();
  // The city camera's controller, found again once a new city scene replaced the one it came from.
  TorvCamController* CamController();
  // The outline, made again once a new city scene replaced the one it lived in; null without its model.
  BuildingAoeEffect* MakeHighlightArea();
  void ShowHighlightGrid(const std::vector<Cell>& cells);
  void FocusBuilding(int buildingId);
  void FocusShore();
  void StartDefenceBattle();
  void CreateInvader();
  void OpenInputUI();
  void SetCurStep(int step);
  void SetCurSubStep(int subStep);
  void SetState(eTutorialState state);
  void ToNextSubStep();
  // Makes that sub-step of the current step current, with its row; false (and the tutorial over) without one.
  bool TakeSubStep(int subStep);
  void ToNextStep();
  void FinishSubStep();
  void TakeAction();
  void StartSkipCheck();
  void FinishSkipCheck();
  const ConfigLib::StepData* StepRows(int step) const;
  bool WaitsBehindAScreen() const;
  bool WaitsForTheBuilders() const;

  int curStep = 0;
  int curSubStep = 0;
  eTutorialBranch m_CurBranch = eTutorialBranch::Main;
  const ConfigLib::StepData* m_CurStepData = nullptr;  // the table's rows of the step
  ConfigLib::SubStepData m_CurSubStepData;
  eTutorialState m_State = eTutorialState::Idle;
  bool m_AllFinished = false;
  float m_Timer = 0;
  float m_Delay = 0;
  bool m_BattleLose = false;
  std::map<int, Cell> m_BuildingsPos;
  std::vector<Cell> m_RoadsPos;
  engine::Ref<TorvCamController> m_CamController;
  engine::Ref<engine::SceneObject> m_HighlightArea;
  engine::Ref<engine::SceneObject> m_FingerRoot;
};
