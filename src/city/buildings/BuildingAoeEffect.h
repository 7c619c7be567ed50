#pragma once

#include <array>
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
class Mesh;
class MeshFilter;
class SceneObject;
struct Sprite;
}  // namespace engine

// An area drawn flat on the city ground: one unit quad for every flagged tile of a grid, and, on the outline
// layer, a line along every side that parts a flagged tile from an unflagged one. The city shows one for the
// area of the selected building, one for every area of a buff type, and one for the tutorial's spots.
class BuildingAoeEffect : public engine::Component {
 public:
  static constexpr float NORMAL_AOE_SHIFT = 0.02f;    // height of an outlined area above the ground
  static constexpr float COMPINED_AOE_SHIFT = 0.03f;  // height of a plain one
  static constexpr float kCityFloor = 0.1f;           // the top of the lots and roads the shifts start from

  // A side of the tile mesh and the one or two triangles that use it (the same twice for a boundary side).
  struct Edge {
    std::array<int32_t, 2> vertexIndex{};
    std::array<int32_t, 2> faceIndex{};
  };

  // Tile flags by [x, z], stored x-major: flags[x * zCount + z].
  struct TileFlags {
    int32_t xCount = 0;
    int32_t zCount = 0;
    std::vector<uint8_t> cells;
    bool At(int32_t x, int32_t z) const { return cells[static_cast<size_t>(x * zCount + z)] != 0; }
  };

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  void SetPosition(engine::Vec3 pos);
  void SetFlags(TileFlags flags);
  // A square grid of side sqrt(size), as the area manager hands them out.
  void SetFlags(const std::vector<uint8_t>& square);
  void Show(bool visible, bool fadeOut);
  bool enable() const { return m_Activated; }
  void setEnable(bool value);
  void SetColor();
  void FadeOut();
  void createMesh() { createMultiQuadsMesh(); }
  void createMultiQuadsMesh();
  void StartDrawing(engine::MeshFilter* mf, engine::SceneObject* parent);
  void CreateLine(engine::SceneObject* parent, engine::Vec3 startPoint, engine::Vec3 endPoint);

  static void RemoveDublications(engine::Mesh& mesh);
  static std::vector<Edge> BuildManifoldEdges(const engine::Mesh& theMesh);
  static std::vector<Edge> CalculateEdges(int32_t vertexCount, const std::vector<uint32_t>& triangleArray);

  bool AutoFadeOut() const { return m_AutoFadeOut; }
  void ClearAutoFadeOut() { m_AutoFadeOut = false; }
  engine::Color ColorRealtime() const { return m_ColorRealtime; }
  const std::vector<engine::Ref<engine::SceneObject>>& DrawnLines() const { return drawnLines; }
  engine::SceneObject* CurrentOutline() const { return currentOutline.Get(); }
  int MeshBuilds() const { return m_MeshBuilds; }

  // Packaged names the template gives, resolved when the effect wakes.
  std::string AoeMaterialName;
  std::string OutlineMaterialName;

  std::shared_ptr<engine::Material> AoeMaterial;
  engine::Vec3 Position{0, 0, 0};
  float FadeOutTime = 0.5f;
  float StayTime = 1;
  engine::Color AoeColor{1, 1, 1, 0.5f};
  engine::Color EdgeColor{0, 0, 0, 0};
  std::shared_ptr<engine::Sprite> outlineSprite;
  std::shared_ptr<engine::Material> outlineMaterial;
  float outlineWidth = 0.1f;
  bool isDetailed = false;

 private:
  engine::MeshFilter& Filter();
  void DestroyOutline();
  void OwnOutlineMaterial();
  float Now() const;

  bool m_Activated = false;
  bool m_TileFlagsChanged = false;
  std::unique_ptr<TileFlags> m_TileFlags;
  std::shared_ptr<engine::Material> m_MaterialInstance;
  std::shared_ptr<engine::Material> m_OwnOutlineMaterial;
  float m_Alpha = 1;
  engine::Color m_ColorRealtime{1, 1, 1, 0.5f};
  bool m_AutoFadeOut = false;
  float m_Time = 0;
  engine::Ref<engine::SceneObject> currentOutline;
  std::vector<Edge> edges;
  engine::Ref<engine::MeshFilter> theMeshFilter;
  std::vector<engine::Ref<engine::SceneObject>> drawnLines;
  int m_MeshBuilds = 0;
};
