/*
 * Keeps a client-side copy of one simulated monster and turns changes in it into events. OnCreate
 * needs the agent and its spawning record first, because the attributes, name letter, actions and
 * skills are built from them. After that Mirror runs at most once a frame and pushes readiness, HP
 * and AI state through the setters, which raise events only on a real change. Many queries read
 * the snapshot that MonParam refills, so they are as fresh as its last call. All mirrors share one
 * table of name letters, which has to be cleared between battles.
 */
#include "battle/control/ATBMonsterInfo.h"

#include <algorithm>
#include <limits>

#include "app/caches/AssetCaches.h"
#include "app/caches/SovoPrefabLoader.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/ModelStateController.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/control/ATBAction.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleFacade.h"
#include "battle/control/BattleTeam.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "collection/model/MonActions.h"
#include "collection/model/MonAttributes.h"
#include "collection/model/MonBuff.h"
#include "collection/model/MonsterInfo.h"
#include "datatables/MonsterTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/UIUtility.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/MenuManager.h"

namespace {

using AILib::eSovoAIState;

constexpr float kMarkerHeight = 3.0f;
constexpr float kAlertSeconds = 1.2f;
constexpr float kIdleMarkerDelay = 3.0f;
constexpr float kBlinkFrom = 1.0f;
constexpr float kBlinkTo = 0.3f;
constexpr float kBlinkRate = 3.0f;  // one swing a third of a second
const engine::Vec3 kSelectedOffset{0, 3.8f, 0};
constexpr float kSelectedSeconds = 3.0f;
constexpr int32_t kSelectedMaxCount = 3;

AILib::SovoContextObject* ContextOrNull() {
  return SovoOstraLibInterface::Instance().ContextObjOrNull();
}

// The battle's duplicate-kind letters: table id -> (mirror serial -> letter), in the order registered.
// Emptied by the battle and replay drivers when a battle starts.
std::map<int32_t, base::OrderedMap<uint64_t, char>> m_NameSuffixes;
// Serials only count up, so a letter stays tied to one mirror even if a later one is created at
// the same address.
uint64_t s_NextSerial = 1;

// Membership is looked up in the manager's current teams. Without a manager or a team a monster is
// neither ally nor enemy.
bool InTeam(const ATBMonsterInfo* info, bool ally) {
  ATBattleManager* manager = ATBattleManager::instance();
  if (!manager) return false;
  const std::shared_ptr<BattleTeam>& team = ally ? manager->Ally() : manager->Enemy();
  if (!team) return false;
  for (const engine::Ref<ATBMonsterInfo>& member : team->MonsterInfos())
    if (member.Get() == info) return true;
  return false;
}

float Clamped(float value) {
  return std::clamp(value, 0.0f, std::numeric_limits<float>::max());
}

}  // namespace

ATBMonsterInfo::ATBMonsterInfo() : m_Serial(s_NextSerial++) {}

ATBMonsterInfo::~ATBMonsterInfo() = default;

void ATBMonsterInfo::OnCreate() {
  m_SovoAgent = Object().GetComponent<SovoAILibOstraAgent>();
  SovoAILibOstraAgent* agent = m_SovoAgent.Get();
  AILib::SpawningInfo spawning;
  const bool hasSpawning =
      agent && ContextOrNull() && Facade().GetSpawningInfo(ContextOrNull(), agent->IdForAILib(), spawning);
  if (hasSpawning) {
    Id = spawning.m_IdAI;
    Level = spawning.m_Level;
    Stars = spawning.m_Stars;
    AwakenLevel = spawning.m_AwakenLevel;
    Facade().GetParam(ContextOrNull(), agent->IdForAILib(), m_ParamFromAILib);
    try {
      m_Attributes = std::make_unique<MonAttributes>(Id, Level, Stars, AwakenLevel);
      m_MonsterInfoData = std::make_shared<MonsterInfo>(spawning, Facade().GetLevelId(ContextOrNull()),
                                                        m_ParamFromAILib.m_Info.m_Defense);
    } catch (const std::exception& e) {
      // A kind the tables do not know still mirrors HP and state; it has no actions to offer.
      engine::LogError("No attributes for monster {}: {}", Id, e.what());
    }
  }
  // Without a spawning record the mirror has no kind: it takes no letter and builds no actions.
  if (hasSpawning) {
    // The right side of the assignment is evaluated before the left side inserts the serial, so
    // the size does not yet count this mirror: the first of a kind gets 'A', the second 'B'.
    base::OrderedMap<uint64_t, char>& ofKind = m_NameSuffixes[Id];
    ofKind[m_Serial] = static_cast<char>('A' + static_cast<int>(ofKind.size()));
  }
  if (m_Attributes && !m_Attributes->IconPath().empty())
    Icon = UIUtility::Sprite(m_Attributes->IconPath(), static_cast<int>(SovoAssetBundleType::SpriteMonster));

  ModelStateController* controller = Object().GetComponent<ModelStateController>();
  if (!controller) controller = &Object().AddComponent<ModelStateController>();
  m_ModelController = controller;
  RebindModelController();

  // MonParam logs an error when it cannot read, so it is called only with an agent and a context
  // at hand. A monster that arrives with HP 0 can turn Dead right here.
  if (agent && ContextOrNull()) SetCurrentHP(MonParam().m_Info.m_HP.floatValue());
  if (m_Attributes) {
    m_Actions = MonAction::CreateActionsForMonsterInfo(ActionIds(), this);
    m_Skills = MonSkill::CreateSkillsForMonsterInfo(SkillIds(), this);
  }
  // Start of the wait after which UpdateIdleAndAlert may show the idle marker.
  startTime = GetTime().Now();
}

void ATBMonsterInfo::RebindModelController() {
  ModelStateController* controller = m_ModelController.Get();
  if (!controller) return;
  controller->RegisterMonsterInfo(*this);
  // Removing before adding keeps a single subscription however often this runs. A doubled one
  // would report each finished action to the manager twice.
  controller->OnAnimActionEnded.Remove(this, &ATBMonsterInfo::OnAnimActionComplete);
  controller->OnAnimActionEnded.Add(this, &ATBMonsterInfo::OnAnimActionComplete);
}

void ATBMonsterInfo::OnFrame() {
  Mirror();
}

void ATBMonsterInfo::Mirror() {
  const int64_t frame = GetTime().FrameCount();
  // Whoever calls first in a frame does the work; OnFrame or any further caller in the same frame
  // returns here, so no change is handled twice.
  if (frame == m_MirroredFrame) return;
  m_MirroredFrame = frame;
  const AILib::Param& p = MonParam();
  // The order matters: readiness and HP are stored before the AI state events go out, so their
  // handlers see this frame's values. The marker logic comes last because it reads the readiness,
  // the HP and the snapshot.
  SetCurrentReadiness(p.m_Info.m_ATBInfo.m_ActionReadinessPoint.floatValue());
  const float hp = p.m_Info.m_HP.floatValue();
  if (hp != m_CurrentHP) SetCurrentHP(hp);
  TrackAIState(p.m_Info.m_State);
  UpdateIdleAndAlert();
}

const AILib::Param& ATBMonsterInfo::MonParam() {
  SovoAILibOstraAgent* agent = m_SovoAgent.Get();
  const int32_t brainId = agent ? agent->IdForAILib() : 0;
  if (!ContextOrNull() || !Facade().GetParam(ContextOrNull(), brainId, m_ParamFromAILib))
    engine::LogError("Unable to get SovoAILibInterface.Param for IdForAILib {}", brainId);
  // Returned even after a failed read, with whatever the snapshot then holds. It is a reference to
  // the member, so the next call changes the values under a caller that kept it.
  return m_ParamFromAILib;
}

// --- setters ---

void ATBMonsterInfo::SetCurrentHP(float hp) {
  hp = Clamped(hp);
  if (hp == m_CurrentHP) return;
  const float old = m_CurrentHP;
  m_CurrentHP = hp;
  // HP handlers run before the state turns Dead, so at HP 0 they can still see the monster in its
  // former state.
  OnHPChanged.Raise(*this, hp, old);
  if (m_CurrentHP == 0) {
    // The time has to be taken before SetCurrentState, which makes this test false. A monster that
    // is already Dead keeps its first time of death.
    if (m_CurrentState != eState::Dead) m_TimeOfDeath = GetTime().UnscaledNow();
    SetCurrentState(eState::Dead);
  }
}

void ATBMonsterInfo::SetCurrentReadiness(float readiness) {
  readiness = Clamped(readiness);
  if (readiness == m_CurrentReadinessPts) return;
  const float old = m_CurrentReadinessPts;
  m_CurrentReadinessPts = readiness;
  OnReadinessChanged.Raise(*this, readiness, old);
}

void ATBMonsterInfo::SetCurrentState(eState state) {
  if (state == m_CurrentState) return;
  // Subscribers still read the old state during the event.
  OnStateChanged.Raise(*this, state, m_CurrentState);
  // Stored after the event, so a handler that sets a different state has it overwritten here.
  m_CurrentState = state;
}

// Raises the event even when the action is unchanged, null included, and unlike PrepAction leaves
// m_LastActionSelected alone.
void ATBMonsterInfo::SetPreparingAction(ATBAction* action) {
  m_PreparingAction = action;
  OnPrepActionChanged.Raise(action);
}

void ATBMonsterInfo::TrackAIState(eSovoAIState state) {
  const eSovoAIState last = m_LastAIState;
  if (state == last) return;
  OnAIStateChanged.Raise(state, last);
  // Movement counts as active here. Going from ATB_Ready_Movement to ATB_Being_Hit therefore
  // raises neither event below, while going from ATB_Being_Hit to Idle raises only
  // OnActiveAnimEnded.
  const bool wasActive = IsActiveAnimAIState(last, true);
  const bool isActive = IsActiveAnimAIState(state, true);
  if (!wasActive && isActive) OnActiveAnimStarted.Raise(*this);
  if (wasActive && !isActive) OnActiveAnimEnded.Raise(*this);
  m_LastAIState = state;
}

// --- forwarded attributes ---

std::vector<int32_t> ATBMonsterInfo::ActionIds() const {
  if (!m_Attributes) return {};
  const auto& ids = m_Attributes->ActionIds();
  return {ids.begin(), ids.end()};
}

std::vector<int32_t> ATBMonsterInfo::SkillIds() const {
  if (!m_Attributes) return {};
  const auto& ids = m_Attributes->SkillIds();
  return {ids.begin(), ids.end()};
}

ATBMonsterInfo::eMonsterClass ATBMonsterInfo::MonsterClass() const {
  // The getters in this group have a neutral answer for a monster without attributes: Attack here,
  // otherwise an empty value or 0.
  return m_Attributes ? static_cast<eMonsterClass>(m_Attributes->MonsterClass()) : eMonsterClass::Attack;
}

std::string ATBMonsterInfo::IconPath() const {
  return m_Attributes ? m_Attributes->IconPath() : std::string();
}

std::string ATBMonsterInfo::PrefabPath() const {
  return m_Attributes ? m_Attributes->MonData().m_StepConfigFileName : std::string();
}

float ATBMonsterInfo::ReadinessPerSec() const {
  return m_Attributes ? m_Attributes->MonLvlData().m_ATBSpeed : 0.0f;
}

float ATBMonsterInfo::PrepActionPerSec() const {
  // Preparation fills at the same table rate as readiness.
  return m_Attributes ? m_Attributes->MonLvlData().m_ATBSpeed : 0.0f;
}

float ATBMonsterInfo::MaxBreak() const {
  return m_Attributes ? m_Attributes->MaxBreak() : 0.0f;
}

float ATBMonsterInfo::AttackRange() const {
  return m_Attributes ? m_Attributes->AttackRange() : 0.0f;
}

std::string ATBMonsterInfo::Name() const {
  if (!m_Attributes) return NameSuffix();
  // The list row holds a text key; a language without that text shows the key.
  const std::string& key = m_Attributes->Name();
  const std::string& text = TextManager::GetInstance().GetText(key);
  return (text.empty() ? key : text) + NameSuffix();
}

std::string ATBMonsterInfo::NameSuffix() const {
  auto kind = m_NameSuffixes.find(Id);
  // A letter shows only once a kind has two mirrors: a lone monster has no suffix, and when a
  // second registers the two read " A" and " B". Entries leave the table only through
  // ClearNameSuffixes, so a survivor keeps its letter after its twin is gone.
  if (kind == m_NameSuffixes.end() || kind->second.size() <= 1) return {};
  auto mine = kind->second.find(m_Serial);
  if (mine == kind->second.end()) return {};
  return std::string(" ") + mine->second;
}

void ATBMonsterInfo::ClearNameSuffixes() {
  // Letters start again at 'A' after this, while the serial counter runs on. A mirror that is
  // still alive loses its suffix.
  m_NameSuffixes.clear();
}

size_t ATBMonsterInfo::NameSuffixCount(int32_t id) {
  auto kind = m_NameSuffixes.find(id);
  return kind == m_NameSuffixes.end() ? 0 : kind->second.size();
}

float ATBMonsterInfo::AttackDamage() const {
  return m_ParamFromAILib.m_Info.m_InputParam.m_AttackDamage.floatValue();
}

float ATBMonsterInfo::MaxHP() const {
  return m_ParamFromAILib.m_Info.m_InputParam.m_MaxHP.floatValue();
}

// --- queries ---

bool ATBMonsterInfo::IsEnemy() const {
  return InTeam(this, false);
}

bool ATBMonsterInfo::IsAlly() const {
  return InTeam(this, true);
}

bool ATBMonsterInfo::IsLowHP() const {
  const float max = m_Attributes ? m_Attributes->MaxHP() : 0.0f;
  // The maximum comes from the attributes, not from the snapshot that MaxHP() reads. A maximum of
  // 0, or no attributes, answers false without dividing.
  return max > 0 && m_CurrentHP / max < kLowHpShare;
}

bool ATBMonsterInfo::HasDamageTakenAmplifier() const {
  for (const auto& [id, buff] : m_Buffs)
    if (buff && buff->DamageTakenScale() > 1.0f) return true;
  return false;
}

float ATBMonsterInfo::CamWeight() const {
  static AILib::Param actor;
  SovoAILibOstraAgent* agent = m_SovoAgent.Get();
  const int32_t brainId = agent ? agent->IdForAILib() : 0;
  // The actor and the target of a running interlude keep full weight however long they have been
  // dead. The static record is shared by all mirrors and refilled on each call, so nothing may
  // rely on it afterwards.
  if (ContextOrNull() && Facade().GetATBInterludeActorParam(ContextOrNull(), actor) &&
      (actor.m_Info.m_BrainId == brainId || actor.m_Info.m_ATBInfo.m_TargetId == brainId))
    return 1;
  return GetDeadTime() > kCinematicDeathSeconds ? 0.0f : 1.0f;
}

ATBAction* ATBMonsterInfo::GetCurrentAction() const {
  // Goes by the snapshot as it stands, without a refresh.
  return GetActionById(m_ParamFromAILib.m_Info.m_ATBInfo.m_CurActionId);
}

ATBAction* ATBMonsterInfo::GetActionById(int32_t id) const {
  // Actions are searched before skills, so an id present in both gives the action. The raw pointer
  // is owned by these lists and must not outlive them; a miss is logged and gives null.
  for (const std::shared_ptr<MonAction>& action : m_Actions)
    if (action && action->ID() == id) return action.get();
  for (const std::shared_ptr<MonSkill>& skill : m_Skills)
    if (skill && skill->ID() == id) return skill.get();
  engine::LogError("ActionId {} is not found in this monster {}", id, Name());
  return nullptr;
}

ATBAction* ATBMonsterInfo::GetActionByName(const std::string& name) const {
  for (const std::shared_ptr<MonAction>& action : m_Actions)
    if (action && action->ActionName() == name) return action.get();
  for (const std::shared_ptr<MonSkill>& skill : m_Skills)
    if (skill && skill->ActionName() == name) return skill.get();
  engine::LogError("ActionName {} is not found in this monster {}", name, Name());
  return nullptr;
}

MonBuff* ATBMonsterInfo::GetBuffById(int32_t buffId) const {
  // The map is keyed by the unique id of each applied buff, so finding one by its table id takes a
  // search. Among several with the same id the first in map order wins, enabled or not;
  // FindActiveBuffByID passes over disabled ones.
  for (const auto& [uid, buff] : m_Buffs)
    if (buff && static_cast<int32_t>(buff->Id) == buffId) return buff.get();
  return nullptr;
}

MonBuff* ATBMonsterInfo::FindActiveBuffByID(int32_t buffId) const {
  for (const auto& [uid, buff] : m_Buffs)
    if (buff && buff->IsEnabled() && static_cast<int32_t>(buff->Id) == buffId) return buff.get();
  return nullptr;
}

engine::Vec3 ATBMonsterInfo::GetTargetSpot() const {
  // The simulation keeps the spot in battle grid units on a plane, so it is converted to the city
  // grid and placed at height 0.
  const AILib::SovoVector2 city = AILib::SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(
      m_ParamFromAILib.m_Info.m_ATBInfo.m_TargetSpot);
  return {city.x.floatValue(), 0, city.z.floatValue()};
}

float ATBMonsterInfo::GetDeadTime() const {
  // The step timer is read only for a destroyed monster; in every other state the dead time is 0.
  if (m_ParamFromAILib.m_Info.m_State != eSovoAIState::Destroyed) return 0;
  SovoAILibOstraAgent* agent = m_SovoAgent.Get();
  if (!agent || !ContextOrNull()) return 0;
  return Facade().GetStateStepTimer(ContextOrNull(), agent->IdForAILib()).floatValue();
}

bool ATBMonsterInfo::IsActiveAnimAIState(eSovoAIState state, bool includeMovementStates, float deadTime) {
  switch (state) {
    case eSovoAIState::Destroyed:
      // A dead monster counts as animating only until kCinematicDeathSeconds have passed, the same
      // limit CamWeight uses before it drops the weight to 0.
      return deadTime < kCinematicDeathSeconds;
    case eSovoAIState::ATB_Ready_Interlude_Combo:
    case eSovoAIState::ATB_Ready_Interlude_Block:
    case eSovoAIState::ATB_Ready_Interlude_Interrupt:
    case eSovoAIState::ATB_Ready_Interlude_Combo2x:
    case eSovoAIState::ATB_Ready_Interlude_Protector:
    case eSovoAIState::ATB_Ready_Interlude_Boost:
    case eSovoAIState::ATB_Ready_Interlude_Steal:
    case eSovoAIState::ATB_Being_Hit:
    case eSovoAIState::ATB_Being_Tired_After_Movement:
    case eSovoAIState::ATB_Ready_Skill_AOE:
    case eSovoAIState::ATB_Protector_Being_Hit:
    case eSovoAIState::ATB_Ready_Interlude_Combo_2ndAttack:
    case eSovoAIState::ATB_Ready_Interlude_Combo2x_2ndAttack:
    case eSovoAIState::ATB_Prepare_To_Ready:
      return true;
    case eSovoAIState::ATB_Ready_Interlude_Combo2x_Movement:
    case eSovoAIState::ATB_Retreat_After_Ready_Action:
    case eSovoAIState::ATB_Ready_Movement:
      // Movement is the caller's choice: ATB_Ready_Movement is active when the flag is true and
      // inactive when it is false.
      return includeMovementStates;
    default:
      return false;
  }
}

bool ATBMonsterInfo::IsActiveAnimAIState(eSovoAIState state, bool includeMovementStates) const {
  return IsActiveAnimAIState(state, includeMovementStates, GetDeadTime());
}

bool ATBMonsterInfo::HasActiveAnim(bool includeMovementStates) {
  // MonParam refreshes the snapshot before the overload runs, so the dead time read there belongs
  // to the same snapshot as the state.
  return IsActiveAnimAIState(MonParam().m_Info.m_State, includeMovementStates);
}

bool ATBMonsterInfo::HasMovingAnim() {
  const eSovoAIState state = MonParam().m_Info.m_State;
  return state == eSovoAIState::ATB_Ready_Interlude_Combo2x_Movement ||
         state == eSovoAIState::ATB_Retreat_After_Ready_Action || state == eSovoAIState::ATB_Ready_Movement;
}

// --- operations ---

void ATBMonsterInfo::StartTurn() {
  SetCurrentState(eState::MyTurn);
  ShowAffinityCanvas(true);
}

void ATBMonsterInfo::EndTurn() {
  SetCurrentState(eState::Idle);
  ShowAffinityCanvas(false);
}

void ATBMonsterInfo::ShowAffinityCanvas(bool visible) {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  if (auto* hud = menus ? menus->FindMenu<ScreenHandler_ATBattleUI>() : nullptr)
    hud->SetAffinityCanvasVisible(visible);
}

void ATBMonsterInfo::PrepAction(ATBAction* action, ATBMonsterInfo*) {
  m_PreparingAction = action;
  // Remembers the choice separately, so it survives a later SetPreparingAction(nullptr).
  m_LastActionSelected = action;
  OnPrepActionChanged.Raise(action);
}

void ATBMonsterInfo::AddBuff(const AILib::BuffParam& buff) {
  AddBuff(buff.m_UniqueId, std::make_shared<MonBuff>(buff));
}

void ATBMonsterInfo::AddBuff(int32_t uniqueId, std::shared_ptr<MonBuff> buff) {
  if (!buff) return;
  // Taken before the move, which leaves the parameter null; the object itself lives on in the map
  // for the event.
  MonBuff& added = *buff;
  m_Buffs[uniqueId] = std::move(buff);
  OnBuffAdded.Raise(*this, added);
}

void ATBMonsterInfo::RemoveBuff(int32_t uniqueId) {
  auto found = m_Buffs.find(uniqueId);
  if (found == m_Buffs.end()) return;
  // This copy keeps the buff alive during the event even if a handler removes it. For the same
  // reason the erase goes by key, since the iterator may no longer be valid.
  std::shared_ptr<MonBuff> buff = found->second;
  if (buff) OnBuffRemoved.Raise(*this, *buff);
  m_Buffs.erase(uniqueId);
}

void ATBMonsterInfo::RemoveAllBuff() {
  // Looping over a copy lets handlers call RemoveBuff without breaking the iteration. The map is
  // emptied only after the last event.
  const auto buffs = m_Buffs;
  for (const auto& [uid, buff] : buffs)
    if (buff) OnBuffRemoved.Raise(*this, *buff);
  m_Buffs.clear();
}

void ATBMonsterInfo::SetSelectable(bool selectable) {
  if (ModelStateController* controller = m_ModelController.Get())
    if (engine::SphereCollider* collider = controller->Collider()) collider->SetEnabled(selectable);
}

void ATBMonsterInfo::SetBlinkColor(bool blink) {
  // Repeating the same value must not start another Blink, or two tasks would tint the same
  // materials. Passing false only drops the flag; the running task sees it when it next resumes,
  // and ends.
  if (blink == InBlinkColor) return;
  InBlinkColor = blink;
  if (blink) StartTask(Blink());
}

engine::Task ATBMonsterInfo::Blink() {
  std::vector<engine::Renderer*> renderers = Object().GetComponentsInChildren<engine::Renderer>(true);
  // The task is suspended between frames, and a renderer may be destroyed meanwhile. Held as
  // references, such renderers test as empty and tint skips them.
  std::vector<engine::Ref<engine::Renderer>> held(renderers.begin(), renderers.end());
  auto tint = [&held](float g) {
    for (const engine::Ref<engine::Renderer>& renderer : held) {
      if (!renderer) continue;
      for (const std::shared_ptr<engine::Material>& material : renderer->GetMaterials())
        if (material) material->SetColor("_Color", engine::Color{g, g, g, 1});
    }
  };
  float t = 0;
  float from = kBlinkFrom;
  float to = kBlinkTo;
  while (InBlinkColor) {
    // A 0.05 s frame adds 0.15 to t. At t = 0.5 on the way from 1 to 0.3 the grey level is 0.65.
    // The cap at 1 makes each swing end exactly on its target.
    t = std::min(1.0f, t + GetTime().DeltaTime() * kBlinkRate);
    tint(from + (to - from) * t);
    if (t >= 1) {
      // Swapping the ends makes the next swing start at the level just reached, so the brightness
      // does not jump.
      std::swap(from, to);
      t = 0;
    }
    co_await engine::NextFrame();
  }
  // The flag can drop in the middle of a swing, so full brightness is restored explicitly.
  tint(1);
}

void ATBMonsterInfo::ShowSelectedEffect() {
  SovoAILibOstraAgent* agent = m_SovoAgent.Get();
  if (!agent || !agent->ModelRoot()) return;
  agent->PlayEffect("fx_Monster_select", "rootmodel", kSelectedOffset, false, kSelectedSeconds, false, false,
                    eSovoAIState::None, kSelectedMaxCount, 0, engine::Vec3::Zero(), nullptr);
}

void ATBMonsterInfo::UpdateIdleAndAlert() {
  // A sleeper felled before it woke never reaches the wake branch below, and its object stays until the
  // wave ends: take the marker down with it rather than leave it floating where it fell.
  if (m_CurrentHP <= 0) {
    if (engine::SceneObject* idle = fxIdle.Get()) engine::Destroy(*idle);
    fxIdle.Reset();
    return;
  }
  if (hasAwake || !IsEnemy()) return;
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || !tutorial->AllFinished()) return;
  // Any readiness above 0 counts as waking, and hasAwake then ends this logic for good. The alert
  // plays only if the idle marker was up; a monster that wakes before the marker appeared does so
  // silently.
  if (m_CurrentReadinessPts > 0) {
    hasAwake = true;
    if (engine::SceneObject* idle = fxIdle.Get()) {
      engine::Destroy(*idle);
      fxIdle.Reset();
      StartTask(PlayAlert());
    }
    return;
  }
  const eSovoAIState state = m_ParamFromAILib.m_Info.m_State;
  // Created at time 10, a monster that still idles or patrols gets its marker just after 13. The
  // fxIdle test keeps it to one marker at a time.
  if (!fxIdle && (state == eSovoAIState::Idle || state == eSovoAIState::Patrol) &&
      GetTime().Now() - startTime > kIdleMarkerDelay) {
    fxIdle = SovoPrefabLoader::GetPrefab("effects/fx_idle", {}, engine::Quat::Identity(), &Object());
    if (engine::SceneObject* idle = fxIdle.Get()) {
      idle->SetLocalPosition({0, kMarkerHeight, 0});
      idle->SetLocalScale(engine::Vec3::One());
    }
  }
}

engine::Task ATBMonsterInfo::PlayAlert() {
  fxAlert = SovoPrefabLoader::GetPrefab("effects/fx_alert", {}, engine::Quat::Identity(), &Object());
  if (engine::SceneObject* alert = fxAlert.Get()) {
    alert->SetLocalPosition({0, kMarkerHeight, 0});
    alert->SetLocalScale(engine::Vec3::One());
  }
  co_await engine::Seconds(kAlertSeconds);
  // Looked up again because the object may have been destroyed during the wait.
  if (engine::SceneObject* alert = fxAlert.Get()) engine::Destroy(*alert);
  fxAlert.Reset();
}

void ATBMonsterInfo::OnAnimActionComplete() {
  // Readiness and state are reset before the manager is told, so it finds the monster idle and
  // with an empty gauge.
  SetCurrentReadiness(0);
  SetCurrentState(eState::Idle);
  if (ATBattleManager* manager = ATBattleManager::instance()) manager->OnMonsterAnimActionComplete(*this);
}

// Drops every subscriber of this mirror's own events. The mirror's subscription to the model
// controller is separate and stays.
void ATBMonsterInfo::RemoveAllEventListeners() {
  OnReadinessChanged.Clear();
  OnHPChanged.Clear();
  OnBreakChanged.Clear();
  OnStateChanged.Clear();
  OnAIStateChanged.Clear();
  OnActiveAnimStarted.Clear();
  OnActiveAnimEnded.Clear();
  OnPrepActionChanged.Clear();
  OnBuffAdded.Clear();
  OnBuffRemoved.Clear();
}

std::vector<MonsterToSpawn>& ATBMonsterInfo::GetMonsters(int32_t defense) {
  // Only 1 selects the defenders; every other value gives the attackers. The result is the shared
  // static list itself, so a caller's changes persist.
  return defense == 1 ? TorvATBDemo::s_MonsterDefenders : TorvATBDemo::s_MonsterAttackers;
}

MonsterToSpawn ATBMonsterInfo::GetMonsterSpwn(int32_t id, int32_t defense) {
  for (const MonsterToSpawn& record : GetMonsters(defense))
    if (record.Id == id) return record;
  // An unknown id gives a default record rather than an error, so callers have to check what they
  // got.
  return MonsterToSpawn();
}

ModelStateController* ATBMonsterInfo::ModelController() const {
  return m_ModelController.Get();
}

SovoAILibOstraAgent* ATBMonsterInfo::SovoAgent() const {
  return m_SovoAgent.Get();
}

TORV_COMPONENT(ATBMonsterInfo);
