#include "engine/graphics/Mesh.h"

#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  m_Vertices = std::move(vertices);
  FitAttributes();
  RecalculateBounds();
  Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  m_Normals = std::move(normals);
  FitAttributes();
  Touch();
}

void Mesh::SetColors(std::vector<Color32> colors) {
  m_Colors = std::move(colors);
  FitAttributes();
  Touch();
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
  m_UVs = std::move(uvs);
  FitAttributes();
  Touch();
}

void Mesh::SetParts(std::vector<uint8_t> parts) {
  m_Parts = std::move(parts);
  FitAttributes();
  Touch();
}

void Mesh::FitAttributes() {
  size_t n = m_Vertices.size();
  m_Normals.resize(n, glm::vec3(0, 1, 0));
  m_Colors.resize(n, Color32{255, 255, 255, 255});
  m_UVs.resize(n, glm::vec2(0));
  if (!m_Parts.empty()) m_Parts.resize(n, 0);
}

const std::vector<uint32_t>& Mesh::Indices(int subMesh) const {
  return m_SubMeshes.at(static_cast<size_t>(subMesh)).indices;
}

MeshTopology Mesh::Topology(int subMesh) const {
  return m_SubMeshes.at(static_cast<size_t>(subMesh)).topology;
}

void Mesh::SetIndices(std::vector<uint32_t> indices, int subMesh, MeshTopology topology) {
  for (uint32_t index : indices) {
    if (index >= m_Vertices.size()) {
      throw std::out_of_range("mesh '" + m_Name + "': index " + std::to_string(index) + " past " +
                              std::to_string(m_Vertices.size()) + " vertices");
    }
  }
  if (subMesh < 0) throw std::out_of_range("mesh '" + m_Name + "': negative sub-mesh");
  if (static_cast<size_t>(subMesh) >= m_SubMeshes.size())
    m_SubMeshes.resize(static_cast<size_t>(subMesh) + 1);
  m_SubMeshes[static_cast<size_t>(subMesh)] = {std::move(indices), topology};
  Touch();
}

void Mesh::SetSubMeshCount(int count) {
  m_SubMeshes.resize(static_cast<size_t>(count < 1 ? 1 : count));
  Touch();
}

int Mesh::TriangleCount() const {
  size_t total = 0;
  for (const SubMesh& s : m_SubMeshes) {
    if (s.topology == MeshTopology::eTriangles) total += s.indices.size() / 3;
  }
  return static_cast<int>(total);
}

void Mesh::RecalculateBounds() {
  m_Bounds = Bounds{};
  for (const glm::vec3& v : m_Vertices)
    m_Bounds.Encapsulate(v);
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(m_Vertices.size(), glm::vec3(0));
  for (const SubMesh& s : m_SubMeshes) {
    if (s.topology != MeshTopology::eTriangles) continue;
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
      const glm::vec3& a = m_Vertices[s.indices[i]];
      const glm::vec3& b = m_Vertices[s.indices[i + 1]];
      const glm::vec3& c = m_Vertices[s.indices[i + 2]];
      // Clockwise front faces (left-handed): the face normal is (b - a) x (c - a).
      glm::vec3 face = glm::cross(b - a, c - a);
      for (size_t k = 0; k < 3; ++k)
        normals[s.indices[i + k]] += face;
    }
  }
  for (glm::vec3& n : normals) {
    float length = glm::length(n);
    n = length > 0 ? n / length : glm::vec3(0, 1, 0);
  }
  m_Normals = std::move(normals);
  Touch();
}

void Mesh::Clear() {
  m_Vertices.clear();
  m_Normals.clear();
  m_Colors.clear();
  m_UVs.clear();
  m_Parts.clear();
  m_SubMeshes.assign(1, SubMesh{});
  m_Bounds = Bounds{};
  Touch();
}

std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes) {
  auto out = std::make_shared<Mesh>("Combined Mesh");
  std::vector<glm::vec3> vertices, normals;
  std::vector<Color32> colors;
  std::vector<glm::vec2> uvs;
  std::vector<std::vector<uint32_t>> lists;
  if (mergeSubMeshes) lists.resize(1);

  for (const CombineInstance& part : parts) {
    if (!part.mesh) continue;
    const Mesh& mesh = *part.mesh;
    auto base = static_cast<uint32_t>(vertices.size());
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
    for (int i = 0; i < mesh.VertexCount(); ++i) {
      vertices.push_back(glm::vec3(part.transform * glm::vec4(mesh.Vertices()[i], 1)));
      glm::vec3 n = normalMatrix * mesh.Normals()[i];
      float length = glm::length(n);
      normals.push_back(length > 0 ? n / length : n);
      colors.push_back(mesh.Colors()[i]);
      uvs.push_back(mesh.UVs()[i]);
    }
    int first = part.subMesh < 0 ? 0 : part.subMesh;
    int last = part.subMesh < 0 ? mesh.SubMeshCount() - 1 : part.subMesh;
    for (int s = first; s <= last; ++s) {
      if (mesh.Topology(s) != MeshTopology::eTriangles) continue;
      if (!mergeSubMeshes) lists.emplace_back();
      std::vector<uint32_t>& target = lists.back();
      const std::vector<uint32_t>& source = mesh.Indices(s);
      for (size_t i = 0; i + 2 < source.size(); i += 3) {
        target.push_back(base + source[i]);
        target.push_back(base + source[mirrored ? i + 2 : i + 1]);
        target.push_back(base + source[mirrored ? i + 1 : i + 2]);
      }
    }
  }
  out->SetVertices(std::move(vertices));
  out->SetNormals(std::move(normals));
  out->SetColors(std::move(colors));
  out->SetUVs(std::move(uvs));
  out->SetSubMeshCount(static_cast<int>(lists.size()));
  for (size_t s = 0; s < lists.size(); ++s)
    out->SetIndices(std::move(lists[s]), static_cast<int>(s));
  return out;
}

}  // namespace engine
