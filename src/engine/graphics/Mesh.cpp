/*
 * Keeps a mesh's arrays in step as they are set, and joins placed meshes into one. Vertices lead:
 * the other attributes are cut or filled to their count and indices are checked against it, so
 * vertices go in first. Changes bump the version, which tells a device to upload again. Joining
 * gathers everything in Joined and then writes it out as a new mesh. CombineMeshes transforms its
 * parts anew, while MeshCombiner hands back its last result when nothing changed and otherwise
 * copies the parts that stayed.
 */
#include "engine/graphics/Mesh.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include <glm/common.hpp>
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

// Cuts or fills each attribute to the vertex count, so that one index serves them all. With no
// vertices yet, attributes set beforehand are cut to nothing.
void Mesh::FitAttributes() {
  size_t n = m_Vertices.size();
  m_Normals.resize(n, glm::vec3(0, 1, 0));
  m_Colors.resize(n, Color32{255, 255, 255, 255});
  m_UVs.resize(n, glm::vec2(0));
  // An empty list means a mesh without parts and stays empty; otherwise added vertices fall to
  // part 0.
  if (!m_Parts.empty()) m_Parts.resize(n, 0);
}

const std::vector<uint32_t>& Mesh::Indices(int subMesh) const {
  return m_SubMeshes.at(static_cast<size_t>(subMesh)).indices;
}

MeshTopology Mesh::Topology(int subMesh) const {
  return m_SubMeshes.at(static_cast<size_t>(subMesh)).topology;
}

void Mesh::SetIndices(std::vector<uint32_t> indices, int subMesh, MeshTopology topology) {
  // Checked before anything is stored, so a throw leaves the mesh as it was.
  for (uint32_t index : indices) {
    if (index >= m_Vertices.size()) {
      throw std::out_of_range("mesh '" + m_Name + "': index " + std::to_string(index) + " past " +
                              std::to_string(m_Vertices.size()) + " vertices");
    }
  }
  if (subMesh < 0) throw std::out_of_range("mesh '" + m_Name + "': negative sub-mesh");
  // Grows to reach the sub-mesh asked for: setting sub-mesh 3 of a mesh that has one makes four,
  // with 1 and 2 empty.
  if (static_cast<size_t>(subMesh) >= m_SubMeshes.size())
    m_SubMeshes.resize(static_cast<size_t>(subMesh) + 1);
  m_SubMeshes[static_cast<size_t>(subMesh)] = {std::move(indices), topology};
  Touch();
}

void Mesh::SetSubMeshCount(int count) {
  // A mesh keeps at least one sub-mesh, so 0 or less gives 1; sub-meshes past the count lose their
  // indices.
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
  if (m_Vertices.empty()) return;
  // One pass of minima and maxima, turned into a box once: growing the box point by point would rebuild
  // its centre and size for every vertex.
  glm::vec3 lo = m_Vertices.front(), hi = lo;
  for (const glm::vec3& v : m_Vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  m_Bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(m_Vertices.size(), glm::vec3(0));
  for (const SubMesh& s : m_SubMeshes) {
    if (s.topology != MeshTopology::eTriangles) continue;
    // The bound leaves out one or two indices at the end that make no whole triangle.
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
      const glm::vec3& a = m_Vertices[s.indices[i]];
      const glm::vec3& b = m_Vertices[s.indices[i + 1]];
      const glm::vec3& c = m_Vertices[s.indices[i + 2]];
      // Clockwise front faces (left-handed): the face normal is (b - a) x (c - a).
      glm::vec3 face = glm::cross(b - a, c - a);
      // The face normal is added at its full length, twice the triangle's area, so large triangles
      // weigh more: legs of 2 and 2 at a right angle add a length of 4, legs of 1 and 1 only 1.
      for (size_t k = 0; k < 3; ++k)
        normals[s.indices[i + k]] += face;
    }
  }
  for (glm::vec3& n : normals) {
    float length = glm::length(n);
    // Vertices in no triangle, or whose faces cancel out, have no direction to scale and point up
    // instead of dividing by zero.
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

namespace {

// A combined mesh's attributes and index lists while they are written.
struct Joined {
  std::vector<glm::vec3> vertices, normals;
  std::vector<Color32> colors;
  std::vector<glm::vec2> uvs;
  std::vector<std::vector<uint32_t>> lists;

  // Sized once, then written in place: a city batch joins tens of thousands of vertices in one go.
  Joined(const std::vector<CombineInstance>& parts, bool mergeSubMeshes) {
    // Parts without a mesh are passed over here as they are when joining. The index count includes
    // lists that Append may skip, so it is an upper bound.
    size_t vertexCount = 0, indexCount = 0;
    for (const CombineInstance& part : parts) {
      if (!part.mesh) continue;
      vertexCount += part.mesh->Vertices().size();
      for (int s = First(part); s <= Last(part); ++s)
        indexCount += part.mesh->Indices(s).size();
    }
    vertices.reserve(vertexCount);
    normals.reserve(vertexCount);
    colors.reserve(vertexCount);
    uvs.reserve(vertexCount);
    if (mergeSubMeshes) {
      lists.resize(1);
      lists.front().reserve(indexCount);
    }
  }

  // A negative subMesh stands for all of the mesh's sub-meshes, from the first to the last.
  static int First(const CombineInstance& part) { return part.subMesh < 0 ? 0 : part.subMesh; }
  static int Last(const CombineInstance& part) {
    return part.subMesh < 0 ? part.mesh->SubMeshCount() - 1 : part.subMesh;
  }

  // The part's vertices placed by its matrix, normals turned and of unit length, and its triangles, turned
  // round where the matrix mirrors.
  void Append(const CombineInstance& part, bool mergeSubMeshes) {
    const Mesh& mesh = *part.mesh;
    // Taken before the vertices are added: the part's index 0 refers to this place in the joined
    // mesh.
    const auto base = static_cast<uint32_t>(vertices.size());
    const glm::mat3 linear(part.transform);
    // The inverse transpose keeps normals square to their surfaces under uneven scale, where the
    // plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A negative determinant means the matrix mirrors, which would turn front faces into back
    // faces.
    const bool mirrored = glm::determinant(linear) < 0;
    for (const glm::vec3& v : mesh.Vertices())
      vertices.push_back(glm::vec3(part.transform * glm::vec4(v, 1)));
    for (const glm::vec3& normal : mesh.Normals()) {
      glm::vec3 n = normalMatrix * normal;
      float length = glm::length(n);
      normals.push_back(length > 0 ? n / length : n);
    }
    colors.insert(colors.end(), mesh.Colors().begin(), mesh.Colors().end());
    uvs.insert(uvs.end(), mesh.UVs().begin(), mesh.UVs().end());
    for (int s = First(part); s <= Last(part); ++s) {
      if (mesh.Topology(s) != MeshTopology::eTriangles) continue;
      // Unmerged, each triangle sub-mesh gets a list of its own, and skipped ones leave no gap, so
      // numbers in the result can differ from the source's. Merged, the constructor's single list
      // takes them all.
      if (!mergeSubMeshes) lists.emplace_back();
      std::vector<uint32_t>& target = lists.back();
      const std::vector<uint32_t>& source = mesh.Indices(s);
      const size_t at = target.size();
      // Rounded down to whole triangles, 8 indices to 6, so a leftover cannot shift the triangles
      // of the next part.
      const size_t triangles = source.size() / 3 * 3;
      target.resize(at + triangles);
      uint32_t* out = target.data() + at;
      for (size_t i = 0; i < triangles; i += 3) {
        out[i] = base + source[i];
        // Swapping the last two corners undoes the mirroring: with base 10, the triangle 0, 1, 2
        // becomes 10, 12, 11.
        out[i + 1] = base + source[mirrored ? i + 2 : i + 1];
        out[i + 2] = base + source[mirrored ? i + 1 : i + 2];
      }
    }
  }

  // A run of vertices and triangles from an earlier result, moved to where the vertices land now.
  void Copy(const Mesh& from, uint32_t firstVertex, uint32_t vertexCount, size_t firstIndex,
            size_t indexCount) {
    // Each index moves by the distance between the two runs: with the run at vertex 100 before and
    // at 40 now, index 103 becomes 43. This needs the merged layout, one list in both meshes.
    const auto base = static_cast<uint32_t>(vertices.size());
    const auto take = [firstVertex, vertexCount](const auto& source, auto& target) {
      target.insert(target.end(), source.begin() + firstVertex, source.begin() + firstVertex + vertexCount);
    };
    take(from.Vertices(), vertices);
    take(from.Normals(), normals);
    take(from.Colors(), colors);
    take(from.UVs(), uvs);
    std::vector<uint32_t>& target = lists.front();
    const uint32_t* source = from.Indices(0).data() + firstIndex;
    const size_t at = target.size();
    target.resize(at + indexCount);
    for (size_t i = 0; i < indexCount; ++i)
      target[at + i] = source[i] - firstVertex + base;
  }

  std::shared_ptr<Mesh> Finish() {
    auto out = std::make_shared<Mesh>("Combined Mesh");
    // Vertices come first, as the setters fit attributes to their count and SetIndices checks
    // against it. The vectors are moved out, so Joined is spent afterwards.
    out->SetVertices(std::move(vertices));
    out->SetNormals(std::move(normals));
    out->SetColors(std::move(colors));
    out->SetUVs(std::move(uvs));
    out->SetSubMeshCount(static_cast<int>(lists.size()));
    for (size_t s = 0; s < lists.size(); ++s)
      out->SetIndices(std::move(lists[s]), static_cast<int>(s));
    return out;
  }
};

}  // namespace

std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes) {
  Joined joined(parts, mergeSubMeshes);
  for (const CombineInstance& part : parts) {
    if (part.mesh) joined.Append(part, mergeSubMeshes);
  }
  return joined.Finish();
}

std::shared_ptr<Mesh> MeshCombiner::Combine(const std::vector<CombineInstance>& parts) {
  // Someone holding the last result may have changed it; its runs would then no longer be what
  // m_Placed describes, so everything is built anew.
  if (m_Last && m_Last->Version() != m_LastVersion) Clear();
  std::vector<Placed> placed;
  placed.reserve(parts.size());
  for (const CombineInstance& part : parts) {
    if (!part.mesh) continue;
    placed.push_back({part.mesh->GpuId(), part.mesh->Version(), part.subMesh, part.transform});
  }
  // Compares only what decides a part's vertices and triangles. The ranges are left out, since a
  // new part's are not yet known when it is compared.
  const auto same = [](const Placed& a, const Placed& b) {
    return a.mesh == b.mesh && a.version == b.version && a.subMesh == b.subMesh && a.transform == b.transform;
  };
  // Also compares the lengths, so a part added or removed at the end counts as a change. Order
  // counts too.
  if (m_Last && std::equal(placed.begin(), placed.end(), m_Placed.begin(), m_Placed.end(), same))
    return m_Last;

  // Where each part of the last result lies, by mesh: parts that are still there are copied from it.
  std::unordered_map<uint64_t, std::vector<size_t>> earlier;
  if (m_Last) {
    for (size_t i = 0; i < m_Placed.size(); ++i)
      earlier[m_Placed[i].mesh].push_back(i);
  }
  // Each earlier run is used once, so two equal parts each find a run of their own.
  std::vector<bool> taken(m_Placed.size(), false);
  Joined joined(parts, true);
  size_t next = 0;
  for (const CombineInstance& part : parts) {
    if (!part.mesh) continue;
    // Counts only parts with a mesh, in step with how placed was filled.
    Placed& now = placed[next++];
    now.firstVertex = static_cast<uint32_t>(joined.vertices.size());
    now.firstIndex = joined.lists.front().size();
    const Placed* before = nullptr;
    if (auto found = earlier.find(now.mesh); found != earlier.end()) {
      for (size_t i : found->second) {
        if (!taken[i] && same(m_Placed[i], now)) {
          taken[i] = true;
          before = &m_Placed[i];
          break;
        }
      }
    }
    if (before) {
      // Copying spares the matrix work; the run already holds placed vertices and turned
      // triangles, since the transform is equal.
      joined.Copy(*m_Last, before->firstVertex, before->vertexCount, before->firstIndex, before->indexCount);
    } else {
      joined.Append(part, true);
    }
    // Measured from what was really written, as skipped lists and leftover indices make the part's
    // own counts unreliable.
    now.vertexCount = static_cast<uint32_t>(joined.vertices.size()) - now.firstVertex;
    now.indexCount = joined.lists.front().size() - now.firstIndex;
  }
  // A changed result is a new mesh, so holders of the earlier one keep it unaltered.
  m_Last = joined.Finish();
  // Read after Finish, whose setters bump the version; any later change to the mesh then shows as
  // a difference.
  m_LastVersion = m_Last->Version();
  m_Placed = std::move(placed);
  return m_Last;
}

void MeshCombiner::Clear() {
  m_Last.reset();
  m_Placed.clear();
}

}  // namespace engine
