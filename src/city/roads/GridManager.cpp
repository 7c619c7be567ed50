#include "city/roads/GridManager.h"

#include <string>

#include "app/caches/SovoStage.h"
#include "city/roads/GridLine.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

// The overlay is centred on a cell by putting its corner three cells down and left of it.
constexpr int kHalfSpan = 3;

}  // namespace

GridManager& GridManager::instance() {
  static GridManager manager;
  manager.Init();
  return manager;
}

void GridManager::Init() {
  if (mGrid || !engine::Scene::HasCurrent()) return;
  SovoStage* stage = SovoStage::Instance();
  engine::SceneObject* root = stage ? stage->StageTransform() : nullptr;
  engine::SceneObject& grid = engine::Scene::Current().Create("Grid", root);
  grid.SetLocalPosition(engine::Vec3::Zero());
  mGrid = &grid;
  const int half = LINE_NUM / 2;
  for (int i = 0; i < LINE_NUM; ++i) {
    engine::SceneObject& line = engine::Scene::Current().Create("Line" + std::to_string(i), &grid);
    line.AddComponent<engine::LineRenderer>();
    GridLine& stroke = line.AddComponent<GridLine>();
    // The first six run along z at x = 1 .. 6, the other six along x at z = 1 .. 6.
    const bool alongX = i >= half;
    stroke.SetAlongX(alongX);
    line.SetLocalPosition(alongX ? engine::Vec3{0, 0, float(i - half + GAP)}
                                 : engine::Vec3{float(i + GAP), 0, 0});
    mLineObjs[size_t(i)] = &line;
  }
  setVisible(false);
}

bool GridManager::visible() const {
  return mGrid && mGrid->ActiveSelf();
}

void GridManager::setVisible(bool visible) {
  if (!mGrid) return;
  mGrid->SetActive(visible);
  mVisibleTimestamp = mGrid->GetScene().GetTime().Now();
}

void GridManager::SetCenterPos(int gridX, int gridY) {
  if (!mGrid) return;
  mGrid->SetLocalPosition({float(gridX - kHalfSpan), 0, float(gridY - kHalfSpan)});
}
