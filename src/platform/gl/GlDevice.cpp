/*
 * Runs a draw list through OpenGL ES: Draw walks the passes in order into an off-screen frame,
 * then blits the finished picture to the window. A pass goes through DrawPass, which makes the
 * shadow map, clears, and has DrawItems and DrawRims draw its items; passes with post effects
 * first land in m_PostSource. m_PictureFbo follows where the finished picture is, and ReadPixels
 * reads from there once a frame has been drawn. GL state carries over from one step to the next,
 * so each stage sets what it depends on, and the order of calls matters throughout.
 */
#include "platform/gl/GlDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/graphics/DrawBatching.h"
#include "engine/graphics/GpuResource.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Log.h"
#include "platform/gl/GlObjects.h"
#include "platform/gl/GlShaders.h"

namespace platform::gl {

namespace {

constexpr std::string_view kMainTexture = "_MainTex";

// DrawItems marks the stencil for shaders where this holds, and DrawRims later tests that mark.
bool HasSeeThroughRim(const engine::ShaderDesc& desc) {
  return std::any_of(desc.rims.begin(), desc.rims.end(),
                     [](const engine::RimPass& r) { return r.seeThrough; });
}

}  // namespace

using engine::CullMode;
using engine::DrawItem;
using engine::ShaderProgram;

// The GL context must already be current, since the programs, the white texture and the vertex
// array are created here.
GlDevice::GlDevice(DrawableSize drawableSize, void* context, int samples)
    : m_DrawableSize(drawableSize), m_Context(context) {
  // Stays on for the device's lifetime; the destructor turns it off again.
  engine::GpuResource::KeepReleased(true);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // glGetString returns null on an error, so both uses below put a fallback in its place.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  m_AntiAliasing = AntiAliasingFor(renderer ? renderer : "", samples, static_cast<int>(maxSamples));
  engine::LogInfo("Drawing with {}: {}", renderer ? renderer : "an unnamed renderer",
                  m_AntiAliasing.samples > 0   ? fmt::format("{}x multisampling", m_AntiAliasing.samples)
                  : m_AntiAliasing.smoothEdges ? std::string("one sample, smoothed edges")
                                               : std::string("no anti-aliasing"));
  // Depth and rim programs come in pairs: the plain one takes a single model matrix, the other an
  // array of part matrices. An item with an empty parts list gets the plain one.
  m_Depth = std::make_unique<Program>(kDepthVertex, kDepthFragment, "");
  m_DepthParts = std::make_unique<Program>(kDepthVertex, kDepthFragment, PartsDefine());
  m_Rim = std::make_unique<Program>(kRimVertex, kRimFragment, "");
  m_RimParts = std::make_unique<Program>(kRimVertex, kRimFragment, PartsDefine());
  // Exists only in the smoothing mode. SmoothEdges uses it without a null check, so it may be
  // called only when smoothEdges is set.
  if (m_AntiAliasing.smoothEdges)
    m_Smooth = std::make_unique<Program>(kFullScreenVertex, kSmoothEdgesFragment, "");
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m_White);
  glBindTexture(GL_TEXTURE_2D, m_White);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetSampling(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE);
  // Full-screen passes draw three vertices with this bound and no vertex buffers.
  glGenVertexArrays(1, &m_EmptyVao);
  glFrontFace(GL_CW);  // Left-handed: front faces wind clockwise on screen.
}

GlDevice::~GlDevice() {
  engine::GpuResource::KeepReleased(false);
  m_Programs.clear();
  m_Depth.reset();
  m_DepthParts.reset();
  m_Rim.reset();
  m_RimParts.reset();
  m_Smooth.reset();
  m_Meshes.clear();
  m_Textures.clear();
  m_Targets.clear();
  m_PostSource.reset();
  glDeleteTextures(1, &m_White);
  glDeleteVertexArrays(1, &m_EmptyVao);
  DeleteFrame();
  // Names still at zero, for maps that were not needed, are ignored by the glDelete calls.
  glDeleteFramebuffers(1, &m_ShadowFbo);
  glDeleteTextures(1, &m_ShadowTexture);
  glDeleteFramebuffers(1, &m_SettledFbo);
  glDeleteTextures(1, &m_SettledTexture);
}

void GlDevice::Draw(const engine::DrawList& list) {
  Release();
  // Counts start over with each frame, so LastDrawCounts describes the latest Draw alone.
  m_DrawCalls = {};
  auto [windowWidth, windowHeight] = m_DrawableSize(m_Context);
  // A width or height of zero or less in the list means the window's own.
  int width = list.screenWidth > 0 ? list.screenWidth : windowWidth;
  int height = list.screenHeight > 0 ? list.screenHeight : windowHeight;
  // At least one pixel each way, so a window of 0 by 0 still gets a frame of 1 by 1.
  EnsureFrame(std::max(1, width), std::max(1, height));

  glBindFramebuffer(GL_FRAMEBUFFER, m_FrameFbo);
  // The scissor rectangle also clips glClear; one left on would keep part of the old frame.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  // Edges are smoothed once the last pass that draws the scene to the screen is done: the canvases over it
  // are drawn after, straight into the picture. A frame of canvases alone is not smoothed.
  size_t smoothAt = 0;
  // smoothAt is one past the index of the last pass that draws scene to the screen, and zero means
  // no smoothing. With passes scene, scene, canvases it ends as 2, so the smoothing comes before
  // pass 2 is drawn.
  if (m_AntiAliasing.smoothEdges) {
    for (size_t i = 0; i < list.passes.size(); ++i) {
      const engine::DrawPass& pass = list.passes[i];
      auto scene = [](const DrawItem& item) { return !item.canvas; };
      if (!pass.target && (pass.post || !pass.postSteps.empty() ||
                           std::any_of(pass.opaque.begin(), pass.opaque.end(), scene) ||
                           std::any_of(pass.transparent.begin(), pass.transparent.end(), scene)))
        smoothAt = i + 1;
    }
  }
  unsigned screen = m_FrameFbo;
  // With multisampling the picture is the resolved copy. Otherwise it is the frame itself, until
  // smoothing moves it to the resolve buffer.
  m_PictureFbo = m_AntiAliasing.samples > 0 ? m_ResolveFbo : m_FrameFbo;

  bool smoothed = false;
  // Later screen passes must follow the picture into the resolve buffer: the final blit reads
  // m_PictureFbo, so anything still drawn into m_FrameFbo would not reach the window.
  auto smooth = [&] {
    SmoothEdges();
    screen = m_PictureFbo = m_ResolveFbo;
    smoothed = true;
  };
  for (size_t i = 0; i < list.passes.size(); ++i) {
    // Reached when the last scene pass was drawn whole in the previous round and further passes
    // follow it.
    if (smoothAt > 0 && i == smoothAt && !smoothed) smooth();
    const engine::DrawPass& pass = list.passes[i];
    // Canvases placed in the world (a timer over a building) are drawn by the scene's own camera, so the
    // last scene pass puts them over the smoothed picture: smoothing would blur their text and icons.
    if (smoothAt > 0 && i + 1 == smoothAt && !pass.target && !pass.post && pass.postSteps.empty()) {
      auto isCanvas = [](const DrawItem& item) { return item.canvas; };
      if (std::any_of(pass.transparent.begin(), pass.transparent.end(), isCanvas) ||
          std::any_of(pass.opaque.begin(), pass.opaque.end(), isCanvas)) {
        // The same argument names two buffers here: smooth() changes screen, so the scene goes
        // into m_FrameFbo and the canvases into m_ResolveFbo.
        DrawPass(pass, screen, m_FrameWidth, m_FrameHeight, PassItems::eScene);
        smooth();
        DrawPass(pass, screen, m_FrameWidth, m_FrameHeight, PassItems::eCanvases);
        continue;
      }
    }
    unsigned fbo = screen;
    int targetWidth = m_FrameWidth, targetHeight = m_FrameHeight;
    if (pass.target) {
      Target& target = TargetFor(*pass.target);
      fbo = target.fbo;
      targetWidth = target.width;
      targetHeight = target.height;
    }
    if (pass.post || !pass.postSteps.empty()) {
      if (!m_PostSource) m_PostSource = std::make_unique<Target>();
      // The post source is shared by the passes and made anew only when the size differs, so
      // passes that alternate between two sizes recreate it each time.
      if (m_PostSource->width != targetWidth || m_PostSource->height != targetHeight) {
        m_PostSource->Create(targetWidth, targetHeight, true);
      }
      DrawPass(pass, m_PostSource->fbo, targetWidth, targetHeight);
      // Post steps take precedence: if a pass has both steps and a post material, only the steps
      // run.
      if (!pass.postSteps.empty()) {
        DrawPostSteps(pass, fbo, targetWidth, targetHeight);
      } else {
        DrawPost(pass, m_PostSource->color, fbo);
      }
    } else {
      DrawPass(pass, fbo, targetWidth, targetHeight);
    }
  }
  // When the last scene pass is also the last of the list, the loop ends before i reaches
  // smoothAt, so the smoothing is done here. The flag keeps a pass that was split around the
  // smoothing from being smoothed twice.
  if (smoothAt > 0 && smoothAt == list.passes.size() && !smoothed) {
    SmoothEdges();
    m_PictureFbo = m_ResolveFbo;
  }

  // Blits are clipped by the scissor rectangle too.
  glDisable(GL_SCISSOR_TEST);
  if (m_AntiAliasing.samples > 0) {
    // Resolve the samples.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_FrameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_ResolveFbo);
    // OpenGL ES 3.0 resolves samples only between equal rectangles, so the resolve cannot also
    // scale; stretching takes a second blit.
    glBlitFramebuffer(0, 0, m_FrameWidth, m_FrameHeight, 0, 0, m_FrameWidth, m_FrameHeight,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // Stretch the picture over the window.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_PictureFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A 960 by 540 frame on a 1920 by 1080 window is filtered linearly; at equal sizes nearest
  // copies the pixels exactly.
  glBlitFramebuffer(0, 0, m_FrameWidth, m_FrameHeight, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    m_FrameWidth == windowWidth && m_FrameHeight == windowHeight ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The order matters: the shadow map, the clear, ordinary rims, opaque items, see-through rims,
// then transparent items, which blend over all of it.
void GlDevice::DrawPass(const engine::DrawPass& pass, unsigned framebuffer, int targetWidth, int targetHeight,
                        PassItems which) {
  const bool canvasesOnly = which == PassItems::eCanvases;
  // Must come before the framebuffer and viewport are set, because drawing the map binds its own.
  // No value means the pass draws without shadows.
  std::optional<glm::mat4> shadowMatrix = canvasesOnly ? std::nullopt : RenderShadowMap(pass);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  const engine::PixelRect& vp = pass.viewport;
  glViewport(vp.x, vp.y, vp.width, vp.height);
  // Keeps the clear inside the viewport, so passes that share a framebuffer side by side do not
  // wipe each other.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.width, vp.height);
  // glClear obeys the write masks, and earlier items may have left depth writes off or the stencil
  // mask at zero. Without these resets the clear would skip those buffers.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  // The canvas half of a split pass must not clear, or it would erase the smoothed scene beneath
  // it.
  if (!canvasesOnly && pass.clear == engine::ClearFlags::eColorAndDepth) {
    const engine::Color& c = pass.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else if (!canvasesOnly && pass.clear == engine::ClearFlags::eDepth) {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  (void)targetWidth;
  glm::mat4 shadow = shadowMatrix.value_or(glm::mat4(1));
  // Ordinary rims write first and the items then cover their inner part, leaving the band outside
  // the edge.
  if (!canvasesOnly) DrawRims(pass, pass.opaque, false);
  DrawItems(pass, pass.opaque, targetHeight, shadow, shadowMatrix.has_value(), which);
  // See-through rims ignore depth and rely on the stencil marks the opaque items have just left,
  // so they cannot come earlier.
  if (!canvasesOnly) DrawRims(pass, pass.opaque, true);
  DrawItems(pass, pass.transparent, targetHeight, shadow, shadowMatrix.has_value(), which);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
}

// The last... variables mirror what GL currently holds; an item that is skipped after some state
// was set leaves them matching. They start empty on each call because shadow and rim drawing
// change the state in between.
void GlDevice::DrawItems(const engine::DrawPass& pass, const std::vector<DrawItem>& items, int targetHeight,
                         const glm::mat4& shadowMatrix, bool shadows, PassItems which) {
  (void)targetHeight;
  glm::mat4 viewProjection = pass.projection * pass.view;
  const engine::PixelRect& vp = pass.viewport;
  // Consecutive items mostly share program, state and material (the list is sorted so): set only what
  // changes.
  unsigned lastProgram = 0;
  const engine::ShaderDesc* lastDesc = nullptr;
  const engine::Material* lastMaterial = nullptr;
  uint32_t lastLightMask = ~0u;
  bool lastReceive = false;
  // Reading lights[0] is valid here: shadows is true only if RenderShadowMap returned a matrix,
  // which it does not do for a pass without lights.
  const bool softShadows = shadows && pass.lights[0].shadows == engine::ShadowMode::eSoft;
  for (const DrawItem& item : items) {
    // Items with shadowsOnly matter only to RenderShadowMap, which collects them as casters.
    if (item.shadowsOnly || !item.mesh || !item.material) continue;
    if ((which == PassItems::eScene && item.canvas) || (which == PassItems::eCanvases && !item.canvas))
      continue;
    const engine::Shader& shader = pass.replacement ? *pass.replacement : *item.material->GetShader();
    const engine::ShaderDesc& desc = shader.Desc();
    if (desc.program == ShaderProgram::eShadowOnly || desc.program == ShaderProgram::ePostGrade) continue;
    if (item.subMesh < 0 || item.subMesh >= item.mesh->SubMeshCount()) continue;
    const bool lit = IsLit(desc.program);
    int lights = 0;
    // Counts mask bits that name a light of this pass. With two lights and mask binary 101, bit 0
    // counts, bit 1 is clear and bit 2 names no light, so the result is 1 and the one-light
    // program is chosen.
    for (size_t i = 0; i < pass.lights.size() && i < engine::DrawPass::kMaxLights; ++i)
      lights += (item.lightMask >> i) & 1u;
    // The texture is looked up before the program is picked, because having none selects a
    // different variant. A value of another type counts as no texture.
    const engine::ShaderValue* mainTexture = ValueFor(pass, *item.material, desc, kMainTexture);
    const bool untextured = !mainTexture ||
                            !std::holds_alternative<std::shared_ptr<engine::Texture>>(*mainTexture) ||
                            DrawsWhite(std::get<std::shared_ptr<engine::Texture>>(*mainTexture).get());
    Program& program = ProgramFor(desc.program, softShadows, !item.parts.empty(), lights <= 1, untextured);
    MeshBuffers& buffers = Buffers(*item.mesh);
    const MeshBuffers::Range& range = buffers.ranges.at(static_cast<size_t>(item.subMesh));
    if (range.count == 0) continue;

    bool newProgram = program.id != lastProgram;
    if (newProgram) {
      glUseProgram(program.id);
      glUniformMatrix4fv(program.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
      lastProgram = program.id;
      // Uniform values belong to a program, so after a switch the material's values have to be
      // sent again even if the material is the same.
      lastMaterial = nullptr;
      lastLightMask = ~0u;
    }
    // Fixed state.
    if (&desc != lastDesc) {
      // Blend, depth and cull settings belong to the context, not the program, so this cache
      // survives a program switch.
      lastDesc = &desc;
      SetBlend(desc.blend);
      if (desc.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
      } else {
        glDisable(GL_DEPTH_TEST);
      }
      glDepthMask(desc.depthWrite ? GL_TRUE : GL_FALSE);
      if (desc.cull == CullMode::eOff) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glCullFace(desc.cull == CullMode::eBack ? GL_BACK : GL_FRONT);
      }
    }
    // A negative determinant means the matrix mirrors, which reverses the winding on screen. A
    // scale of (-1, 1, 1) gives -1, so counter-clockwise faces become the front ones; otherwise
    // culling would drop the wrong side. One determinant decides for the whole draw.
    bool mirrored = glm::determinant(glm::mat3(item.FirstModel())) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (item.clip) {
      // Intersects the clip with the viewport. A viewport from 0 to 800 and a clip at 700 that is
      // 200 wide leave 700 to 800. An empty overlap skips the item, as glScissor rejects negative
      // sizes.
      int x0 = std::max(vp.x, item.clip->x), y0 = std::max(vp.y, item.clip->y);
      int x1 = std::min(vp.x + vp.width, item.clip->x + item.clip->width);
      int y1 = std::min(vp.y + vp.height, item.clip->y + item.clip->height);
      if (x1 <= x0 || y1 <= y0) continue;
      glScissor(x0, y0, x1 - x0, y1 - y0);
    } else {
      glScissor(vp.x, vp.y, vp.width, vp.height);
    }
    // Writers put stencilRef wherever they pass the depth test; items with only a positive
    // stencilRef then draw just where the stored value equals it, with writes masked off so the
    // region stays as it was.
    if (item.stencilWrite) {
      glEnable(GL_STENCIL_TEST);
      glStencilMask(0xFF);
      glStencilFunc(GL_ALWAYS, item.stencilRef, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else if (item.stencilRef > 0) {
      glEnable(GL_STENCIL_TEST);
      glStencilMask(0);
      glStencilFunc(GL_EQUAL, item.stencilRef, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else if (!pass.replacement && HasSeeThroughRim(desc)) {
      // Marks the object's own pixels, which its see-through rim leaves alone.
      glEnable(GL_STENCIL_TEST);
      // Only the rim's bit is writable, so the other stencil bits under the object are kept.
      glStencilMask(kRimStencilBit);
      glStencilFunc(GL_ALWAYS, kRimStencilBit, kRimStencilBit);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else {
      glDisable(GL_STENCIL_TEST);
    }

    // Transforms and lights.
    SetPlacement(program, item);
    bool receiveNow = shadows && item.receiveShadows;
    // Light uniforms depend on the item's mask and on whether it receives shadows, so a run of
    // items that agree on both shares one upload.
    if (lit && (item.lightMask != lastLightMask || receiveNow != lastReceive)) {
      lastLightMask = item.lightMask;
      lastReceive = receiveNow;
      glUniformMatrix4fv(program.Location("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
      glUniform3f(program.Location("uAmbient"), pass.ambient.r, pass.ambient.g, pass.ambient.b);
      std::array<glm::vec3, engine::DrawPass::kMaxLights> directions{}, colors{};
      int count = 0;
      bool shadowLight = false;
      for (size_t i = 0; i < pass.lights.size() && i < engine::DrawPass::kMaxLights; ++i) {
        if (!(item.lightMask & (1u << i))) continue;
        const engine::DirectionalLight& light = pass.lights[i];
        // Lights are packed without gaps: mask binary 110 puts lights 1 and 2 in slots 0 and 1.
        // The shadow map belongs to light 0 alone, so shadows apply only if that light is in the
        // mask and therefore takes slot 0.
        if (count == 0 && i == 0) shadowLight = true;
        float length = glm::length(light.direction);
        // A light with a zero direction shines straight down instead of dividing by zero.
        directions[static_cast<size_t>(count)] = length > 0 ? light.direction / length : glm::vec3(0, -1, 0);
        colors[static_cast<size_t>(count)] =
            glm::vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
        ++count;
      }
      glUniform1i(program.Location("uLightCount"), count);
      glUniform3fv(program.Location("uLightDirection"), count, glm::value_ptr(directions[0]));
      glUniform3fv(program.Location("uLightColor"), count, glm::value_ptr(colors[0]));
      bool receive = shadows && shadowLight && item.receiveShadows;
      // 2 is soft, 1 is any other shadow kind and 0 is none. The soft program is chosen for the
      // whole pass, while this mode can still turn shadows off for a single item.
      int mode = receive ? (pass.lights[0].shadows == engine::ShadowMode::eSoft ? 2 : 1) : 0;
      glUniform1i(program.Location("uShadowMode"), mode);
      glUniform1f(program.Location("uShadowStrength"), receive ? pass.lights[0].shadowStrength : 0.0f);
      // Zero before the first shadow map has been made, which avoids dividing by its size.
      float texel = m_ShadowSize > 0 ? 1.0f / static_cast<float>(m_ShadowSize) : 0.0f;
      glUniform2f(program.Location("uShadowTexel"), texel, texel);
      glActiveTexture(GL_TEXTURE0 + kShadowUnit);
      glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
    }

    // Material values by name, then global ones, then the shader's defaults.
    bool newMaterial = item.material.get() != lastMaterial;
    lastMaterial = item.material.get();
    // The whole loop is skipped while the material object stays the same. Materials are compared
    // by address.
    for (size_t k = 0; newMaterial && k < program.properties.size(); ++k) {
      const Program::Uniform& u = program.properties[k];
      const engine::ShaderValue* value = ValueFor(pass, *item.material, desc, u.name);
      // A missing value or one of the wrong type falls back by uniform type: 0 for a float, all
      // ones for a vector (1, 1, 0, 0 if the name ends in _ST), identity for a matrix, and
      // TextureFor's answer to null for a sampler.
      switch (u.type) {
        case GL_FLOAT:
          glUniform1f(u.location,
                      value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : 0.0f);
          break;
        case GL_FLOAT_VEC4: {
          glm::vec4 v = u.name.ends_with("_ST") ? glm::vec4(1, 1, 0, 0) : glm::vec4(1);
          if (value && std::holds_alternative<engine::Color>(*value))
            v = std::get<engine::Color>(*value).Vec4();
          if (value && std::holds_alternative<glm::vec4>(*value)) v = std::get<glm::vec4>(*value);
          glUniform4fv(u.location, 1, glm::value_ptr(v));
          break;
        }
        case GL_FLOAT_MAT4: {
          glm::mat4 m(1);
          if (value && std::holds_alternative<glm::mat4>(*value)) m = std::get<glm::mat4>(*value);
          glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
          break;
        }
        case GL_SAMPLER_2D: {
          const engine::Texture* texture = nullptr;
          if (value && std::holds_alternative<std::shared_ptr<engine::Texture>>(*value)) {
            texture = std::get<std::shared_ptr<engine::Texture>>(*value).get();
          }
          unsigned id = TextureFor(texture);
          glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
          glBindTexture(GL_TEXTURE_2D, id);
          break;
        }
        default:
          break;
      }
    }

    glBindVertexArray(buffers.vao);
    // The last argument is a byte offset into the index buffer recorded in the vertex array, not a
    // memory address.
    glDrawElements(range.mode, range.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(range.offset));
    ++(item.canvas ? m_DrawCalls.canvas : m_DrawCalls.scene);
  }
  // The index buffer binding is part of the bound vertex array, so leaving one bound would let a
  // later buffer bind alter that mesh.
  glBindVertexArray(0);
  glFrontFace(GL_CW);
}

// Returns null when neither the material, the globals nor the shader's defaults know the name, so
// callers must check. With a replacement shader, a global overrides a value that Find returned but
// the material does not hold itself.
const engine::ShaderValue* GlDevice::ValueFor(const engine::DrawPass& pass, const engine::Material& material,
                                              const engine::ShaderDesc& desc, std::string_view name) {
  const engine::ShaderValue* value = material.Find(name);
  if (!value || (pass.replacement && !material.Values().Has(name))) {
    if (const engine::ShaderValue* global = engine::Shader::Global(name)) value = global;
    if (!value) value = desc.properties.Find(name);
  }
  return value;
}

// Sets uniforms on the program in use, so the caller must have called glUseProgram on this same
// program first.
void GlDevice::SetPlacement(const Program& program, const DrawItem& item) {
  if (item.parts.empty()) {
    glUniformMatrix4fv(program.Location("uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
    // The inverse transpose keeps normals at right angles to a surface under uneven scale:
    // stretching x by 2 scales a normal's x by 0.5.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(program.Location("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    return;
  }
  std::array<glm::mat3, engine::PartJoiner::kMaxParts> normals{};
  // Parts beyond kMaxParts are not sent, which keeps the upload within the fixed array of normals.
  size_t count = std::min(item.parts.size(), normals.size());
  for (size_t i = 0; i < count; ++i)
    normals[i] = glm::transpose(glm::inverse(glm::mat3(item.parts[i])));
  // The vector stores its matrices back to back, so they are uploaded in one call from the first
  // element.
  glUniformMatrix4fv(program.Location("uParts"), static_cast<GLsizei>(count), GL_FALSE,
                     glm::value_ptr(item.parts[0]));
  glUniformMatrix3fv(program.Location("uPartNormals"), static_cast<GLsizei>(count), GL_FALSE,
                     glm::value_ptr(normals[0]));
}

// Null reads the last finished picture. Rows come bottom first, as glReadPixels delivers them.
std::optional<engine::Image> GlDevice::ReadPixels(const engine::RenderTexture* target) {
  unsigned fbo = m_PictureFbo;
  int width = m_FrameWidth, height = m_FrameHeight;
  if (target) {
    auto it = m_Targets.find(target->GpuId());
    // Only looks the target up, so asking for a texture without an entry gives no image rather
    // than creating one.
    if (it == m_Targets.end()) return std::nullopt;
    fbo = it->second->fbo;
    width = it->second->width;
    height = it->second->height;
  }
  // m_PictureFbo is zero until the first Draw, and binding zero would read the window's
  // framebuffer instead.
  if (!fbo || width <= 0 || height <= 0) return std::nullopt;
  engine::Image image;
  image.width = width;
  image.height = height;
  // Four bytes a pixel: 4 by 2 pixels take 32 bytes. The casts come before the product so that it
  // is computed in size_t, not int.
  image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return image;
}

}  // namespace platform::gl
