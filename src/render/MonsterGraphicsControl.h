#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

// Keeps the outline of a monster model as wide on screen near the camera as far from it: at most every
// 0.1 s it sets "_Outline" on the model's materials from its distance to the main camera.
class MonsterGraphicsControl : public engine::Component {
 public:
  static constexpr float kUpdateSeconds = 0.1f;
  static constexpr float kNearWidth = 0.0018f;
  static constexpr float kFarWidth = 0.001f;
  static constexpr float kNearSquared = 900;  // closer than 30
  static constexpr float kFarSquared = 1600;  // 40 and beyond

  // The outline width for a squared distance to the camera.
  static float WidthForSquaredDistance(float squared);
  void SetOutLine(float outline);

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void UpdateWidth();

  std::vector<std::shared_ptr<engine::Material>> m_Materials;
  float m_UpdateInterval = 0;
  engine::Ref<engine::SceneObject> m_Transform;
};
