/*
 * Plays a section of a dialogue as a state machine driven by Update: the events of a step are
 * started together, and the step ends once as many have finished as it holds. ProcessOneEvent
 * turns a table row into a call on the view and says whether it is done at once; the rest are
 * counted through FinishEvent. BeginSection must come first, since Update does nothing while idle.
 * The screen, the step tables and the tutorial are reached through hooks that Instance fills in,
 * and each hook is tested before use.
 */
#include "app/dialogue/DialogueManager.h"
#include "campaign/PVEManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "app/dialogue/DialogueHandler.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Parse.h"
#include "base/Strings.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Camera.h"
#include "foundation/DebugUtils.h"
#include "ui/MenuManager.h"

namespace {

// Gives the enum value whose index equals the name's place in the table, so a table must list its
// names in the enum's declaration order. The match is exact: "C3" gives index 2, "c3" gives
// nothing.
template <class E, size_t N>
std::optional<E> ParseName(const std::string& name, const std::array<const char*, N>& names) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

// Throws on an unknown name; ProcessStep catches that and logs it with the row's data.
template <class E, size_t N>
E Require(const std::string& name, const std::array<const char*, N>& names, const char* what) {
  auto v = ParseName<E>(name, names);
  if (!v) throw std::runtime_error(std::string("no ") + what + " named '" + name + "'");
  return *v;
}

constexpr std::array<const char*, 11> kTargets = {"C1", "C2", "C3", "C4", "M1", "M2",
                                                  "M3", "M4", "BG", "TT", "EF"};
constexpr std::array<const char*, 5> kActions = {"Show", "Hide", "Move", "Active", "Inactive"};
constexpr std::array<const char*, 4> kModes = {"Instant", "Linear", "EaseIn", "EaseOut"};

// Works on a lowercased copy, so "TRUE" counts while "1" or " true" does not. The lambda takes
// unsigned char because tolower is undefined for other negative values.
bool IsTrue(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s == "true";
}

// The events of a dialogue's step table in file order; a dialogue without a row plays nothing.
std::vector<ConfigLib::DialogueEventData> LoadDialogueSteps(int dialogueId) {
  std::vector<ConfigLib::DialogueEventData> events;
  try {
    for (const auto& [step, stepEvents] :
         ConfigLib::ConfigLibInterface::Instance().GetDialogueStepDatas(dialogueId))
      events.insert(events.end(), stepEvents.begin(), stepEvents.end());
  } catch (const std::exception& error) {
    // Events gathered before the failure are still returned.
    DebugUtils::Error("Dialogue " + std::to_string(dialogueId) + " cannot be loaded: " + error.what());
  }
  return events;
}

}  // namespace

DialogueManager* DialogueManager::Instance() {
  static DialogueManager* instance = [] {
    auto* made = DataManagerBase::Make<DialogueManager>();
    // The game's instance reports to the tutorial and gates its mask on the tutorial's sub-step.
    made->ReportDialogueEnd = [](int last) {
      TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::DialogueEnd, last);
    };
    made->TutorialSubStep = [] { return TutorialManager::Instance()->CurSubStep(); };
    made->CreateView = []() -> DialogueView* {
      return MenuManagerTorv::Instance()->CreateMenu<DialogueHandler>(true);
    };
    made->DestroyView = [] { MenuManagerTorv::Instance()->RemoveMenu<DialogueHandler>(); };
    made->LoadSteps = LoadDialogueSteps;
    made->SwitchMainCameraOff = [] {
      if (engine::Camera* camera = engine::Camera::Main()) camera->SetEnabled(false);
    };
    made->LogError = [](const std::string& text) { DebugUtils::Error(text); };
    return made;
  }();
  return instance;
}

// On a canvas 1000 wide with a portrait 200 wide, 0.5 gives 500, while -0.3 is held at -100 and
// 1.5 at 1100.
float DialogueManager::PortraitX(float canvasWidth, float portraitWidth, float pos) {
  return std::clamp(canvasWidth * pos, -portraitWidth / 2, canvasWidth + portraitWidth / 2);
}

void DialogueManager::Reset() {
  if (m_Handler) {
    if (DestroyView) DestroyView();
    m_Handler = nullptr;
    PVEManager::getInst()->CheckWaitClickUI();
  }
  // Only the tutorial's dialogue hands the main camera over at its fourth step.
  if (m_CurStep == 4 && m_CurDialogueId == 1 && SwitchMainCameraOff) SwitchMainCameraOff();
  // The camera test above needs the old step number, so the step is cleared after it.
  // m_CurDialogueId and m_StepDatas stay, which lets a repeat of the same dialogue skip the lookup
  // in BeginSection.
  m_State = eDlgState::Idle;
  m_CurStep = 0;
  m_FinishedEvents = 0;
}

// From idle, a delay of 0 runs the first step inside this call; with a delay of 2, two Updates
// count down and the third runs it. Later steps are not delayed, as the count is used up by then.
void DialogueManager::BeginSection(int dialogueId, int beginStep, int endStep, int delay) {
  if (!m_Handler && CreateView) m_Handler = CreateView();
  if (m_Handler) m_Handler->ResetScreen();
  if (dialogueId != m_CurDialogueId) {
    m_CurDialogueId = dialogueId;
    auto found = m_Loaded.find(dialogueId);
    // Steps are cached per dialogue id, even when the loader returned nothing. Grouping by Step
    // keeps the events of one step in the order they were loaded.
    if (found == m_Loaded.end()) {
      std::map<int, std::vector<ConfigLib::DialogueEventData>> steps;
      if (LoadSteps)
        for (auto& e : LoadSteps(dialogueId))
          steps[e.Step].push_back(e);
      found = m_Loaded.emplace(dialogueId, std::move(steps)).first;
    }
    m_StepDatas = found->second;
  }
  m_CurStep = beginStep;
  m_MaxStep = endStep;
  m_DelayCount = delay;
  // If StepBegin is already pending, the next Update picks up the new values by itself.
  if (m_State != eDlgState::StepBegin) SetState(eDlgState::StepBegin);
}

void DialogueManager::SetState(eDlgState state) {
  // Stored before the switch because handling a state can move on: ProcessStep leaves InStep and
  // Reset leaves Idle, and a later store would undo that.
  m_State = state;
  switch (state) {
    case eDlgState::StepBegin:
      if (m_DelayCount < 1) ProcessStep();
      break;
    case eDlgState::StepEnd:
      if (m_Handler) m_Handler->HideAllMoods();
      break;
    case eDlgState::AllFinished: {
      int last = m_MaxStep;
      if (ReportDialogueEnd) ReportDialogueEnd(last);
      // Reset sits between the two callbacks, so a section begun from OnAllFinished is not wiped
      // by it.
      Reset();
      if (OnAllFinished) OnAllFinished(last);
      break;
    }
    default:
      break;
  }
}

void DialogueManager::ProcessStep() {
  auto found = m_StepDatas.find(m_CurStep);
  if (m_CurStep <= m_MaxStep && found != m_StepDatas.end() && !found->second.empty()) {
    // Cleared before the events run, so that a FinishEvent call made during the loop counts for
    // this step.
    m_FinishedEvents = 0;
    m_MaxEventsInCurStep = static_cast<int>(found->second.size());
    for (const auto& e : found->second) {
      // Caught per event, so one bad row does not keep the rest of the step from running.
      try {
        if (ProcessOneEvent(e)) ++m_FinishedEvents;
      } catch (const std::exception& ex) {
        if (LogError)
          LogError("ERROR in DialogueManager::ProcessOneEvent() on eventData=" + e.ToDebugString() +
                   "\nmsg=" + ex.what() + "\nstack=");
      }
    }
  }
  // Checked after the events, so a background shown by this very step keeps the mask off. Without
  // the hook the sub-step is 0, which allows the mask.
  int sub = TutorialSubStep ? TutorialSubStep() : 0;
  if (m_Handler && sub != 607 && sub != 1001 && !m_Handler->BackgroundShown()) m_Handler->ShowMask();
  m_State = eDlgState::InStep;
}

// Runs one event; true when it counts as done at once.
bool DialogueManager::ProcessOneEvent(const ConfigLib::DialogueEventData& e) {
  auto target = Require<eDlgTarget>(e.Target, kTargets, "target");
  auto action = Require<eDlgAction>(e.Action, kActions, "action");
  // The ranges below rely on the order of eDlgTarget: 0 to 3 are portraits and 4 to 7 moods, so M3
  // is 6 and addresses mood 2.
  int t = static_cast<int>(target);
  if (t <= 3) {
    // Parsed for portrait events of every action, so an unknown mode is an error even for Active,
    // which does not use it.
    auto mode = Require<eDlgMode>(e.Mode, kModes, "mode");
    float pos = base::ParseNumberOr<float>(base::Trim(e.Param1), 0);
    if (action == eDlgAction::Active || action == eDlgAction::Inactive) {
      if (m_Handler)
        m_Handler->ShowCharacter(action == eDlgAction::Inactive, t, e.Content, pos, IsTrue(e.Param3));
      return true;
    }
    if (action == eDlgAction::Move) {
      if (m_Handler) m_Handler->MoveCharacter(t, pos, e.Time, static_cast<int>(mode));
    }
    return false;
  }
  if (t <= 7) {
    if (action == eDlgAction::Move) return false;
    bool show = action == eDlgAction::Show || action == eDlgAction::Active;
    if (m_Handler) m_Handler->SetMood(t - 4, show, e.Content, e.Param2);
    return true;
  }
  if (target == eDlgTarget::BG) {
    if (action == eDlgAction::Move) return false;
    if (m_Handler)
      m_Handler->SetBackground(action == eDlgAction::Show || action == eDlgAction::Active, e.Content);
    return true;
  }
  if (target == eDlgTarget::TT) {
    if (action == eDlgAction::Show) {
      m_CurTextContent = e.Content;
      // "C2" gives 1; "C5" or an empty string leaves -1.
      int hop = -1;
      if (e.Param3.size() == 2 && e.Param3[0] == 'C' && e.Param3[1] >= '1' && e.Param3[1] <= '4')
        hop = e.Param3[1] - '1';
      if (m_Handler) m_Handler->ShowDialogue(e.Param2, e.Content, e.Time, hop);
    } else if (action == eDlgAction::Hide) {
      if (m_Handler) m_Handler->HideConfirm();
    }
    return false;
  }
  return true;  // EF
}

void DialogueManager::Update() {
  switch (m_State) {
    case eDlgState::StepBegin:
      if (m_DelayCount > 0) {
        --m_DelayCount;
      } else {
        ProcessStep();
      }
      break;
    case eDlgState::InStep:
      // At least, not exactly: FinishEvent has no upper limit, so the count can pass the number of
      // events.
      if (m_FinishedEvents >= m_MaxEventsInCurStep) {
        ++m_CurStep;
        // StepEnd lasts until the next Update, so the moods are hidden one Update before the next
        // step begins.
        SetState(eDlgState::StepEnd);
      }
      break;
    case eDlgState::StepEnd:
      if (m_CurStep > m_MaxStep)
        SetState(eDlgState::AllFinished);
      else
        SetState(eDlgState::StepBegin);
      break;
    default:
      break;
  }
}

// The callbacks receive the section's last step, not the step that was reached.
void DialogueManager::EndDialogue() {
  if (LogError) LogError("EndDialogue");
  SetState(eDlgState::AllFinished);
}
