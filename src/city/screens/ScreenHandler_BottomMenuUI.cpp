#include "city/screens/ScreenHandler_BottomMenuUI.h"

#include "city/buildings/BuildingListLoader.h"
#include "city/screens/ScrollviewContent_BuildingGrid.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScreenHandler_BottomMenuUI);
TORV_SCREEN(ScreenHandler_BottomMenuUI, "BottomUI");

void ScreenHandler_BottomMenuUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_ResourcesPanel", m_ResourcesPanel)
      .Add("m_CloseBtn", m_CloseBtn)
      .Add("RectCanvas", RectCanvas);
  fields.Add("InfoPanel", InfoPanel)
      .Add("InfoBarPanel", InfoBarPanel)
      .Add("m_CloseInfoBarBtn", m_CloseInfoBarBtn);
  fields.Add("InfoGroup3", InfoGroup3).Add("InfoGroup2", InfoGroup2);
  fields.Add("NameInInfo", NameInInfo).Add("Description", Description);
  fields.Add("GoldCost_3", GoldCost_3).Add("PopReq_3", PopReq_3).Add("BuildTime_3", BuildTime_3);
  fields.Add("CostIcon_2", CostIcon_2).Add("GoldCost_2", GoldCost_2).Add("BuildTime_2", BuildTime_2);
  fields.Add("ScrollViewTransform", ScrollViewTransform).Add("BuildingGrid", BuildingGrid);
  fields.Add("TutorSlideFinger", TutorSlideFinger);
  fields.Action("OnCloseBtnClicked", this, &ScreenHandler_BottomMenuUI::OnCloseBtnClicked);
}

void ScreenHandler_BottomMenuUI::OnScreenInit() {}
void ScreenHandler_BottomMenuUI::OnScreenShow() {}
void ScreenHandler_BottomMenuUI::OnScreenHide() {}
void ScreenHandler_BottomMenuUI::OnMainPanelClose(CanvasGroupRevealer& revealer) {
  ScreenHandlerUI5::OnMainPanelClose(revealer);
}
void ScreenHandler_BottomMenuUI::OnUpdate() {}
bool ScreenHandler_BottomMenuUI::HandleDeviceBack() {
  return true;
}

void ScreenHandler_BottomMenuUI::ShowResourcesBuildings() {}
void ScreenHandler_BottomMenuUI::ShowSafetyBuildings() {}
void ScreenHandler_BottomMenuUI::ShowServiceBuildings() {}
void ScreenHandler_BottomMenuUI::ShowPowerBuildings() {}
void ScreenHandler_BottomMenuUI::ShowWaterBuildings() {}
void ScreenHandler_BottomMenuUI::ShowEducationAndHealthBuildings() {}
void ScreenHandler_BottomMenuUI::ShowMonsterBuildings() {}
void ScreenHandler_BottomMenuUI::ShowCommercialBuildings() {}
void ScreenHandler_BottomMenuUI::ShowTechBuildings() {}
void ScreenHandler_BottomMenuUI::ShowDecorationBuildings() {}
void ScreenHandler_BottomMenuUI::ShowSpecialBuildings() {}
void ScreenHandler_BottomMenuUI::ShowResourcesPanel(int menuId, const std::string& listName) {
  ShowResourcesPanel(std::vector<int>{menuId}, listName);
}
void ScreenHandler_BottomMenuUI::ShowResourcesPanel(const std::vector<int>& menuIds,
                                                    const std::string& listName) {
  (void)menuIds;
  (void)listName;
}
void ScreenHandler_BottomMenuUI::ConcealBuildingList() {}
void ScreenHandler_BottomMenuUI::RestoreBuldingList() {}
void ScreenHandler_BottomMenuUI::ShowInfoBarPanel() {}
void ScreenHandler_BottomMenuUI::RestoreResourcesPanel() {}
void ScreenHandler_BottomMenuUI::SetRoadCost(int cost, bool isMaxLv) {
  (void)cost;
  (void)isMaxLv;
}
bool ScreenHandler_BottomMenuUI::IsBuildUIOpen() const {
  return false;
}
BuildingHandler* ScreenHandler_BottomMenuUI::GetBuildingHandler(int bid) {
  (void)bid;
  return nullptr;
}
void ScreenHandler_BottomMenuUI::ShowInfoPanel(int bId, float xOffset) {
  (void)bId;
  (void)xOffset;
}
void ScreenHandler_BottomMenuUI::HideInfoPanel() {}
void ScreenHandler_BottomMenuUI::ConfirmEstablishBuild(BuildingHandler& b) {
  (void)b;
}
void ScreenHandler_BottomMenuUI::ResetEstablishBuild(BuildingHandler& b) {
  (void)b;
}
void ScreenHandler_BottomMenuUI::OnCloseBtnClicked() {}
