/*
 * Lets a layout fill and empty a monster grid through two named actions. The first frame looks the
 * grid up by object name, and both actions quietly do nothing while no grid is set.
 */
#include "collection/grid/MonsterPanelTester.h"

#include "collection/grid/ScrollviewContent_MonsterGrid.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "foundation/DebugUtils.h"

TORV_COMPONENT(MonsterPanelTester);

void MonsterPanelTester::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_EnableForTesting", m_EnableForTesting)
      .Add("m_ScrollviewContentGrid", m_ScrollviewContentGrid);
  fields.Action("AddMonstersToMonsterPanel", this, &MonsterPanelTester::AddMonstersToMonsterPanel);
  fields.Action("ClearMonstersPanel", this, &MonsterPanelTester::ClearMonstersPanel);
}

void MonsterPanelTester::OnFirstFrame() {
  // Leaving here skips the lookup, so the grid reference stays as the layout bound it.
  if (!m_EnableForTesting) {
    DebugUtils::Warning("MonsterPanelTester is not enabled for testing.");
    return;
  }
  DebugUtils::Log("MonsterPanelTester enabled for testing.");
  engine::SceneObject* content = GetScene().Find(kGridObjectName);
  // The lookup replaces a grid bound by the layout, even with null when the named object is absent
  // or has no grid.
  m_ScrollviewContentGrid = content ? content->GetComponent<ScrollviewContent_MonsterGrid>() : nullptr;
  if (!m_ScrollviewContentGrid)
    DebugUtils::Warning("MonsterPanelTester found no monster grid named Content_Monsters");
}

void MonsterPanelTester::AddMonstersToMonsterPanel() {
  if (!m_ScrollviewContentGrid) return;
  const auto& mine = MonsterInfoLibrary::instance().GetMyMonsters();
  if (!mine) return;
  // The grid is not emptied first; ClearMonstersPanel is the separate step for that.
  for (const auto& [id, monster] : *mine)
    m_ScrollviewContentGrid->AddItem(monster);
}

void MonsterPanelTester::ClearMonstersPanel() {
  if (m_ScrollviewContentGrid) m_ScrollviewContentGrid->ClearContentItems();
}
