#include "platform/gl/GlDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Texture.h"
#include "platform/gl/GlObjects.h"

// The passes around a pass's items: the shadow map drawn before them, the rims around them, the post chain
// after them and the smoothing of edges where the device does not multisample.
namespace platform::gl {

using engine::BlendMode;
using engine::DrawItem;
using engine::ShaderProgram;

namespace {

// How far a light may turn, in radians, before the shadow map is drawn again: a tenth of a degree moves the
// shadow of a roof ten units up by a few hundredths of a unit on the ground, about a texel of the town's map.
constexpr float kShadowTurn = 0.1f * 3.14159265f / 180.0f;

// How many maps in a row a caster must keep still to be drawn into the kept map of still casters: one that
// stops for a frame or two (a walker between steps) stays with the moving ones.
constexpr int kSettledMaps = 3;

// FNV-1a over words [begin, end) of a key.
uint64_t KeyHash(const std::vector<uint32_t>& key, size_t begin, size_t end) {
  uint64_t hash = 14695981039346656037ull;
  for (size_t i = begin; i < end; ++i) {
    hash ^= key[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

// Appends a value's bytes to a key, so that two keys are equal exactly when every value was the same.
template <typename T>
void AppendKey(std::vector<uint32_t>& key, const T& value) {
  static_assert(sizeof(T) % sizeof(uint32_t) == 0);
  size_t at = key.size();
  key.resize(at + sizeof(T) / sizeof(uint32_t));
  std::memcpy(key.data() + at, &value, sizeof(T));
}

}  // namespace

std::optional<glm::mat4> GlDevice::RenderShadowMap(const engine::DrawPass& pass) {
  if (pass.lights.empty() || pass.lights[0].shadows == engine::ShadowMode::eNone) return std::nullopt;
  bool anyReceiver = false;
  std::vector<const DrawItem*> casters;
  for (const DrawItem& item : pass.opaque) {
    if (!item.mesh || !item.material) continue;
    if (!item.shadowsOnly && item.receiveShadows && (item.lightMask & 1u)) anyReceiver = true;
    if (item.castShadows && item.material->GetShader()->Desc().castsShadows) casters.push_back(&item);
  }
  if (!anyReceiver || casters.empty()) return std::nullopt;

  // The slice of the camera's view that shows shadows, seen from the light.
  glm::mat4 inverse = glm::inverse(pass.projection * pass.view);
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 4; ++i) {
    float x = (i & 1) ? 1.0f : -1.0f, y = (i & 2) ? 1.0f : -1.0f;
    glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(x, y, 1, 1);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    float length = glm::length(b - a);
    float reach = std::min(length, pass.shadowDistance);
    corners[static_cast<size_t>(i)] = a;
    corners[static_cast<size_t>(i + 4)] = length > 0 ? a + (b - a) * (reach / length) : b;
  }
  glm::vec3 centre(0);
  for (const glm::vec3& c : corners)
    centre += c;
  centre /= 8.0f;
  glm::vec3 direction = glm::normalize(pass.lights[0].direction);
  glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 lightView = glm::lookAtLH(centre - direction, centre, up);
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const glm::vec3& c : corners) {
    glm::vec3 p = glm::vec3(lightView * glm::vec4(c, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Casters outside the slice still throw shadows into it: take their depth range in.
  for (const DrawItem* item : casters) {
    engine::Bounds world = item->WorldBounds();
    engine::Bounds light = world.Transformed(lightView);
    if (light.Empty()) continue;
    if (light.Max().x < lo.x || light.Min().x > hi.x || light.Max().y < lo.y || light.Min().y > hi.y)
      continue;
    lo.z = std::min(lo.z, light.Min().z);
    hi.z = std::max(hi.z, light.Max().z);
  }
  // Steps of whole texels keep the shadows' edges from crawling while the camera moves.
  int size = engine::QualitySettings::Current().ShadowMapSize();
  size = pass.shadowResolution > 0 ? pass.shadowResolution : size;
  float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  float texel = extent / static_cast<float>(size);
  if (texel > 0) {
    lo.x = std::floor(lo.x / texel) * texel;
    lo.y = std::floor(lo.y / texel) * texel;
  }
  glm::mat4 lightProjection = glm::orthoLH_NO(lo.x, lo.x + extent, lo.y, lo.y + extent, lo.z - 1, hi.z + 1);
  glm::mat4 lightViewProjection = lightProjection * lightView;
  glm::mat4 bias(0.5f);
  bias[2][2] = 0.5f;
  bias[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1);

  // The map is drawn again only when it would come out otherwise: another size or slice of the view (the
  // camera moved), a caster that came, went, moved or changed its mesh, or a light that turned. A town
  // standing still keeps the map of its first frame. A light that turns slowly (the sun over the town's day)
  // keeps the map, and the view it was drawn from, until it has turned by kShadowTurn since: the shadows then
  // follow the sun in steps of a texel or so, where they would draw the map again every frame.
  std::vector<uint32_t>& key = m_ShadowKeyNext;
  key.clear();
  AppendKey(key, size);
  AppendKey(key, pass.view);
  AppendKey(key, pass.projection);
  AppendKey(key, pass.shadowDistance);
  const size_t headSize = key.size();
  // Each caster's part of the key, and how many maps in a row have had it unchanged: a caster that has kept
  // still for kSettledMaps maps is settled.
  std::vector<CasterRun> runs;
  runs.reserve(casters.size());
  for (const DrawItem* item : casters) {
    const size_t at = key.size();
    AppendKey(key, item->mesh->GpuId());
    AppendKey(key, item->mesh->Version());
    AppendKey(key, item->subMesh);
    AppendKey(key, static_cast<uint32_t>(item->parts.size()));
    if (item->parts.empty()) AppendKey(key, item->model);
    for (const glm::mat4& part : item->parts)
      AppendKey(key, part);
    runs.push_back({KeyHash(key, at, key.size()), at, key.size(), 0});
  }
  for (CasterRun& run : runs) {
    auto same = std::lower_bound(m_CasterRuns.begin(), m_CasterRuns.end(), run.hash,
                                 [](const CasterRun& r, uint64_t hash) { return r.hash < hash; });
    for (; same != m_CasterRuns.end() && same->hash == run.hash; ++same) {
      if (same->end - same->begin == run.end - run.begin &&
          std::equal(key.begin() + static_cast<std::ptrdiff_t>(run.begin),
                     key.begin() + static_cast<std::ptrdiff_t>(run.end),
                     m_CasterRunsKey.begin() + static_cast<std::ptrdiff_t>(same->begin))) {
        run.stillMaps = std::min(same->stillMaps + 1, kSettledMaps);
        break;
      }
    }
  }
  EnsureShadowMap(size);
  // The sine of the angle between the two directions (their cross product's length) stays exact for small
  // turns, where the cosine rounds to one.
  auto turnedLittle = [&direction](const glm::vec3& from) {
    return glm::dot(direction, from) > 0 && glm::length(glm::cross(direction, from)) <= std::sin(kShadowTurn);
  };
  const bool unchanged = key == m_ShadowKey && turnedLittle(m_ShadowDirection);
  m_CasterRunsKey = key;
  m_CasterRuns = runs;
  std::sort(m_CasterRuns.begin(), m_CasterRuns.end(),
            [](const CasterRun& a, const CasterRun& b) { return a.hash < b.hash; });
  if (unchanged) return bias * m_ShadowLightViewProjection;
  // While the camera moves every map is drawn from another view, and a kept map would never be used again.
  const bool sameView =
      m_ShadowKey.size() >= headSize &&
      std::equal(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(headSize), m_ShadowKey.begin());
  std::swap(key, m_ShadowKey);
  const std::vector<uint32_t>& drawnKey = m_ShadowKey;

  // Where some casters move and the rest keep still (cars and a flying ship over a standing town), the still
  // ones are drawn once into a map of their own, kept as the whole map is, and each frame starts from a copy
  // of it and draws only the moving ones. A map of depths keeps the nearest of all that is drawn into it,
  // whatever the order, so the map comes out as if every caster were drawn into it again. The kept map is
  // drawn again when a still caster comes, goes or moves, when the light turns as the whole map's rule says,
  // or when a moving caster reaches out of the depths its view holds. While the camera moves, every caster is
  // drawn at once.
  std::vector<const DrawItem*> settled, moving;
  for (size_t i = 0; i < casters.size(); ++i)
    (runs[i].stillMaps >= kSettledMaps ? settled : moving).push_back(casters[i]);
  if (sameView && !settled.empty() && !moving.empty()) {
    std::vector<uint32_t> settledKey(drawnKey.begin(),
                                     drawnKey.begin() + static_cast<std::ptrdiff_t>(headSize));
    for (size_t i = 0; i < casters.size(); ++i) {
      if (runs[i].stillMaps < kSettledMaps) continue;
      settledKey.insert(settledKey.end(), drawnKey.begin() + static_cast<std::ptrdiff_t>(runs[i].begin),
                        drawnKey.begin() + static_cast<std::ptrdiff_t>(runs[i].end));
    }
    const bool keepSettled = settledKey == m_SettledKey && turnedLittle(m_SettledDirection) &&
                             lo.z >= m_SettledDepths.x && hi.z <= m_SettledDepths.y;
    EnsureSettledMap();
    if (!keepSettled || m_SettledKey.empty()) {
      m_SettledKey = std::move(settledKey);
      m_SettledDirection = direction;
      m_SettledLightViewProjection = lightViewProjection;
      m_SettledDepths = {lo.z, hi.z};
      DrawCasters(settled, m_SettledFbo, size, lightViewProjection);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_SettledFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_ShadowFbo);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    m_ShadowDirection = m_SettledDirection;
    m_ShadowLightViewProjection = m_SettledLightViewProjection;
    DrawCasters(moving, m_ShadowFbo, size, m_ShadowLightViewProjection, false);
    return bias * m_ShadowLightViewProjection;
  }
  m_ShadowDirection = direction;
  m_ShadowLightViewProjection = lightViewProjection;
  DrawCasters(casters, m_ShadowFbo, size, lightViewProjection);
  return bias * lightViewProjection;
}

void GlDevice::DrawCasters(const std::vector<const DrawItem*>& casters, unsigned framebuffer, int size,
                           const glm::mat4& lightViewProjection, bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  const Program* depth = nullptr;
  for (const DrawItem* item : casters) {
    if (item->subMesh < 0 || item->subMesh >= item->mesh->SubMeshCount()) continue;
    MeshBuffers& buffers = Buffers(*item->mesh);
    const MeshBuffers::Range& range = buffers.ranges.at(static_cast<size_t>(item->subMesh));
    if (range.count == 0 || range.mode != GL_TRIANGLES) continue;
    const Program* wanted = item->parts.empty() ? m_Depth.get() : m_DepthParts.get();
    if (wanted != depth) {
      depth = wanted;
      glUseProgram(depth->id);
      glUniformMatrix4fv(depth->Location("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(lightViewProjection));
    }
    SetPlacement(*depth, *item);
    glBindVertexArray(buffers.vao);
    glDrawElements(range.mode, range.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(range.offset));
    ++m_DrawCalls.shadows;
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlDevice::DrawRims(const engine::DrawPass& pass, const std::vector<DrawItem>& items, bool seeThrough) {
  if (pass.replacement) return;
  const engine::PixelRect& vp = pass.viewport;
  bool started = false;
  const Program* rim = nullptr;
  for (const DrawItem& item : items) {
    if (item.shadowsOnly || !item.mesh || !item.material || item.stencilWrite || item.stencilRef > 0)
      continue;
    const engine::ShaderDesc& desc = item.material->GetShader()->Desc();
    if (desc.rims.empty() || item.subMesh < 0 || item.subMesh >= item.mesh->SubMeshCount()) continue;
    MeshBuffers& buffers = Buffers(*item.mesh);
    const MeshBuffers::Range& range = buffers.ranges.at(static_cast<size_t>(item.subMesh));
    if (range.count == 0 || range.mode != GL_TRIANGLES) continue;
    // The widest first: a narrower rim drawn over it shows inside it (an outline within a silhouette).
    std::array<std::pair<float, const engine::RimPass*>, 4> rims{};
    size_t count = 0;
    for (const engine::RimPass& rim : desc.rims) {
      if (rim.seeThrough == seeThrough && count < rims.size())
        rims[count++] = {item.material->GetFloat(rim.width), &rim};
    }
    std::stable_sort(rims.begin(), rims.begin() + static_cast<std::ptrdiff_t>(count),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t r = 0; r < count; ++r) {
      float width = rims[r].first;
      engine::Color color = item.material->GetColor(rims[r].second->color);
      if (width <= 0 || color.a <= 0) continue;
      if (!started) {
        started = true;
        glScissor(vp.x, vp.y, vp.width, vp.height);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
      }
      const Program* wanted = item.parts.empty() ? m_Rim.get() : m_RimParts.get();
      if (wanted != rim) {
        rim = wanted;
        glUseProgram(rim->id);
        glm::mat4 viewProjection = pass.projection * pass.view;
        glUniformMatrix4fv(rim->Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1f(rim->Location("uAspect"),
                    vp.height > 0 ? static_cast<float>(vp.width) / vp.height : 1.0f);
        glUniform1f(rim->Location("uRimScale"), pass.projection[1][1]);
        // One sample a pixel: a pixel's width at least, in units of half the viewport's height.
        glUniform1f(rim->Location("uRimLeast"), m_AntiAliasing.samples > 0 || vp.height <= 0
                                                    ? 0.0f
                                                    : 2.0f / static_cast<float>(vp.height));
      }
      SetBlend(color.a < 1 ? BlendMode::eAlpha : BlendMode::eOpaque);
      if (seeThrough) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0);
        glStencilFunc(GL_NOTEQUAL, kRimStencilBit, kRimStencilBit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(color.a < 1 ? GL_FALSE : GL_TRUE);
        glDisable(GL_STENCIL_TEST);
      }
      // Only the back faces, pushed out: they show as a band beyond the object's edge.
      bool mirrored = glm::determinant(glm::mat3(item.FirstModel())) < 0;
      glFrontFace(mirrored ? GL_CW : GL_CCW);
      SetPlacement(*rim, item);
      glUniform1f(rim->Location("uRimWidth"), width);
      glUniform4f(rim->Location("uRimColor"), color.r, color.g, color.b, color.a);
      glBindVertexArray(buffers.vao);
      glDrawElements(range.mode, range.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(range.offset));
      ++m_DrawCalls.rims;
    }
  }
  if (!started) return;
  glBindVertexArray(0);
  glFrontFace(GL_CW);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void GlDevice::DrawPost(const engine::DrawPass& pass, unsigned sourceTexture, unsigned framebuffer) {
  Program& program = ProgramFor(ShaderProgram::ePostGrade);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  const engine::PixelRect& vp = pass.viewport;
  glViewport(vp.x, vp.y, vp.width, vp.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.width, vp.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glUseProgram(program.id);
  float w = static_cast<float>(m_PostSource->width), h = static_cast<float>(m_PostSource->height);
  glUniform4f(program.Location("uSourceRect"), vp.x / w, vp.y / h, vp.width / w, vp.height / h);
  for (const Program::Uniform& u : program.properties) {
    const engine::ShaderValue* value = pass.post->Find(u.name);
    if (u.type == GL_SAMPLER_2D) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
      glBindTexture(GL_TEXTURE_2D, sourceTexture);
    } else if (u.type == GL_FLOAT) {
      glUniform1f(u.location,
                  value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : 0.0f);
    } else if (u.type == GL_FLOAT_VEC4) {
      glm::vec4 v = value && std::holds_alternative<engine::Color>(*value)
                        ? std::get<engine::Color>(*value).Vec4()
                        : glm::vec4(1);
      glUniform4fv(u.location, 1, glm::value_ptr(v));
    }
  }
  glBindVertexArray(m_EmptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++m_DrawCalls.post;
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

void GlDevice::DrawPostSteps(const engine::DrawPass& pass, unsigned framebuffer, int targetWidth,
                             int targetHeight) {
  (void)targetWidth;
  (void)targetHeight;
  const engine::PixelRect& vp = pass.viewport;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glBindVertexArray(m_EmptyVao);
  for (const engine::PostStep& step : pass.postSteps) {
    const engine::Shader* shader = step.material ? step.material->GetShader().get() : nullptr;
    ShaderProgram kind = shader ? shader->Program() : ShaderProgram::ePostCopy;
    bool fullScreen = kind == ShaderProgram::ePostCopy || kind == ShaderProgram::ePostBlur ||
                      kind == ShaderProgram::ePostCutoff || kind == ShaderProgram::ePostComposite ||
                      kind == ShaderProgram::ePostGrade;
    if (!fullScreen) kind = ShaderProgram::ePostCopy;
    Program& program = ProgramFor(kind);
    glUseProgram(program.id);

    // Where it reads: a texture whole, or the camera's part of the post source.
    unsigned source = m_PostSource->color;
    float sourceWidth = static_cast<float>(m_PostSource->width),
          sourceHeight = static_cast<float>(m_PostSource->height);
    glm::vec4 sourceRect(vp.x / sourceWidth, vp.y / sourceHeight, vp.width / sourceWidth,
                         vp.height / sourceHeight);
    if (step.source) {
      Target& texture = TargetFor(*step.source);
      source = texture.color;
      sourceWidth = static_cast<float>(texture.width);
      sourceHeight = static_cast<float>(texture.height);
      sourceRect = glm::vec4(0, 0, 1, 1);
    }
    // Where it writes: a texture whole, or the camera's viewport of its target.
    if (step.target) {
      Target& texture = TargetFor(*step.target);
      glBindFramebuffer(GL_FRAMEBUFFER, texture.fbo);
      glViewport(0, 0, texture.width, texture.height);
      glScissor(0, 0, texture.width, texture.height);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      glViewport(vp.x, vp.y, vp.width, vp.height);
      glScissor(vp.x, vp.y, vp.width, vp.height);
    }
    SetBlend(shader ? shader->Desc().blend : BlendMode::eOpaque);
    glUniform4fv(program.Location("uSourceRect"), 1, glm::value_ptr(sourceRect));
    glUniform2f(program.Location("uTexel"), sourceWidth > 0 ? 1 / sourceWidth : 0,
                sourceHeight > 0 ? 1 / sourceHeight : 0);
    for (const Program::Uniform& u : program.properties) {
      const engine::ShaderValue* value = step.material ? step.material->Find(u.name) : nullptr;
      if (u.type == GL_SAMPLER_2D) {
        unsigned id = source;
        if (u.name != "_MainTex" && value && std::holds_alternative<std::shared_ptr<engine::Texture>>(*value))
          id = TextureFor(std::get<std::shared_ptr<engine::Texture>>(*value).get());
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
        glBindTexture(GL_TEXTURE_2D, id);
      } else if (u.type == GL_FLOAT) {
        glUniform1f(u.location,
                    value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : 0.0f);
      } else if (u.type == GL_FLOAT_VEC4) {
        glm::vec4 v(1);
        if (value && std::holds_alternative<engine::Color>(*value))
          v = std::get<engine::Color>(*value).Vec4();
        if (value && std::holds_alternative<glm::vec4>(*value)) v = std::get<glm::vec4>(*value);
        glUniform4fv(u.location, 1, glm::value_ptr(v));
      }
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_DrawCalls.post;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
}

void GlDevice::SmoothEdges() {
  glBindFramebuffer(GL_FRAMEBUFFER, m_ResolveFbo);
  glViewport(0, 0, m_FrameWidth, m_FrameHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glUseProgram(m_Smooth->id);
  glUniform4f(m_Smooth->Location("uSourceRect"), 0, 0, 1, 1);
  glActiveTexture(GL_TEXTURE0 + kFirstMaterialUnit);
  glBindTexture(GL_TEXTURE_2D, m_FrameTexture);
  glBindVertexArray(m_EmptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++m_DrawCalls.post;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace platform::gl
