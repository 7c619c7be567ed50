/*
 * Cuts the number of draws in a pass by joining neighbouring items into one mesh, without changing
 * their order. JoinPass runs PartJoiner over both lists; it keeps joined meshes from one list to
 * the next and carries each item's matrix as a part. CanvasRunJoiner then goes over the
 * transparent list and writes runs of canvas items into dynamic meshes. The two never take the
 * same item, since one asks for canvas items and the other refuses them. Both joiners must have
 * had Begin called before a list or single pass is joined, which Batch sees to.
 */
#include "engine/graphics/DrawBatching.h"

#include <algorithm>

#include <glm/matrix.hpp>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace engine {
namespace {

// The attributes of several meshes one after the other, indices moved along.
struct Concatenated {
  std::vector<glm::vec3> vertices, normals;
  std::vector<Color32> colors;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  void Reserve(size_t vertexCount, size_t indexCount) {
    vertices.reserve(vertexCount);
    normals.reserve(vertexCount);
    colors.reserve(vertexCount);
    uvs.reserve(vertexCount);
    indices.reserve(indexCount);
  }
  void Append(const Mesh& mesh, int subMesh) {
    // Taken before the vertices go in: after a mesh of 4 vertices, index 0 of the next becomes 4.
    // One index serves all the attributes, so each mesh needs a normal, colour and UV for every
    // vertex.
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), mesh.Vertices().begin(), mesh.Vertices().end());
    normals.insert(normals.end(), mesh.Normals().begin(), mesh.Normals().end());
    colors.insert(colors.end(), mesh.Colors().begin(), mesh.Colors().end());
    uvs.insert(uvs.end(), mesh.UVs().begin(), mesh.UVs().end());
    for (uint32_t index : mesh.Indices(subMesh))
      indices.push_back(base + index);
  }
  void WriteTo(Mesh& mesh) {
    // Empties the indices first, so that a mesh used before never holds old ones pointing past a
    // shorter vertex list. The arrays are moved out, which leaves this object spent.
    mesh.SetIndices({}, 0);
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetColors(std::move(colors));
    mesh.SetUVs(std::move(uvs));
    mesh.SetIndices(std::move(indices), 0);
  }
};

bool CanvasJoinable(const DrawItem& item) {
  // Join reads only submesh 0 and carries on the first item's state, so a mesh with more
  // submeshes, or an item that uses the stencil, stays by itself.
  return item.canvas && item.mesh && item.material && !item.shadowsOnly && !item.stencilWrite &&
         item.stencilRef == 0 && item.subMesh == 0 && item.mesh->SubMeshCount() == 1 &&
         item.mesh->Topology(0) == MeshTopology::eTriangles;
}

bool Mirrored(const glm::mat4& model) {
  // A negative determinant means the matrix flips handedness, as a scale of (-1, 1, 1) does, which
  // turns the triangles' winding round.
  return glm::determinant(glm::mat3(model)) < 0;
}

bool PartJoinable(const DrawItem& item) {
  // An item that already has parts is refused, so a joined item is never joined again. Dynamic
  // meshes are left out too, as a kept mesh pays off only while its sources stay the same.
  return !item.canvas && item.mesh && item.material && item.parts.empty() && !item.clip &&
         !item.mesh->Dynamic() && item.mesh->Parts().empty() && item.mesh->VertexCount() > 0 &&
         item.mesh->VertexCount() <= PartJoiner::kMostVertices && item.subMesh >= 0 &&
         item.subMesh < item.mesh->SubMeshCount() &&
         item.mesh->Topology(item.subMesh) == MeshTopology::eTriangles;
}

}  // namespace

bool CanvasRunJoiner::CanJoin(const DrawItem& a, const DrawItem& b) {
  // The models must be equal because the vertices are joined untransformed and the run has a
  // single matrix.
  return CanvasJoinable(a) && CanvasJoinable(b) && a.material == b.material && a.clip == b.clip &&
         a.model == b.model && a.lightMask == b.lightMask && a.receiveShadows == b.receiveShadows &&
         a.castShadows == b.castShadows;
}

std::shared_ptr<Mesh> CanvasRunJoiner::NextMesh() {
  // Hands out the meshes already made in turn, and makes a new one only when they have run out.
  if (m_Used == m_Meshes.size()) {
    auto mesh = std::make_shared<Mesh>("Canvas batches");
    mesh->SetDynamic(true);
    m_Meshes.push_back(std::move(mesh));
  }
  return m_Meshes[m_Used++];
}

void CanvasRunJoiner::Join(std::vector<DrawItem>& items) {
  std::vector<DrawItem> joined;
  joined.reserve(items.size());
  for (size_t start = 0; start < items.size();) {
    size_t end = start + 1;
    while (end < items.size() && CanJoin(items[start], items[end]))
      ++end;
    if (end - start == 1) {
      joined.push_back(std::move(items[start]));
      start = end;
      continue;
    }
    Concatenated run;
    for (size_t i = start; i < end; ++i)
      run.Append(*items[i].mesh, 0);
    std::shared_ptr<Mesh> mesh = NextMesh();
    run.WriteTo(*mesh);
    // The first item's state can stand for the whole run because CanJoin compared every other item
    // with it. Moving it is fine only now that its mesh has been read.
    DrawItem item = std::move(items[start]);
    item.mesh = std::move(mesh);
    joined.push_back(std::move(item));
    start = end;
  }
  items = std::move(joined);
}

bool PartJoiner::CanJoin(const DrawItem& a, const DrawItem& b) {
  // Models may differ here, as each part keeps its own matrix, but not in handedness: one draw has
  // one winding for its front faces. Materials may be separate objects if they draw alike.
  return PartJoinable(a) && PartJoinable(b) &&
         (a.material == b.material || a.material->DrawsLike(*b.material)) && a.lightMask == b.lightMask &&
         a.castShadows == b.castShadows && a.receiveShadows == b.receiveShadows &&
         a.shadowsOnly == b.shadowsOnly && a.stencilRef == b.stencilRef && a.stencilWrite == b.stencilWrite &&
         a.sortOrder == b.sortOrder && Mirrored(a.model) == Mirrored(b.model);
}

void PartJoiner::Begin() {
  ++m_List;
  // A mesh last used in list 5 survives the start of lists 6 and 7 and is dropped at the start of
  // 8.
  std::erase_if(m_Joined, [this](const auto& entry) { return entry.second.lastUse + 2 < m_List; });
}

std::shared_ptr<Mesh> PartJoiner::JoinedMesh(const std::vector<DrawItem>& items, size_t start, size_t end) {
  Key key;
  key.reserve(end - start);
  for (size_t i = start; i < end; ++i) {
    const Mesh& mesh = *items[i].mesh;
    // The submesh takes the low 8 bits: version 3 with submesh 2 gives 770. A new version makes a
    // new key and so a new join. The matrices are not in the key, so objects that only move keep
    // their joined mesh.
    key.emplace_back(mesh.GpuId(), (mesh.Version() << 8) | static_cast<uint64_t>(items[i].subMesh));
  }
  // Adds an entry with no mesh when the key is new; the test below tells the two cases apart.
  Kept& kept = m_Joined[key];
  kept.lastUse = m_List;
  if (kept.mesh) return kept.mesh;
  // Sized once: a town's run of buildings is thousands of vertices, joined again whenever one of them
  // comes, goes or changes.
  Concatenated run;
  size_t vertexCount = 0, indexCount = 0;
  for (size_t i = start; i < end; ++i) {
    vertexCount += items[i].mesh->Vertices().size();
    indexCount += items[i].mesh->Indices(items[i].subMesh).size();
  }
  run.Reserve(vertexCount, indexCount);
  std::vector<uint8_t> parts;
  parts.reserve(vertexCount);
  for (size_t i = start; i < end; ++i) {
    run.Append(*items[i].mesh, items[i].subMesh);
    // Gives every vertex just added its item's place in the run: meshes of 3 and 4 vertices yield
    // 0, 0, 0, 1, 1, 1, 1. A byte holds that place, so kMaxParts must not exceed 256.
    parts.resize(run.vertices.size(), static_cast<uint8_t>(i - start));
  }
  kept.mesh = std::make_shared<Mesh>("Joined parts");
  run.WriteTo(*kept.mesh);
  kept.mesh->SetParts(std::move(parts));
  return kept.mesh;
}

bool PartJoiner::SameMesh(const std::vector<DrawItem>& items, size_t i) {
  return i + 1 < items.size() && items[i].mesh == items[i + 1].mesh &&
         items[i].subMesh == items[i + 1].subMesh && CanJoin(items[i], items[i + 1]);
}

void PartJoiner::Join(std::vector<DrawItem>& items) {
  std::vector<DrawItem> joined;
  joined.reserve(items.size());
  // Copies of one mesh (a crowd's shared model) join only among themselves: k copies are one kept mesh
  // whichever k they are, so copies coming into view or leaving it, which move every cut after them, cost no
  // joining. Other items join as they come, up to the first of a row of copies.
  size_t copiesEnd = 0;
  for (size_t start = 0; start < items.size();) {
    if (start >= copiesEnd && SameMesh(items, start)) {
      // Ends one past the last copy. For copies at 3, 4 and 5 the loop stops at 5, where the next
      // item differs, and the last step makes it 6.
      copiesEnd = start + 1;
      while (SameMesh(items, copiesEnd))
        ++copiesEnd;
      ++copiesEnd;
    }
    size_t end = start + 1;
    if (start < copiesEnd) {
      // Long rows are cut at the limit: if it were 4, ten copies would become runs of 4, 4 and 2.
      end = std::min(copiesEnd, start + kMaxParts);
    } else {
      while (end < items.size() && end - start < kMaxParts && CanJoin(items[start], items[end]) &&
             !SameMesh(items, end))
        ++end;
    }
    if (end - start == 1) {
      joined.push_back(std::move(items[start]));
      start = end;
      continue;
    }
    // Copied, not moved, because JoinedMesh and the loop below still read the item at start.
    DrawItem item = items[start];
    item.mesh = JoinedMesh(items, start, end);
    item.subMesh = 0;
    item.parts.clear();
    // Bounds known for the first item do not cover the run; partsBounds is grown from every item's
    // world bounds instead.
    item.knownBounds.reset();
    item.partsBounds = Bounds{};
    for (size_t i = start; i < end; ++i) {
      item.parts.push_back(items[i].model);
      item.partsBounds.Encapsulate(items[i].WorldBounds());
    }
    // The parts now place the vertices, so the item's own matrix must add nothing.
    item.model = glm::mat4(1);
    joined.push_back(std::move(item));
    start = end;
  }
  items = std::move(joined);
}

void DrawBatcher::Batch(DrawList& list) {
  // Called once for the whole list and not for each pass, so PartJoiner counts the age of its
  // meshes in lists.
  m_Parts.Begin();
  m_Canvas.Begin();
  for (DrawPass& pass : list.passes)
    JoinPass(pass);
}

void DrawBatcher::Batch(DrawPass& pass) {
  m_Parts.Begin();
  m_Canvas.Begin();
  JoinPass(pass);
}

void DrawBatcher::JoinPass(DrawPass& pass) {
  m_Parts.Join(pass.opaque);
  m_Parts.Join(pass.transparent);
  m_Canvas.Join(pass.transparent);
}

}  // namespace engine
