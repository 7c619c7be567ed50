#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/Bounds.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/GpuResource.h"

namespace engine {

enum class MeshTopology : uint8_t { eTriangles, eLines };

// Vertices with normals, colours and one set of texture coordinates, and index lists (sub-meshes) over them.
// Every model of the game is built from these at run time; the device uploads a mesh again whenever it
// changes.
class Mesh : public GpuResource {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : m_Name(std::move(name)) {}

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }

  const std::vector<glm::vec3>& Vertices() const { return m_Vertices; }
  const std::vector<glm::vec3>& Normals() const { return m_Normals; }
  const std::vector<Color32>& Colors() const { return m_Colors; }
  const std::vector<glm::vec2>& UVs() const { return m_UVs; }
  int VertexCount() const { return static_cast<int>(m_Vertices.size()); }

  // Missing normals, colours and coordinates are filled with up, white and zero when the vertices are set.
  void SetVertices(std::vector<glm::vec3> vertices);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetColors(std::vector<Color32> colors);
  void SetUVs(std::vector<glm::vec2> uvs);
  // For a mesh of rigid parts drawn with one matrix a part (see DrawItem::parts): the part of each vertex.
  // Empty for an ordinary mesh, whose vertices are all part 0.
  const std::vector<uint8_t>& Parts() const { return m_Parts; }
  void SetParts(std::vector<uint8_t> parts);

  int SubMeshCount() const { return static_cast<int>(m_SubMeshes.size()); }
  const std::vector<uint32_t>& Indices(int subMesh = 0) const;
  MeshTopology Topology(int subMesh = 0) const;
  // Throws when an index points past the vertices.
  void SetIndices(std::vector<uint32_t> indices, int subMesh = 0,
                  MeshTopology topology = MeshTopology::eTriangles);
  void SetSubMeshCount(int count);
  // All triangle indices of every sub-mesh (for colliders and combining).
  int TriangleCount() const;

  const Bounds& LocalBounds() const { return m_Bounds; }
  void RecalculateBounds();
  // Flat or smooth by how vertices are shared: each triangle adds its face normal to its three corners.
  void RecalculateNormals();
  void Clear();

  // True for meshes the game changes every frame (lines, particles): the device keeps them in a streaming
  // buffer.
  bool Dynamic() const { return m_Dynamic; }
  void SetDynamic(bool dynamic) { m_Dynamic = dynamic; }

 private:
  struct SubMesh {
    std::vector<uint32_t> indices;
    MeshTopology topology = MeshTopology::eTriangles;
  };

  void FitAttributes();

  std::string m_Name;
  std::vector<glm::vec3> m_Vertices;
  std::vector<glm::vec3> m_Normals;
  std::vector<Color32> m_Colors;
  std::vector<glm::vec2> m_UVs;
  std::vector<uint8_t> m_Parts;
  std::vector<SubMesh> m_SubMeshes{1};
  Bounds m_Bounds;
  bool m_Dynamic = false;
};

// One mesh placed by a matrix, for combining several into one.
struct CombineInstance {
  std::shared_ptr<const Mesh> mesh;
  glm::mat4 transform{1};
  int subMesh = -1;  // -1 takes every sub-mesh.
};

// Joins meshes into one: with `mergeSubMeshes` every triangle lands in one index list, else each instance
// keeps its own sub-mesh. Normals are turned with the matrices, and mirrored placements keep their faces
// outwards.
std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes = true);

// Joins meshes into one index list, as CombineMeshes does, and remembers where each part landed: joining
// again after some parts came or went copies the parts that stayed (same mesh, version and matrix) out of the
// last result instead of placing their vertices anew, and the very same parts give the last mesh back, so
// the device need not upload it again.
class MeshCombiner {
 public:
  // The result is the caller's to draw; one that was changed since is not copied from.
  std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& parts);
  // Forgets the last result.
  void Clear();

 private:
  struct Placed {
    uint64_t mesh = 0;
    uint64_t version = 0;
    int subMesh = -1;
    glm::mat4 transform{1};
    uint32_t firstVertex = 0, vertexCount = 0;
    size_t firstIndex = 0, indexCount = 0;
  };
  std::shared_ptr<Mesh> m_Last;
  uint64_t m_LastVersion = 0;
  std::vector<Placed> m_Placed;
};

}  // namespace engine
