#pragma once

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ATBDestructable;
class ATBMonsterInfo;
class CanvasGroupRevealer;
class DestructableStatusFloatUI;
class MonStatusFloatUI;

// The layer of floating statuses on the battle screen: one status a battle monster and one a wall, each made
// from its packaged template the first time its object is shown and kept until the screen syncs with a new
// battle or lets go of it.
class StatusUIController : public engine::Component {
 public:
  static constexpr const char* kMonsterTemplate = "Prefabs/MonStatusFloatUI";
  static constexpr const char* kWallTemplate = "Prefabs/DestructableStatusFloatUI";

  using MonStatusMap = base::OrderedMap<ATBMonsterInfo*, engine::Ref<MonStatusFloatUI>>;
  using WallStatusMap = base::OrderedMap<ATBDestructable*, engine::Ref<DestructableStatusFloatUI>>;

  void OnFirstFrame() override;
  // Once every status has followed its monster this frame: plates that would cover one another stand
  // stacked instead, the higher one moved up just clear of the lower.
  void OnLateFrame() override;

  void ShowStatus(ATBMonsterInfo& targetMon, float duration);
  void ShowStatus(ATBDestructable& destructable, float duration);
  void HideStatus(ATBMonsterInfo& targetMon);
  void HideStatus(ATBDestructable& destructable);
  void HideAll();
  void ClearStatusUIs();
  // Colours are fixed when a status is registered; a change of turn leaves them as they are.
  void SetHpColor(ATBMonsterInfo& monster);

  const MonStatusMap& MonStatusUIs() const { return m_MonStatus; }
  const WallStatusMap& DestructableStatusUIs() const { return m_DestructableStatus; }

 private:
  CanvasGroupRevealer* Revealer();
  void StackOverlappingPlates();
  MonStatusFloatUI* AddMonsterInfo(ATBMonsterInfo& monInfo);
  DestructableStatusFloatUI* AddDestructable(ATBDestructable& destructable);

  // Keyed by the mirror; each status holds its mirror by reference, so an entry whose mirror is gone is
  // known by its empty registration.
  MonStatusMap m_MonStatus;
  WallStatusMap m_DestructableStatus;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
};
