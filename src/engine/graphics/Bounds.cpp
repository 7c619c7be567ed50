/*
 * Grows, tests and transforms axis-aligned boxes, starting from the empty box, which the first
 * point or box put in replaces.
 */
#include "engine/graphics/Bounds.h"

#include <glm/common.hpp>

namespace engine {

void Bounds::Encapsulate(const glm::vec3& point) {
  // The default box has a Min of 1 and a Max of -1, so merging the point 5 into it would wrongly
  // span 1 to 5.
  if (Empty()) {
    center = point;
    extents = glm::vec3(0);
    return;
  }
  *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const glm::vec3& point) const {
  if (Empty()) return false;
  glm::vec3 lo = Min(), hi = Max();
  return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
         point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  if (Empty() || other.Empty()) return false;
  glm::vec3 a = Min(), b = Max(), c = other.Min(), d = other.Max();
  // Boxes that only touch count as intersecting.
  return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  if (Empty()) return *this;
  Bounds result;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the signs: 5 (binary 101) is +x, -y, +z.
    glm::vec3 corner = center + glm::vec3((i & 1) ? extents.x : -extents.x, (i & 2) ? extents.y : -extents.y,
                                          (i & 4) ? extents.z : -extents.z);
    // A w of 1 lets the translation apply; the resulting w is dropped without a division.
    result.Encapsulate(glm::vec3(matrix * glm::vec4(corner, 1)));
  }
  return result;
}

}  // namespace engine
