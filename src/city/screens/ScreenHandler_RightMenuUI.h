#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
struct PointerEventData;
class SceneObject;
class UIImage;
}  // namespace engine

class CanvasGroupRevealer;
class RoadsUIController;
class ScreenHandler_BottomMenuUI;
class UI_Event;

// The build menu at the right edge: roads, misc, resources and service. Roads puts the city into road
// editing with the bottom menu's road information bar; every other category closes the menu and opens the
// bottom build list on its buildings. The tutorial greys and lets through its buttons step by step.
class ScreenHandler_RightMenuUI : public ScreenHandlerUI5 {
 public:
  // The mission menu types that a mission's go-to-building action asks for.
  enum BUILDING_MENU_TYPE : int {
    CITY_HALL = 0,
    RESOURCES = 1,
    SERVICES = 2,
    MONSTER = 6,
    COMMERCIAL = 7,
    TECHNOLOGY = 8,
    DECORATION = 9,
    SPECIAL = 10,
  };

  void Describe(engine::Fields& fields) override;

  void OnScreenInit() override;
  void OnScreenShow() override;
  void OnScreenHide() override;
  void OnMainPanelClose(CanvasGroupRevealer& revealer) override { (void)revealer; }
  void OnUpdate() override;
  // Hides the information bar's close button and the menu; the key goes no further.
  bool HandleDeviceBack() override;

  // Category taps. The misc, resources and service forms are also called from code, without a tap.
  void ShowRoadsPanel(engine::PointerEventData& data, UI_Event& event);
  void ShowMiscPanel(engine::PointerEventData& data, UI_Event& event);
  void ShowResourcesBuildings(engine::PointerEventData& data, UI_Event& event);
  void ShowServiceBuildings(engine::PointerEventData& data, UI_Event& event);
  void ShowSafetyBuildings(engine::PointerEventData& data, UI_Event& event);
  void ShowWaterBuildings(engine::PointerEventData& data, UI_Event& event);
  void ShowPowerBuildings(engine::PointerEventData& data, UI_Event& event);
  void ShowEducationAndHealthBuildings(engine::PointerEventData& data, UI_Event& event);
  void ShowTechBuildings(engine::PointerEventData& data, UI_Event& event);
  void ShowCommercialBuildings(engine::PointerEventData& data, UI_Event& event);
  void ShowDecorationBuildings(engine::PointerEventData& data, UI_Event& event);
  void ShowMonsterBuildings(engine::PointerEventData& data, UI_Event& event);
  void ShowSpecialBuildings(engine::PointerEventData& data, UI_Event& event);
  void ShowMiscPanel();
  void ShowResourcesBuildings();
  void ShowServiceBuildings();

  // Opens the road panel and road editing (the flag changes nothing).
  void ShowRoadsPanel(bool bForceReInit);
  // Opens the build list of a mission menu type.
  void ShowBuildsByType(int buildType);
  // Leaves road editing, closes the menu and gives the city back its traffic and its corner groups.
  void HideSubPanels();
  void ShowServicePanel();
  // Shows the menu when its panel is hidden, else hides it.
  void OnClickRightMenuIcon();
  // The bottom build menu, made when missing, shown.
  ScreenHandler_BottomMenuUI* GetBottomUI();
  void RefreshUIForTutorial();
  // Shows one sub-panel (or none) and marks its category button.
  void ShowPanel(CanvasGroupRevealer* targetPanel);
  void HideCloseBtn();
  void CloseScreen();
  void ShowCloseBtnForRightMenuPanel(CanvasGroupRevealer& panel);
  void ShowCloseBtnForRightMenuSubPanel(CanvasGroupRevealer& panel);

  engine::Ref<CanvasGroupRevealer> m_RightMenuPanel;
  engine::Ref<CanvasGroupRevealer> m_RoadsPanel;
  engine::Ref<CanvasGroupRevealer> m_MiscPanel;
  engine::Ref<CanvasGroupRevealer> m_ServicePanel;
  engine::Ref<engine::SceneObject> m_RoadsBtn;
  engine::Ref<engine::SceneObject> m_MiscBtn;
  engine::Ref<engine::SceneObject> m_ResourcesBtn;
  engine::Ref<engine::SceneObject> m_ServiceBtn;
  engine::Ref<engine::SceneObject> m_SafetyBtn;
  engine::Ref<engine::SceneObject> m_WaterBtn;
  engine::Ref<engine::SceneObject> m_PowerBtn;
  engine::Ref<engine::SceneObject> m_EducationAndHealthBtn;
  engine::Ref<engine::SceneObject> m_TechnologyBtn;
  engine::Ref<engine::SceneObject> m_CommercialBtn;
  engine::Ref<engine::SceneObject> m_DecorationBtn;
  engine::Ref<engine::SceneObject> m_MonsterBtn;
  engine::Ref<engine::SceneObject> m_SpecialBtn;
  engine::Ref<engine::Button> m_CloseBGBtn;
  engine::Ref<engine::SceneObject> TutorialArrowRoad;
  engine::Ref<engine::SceneObject> TutorialArrowRes;
  engine::Ref<engine::SceneObject> TutorialArrowService;
  engine::Ref<engine::SceneObject> TutorialArrowMisc;
  engine::Ref<engine::SceneObject> TutorialArrowRoadBuild;
  engine::Ref<engine::SceneObject> TutorialArrowMonster;
  engine::Ref<engine::SceneObject> TutorialArrowSpecial;
  // Set from the bottom build menu at run time.
  engine::Ref<CanvasGroupRevealer> m_RoadInfoPanel;
  engine::Ref<engine::Button> m_CloseInfoBarBtn;
  RoadsUIController* m_RoadsUIController = nullptr;
  // In button order: roads, misc, none (resources has no panel), service.
  std::vector<engine::Ref<CanvasGroupRevealer>> m_AllPanels;
  std::vector<engine::Ref<engine::UIImage>> m_AllBtnImgs;

 private:
  // Closes the menu and opens one list of the bottom build menu.
  void OpenList(void (ScreenHandler_BottomMenuUI::*show)());
};
