#include "render/RenderShaders.h"

#include <string>

#include "engine/graphics/Shader.h"

namespace RenderShaders {
namespace {

using engine::BlendMode;
using engine::CullMode;
using engine::RimPass;
using engine::ShaderDesc;
using engine::ShaderProgram;
namespace Q = engine::RenderQueue;

// Outline widths are fractions of the screen's height.
constexpr float kOutlineWidth = 0.0018f;
constexpr float kSilhouetteWidth = 0.005f;
const engine::Color kOutlineColor = engine::Color::Hex(0x27365B);
// Opaque things that lie under the rest come after it, the lowest last; the sky comes after them all.
constexpr int kLockedRegionsQueue = Q::kGeometry + 100;
constexpr int kGroundQueue = Q::kGeometry + 200;
static_assert(kGroundQueue < Q::kAlphaTest);

ShaderDesc Base(ShaderProgram program) {
  ShaderDesc desc;
  desc.program = program;
  desc.properties.Set("_Color", engine::Color::White());
  desc.properties.Set("_MainTex", std::shared_ptr<engine::Texture>());
  desc.properties.Set("_MainTex_ST", glm::vec4(1, 1, 0, 0));
  return desc;
}

ShaderDesc Outlined(ShaderDesc desc) {
  desc.properties.Set("_Outline", kOutlineWidth);
  desc.properties.Set("_OutlineColor", kOutlineColor);
  desc.rims.push_back(RimPass{"_Outline", "_OutlineColor", false});
  return desc;
}

ShaderDesc Silhouetted(bool seeThrough) {
  ShaderDesc desc = Outlined(Base(ShaderProgram::eLit));
  desc.properties.Set("_Silhouette", kSilhouetteWidth);
  desc.properties.Set("_SilhouetteColor", engine::Color::White());
  desc.rims.push_back(RimPass{"_Silhouette", "_SilhouetteColor", seeThrough});
  return desc;
}

ShaderDesc Transparent(ShaderDesc desc, BlendMode blend) {
  desc.queue = Q::kTransparent;
  desc.blend = blend;
  desc.depthWrite = false;
  desc.castsShadows = false;
  desc.cull = CullMode::eOff;
  return desc;
}

ShaderDesc FullScreen(ShaderProgram program, BlendMode blend) {
  ShaderDesc desc = Base(program);
  desc.queue = Q::kOverlay;
  desc.blend = blend;
  desc.depthTest = false;
  desc.depthWrite = false;
  desc.castsShadows = false;
  desc.cull = CullMode::eOff;
  return desc;
}

}  // namespace

void Register() {
  auto add = [](std::string_view name, ShaderDesc desc) {
    engine::Shader::Register(std::string(name), std::move(desc));
  };
  add(kToonLit, Base(ShaderProgram::eLit));
  add(kToonLitOutline, Outlined(Base(ShaderProgram::eLit)));
  add(kToonLitOutlineSilhouetted, Silhouetted(false));
  add(kToonLitOutlineSilhouettedLookThrough, Silhouetted(true));
  add(kToonLitScan, Base(ShaderProgram::eLit));
  // The locked regions' woods stand on slabs of grass over the land: drawn after the town, before the land.
  ShaderDesc lockedRegions = Base(ShaderProgram::eLit);
  lockedRegions.queue = kLockedRegionsQueue;
  add(kToonLitShadowProjection, lockedRegions);
  add(kToonLitCustomAmbient, Base(ShaderProgram::eLit));
  add(kToonLitOutlineCustomAmbient, Outlined(Base(ShaderProgram::eLit)));
  add(kToonLitTint, Base(ShaderProgram::eLitTint));
  add(kToonLitOutlineTint, Outlined(Base(ShaderProgram::eLitTint)));
  add(kStandardSpecular, Base(ShaderProgram::eLit));
  add(kUnlitTexture, Base(ShaderProgram::eUnlit));

  // The window lights and the street-light regions are global values, which a property of the shader would
  // hide: unset, the windows are dark (0) and the regions empty (the device's (1, 1, 1, 1)).
  add(kBuilding, Outlined(Base(ShaderProgram::eLitBuilding)));
  add(kRoad, Base(ShaderProgram::eLitRoad));
  // The ground lies under everything: drawn after the rest of the opaque scene, its pixels under the roads,
  // buildings and woods fail the depth test before they are shaded. A software rasteriser would otherwise
  // light and shadow the whole screen's grass and then draw over most of it.
  ShaderDesc ground = Base(ShaderProgram::eLit);
  ground.queue = kGroundQueue;
  add(kGround, ground);
  // Drawn after the opaque scene, so that only what the ground leaves open is filled.
  ShaderDesc sky = Base(ShaderProgram::eSky);
  sky.properties.Set("_Tint", engine::Color::White());
  sky.queue = Q::kAlphaTest;
  sky.castsShadows = false;
  sky.cull = CullMode::eOff;
  add(kSky, sky);

  ShaderDesc flash = Base(ShaderProgram::eLitGlow);
  flash.properties.Set("_Color", engine::Color::Black());
  add(kSelfIlluminationColor, flash);

  ShaderDesc gray = Transparent(Base(ShaderProgram::eGray), BlendMode::eAlpha);
  gray.cull = CullMode::eBack;
  add(kGray, gray);

  ShaderDesc circle = Transparent(Base(ShaderProgram::eUnlit), BlendMode::eAlpha);
  circle.properties.Set("_TintColor", engine::Color::White().WithAlpha(0));
  add(kRangeCircle, circle);

  ShaderDesc barFrame = Transparent(Base(ShaderProgram::eUnlit), BlendMode::eAlpha);
  barFrame.properties.Set("_TintColor", engine::Color::White());
  add(kAlphaBlendFrame, barFrame);
  ShaderDesc bar = barFrame;
  bar.queue = Q::kTransparent + 1;
  add(kAlphaBlend, bar);

  // The area outline: shapes filled in white, blurred, cut out of their blur and laid over the scene.
  ShaderDesc solid = Base(ShaderProgram::eSolid);
  solid.castsShadows = false;
  add(kAreaSolid, solid);
  ShaderDesc blur = FullScreen(ShaderProgram::ePostBlur, BlendMode::eOpaque);
  blur.properties.Set("_Offset", 0.5f);
  add(kAreaBlur, blur);
  add(kAreaCutoff, FullScreen(ShaderProgram::ePostCutoff, BlendMode::eErase));
  ShaderDesc composite = FullScreen(ShaderProgram::ePostComposite, BlendMode::eAlpha);
  composite.properties.Set("_Color", engine::Color::Hex(0xFFE27A));
  add(kAreaComposite, composite);
}

namespace {

// Registered with the game's code, before anything looks a name up.
const bool s_Registered = (Register(), true);

}  // namespace

}  // namespace RenderShaders
