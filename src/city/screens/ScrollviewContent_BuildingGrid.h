#pragma once

#include "city/buildings/Building.h"
#include "ui/lists/ScrollviewContent.h"

// The bottom build menu's list grid; its cells come from the "ScrollViewContentItem_Building" template.
class ScrollviewContent_BuildingGrid : public ScrollviewContent_Grid<Building> {
 public:
  static constexpr const char* kCellTemplate = "ScrollViewContentItem_Building";

  void Init() override;
};
