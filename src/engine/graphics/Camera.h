#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Projection.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Math.h"

namespace engine {

class Material;
class Shader;

// Looks along its object's forward axis and draws the layers of its mask, into the screen or a render
// texture. Cameras draw in order of depth (lowest first); screen points are pixels from the bottom left, with
// z the distance in front of the camera.
class Camera : public Component {
 public:
  float FieldOfView() const { return m_FieldOfView; }
  void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
  bool Orthographic() const { return m_Orthographic; }
  void SetOrthographic(bool ortho) { m_Orthographic = ortho; }
  float OrthographicSize() const { return m_OrthographicSize; }
  void SetOrthographicSize(float size) { m_OrthographicSize = size; }
  float NearClip() const { return m_NearClip; }
  float FarClip() const { return m_FarClip; }
  void SetClipPlanes(float nearClip, float farClip) { m_NearClip = nearClip, m_FarClip = farClip; }
  float Depth() const { return m_Depth; }
  void SetDepth(float depth) { m_Depth = depth; }
  uint32_t CullingMask() const { return m_CullingMask; }
  void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
  ClearFlags Clear() const { return m_ClearFlags; }
  void SetClear(ClearFlags flags) { m_ClearFlags = flags; }
  Color BackgroundColor() const { return m_BackgroundColor; }
  void SetBackgroundColor(Color color) { m_BackgroundColor = color; }
  // The part of the target it fills, 0..1 from the bottom left: (x, y, width, height).
  Vec4 ViewportRect() const { return m_ViewportRect; }
  void SetViewportRect(Vec4 rect) { m_ViewportRect = rect; }
  // An ambient colour of its own, in place of the scene's, for what this camera draws (the scene's intensity
  // still applies); none draws with the scene's.
  const std::optional<Color>& OwnAmbient() const { return m_OwnAmbient; }
  void SetOwnAmbient(std::optional<Color> ambient) { m_OwnAmbient = ambient; }
  bool IsMain() const { return m_Main; }
  void SetMain(bool main) { m_Main = main; }

  const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_Target; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> target) { m_Target = std::move(target); }
  // Draws every object with this shader in place of its own (keeping the material's values).
  void SetReplacementShader(std::shared_ptr<Shader> shader) { m_Replacement = std::move(shader); }
  void ResetReplacementShader() { m_Replacement.reset(); }
  const std::shared_ptr<Shader>& ReplacementShader() const { return m_Replacement; }
  // A full-screen pass over what the camera drew, with the picture as the material's _MainTex.
  void SetPostMaterial(std::shared_ptr<Material> material) { m_Post = std::move(material); }
  const std::shared_ptr<Material>& PostMaterial() const { return m_Post; }
  // Full-screen steps run over what the camera drew, in place of the post material (see PostStep); a screen
  // effect sets them again each frame before the camera draws.
  void SetPostSteps(std::vector<PostStep> steps) { m_PostSteps = std::move(steps); }
  const std::vector<PostStep>& PostSteps() const { return m_PostSteps; }

  // Its target's size in pixels: the texture's, or the screen's.
  int TargetWidth() const;
  int TargetHeight() const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  Projection GetProjection() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Ray ScreenPointToRay(Vec3 screen) const;
  Ray ViewportPointToRay(Vec3 viewport) const;

  // Draws this camera now, on its own, into its target (a snapshot); false without a device.
  bool Render();
  // What the camera last drew into its texture, or the screen for a camera without one.
  std::optional<Image> Capture() const;
  // Writes that picture as PNG or JPEG (by the file's extension); false when there is nothing to write.
  bool CaptureToFile(const std::filesystem::path& path, int jpegQuality = 90) const;

  // Enabled cameras on active objects, by depth (stable on ties).
  static std::vector<Camera*> AllCameras();
  // The first of those marked main, else the first that draws to the screen; null when there is none.
  static Camera* Main();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  void Unregister();

  float m_FieldOfView = 60;
  bool m_Orthographic = false;
  float m_OrthographicSize = 5;
  float m_NearClip = 0.3f;
  float m_FarClip = 1000;
  float m_Depth = 0;
  uint32_t m_CullingMask = kAllLayers;
  ClearFlags m_ClearFlags = ClearFlags::eColorAndDepth;
  Color m_BackgroundColor = Color(0.62f, 0.85f, 0.94f);
  Vec4 m_ViewportRect{0, 0, 1, 1};
  std::optional<Color> m_OwnAmbient;
  bool m_Main = false;
  std::shared_ptr<RenderTexture> m_Target;
  std::shared_ptr<Shader> m_Replacement;
  std::shared_ptr<Material> m_Post;
  std::vector<PostStep> m_PostSteps;
  bool m_Registered = false;
};

}  // namespace engine
