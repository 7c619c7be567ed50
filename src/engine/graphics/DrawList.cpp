#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace engine {

Bounds DrawItem::WorldBounds() const {
  if (!parts.empty()) return partsBounds;
  if (knownBounds) return *knownBounds;
  return mesh ? mesh->LocalBounds().Transformed(model) : Bounds{};
}

size_t DrawList::ItemCount() const {
  size_t total = 0;
  for (const DrawPass& pass : passes)
    total += pass.opaque.size() + pass.transparent.size();
  return total;
}

void SortPass(DrawPass& pass) {
  // Casters out of sight after those in sight of their shader, so that each kind lies together and
  // neighbours that draw alike join into fewer draws. The keys are read once, and the place in the list
  // breaks ties: the order a stable sort of the items gives.
  using OpaqueKey = std::tuple<int, uint32_t, bool, uint32_t, const Mesh*, size_t>;
  std::vector<OpaqueKey> keys;
  keys.reserve(pass.opaque.size());
  for (size_t i = 0; i < pass.opaque.size(); ++i) {
    const DrawItem& item = pass.opaque[i];
    keys.emplace_back(item.material->RenderQueue(), item.material->GetShader()->Id(), item.shadowsOnly,
                      item.material->Id(), item.mesh.get(), i);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<DrawItem> opaque;
  opaque.reserve(pass.opaque.size());
  for (const OpaqueKey& key : keys)
    opaque.push_back(std::move(pass.opaque[std::get<5>(key)]));
  pass.opaque = std::move(opaque);
  std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) {
                     int qa = a.material->RenderQueue(), qb = b.material->RenderQueue();
                     if (qa != qb) return qa < qb;
                     if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
                     return a.viewDepth > b.viewDepth;
                   });
}

}  // namespace engine
