/*
 * Turns engine meshes, textures, render targets and shader choices into OpenGL ES objects, making
 * each on first use and keeping it in a table for later draws. Meshes and pictures are found by
 * GPU id and carry a version: when it differs from the engine object's, the data is sent again,
 * for a texture only the changed rectangle where that is known. Released ids are drained from the
 * engine's list, and their entries leave the tables. The frame and the two shadow maps are instead
 * rebuilt when their size changes. Much of this code binds objects as a side effect and does not
 * restore the earlier binding, so a caller binds what it needs afterwards.
 */
#include "platform/gl/GlObjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/graphics/DrawBatching.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "platform/gl/GlShaders.h"

namespace platform::gl {

using engine::BlendMode;
using engine::ShaderProgram;

// Blending is switched off for opaque drawing and the factors stay as they were, so each other
// mode sets both the switch and its own factors.
void SetBlend(BlendMode blend) {
  if (blend == BlendMode::eOpaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  switch (blend) {
    case BlendMode::eAlpha:
      // Alpha has its own factors so that the target gathers coverage: alpha 0.5 over an empty
      // target leaves 0.5, where GL_SRC_ALPHA for both would leave 0.5 * 0.5 = 0.25.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::eAdditive:
      // Light is added to the colour alone; the target's alpha stays as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::ePremultiplied:
      // The source colour already contains its alpha, so it is added unscaled; scaling it again
      // would darken soft edges.
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::eErase:
      // Nothing of the source is drawn: its alpha only scales down what is there, colour and alpha
      // alike. Source alpha 0.25 leaves 75% of the target, and 1 clears it.
      glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::eOpaque:
      break;
  }
}

// Joins the pieces in a fixed order: version, defines, the placement code for vertex shaders, then
// the body. The defines must come before the code that tests them and end with a line break, or
// the next piece would run into their last line. The caller owns the returned shader; on failure
// the shader is deleted and an exception carries the log.
unsigned Compile(GLenum kind, std::string_view body, std::string_view defines) {
  // GLSL ES accepts the version only on the very first line, so nothing may be put before it.
  std::string source = "#version 300 es\n";
  source += defines;
  if (kind == GL_VERTEX_SHADER) source += kPlacement;
  source += body;
  unsigned shader = glCreateShader(kind);
  const char* text = source.c_str();
  // The null lengths mean the text ends at its zero byte. GL copies it during this call, so the
  // local string may go afterwards.
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::array<char, 2048> log{};
    // The log has to be read before the shader is deleted. A log longer than the array is cut at
    // 2047 characters and its closing zero.
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log.data());
  }
  return shader;
}

// An id does not say which kind of object it belonged to, so it is tried in all three tables;
// erasing an id that a table lacks does nothing.
void GlDevice::Release() {
  for (uint64_t id : engine::GpuResource::TakeReleased()) {
    m_Meshes.erase(id);
    m_Textures.erase(id);
    m_Targets.erase(id);
  }
}

// Finds the program for this mix of options, or builds it on first use. If building throws, the
// slot stays empty and the next call tries again.
GlDevice::Program& GlDevice::ProgramFor(ShaderProgram program, bool softShadows, bool parts, bool oneLight,
                                        bool untextured) {
  const bool lit = IsLit(program);
  // Shadow softness and the light count mean nothing to an unlit program. Dropping them here keeps
  // such a program from being built again under another key with the same source.
  softShadows = softShadows && lit;
  oneLight = oneLight && lit;
  // Each program has sixteen keys, one for each mix of the four flags, which add 1, 2, 4 and 8.
  // Soft shadows with parts give program * 16 + 3. A fifth flag would need a factor of 32, or its
  // keys would run into the next program's.
  auto& slot = m_Programs[static_cast<int>(program) * 16 + (softShadows ? 1 : 0) + (parts ? 2 : 0) +
                          (oneLight ? 4 : 0) + (untextured ? 8 : 0)];
  if (slot) return *slot;
  switch (program) {
    case ShaderProgram::ePostGrade:
      slot = std::make_unique<Program>(kFullScreenVertex, kPostGradeFragment, "");
      break;
    case ShaderProgram::ePostCopy:
      // The four post steps from here on share one fragment source, and the define picks the step.
      slot = std::make_unique<Program>(kFullScreenVertex, kPostStepFragment, "#define COPY 1\n");
      break;
    case ShaderProgram::ePostBlur:
      slot = std::make_unique<Program>(kFullScreenVertex, kPostStepFragment, "#define BLUR 1\n");
      break;
    case ShaderProgram::ePostCutoff:
      slot = std::make_unique<Program>(kFullScreenVertex, kPostStepFragment, "#define CUTOFF 1\n");
      break;
    case ShaderProgram::ePostComposite:
      slot = std::make_unique<Program>(kFullScreenVertex, kPostStepFragment, "#define COMPOSITE 1\n");
      break;
    default:
      slot = std::make_unique<Program>(kSceneVertex, kSceneFragment,
                                       (parts ? PartsDefine() : std::string()) + SceneDefines(program) +
                                           (softShadows ? "#define SOFT_SHADOWS 1\n" : "") +
                                           (oneLight ? "#define ONE_LIGHT 1\n" : "") +
                                           (untextured ? "#define NO_TEXTURE 1\n" : ""));
      break;
  }
  return *slot;
}

// This list must agree with SceneDefines: the programs here are those whose defines contain LIT. A
// lit program left out here would lose its soft shadow and one-light variants in ProgramFor.
bool GlDevice::IsLit(ShaderProgram program) {
  return program == ShaderProgram::eLit || program == ShaderProgram::eLitGlow ||
         program == ShaderProgram::eLitTint || program == ShaderProgram::eLitBuilding ||
         program == ShaderProgram::eLitRoad;
}

// The number comes from the joiner itself, so the shader's limit follows when that one changes.
std::string GlDevice::PartsDefine() {
  return "#define PARTS " + std::to_string(engine::PartJoiner::kMaxParts) + "\n";
}

std::string GlDevice::SceneDefines(ShaderProgram program) {
  switch (program) {
    case ShaderProgram::eLit:
      return "#define LIT 1\n";
    case ShaderProgram::eGray:
      return "#define GRAY 1\n";
    case ShaderProgram::eLitGlow:
      return "#define LIT 1\n#define GLOW 1\n";
    case ShaderProgram::eLitBuilding:
      return "#define LIT 1\n#define BUILDING 1\n";
    case ShaderProgram::eLitRoad:
      return "#define LIT 1\n#define ROAD 1\n";
    case ShaderProgram::eSky:
      return "#define SKY 1\n";
    case ShaderProgram::eLitTint:
      return "#define LIT 1\n#define TINT 1\n";
    case ShaderProgram::eSolid:
      return "#define SOLID 1\n";
    default:  // unlit and shadow-only
      return "";
  }
}

namespace {

// Gives each vertex the unit sum of the normals of all vertices at its place in its part, so
// vertices split along a hard edge share one direction. A cube corner with normals (1,0,0),
// (0,1,0) and (0,0,1) sums to (1,1,1), and all three get about (0.58, 0.58, 0.58). There must be a
// normal for each position, and the parts must be empty or as many as the positions.
std::vector<glm::vec3> RimNormals(const engine::Mesh& mesh) {
  // Vertices closer than a hundredth of a millimetre count as one place.
  constexpr float kCell = 1e-5f;
  // Places are a part's own: the parts of a joined mesh each keep the rims they had alone.
  const std::vector<uint8_t>& parts = mesh.Parts();
  const std::vector<glm::vec3>& positions = mesh.Vertices();
  const std::vector<glm::vec3>& normals = mesh.Normals();
  struct Place {
    int64_t x, y, z;
    uint8_t part;
    bool operator==(const Place&) const = default;
  };
  const auto placeOf = [&parts](size_t i, const glm::vec3& p) {
    // Whole cell numbers compare exactly, where floats might differ in the last bit: 0.000006 and
    // 0.000014 are 0.6 and 1.4 cells, and both become 1.
    auto q = [](float v) { return static_cast<int64_t>(std::llround(v / kCell)); };
    return Place{q(p.x), q(p.y), q(p.z), parts.empty() ? uint8_t{0} : parts[i]};
  };
  // One open-addressed table of places, at most half full; each vertex adds its normal to its place's sum
  // in vertex order, and reads the sum back through the slot it found. A joined city batch has tens of
  // thousands of vertices, uploaded whenever it joins anew.
  size_t capacity = 16;
  // The capacity stays a power of two so that a mask can stand in for the remainder: 100 vertices
  // need 200 slots and get 256. The free half also guarantees that the search below meets an empty
  // slot and ends.
  while (capacity < positions.size() * 2)
    capacity *= 2;
  struct Slot {
    Place place;
    glm::vec3 sum;
    bool used = false;
  };
  std::vector<Slot> table(capacity);
  std::vector<uint32_t> slotOf(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const Place place = placeOf(i, positions[i]);
    // The products are unsigned, so overflow simply wraps.
    uint64_t hash = static_cast<uint64_t>(place.x) * 0x9E3779B97F4A7C15ull;
    hash ^= static_cast<uint64_t>(place.y) * 0xC2B2AE3D27D4EB4Full + (hash << 6) + (hash >> 2);
    hash ^= static_cast<uint64_t>(place.z) * 0x165667B19E3779F9ull + (hash << 6) + (hash >> 2);
    hash ^= place.part;
    // Only the low bits choose the slot, so the high ones are folded into them.
    hash ^= hash >> 29;
    size_t at = static_cast<size_t>(hash) & (capacity - 1);
    // On a collision the search steps to the next slot, wrapping at the table's end, until it
    // meets the same place or an unused slot.
    while (table[at].used && !(table[at].place == place))
      at = (at + 1) & (capacity - 1);
    if (!table[at].used) table[at] = {place, glm::vec3(0), true};
    table[at].sum += normals[i];
    slotOf[i] = static_cast<uint32_t>(at);
  }
  std::vector<glm::vec3> rims(positions.size());
  // This needs a second pass, since a place's sum is complete only after the last vertex has been
  // added.
  for (size_t i = 0; i < positions.size(); ++i) {
    const glm::vec3 sum = table[slotOf[i]].sum;
    float length = glm::length(sum);
    // Opposite normals, as on the two sides of a thin sheet, cancel to nearly zero. Dividing by
    // that length would give no usable direction, so the vertex keeps its own normal.
    rims[i] = length > 1e-6f ? sum / length : normals[i];
  }
  return rims;
}

}  // namespace

// The buffers and their layout are made once for each mesh id, while the contents are sent
// whenever the mesh's version has changed. The vertex array is bound here only when something was
// made or sent, so a caller must bind it before drawing.
GlDevice::MeshBuffers& GlDevice::Buffers(const engine::Mesh& mesh) {
  auto& slot = m_Meshes[mesh.GpuId()];
  if (!slot) {
    slot = std::make_unique<MeshBuffers>();
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    // The vertex array remembers this index buffer binding, which is why the upload below binds
    // only the vertex array before filling the indices. The GL_ARRAY_BUFFER binding is not
    // remembered and has to be made again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the vertex buffer bound at that moment. The attribute numbers must
    // match the input locations in the vertex shaders.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    // The colour's four bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, rim)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, part)));
  }
  if (slot->version != mesh.Version()) {
    // The mesh's separate arrays are woven into one, so normals, colours and UVs must each have an
    // entry for every vertex.
    std::vector<Vertex> vertices(static_cast<size_t>(mesh.VertexCount()));
    std::vector<glm::vec3> rims = RimNormals(mesh);
    const std::vector<uint8_t>& parts = mesh.Parts();
    for (size_t i = 0; i < vertices.size(); ++i) {
      vertices[i] = {
          mesh.Vertices()[i], mesh.Normals()[i], mesh.Colors()[i],
          mesh.UVs()[i],      rims[i],           parts.empty() ? 0.0f : static_cast<float>(parts[i])};
    }
    std::vector<uint32_t> indices;
    slot->ranges.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
      const std::vector<uint32_t>& list = mesh.Indices(s);
      GLenum mode = mesh.Topology(s) == engine::MeshTopology::eLines ? GL_LINES : GL_TRIANGLES;
      // The offset is taken before the list is appended, so it is the byte where this submesh
      // starts: lists of 6 and 12 indices start at 0 and 24.
      slot->ranges.push_back({mode, static_cast<GLsizei>(list.size()), indices.size() * sizeof(uint32_t)});
      indices.insert(indices.end(), list.begin(), list.end());
    }
    GLenum usage = mesh.Dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), usage);
    // Recorded last, so an exception while gathering the data leaves the old version and the next
    // call sends it again.
    slot->version = mesh.Version();
  }
  return *slot;
}

// A target is made anew when the texture's version changes or it has no framebuffer yet, taking
// the size and depth setting the texture has now.
GlDevice::Target& GlDevice::TargetFor(const engine::RenderTexture& texture) {
  auto& slot = m_Targets[texture.GpuId()];
  if (!slot) slot = std::make_unique<Target>();
  if (slot->version != texture.Version() || !slot->fbo) {
    slot->Create(texture.Width(), texture.Height(), texture.HasDepth());
    slot->version = texture.Version();
  }
  return *slot;
}

// The null test comes first because the rest reads the texture. A render target counts as a
// picture even without pixels of its own, since its contents are on the device.
bool GlDevice::DrawsWhite(const engine::Texture* texture) {
  return !texture || (!texture->IsRenderTarget() && texture->Pixels().Empty());
}

namespace {

// Per byte of two RGBA texels, their average rounded half up: (a + b + 1) / 2 without carries between bytes.
inline uint32_t AverageBytes(uint32_t a, uint32_t b) {
  // a | b exceeds the rounded-down half of a ^ b by exactly the average rounded up. The mask drops
  // each byte's lowest bit, which the shift would otherwise push into the byte below. For 5 and 8
  // both a | b and a ^ b are 13, and 13 - 6 = 7. No byte borrows, as half of a ^ b is never more
  // than a | b.
  return (a | b) - (((a ^ b) & 0xFEFEFEFEu) >> 1);
}

// A texel of the next smaller level, from the 2 x 2 texels under it: each row's pair averaged, then the two
// rows, rounding half up each time. It is the device's own mipmap filter to the bit (on Mesa), so levels made
// here match those glGenerateMipmap made for the rest of the picture.
void HalveRect(const uint8_t* from, int fromWidth, int fromHeight, uint8_t* to, int toWidth, int x0, int y0,
               int x1, int y1) {
  const size_t across = fromWidth > 1 ? 4 : 0;  // a level one texel wide averages that texel with itself
  for (int y = y0; y < y1; ++y) {
    // In a level one texel high both rows become row 0, which is then averaged with itself.
    const int below = std::min(2 * y, fromHeight - 1), above = std::min(2 * y + 1, fromHeight - 1);
    const uint8_t* rowA = from + static_cast<size_t>(below) * static_cast<size_t>(fromWidth) * 4;
    const uint8_t* rowB = from + static_cast<size_t>(above) * static_cast<size_t>(fromWidth) * 4;
    uint8_t* out = to + (static_cast<size_t>(y) * static_cast<size_t>(toWidth) + static_cast<size_t>(x0)) * 4;
    for (int x = x0; x < x1; ++x, out += 4) {
      const size_t left = static_cast<size_t>(2 * x) * 4;
      uint32_t a, b, c, d;
      // Copying the bytes avoids any demand on alignment. Byte order does not matter either, since
      // the average treats each byte alone.
      std::memcpy(&a, rowA + left, 4);
      std::memcpy(&b, rowA + left + across, 4);
      std::memcpy(&c, rowB + left, 4);
      std::memcpy(&d, rowB + left + across, 4);
      // The order and the double rounding matter: 0 and 1 over 0 and 0 give 1 and 0, then 1,
      // although the exact mean is 0.25.
      const uint32_t texel = AverageBytes(AverageBytes(a, b), AverageBytes(c, d));
      std::memcpy(out, &texel, 4);
    }
  }
}

// Takes the start of the whole level, not of the rectangle; the unpack settings find the rectangle
// inside it. With a level 64 wide, x = 8 and y = 4 start reading at texel 4 * 64 + 8 = 264. The
// texture must already be bound.
void SendRect(int level, int levelWidth, const uint8_t* pixels, int x, int y, int width, int height) {
  glPixelStorei(GL_UNPACK_ROW_LENGTH, levelWidth);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, x);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, y);
  glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // These settings belong to the context, not the texture. Left in place, they would make the next
  // full upload read from the wrong rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

bool PowerOfTwo(int n) {
  // n & (n - 1) clears the lowest set bit, so only a power of two gives zero: 64 & 63 is 0, but 96
  // & 95 is 64.
  return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

// Sends a changed rectangle of a picture the device already holds, and makes its smaller levels again
// under it alone (a whole page's glGenerateMipmap costs some 10 ms on a software rasteriser).
void GlDevice::SendRegion(TextureObject& slot, const engine::Texture& texture, int x, int y, int width,
                          int height) {
  // TextureFor has bound the texture and set the unpack alignment before calling this, and the
  // rectangle must not be empty.
  const engine::Image& image = texture.Pixels();
  SendRect(0, image.width, image.rgba.data(), x, y, width, height);
  // Only bilinear pictures are given smaller levels, so for the others the full-size one is
  // enough.
  if (texture.Filter() != engine::TextureFilter::eBilinear) return;
  // The 2 x 2 average fits only where every level halves evenly; for other sizes the device makes
  // all levels itself.
  if (!PowerOfTwo(image.width) || !PowerOfTwo(image.height)) {
    glGenerateMipmap(GL_TEXTURE_2D);
    return;
  }
  // Read before the loop, which fills the list. TextureFor empties it on a full upload, so it is
  // empty at the first region after one.
  const bool whole = slot.levels.empty();
  int fromWidth = image.width, fromHeight = image.height;
  int x0 = x, y0 = y, x1 = x + width, y1 = y + height;
  for (size_t level = 1; fromWidth > 1 || fromHeight > 1; ++level) {
    // The shorter side stops at 1 while the other goes on halving: 8 x 2 is followed by 4 x 1, 2 x
    // 1 and 1 x 1.
    const int levelWidth = std::max(1, fromWidth / 2), levelHeight = std::max(1, fromHeight / 2);
    if (slot.levels.size() < level)
      slot.levels.emplace_back(static_cast<size_t>(levelWidth) * static_cast<size_t>(levelHeight) * 4);
    // The list leaves out the full-size picture, so level n is at n - 1 and the level above it at
    // n - 2.
    const uint8_t* from = level == 1 ? image.rgba.data() : slot.levels[level - 2].data();
    uint8_t* to = slot.levels[level - 1].data();
    // The start rounds down and the end up, so that every texel touched by the change is covered:
    // columns 5 to 8 (end not included) become 2 to 4, then 1 to 2, then 0 to 1.
    x0 /= 2, y0 /= 2, x1 = std::min(levelWidth, (x1 + 1) / 2), y1 = std::min(levelHeight, (y1 + 1) / 2);
    // The first time, every level is made here once; the device holds the same outside the rectangle.
    if (whole) {
      HalveRect(from, fromWidth, fromHeight, to, levelWidth, 0, 0, levelWidth, levelHeight);
    } else {
      HalveRect(from, fromWidth, fromHeight, to, levelWidth, x0, y0, x1, y1);
    }
    SendRect(static_cast<int>(level), levelWidth, to, x0, y0, x1 - x0, y1 - y0);
    fromWidth = levelWidth, fromHeight = levelHeight;
  }
}

// Gives the GL name to sample, sending the picture first if its version has moved on. The texture
// is bound only when something is sent, so callers cannot rely on the binding.
unsigned GlDevice::TextureFor(const engine::Texture* texture) {
  if (DrawsWhite(texture)) return m_White;
  // The check is what makes the cast valid.
  if (texture->IsRenderTarget()) return TargetFor(static_cast<const engine::RenderTexture&>(*texture)).color;
  auto& slot = m_Textures[texture->GpuId()];
  if (!slot) {
    slot = std::make_unique<TextureObject>();
    glGenTextures(1, &slot->id);
  }
  if (slot->version != texture->Version()) {
    const engine::Image& image = texture->Pixels();
    glBindTexture(GL_TEXTURE_2D, slot->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A picture packed into an atlas page sends only the rectangle it changed.
    if (std::optional<engine::Texture::Region> changed = texture->ChangedSince(slot->version)) {
      // An empty rectangle means there is nothing to send, but the new version is still recorded
      // below. No rectangle at all means the whole picture goes.
      if (changed->width > 0 && changed->height > 0)
        SendRegion(*slot, *texture, changed->x, changed->y, changed->width, changed->height);
    } else {
      // The kept levels belong to the former picture, perhaps of another size, and must not be
      // used for a later region.
      slot->levels.clear();
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   image.rgba.data());
      bool smooth = texture->Filter() == engine::TextureFilter::eBilinear;
      if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
      // A minified picture is filtered within its nearest level: the screens' atlas is drawn at its own size
      // or larger nearly everywhere, and blending two levels cost a software rasteriser a fifth of the
      // canvases' time for a difference no one sees.
      SetSampling(smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST, smooth ? GL_LINEAR : GL_NEAREST,
                  texture->Wrap() == engine::TextureWrap::eRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    slot->version = texture->Version();
  }
  return slot->id;
}

// GL ignores the name 0, so this works whichever of the objects exist. The members keep their old
// names, which EnsureFrame then overwrites or clears.
void GlDevice::DeleteFrame() {
  glDeleteFramebuffers(1, &m_FrameFbo);
  glDeleteRenderbuffers(1, &m_FrameColor);
  glDeleteTextures(1, &m_FrameTexture);
  glDeleteRenderbuffers(1, &m_FrameDepth);
  glDeleteFramebuffers(1, &m_ResolveFbo);
  glDeleteTextures(1, &m_ResolveTexture);
}

// Builds one of three layouts: a multisampled colour buffer with a texture to resolve into, a
// colour texture with a second one for edge smoothing, or a colour texture alone. The
// anti-aliasing settings are read only while building; an unchanged size with a live m_FrameFbo
// returns before they are looked at. After building, one of the framebuffers made here is left
// bound.
void GlDevice::EnsureFrame(int width, int height) {
  if (width == m_FrameWidth && height == m_FrameHeight && m_FrameFbo) return;
  DeleteFrame();
  // Not every layout makes these four again. An old name left here would be deleted once more at
  // the next change, when GL may have given it to another object.
  m_FrameColor = m_FrameTexture = m_ResolveFbo = m_ResolveTexture = 0;
  m_FrameWidth = width;
  m_FrameHeight = height;
  const int samples = m_AntiAliasing.samples;
  glGenRenderbuffers(1, &m_FrameDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, m_FrameDepth);
  // Depth and colour must have the same number of samples, or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &m_FrameFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m_FrameFbo);
  if (samples > 0) {
    glGenRenderbuffers(1, &m_FrameColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_FrameColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_FrameColor);
  } else {
    glGenTextures(1, &m_FrameTexture);
    glBindTexture(GL_TEXTURE_2D, m_FrameTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_FrameTexture, 0);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_FrameDepth);
  // One sample and no smoothing: the frame is the picture.
  if (samples == 0 && !m_AntiAliasing.smoothEdges) return;

  glGenTextures(1, &m_ResolveTexture);
  glBindTexture(GL_TEXTURE_2D, m_ResolveTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &m_ResolveFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m_ResolveFbo);
  // With multisampling this framebuffer gets colour alone, since the depth buffer's samples would
  // not match the texture's single one.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_ResolveTexture, 0);
  // The canvases drawn after the smoothing keep the scene's depth and their masks' stencil.
  if (samples == 0)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_FrameDepth);
}

namespace {

// A square map of depths and the framebuffer that draws into it.
void MakeDepthMap(int size, unsigned& texture, unsigned& framebuffer) {
  // Both names are replaced in the caller's variables; on the first call they are 0 and deleting
  // them does nothing.
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Sixteen bits hold the light's depth finely enough for the comparison's bias (a step of 1/65536 of the
  // light's depth range against a bias of 0.0015 of it) at half the memory a clear and a tap go through.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
  // With comparison on, a shadow sampler's lookup gives the result of the test instead of the
  // depth: 1 where the reference is at most the stored depth, otherwise 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are turned off. The framebuffer
  // keeps this setting, so it is made only once.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

}  // namespace

// The old depths go with the old texture, so both keys are emptied; the settled map still has the
// former size until EnsureSettledMap runs.
void GlDevice::EnsureShadowMap(int size) {
  if (size == m_ShadowSize && m_ShadowFbo) return;
  m_ShadowSize = size;
  m_ShadowKey.clear();
  m_SettledKey.clear();
  MakeDepthMap(size, m_ShadowTexture, m_ShadowFbo);
}

// Takes its size from m_ShadowSize, so EnsureShadowMap has to run first. Only the settled key is
// emptied, as the shadow map itself is untouched.
void GlDevice::EnsureSettledMap() {
  if (m_SettledSize == m_ShadowSize && m_SettledFbo) return;
  m_SettledSize = m_ShadowSize;
  m_SettledKey.clear();
  MakeDepthMap(m_ShadowSize, m_SettledTexture, m_SettledFbo);
}

}  // namespace platform::gl
