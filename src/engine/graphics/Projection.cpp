/*
 * Converts points between world space, the 0..1 viewport and target pixels, and tests boxes
 * against the view's planes. World points go through View and Matrix to the viewport and then to
 * pixels; the way back rebuilds the camera-space point from the field of view and the wanted
 * distance. Nothing is cached, so a changed field counts from the next call on.
 */
#include "engine/graphics/Projection.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {

float Projection::PixelX() const {
  return viewportRect.x * static_cast<float>(targetWidth);
}
float Projection::PixelY() const {
  return viewportRect.y * static_cast<float>(targetHeight);
}
float Projection::PixelWidth() const {
  // At least one pixel, so that Aspect and the conversions from screen points never divide by
  // zero, even for an empty target.
  return std::max(1.0f, viewportRect.z * static_cast<float>(targetWidth));
}
float Projection::PixelHeight() const {
  return std::max(1.0f, viewportRect.w * static_cast<float>(targetHeight));
}
float Projection::Aspect() const {
  return PixelWidth() / PixelHeight();
}

glm::mat4 Projection::View() const {
  // Drop any scale from the placement: a camera sees the same whatever its object's scale.
  glm::mat4 rigid(1);
  // Each axis is brought to unit length, so none may be zero. The inverse of the result takes
  // world points into camera space.
  rigid[0] = glm::vec4(glm::normalize(glm::vec3(cameraToWorld[0])), 0);
  rigid[1] = glm::vec4(glm::normalize(glm::vec3(cameraToWorld[1])), 0);
  rigid[2] = glm::vec4(glm::normalize(glm::vec3(cameraToWorld[2])), 0);
  rigid[3] = cameraToWorld[3];
  return glm::inverse(rigid);
}

glm::mat4 Projection::Matrix() const {
  // Keeps near above zero and far beyond near, as the projection divides by their difference: near
  // 0.3 with far 0.1 gives a far plane at 0.301.
  float nearZ = std::max(nearClip, 1e-4f);
  float farZ = std::max(farClip, nearZ + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearZ, farZ);
  }
  float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), Aspect(), nearZ, farZ);
}

glm::vec3 Projection::Forward() const {
  return glm::normalize(glm::vec3(cameraToWorld[2]));
}

glm::vec3 Projection::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 view = View() * glm::vec4(world, 1);
  glm::vec4 clip = Matrix() * view;
  // Behind a perspective camera w is negative: dividing by |w| keeps the point on the side it really is.
  float w = orthographic ? 1.0f : (std::abs(clip.w) > 1e-8f ? std::abs(clip.w) : 1e-8f);
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

glm::vec3 Projection::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  return {PixelX() + v.x * PixelWidth(), PixelY() + v.y * PixelHeight(), v.z};
}

glm::vec3 Projection::ViewportToWorldPoint(const glm::vec3& viewport) const {
  glm::vec2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
  glm::vec3 local;
  if (orthographic) {
    local = {ndc.x * orthographicSize * Aspect(), ndc.y * orthographicSize, viewport.z};
  } else {
    // Half the view's height at distance 1, with the same clamp as in Matrix so that both agree.
    // At 90 degrees t is 1, so the top edge at distance 10 lies 10 units up.
    float t = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    local = {ndc.x * t * Aspect() * viewport.z, ndc.y * t * viewport.z, viewport.z};
  }
  return glm::vec3(glm::inverse(View()) * glm::vec4(local, 1));
}

glm::vec3 Projection::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(
      {(screen.x - PixelX()) / PixelWidth(), (screen.y - PixelY()) / PixelHeight(), screen.z});
}

Ray Projection::ViewportPointToRay(const glm::vec2& viewport) const {
  // Two points at different depths give the direction for both kinds of camera: parallel rays when
  // orthographic, spreading ones in perspective. The ray starts at the near distance, so lengths
  // along it count from there.
  glm::vec3 from = ViewportToWorldPoint({viewport, nearClip});
  glm::vec3 to = ViewportToWorldPoint({viewport, nearClip + 1});
  return {Vec3(from), Vec3(glm::normalize(to - from))};
}

Ray Projection::ScreenPointToRay(const glm::vec2& screen) const {
  return ViewportPointToRay({(screen.x - PixelX()) / PixelWidth(), (screen.y - PixelY()) / PixelHeight()});
}

Frustum::Frustum(const glm::mat4& m) {
  // glm stores columns, so after transposing t[i] is row i. A point is in view when -w <= x, y, z
  // <= w, and each of these six limits becomes one plane with its inner side positive. The planes
  // are not normalised; Intersects needs only the sign.
  glm::mat4 t = glm::transpose(m);
  m_Planes[0] = t[3] + t[0];
  m_Planes[1] = t[3] - t[0];
  m_Planes[2] = t[3] + t[1];
  m_Planes[3] = t[3] - t[1];
  m_Planes[4] = t[3] + t[2];
  m_Planes[5] = t[3] - t[2];
}

bool Frustum::Intersects(const Bounds& bounds) const {
  if (bounds.Empty()) return false;
  for (const glm::vec4& plane : m_Planes) {
    glm::vec3 n(plane);
    // How far the box reaches along n from its centre: extents (1, 2, 3) and n (0.6, 0, -0.8) give
    // 3. A centre at -2 still passes, one at -4 is out.
    float reach = glm::dot(glm::abs(n), bounds.extents);
    if (glm::dot(n, bounds.center) + plane.w + reach < 0) return false;
  }
  return true;
}

}  // namespace engine
