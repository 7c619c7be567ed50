#pragma once

#include "collection/model/MonsterInfo.h"
#include "engine/scene/Ref.h"
#include "ui/lists/ScrollviewContent.h"

// The pooled grid of the player's monsters: cells made from the layout's sample, or from the packaged
// monster cell when the layout names none. Owners queue monsters with AddItem and listen to the grid's
// click and drag events.
class ScrollviewContent_MonsterGrid : public ScrollviewContent_Grid<MonsterInfo> {
 public:
  // The packaged cell used when the layout sets no sample.
  static constexpr const char* kCellTemplate = "ScrollviewContentItem_MonsterBase";

  void Describe(engine::Fields& fields) override;
  // The grid's set-up, then the choice of cell template.
  void Init() override;
  void OnRefresh() { Init(); }
  // Cells made from now on show the lock and lent marks.
  void showLockIcon();

  engine::Ref<engine::SceneObject> sampleObject;

 private:
  engine::Ref<engine::SceneObject> m_PackagedTemplate;
};
