// The preview models of the build menus: one model a kind, made inactive off the grid, kept out of the
// city's batches, filled one every two frames while a menu opens.

#include "city/buildings/Building.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/SceneObject.h"
#include "render/BatchRenderer.h"

engine::Task BuildingHandlerManager::LoadModelCache(
    int32_t menuId, std::vector<const ConfigLib::BuildingCommonData*> builds) {
  if (builds.empty()) co_return;
  LoadingCache = true;
  for (const ConfigLib::BuildingCommonData* row : builds) {
    // Looked up afresh each time: a reset or another menu may have changed the cache between frames.
    auto& menu = BuildingCacheDic[menuId];
    if (row) LoadBuildModelToDic(menu, *row, true);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
  }
  LoadingCache = false;
}

void BuildingHandlerManager::LoadBuildModelToDic(
    base::OrderedMap<int32_t, engine::Ref<BuildingHandler>>& buildDic, const ConfigLib::BuildingCommonData& b,
    bool checkAvailable) {
  if (checkAvailable && Building(b).IsAvailable() != Building::eAvailable) return;
  if (buildDic.contains(b.BId)) return;
  auto record = std::make_shared<CityObjData>();
  record->BId = b.BId;
  record->Level = 0;
  record->Pos = Dimension2D(kPreviewCell, kPreviewCell);
  record->Ori = eFacing::East;
  record->Size = Dimension2D(b.Size.x, b.Size.y);
  record->BuildingType = static_cast<eBuildingType>(b.LogicType);
  BuildingHandler* preview = CreateBuildingByData(record, false);
  if (!preview) return;
  for (BatchRenderer* marker : preview->Object().GetComponentsInChildren<BatchRenderer>(true))
    marker->SetEnabled(false);
  preview->Object().SetActive(false);
  buildDic.insert_or_assign(b.BId, engine::Ref<BuildingHandler>(preview));
}

BuildingHandler* BuildingHandlerManager::GetBuildingHandler(int32_t menuid, int32_t bid) {
  auto menu = BuildingCacheDic.find(menuid);
  if (menu == BuildingCacheDic.end()) return nullptr;
  auto& previews = menu->second;
  auto found = previews.find(bid);
  if (found != previews.end() && !found->second) {
    previews.erase(found);
    found = previews.end();
  }
  if (found == previews.end()) {
    const ConfigLib::BuildingCommonData* row =
        ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(bid);
    if (!row) return nullptr;
    LoadBuildModelToDic(previews, *row, false);
    found = previews.find(bid);
    if (found == previews.end() || !found->second) return nullptr;
  }
  found->second->Object().SetActive(true);
  return found->second.Get();
}
