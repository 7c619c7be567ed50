#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "datatables/PresentationTables.h"
#include "foundation/Singletons.h"

// What the dialogue screen does for the manager. The manager counts an event as done through
// FinishEvent when the view reports a move completed or a tap after typing.
class DialogueView {
 public:
  virtual ~DialogueView() = default;
  virtual void ResetScreen() = 0;
  virtual void ShowCharacter(bool dim, int idx, const std::string& key, float pos, bool mirror) = 0;
  virtual void MoveCharacter(int idx, float pos, float time, int mode) = 0;
  virtual void SetMood(int idx, bool show, const std::string& model, const std::string& offset) = 0;
  virtual void HideAllMoods() = 0;
  virtual void SetBackground(bool show, const std::string& sprite) = 0;
  virtual bool BackgroundShown() const = 0;
  virtual void ShowDialogue(const std::string& title, const std::string& textKey, float time, int hopIdx) = 0;
  virtual void HideConfirm() = 0;
  virtual void ShowMask() = 0;
};

// Runs a section of a scripted dialogue, step by step, and reports its end to the tutorial.
class DialogueManager : public DataManagerBase {
 public:
  enum class eDlgTarget { C1, C2, C3, C4, M1, M2, M3, M4, BG, TT, EF };
  enum class eDlgAction { Show, Hide, Move, Active, Inactive };
  enum class eDlgMode { Instant, Linear, EaseIn, EaseOut };
  enum class eDlgState { Idle, StepBegin, InStep, StepEnd, AllFinished };

  static DialogueManager* Instance();
  void Reset() override;

  // Where the screens come from, the step tables, and the hooks into the rest of the game.
  std::function<DialogueView*()> CreateView;
  std::function<void()> DestroyView;
  std::function<std::vector<ConfigLib::DialogueEventData>(int dialogueId)> LoadSteps;
  std::function<void()> SwitchMainCameraOff;
  std::function<int()> TutorialSubStep;
  std::function<void(int lastStep)> ReportDialogueEnd;
  std::function<void(const std::string&)> LogError;

  void BeginSection(int dialogueId, int beginStep, int endStep, int delay);
  void Update();
  void EndDialogue();
  void FinishEvent() { ++m_FinishedEvents; }
  // The screen going away: a screen destroyed with its scene is no longer the manager's.
  void ForgetView(const DialogueView* view) {
    if (m_Handler == view) m_Handler = nullptr;
  }

  std::function<void(int lastStep)> OnAllFinished;
  float Duration = 0.3f;
  float Strength = 20;

  eDlgState State() const { return m_State; }
  int CurStep() const { return m_CurStep; }
  int MaxStep() const { return m_MaxStep; }
  const std::string& CurTextContent() const { return m_CurTextContent; }

  // The portrait's x on a canvas: pos as a fraction of its width, kept within half a portrait of its edges.
  static float PortraitX(float canvasWidth, float portraitWidth, float pos);

 private:
  void SetState(eDlgState state);
  void ProcessStep();
  bool ProcessOneEvent(const ConfigLib::DialogueEventData& e);

  DialogueView* m_Handler = nullptr;
  eDlgState m_State = eDlgState::Idle;
  std::map<int, std::vector<ConfigLib::DialogueEventData>> m_StepDatas;
  std::map<int, std::map<int, std::vector<ConfigLib::DialogueEventData>>> m_Loaded;
  int m_CurDialogueId = -1;
  int m_CurStep = 0;
  int m_MaxStep = 0;
  int m_MaxEventsInCurStep = 0;
  int m_FinishedEvents = 0;
  int m_DelayCount = 0;
  std::string m_CurTextContent;
};
