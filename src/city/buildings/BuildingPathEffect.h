#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

class BuffHanlder;

// One water or power supply line: a flat band along the road route from a generator to a house it feeds, a
// dot at either end and, when the template asks for it, a dot that runs once from the generator to the house.
class BuildingPathEffect : public engine::Component {
 public:
  static constexpr float LINE_WIDTH = 0.2f;
  static constexpr float kLift = 0.1f;  // the band and dots lie this far above the city floor

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  void SetColor(engine::Color c);
  void SetPoints(std::vector<engine::Vec3> points);
  bool Enable() const { return m_Activated; }
  void SetEnable(bool value);
  void CreateLinesQuadMesh();
  void SetEndPoints();
  void PointMovement();
  void ResetMovePoint();

  const std::vector<engine::Vec3>& Points() const { return m_Points; }
  engine::SceneObject* StartDot() const { return pStart.Get(); }
  engine::SceneObject* EndDot() const { return pEnd.Get(); }
  engine::SceneObject* MoveDot() const { return pMove.Get(); }
  int32_t MoveIdx() const { return moveIdx; }
  int BandBuilds() const { return m_BandBuilds; }

  // The packaged material the template names, resolved when the line wakes; one for every line.
  std::string PathMaterialName;
  std::shared_ptr<engine::Material> PathMaterial;
  std::string PathPointBig;    // template of the start dot
  std::string PathPointSmall;  // template of the end dot and the running dot
  BuffHanlder* Hanlder = nullptr;
  engine::Vec3 BigPointSize{1, 1, 1};
  engine::Vec3 SmallPointSize{1, 1, 1};
  float PointMoveSpeed = 10;
  bool IsMove = false;
  bool PointMoveEnd = false;

 private:
  engine::SceneObject* MakeDot(const std::string& templateName, const char* fallbackName);
  void Paint(engine::SceneObject& dot) const;

  bool m_Activated = false;
  bool m_Changed = false;
  std::vector<engine::Vec3> m_Points;
  engine::Color curColor = engine::Color::White();
  engine::Ref<engine::SceneObject> pStart, pEnd, pMove;
  int32_t moveIdx = 1;
  float sqrDis = 0;
  int m_BandBuilds = 0;
};
