#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class SceneObject;
class UIImage;
}  // namespace engine

class BuildingHandler;
class BuildingListLoader;
class CanvasGroupRevealer;
class ScrollviewContent_BuildingGrid;

// The build menu along the lower edge: a horizontal list of the buildable buildings of one or more menu
// categories, an information panel over a pressed entry, and in road editing the road information bar in
// the list's place. It also finishes or undoes the placing of a new building for the confirm panel.
class ScreenHandler_BottomMenuUI : public ScreenHandlerUI5 {
 public:
  // How far left of its cell the tutorial finger sits, in UI units.
  static constexpr float m_FingerOffest = -550;

  void Describe(engine::Fields& fields) override;

  void OnScreenInit() override;
  void OnScreenShow() override;
  void OnScreenHide() override;
  void OnMainPanelClose(CanvasGroupRevealer& revealer) override;
  void OnUpdate() override;
  // A pending placement or road edit is cancelled first, then road editing, then the menu closes.
  bool HandleDeviceBack() override;

  // The lists of the categories, each with its title.
  void ShowResourcesBuildings();
  void ShowSafetyBuildings();
  void ShowServiceBuildings();
  void ShowPowerBuildings();
  void ShowWaterBuildings();
  void ShowEducationAndHealthBuildings();
  void ShowMonsterBuildings();
  void ShowCommercialBuildings();
  void ShowTechBuildings();
  void ShowDecorationBuildings();
  void ShowSpecialBuildings();
  void ShowResourcesPanel(int menuId, const std::string& listName);
  void ShowResourcesPanel(const std::vector<int>& menuIds, const std::string& listName);

  // Hides the list while an entry dragged out of it is placed; RestoreBuldingList brings it back.
  void ConcealBuildingList();
  void RestoreBuldingList();
  // Road editing: the road information bar in the list's place, and back.
  void ShowInfoBarPanel();
  void RestoreResourcesPanel();
  void SetRoadCost(int cost, bool isMaxLv);
  bool IsBuildUIOpen() const;
  // The preview model of a building id under the first open category; null when none is open.
  BuildingHandler* GetBuildingHandler(int bid);
  void ShowInfoPanel(int bId, float xOffset);
  void HideInfoPanel();
  // Finishes or undoes the placing of a new building.
  void ConfirmEstablishBuild(BuildingHandler& b);
  void ResetEstablishBuild(BuildingHandler& b);
  void OnCloseBtnClicked();
  // The building whose cell is marked on the next load.
  void SetSelected(int buildingID) { selectedBuildingID = buildingID; }

  engine::Ref<CanvasGroupRevealer> m_ResourcesPanel;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::RectTransform> RectCanvas;
  engine::Ref<CanvasGroupRevealer> InfoPanel;
  engine::Ref<CanvasGroupRevealer> InfoBarPanel;
  engine::Ref<engine::Button> m_CloseInfoBarBtn;
  engine::Ref<engine::RectTransform> InfoGroup3;
  engine::Ref<engine::RectTransform> InfoGroup2;
  engine::Ref<engine::Label> NameInInfo;
  engine::Ref<engine::Label> Description;
  engine::Ref<engine::Label> GoldCost_3;
  engine::Ref<engine::Label> PopReq_3;
  engine::Ref<engine::Label> BuildTime_3;
  engine::Ref<engine::UIImage> CostIcon_2;
  engine::Ref<engine::Label> GoldCost_2;
  engine::Ref<engine::Label> BuildTime_2;
  engine::Ref<engine::RectTransform> ScrollViewTransform;
  engine::Ref<ScrollviewContent_BuildingGrid> BuildingGrid;
  engine::Ref<engine::SceneObject> TutorSlideFinger;
  engine::Vec3 infoOriPos;
  engine::Ref<BuildingListLoader> m_BuildingListLoader;
  std::vector<int> m_MenuIds;
  // The categories and title of the list to restore; one 0 with an empty title is no list.
  std::pair<std::vector<int>, std::string> m_CurPanel{{0}, ""};
  int selectedBuildingID = 0;

 private:
  // The list panel finished opening: the list loads. It finished closing: the list goes.
  void OnListOpened(CanvasGroupRevealer& panel);
  void OnListClosed(CanvasGroupRevealer& panel);
  bool HasListToRestore() const;
};
