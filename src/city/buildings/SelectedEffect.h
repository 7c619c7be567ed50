#pragma once

#include <memory>
#include <string>

#include "city/economy/CityObjData.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class Mesh;
class SceneObject;
}  // namespace engine

// The outline on the ground around the selected building: a rectangle of lines one line width outside the
// footprint and an arrow beside the middle of each side. The city makes one; the selected building parents
// it to itself, sizes it to its unrotated footprint and colours it green for a good spot by a road and red
// otherwise. The outline lies in its own space with the footprint centred on the origin.
class SelectedEffect : public engine::Component {
 public:
  // The lines' world height: over the lots' top (0.1) and the area outlines laid on it (the tutorial's spot,
  // a buff's area, 0.02 and 0.03 above it), so that a building's outline still shows over a spot it half
  // covers.
  static constexpr float SHIFT_IN_POSITION = 0.15f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  void SetParent(engine::SceneObject* parent);
  void SetSize(Dimension2D size);
  void SetLineColor(engine::Color color);
  bool EnableArrows() const;
  void SetEnableArrows(bool enable);
  bool EnableLines() const;
  void SetEnableLines(bool enable);
  bool EnableAll() const;
  void SetEnableAll(bool enable);

  // How often the line mesh was built, for the outline's own checks.
  int LineBuilds() const { return m_LineBuilds; }
  engine::Vec3 ObjSize() const { return m_ObjSize; }
  engine::SceneObject* LineObj() const { return m_LineObj.Get(); }
  engine::SceneObject* ArrowObj() const { return m_ArrowObj.Get(); }

  // The packaged material the template names (LineMaterial), resolved when the outline wakes.
  std::string LineMaterial;
  std::shared_ptr<engine::Material> LineSharedMaterial;
  float LineWidth = 0.1f;
  float ArrowOffset = 0.5f;

 private:
  void BuildLineMesh();

  engine::Ref<engine::SceneObject> m_Transform;
  engine::Ref<engine::SceneObject> m_LineObj;
  engine::Ref<engine::SceneObject> m_ArrowObj;
  std::shared_ptr<engine::Material> m_LineMaterial;
  engine::Vec3 m_ObjSize{10, 0, 10};
  engine::Vec3 m_LastObjSize{10, 0, 10};
  int m_LineBuilds = 0;
};
