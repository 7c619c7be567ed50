#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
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
  static inline std::shared_ptr<engine::Shader> ToonLitShadowProjection;
  static inline std::shared_ptr<engine::Shader> ToonLitCustomAmbient;
  static inline std::shared_ptr<engine::Shader> ToonLitCustomAmbientWithOutline;
  static inline std::shared_ptr<engine::Material> GrayMaterial;
  static inline std::vector<engine::Ref<engine::SceneObject>> gGrounds;
  static inline std::vector<std::shared_ptr<engine::Texture>> gGroundTexs;
  static inline std::vector<engine::Color> gGroundColors;

  // Gives the registered grounds back their own textures and colours (normal), or the flat colour c.
  static void SetGroundColor(bool normal, engine::Color c);
  // Registers a ground and captures its material's texture and colour.
  static void AddGround(engine::SceneObject& ground);

  void OnCreate() override;
};
