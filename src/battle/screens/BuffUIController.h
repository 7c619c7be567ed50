#pragma once

#include <cstdint>

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "simulation/buff/SovoBuffEnums.h"

namespace engine {
class RectTransform;
class UIImage;
}  // namespace engine
class ATBMonsterInfo;
class MonBuff;

// A row of buff icons for one battle monster: one square icon a kind of buff the monster has, in the order
// the kinds came, with the strip as wide as its icons. It follows the monster's buff events from the moment
// it is registered; the buffs the monster had before stay unshown until they change.
class BuffUIController : public engine::Component {
 public:
  // The icon every strip copies, a packaged template loaded once for the run.
  static constexpr const char* kIconTemplate = "Prefabs/BuffIcon";

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  // Follows the monster's buff events from now on.
  void RegisterMonsterInfo(ATBMonsterInfo& monInfo);
  // Stops following the monster; the icons shown stay as they are.
  void DeregisterMonsterInfo();

  ATBMonsterInfo* MonInfo() const { return m_MonInfo.Get(); }
  // The icons on show, by buff kind.
  const base::OrderedMap<AILib::eSovoBuff, engine::Ref<engine::UIImage>>& BuffIcons() const {
    return m_BuffIcons;
  }

  void OnBuffAdded(ATBMonsterInfo& monster, MonBuff& buff);
  void OnBuffRemoved(ATBMonsterInfo& monster, MonBuff& buff);
  // The strip's width: its height for every icon, so the icons are square.
  void UpdateWidth();

 private:
  engine::Ref<ATBMonsterInfo> m_MonInfo;
  base::OrderedMap<AILib::eSovoBuff, engine::Ref<engine::UIImage>> m_BuffIcons;
  engine::Ref<engine::RectTransform> m_Rect;
  bool m_HasIconTemplate = false;
};
