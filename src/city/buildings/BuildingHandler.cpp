/*
 * Drives one building of the city through its states, which are kept in a shared CityObjData
 * record. SetBuildingState writes the new state and runs its entry effects, such as scaffold,
 * veil, progress bar and notice, while OnFrame does the work that repeats within a state. A
 * construction starts with a time stamp, is measured against the next level's upgrade time on each
 * frame, and is handed to BuildingHandlerManager once that time has passed. The count of idle
 * builders is shared through CityStatsManager: entering construction lowers it, and the methods
 * that end construction raise it. Init has to supply the record before the other methods can be
 * used.
 */
#include "city/buildings/BuildingHandler.h"

#include <algorithm>
#include <limits>

#include "app/modes/Bootstrap.h"
#include "app/notifications/NotificationManager.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/ScaffoldHandler.h"
#include "city/buildings/SelectedEffect.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/FloatBuildingPanels.h"
#include "city/screens/ScreenHandler_FeedbackUI.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/GameTime.h"
#include "ui/world/FloatUI.h"

namespace {

constexpr float kNoTimeLimit = std::numeric_limits<float>::max();
// The bubble over the defenders' booth while it has no defenders.
constexpr const char* kDefMonsterIcon = "monster_guard";
constexpr const char* kDefMonsterBubbleName = "GuardPostFeedbackUI";
// Work on this building neither takes nor returns a builder, so each change of the idle count
// tests for it first.
constexpr int32_t kConstructionCompany = static_cast<int32_t>(eBuildingID::ConstructionCompany);

// The result is not held within bounds here; the count stays right only while every -1 is matched
// by one +1.
void ChangeIdleBuilders(int32_t delta) {
  CityStatsManager* stats = CityStatsManager::getInst();
  stats->SetConstructionIdle(stats->ConstructionIdle() + delta);
}

}  // namespace

BuildingHandler::~BuildingHandler() = default;

void BuildingHandler::OnCreate() {
  m_Agent = Object().GetComponent<SovoAILibOstraAgent>();
}

void BuildingHandler::Init(std::shared_ptr<CityObjData> data) {
  // A second Init is ignored, so the entry effects of the loaded state cannot run twice.
  if (!data || m_Initlized) return;
  m_Transform = &Object();
  CObjData = std::move(data);
  // Entering the record's own state from Init runs its entry effects: a building loaded under construction
  // takes a builder and shows its scaffold. The handler is not initialised yet, so no notice is scheduled.
  const eBuildingState state = CObjData->CurState;
  // SetBuildingState returns at once when the state does not change, so the record is set back to
  // Init before its own state is entered. A record already in Init triggers nothing.
  CObjData->CurState = eBuildingState::Init;
  SetBuildingState(state);
  if (m_Agent) m_BrainId = m_Agent->IdForAILib();
  Object().SetLocalRotation(CityObjManager::Facing2Quat(CObjData->Ori));
  m_CurOri = CObjData->Ori;
  CalcFrontPos();
  m_CommonData = ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(CObjData->BId);
  // The hook runs when record, facing, front position and table row are in place, but before the
  // handler counts as initialised.
  OnInit();
  m_Initlized = true;
}

void BuildingHandler::SetUId(int32_t uid) {
  CObjData->UId = uid;
  // The agent carries its own copy of the uid, which has to follow the record.
  if (m_Agent && m_Agent->GetExtraData()) m_Agent->GetExtraData()->UId = uid;
  // A new building is established before the server names it: its notice waits for the uid.
  if (BuildingState() == eBuildingState::Building && m_Initlized && m_NoticeUId == 0)
    ScheduleCompleteNotice();
}

void BuildingHandler::SetBuildingState(eBuildingState value) {
  if (value == CObjData->CurState) return;
  const eBuildingState old = CObjData->CurState;
  // Written before the switch, so code called by the entry effects already reads the new state.
  CObjData->CurState = value;
  // Whatever ends a construction (the timer, a speed-up, a cancel) ends its reminder too. A move keeps it.
  if (old == eBuildingState::Building && value != eBuildingState::Moving) CancelCompleteNotice();
  switch (value) {
    case eBuildingState::Normal:
      // Clears whatever construction, the ready state or the tutorial may have put on the
      // building.
      RemoveScaffold();
      RemoveVeil();
      RemoveArrow();
      break;
    case eBuildingState::ReadyToNormal:
      RemoveScaffold();
      AddVeil();
      if (m_Agent) {
        m_ReadyEffectId =
            m_Agent->PlayEffect_(ReadyEffectName(Size()), "root", engine::Vec3{0, 0, 0}, false, kNoTimeLimit,
                                 false, false, AILib::eSovoAIState{}, 0, engine::Vec3{0, 0, 0}, nullptr);
      }
      break;
    case eBuildingState::Building: {
      if (CObjData->BId != kConstructionCompany) ChangeIdleBuilders(-1);
      // The duration belongs to the level being built: work on a level 3 building uses the row of
      // level 4. Without a row the time is 0, and OnFrame finishes the work as soon as any time
      // has passed.
      const ConfigLib::BuildingLevelData* next = GetNextLevelInfo();
      m_UpgradeTotalTime = next ? next->UpgradeTime : 0;
      AddScaffold();
      AddUpgradePrgUI();
      if (m_Initlized && Bootstrap::sCurrentMode == eGameMode::Building) ScheduleCompleteNotice();
      break;
    }
    default:
      break;
  }
}

std::string BuildingHandler::ReadyEffectName(Dimension2D size) {
  // The longer side decides: 2 by 2 takes the first effect, 2 by 3 and 3 by 3 the second.
  return std::max(size.x, size.y) < 3 ? "BuildingReadyEffect_2" : "BuildingReadyEffect_4";
}

void BuildingHandler::ScheduleCompleteNotice() {
  // A uid of 0 means that the building has not been named yet; SetUId calls again once it has.
  if (CObjData->UId == 0) return;
  BuildingNotice notice;
  notice.uid = CObjData->UId;
  notice.remainingSeconds = UpgradeRemainTime();
  // Tries the table again if no row is held. When there is still none, the notice goes out without
  // a name tag.
  if (m_CommonData || (m_CommonData = ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(BId())))
    notice.nameTag = m_CommonData->NameTag;
  NotificationManager::Instance()->CreateLocalNotification(eLocalNotificationType::BuildingComplete, notice);
  // Keeps the uid the notice was filed under, so that cancelling finds it again; 0 means that none
  // is scheduled.
  m_NoticeUId = CObjData->UId;
}

void BuildingHandler::CancelCompleteNotice() {
  // Several paths cancel during the same ending, for instance OnFrame and then the state change;
  // later calls stop here.
  if (m_NoticeUId == 0) return;
  NotificationManager::Instance()->CancelLocalNotification(m_NoticeUId);
  m_NoticeUId = 0;
}

// --- reads ---------------------------------------------------------------------------------------------

engine::SceneObject& BuildingHandler::MyTransform() const {
  return Object();
}
engine::Vec3 BuildingHandler::StagePos() const {
  return Object().LocalPosition();
}
SovoAILibOstraAgent* BuildingHandler::Agent() const {
  return m_Agent.Get();
}
FloatUIHandlerBase* BuildingHandler::BuildCfmUI() const {
  return m_CfmUIHandler.Get();
}
void BuildingHandler::SetBuildCfmUI(FloatUIHandlerBase* panel) {
  m_CfmUIHandler = panel;
}
FloatUIHandlerBase* BuildingHandler::PrgUI() const {
  return m_PrgUIHandler.Get();
}
engine::SceneObject* BuildingHandler::Scaffold() const {
  return m_ScarffoldObj.Get();
}
engine::SceneObject* BuildingHandler::Veil() const {
  return m_VeilHandler ? &m_VeilHandler->Object() : nullptr;
}

int32_t BuildingHandler::UpgradeRemainTime() const {
  // The total is in seconds and the elapsed time in milliseconds, cut to whole seconds: 60 s with
  // 1,999 ms gone leaves 59. The result is negative once the time has run over.
  return static_cast<int32_t>(m_UpgradeTotalTime - m_ElapseTime / 1000);
}

engine::SceneObject* BuildingHandler::ModelObj() {
  // A model set on the handler itself comes before the one its agent holds; the result is null
  // when there is neither.
  if (m_Model) return m_Model.Get();
  if (m_Agent) return m_Agent->ModelTransform();
  return nullptr;
}

// Uses the z extent of the model root's own bounds. A result of 0 means that there is no
// measurable model, and OnFrame waits for a positive value before it sizes the veil.
float BuildingHandler::Height() const {
  if (!m_Agent) return 0;
  SovoAILibOstraAgentModelRoot* root = m_Agent->ModelRoot();
  if (!root) return 0;
  const engine::Bounds& bounds = root->LocalBounds();
  return bounds.Empty() ? 0.0f : bounds.Size().z;
}

const ConfigLib::BuildingLevelData* BuildingHandler::GetNextLevelInfo() const {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const int32_t top = tables.GetBuildingMaxLevel(BId());
  if (top < 1) return nullptr;
  // The clamp keeps the request within existing rows: level 0 asks for row 1, and a building at
  // the top level gets its own row again and not null. Callers that must tell the top level apart
  // need IsMaxLevel.
  return tables.GetTableBuildingLevelData(BId(), std::clamp(Level() + 1, 1, top));
}

const ConfigLib::BuildingLevelData* BuildingHandler::GetMaxLevelInfo() const {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const int32_t top = tables.GetBuildingMaxLevel(BId());
  return top < 1 ? nullptr : tables.GetTableBuildingLevelData(BId(), top);
}

bool BuildingHandler::IsMaxLevel() const {
  return Level() >= ConfigLib::ConfigLibInterface::Instance().GetBuildingMaxLevel(BId());
}

bool BuildingHandler::InFunction() const {
  // A building at level 1 that waits to be opened does not work yet, while one being upgraded
  // keeps working. Above level 1 the state does not matter, and level 0 never counts.
  return Level() > 1 || (Level() == 1 && BuildingState() != eBuildingState::ReadyToNormal);
}

// --- construction --------------------------------------------------------------------------------------

void BuildingHandler::StartBuilding() {
  // The whole second the server records as the start, so that both count the same time left.
  SetStateStartTime(GameTime::SecondToMilSec(GameTime::GetSecTime()));
  // The start time is stamped first because OnFrame measures progress from it as long as this
  // state lasts.
  SetBuildingState(eBuildingState::Building);
}

void BuildingHandler::FinishBuilding(bool instantly) {
  // With instantly set, no builder is returned here.
  if (!instantly && BId() != kConstructionCompany) ChangeIdleBuilders(1);
  // Leaving construction through SetBuildingState also cancels the pending notice, so it needs no
  // call of its own.
  SetBuildingState(eBuildingState::ReadyToNormal);
  DelUpgradePrgUI();
}

void BuildingHandler::AddUpgradePrgUI() {
  // One bar per building. A panel of an unexpected type is closed below, so it does not stay on
  // screen without an owner.
  if (m_PrgUIHandler) return;
  FloatUIHandlerBase* panel =
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::BuildingPrg, &Object());
  if (dynamic_cast<ScreenHandler_BuildPrgUI*>(panel)) {
    m_PrgUIHandler = panel;
  } else if (panel) {
    panel->CloseScreen();
  }
}

void BuildingHandler::DelUpgradePrgUI() {
  if (!m_PrgUIHandler) return;
  m_PrgUIHandler->CloseScreen();
  m_PrgUIHandler = nullptr;
}

// Closes the bar when there is no duration or no whole second is left; otherwise it fills and
// shows the bar if visible is set. With a total of 60 s and 15,000 ms gone, the bar reads 45
// seconds and stands at 0.25.
void BuildingHandler::UpdateAndShowBuildingTime(bool visible) {
  int64_t remaining = m_UpgradeTotalTime - m_ElapseTime / 1000;
  if (m_UpgradeTotalTime == 0 || remaining <= 0) {
    DelUpgradePrgUI();
    remaining = 0;
  }
  if (visible && m_PrgUIHandler) {
    if (auto* bar = dynamic_cast<ScreenHandler_BuildPrgUI*>(m_PrgUIHandler.Get())) {
      bar->SetTime(GameTime::SecondToString(static_cast<int32_t>(remaining)));
      // Brought to milliseconds to match the elapsed time.
      const float total = static_cast<float>(m_UpgradeTotalTime) * 1000;
      bar->SetProgress(remaining == 0 || total <= 0 ? 1.0f : static_cast<float>(m_ElapseTime) / total);
    }
    m_PrgUIHandler->ShowScreen();
  }
}

void BuildingHandler::SetScaffoldHeight(int64_t elapsedMs) {
  if (!m_ScarffoldHandler) return;
  // Widened before multiplying, because 32 bits of milliseconds run out after about 24 days.
  const int64_t total = static_cast<int64_t>(m_UpgradeTotalTime) * 1000;
  const int64_t quarter = total / 4;
  float share = 1.0f;
  // The scaffold grows in four steps and not smoothly. For 100 seconds it stands at a quarter of
  // the model's height up to 25,000 ms, at half up to 50,000, at three quarters up to 75,000 and
  // at full height after that.
  if (elapsedMs <= quarter) {
    share = 0.25f;
  } else if (elapsedMs <= total / 2) {
    share = 0.5f;
  } else if (elapsedMs <= 3 * quarter) {
    share = 0.75f;
  }
  m_ScarffoldHandler->SetHeight(share * Height());
}

void BuildingHandler::CancelBuilding() {
  if (BId() != kConstructionCompany) ChangeIdleBuilders(1);
  DelUpgradePrgUI();
  // A building that already has a finished level returns to Normal, which also takes down the
  // scaffold and cancels the notice.
  if (Level() > 0) SetBuildingState(eBuildingState::Normal);
}

void BuildingHandler::RemoveBuilding() {
  if (BuildingState() == eBuildingState::Building) {
    if (BId() != kConstructionCompany) ChangeIdleBuilders(1);
    // The state is not changed here, so the cancelling that SetBuildingState would do has to be
    // done by hand.
    CancelCompleteNotice();
  }
  DelUpgradePrgUI();
  m_Model = nullptr;
}

void BuildingHandler::RefreshCityLib() {
  // Only buildings that give or receive an area effect, and the city hall, lead to a recount; for
  // others, and in the Init state, the call does nothing.
  const bool matters = (m_CommonData && (m_CommonData->AoeRecv != 0 || m_CommonData->AoeType != 0)) ||
                       BId() == static_cast<int32_t>(eBuildingID::City_Hall);
  if (!matters || BuildingState() == eBuildingState::Init) return;
  BuildingHandlerManager::instance().RefreshAllBuff(true);
  BuildingHandlerManager::instance().RefreshCityStats();
}

// --- the frame -----------------------------------------------------------------------------------------

void BuildingHandler::OnFrame() {
  // Frames can arrive before Init has supplied the record.
  if (!CObjData) return;
  switch (BuildingState()) {
    case eBuildingState::Init:
      TutorialManager::Instance()->ShowBuildingHighlightArea(*this);
      SetValidLooking();
      break;
    case eBuildingState::Moving:
      SetValidLooking();
      break;
    case eBuildingState::Building: {
      m_ElapseTime = GameTime::GetEscapedTime(StateStartTime());
      // The comparison is strict: with a total of 60 s the building is still under construction at
      // exactly 60,000 ms and finishes on the first frame after that.
      if (m_ElapseTime > static_cast<int64_t>(m_UpgradeTotalTime) * 1000) {
        UpdateAndShowBuildingTime(false);
        CancelCompleteNotice();
        // An upgrade ends with this building destroyed and made anew: nothing of it runs after that.
        BuildingHandlerManager::instance().FinishEstablishOrUpgrade(*this, false);
        if (IsDestroying()) return;
      } else {
        UpdateAndShowBuildingTime(true);
        SetScaffoldHeight(m_ElapseTime);
        // Repeated on every frame of the construction, so a model that turns up late is hidden as
        // well.
        SetModelVisible(false);
      }
      UpdateTutorialArrow();
      break;
    }
    case eBuildingState::ReadyToNormal:
      if (m_VeilHandler) {
        // Until the model can be measured, the veil keeps its size and the model's visibility is
        // left alone.
        if (const float height = Height(); height > 0) {
          m_VeilHandler->SetHeight(height);
          SetModelVisible(false);
        }
      }
      UpdateTutorialArrow();
      break;
    case eBuildingState::Normal:
      UpdateTutorialArrow();
      break;
    default:
      break;
  }
  UpdateBuildingColor();
  OnUpdate();
  // The handler may have been taken out of the city by its own update.
  if (IsDestroying()) return;
  if (Bootstrap::sCurrentMode == eGameMode::Building &&
      BId() == static_cast<int32_t>(eBuildingID::MonsterBooth) && BuildingState() == eBuildingState::Normal) {
    constexpr size_t kFullDefenceTeam = 3;
    const auto& team = MonsterInfoLibrary::instance().GetDefMonsters();
    // A missing team counts as no defenders.
    const size_t defenders = team ? team->size() : 0;
    // The bubble shows with 0, 1 or 2 defenders and goes away at 3.
    if (defenders < kFullDefenceTeam) {
      ShowDefMonsterBubble();
    } else {
      HideDefMonsterBubble();
    }
  }
}

void BuildingHandler::OnDestroy() {
  DelUpgradePrgUI();
  m_CfmUIHandler = nullptr;
  if (m_DefMonsterHandler) {
    // The bubble is an object of its own, so it is destroyed here and not just hidden; the confirm
    // panel above is merely let go.
    engine::Destroy(m_DefMonsterHandler->Object());
    m_DefMonsterHandler = nullptr;
  }
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  // Clears the manager's pointer only if it names this building, so that another one waiting to be
  // added is not lost.
  if (registry.ToBeAddObj.Get() == &Object()) registry.ToBeAddObj = nullptr;
}

void BuildingHandler::ShowDefMonsterBubble() {
  // Called on every frame while defenders are lacking, so the bubble is made once and afterwards
  // only shown.
  if (!m_DefMonsterHandler) {
    FloatUIHandlerBase* panel =
        FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::Feedback, &Object());
    if (auto* bubble = dynamic_cast<ScreenHandler_FeedbackUI*>(panel)) {
      bubble->SetIcon(kDefMonsterIcon);
      // The same bubble floats over dorms and workshops; this name tells the guard post's apart.
      bubble->Object().SetName(kDefMonsterBubbleName);
      m_DefMonsterHandler = bubble;
    } else if (panel) {
      panel->CloseScreen();
    }
  }
  if (m_DefMonsterHandler) m_DefMonsterHandler->ShowScreen();
}

void BuildingHandler::HideDefMonsterBubble() {
  // Hidden but kept, so that the next shortage can show the same bubble again.
  if (m_DefMonsterHandler) m_DefMonsterHandler->HideScreen();
}

void BuildingHandler::ShowIconBubble(engine::Ref<ScreenHandler_FeedbackUI>& bubble, const std::string& icon,
                                     bool frameAnimation) {
  // The caller's reference decides whether a bubble is made. Icon and animation flag count only at
  // that moment; a later call with another icon shows the bubble as it was first made.
  if (!bubble) {
    auto* made = dynamic_cast<ScreenHandler_FeedbackUI*>(
        FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::Feedback, &MyTransform()));
    if (!made) return;
    made->IsFrameAni = frameAnimation;
    made->SetIcon(icon);
    bubble = made;
  }
  bubble->ShowScreen();
}

TORV_COMPONENT(BuildingHandler);
