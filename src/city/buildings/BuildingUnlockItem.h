#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ConfigLib {
struct BuildingCommonData;
}
namespace engine {
class UIImage;
class Label;
class SceneObject;
}  // namespace engine

// One newly unlocked building in the unlock and upgrade screens: its icon and name, and either a "new" tag
// or how many more may be built ("X2").
class BuildingUnlockItem : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void SetData(const ConfigLib::BuildingCommonData& data, int newNum, bool isNew);

  engine::Ref<engine::UIImage> ImageIcon;
  engine::Ref<engine::Label> TextNum;
  engine::Ref<engine::SceneObject> NewTip;
  engine::Ref<engine::Label> TextName;
};
