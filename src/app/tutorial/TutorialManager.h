#pragma once

#include <optional>

#include "app/tutorial/TutorialEnums.h"
#include "datatables/PresentationTables.h"
#include "foundation/Singletons.h"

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
  // What CurStep and CurSubStep answer once the tutorial is over.
  static constexpr int kAllFinishedStep = 100000;

  // --- queries ---
  int CurStep() const { return m_AllFinished ? kAllFinishedStep : curStep; }
  int CurSubStep() const { return m_AllFinished ? kAllFinishedStep : curSubStep; }
  bool AllFinished() const { return m_AllFinished; }
  eTutorialBranch Branch() const { return m_CurBranch; }
  eTutorialState State() const { return m_State; }
  // The sub-step is running its action or waiting for it to finish (whatever step it belongs to).
  bool IsInSubStep(int subStep) const;
  // The first battle is still ahead: the launcher starts it in place of the city.
  bool IsFirstLaunch() const;
  bool BattleLose() const { return m_BattleLose; }

  // --- commands ---
  // The step the server stored for the player.
  void ParseDataFromServer(int step);
  void Update();
  void TriggerStart(eTutorialStartCond cond);
  void TriggerFinish(eTutorialFinishCond cond, int v);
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
};
