#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class Renderer;
class SceneObject;
class Shader;
class Texture;
}  // namespace engine

// Fills the client's shared references to shaders and materials when it wakes; the last one woken stands.
// It also keeps the grounds whose look the building area effects flatten to one colour and give back.
class GlobalObjs : public engine::Component {
 public:
  static inline std::shared_ptr<engine::Material> EmptyMat;
  static inline std::shared_ptr<engine::Shader> DrawAfterAlphaShader;
  static inline std::shared_ptr<engine::Shader> GrayShader;
  static inline std::shared_ptr<engine::Shader> MonsterScanShader;
  static inline std::shared_ptr<engine::Shader> ToonLit;
  static inline std::shared_ptr<engine::Shader> ToonLitOutline;
  // The outlined look of a standing building, whose windows light at night.
  static inline std::shared_ptr<engine::Shader> BuildingOutline;
  static inline std::shared_ptr<engine::Shader> ToonLitShadowProjection;
  static inline std::shared_ptr<engine::Shader> ToonLitCustomAmbient;
  static inline std::shared_ptr<engine::Shader> ToonLitCustomAmbientWithOutline;
  static inline std::shared_ptr<engine::Material> GrayMaterial;
  static inline std::vector<engine::Ref<engine::SceneObject>> gGrounds;

  // Shows every renderer of the registered grounds in the flat colour c without its texture, or gives them
  // back their own materials (normal). A renderer that another look took over meanwhile keeps that look.
  static void SetGroundColor(bool normal, engine::Color c);
  // Registers a ground: a root whose renderers, as they are at the next flattening, take part in it.
  static void AddGround(engine::SceneObject& ground);
  // The material the grounds are flattened with; none until the first flattening.
  static const std::shared_ptr<engine::Material>& GroundTintMaterial() { return s_GroundTint; }

  void OnCreate() override;

 private:
  // A flattened renderer and the materials it had.
  struct TintedGround {
    engine::Ref<engine::Renderer> renderer;
    std::vector<std::shared_ptr<engine::Material>> materials;
  };
  static inline std::vector<TintedGround> s_Tinted;
  static inline std::shared_ptr<engine::Material> s_GroundTint;
};
