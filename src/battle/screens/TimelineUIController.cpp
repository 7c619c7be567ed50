/*
 * Keeps one marker per battle monster on a bar and moves it as the monster's readiness changes.
 * SyncWithATBattleManager rebuilds the markers from both teams and subscribes the controller to
 * each monster's events. Readiness events set a marker's place, HP events grey it, and state
 * events record whose turn it is in m_MyTurn. Each marker also listens to its monster itself, for
 * its order among its siblings and its visibility. OnFrame animates the glow images as long as
 * m_MyTurn is set.
 */
#include "battle/screens/TimelineUIController.h"

#include <algorithm>
#include <cmath>

#include "app/caches/SovoPrefabLoader.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "simulation/battle/SovoConstants.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(TimelineMonUI);
TORV_COMPONENT(TimelineUIController);

namespace {

constexpr const char* kAllyMarker = "Prefabs/TimelineAllyUI";
constexpr const char* kEnemyMarker = "Prefabs/TimelineEnemyUI";
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kPulseRate = 6;
constexpr float kGlowBaseDegrees = 30;
constexpr float kGlowDegreesStep = 2;
constexpr float kGlowScaleStep = 0.25f;

float PingPong(float t, float length) {
  if (length <= 0) return 0;
  const float m = std::fmod(t, 2 * length);
  return m <= length ? m : 2 * length - m;
}

}  // namespace

// --- TimelineMonUI ---

void TimelineMonUI::Describe(engine::Fields& fields) {
  fields.Add("m_MonIcon", m_MonIcon).Add("m_MonIconBG", m_MonIconBG);
}

void TimelineMonUI::OnCreate() {
  if (!m_MonIcon) engine::LogError("m_MonIcon is missing. Please fix in editor.");
  if (!m_MonIconBG) engine::LogError("m_MonIconBG is missing. Please fix in editor.");
  m_RectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
  if (!m_RectTransform) engine::LogError("m_RectTransform is missing. Please fix in editor.");
  // Taken before any tint is applied; the selection pulse starts from this colour and Deselect
  // returns to it.
  if (m_MonIcon) m_OriginalColor = m_MonIcon->GetColor();
}

// The monster can outlive its marker, so its event must not keep a handler on a destroyed one.
void TimelineMonUI::OnDestroy() {
  if (m_monInfo) m_monInfo->OnStateChanged.Remove(this, &TimelineMonUI::OnStateChanged);
}

// Call once per marker: a monster registered earlier would not be unsubscribed. A monster without
// an icon leaves the template's sprite in place.
void TimelineMonUI::RegisterMonInfo(ATBMonsterInfo& monInfo) {
  m_monInfo = engine::Ref<ATBMonsterInfo>(&monInfo);
  if (m_MonIcon && monInfo.Icon) m_MonIcon->SetSprite(monInfo.Icon);
  monInfo.OnStateChanged.Add(this, &TimelineMonUI::OnStateChanged);
}

void TimelineMonUI::Select() {
  m_Selected = true;
  m_OriginalSiblingIdx = Object().SiblingIndex();
  Object().SetAsLastSibling();
}

void TimelineMonUI::Deselect() {
  // UntargetMonInfo calls this on all markers. Without the check, markers that were never selected
  // would be moved to an index they had not saved.
  if (!m_Selected) return;
  m_Selected = false;
  if (m_MonIcon) m_MonIcon->SetColor(m_OriginalColor);
  Object().SetSiblingIndex(m_OriginalSiblingIdx);
}

// Greys the marker and puts it first among its siblings, but leaves it active.
void TimelineMonUI::Die() {
  Object().SetAsFirstSibling();
  if (m_MonIcon) m_MonIcon->SetColor(kGrey);
  if (m_MonIconBG) m_MonIconBG->SetColor(kGrey);
}

void TimelineMonUI::OnStateChanged(ATBMonsterInfo& monster, ATBMonsterInfo::eState neo,
                                   ATBMonsterInfo::eState old) {
  (void)monster;
  if (neo == ATBMonsterInfo::eState::MyTurn) {
    // The index has to be read before the marker moves last, or the end of the turn would have no
    // place to return it to.
    m_OriginalSiblingIdx = Object().SiblingIndex();
    Object().SetAsLastSibling();
    m_MyTurn = true;
  } else if (old == ATBMonsterInfo::eState::MyTurn) {
    Object().SetSiblingIndex(m_OriginalSiblingIdx);
    m_MyTurn = false;
  } else if (neo == ATBMonsterInfo::eState::Dead) {
    Object().SetActive(false);
  }
}

void TimelineMonUI::OnFrame() {
  if (!m_Selected || !m_MonIcon) return;
  // Maps the sine from -1..1 to 0..1, so the icon swings between its own colour and full grey
  // about once a second. Unscaled time keeps the pulse running when game time is slowed or
  // stopped.
  const float weight = (std::sin(kPulseRate * GetTime().UnscaledNow()) + 1) / 2;
  m_MonIcon->SetColor(engine::Color::Lerp(m_OriginalColor, kGrey, weight));
}

// --- TimelineUIController ---

void TimelineUIController::Describe(engine::Fields& fields) {
  fields.Add("m_ReadinessRect", m_ReadinessRect)
      .Add("m_PrepActionRect", m_PrepActionRect)
      .Add("m_Glows", m_Glows);
}

void TimelineUIController::OnCreate() {
  if (!m_ReadinessRect) engine::LogError("m_ReadinessRect is missing. Please fix in editor.");
  if (!m_PrepActionRect) engine::LogError("m_PrepActionRect is missing. Please fix in editor.");
  if (!m_Glows) {
    engine::LogError("m_Glows is missing. Please fix in editor.");
    return;
  }
  // Takes direct children that carry an image. Their order matters: OnFrame derives each one's
  // spin and shrink from its index.
  for (engine::SceneObject* child : m_Glows->Object().Children())
    if (auto* image = child->GetComponent<engine::UIImage>()) m_GlowImages.emplace_back(image);
}

// Joins two linear scales end to end: 0 to p fills the readiness width, p to m the preparing
// width. If p were 80 and m 100, with widths 400 and 100, readiness 40 would give 200, 90 would
// give 450 and 110 would give 550. Negative readiness stays at 0. Both divisions need p above 0
// and m above p.
float TimelineUIController::MarkerX(float readiness, float readinessWidth, float prepWidth) {
  const float p = AILib::SovoConstants::ACTION_READINESS_PREPARE_POINT_VALUE.floatValue();
  const float m = AILib::SovoConstants::ACTION_READINESS_MAX_VALUE.floatValue();
  float x = readinessWidth * std::clamp(readiness, 0.0f, p) / p;
  // No upper clamp: readiness past the maximum runs past the preparing stretch.
  if (readiness > p) x += prepWidth * (readiness - p) / (m - p);
  return x;
}

// Null when the monster has no entry or its marker is gone, so callers check before use.
TimelineMonUI* TimelineUIController::MarkerOf(const ATBMonsterInfo& monInfo) const {
  auto found = m_MonsterInfoUIs.find(&monInfo);
  return found == m_MonsterInfoUIs.end() ? nullptr : found->second.marker.Get();
}

void TimelineUIController::SyncWithATBattleManager() {
  // The old markers go first, even if there turns out to be no manager; in that case the bar is
  // left empty.
  ClearMonUIs();
  ATBattleManager* manager = ATBattleManager::instance();
  if (!manager) return;
  auto add = [this](const std::shared_ptr<BattleTeam>& team, const char* templatePath) {
    if (!team) return;
    for (const engine::Ref<ATBMonsterInfo>& info : team->MonsterInfos())
      if (info) InstantiateTimelineMonster(*info, templatePath);
  };
  const int32_t type = int32_t(manager->GetAttackerDefenseType());
  // In this battle type the two templates change sides and Ally() is added first. For the types
  // from 1 to 5, Enemy() comes first and each team gets its own template. Other values produce no
  // markers.
  if (type == int32_t(ATTACK_DEFENSE_TYPE::FIRST_BATTLE)) {
    add(manager->Ally(), kEnemyMarker);
    add(manager->Enemy(), kAllyMarker);
  } else if (type >= 1 && type <= 5) {
    add(manager->Enemy(), kEnemyMarker);
    add(manager->Ally(), kAllyMarker);
  }
}

void TimelineUIController::ClearMonUIs() {
  for (auto& [key, entry] : m_MonsterInfoUIs) {
    (void)key;
    // The monster is reached through the reference, not the map key, because the key is a bare
    // address and the monster may already be gone.
    if (ATBMonsterInfo* info = entry.monster.Get()) {
      info->OnStateChanged.Remove(this, &TimelineUIController::OnStateChanged);
      info->OnReadinessChanged.Remove(this, &TimelineUIController::OnMonReadinessChanged);
      info->OnHPChanged.Remove(this, &TimelineUIController::OnMonHPChanged);
    }
    // Only the controller's own handlers are removed above; the marker removes its own in
    // OnDestroy.
    if (entry.marker) engine::Destroy(entry.marker->Object());
  }
  m_MonsterInfoUIs.clear();
}

void TimelineUIController::InstantiateTimelineMonster(ATBMonsterInfo& monInfo, const char* templatePath) {
  engine::SceneObject* object =
      SovoPrefabLoader::GetPrefab(templatePath, {}, engine::Quat::Identity(), &Object());
  if (!object) {
    engine::LogError("Unable to load {}", templatePath);
    return;
  }
  // The marker waits at the start of the bar until the first readiness change places it.
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalScale({1, 1, 1});
  auto* marker = object->GetComponent<TimelineMonUI>();
  // A template without the component is given one, so registration below has a marker to work
  // with.
  if (!marker) marker = &object->AddComponent<TimelineMonUI>();
  marker->RegisterMonInfo(monInfo);
  monInfo.OnStateChanged.Add(this, &TimelineUIController::OnStateChanged);
  monInfo.OnReadinessChanged.Add(this, &TimelineUIController::OnMonReadinessChanged);
  monInfo.OnHPChanged.Add(this, &TimelineUIController::OnMonHPChanged);
  m_MonsterInfoUIs.insert_or_assign(
      &monInfo, Entry{engine::Ref<ATBMonsterInfo>(&monInfo), engine::Ref<TimelineMonUI>(marker)});
}

void TimelineUIController::TargetMonInfo(ATBMonsterInfo& monInfo) {
  if (TimelineMonUI* marker = MarkerOf(monInfo)) marker->Select();
}

void TimelineUIController::UntargetMonInfo() {
  for (auto& [key, entry] : m_MonsterInfoUIs) {
    (void)key;
    if (entry.marker) entry.marker->Deselect();
  }
}

void TimelineUIController::OnMonReadinessChanged(ATBMonsterInfo& monster, float neoValue, float prevValue) {
  (void)prevValue;
  TimelineMonUI* marker = MarkerOf(monster);
  if (!marker) return;
  // A patrolling monster has its marker hidden and an error logged. Any later change outside that
  // state brings the marker back.
  if (monster.MonParam().m_Info.m_State == AILib::eSovoAIState::Patrol) {
    marker->Object().SetActive(false);
    engine::LogError("eSovoAIState.Patrol");
  } else {
    marker->Object().SetActive(true);
  }
  // Widths are read at each change, so a resized bar takes effect with the next readiness event. A
  // missing rectangle counts as width 0.
  const float readinessWidth = m_ReadinessRect ? m_ReadinessRect->GetRect().width : 0;
  const float prepWidth = m_PrepActionRect ? m_PrepActionRect->GetRect().width : 0;
  marker->Object().SetLocalPosition({MarkerX(neoValue, readinessWidth, prepWidth), 0, 0});
  // Picks up an ally's turn that was already under way when the handlers were attached, as
  // OnStateChanged saw no change for it.
  if (monster.IsAlly() && monster.IsMyTurn()) m_MyTurn = engine::Ref<ATBMonsterInfo>(&monster);
}

void TimelineUIController::OnStateChanged(ATBMonsterInfo& monster, ATBMonsterInfo::eState neo,
                                          ATBMonsterInfo::eState old) {
  if (neo == ATBMonsterInfo::eState::MyTurn)
    m_MyTurn = engine::Ref<ATBMonsterInfo>(&monster);
  else if (old == ATBMonsterInfo::eState::MyTurn && m_MyTurn.Get() == &monster)
    m_MyTurn = {};
}

void TimelineUIController::OnMonHPChanged(ATBMonsterInfo& monster, float neoValue, float prevValue) {
  (void)prevValue;
  // Reacts only to HP of exactly 0; the death look itself is left to the marker.
  if (neoValue != 0) return;
  if (TimelineMonUI* marker = MarkerOf(monster)) marker->Die();
}

void TimelineUIController::OnFrame() {
  if (!m_Glows) return;
  if (m_MyTurn) {
    m_Glows->ShowPanel();
    const float dt = GetTime().UnscaledDeltaTime();
    const float now = GetTime().UnscaledNow();
    for (size_t i = 0; i < m_GlowImages.size(); ++i) {
      engine::UIImage* image = m_GlowImages[i].Get();
      if (!image) continue;
      const float n = static_cast<float>(i);
      // Neighbouring images turn opposite ways, each a little faster than the one before: -30, 32
      // and -34 degrees a second for the first three. Scaling by the frame's time keeps the speed
      // independent of the frame rate.
      const float degrees = (kGlowBaseDegrees + kGlowDegreesStep * n) * dt * (i % 2 == 0 ? -1.0f : 1.0f);
      engine::SceneObject& object = image->Object();
      object.SetLocalRotation(object.LocalRotation() * engine::Quat::Euler(0, 0, degrees));
      // Speed and depth both grow with n + 1, so all images pulse together every half second but
      // shrink by different amounts: the first to 0.75, the second to 0.5, the third to 0.25. At
      // now = 0.1 the second is at 1 - 0.2 = 0.8.
      const float scale = 1 - PingPong((n + 1) * now, (n + 1) * kGlowScaleStep);
      object.SetLocalScale({scale, scale, scale});
    }
  } else if (!m_Glows->IsHidden()) {
    m_Glows->HidePanel();
  }
}
