#pragma once

#include <cstdint>
#include <vector>

#include "city/buildings/Building.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ConfigLib {
struct BuildingCommonData;
}
namespace engine {
class Label;
class SceneObject;
struct Template;
}  // namespace engine

// Fills the bottom build list with the entries of one or more menu categories, one cell a frame, and
// starts the caching of their preview models.
class BuildingListLoader : public engine::Component {
 public:
  static constexpr const char* kCellTemplatePath = "Prefabs/ScrollViewContentItem_Building";

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  void SetListName(const std::string& listName);
  // The rows of the menus, in the order given and table order within each, that the city hall level
  // unlocks.
  static std::vector<const ConfigLib::BuildingCommonData*> GetBuildingComDatas(
      const std::vector<int32_t>& menuIds);
  void Load(const std::vector<int32_t>& menuIds, int32_t selectedBuilding);
  void Unload();

  const std::vector<engine::Ref<engine::SceneObject>>& LoadedItems() const { return m_LoadedItems; }
  const std::vector<int32_t>& LastMenuIds() const { return m_LastMenuIds; }

  engine::Ref<engine::SceneObject> m_ScrollContentHolder;
  engine::Ref<ScrollviewContent<Building>> mScrollViewContent;
  std::vector<const ConfigLib::BuildingCommonData*> m_BuildingsToLoad;
  size_t m_BuildingsToLoadIdx = 0;
  std::vector<engine::Ref<engine::SceneObject>> m_LoadedItems;
  engine::Ref<engine::Label> m_ListTitleName;
  std::vector<int32_t> m_LastMenuIds;
  int32_t m_selectedBuilding = 0;

 private:
  const engine::Template* m_CellTemplate = nullptr;
  void LoadOne();
};
