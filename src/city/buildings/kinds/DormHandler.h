#pragma once

#include "city/buildings/BuildingHandler.h"
#include "engine/scene/Ref.h"

class ScreenHandler_FeedbackUI;

// The monster dorm: it caps the monsters' levels, and keeps a bubble with a monster icon over itself that
// opens the monster management screen, hidden while the player places a new building, looks at a buff
// generator, visits another city, or while the dorm is not working or waits to be unveiled.
class DormHandler : public BuildingHandler {
 public:
  void OnUpdate() override;
  void OnDestroy() override;

  // Whether the bubble belongs on screen this frame.
  bool WantsMonsterIcon() const;
  void ShowMonsterIcon();
  void HideMonsterIcon();
  void ClickIcon();
  bool IconShown() const { return m_IconShown; }
  // The bubble, once made; it stays while hidden.
  ScreenHandler_FeedbackUI* IconPanel() const;

 private:
  bool m_IconShown = false;
  engine::Ref<ScreenHandler_FeedbackUI> m_IconUIHandler;
};
