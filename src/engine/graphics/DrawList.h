#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "base/Enum.h"
#include "engine/graphics/Bounds.h"
#include "engine/graphics/Color.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Shader;

TORV_ENUM(ShadowMode, uint8_t, eNone, eHard, eSoft);

// Pixels from the bottom left of the target.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// One mesh to draw: the scene or the canvas fills these, the device only reads them.
struct DrawItem {
  std::shared_ptr<const Mesh> mesh;
  int subMesh = 0;
  std::shared_ptr<const Material> material;
  glm::mat4 model{1};
  float viewDepth = 0;     // distance along the camera's forward axis, for back-to-front order
  int sortOrder = 0;       // the canvas's order, before depth among transparent items
  uint32_t lightMask = 1;  // bit i: pass light i lights this item
  bool castShadows = true;
  bool receiveShadows = true;
  bool shadowsOnly = false;       // casts a shadow but is not drawn
  bool canvas = false;            // a canvas's batch, counted apart from the scene's meshes
  std::optional<PixelRect> clip;  // the canvas's rectangular masks
  // Canvas masks of any shape: a mask writes its level, its children draw only where the level matches.
  uint8_t stencilRef = 0;
  bool stencilWrite = false;
  // Several rigid parts drawn as one: the mesh holds them all, each vertex names its part (Mesh::Parts), and
  // part i is placed by parts[i] in place of `model`. Empty for an ordinary item.
  std::vector<glm::mat4> parts;
  Bounds partsBounds;  // with parts: where they all are in the world
  // Without parts: where the mesh placed by `model` is, when its renderer knew it already.
  std::optional<Bounds> knownBounds;

  // Where the item is in the world.
  Bounds WorldBounds() const;
  // The placement of its first part (the item's own, for an ordinary item).
  const glm::mat4& FirstModel() const { return parts.empty() ? model : parts.front(); }
};

struct DirectionalLight {
  glm::vec3 direction{0, -1, 0};  // the way the light travels
  Color color = Color::White();
  float intensity = 1;
  ShadowMode shadows = ShadowMode::eNone;
  float shadowStrength = 1;
};

TORV_ENUM(ClearFlags, uint8_t, eColorAndDepth, eDepth, eNothing);

// One full-screen draw of a camera's post chain: `source` drawn through `material` into `target`, blended as
// the material's shader says. A chain replaces the camera's single post material.
struct PostStep {
  std::shared_ptr<const Material> material;     // null: a plain copy
  std::shared_ptr<const RenderTexture> source;  // null: the picture the camera drew
  std::shared_ptr<const RenderTexture> target;  // null: the camera's own target
};

// Everything one camera draws, already culled and sorted.
struct DrawPass {
  glm::mat4 view{1};
  glm::mat4 projection{1};
  glm::vec3 cameraPosition{0};
  std::shared_ptr<RenderTexture> target;  // null: the screen
  PixelRect viewport;
  ClearFlags clear = ClearFlags::eColorAndDepth;
  Color clearColor = Color::Hex(0x9FD8F0);
  Color ambient = Color(0.5f, 0.5f, 0.5f);
  std::vector<DirectionalLight> lights;  // at most kMaxLights
  float shadowDistance = 100;
  int shadowResolution = 2048;
  std::shared_ptr<const Shader> replacement;  // every item drawn with this shader, keeping its values
  std::shared_ptr<const Material> post;       // drawn over the finished image, with it as _MainTex
  std::vector<PostStep> postSteps;            // in place of `post` when there are any
  std::vector<DrawItem> opaque;               // by queue, then shader, then material
  std::vector<DrawItem> transparent;          // by queue, then sort order, then far to near

  static constexpr size_t kMaxLights = 2;
};

// What a frame draws: passes in camera order, and the size of the screen they go to.
struct DrawList {
  std::vector<DrawPass> passes;
  int screenWidth = 0;
  int screenHeight = 0;

  void Clear() { passes.clear(); }
  size_t ItemCount() const;
};

// Orders a pass's lists: opaque ones to change state least (by queue, shader, the drawn ones before the
// shadow-only ones, material), transparent ones back to front (stable on ties).
void SortPass(DrawPass& pass);

}  // namespace engine
