/*
 * Turns simple shapes into flat-shaded triangles and gathers them in one set of vertex and index
 * arrays that Build copies into a Mesh. Box, Wedge, Cylinder, Cone, Sphere and Quad only work out
 * corners, already moved by their matrix, and hand each face to Polygon, which finds the normal,
 * fixes the winding and appends the data. Add skips Polygon and copies a finished mesh with its
 * own normals. Every append leaves the four vertex arrays equally long and offsets its indices by
 * the vertex count before it, so shapes can be chained in any order.
 */
#include "engine/graphics/MeshBuilder.h"

#include <array>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The w of 1 makes the matrix's translation count. The resulting w is dropped without a divide, so
// m has to be affine, not a projection.
glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) {
  return glm::vec3(m * glm::vec4(p, 1));
}

int AtLeast(int value, int least) {
  return value < least ? least : value;
}

}  // namespace

glm::mat4 Translate(const glm::vec3& offset) {
  return glm::translate(glm::mat4(1), offset);
}

glm::mat4 RotateEuler(const glm::vec3& degrees) {
  // The plain rotation matrices already give the left-handed convention: yaw 90 takes +x to -z, pitch 90
  // takes forward (+z) to down. Roll applies first, then pitch, then yaw.
  glm::mat4 yaw = glm::rotate(glm::mat4(1), glm::radians(degrees.y), glm::vec3(0, 1, 0));
  glm::mat4 pitch = glm::rotate(glm::mat4(1), glm::radians(degrees.x), glm::vec3(1, 0, 0));
  glm::mat4 roll = glm::rotate(glm::mat4(1), glm::radians(degrees.z), glm::vec3(0, 0, 1));
  return yaw * pitch * roll;
}

glm::mat4 Scale(const glm::vec3& factors) {
  return glm::scale(glm::mat4(1), factors);
}

// Takes the plane from the first three corners alone, so the corners must be flat, convex and
// listed around the edge, in either direction. Fewer than three corners add nothing.
MeshBuilder& MeshBuilder::Polygon(std::span<const glm::vec3> corners, const glm::vec3& inside, Color color,
                                  std::span<const glm::vec2> uvs) {
  if (corners.size() < 3) return *this;
  glm::vec3 centroid(0);
  for (const glm::vec3& c : corners)
    centroid += c;
  centroid /= static_cast<float>(corners.size());
  glm::vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  float length = glm::length(normal);
  // Written as a negated test so that a NaN length is skipped as well. Returning before the first
  // push_back keeps the arrays in step.
  if (!(length > 0)) return *this;  // Degenerate: a cone's tip or a zero-sized box side.
  normal /= length;
  // The way from `inside` to the face's middle is outwards, so a normal pointing against it is
  // turned round. Since both points have been through the placement matrix, a mirroring matrix
  // needs no special case here.
  bool flip = glm::dot(normal, centroid - inside) < 0;
  if (flip) normal = -normal;

  auto base = static_cast<uint32_t>(m_Vertices.size());
  Color32 c32 = Color32::From(color);
  // Corners are not shared with neighbouring faces: each copy carries this face's normal, which
  // gives the hard edges. Corners without a given coordinate get (0, 0).
  for (size_t i = 0; i < corners.size(); ++i) {
    m_Vertices.push_back(corners[i]);
    m_Normals.push_back(normal);
    m_Colors.push_back(c32);
    m_UVs.push_back(i < uvs.size() ? uvs[i] : glm::vec2(0));
  }
  // A fan around the first corner: four corners give 0,1,2 and 0,2,3, or 0,2,1 and 0,3,2 when
  // flipped. The winding has to turn together with the normal, or the lit side and the front side
  // would differ.
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
    m_Indices.push_back(base);
    m_Indices.push_back(base + (flip ? i + 1 : i));
    m_Indices.push_back(base + (flip ? i : i + 1));
  }
  return *this;
}

MeshBuilder& MeshBuilder::Box(const glm::vec3& size, Color color, const glm::mat4& place) {
  glm::vec3 h = size * 0.5f;
  glm::vec3 centre = Apply(place, glm::vec3(0));
  static constexpr std::array<glm::vec2, 4> kUV{glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1),
                                                glm::vec2(1, 0)};
  for (int axis = 0; axis < 3; ++axis) {
    // The other two axes in cyclic order; for axis 1 (y) u is 2 (z) and v is 0 (x). The three
    // always differ, so the assignments below fill every component of p. The texture's first
    // coordinate grows along u and its second along v.
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      std::array<glm::vec3, 4> corners;
      const std::array<glm::vec2, 4> signs{glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1),
                                           glm::vec2(1, -1)};
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p;
        p[axis] = side * h[axis];
        p[u] = signs[k].x * h[u];
        p[v] = signs[k].y * h[v];
        corners[k] = Apply(place, p);
      }
      Polygon(corners, centre, color, kUV);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Wedge(const glm::vec3& size, Color color, const glm::mat4& place) {
  glm::vec3 h = size * 0.5f;
  // Bottom front, bottom back, top back; the slope runs from the top back edge to the bottom front edge.
  glm::vec3 bf(0, -h.y, -h.z), bb(0, -h.y, h.z), tb(0, h.y, h.z);
  auto at = [&](const glm::vec3& p, float x) { return Apply(place, glm::vec3(x, p.y, p.z)); };
  // The centroid of the triangular cross-section. The shape's origin would not do: the slope runs
  // from (-h.y, -h.z) to (h.y, h.z) and passes right through it, leaving Polygon no side to tell
  // apart.
  glm::vec3 inside = Apply(place, glm::vec3(0, -h.y / 3, h.z / 3));
  std::array<glm::vec3, 4> bottom{at(bf, -h.x), at(bb, -h.x), at(bb, h.x), at(bf, h.x)};
  std::array<glm::vec3, 4> back{at(bb, -h.x), at(tb, -h.x), at(tb, h.x), at(bb, h.x)};
  std::array<glm::vec3, 4> slope{at(bf, -h.x), at(tb, -h.x), at(tb, h.x), at(bf, h.x)};
  std::array<glm::vec3, 3> left{at(bf, -h.x), at(bb, -h.x), at(tb, -h.x)};
  std::array<glm::vec3, 3> right{at(bf, h.x), at(bb, h.x), at(tb, h.x)};
  Polygon(bottom, inside, color);
  Polygon(back, inside, color);
  Polygon(slope, inside, color);
  Polygon(left, inside, color);
  Polygon(right, inside, color);
  return *this;
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int segments, Color color,
                                   const glm::mat4& place) {
  // Three sides are the fewest that enclose a volume; smaller counts, zero and negative ones
  // included, are raised to that, which also keeps the divisions below from dividing by zero.
  segments = AtLeast(segments, 3);
  float h = height * 0.5f;
  glm::vec3 centre = Apply(place, glm::vec3(0));
  std::vector<glm::vec3> top, bottom;
  for (int i = 0; i < segments; ++i) {
    float a0 = kTwoPi * i / segments, a1 = kTwoPi * (i + 1) / segments;
    glm::vec3 p0(std::cos(a0) * radius, 0, std::sin(a0) * radius);
    glm::vec3 p1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
    std::array<glm::vec3, 4> side{
        Apply(place, p0 + glm::vec3(0, -h, 0)), Apply(place, p0 + glm::vec3(0, h, 0)),
        Apply(place, p1 + glm::vec3(0, h, 0)), Apply(place, p1 + glm::vec3(0, -h, 0))};
    Polygon(side, centre, color);
    // Only p0 is stored, as p1 is the next round's p0; each cap then has exactly one corner per
    // segment. With 12 segments the sides take 48 vertices and the caps 24.
    top.push_back(Apply(place, p0 + glm::vec3(0, h, 0)));
    bottom.push_back(Apply(place, p0 + glm::vec3(0, -h, 0)));
  }
  Polygon(top, centre, color);
  Polygon(bottom, centre, color);
  return *this;
}

MeshBuilder& MeshBuilder::Cone(float radius, float height, int segments, Color color,
                               const glm::mat4& place) {
  segments = AtLeast(segments, 3);
  float h = height * 0.5f;
  // A point on the axis a quarter of the height above the base: for height 2, h is 1, the base
  // lies at -1 and this point at -0.5. It is strictly within the cone, so the base and the sides
  // all face away from it.
  glm::vec3 inside = Apply(place, glm::vec3(0, -h * 0.5f, 0));
  glm::vec3 tip = Apply(place, glm::vec3(0, h, 0));
  std::vector<glm::vec3> bottom;
  for (int i = 0; i < segments; ++i) {
    float a0 = kTwoPi * i / segments, a1 = kTwoPi * (i + 1) / segments;
    glm::vec3 p0 = Apply(place, glm::vec3(std::cos(a0) * radius, -h, std::sin(a0) * radius));
    glm::vec3 p1 = Apply(place, glm::vec3(std::cos(a1) * radius, -h, std::sin(a1) * radius));
    std::array<glm::vec3, 3> side{p0, tip, p1};
    Polygon(side, inside, color);
    bottom.push_back(p0);
  }
  Polygon(bottom, inside, color);
  return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, int rings, Color color, const glm::mat4& place) {
  segments = AtLeast(segments, 3);
  // With two rings the sphere is just an upper and a lower cap meeting at the equator. A single
  // ring would put both ends of every triangle on the poles.
  rings = AtLeast(rings, 2);
  glm::vec3 centre = Apply(place, glm::vec3(0));
  // Ring 0 is the top pole and ring `rings` the bottom one; segment `segments` comes round to
  // segment 0 again, so callers may pass s + 1 without wrapping.
  auto point = [&](int ring, int segment) {
    float polar = std::numbers::pi_v<float> * ring / rings;
    float around = kTwoPi * segment / segments;
    return Apply(place, glm::vec3(std::sin(polar) * std::cos(around) * radius, std::cos(polar) * radius,
                                  std::sin(polar) * std::sin(around) * radius));
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // Next to a pole two corners of a quad fall together. At the top these would be the first
      // two, and Polygon would find no area and drop the whole face, so the caps are made of
      // triangles.
      if (r == 0) {
        std::array<glm::vec3, 3> cap{point(0, s), point(1, s + 1), point(1, s)};
        Polygon(cap, centre, color);
      } else if (r == rings - 1) {
        std::array<glm::vec3, 3> cap{point(r, s), point(r, s + 1), point(rings, s)};
        Polygon(cap, centre, color);
      } else {
        // Both ring edges of this quad are parallel, so its four corners lie in one plane and one
        // normal suits both triangles. With 12 segments and 8 rings, 24 cap triangles and 72 quads
        // make 168 triangles.
        std::array<glm::vec3, 4> quad{point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)};
        Polygon(quad, centre, color);
      }
    }
  }
  return *this;
}

// The point behind the quad is moved by `place` too, so turning the quad by 180 degrees about y
// makes it face +z.
MeshBuilder& MeshBuilder::Quad(const glm::vec2& size, Color color, const glm::mat4& place) {
  glm::vec2 h = size * 0.5f;
  std::array<glm::vec3, 4> corners{Apply(place, {-h.x, -h.y, 0}), Apply(place, {-h.x, h.y, 0}),
                                   Apply(place, {h.x, h.y, 0}), Apply(place, {h.x, -h.y, 0})};
  static constexpr std::array<glm::vec2, 4> kUV{glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1),
                                                glm::vec2(1, 0)};
  // "Inside" is behind the quad, so it faces -z.
  Polygon(corners, Apply(place, {0, 0, 1}), color, kUV);
  return *this;
}

MeshBuilder& MeshBuilder::Add(const Mesh& mesh, const glm::mat4& place) {
  auto base = static_cast<uint32_t>(m_Vertices.size());
  // The inverse transpose keeps normals at right angles to stretched surfaces: under Scale({2, 1,
  // 1}) a normal along (1, 1, 0) turns to (0.5, 1, 0), not (2, 1, 0). It needs a matrix without a
  // zero scale.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
  for (int i = 0; i < mesh.VertexCount(); ++i) {
    m_Vertices.push_back(Apply(place, mesh.Vertices()[i]));
    m_Normals.push_back(glm::normalize(normalMatrix * mesh.Normals()[i]));
    m_Colors.push_back(mesh.Colors()[i]);
    m_UVs.push_back(mesh.UVs()[i]);
  }
  // A negative determinant means the placement mirrors, which reverses the winding of the copied
  // triangles; swapping their last two indices turns them back.
  bool mirrored = glm::determinant(glm::mat3(place)) < 0;
  for (int s = 0; s < mesh.SubMeshCount(); ++s) {
    // Line lists are left out, since m_Indices is read as triangles throughout. Their vertices
    // have still been copied, which keeps `base + idx[i]` right for the other sub-meshes.
    if (mesh.Topology(s) != MeshTopology::eTriangles) continue;
    const std::vector<uint32_t>& idx = mesh.Indices(s);
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      m_Indices.push_back(base + idx[i]);
      m_Indices.push_back(base + idx[mirrored ? i + 2 : i + 1]);
      m_Indices.push_back(base + idx[mirrored ? i + 1 : i + 2]);
    }
  }
  return *this;
}

// Copies the arrays, so the builder can be extended and built again without touching earlier
// meshes. Vertices go in first: setting them fills in default attributes that the next calls
// replace, and SetIndices checks against them.
std::shared_ptr<Mesh> MeshBuilder::Build() const {
  auto mesh = std::make_shared<Mesh>(m_Name);
  mesh->SetVertices(m_Vertices);
  mesh->SetNormals(m_Normals);
  mesh->SetColors(m_Colors);
  mesh->SetUVs(m_UVs);
  mesh->SetIndices(m_Indices);
  return mesh;
}

std::shared_ptr<Mesh> MakeBox(const glm::vec3& size, Color color) {
  return MeshBuilder("Box").Box(size, color).Build();
}
std::shared_ptr<Mesh> MakeWedge(const glm::vec3& size, Color color) {
  return MeshBuilder("Wedge").Wedge(size, color).Build();
}
std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments, Color color) {
  return MeshBuilder("Cylinder").Cylinder(radius, height, segments, color).Build();
}
std::shared_ptr<Mesh> MakeCone(float radius, float height, int segments, Color color) {
  return MeshBuilder("Cone").Cone(radius, height, segments, color).Build();
}
std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings, Color color) {
  return MeshBuilder("Sphere").Sphere(radius, segments, rings, color).Build();
}
std::shared_ptr<Mesh> MakeQuad(const glm::vec2& size, Color color) {
  return MeshBuilder("Quad").Quad(size, color).Build();
}

}  // namespace engine
