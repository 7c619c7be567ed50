#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace engine {

Bounds DrawItem::WorldBounds() const {
  if (!parts.empty()) return partsBounds;
  return mesh ? mesh->LocalBounds().Transformed(model) : Bounds{};
}

size_t DrawList::ItemCount() const {
  size_t total = 0;
  for (const DrawPass& pass : passes)
    total += pass.opaque.size() + pass.transparent.size();
  return total;
}

void SortPass(DrawPass& pass) {
  auto opaqueKey = [](const DrawItem& item) {
    // Casters out of sight after those in sight of their shader, so that each kind lies together and
    // neighbours that draw alike join into fewer draws.
    return std::tuple(item.material->RenderQueue(), item.material->GetShader()->Id(), item.shadowsOnly,
                      item.material->Id(), item.mesh.get());
  };
  std::stable_sort(pass.opaque.begin(), pass.opaque.end(),
                   [&](const DrawItem& a, const DrawItem& b) { return opaqueKey(a) < opaqueKey(b); });
  std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) {
                     int qa = a.material->RenderQueue(), qb = b.material->RenderQueue();
                     if (qa != qb) return qa < qb;
                     if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
                     return a.viewDepth > b.viewDepth;
                   });
}

}  // namespace engine
