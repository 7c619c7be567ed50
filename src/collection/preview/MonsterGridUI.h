#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CanvasGroupRevealer;
class ScrollviewContent_MonsterGrid;

// The parts of a monster-grid view that a preview selector works with: the grid, the panel shown while a
// monster is dragged out of it, and the icon that follows the finger.
class MonsterGridUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  engine::Ref<ScrollviewContent_MonsterGrid> m_MonsterGrid;
  engine::Ref<CanvasGroupRevealer> m_MonsterDragPanel;
  engine::Ref<CanvasGroupRevealer> m_DraggedMonsterIcon;
};
