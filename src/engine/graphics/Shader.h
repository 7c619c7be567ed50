#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/ShaderValues.h"

namespace engine {

// The programs the device has. A shader is a named choice of one of them, its fixed state and its properties.
enum class ShaderProgram : uint8_t {
  eLit,         // vertex colour x _Color x _MainTex, sun and ambient, shadows
  eUnlit,       // vertex colour x _Color x _MainTex
  eGray,        // as unlit, then grey by luminance (disabled pictures)
  eShadowOnly,  // draws nothing but takes part in shadow casting
  ePostGrade,   // a full-screen pass: _MainTex tinted by _Color, saturation _Saturation, vignette _Vignette
  eLitGlow,     // as lit, with _Color added as the object's own light instead of tinting it (flashes)
  eSolid,       // opaque white, whatever the material: shapes for a mask
  // Full-screen steps of a post chain (see PostStep), each reading _MainTex:
  ePostCopy,       // the picture unchanged
  ePostBlur,       // the mean of four diagonal taps _Offset texels away
  ePostCutoff,     // clear where _MainTex is covered, nothing elsewhere: blended by erasing, it cuts the
                   // covered shapes out of the target
  ePostComposite,  // _Color with the picture's coverage as its alpha
  eLitTint,        // as lit, with the vertex colour's brightness alone tinted by _Color: the model keeps its
                   // light and dark parts in the tint's colour (greyed or highlighted models)
  eLitBuilding,    // as lit; parts whose vertex alpha is below one are windows, which glow in
                   // _BuildingLightColor while the global _BuildingLightOn is 1, breathing with
                   // _BuildingLightControl
  eLitRoad,        // as lit, plus a warm street light inside the four ground rectangles _LightPole_Region1..4
                   // (min x, min z, max x, max z in world units)
  eSky,            // vertex colour x _Color x _Tint, unlit: a backdrop tinted over the day
};

// eErase scales what is there by one minus the source's alpha: it cuts shapes out of a picture.
enum class BlendMode : uint8_t { eOpaque, eAlpha, eAdditive, ePremultiplied, eErase };
enum class CullMode : uint8_t { eBack, eFront, eOff };

// Render queue bands: opaque things first (sorted by material), transparent ones after, back to front.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace RenderQueue

// A rim drawn round an object before the object itself: its back faces pushed out along their normals by the
// float property `width` (times the projection's vertical scale, in halves of the target: the same on screen
// at any distance) and filled with the colour property `color`.
// A see-through rim is drawn after every opaque thing, only where something stands in front of the object,
// so that the object's outline shows through walls.
struct RimPass {
  std::string width;
  std::string color;
  bool seeThrough = false;
};

struct ShaderDesc {
  ShaderProgram program = ShaderProgram::eLit;
  int queue = RenderQueue::kGeometry;
  BlendMode blend = BlendMode::eOpaque;
  CullMode cull = CullMode::eBack;
  bool depthWrite = true;
  bool depthTest = true;
  bool castsShadows = true;
  // Properties the shader declares, with their defaults: a material "has" these whether or not it set them.
  ShaderValues properties;
  std::vector<RimPass> rims;
};

// A shader found by name. The engine registers its own ("Engine/Lit", "Engine/Unlit", ...); the game
// registers its named looks on top of them. Global values are shared by every draw.
class Shader {
 public:
  Shader(std::string name, ShaderDesc desc);

  const std::string& Name() const { return m_Name; }
  const ShaderDesc& Desc() const { return m_Desc; }
  ShaderProgram Program() const { return m_Desc.program; }
  int Queue() const { return m_Desc.queue; }
  bool Transparent() const { return m_Desc.queue >= RenderQueue::kTransparent; }
  uint32_t Id() const { return m_Id; }

  // Null when no shader has that name. Registering a name again replaces it for later look-ups.
  static std::shared_ptr<Shader> Find(std::string_view name);
  static std::shared_ptr<Shader> Register(std::string name, ShaderDesc desc);

  static void SetGlobal(std::string_view name, ShaderValue value);
  static void SetGlobalFloat(std::string_view name, float value) { SetGlobal(name, value); }
  static void SetGlobalColor(std::string_view name, Color value) { SetGlobal(name, value); }
  static void SetGlobalVector(std::string_view name, glm::vec4 value) { SetGlobal(name, value); }
  static void SetGlobalMatrix(std::string_view name, const glm::mat4& value) { SetGlobal(name, value); }
  static const ShaderValue* Global(std::string_view name);
  static const ShaderValues& Globals();

  // Names of the engine's own shaders.
  static constexpr std::string_view kLit = "Engine/Lit";
  static constexpr std::string_view kLitTransparent = "Engine/Lit Transparent";
  static constexpr std::string_view kUnlit = "Engine/Unlit";
  static constexpr std::string_view kUnlitTransparent = "Engine/Unlit Transparent";
  static constexpr std::string_view kAdditive = "Engine/Additive";
  static constexpr std::string_view kUI = "Engine/UI";
  static constexpr std::string_view kUIGray = "Engine/UI Gray";
  static constexpr std::string_view kShadowOnly = "Engine/Shadow Only";
  static constexpr std::string_view kPostGrade = "Engine/Post Grade";

 private:
  std::string m_Name;
  ShaderDesc m_Desc;
  uint32_t m_Id;
};

}  // namespace engine
