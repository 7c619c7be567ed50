#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Shader.h"
#include "platform/gl/AntiAliasing.h"

namespace platform::gl {

// Draws the engine's draw list with OpenGL ES 3.0 on the current context. Every frame goes into its own
// buffer at the drawn size (the window's size times the render scale), multisampled or smoothed as the device
// affords (AntiAliasing.h), and is then stretched onto the window; captures read the finished picture.
// Meshes and textures are uploaded on first use and again when they change.
class GlDevice : public engine::GraphicsDevice {
 public:
  // The window's drawable size is asked for on every frame.
  using DrawableSize = std::pair<int, int> (*)(void* context);
  // `samples`: the multisampling asked for, which a software rasteriser trades for smoothed edges.
  GlDevice(DrawableSize drawableSize, void* context, int samples);
  ~GlDevice() override;

  const AntiAliasing& Quality() const { return m_AntiAliasing; }

  void Draw(const engine::DrawList& list) override;
  std::optional<engine::Image> ReadPixels(const engine::RenderTexture* target) override;
  engine::DrawCounts LastDrawCounts() const override { return m_DrawCalls; }

  struct Program;
  struct MeshBuffers;
  struct TextureObject;
  struct Target;

 private:
  void Release();
  // The program of a kind; a lit kind with soft shadows is a program of its own (see the scene shader), and
  // so is a lit kind for items that at most one light lights, and a scene kind whose material has no texture
  // (`untextured`: it would sample plain white); with parts, the variant that places each vertex by its
  // part's matrix (DrawItem::parts).
  Program& ProgramFor(engine::ShaderProgram program, bool softShadows = false, bool parts = false,
                      bool oneLight = false, bool untextured = false);
  static bool IsLit(engine::ShaderProgram program);
  static std::string PartsDefine();
  // The defines in front of the scene program's stages.
  static std::string SceneDefines(engine::ShaderProgram program);
  // An item's placement: its matrix and normal matrix, or those of each of its parts.
  void SetPlacement(const Program& program, const engine::DrawItem& item);
  MeshBuffers& Buffers(const engine::Mesh& mesh);
  unsigned TextureFor(const engine::Texture* texture);
  void SendRegion(TextureObject& slot, const engine::Texture& texture, int x, int y, int width, int height);
  // Whether a texture draws as plain white: none, or one with no pixels yet.
  static bool DrawsWhite(const engine::Texture* texture);
  // A material's value by name for an item of the pass: the material's own, then the global one, then the
  // shader's default (with a replacement shader, only values the material sets itself count as its own).
  static const engine::ShaderValue* ValueFor(const engine::DrawPass& pass, const engine::Material& material,
                                             const engine::ShaderDesc& desc, std::string_view name);
  Target& TargetFor(const engine::RenderTexture& texture);
  void EnsureFrame(int width, int height);
  // Deletes the frame's targets (its multisampled colour or texture, depth, and the resolved picture).
  void DeleteFrame();
  // The edge-smoothing pass: the scene drawn so far, from the frame's texture into the picture.
  void SmoothEdges();
  void EnsureShadowMap(int size);

  // Which of a pass's items DrawPass draws: all, the scene's alone (canvases in the world wait for the
  // smoothing), or its canvases alone (over the smoothed scene, with no clear, shadows or rims).
  enum class PassItems { eAll, eScene, eCanvases };
  void DrawPass(const engine::DrawPass& pass, unsigned framebuffer, int targetWidth, int targetHeight,
                PassItems which = PassItems::eAll);
  void DrawItems(const engine::DrawPass& pass, const std::vector<engine::DrawItem>& items, int targetHeight,
                 const glm::mat4& shadowMatrix, bool shadows, PassItems which = PassItems::eAll);
  std::optional<glm::mat4> RenderShadowMap(const engine::DrawPass& pass);
  // Draws casters' depths into a shadow map from the light's view, cleared first or over what it holds.
  void DrawCasters(const std::vector<const engine::DrawItem*>& casters, unsigned framebuffer, int size,
                   const glm::mat4& lightViewProjection, bool clear = true);
  // The map of the casters that keep still, at the shadow map's size (made when first needed).
  void EnsureSettledMap();
  void DrawPost(const engine::DrawPass& pass, unsigned sourceTexture, unsigned framebuffer);
  // The pass's post chain, from the picture drawn into the post source.
  void DrawPostSteps(const engine::DrawPass& pass, unsigned framebuffer, int targetWidth, int targetHeight);
  // The rims of the items' shaders: the ordinary ones before the items, the see-through ones after them.
  void DrawRims(const engine::DrawPass& pass, const std::vector<engine::DrawItem>& items, bool seeThrough);

  DrawableSize m_DrawableSize;
  void* m_Context;
  AntiAliasing m_AntiAliasing;
  engine::DrawCounts m_DrawCalls;

  std::unordered_map<int, std::unique_ptr<Program>> m_Programs;
  std::unique_ptr<Program> m_Depth, m_DepthParts;
  std::unique_ptr<Program> m_Rim, m_RimParts;
  std::unique_ptr<Program> m_Smooth;
  std::unordered_map<uint64_t, std::unique_ptr<MeshBuffers>> m_Meshes;
  std::unordered_map<uint64_t, std::unique_ptr<TextureObject>> m_Textures;
  std::unordered_map<uint64_t, std::unique_ptr<Target>> m_Targets;
  unsigned m_White = 0;
  unsigned m_EmptyVao = 0;

  // The frame: colour and depth, multisampled and resolved into the picture's texture; or drawn into a
  // texture of one sample, smoothed into the picture's (which shares the frame's depth, for the canvases
  // drawn after the smoothing).
  int m_FrameWidth = 0, m_FrameHeight = 0;
  unsigned m_FrameFbo = 0, m_FrameColor = 0, m_FrameTexture = 0, m_FrameDepth = 0;
  unsigned m_ResolveFbo = 0, m_ResolveTexture = 0;
  unsigned m_PictureFbo = 0;  // where the last frame's finished picture is
  // For passes with a post material.
  std::unique_ptr<Target> m_PostSource;

  int m_ShadowSize = 0;
  unsigned m_ShadowFbo = 0, m_ShadowTexture = 0;
  // What the shadow map was last drawn from (its size, the light's view and every caster), and the next
  // frame's, built in place.
  std::vector<uint32_t> m_ShadowKey, m_ShadowKeyNext;
  // The light's direction and view the map was drawn with: a light that turned a little keeps both.
  glm::vec3 m_ShadowDirection{0};
  glm::mat4 m_ShadowLightViewProjection{1};
  // Each caster of the last map: where its part of the key lies in m_CasterRunsKey, a hash of that part,
  // and how many maps in a row it has kept still (up to the count that makes it settled); sorted by hash.
  struct CasterRun {
    uint64_t hash = 0;
    size_t begin = 0, end = 0;
    int stillMaps = 0;
  };
  std::vector<CasterRun> m_CasterRuns;
  std::vector<uint32_t> m_CasterRunsKey;
  // The kept map of the settled casters, what it was drawn from, the light's direction and view then and
  // the range of the light's depths it holds.
  unsigned m_SettledFbo = 0, m_SettledTexture = 0;
  int m_SettledSize = 0;
  std::vector<uint32_t> m_SettledKey;
  glm::vec3 m_SettledDirection{0};
  glm::mat4 m_SettledLightViewProjection{1};
  glm::vec2 m_SettledDepths{0};
};

}  // namespace platform::gl
