/*
 * Sets up the grid through its base, then logs an error when no scene is current or its template
 * library lacks the cell template.
 */
#include "city/screens/ScrollviewContent_BuildingGrid.h"

#include "engine/templates/TemplateLibrary.h"

TORV_COMPONENT(ScrollviewContent_BuildingGrid);

void ScrollviewContent_BuildingGrid::Init() {
  ScrollviewContent_Grid<Building>::Init();
  const engine::TemplateLibrary* templates =
      engine::Scene::HasCurrent() ? engine::Scene::Current().Templates() : nullptr;
  if (!templates || !templates->Has(kCellTemplate))
    DebugUtils::Error("Could not load the ScrollViewContentItem_Building prefab.");
}
