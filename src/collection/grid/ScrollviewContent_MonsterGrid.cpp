/*
 * Chooses the cell a monster grid copies: the layout's sample when one is set, else a cell made
 * once from the packaged template. Init has to settle that choice before showLockIcon has a
 * template to mark.
 */
#include "collection/grid/ScrollviewContent_MonsterGrid.h"

#include "collection/grid/ScrollviewContentItem_Monster.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "foundation/DebugUtils.h"

TORV_COMPONENT(ScrollviewContent_MonsterGrid);

void ScrollviewContent_MonsterGrid::Describe(engine::Fields& fields) {
  ScrollviewContent_Grid<MonsterInfo>::Describe(fields);
  fields.Add("sampleObject", sampleObject);
}

void ScrollviewContent_MonsterGrid::Init() {
  ScrollviewContent_Grid<MonsterInfo>::Init();
  if (sampleObject) {
    m_ItemTemplate = sampleObject;
  } else {
    // The made cell is kept, so a repeated Init through OnRefresh reuses it instead of adding
    // another child.
    if (!m_PackagedTemplate) {
      const engine::TemplateLibrary* library = GetScene().Templates();
      if (library && library->Has(kCellTemplate)) {
        engine::SceneObject& made = GetScene().Instantiate(kCellTemplate, &Object());
        // Kept inactive because it serves as a pattern, not as a cell of its own.
        made.SetActive(false);
        m_PackagedTemplate = &made;
      }
    }
    m_ItemTemplate = m_PackagedTemplate;
  }
  if (!m_ItemTemplate) DebugUtils::Error("Loading the monster cell template failed");
}

void ScrollviewContent_MonsterGrid::showLockIcon() {
  if (!m_ItemTemplate) return;
  if (auto* cell = m_ItemTemplate->GetComponent<ScrollviewContentItem_Monster>())
    cell->m_needToShowLockIcon = true;
}
