#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/graphics/DrawList.h"

namespace engine {

class Mesh;

// Joins runs of neighbouring canvas batches that draw alike (one material, one clip, one placement, no
// stencil) into one draw. A canvas's vertices are already where they show, and a draw's triangles land in
// their order, so the joined run draws exactly what its items drew one by one: the health bars and names over
// a field of monsters cost one draw together instead of a few each. Only neighbours join, so the order of
// the sorted list (back to front, canvas orders) holds.
//
// The joined meshes are kept from frame to frame and written again: Begin frees them all for the next list,
// which is safe once the last one has been drawn (each list is drawn before the next is built).
class CanvasRunJoiner {
 public:
  void Begin() { m_Used = 0; }
  void Join(std::vector<DrawItem>& items);

  // Whether two items may be drawn as one, the second's triangles after the first's.
  static bool CanJoin(const DrawItem& a, const DrawItem& b);

 private:
  std::shared_ptr<Mesh> NextMesh();

  std::vector<std::shared_ptr<Mesh>> m_Meshes;
  size_t m_Used = 0;
};

// Joins runs of neighbouring meshes that draw alike (one material or copies of it with the same values, the
// same light, shadow and stencil state, no clip) into one draw of rigid parts: the parts' vertices are joined
// once into a mesh that is kept while the same parts keep coming, and each frame only their matrices go with
// it (DrawItem::parts). A monster of eight moving parts is one draw, one shadow caster and one outline
// instead of eight of each. The device applies each part's own matrix to its own vertices, as it did part by
// part, so the picture is the same, and the parts' triangles keep their order.
//
// Meshes that change every frame (lines, particles) and big ones are left alone: joining them would copy
// more each frame than a draw costs. Copies of one mesh side by side join only with each other.
class PartJoiner {
 public:
  static constexpr size_t kMaxParts = 16;
  static constexpr int kMostVertices = 8192;  // a part's

  // A new list is being built: joined meshes unused over the last two lists are dropped.
  void Begin();
  void Join(std::vector<DrawItem>& items);
  static bool CanJoin(const DrawItem& a, const DrawItem& b);
  size_t KeptMeshes() const { return m_Joined.size(); }

 private:
  // The parts as (mesh id, version, sub-mesh), in order.
  using Key = std::vector<std::pair<uint64_t, uint64_t>>;
  struct Kept {
    std::shared_ptr<Mesh> mesh;
    uint64_t lastUse = 0;
  };
  std::shared_ptr<Mesh> JoinedMesh(const std::vector<DrawItem>& items, size_t start, size_t end);
  // Whether item i and the next draw the same mesh and may join.
  static bool SameMesh(const std::vector<DrawItem>& items, size_t i);

  std::map<Key, Kept> m_Joined;
  uint64_t m_List = 0;
};

// What a list goes through between being built and being drawn: the parts joined in every pass, then the
// canvas runs. Build and BuildPass give the list unjoined, item by item, as the scene has it.
class DrawBatcher {
 public:
  void Batch(DrawList& list);
  void Batch(DrawPass& pass);

 private:
  void JoinPass(DrawPass& pass);

  PartJoiner m_Parts;
  CanvasRunJoiner m_Canvas;
};

}  // namespace engine
