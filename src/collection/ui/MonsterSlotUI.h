#pragma once

#include <memory>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/templates/Fields.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class UIImage;
struct Sprite;
}  // namespace engine
class MonsterInfo;
class StarQualityController;

// A small monster square of its own: the portrait, the level on a background of the awaken level's colour,
// the stars and the class. A tap reports the slot.
class MonsterSlotUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  const std::shared_ptr<MonsterInfo>& RegisteredMonsterInfo() const { return m_RegisteredMonsterInfo; }
  void SetRegisteredMonsterInfo(std::shared_ptr<MonsterInfo> monster);
  void UpdateUI();

  base::Event<MonsterSlotUI&> OnMonsterClicked;
  engine::Ref<engine::UIImage> m_MonsterIcon;
  engine::Ref<engine::SceneObject> LevelObject;
  engine::Ref<engine::Label> m_LevelText;
  engine::Ref<StarQualityController> m_StarQualityController;
  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::UIImage> m_LevelBG;
  std::vector<std::shared_ptr<engine::Sprite>> m_AwakenToSpriteMap;
  engine::Ref<engine::UIImage> m_ClassImg;

 private:
  void Clicked() { OnMonsterClicked.Raise(*this); }

  std::shared_ptr<MonsterInfo> m_RegisteredMonsterInfo;
};
