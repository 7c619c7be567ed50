#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

// A fan (circular sector) on the ground: a quad whose apex is the acting monster, with its two edges at the
// half angle either side of its axis; the material's texture cuts the arc out of it. The mesh is rebuilt
// only when the half angle changes; range and direction only move and scale the object.
class FanShapedIndicator : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  // Without a mesh holder named in its template, the first one on its object or below it.
  void OnCreate() override;
  void OnDestroy() override;

  // `halfAngle` in degrees.
  void SetShape(engine::Vec3 start, engine::Vec3 direction, float castRange, float halfAngle);

  const std::shared_ptr<engine::Mesh>& GeneratedMesh() const { return m_Mesh; }

 private:
  void BuildMesh(float halfAngle);
  void FindMeshFilter();

  engine::Ref<engine::MeshFilter> m_MeshFilter;
  // -1 so that the first shape always builds a mesh.
  float m_HalfAngle = -1;
  std::shared_ptr<engine::Mesh> m_Mesh;
};
