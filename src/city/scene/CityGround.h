#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "foundation/Singletons.h"

namespace engine {
class Material;
class Renderer;
class SceneObject;
}  // namespace engine

class BatchRenderer;

// The city's ground. On request it greys out the ground, the decoration of locked regions and the roads, and
// asks every building to tint itself, so that what is drawn on top (a battle's target area, the resource
// build list) stands out; later it puts everything back.
class CityGround : public MonoSingleton<CityGround> {
 public:
  enum GroundType : int32_t { None = 0, Ground = 1, Tree = 2, Road = 4, Building = 8 };
  static constexpr int32_t kIdle = 1;
  static constexpr int32_t kTinted = 2;
  static constexpr float kTintDelay = 0.3f;

  // Only while idle; a request while tinted is ignored, whatever its bits.
  void SetGroundColor(int32_t groundType);
  void RestoreGround();

  int32_t State() const { return m_State; }
  int32_t Type() const { return m_GroundType; }
  const std::shared_ptr<engine::Material>& TintMaterial() const { return m_GroundColorMaterial; }

 private:
  // A renderer with the materials it had when it was recorded.
  struct RendererInfo {
    engine::Ref<engine::Renderer> renderer;
    std::vector<std::shared_ptr<engine::Material>> materials;
    engine::Ref<BatchRenderer> batch;  // set for a batched renderer, rebatched on every change
    void Restore() const;
  };
  using RendererInfos = std::vector<RendererInfo>;

  void PrepareRecords();
  static void Record(engine::SceneObject& root, RendererInfos& infos);
  static void RecordBatched(engine::SceneObject& root, RendererInfos& infos);
  void Tint(const RendererInfos& infos) const;
  engine::Task ChangeColor();
  engine::Task RestoreColor();

  int32_t m_State = kIdle;
  int32_t m_GroundType = None;
  std::unique_ptr<RendererInfos> m_GroundRendererInfo;
  std::unique_ptr<RendererInfos> m_TreeRendererInfo;
  std::unique_ptr<RendererInfos> m_RoadRendererInfo;
  std::shared_ptr<engine::Material> m_GroundColorMaterial;
  engine::TaskId m_ChangeColorTask{};
};
