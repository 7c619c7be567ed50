/*
 * Registers the grid, the drag panel and the dragged icon under their field names, and has no
 * behaviour of its own.
 */
#include "collection/preview/MonsterGridUI.h"

#include "collection/grid/ScrollviewContent_MonsterGrid.h"
#include "engine/templates/Fields.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(MonsterGridUI);

void MonsterGridUI::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_MonsterGrid", m_MonsterGrid)
      .Add("m_MonsterDragPanel", m_MonsterDragPanel)
      .Add("m_DraggedMonsterIcon", m_DraggedMonsterIcon);
}
