#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Label;
class SceneObject;
struct Template;
}  // namespace engine
namespace TorvProtocol {
struct R_AllianceGetInfo;
struct R_AllianceGetReinforecementInfo;
}  // namespace TorvProtocol
class BuildingHandler;
class CanvasGroupRevealer;

// The small screen over the selected building: its name and level, and one row of round action buttons
// (information, upgrade, collect, finish now, cancel, and the monster and gem workshop actions). The
// selection decides which buttons there are and what they do; this screen makes them, lays them out,
// greys the finish-now button the player cannot pay for and asks the alliance whether a monster can be
// requested at all.
class ScreenHandler_StructurePopupUI : public ScreenHandlerUI5 {
 public:
  using ScreenHandler_StructurePopupUIEventHandler = base::Event<ScreenHandler_StructurePopupUI&>;
  using Action = std::function<void(BuildingHandler*)>;

  static constexpr float BUTTON_WIDTH = 64;
  static constexpr float BUTTON_SPACING = 64;
  static constexpr float BUTTON_HEIGHT = 64;
  static constexpr const char* kButtonTemplatePath = "Prefabs/StructurePopupBtn";

  // The live popup comes and goes with these; the main screen keeps track of it.
  static inline ScreenHandler_StructurePopupUIEventHandler OnInitialized;
  static inline ScreenHandler_StructurePopupUIEventHandler OnDestroyed;

  void Describe(engine::Fields& fields) override;
  void OnDestroy() override;
  void OnScreenInit() override;
  void OnScreenShow() override;
  void OnScreenHide() override;
  // Lets the selected building go, which clears this popup too.
  bool HandleDeviceBack() override;

  // One button whose tap runs `callback` with `building`.
  void AddButton(ePopupButton type, Action callback, BuildingHandler* building);
  // The title: the name and "(Lv N)", the level at least 1; `enable` switches the title on or off.
  void SetText(bool enable, const std::string& name, int level);
  // Hidden at once, with no buttons and no title.
  void Reset();
  void ArrangeButtons();
  void DestroyButtons();

  static std::string GetText(ePopupButton type);
  static std::string GetIconName(ePopupButton type);
  // The collect button's icon names the resource of the building id; empty for any other building.
  static std::string CollectIconName(int32_t buildingId);
  // Whether the button's tutorial arrow shows at the tutorial step.
  static bool ShowsArrow(ePopupButton type, int step);
  // Where the i-th of n buttons rests, left to right.
  static float ButtonX(int i, int n);

  // Greys the request-monster button; a tap on it then only says why.
  void OnDisableTheRequestingMonsterButton(const std::string& msgID);
  void Response_AllianceGetInfo(TorvProtocol::R_AllianceGetInfo& reply);
  void Response_GetReinforecementInfo(TorvProtocol::R_AllianceGetReinforecementInfo& reply);

  const std::vector<engine::Ref<CanvasGroupRevealer>>& ButtonInstances() const { return m_ButtonInstances; }
  engine::SceneObject* RequestMonsterButton() const { return neoButtonObject.Get(); }

  engine::Ref<CanvasGroupRevealer> m_MainPanel;
  engine::Ref<engine::Label> m_BuildingName;

 private:
  // Greys or restores the finish-now button by what the player's diamonds buy.
  void RefreshInstantFinish(engine::SceneObject& button, const BuildingHandler& building);
  void StartRequestMonsterCheck();

  const engine::Template* m_ButtonTemplate = nullptr;
  std::vector<engine::Ref<CanvasGroupRevealer>> m_ButtonInstances;
  engine::Ref<engine::SceneObject> neoButtonObject;
};
