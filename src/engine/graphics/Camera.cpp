/*
 * Turns a camera's settings and its object's place into a Projection, which answers the screen and
 * viewport conversions, and draws a single camera on request. The Projection is built anew at each
 * call, so a changed setting or a moved object counts at once. Enabled cameras stand in one shared
 * list, from which AllCameras and Main choose. That list holds bare pointers, so a camera must
 * leave it when disabled or destroyed, whichever comes first.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>

#include "engine/graphics/DrawBatching.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

namespace engine {
namespace {

std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> s_Cameras;
  return s_Cameras;
}

glm::vec3 G(Vec3 v) {
  return v.Glm();
}

}  // namespace

int Camera::TargetWidth() const {
  return m_Target ? m_Target->Width() : Screen::Width();
}
int Camera::TargetHeight() const {
  return m_Target ? m_Target->Height() : Screen::Height();
}
int Camera::PixelWidth() const {
  // The cast drops the fraction: 100.7 becomes 100.
  return static_cast<int>(GetProjection().PixelWidth());
}
int Camera::PixelHeight() const {
  return static_cast<int>(GetProjection().PixelHeight());
}
float Camera::Aspect() const {
  return GetProjection().Aspect();
}

Projection Camera::GetProjection() const {
  Projection p;
  // Position and rotation only; a scale of one keeps the object's own scale from stretching the
  // view.
  p.cameraToWorld = TrsMatrix(Object().Position(), Object().Rotation(), Vec3::One());
  p.orthographic = m_Orthographic;
  p.fieldOfView = m_FieldOfView;
  p.orthographicSize = m_OrthographicSize;
  p.nearClip = m_NearClip;
  p.farClip = m_FarClip;
  // Each part is clamped on its own, so (-0.2, 0, 1.5, 1) becomes (0, 0, 1, 1); the stored
  // rectangle keeps the values it was given.
  p.viewportRect = {std::clamp(m_ViewportRect.x, 0.0f, 1.0f), std::clamp(m_ViewportRect.y, 0.0f, 1.0f),
                    std::clamp(m_ViewportRect.z, 0.0f, 1.0f), std::clamp(m_ViewportRect.w, 0.0f, 1.0f)};
  p.targetWidth = TargetWidth();
  p.targetHeight = TargetHeight();
  return p;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return Vec3(GetProjection().WorldToScreenPoint(G(world)));
}
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return Vec3(GetProjection().ScreenToWorldPoint(G(screen)));
}
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  return Vec3(GetProjection().WorldToViewportPoint(G(world)));
}
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return Vec3(GetProjection().ViewportToWorldPoint(G(viewport)));
}
Ray Camera::ScreenPointToRay(Vec3 screen) const {
  return GetProjection().ScreenPointToRay({screen.x, screen.y});
}
Ray Camera::ViewportPointToRay(Vec3 viewport) const {
  return GetProjection().ViewportPointToRay({viewport.x, viewport.y});
}

bool Camera::Render() {
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device) return false;
  DrawList list;
  list.screenWidth = Screen::Width();
  list.screenHeight = Screen::Height();
  list.passes.push_back(RenderPipeline::BuildPass(*this));
  static DrawBatcher s_Batcher;  // apart from the frame's: its joined meshes are the frame list's
  // Rewrites the pass in place, so it has to come before Draw.
  s_Batcher.Batch(list.passes.back());
  device->Draw(list);
  return true;
}

std::optional<Image> Camera::Capture() const {
  GraphicsDevice* device = GraphicsDevice::Current();
  if (!device) return std::nullopt;
  // A camera without a texture passes null here, which stands for the screen.
  return device->ReadPixels(m_Target.get());
}

bool Camera::CaptureToFile(const std::filesystem::path& path, int jpegQuality) const {
  std::optional<Image> image = Capture();
  // A missing or empty image ends the test early, so no file is written.
  return image && !image->Empty() && WriteImageFile(*image, path, jpegQuality);
}

std::vector<Camera*> Camera::AllCameras() {
  // Sorts a copy, which leaves the shared list in the order of enabling; the stable sort then
  // settles equal depths by that order. Callers may enable or disable cameras while walking the
  // result, but the pointers last only as long as the cameras.
  std::vector<Camera*> sorted = Cameras();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](Camera* a, Camera* b) { return a->m_Depth < b->m_Depth; });
  return sorted;
}

Camera* Camera::Main() {
  // Walks in order of enabling, not depth: of two cameras marked main, the one enabled first wins.
  // Only the fallback below goes by depth, and it passes over cameras that draw into a texture.
  for (Camera* camera : Cameras()) {
    if (camera->m_Main) return camera;
  }
  for (Camera* camera : AllCameras()) {
    if (!camera->m_Target) return camera;
  }
  return nullptr;
}

void Camera::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_FieldOfView", m_FieldOfView).Add("m_Orthographic", m_Orthographic);
  fields.Add("m_OrthographicSize", m_OrthographicSize)
      .Add("m_NearClip", m_NearClip)
      .Add("m_FarClip", m_FarClip);
  // The target texture, replacement shader, post material, post steps and own ambient are not
  // among the fields, so they have to be set in code.
  fields.Add("m_Depth", m_Depth).Add("m_CullingMask", m_CullingMask).Add("m_ClearFlags", m_ClearFlags);
  fields.Add("m_BackgroundColor", m_BackgroundColor)
      .Add("m_ViewportRect", m_ViewportRect)
      .Add("m_Main", m_Main);
}

void Camera::OnEnable() {
  // A second call without a disable between adds nothing, so the camera is not listed twice.
  if (m_Registered) return;
  Cameras().push_back(this);
  m_Registered = true;
}

void Camera::OnDisable() {
  Unregister();
}

Camera::~Camera() {
  Unregister();
}

void Camera::Unregister() {
  // Makes the call harmless when the destructor follows a disable.
  if (!m_Registered) return;
  std::erase(Cameras(), this);
  m_Registered = false;
}

TORV_ENGINE_COMPONENT(Camera);

}  // namespace engine
