#pragma once

#include <memory>
#include <span>
#include <string>

#include <glm/mat4x4.hpp>

#include "engine/graphics/Color.h"
#include "engine/graphics/Mesh.h"

namespace engine {

// Builds a low-poly, flat-shaded mesh from primitives, each placed by a matrix and coloured per vertex, so a
// whole model (walls, roof, chimney) becomes one mesh and one draw. Every face gets its own corners, so
// edges stay crisp, and faces always point away from the shape's centre whatever order the corners come in.
//
//   MeshBuilder house("House");
//   house.Box({2, 1.2f, 2}, Color::Hex(0xFFF1D6), Translate({0, 0.6f, 0}));
//   house.Wedge({2.2f, 0.8f, 2.2f}, Color::Hex(0xD9653B), Translate({0, 1.6f, 0}));
//   std::shared_ptr<Mesh> mesh = house.Build();
class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name = "Mesh") : m_Name(std::move(name)) {}

  // Each shape is centred on its own origin (a cone or cylinder stands on y = -height / 2).
  MeshBuilder& Box(const glm::vec3& size, Color color, const glm::mat4& place = glm::mat4(1));
  // A ramp: full height at the back (+z), falling to nothing at the front (-z). Two make a gable roof.
  MeshBuilder& Wedge(const glm::vec3& size, Color color, const glm::mat4& place = glm::mat4(1));
  MeshBuilder& Cylinder(float radius, float height, int segments, Color color,
                        const glm::mat4& place = glm::mat4(1));
  MeshBuilder& Cone(float radius, float height, int segments, Color color,
                    const glm::mat4& place = glm::mat4(1));
  MeshBuilder& Sphere(float radius, int segments, int rings, Color color,
                      const glm::mat4& place = glm::mat4(1));
  // A unit quad in the xy plane facing -z (towards a camera that looks along +z), with texture coordinates.
  MeshBuilder& Quad(const glm::vec2& size, Color color, const glm::mat4& place = glm::mat4(1));
  // Appends another mesh's triangles.
  MeshBuilder& Add(const Mesh& mesh, const glm::mat4& place = glm::mat4(1));

  // A convex polygon; its face turns away from `inside`.
  MeshBuilder& Polygon(std::span<const glm::vec3> corners, const glm::vec3& inside, Color color,
                       std::span<const glm::vec2> uvs = {});

  int VertexCount() const { return static_cast<int>(m_Vertices.size()); }
  std::shared_ptr<Mesh> Build() const;

 private:
  std::string m_Name;
  std::vector<glm::vec3> m_Vertices;
  std::vector<glm::vec3> m_Normals;
  std::vector<Color32> m_Colors;
  std::vector<glm::vec2> m_UVs;
  std::vector<uint32_t> m_Indices;
};

// Matrix helpers for placing parts: `Translate(p) * RotateEuler(e) * Scale(s)`.
glm::mat4 Translate(const glm::vec3& offset);
glm::mat4 RotateEuler(const glm::vec3& degrees);  // Yaw about y, then pitch about x, then roll about z.
glm::mat4 Scale(const glm::vec3& factors);

// Single primitives as meshes of their own.
std::shared_ptr<Mesh> MakeBox(const glm::vec3& size, Color color = Color::White());
std::shared_ptr<Mesh> MakeWedge(const glm::vec3& size, Color color = Color::White());
std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments = 12,
                                   Color color = Color::White());
std::shared_ptr<Mesh> MakeCone(float radius, float height, int segments = 12, Color color = Color::White());
std::shared_ptr<Mesh> MakeSphere(float radius, int segments = 12, int rings = 8,
                                 Color color = Color::White());
std::shared_ptr<Mesh> MakeQuad(const glm::vec2& size = {1, 1}, Color color = Color::White());

}  // namespace engine
