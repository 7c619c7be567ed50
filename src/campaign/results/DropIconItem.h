#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Label;
class SceneObject;
class UIImage;
}  // namespace engine

// A reward tile's loot flash and an item of the result screen's loot list. On a reward tile the result
// screen gives it an effect by the drop's quality and a delay; in the loot list it shows a collected card of
// the open result, else a drop of the battle log chosen on the log screen.
class DropIconItem : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;

  void SetLootEffect(engine::SceneObject* effectTemplate, float delay);
  // Starts the effect after its delay; nothing while no effect was given.
  void PlayLootEffect();

  engine::Ref<engine::UIImage> m_IconImage;
  engine::Ref<engine::Label> m_Count;
  float intervalTime = 0.3f;

  engine::SceneObject* LootEffect() const { return m_SpawnedEffect.Get(); }
  engine::SceneObject* LootEffectTemplate() const { return m_EffectTemplate.Get(); }
  float LootEffectDelay() const { return m_LootEffectDelay; }

 private:
  engine::Task SpawnLootEffect(float delay);

  engine::Ref<engine::SceneObject> m_EffectTemplate;
  float m_LootEffectDelay = -1;
  engine::Ref<engine::SceneObject> m_SpawnedEffect;
};
