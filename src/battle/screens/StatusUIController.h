#pragma once

#include <limits>
#include <vector>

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

  // A status's place on the layer: the middle of its width, its bottom and its size, in canvas units, and
  // the highest its bottom may stand (under the HUD across the top).
  struct StatusBox {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float ceiling = std::numeric_limits<float>::infinity();
  };

  void OnFirstFrame() override;
  // After every status has followed its monster, the shown ones that would overlap are stacked.
  void OnLateFrame() override;

  // How far each box moves up (or, under the ceiling, down) so that no two overlap: the lowest on the screen
  // (over the monster nearest the camera) keeps its place and each one above it rises just clear of those
  // below it, staying over its own monster's column. Boxes that would rise past their ceiling hang from it
  // instead, each one under those above it.
  static std::vector<float> StackLifts(const std::vector<StatusBox>& boxes);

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
  MonStatusFloatUI* AddMonsterInfo(ATBMonsterInfo& monInfo);
  DestructableStatusFloatUI* AddDestructable(ATBDestructable& destructable);

  // Keyed by the mirror; each status holds its mirror by reference, so an entry whose mirror is gone is
  // known by its empty registration.
  MonStatusMap m_MonStatus;
  WallStatusMap m_DestructableStatus;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
};
