#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box by centre and half size. An empty box (never grown) has a negative extent.
struct Bounds {
  glm::vec3 center{0};
  glm::vec3 extents{-1};

  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }

  bool Empty() const { return extents.x < 0; }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  glm::vec3 Size() const { return extents * 2.0f; }

  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other);
  bool Contains(const glm::vec3& point) const;
  bool Intersects(const Bounds& other) const;

  // The box around this box after a transform (all eight corners, so rotations grow it).
  Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace engine
