#pragma once

#include <vector>

#include "base/OrderedMap.h"
#include "battle/control/ATBMonsterInfo.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;

// One monster's marker on the readiness timeline: its portrait, brought to the front while the monster has
// its turn, pulsing while the player aims at it, grey once it has fallen.
class TimelineMonUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  void RegisterMonInfo(ATBMonsterInfo& monInfo);
  void Select();
  void Deselect();
  void Die();
  bool Selected() const { return m_Selected; }
  bool MyTurn() const { return m_MyTurn; }

  engine::Ref<engine::UIImage> m_MonIcon;
  engine::Ref<engine::UIImage> m_MonIconBG;

 private:
  void OnStateChanged(ATBMonsterInfo& monster, ATBMonsterInfo::eState neo, ATBMonsterInfo::eState old);

  engine::Ref<engine::RectTransform> m_RectTransform;
  engine::Color m_OriginalColor{1, 1, 1, 1};
  bool m_Selected = false;
  bool m_MyTurn = false;
  int32_t m_OriginalSiblingIdx = 0;
  engine::Ref<ATBMonsterInfo> m_monInfo;
};

// The readiness timeline: a marker a monster, sliding right as its readiness grows across the readiness
// stretch to the prepare point and then across the shorter preparing stretch to the maximum. A glow runs
// while a monster has its turn.
class TimelineUIController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override { ClearMonUIs(); }

  void SyncWithATBattleManager();
  void DesyncWithATBattleManager() { ClearMonUIs(); }
  void ClearMonUIs();
  void InstantiateTimelineMonster(ATBMonsterInfo& monInfo, const char* templatePath);
  void TargetMonInfo(ATBMonsterInfo& monInfo);
  void UntargetMonInfo();

  // Where a readiness puts a marker along the bar, given the two stretches' widths.
  static float MarkerX(float readiness, float readinessWidth, float prepWidth);

  TimelineMonUI* MarkerOf(const ATBMonsterInfo& monInfo) const;
  ATBMonsterInfo* MyTurnMonster() const { return m_MyTurn.Get(); }

  engine::Ref<engine::RectTransform> m_ReadinessRect;
  engine::Ref<engine::RectTransform> m_PrepActionRect;
  engine::Ref<CanvasGroupRevealer> m_Glows;

 private:
  void OnStateChanged(ATBMonsterInfo& monster, ATBMonsterInfo::eState neo, ATBMonsterInfo::eState old);
  void OnMonReadinessChanged(ATBMonsterInfo& monster, float neoValue, float prevValue);
  void OnMonHPChanged(ATBMonsterInfo& monster, float neoValue, float prevValue);

  // A monster's marker; the monster is held by Ref, so one that went is never touched.
  struct Entry {
    engine::Ref<ATBMonsterInfo> monster;
    engine::Ref<TimelineMonUI> marker;
  };

  std::vector<engine::Ref<engine::UIImage>> m_GlowImages;
  base::OrderedMap<const ATBMonsterInfo*, Entry> m_MonsterInfoUIs;
  engine::Ref<ATBMonsterInfo> m_MyTurn;
};
