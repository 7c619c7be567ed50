#include "city/screens/ScrollviewContent_BuildingGrid.h"

TORV_COMPONENT(ScrollviewContent_BuildingGrid);

void ScrollviewContent_BuildingGrid::Init() {
  ScrollviewContent_Grid<Building>::Init();
}
