#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/Bounds.h"
#include "engine/scene/Math.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::Forward();  // unit length
  Vec3 At(float distance) const { return origin + direction * distance; }
};

// A camera's optics, apart from the scene: where it is, how it projects, and the pixel rectangle it fills.
// Left-handed, looking along its +z; screen points are pixels from the bottom left with z the distance in
// front of the camera, as the game's conversions expect.
struct Projection {
  glm::mat4 cameraToWorld{1};  // the camera object's placement, without scale
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees
  float orthographicSize = 5;  // half the view's height in world units
  float nearClip = 0.3f;
  float farClip = 1000;
  // The part of the target it draws to, 0..1 from the bottom left, and the target's size in pixels.
  glm::vec4 viewportRect{0, 0, 1, 1};
  int targetWidth = 1;
  int targetHeight = 1;

  float PixelX() const;
  float PixelY() const;
  float PixelWidth() const;
  float PixelHeight() const;
  float Aspect() const;

  glm::mat4 View() const;
  glm::mat4 Matrix() const;  // the projection, for a depth range of -1..1
  glm::vec3 Position() const { return glm::vec3(cameraToWorld[3]); }
  glm::vec3 Forward() const;

  // Pixels, z = distance in front (negative behind).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // z = distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
};

// The six planes of a view, for culling.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the box lies wholly outside one plane (a few boxes near corners pass: that is fine).
  bool Intersects(const Bounds& bounds) const;

 private:
  glm::vec4 m_Planes[6];
};

}  // namespace engine
