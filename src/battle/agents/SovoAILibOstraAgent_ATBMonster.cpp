/*
 * Keeps one battle monster's model, effects, sounds and floating status in step with the
 * simulation. OnUpdate runs the vertical motion, writes the position and then stores the data as
 * m_LastParam, which the next update compares with to skip needless work. The Handle methods react
 * to single events, and several of them call the base agent before adding their own effects. Hits
 * can start pop-ups, whose height reaches the model through the next updates. Effect names come
 * largely from tables, where an empty name or "None" stands for no effect of that name.
 */
#include "battle/agents/SovoAILibOstraAgent_ATBMonster.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "app/caches/SovoPrefabLoader.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/AgentFacing.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/interludes/SovoATBInterludeCinematicsManager.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "battle/screens/floating/DamageNumberController.h"
#include "battle/screens/floating/MonStatusFloatUI.h"
#include "datatables/BattleTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "render/SovoHeightMap.h"
#include "render/TextureAnimation.h"
#include "simulation/battle/SovoConstants.h"
#include "ui/MenuManager.h"

namespace {

using AILib::eATBActionType;
using AILib::eSovoAIState;

constexpr int32_t kTutorialMarkerSubStep = 606;
const engine::Vec3 kTutorialMarkerOffset{0, 2, 0};
constexpr int32_t kUnlimited = std::numeric_limits<int32_t>::max();
// Where a hit's effect shows: this far from the target's centre toward the attacker, at this height.
constexpr float kHitEffectReach = 1.68f;
constexpr float kHitEffectHeight = 2.52f;
// With no attacker the effects lean toward a far corner.
const engine::Vec3 kNoAttackerPosition{1000, 0, 1000};
constexpr int32_t kComboShieldEffectColumn = 18;
constexpr int32_t kComboShieldBreakColumn = 19;
constexpr int32_t kQuietActionId = 1013;  // sounds on its second hit only
// A visible monster keeps its floating status up.
constexpr float kVisibleStatusSeconds = 99999;

bool IsNone(const std::string& name) {
  return name == "None";
}
bool IsNoneAnyCase(const std::string& name) {
  if (name.size() != 4) return false;
  std::string lower;
  // The cast matters: std::tolower is undefined for negative values, which a plain char can hold.
  for (char c : name)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower == "none";
}
const engine::Vec3 kZero{};

}  // namespace

SovoAILibOstraAgent_ATBMonster::SovoAILibOstraAgent_ATBMonster() = default;

// A monster that appears while an interlude is running still has to get its highlight, so that is
// asked for here. m_LastParam is not filled yet, so UpdatePosition compares with default values.
void SovoAILibOstraAgent_ATBMonster::OnStart(Param& param) {
  if (SovoATBInterludeCinematics* cinematics =
          SovoATBInterludeCinematicsManager::Instance().CurrentCinematics())
    cinematics->HighlightForUnit(*this);
  UpdatePosition(param);
}

// Position and facing are checked apart, so a monster that turns on the spot leaves its position
// alone. Without a model neither is touched.
void SovoAILibOstraAgent_ATBMonster::UpdatePosition(Param& param) {
  if (!m_ModelTransform) return;
  const Param::Info& now = param.m_Info;
  const Param::Info& before = m_LastParam.m_Info;
  // The flag is needed beside the comparison: a pop-up changes the height while the simulated
  // position stays the same.
  if (now.m_Position != before.m_Position || m_VerticalMovementNeedsUpdate) {
    const AILib::SovoVector2 city =
        AILib::SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(now.m_Position);
    const float x = city.x.floatValue();
    const float z = city.z.floatValue();
    // Height is counted from the ground under the monster, so a pop-up of 12 over ground at 1.5
    // puts it at 13.5. Where the map has no height, 0 is used.
    const float ground = SovoHeightMap::Instance().GetHeight(x, z).value_or(0.0f);
    MyTransform().SetLocalPosition({x, m_VerticalHeight + ground, z});
  }
  // A state change alone also gets past this check and applies the facing again, even if the
  // direction is the same.
  if (now.m_Direction == before.m_Direction && now.m_State == before.m_State) return;
  const float dx = now.m_Direction.x.floatValue();
  const float dz = now.m_Direction.z.floatValue();
  // A direction this close to zero gives no heading, so the model keeps the way it faced.
  if (std::fabs(dx) < kNoFacing && std::fabs(dz) < kNoFacing) return;
  m_ModelTransform->SetLocalRotation(engine::Quat::LookRotation({dx, 0, dz}));
}

void SovoAILibOstraAgent_ATBMonster::OnUpdate(Param& param) {
  // Asked before the motion advances, because that step may finish the motion and set its type to
  // None. The final height would otherwise risk not being written.
  m_VerticalMovementNeedsUpdate = VerticalMovementNeedsUpdate();
  UpdateVerticalMovement();
  UpdatePosition(param);
  // Must come after UpdatePosition. Stored earlier, the new data would be compared with itself and
  // the monster would never seem to move.
  m_LastParam.m_Info = param.m_Info;
  TutorialManager* tutorial = TutorialManager::Instance();
  // The marker exists exactly while all three conditions hold. It is created once as a child of
  // the monster, so it follows without further updates.
  const bool marked = tutorial && tutorial->CurSubStep() == kTutorialMarkerSubStep && param.m_Info.m_Defense;
  if (marked) {
    if (!m_TutorArrow) {
      m_TutorArrow = SovoPrefabLoader::GetEffect("pyramid", kZero, engine::Quat::Identity(), &MyTransform());
      if (engine::SceneObject* arrow = m_TutorArrow.Get()) arrow->SetLocalPosition(kTutorialMarkerOffset);
    }
  } else if (engine::SceneObject* arrow = m_TutorArrow.Get()) {
    // Resetting the reference along with the destruction lets the marker be made again if the step
    // comes back.
    engine::Destroy(*arrow);
    m_TutorArrow.Reset();
  }
}

// The base agent handles the change first. The effects are looked up by the monster's kind, and a
// kind without an entry, or with an empty or "None" name, plays nothing.
void SovoAILibOstraAgent_ATBMonster::HandleStateChange(int32_t brainId, eSovoAIState newState,
                                                       eSovoAIState oldState) {
  SovoAILibOstraAgent::HandleStateChange(brainId, newState, oldState);
  const SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  const int32_t kind = m_SpawningInfo.m_IdAI;
  switch (newState) {
    case eSovoAIState::Destroyed:
      if (auto dust = host.GetMonsterBiteDustEffectInfo(kind);
          dust && !dust->effectName.empty() && !IsNone(dust->effectName))
        PlayEffect(dust->effectName, dust->effectPosition, kZero, true, 10, false, false,
                   eSovoAIState::Destroyed, 3, dust->effectDelay, kZero, nullptr);
      break;
    case eSovoAIState::ATB_Ready_Movement:
      if (auto move = host.GetMonsterMovementEffectInfo(kind);
          move && !move->effectName.empty() && !IsNone(move->effectName))
        PlayEffect(move->effectName, move->effectPosition, kZero, false, 9999999, true, true,
                   eSovoAIState::ATB_Ready_Movement, 6, 0, kZero, nullptr);
      break;
    case eSovoAIState::ATB_Ready_Interlude_Combo_2ndAttack: {
      // The action type comes from m_LastParam, so it is the one seen at the last OnUpdate and not
      // one delivered with this call.
      const SovoOstraLibInterface::SoundInfo sound =
          host.GetActionStartSound(m_LastParam.m_Info.m_ATBInfo.m_CurActionType, kind);
      SovoSound::Instance().PlaySound(sound.soundName, AgentAudioSource(), SovoSound::SoundType::Battle,
                                      sound.delay);
      break;
    }
    default:
      break;
  }
}

// Effects and sounds of the hit need a living attacker agent, while pop-ups and damage numbers do
// not. The pop-ups are chosen by action type, whether or not health was lost.
void SovoAILibOstraAgent_ATBMonster::HandleHpChange(SovoFloat hpBefore, SovoFloat hpAfter, SovoFloat maxHp,
                                                    AmmoParam ammoParam, bool interrupt) {
  if (IsDestroying() || Object().IsDestroying()) return;
  SovoAILibOstraAgent::HandleHpChange(hpBefore, hpAfter, maxHp, ammoParam, interrupt);
  const SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  const AILib::ATBActionParam action = ammoParam.ATBActionParamStruct();
  const eATBActionType actionType = action.m_BasicActionParam.m_ActionType;
  SovoAILibOstraAgent* attacker = FromHandle(ammoParam.m_SourceAgent);
  if (attacker) {
    const std::string hit = host.GetMonsterHitEffect(attacker->IdWithinAIType(), ammoParam.m_FirstActionId,
                                                     ammoParam.m_AttackIndex);
    // The monster's own effect for this action and attack index wins, and the general one for the
    // action type fills in. If that is "None" it is still passed on, and PlayHitEffect then picks
    // a default impact. An empty name plays nothing at all, not even the affinity effect.
    const std::string effect = hit.empty() || IsNone(hit) ? host.GetActionHitEffect(actionType) : hit;
    if (!effect.empty() && hpAfter < hpBefore)
      PlayHitEffect(attacker, this, effect, ammoParam.m_DamageType, ammoParam.m_affinityRelation,
                    ammoParam.m_HitCount);
    // A mage's combo splashes on everyone it hits but the splash itself.
    if (actionType == eATBActionType::Combo &&
        attacker->AIParam().m_Info.m_InputParam.m_AIClassType ==
            static_cast<int32_t>(ATBMonsterInfo::eMonsterClass::Mage) &&
        ammoParam.m_DamageType != AILib::eSovoDamageType::Splash)
      PlayEffect("fx_sputtering", "rootmodel", kZero, false, 2, false, false, eSovoAIState::None, kUnlimited,
                 0, kZero, nullptr);
    // Hits count from 0, so a count of 1 is the second hit. Actions with another id sound on each
    // hit.
    if (action.m_BasicActionParam.m_ActionId != kQuietActionId || ammoParam.m_HitCount == 1) {
      const SovoOstraLibInterface::SoundInfo sound =
          host.GetActionHitSound(actionType, attacker->IdWithinAIType(), ammoParam.m_HitCount);
      SovoSound::Instance().PlaySound(sound.soundName, attacker->AgentAudioSource(),
                                      SovoSound::SoundType::Battle, sound.delay);
    }
  }
  // Rises by 12 and is back at 0 after 0.8 seconds, when the landing effect plays. Capturing this
  // is fine as long as the callback is held by the agent itself.
  if (actionType == eATBActionType::Skill_CursedOoze) {
    HandleMonsterPopup([this] { PlayPopupEndEffect(); }, true, 12, 0.8f);
  } else if (actionType == eATBActionType::Skill_PandaPunisher) {
    // Two hits work as a pair: hit 1 starts a slow 1.8 second pop-up without a callback, and hit 2
    // cuts it short, driving the body down in 0.18 seconds from whatever height it has reached.
    // The landing effect belongs to the second, so a pop-up that runs out by itself ends without
    // one.
    if (ammoParam.m_HitCount == 2) {
      HandleMonsterPunchDown([this] { PlayPopupEndEffect(); }, 0.18f);
    } else if (ammoParam.m_HitCount == 1) {
      HandleMonsterPopup(nullptr, true, 12, 1.8f);
    }
  }
  if (hpAfter <= SovoFloat::ZERO && attacker) {
    // The cast filters out attackers of other agent classes, which are not recorded as killers.
    if (auto* killer = dynamic_cast<SovoAILibOstraAgent_ATBMonster*>(attacker))
      SovoATBInterludeCinematicsManager::Instance().SetLastMonsterKiller(killer);
  }
  // The menu manager, the battle screen or its number controller may be absent, and then only the
  // numbers are left out. The change is passed on whatever its sign, healing included.
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  auto* hud = menus ? menus->FindMenu<ScreenHandler_ATBattleUI>() : nullptr;
  if (hud && hud->m_DamageNumberController)
    hud->m_DamageNumberController->HandleHpChange(hpBefore, hpAfter, maxHp, ammoParam, interrupt);
}

// Finds the point the hit comes from and hands over to the overload below. The model's position is
// preferred to the object's, since the two can differ.
void SovoAILibOstraAgent_ATBMonster::PlayHitEffect(
    SovoAILibOstraAgent* attackerAgent, SovoAILibOstraAgent* targetAgent, const std::string& effectName,
    AILib::eSovoDamageType damageType, AILib::eSovoAffinityRelation affinityRelation, int32_t hitCount) {
  engine::Vec3 from = kNoAttackerPosition;
  if (attackerAgent) {
    engine::SceneObject* model = attackerAgent->ModelTransform();
    from = model ? model->Position() : attackerAgent->Object().Position();
  }
  PlayHitEffect(from, targetAgent, effectName, damageType, affinityRelation, hitCount);
}

void SovoAILibOstraAgent_ATBMonster::PlayHitEffect(
    engine::Vec3 attackerPosition, SovoAILibOstraAgent* targetAgent, const std::string& effectName,
    AILib::eSovoDamageType damageType, AILib::eSovoAffinityRelation affinityRelation, int32_t hitCount) {
  if (!targetAgent || !targetAgent->ModelTransform()) return;
  engine::Vec3 d = attackerPosition - targetAgent->ModelTransform()->Position();
  // Height is dropped before normalizing, so an attacker above or below does not shorten the
  // sideways reach. With the target at the origin and the attacker at (10, 3, 0), d becomes (1, 0,
  // 0) and o (1.68, 0, 0).
  d.y = 0;
  d = d.Normalized();
  const engine::Vec3 o = d * kHitEffectReach;
  const bool noName = effectName.empty() || IsNoneAnyCase(effectName);
  std::string impact = effectName;
  // Damage kinds other than these two keep the empty or "none" name, and the check below then
  // plays no impact.
  if (noName) {
    // Critical hits take the "normal" picture and normal hits the "heavy" one.
    if (damageType == AILib::eSovoDamageType::Critical)
      impact = "fx_Impact_hit_normal";
    else if (damageType == AILib::eSovoDamageType::Normal)
      impact = "fx_Impact_hit_heavy";
  }
  if (!impact.empty() && !IsNoneAnyCase(impact))
    targetAgent->PlayEffect(impact, "root", {o.x, kHitEffectHeight, o.z}, true, 1, false, false,
                            eSovoAIState::None, noName ? 3 : 4, 0, kZero, nullptr);
  // Affinity is shown on the first hit of a series only, so later hits do not repeat it.
  if (hitCount != 0) return;
  std::string affinity;
  if (affinityRelation == AILib::eSovoAffinityRelation::Advantage) affinity = "fx_Light_shield_podun";
  if (affinityRelation == AILib::eSovoAffinityRelation::Disadvantage) affinity = "fx_Light_shield";
  // Placed at twice the reach, 3.36 from the centre, so it stands in front of the impact as seen
  // from the attacker. A neutral relation leaves the name empty and shows nothing.
  if (!affinity.empty())
    targetAgent->PlayEffect(affinity, "root", {2 * o.x, kHitEffectHeight, 2 * o.z}, true, 2, false, false,
                            eSovoAIState::None, 4, 0, o, nullptr);
}

// The scale runs from 1 point to the maximum, because 0 points means broken and needs no colour.
// With a maximum of 5, the points 5, 4, 3, 2, 1 give 1, 0.75, 0.5, 0.25, 0: blue, blue, orange,
// dark red, dark red. A maximum of one is split off since it would divide by zero.
engine::Color SovoAILibOstraAgent_ATBMonster::GetComboShieldColor(SovoFloat point, SovoFloat max) {
  const SovoFloat one = SovoFloat::FromRaw(SovoFloat::INT_SCALE);
  // A one-point shield has no steps between full and broken: it shows full while it stands.
  const float r = max == one ? 1.0f : ((point - one) / (max - one)).floatValue();
  if (r > 0.66f) return {0.15f, 0.3f, 0.9f, 1};
  if (r > 0.33f) return {0.5f, 0.35f, 0.01f, 1};
  return {0.31f, 0, 0, 1};
}

// The appearing effect plays on a rise from nothing. After that one lasting shield effect is kept
// by its id and recoloured, until zero points stop it and play the breaking effect.
void SovoAILibOstraAgent_ATBMonster::HandleComboShieldPointChange(SovoFloat before, SovoFloat after,
                                                                  SovoFloat max) {
  if (before <= SovoFloat::ZERO && after > SovoFloat::ZERO)
    PlayEffect("fx_Combo_Shield_born", "rootmodel", kZero, false, 3, false, false, eSovoAIState::None, 3, 0,
               kZero, nullptr);
  if (before == after) return;
  // An id of 0 means no shield effect was played yet. The id is not cleared when the shield
  // breaks, so the lookup decides whether the effect is still there.
  engine::SceneObject* shield =
      m_ComboShieldEffectId != 0 ? GetEffectTransformByUId(m_ComboShieldEffectId) : nullptr;
  const ConfigLib::TableBattleConstantsData& constants =
      ConfigLib::ConfigLibInterface::Instance().GetTableBattleConstantsData();
  if (!shield) {
    const std::string name = constants.GetStr(kComboShieldEffectColumn);
    if (!name.empty() && !IsNoneAnyCase(name)) {
      m_ComboShieldEffectId = PlayEffect(name, "rootmodel", kZero, false, 80000000, false, false,
                                         eSovoAIState::None, kUnlimited, 0, kZero, nullptr);
      shield = GetEffectTransformByUId(m_ComboShieldEffectId);
    }
  }
  // With no shield effect to be had, for example when the table names none, the breaking effect is
  // skipped too.
  if (!shield) return;
  if (after != SovoFloat::ZERO) {
    const engine::Color c = GetComboShieldColor(after, max);
    if (auto* colour = shield->GetComponentInChildren<Script_ColorAnimation>(true))
      colour->SetRGB(c.r, c.g, c.b);
    return;
  }
  StopEffect(m_ComboShieldEffectId);
  const std::string broken = constants.GetStr(kComboShieldBreakColumn);
  if (!broken.empty() && !IsNoneAnyCase(broken))
    PlayEffect(broken, "rootmodel", kZero, false, 3, false, false, eSovoAIState::None, kUnlimited, 0, kZero,
               nullptr);
}

// Both arguments are moved into the base call and must not be read after it. Hiding the status
// here ends the very long display time that HandleVisible asked for.
void SovoAILibOstraAgent_ATBMonster::HandleDeath(AILib::SovoAgentHandle attackerAgentObj,
                                                 std::vector<DropItemInfo> dropItems) {
  SovoAILibOstraAgent::HandleDeath(std::move(attackerAgentObj), std::move(dropItems));
  if (ATBMonsterInfo* info = Object().GetComponent<ATBMonsterInfo>()) info->RemoveAllBuff();
  HandleFloatUIVisible(false);
}

void SovoAILibOstraAgent_ATBMonster::HandleVisible(bool visible) {
  SovoAILibOstraAgent::HandleVisible(visible);
  HandleFloatUIVisible(visible);
}

// The floating status belongs to the battle manager and is found by brain id. If either is missing
// the call does nothing, so it may come before the status exists or after it has gone.
void SovoAILibOstraAgent_ATBMonster::HandleFloatUIVisible(bool visible) {
  ATBattleManager* manager = ATBattleManager::instance();
  MonStatusFloatUI* status = manager ? manager->GetMonHpUIById(m_SpawningInfo.m_BrainId) : nullptr;
  if (!status) return;
  if (visible)
    status->ShowForDuration(kVisibleStatusSeconds);
  else
    status->Hide();
}

// Serves as the end callback of the pop-ups and the punch-down in HandleHpChange, so it runs from
// UpdateVerticalMovement when their time is up.
void SovoAILibOstraAgent_ATBMonster::PlayPopupEndEffect() {
  PlayEffect("fx_falling", "root", kZero, true, 1, false, false, eSovoAIState::None, 4, 0, kZero, nullptr);
}

TORV_COMPONENT(SovoAILibOstraAgent_ATBMonster);
TORV_AGENT_CLASS(ATBMonster, SovoAILibOstraAgent_ATBMonster);
