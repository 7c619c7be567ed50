#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;
class UI_Event;

// The screen behind the city's attack button: campaign, raids and events over a backdrop. Choosing the
// campaign or raids sets the battle mode and pushes that mode's panel onto a stack inside this screen; the
// back button pops it again, the close button closes every battle screen and goes back to the city. Raids
// open once the tutorial is done and the third section reached, outside the raid break, with the gold for
// one search and a key.
class ScreenHandler_SelectBattleModeUI : public ScreenHandlerUI5 {
 public:
  static constexpr int32_t kPvpOpenSection = 3;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnScreenShow() override;
  void OnScreenHide() override;
  bool HandleDeviceBack() override;

  void OnClickAttackIcon();
  void OnClickPvPBtn(engine::PointerEventData* eventData, UI_Event* event);
  void OnClickPveBtn(engine::PointerEventData* eventData, UI_Event* event);
  void OnClickEventsBtn();
  void OnClickBack();
  void OnClickCloseBtn();
  void PushPanel(CanvasGroupRevealer* panel);
  void CloseScreen();
  void DestroyPanel(CanvasGroupRevealer& panel);
  void SetCloseBtnVisible(bool visible);
  void UpdatePvpSearchCost(int32_t cost);
  void GotoShopBuyKeys();

  size_t StackSize() const { return m_PanelStack.size(); }

  engine::Ref<CanvasGroupRevealer> m_MainPanel, m_BGPanel, m_BackPanel;
  engine::Ref<engine::SceneObject> BtnPvp, BtnPve, BtnClose, PvpCost, PvpLock, TutorArrowPve, TitleText;
  engine::Ref<engine::Label> TxtPvpCost;
  engine::Ref<engine::UIImage> PvpImage;

 private:
  void OnClickPvP() { OnClickPvPBtn(nullptr, nullptr); }
  void OnClickPve() { OnClickPveBtn(nullptr, nullptr); }
  // The corner's back arrow: the panel on top leaves as its own back key has it leave, closing what it
  // opened (the campaign map its level list and details), and pops itself.
  void OnClickBackArrow();

  // The mode panels belong to their own screens, which may go before this one.
  void DropGonePanels();

  std::vector<engine::Ref<CanvasGroupRevealer>> m_PanelStack;
  engine::Ref<CanvasGroupRevealer> m_Closing;
};
