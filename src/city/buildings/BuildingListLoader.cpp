/*
 * Works as a queue: Load selects the rows and sets the index to zero, and OnFrame takes rows off
 * until the index reaches the end. Each cell made is remembered, so that Unload can take it out of
 * the scroll content and destroy it. Load does this itself when cells are left from an earlier
 * list.
 */
#include "city/buildings/BuildingListLoader.h"

#include "app/caches/AssetCaches.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "city/screens/ScrollviewContentItem_Building.h"
#include "city/screens/ScrollviewContent_BuildingGrid.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "foundation/DebugUtils.h"

void BuildingListLoader::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_ScrollContentHolder", m_ScrollContentHolder).Add("m_ListTitleName", m_ListTitleName);
}

void BuildingListLoader::OnCreate() {
  if (m_ScrollContentHolder)
    mScrollViewContent = m_ScrollContentHolder->GetComponent<ScrollviewContent<Building>>();
  // A missing title only costs a warning; SetListName then does nothing.
  if (!m_ListTitleName) DebugUtils::Warning("m_ListTitleName is missing. Please fix in editor.");
  m_CellTemplate = PrefabCache::GetPrefab(kCellTemplatePath);
}

void BuildingListLoader::SetListName(const std::string& listName) {
  if (m_ListTitleName) m_ListTitleName->SetText(listName);
}

// A row unlocked at exactly the hall's level counts: at level 3, rows with UnlockLevel 3 stay and
// those with 4 drop out. Nothing removes duplicates, so a menu id given twice lists its rows
// twice.
std::vector<const ConfigLib::BuildingCommonData*> BuildingListLoader::GetBuildingComDatas(
    const std::vector<int32_t>& menuIds) {
  const int32_t hallLevel = BuildingHandlerManager::instance().GetCityHallLevel();
  std::vector<const ConfigLib::BuildingCommonData*> rows;
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  for (int32_t menu : menuIds) {
    for (const ConfigLib::BuildingCommonData* row : tables.GetTableBuildingsDataByMenu(menu)) {
      if (row && row->UnlockLevel <= hallLevel) rows.push_back(row);
    }
  }
  return rows;
}

void BuildingListLoader::Load(const std::vector<int32_t>& menuIds, int32_t selectedBuilding) {
  // If no cell has been made yet there is nothing to destroy, and the old queue is simply replaced
  // below.
  if (!m_LoadedItems.empty()) Unload();
  m_LastMenuIds = menuIds;
  m_selectedBuilding = selectedBuilding;
  m_BuildingsToLoad = GetBuildingComDatas(menuIds);
  m_BuildingsToLoadIdx = 0;
  // Without a scroll content of its own, the list fills the bottom build menu's grid beside it.
  if (!mScrollViewContent) {
    // The grid found here is kept in the member, so later loads do not search for it again.
    if (auto* menu = GetComponent<ScreenHandler_BottomMenuUI>(); menu && menu->BuildingGrid)
      mScrollViewContent = menu->BuildingGrid.Get();
    if (!mScrollViewContent) DebugUtils::Warning("BuildingListLoader was unable to find Content_Resources.");
  }
  if (mScrollViewContent) mScrollViewContent->ResetScroll();
  // The whole row list is passed but only the first menu id, and front() needs a list that is not
  // empty.
  if (!menuIds.empty())
    StartTask(BuildingHandlerManager::instance().LoadModelCache(menuIds.front(), m_BuildingsToLoad));
}

void BuildingListLoader::OnFrame() {
  if (m_BuildingsToLoadIdx < m_BuildingsToLoad.size()) LoadOne();
}

void BuildingListLoader::LoadOne() {
  // The index moves on before the checks, so a null row or missing template uses up a frame but
  // cannot hold up the queue.
  const ConfigLib::BuildingCommonData* row = m_BuildingsToLoad.at(m_BuildingsToLoadIdx++);
  if (!row || !m_CellTemplate) return;
  engine::SceneObject& cell = GetScene().Instantiate(
      m_CellTemplate->name, mScrollViewContent ? &mScrollViewContent->Object() : nullptr);
  // Recorded before the item is looked up, so Unload also destroys a cell that has no item
  // component.
  m_LoadedItems.emplace_back(&cell);
  auto* item = cell.GetComponent<ScrollviewContentItem<Building>>();
  if (!item) return;
  item->Init();
  item->SetItem(std::make_shared<Building>(*row));
  if (auto* card = dynamic_cast<ScrollviewContentItem_Building*>(item))
    card->SetSelected(row->BId == m_selectedBuilding);
  if (mScrollViewContent) mScrollViewContent->AddContentItem(*item);
}

// Cells already destroyed elsewhere are skipped. Emptying the queue also stops OnFrame from adding
// the rest of a half-loaded list. The last menu ids are kept, so LastMenuIds still answers
// afterwards.
void BuildingListLoader::Unload() {
  for (engine::Ref<engine::SceneObject>& cell : m_LoadedItems) {
    if (!cell) continue;
    // Taken out of the scroll content while the cell still exists, before it is destroyed.
    if (auto* item = cell->GetComponent<ScrollviewContentItem<Building>>(); item && mScrollViewContent)
      mScrollViewContent->RemoveContentItem(*item);
    engine::Destroy(*cell);
  }
  m_LoadedItems.clear();
  m_BuildingsToLoad.clear();
  m_BuildingsToLoadIdx = 0;
}

TORV_COMPONENT(BuildingListLoader);
