/*
 * Draws lines, sprites, particles and text as flat quads and strips, handed to the renderer as
 * ordinary meshes. Each Collect brings its geometry up to date and appends at most one DrawItem.
 * Lines and particles turn towards the viewer, so they are rebuilt in world space for each view,
 * kept in a mesh per camera and drawn with an identity matrix. Sprites and text keep one mesh in
 * object space, rebuild it when their content changes and draw it with the object's matrix.
 * Particles age in OnFrame through Simulate, apart from Collect, so drawing them from several
 * cameras does not speed them up.
 */
#include "engine/graphics/WorldRenderers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

std::shared_ptr<Material> TransparentMaterial(std::string_view name) {
  return Material::Create(Shader::kUnlitTransparent, std::string(name));
}

// The static is made on the first call and the same pointer is returned afterwards, so a change to
// this material shows on every line that uses it.
std::shared_ptr<Material> SharedLineMaterial() {
  static std::shared_ptr<Material> s_Material = TransparentMaterial("Default-Line");
  return s_Material;
}

std::shared_ptr<Material> SharedParticleMaterial() {
  static std::shared_ptr<Material> s_Material = [] {
    auto material = TransparentMaterial("Default-Particle");
    material->SetMainTexture(ParticleSystem::DotTexture());
    return material;
  }();
  return s_Material;
}

// Dividing by a length near zero would put infinities or NaN into the vertices, so such vectors
// give the fallback instead. The fallback is returned as it is and has to be of unit length
// already.
glm::vec3 SafeNormal(const glm::vec3& v, const glm::vec3& fallback) {
  float length = glm::length(v);
  return length > 1e-6f ? v / length : fallback;
}

// Vertex lists being filled, handed to a mesh in one go.
struct MeshParts {
  std::vector<glm::vec3> vertices, normals;
  std::vector<Color32> colors;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  // The lists are moved out, so a MeshParts can fill one mesh only and must not be read
  // afterwards.
  void Into(Mesh& mesh) {
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetColors(std::move(colors));
    mesh.SetUVs(std::move(uvs));
    mesh.SetIndices(std::move(indices));
  }
};

// A flat rectangle from `lo` to `hi` in the xy plane facing -z, with texture coordinates (u0, v0, u1, v1).
void SetFlatQuad(Mesh& mesh, glm::vec2 lo, glm::vec2 hi, glm::vec4 uv, Color color) {
  MeshParts parts;
  // Lower left, upper left, upper right, lower right. The texture coordinates below follow the
  // same order, and both triangles share the diagonal from corner 0 to corner 2.
  parts.vertices = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
  parts.normals.assign(4, glm::vec3(0, 0, -1));
  parts.colors.assign(4, Color32::From(color));
  parts.uvs = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
  parts.indices = {0, 1, 2, 0, 2, 3};
  parts.Into(mesh);
}

}  // namespace

// The camera pointer is only compared, never followed. A known camera gets its earlier mesh back,
// whose contents the caller then replaces; a new one gets a mesh marked dynamic because it is
// refilled at each Collect.
std::shared_ptr<Mesh> PerCameraMeshes::For(const Camera* camera) {
  for (auto& [owner, mesh] : m_Meshes) {
    if (owner == camera) return mesh;
  }
  auto mesh = std::make_shared<Mesh>("Camera-Facing");
  mesh->SetDynamic(true);
  m_Meshes.emplace_back(camera, mesh);
  return mesh;
}

// --- lines ---

LineRenderer::LineRenderer() {
  SetSharedMaterial(SharedLineMaterial());
  SetShadowCastingMode(ShadowCasting::eOff);
  SetReceiveShadows(false);
}

void LineRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Add("m_Positions", m_Positions).Add("m_StartWidth", m_StartWidth).Add("m_EndWidth", m_EndWidth);
  fields.Add("m_StartColor", m_StartColor).Add("m_EndColor", m_EndColor);
  fields.Add("m_UseWorldSpace", m_UseWorldSpace).Add("m_Loop", m_Loop);
}

Bounds LineRenderer::LocalBounds() const {
  Bounds bounds;
  // World-space points are brought back into the object's space, since the result is meant to be
  // local.
  glm::mat4 toLocal = m_UseWorldSpace ? Object().WorldToLocal() : glm::mat4(1);
  for (const Vec3& p : m_Positions)
    bounds.Encapsulate(glm::vec3(toLocal * glm::vec4(p.Glm(), 1)));
  // The strip reaches half its width to either side of the points. Widths of 0.1 and 0.4 give a
  // pad of 0.2, taken from the wider end for the whole line. A line without points keeps its empty
  // bounds.
  float pad = std::max(m_StartWidth, m_EndWidth) * 0.5f;
  if (!bounds.Empty()) bounds.extents += glm::vec3(pad);
  return bounds;
}

void LineRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out) {
  size_t n = m_Positions.size();
  if (n < 2) return;
  glm::mat4 toWorld = m_UseWorldSpace ? glm::mat4(1) : Object().LocalToWorld();
  std::vector<glm::vec3> points;
  for (const Vec3& p : m_Positions)
    points.push_back(glm::vec3(toWorld * glm::vec4(p.Glm(), 1)));
  // Repeating the first point closes the ring with an ordinary segment. Three points become four,
  // with t running 0, 1/3, 2/3, 1.
  if (m_Loop) points.push_back(points.front());

  MeshParts parts;
  size_t count = points.size();
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(count - 1);
    // The tangent at a point runs from its previous neighbour to its next. An open line uses the
    // end point itself where a neighbour is lacking. A loop steps over the repeated point: with
    // four entries, entry 0 looks back to entry 2 and entry 3 looks on to entry 1, so both ends
    // get the same tangent and the seam closes.
    glm::vec3 before = points[i == 0 ? (m_Loop ? count - 2 : 0) : i - 1];
    glm::vec3 after = points[i + 1 < count ? i + 1 : (m_Loop ? 1 : i)];
    glm::vec3 tangent = SafeNormal(after - before, glm::vec3(1, 0, 0));
    glm::vec3 toCamera = SafeNormal(view.position - points[i], -view.forward);
    // Perpendicular to both the line and the direction to the camera, which turns the strip's flat
    // side to the viewer. Where the line points straight at the camera the cross product vanishes,
    // and the view's up direction stands in.
    glm::vec3 side = SafeNormal(glm::cross(tangent, toCamera), view.up);
    float half = (m_StartWidth + (m_EndWidth - m_StartWidth) * t) * 0.5f;
    Color32 color = Color32::From(Color::Lerp(m_StartColor, m_EndColor, t));
    for (float s : {-1.0f, 1.0f}) {
      parts.vertices.push_back(points[i] + side * (half * s));
      parts.normals.push_back(toCamera);
      parts.colors.push_back(color);
      parts.uvs.emplace_back(t, s < 0 ? 0.0f : 1.0f);
    }
    if (i + 1 < count) {
      // Point i owns vertices 2i and 2i + 1. For i = 1 the segment joins 2 and 3 to 4 and 5 with
      // the triangles 2, 3, 4 and 4, 3, 5.
      auto a = static_cast<uint32_t>(i * 2);
      parts.indices.insert(parts.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
  }
  std::shared_ptr<Mesh> mesh = m_Meshes.For(view.camera);
  parts.Into(*mesh);
  std::shared_ptr<Material> material = SharedMaterial() ? SharedMaterial() : SharedLineMaterial();
  out.push_back(MakeItem(mesh, 0, material, glm::mat4(1), view));
}

// --- sprites ---

SpriteRenderer::SpriteRenderer() {
  SetShadowCastingMode(ShadowCasting::eOff);
  SetReceiveShadows(false);
}

void SpriteRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Add("m_Sprite", m_Sprite).Add("m_Color", m_Color).Add("m_FlipX", m_FlipX).Add("m_FlipY", m_FlipY);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
  m_Sprite = std::move(sprite);
  m_Dirty = true;
}

void SpriteRenderer::SetColor(Color color) {
  m_Color = color;
  m_Dirty = true;
}

void SpriteRenderer::SetFlip(bool x, bool y) {
  m_FlipX = x;
  m_FlipY = y;
  m_Dirty = true;
}

// Brings the quad and the material in line with the sprite, colour and flips. Without a sprite the
// mesh is dropped, which is what makes Collect draw nothing.
void SpriteRenderer::Rebuild() {
  m_Dirty = false;
  if (!m_Sprite) {
    m_Mesh.reset();
    return;
  }
  // A value of zero or less would divide by zero or turn the quad inside out, so 100 is used
  // instead. LocalBounds repeats this sum and must stay in step with it.
  float ppu = m_Sprite->pixelsPerUnit > 0 ? m_Sprite->pixelsPerUnit : 100.0f;
  float w = m_Sprite->rect.z / ppu, h = m_Sprite->rect.w / ppu;
  // The pivot is a fraction of the size and lands on the object's origin. A rect 64 wide at 32
  // pixels per unit is 2 units wide, and a pivot of 0.5 puts it from -1 to 1.
  float x0 = -m_Sprite->pivot.x * w, y0 = -m_Sprite->pivot.y * h;
  Vec4 uv = m_Sprite->UVRect();
  // Flipping swaps the texture coordinates and leaves the corners alone, so the picture mirrors
  // within the same rectangle and the bounds do not change.
  float u0 = m_FlipX ? uv.z : uv.x, u1 = m_FlipX ? uv.x : uv.z;
  float v0 = m_FlipY ? uv.w : uv.y, v1 = m_FlipY ? uv.y : uv.w;
  if (!m_Mesh) m_Mesh = std::make_shared<Mesh>("Sprite");
  SetFlatQuad(*m_Mesh, {x0, y0}, {x0 + w, y0 + h}, {u0, v0, u1, v1}, m_Color);
  // A change of colour or flip lives in the mesh alone. A new material is made only when the
  // sprite's texture is another one.
  if (!m_Textured || m_Textured->MainTexture() != m_Sprite->texture) {
    m_Textured = TransparentMaterial("Sprite");
    m_Textured->SetMainTexture(m_Sprite->texture);
  }
}

// Worked out from the sprite rather than the mesh, so it is right even before the first Collect
// has built anything.
Bounds SpriteRenderer::LocalBounds() const {
  if (!m_Sprite) return {};
  float ppu = m_Sprite->pixelsPerUnit > 0 ? m_Sprite->pixelsPerUnit : 100.0f;
  float w = m_Sprite->rect.z / ppu, h = m_Sprite->rect.w / ppu;
  glm::vec3 lo(-m_Sprite->pivot.x * w, -m_Sprite->pivot.y * h, 0);
  return Bounds::FromMinMax(lo, lo + glm::vec3(w, h, 0));
}

void SpriteRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out) {
  if (m_Dirty) Rebuild();
  if (!m_Mesh) return;
  // A material set on the renderer wins over the sprite's own one; the sprite's texture is not put
  // on it here.
  std::shared_ptr<Material> material = SharedMaterial() ? SharedMaterial() : m_Textured;
  out.push_back(MakeItem(m_Mesh, 0, material, Object().LocalToWorld(), view));
}

// --- particles ---

ParticleSystem::ParticleSystem() : m_Random(seed) {
  SetShadowCastingMode(ShadowCasting::eOff);
  SetReceiveShadows(false);
}

std::shared_ptr<Texture> ParticleSystem::DotTexture() {
  static std::shared_ptr<Texture> s_Dot = [] {
    constexpr int kSize = 32;
    // All bytes start at 255, so the dot is white throughout and the loop writes only the alpha
    // byte.
    Image image{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4, 255)};
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Pixel centres are mapped to the range -1 to 1, so the dot is symmetrical: x = 0 gives
        // -0.96875 and x = 31 gives 0.96875.
        float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1,
              dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        float alpha = std::clamp(1.0f - d, 0.0f, 1.0f);
        // Squaring makes the edge fall off softly. Halfway out, alpha is 0.5 and the byte is 0.25
        // * 255, cut to 63; from distance 1 outwards it is 0.
        image.rgba[static_cast<size_t>((y * kSize + x) * 4 + 3)] =
            static_cast<uint8_t>(alpha * alpha * 255.0f);
      }
    }
    auto texture = std::make_shared<Texture>("Particle Dot");
    texture->SetPixels(std::move(image));
    return texture;
  }();
  return s_Dot;
}

void ParticleSystem::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Add("duration", duration).Add("looping", looping).Add("playOnEnable", playOnEnable);
  fields.Add("startLifetime", startLifetime).Add("startSpeed", startSpeed).Add("startSize", startSize);
  fields.Add("endSizeFactor", endSizeFactor).Add("startColor", startColor).Add("endColor", endColor);
  fields.Add("gravity", gravity).Add("emissionRate", emissionRate).Add("burst", burst).Add("shape", shape);
  fields.Add("shapeAngle", shapeAngle).Add("shapeRadius", shapeRadius).Add("maxParticles", maxParticles);
  fields.Add("worldSpace", worldSpace).Add("seed", seed);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Clear has to come before Play. With m_Playing still set Play would return at once, and with
  // m_Paused set it would only lift the pause.
  Clear();
  if (playOnEnable) Play();
}

void ParticleSystem::OnFrame() {
  // The pause is checked here and not in Simulate, so a direct call to Simulate moves a paused
  // system on.
  if (!m_Paused) Simulate(GetTime().DeltaTime());
}

void ParticleSystem::Play() {
  if (m_Paused) {
    m_Paused = false;
    return;
  }
  if (m_Playing) return;
  // Seeding comes before the burst, because Spawn draws from m_Random and each run has to begin
  // with the same numbers. Particles still alive from an earlier run are kept.
  m_Random.seed(seed);
  m_Playing = true;
  m_Time = 0;
  m_EmitDebt = 0;
  Spawn(burst);
}

void ParticleSystem::Pause() {
  m_Paused = true;
}

void ParticleSystem::Stop(bool clear) {
  m_Playing = false;
  m_Paused = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  m_Particles.clear();
  m_Playing = false;
  m_Paused = false;
  m_Time = 0;
  m_EmitDebt = 0;
}

void ParticleSystem::Emit(int count) {
  Spawn(count);
}

// Adds up to count particles and stops at maxParticles; those that do not fit are dropped, not put
// off. Each particle draws three random numbers whichever shape is used.
void ParticleSystem::Spawn(int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // World-space particles go through the object's matrix once, at birth, and then no longer follow
  // it. The others are stored in object space and placed by Collect.
  glm::mat4 place = worldSpace ? Object().LocalToWorld() : glm::mat4(1);
  glm::mat3 turn = glm::mat3(place);
  for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < maxParticles; ++i) {
    float around = unit(m_Random) * 2 * std::numbers::pi_v<float>;
    float spread = unit(m_Random);
    float radius = unit(m_Random);
    glm::vec3 direction, offset;
    if (shape == Shape::eSphere) {
      // An even spread of z over -1 to 1 covers the sphere's surface evenly. With spread 0.75, z
      // is 0.5 and r is about 0.866. The max keeps rounding from giving the root a negative
      // number.
      float z = spread * 2 - 1, r = std::sqrt(std::max(0.0f, 1 - z * z));
      direction = {r * std::cos(around), r * std::sin(around), z};
      offset = direction * (shapeRadius * radius);
    } else {
      // Along +z of the object, within the cone's angle.
      float tilt = glm::radians(shapeAngle) * spread;
      direction = {std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
      // The offset uses the same angle as the direction, so a particle starting off the axis also
      // leans away from it.
      offset = glm::vec3(std::cos(around), std::sin(around), 0) * (shapeRadius * radius);
    }
    Particle p;
    p.position = glm::vec3(place * glm::vec4(offset, 1));
    // The matrix may carry scale, so the direction is made unit length again and the speed stays
    // startSpeed.
    p.velocity = SafeNormal(turn * direction, glm::vec3(0, 0, 1)) * startSpeed;
    p.age = 0;
    // The lower limit keeps Collect from dividing the age by zero.
    p.lifetime = std::max(0.01f, startLifetime);
    m_Particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  // Written this way round so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0)) return;
  for (Particle& p : m_Particles) {
    p.age += seconds;
    p.velocity.y -= gravity * kGravity * seconds;
    p.position += p.velocity * seconds;
  }
  // The dead go before anything is spawned, so their places count as free under maxParticles.
  // Newborn particles are not aged until the next step.
  std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
  // A stopped system gets this far, which lets its living particles run out without new ones.
  if (!m_Playing) return;
  m_Time += seconds;
  if (m_Time >= duration && duration > 0) {
    if (looping) {
      // The overshoot is kept: with a duration of 5, a time of 5.2 goes on from 0.2. A step longer
      // than several durations still gives one burst.
      m_Time = std::fmod(m_Time, duration);
      Spawn(burst);
    } else {
      m_Playing = false;
      return;
    }
  }
  // Fractions of a particle are carried over. At 20 per second and steps of 0.03 s the debt is 0.6
  // and nothing is born, then 1.2, which gives one and leaves 0.2.
  m_EmitDebt += emissionRate * seconds;
  int due = static_cast<int>(m_EmitDebt);
  m_EmitDebt -= static_cast<float>(due);
  Spawn(due);
}

Bounds ParticleSystem::LocalBounds() const {
  // Where particles can reach at full speed in one life, around the object.
  float reach = std::abs(startSpeed) * startLifetime + startSize * std::max(1.0f, endSizeFactor) +
                shapeRadius + 0.5f * std::abs(gravity) * kGravity * startLifetime * startLifetime;
  // World-space particles may be far from where the object is now, so the box is taken from their
  // actual positions and then widened by the largest size.
  if (worldSpace) {
    Bounds bounds;
    glm::mat4 toLocal = Object().WorldToLocal();
    for (const Particle& p : m_Particles)
      bounds.Encapsulate(glm::vec3(toLocal * glm::vec4(p.position, 1)));
    if (bounds.Empty()) return Bounds{{0, 0, 0}, glm::vec3(startSize)};
    bounds.extents += glm::vec3(startSize * std::max(1.0f, endSizeFactor));
    return bounds;
  }
  return Bounds{{0, 0, 0}, glm::vec3(reach)};
}

void ParticleSystem::Collect(const RenderView& view, std::vector<DrawItem>& out) {
  if (m_Particles.empty()) return;
  glm::mat4 toWorld = worldSpace ? glm::mat4(1) : Object().LocalToWorld();
  // One pair of axes serves all the squares, so they lie parallel to the view plane. Up is derived
  // again from right and forward to make the three perpendicular even if view.up is tilted.
  glm::vec3 right = SafeNormal(glm::cross(view.up, view.forward), glm::vec3(1, 0, 0));
  glm::vec3 up = SafeNormal(glm::cross(view.forward, right), glm::vec3(0, 1, 0));
  MeshParts parts;
  // Far ones first, so the soft edges blend over what lies behind them.
  std::vector<const Particle*> order;
  for (const Particle& p : m_Particles)
    order.push_back(&p);
  // Being stable, the sort leaves particles of equal depth in their stored order, so they do not
  // swap places from frame to frame.
  std::stable_sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
    return glm::dot(a->position - view.position, view.forward) >
           glm::dot(b->position - view.position, view.forward);
  });
  for (const Particle* p : order) {
    float t = std::clamp(p->age / p->lifetime, 0.0f, 1.0f);
    // The size runs evenly from startSize to startSize * endSizeFactor. With 0.3 and a factor of
    // 2, half a life gives 0.45, so half is 0.225.
    float half = startSize * (1 + (endSizeFactor - 1) * t) * 0.5f;
    glm::vec3 centre = glm::vec3(toWorld * glm::vec4(p->position, 1));
    Color32 color = Color32::From(Color::Lerp(startColor, endColor, t));
    auto base = static_cast<uint32_t>(parts.vertices.size());
    const glm::vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const glm::vec2& c : corners) {
      parts.vertices.push_back(centre + (right * c.x + up * c.y) * half);
      parts.normals.push_back(-view.forward);
      parts.colors.push_back(color);
      parts.uvs.emplace_back(c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f);
    }
    parts.indices.insert(parts.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  std::shared_ptr<Mesh> mesh = m_Meshes.For(view.camera);
  parts.Into(*mesh);
  std::shared_ptr<Material> material = SharedMaterial() ? SharedMaterial() : SharedParticleMaterial();
  out.push_back(MakeItem(mesh, 0, material, glm::mat4(1), view));
}

// --- text ---

TextMesh::TextMesh() {
  SetShadowCastingMode(ShadowCasting::eOff);
  SetReceiveShadows(false);
}

void TextMesh::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Add("m_Text", m_Text).Add("m_CharacterSize", m_CharacterSize).Add("m_Color", m_Color);
}

// Works in two stages: a new text needs a new picture, texture and material, while a new size or
// colour only needs the quad laid out again.
void TextMesh::Refresh() {
  if (m_Text != m_Drawn) {
    // Noted before the attempt, so a text that yields no picture is not rasterized again every
    // frame.
    m_Drawn = m_Text;
    m_Mesh.reset();
    std::optional<Image> picture = RasterizeLines(m_Text);
    if (!picture || picture->Empty()) return;
    // The measurements are taken before the picture is moved into the texture.
    m_Aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    m_Lines = static_cast<float>(picture->height) / static_cast<float>(kPixelHeight);
    auto texture = std::make_shared<Texture>("Text");
    texture->SetPixels(std::move(*picture));
    m_Material = TransparentMaterial("Text");
    m_Material->SetMainTexture(std::move(texture));
    m_DrawnSize = -1;
  }
  if (!m_Material) return;
  if (m_Mesh && m_DrawnSize == m_CharacterSize && m_DrawnColor == m_Color) return;
  m_DrawnSize = m_CharacterSize;
  m_DrawnColor = m_Color;
  if (!m_Mesh) m_Mesh = std::make_shared<Mesh>("Text");
  // With a character size of 0.5, two lines and an aspect of 3, the quad is 1 high and 3 wide.
  float h = m_CharacterSize * m_Lines, w = h * m_Aspect;
  SetFlatQuad(*m_Mesh, {-w / 2, -h / 2}, {w / 2, h / 2}, {0, 0, 1, 1}, m_Color);
}

Bounds TextMesh::LocalBounds() const {
  // Before the first picture the width is a guess from the length, so culling does not drop new text.
  float aspect = m_Aspect > 0 && m_Text == m_Drawn ? m_Aspect : static_cast<float>(m_Text.size()) * 0.6f;
  // Text not yet drawn counts as a single line. Five characters at size 0.5 give an aspect of 3
  // and extents of 0.75 by 0.25.
  const float h = m_CharacterSize * (m_Text == m_Drawn ? m_Lines : 1.0f);
  return Bounds{{0, 0, 0}, {h * aspect * 0.5f, h * 0.5f, 0}};
}

std::optional<Image> TextMesh::RasterizeLines(std::string_view text) {
  std::vector<Image> lines;
  // The loop leaves only after handling the piece behind the last break, so "a\n" counts as two
  // lines, the second blank.
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    std::optional<Image> drawn = line.empty() ? std::nullopt : RasterizeText(line, kPixelHeight);
    if (!line.empty() && !drawn) return std::nullopt;  // no rasterizer: no picture at all
    // A blank line has no width but the full height, so it still takes up its row in the stack.
    lines.push_back(drawn && !drawn->Empty() ? std::move(*drawn) : Image{0, kPixelHeight, {}});
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (lines.size() == 1) return lines.front().Empty() ? std::nullopt : std::optional<Image>(lines.front());
  // The lines one under another, each centred, on one clear picture. Its rows count from the bottom up, so
  // the first line takes the top rows.
  Image all;
  for (const Image& line : lines) {
    all.width = std::max(all.width, line.width);
    all.height += line.height;
  }
  // Text made of line breaks alone has height but nothing to show.
  if (all.width <= 0) return std::nullopt;
  all.rgba.assign(static_cast<size_t>(all.width) * static_cast<size_t>(all.height) * 4, 0);
  int top = all.height;
  for (const Image& line : lines) {
    // The spare width is halved and rounded down, so an odd pixel goes to the right-hand side.
    const int left = (all.width - line.width) / 2;
    // Two lines of 64 rows make a picture of 128: the first fills rows 64 to 127, the second rows
    // 0 to 63.
    const int bottom = top - line.height;
    for (int y = 0; y < line.height && line.width > 0; ++y) {
      const size_t from = static_cast<size_t>(y) * static_cast<size_t>(line.width) * 4;
      const size_t to =
          (static_cast<size_t>(bottom + y) * static_cast<size_t>(all.width) + static_cast<size_t>(left)) * 4;
      std::copy_n(line.rgba.begin() + static_cast<std::ptrdiff_t>(from), static_cast<size_t>(line.width) * 4,
                  all.rgba.begin() + static_cast<std::ptrdiff_t>(to));
    }
    top = bottom;
  }
  return all;
}

void TextMesh::Collect(const RenderView& view, std::vector<DrawItem>& out) {
  Refresh();
  if (!m_Mesh || !m_Material) return;
  out.push_back(MakeItem(m_Mesh, 0, m_Material, Object().LocalToWorld(), view));
}

TORV_ENGINE_COMPONENT(LineRenderer);
TORV_ENGINE_COMPONENT(SpriteRenderer);
TORV_ENGINE_COMPONENT(ParticleSystem);
TORV_ENGINE_COMPONENT(TextMesh);

}  // namespace engine
