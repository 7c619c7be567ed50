#pragma once

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
}

class CanvasGroupRevealer;

// A panel of quest progress that slides in as one animated panel and closes with its button. Nothing in the
// game opens it yet.
class ScreenHandler_QuestProgressUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnClickClose();

  engine::Ref<CanvasGroupRevealer> m_MainPanel;
  engine::Ref<engine::Button> BtnClose;
};
