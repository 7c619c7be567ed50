#pragma once

#include "ui/ScreenHandlerUIBase.h"

// The maker's logo, shown over the first scene while the game starts.
class ScreenHandler_OrvaneLogoUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;

  engine::Ref<CanvasGroupRevealer> m_MainPanel;
};
