/*
 * Gathers what each camera sees into draw passes and hands the finished list to the graphics
 * device. BuildFrame makes the list, stores it in a static and batches it; DrawLast sends that
 * stored list, so it can be drawn again without rebuilding, and Render does both. Within a pass,
 * renderers are culled and collected, their items split by transparency, camera contributors
 * called and the whole sorted. References returned by Render, BuildFrame and LastList all point to
 * the one stored list, which the next BuildFrame overwrites.
 */
#include "engine/graphics/RenderPipeline.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawBatching.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// The renderer is fetched further ahead than its object, because asking for the object's address
// goes through the renderer, which by then was requested four rounds earlier.
constexpr size_t kRenderersAhead = 8;
constexpr size_t kObjectsAhead = 4;

// Both lists draw their ids from one counter, so an id names one entry across the two and
// RemoveContributor need not know the kind. Ids start at 1, so 0 is never handed out.
struct Contributors {
  int nextId = 1;
  std::vector<std::pair<int, std::function<void(const Camera&, DrawPass&)>>> camera;
  std::vector<std::pair<int, std::function<void(DrawList&)>>> overlay;
};

// A local static is made on first use, so contributors can also be added while other globals are
// still being constructed.
Contributors& C() {
  static Contributors s_Contributors;
  return s_Contributors;
}

DrawList& Last() {
  static DrawList s_Last;
  return s_Last;
}

// Raised at the start of each Build and stamped on the renderers it takes, so a stamp equal to
// this count marks a renderer that some pass of the latest list collected.
uint64_t s_ListsBuilt = 0;

DrawBatcher& FrameBatcher() {
  static DrawBatcher s_Batcher;
  return s_Batcher;
}

// The lights of a pass: the shadow caster first, then the others in their order, at most the device's count.
std::vector<const Light*> PassLights() {
  std::vector<const Light*> lights(Light::AllLights().begin(), Light::AllLights().end());
  // Sorting before the cut matters: a shadow caster far down the list would otherwise be lost to
  // lights that cast none. The light masks have one bit for each light left, so kMaxLights must
  // stay within 32.
  std::stable_partition(lights.begin(), lights.end(),
                        [](const Light* l) { return l->Shadows() != ShadowMode::eNone; });
  if (lights.size() > DrawPass::kMaxLights) lights.resize(DrawPass::kMaxLights);
  return lights;
}

}  // namespace

DrawPass RenderPipeline::BuildPass(const Camera& camera) {
  Projection projection = camera.GetProjection();
  DrawPass pass;
  pass.view = projection.View();
  pass.projection = projection.Matrix();
  pass.cameraPosition = projection.Position();
  pass.target = camera.TargetTexture();
  pass.viewport = {static_cast<int>(std::lround(projection.PixelX())),
                   static_cast<int>(std::lround(projection.PixelY())),
                   static_cast<int>(std::lround(projection.PixelWidth())),
                   static_cast<int>(std::lround(projection.PixelHeight()))};
  pass.clear = camera.Clear();
  pass.clearColor = camera.BackgroundColor();
  pass.replacement = camera.ReplacementShader();
  pass.post = camera.PostMaterial();
  pass.postSteps = camera.PostSteps();

  const RenderSettings& settings = RenderSettings::Current();
  // A camera's own ambient colour replaces only the colour; the intensity of the settings scales
  // it all the same.
  pass.ambient = camera.OwnAmbient().value_or(settings.ambientLight) * settings.ambientIntensity;
  const QualitySettings& quality = QualitySettings::Current();
  pass.shadowDistance = quality.shadowDistance;
  pass.shadowResolution = quality.ShadowMapSize();
  std::vector<const Light*> lights = PassLights();
  for (const Light* light : lights) {
    // Worked on as a copy, so the quality level lowers the shadows of this pass without changing
    // the light.
    DirectionalLight state = light->State();
    if (quality.shadows == ShadowQuality::eDisable) state.shadows = ShadowMode::eNone;
    if (quality.shadows == ShadowQuality::eHardOnly && state.shadows == ShadowMode::eSoft) {
      state.shadows = ShadowMode::eHard;
    }
    // The pass has one shadow resolution, so only the first light, where a caster would stand, may
    // override the quality level's value.
    if (light == lights.front() && light->ShadowResolution() > 0)
      pass.shadowResolution = light->ShadowResolution();
    pass.lights.push_back(state);
  }

  // Looking at the first light is enough, as PassLights puts casters in front; the quality level
  // may have switched its shadows off by now.
  bool castsShadows = !pass.lights.empty() && pass.lights.front().shadows != ShadowMode::eNone;
  RenderView view{&camera, projection.Position(), projection.Forward(),
                  glm::vec3(projection.cameraToWorld[1])};
  Frustum frustum(pass.projection * pass.view);
  std::vector<DrawItem> items;
  const std::vector<Renderer*>& live = Renderer::Live();
  for (size_t r = 0; r < live.size(); ++r) {
    // The renderers and their objects are read cold: those a few on are asked for early.
    if (r + kRenderersAhead < live.size()) __builtin_prefetch(live[r + kRenderersAhead]);
    if (r + kObjectsAhead < live.size()) __builtin_prefetch(&live[r + kObjectsAhead]->Object());
    Renderer* renderer = live[r];
    int layer = renderer->Object().Layer();
    if (!(camera.CullingMask() & LayerMask(layer))) continue;
    Bounds bounds = renderer->WorldBounds();
    bool visible = frustum.Intersects(bounds);
    // Out of sight, a caster near enough still throws its shadow into the picture.
    bool castsIntoView =
        !visible && castsShadows && renderer->ShadowCastingMode() != ShadowCasting::eOff &&
        glm::length(bounds.center - pass.cameraPosition) < pass.shadowDistance + glm::length(bounds.extents);
    // The distance test takes the box as a sphere around its centre: with a shadow distance of 50
    // and extents (3, 4, 0) the radius is 5, so casters with their centre nearer than 55 are kept.
    if (!visible && !castsIntoView) continue;
    renderer->m_VisibleInList = s_ListsBuilt;
    // Collect may add any number of items, or none; those from `first` on are this renderer's,
    // which holds only if Collect does nothing but append.
    size_t first = items.size();
    renderer->Collect(view, items);
    if (castsIntoView) {
      for (size_t i = first; i < items.size(); ++i)
        items[i].shadowsOnly = true;
    }
    // Bit i stands for pass.lights[i], since both follow the order of `lights`. If lights 0 and 2
    // reach the layer, the mask is 5.
    uint32_t lightMask = 0;
    for (size_t i = 0; i < lights.size(); ++i) {
      if (lights[i]->CullingMask() & LayerMask(layer)) lightMask |= 1u << i;
    }
    for (size_t i = first; i < items.size(); ++i)
      items[i].lightMask = lightMask;
  }
  // Every collected item needs a material, which decides its list here. The items are moved out,
  // so `items` is spent afterwards.
  for (DrawItem& item : items) {
    (item.material->Transparent() ? pass.transparent : pass.opaque).push_back(std::move(item));
  }
  // Contributors write straight into the pass, so the culling and light masks above do not apply
  // to what they add, but the sorting after them does. They must not add or remove contributors
  // while they run, since this loop walks the list itself.
  for (auto& [id, contributor] : C().camera)
    contributor(camera, pass);
  SortPass(pass);
  return pass;
}

DrawList RenderPipeline::Build() {
  ++s_ListsBuilt;
  DrawList list;
  list.screenWidth = Screen::Width();
  list.screenHeight = Screen::Height();
  for (Camera* camera : Camera::AllCameras())
    list.passes.push_back(BuildPass(*camera));
  // Runs after all the cameras, so passes appended here come after theirs.
  for (auto& [id, contributor] : C().overlay)
    contributor(list);
  return list;
}

const DrawList& RenderPipeline::Render() {
  BuildFrame();
  DrawLast();
  return Last();
}

const DrawList& RenderPipeline::BuildFrame() {
  // The new list is complete before it replaces the old one, so a contributor that asks for
  // LastList while building still gets the previous frame.
  Last() = Build();
  FrameBatcher().Batch(Last());
  return Last();
}

void RenderPipeline::DrawLast() {
  // Without a device nothing is drawn, yet the list is built as usual and can be read.
  if (GraphicsDevice* device = GraphicsDevice::Current()) device->Draw(Last());
}

const DrawList& RenderPipeline::LastList() {
  return Last();
}

uint64_t RenderPipeline::ListsBuilt() {
  return s_ListsBuilt;
}

int RenderPipeline::AddCameraContributor(std::function<void(const Camera&, DrawPass&)> contributor) {
  int id = C().nextId++;
  C().camera.emplace_back(id, std::move(contributor));
  return id;
}

int RenderPipeline::AddOverlayContributor(std::function<void(DrawList&)> contributor) {
  int id = C().nextId++;
  C().overlay.emplace_back(id, std::move(contributor));
  return id;
}

// An id that is unknown or already removed changes nothing.
void RenderPipeline::RemoveContributor(int id) {
  std::erase_if(C().camera, [id](const auto& entry) { return entry.first == id; });
  std::erase_if(C().overlay, [id](const auto& entry) { return entry.first == id; });
}

DrawPass RenderPipeline::OverlayPass(int screenWidth, int screenHeight) {
  DrawPass pass;
  pass.viewport = {0, 0, screenWidth, screenHeight};
  pass.clear = ClearFlags::eNothing;
  // One unit is one pixel, counted from the bottom left: on a 1920 by 1080 screen the point (960,
  // 540) lands in the middle. Both sizes must be above zero. As nothing is cleared, the picture
  // below stays.
  pass.projection = glm::orthoLH_NO(0.0f, static_cast<float>(screenWidth), 0.0f,
                                    static_cast<float>(screenHeight), -1.0f, 1.0f);
  return pass;
}

std::optional<Image> RenderPipeline::CaptureScreen() {
  GraphicsDevice* device = GraphicsDevice::Current();
  // Without a device the result is empty.
  return device ? device->ReadPixels(nullptr) : std::nullopt;
}

}  // namespace engine
