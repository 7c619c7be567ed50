#include "city/screens/ScreenHandler_RightMenuUI.h"

#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UI_Event.h"

TORV_COMPONENT(ScreenHandler_RightMenuUI);
TORV_SCREEN(ScreenHandler_RightMenuUI, "RightMenuUI");

void ScreenHandler_RightMenuUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_RightMenuPanel", m_RightMenuPanel).Add("m_RoadsPanel", m_RoadsPanel);
  fields.Add("m_MiscPanel", m_MiscPanel).Add("m_ServicePanel", m_ServicePanel);
  fields.Add("m_RoadsBtn", m_RoadsBtn).Add("m_MiscBtn", m_MiscBtn).Add("m_ResourcesBtn", m_ResourcesBtn);
  fields.Add("m_ServiceBtn", m_ServiceBtn).Add("m_SafetyBtn", m_SafetyBtn).Add("m_WaterBtn", m_WaterBtn);
  fields.Add("m_PowerBtn", m_PowerBtn).Add("m_EducationAndHealthBtn", m_EducationAndHealthBtn);
  fields.Add("m_TechnologyBtn", m_TechnologyBtn).Add("m_CommercialBtn", m_CommercialBtn);
  fields.Add("m_DecorationBtn", m_DecorationBtn).Add("m_MonsterBtn", m_MonsterBtn);
  fields.Add("m_SpecialBtn", m_SpecialBtn).Add("m_CloseBGBtn", m_CloseBGBtn);
  fields.Add("TutorialArrowRoad", TutorialArrowRoad).Add("TutorialArrowRes", TutorialArrowRes);
  fields.Add("TutorialArrowService", TutorialArrowService).Add("TutorialArrowMisc", TutorialArrowMisc);
  fields.Add("TutorialArrowRoadBuild", TutorialArrowRoadBuild)
      .Add("TutorialArrowMonster", TutorialArrowMonster);
  fields.Add("TutorialArrowSpecial", TutorialArrowSpecial);
  fields.Action("ShowServicePanel", this, &ScreenHandler_RightMenuUI::ShowServicePanel);
  fields.Action("OnClickRightMenuIcon", this, &ScreenHandler_RightMenuUI::OnClickRightMenuIcon);
}

void ScreenHandler_RightMenuUI::OnScreenInit() {}
void ScreenHandler_RightMenuUI::OnScreenShow() {}
void ScreenHandler_RightMenuUI::OnScreenHide() {}
void ScreenHandler_RightMenuUI::OnUpdate() {}
bool ScreenHandler_RightMenuUI::HandleDeviceBack() {
  return true;
}

void ScreenHandler_RightMenuUI::ShowRoadsPanel(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowMiscPanel(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowResourcesBuildings(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowServiceBuildings(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowSafetyBuildings(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowWaterBuildings(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowPowerBuildings(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowEducationAndHealthBuildings(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowTechBuildings(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowCommercialBuildings(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowDecorationBuildings(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowMonsterBuildings(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowSpecialBuildings(engine::PointerEventData&, UI_Event&) {}
void ScreenHandler_RightMenuUI::ShowMiscPanel() {}
void ScreenHandler_RightMenuUI::ShowResourcesBuildings() {}
void ScreenHandler_RightMenuUI::ShowServiceBuildings() {}
void ScreenHandler_RightMenuUI::ShowRoadsPanel(bool bForceReInit) {
  (void)bForceReInit;
}
void ScreenHandler_RightMenuUI::ShowBuildsByType(int buildType) {
  (void)buildType;
}
void ScreenHandler_RightMenuUI::HideSubPanels() {}
void ScreenHandler_RightMenuUI::ShowServicePanel() {}
void ScreenHandler_RightMenuUI::OnClickRightMenuIcon() {}
ScreenHandler_BottomMenuUI* ScreenHandler_RightMenuUI::GetBottomUI() {
  return MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_BottomMenuUI>(true);
}
void ScreenHandler_RightMenuUI::RefreshUIForTutorial() {}
void ScreenHandler_RightMenuUI::ShowPanel(CanvasGroupRevealer* targetPanel) {
  (void)targetPanel;
}
void ScreenHandler_RightMenuUI::HideCloseBtn() {}
void ScreenHandler_RightMenuUI::CloseScreen() {}
void ScreenHandler_RightMenuUI::ShowCloseBtnForRightMenuPanel(CanvasGroupRevealer& panel) {
  (void)panel;
}
void ScreenHandler_RightMenuUI::ShowCloseBtnForRightMenuSubPanel(CanvasGroupRevealer& panel) {
  (void)panel;
}
