#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Label;
}
class CanvasGroupRevealer;
class MonsterDetailController;
class MonsterGridPreviewController;
class MonsterInfo;

// The screen that hosts the monster detail page. Openers show its detail panel after handing the
// controller its list; a close leaves it, disabled, for the next opening. The back key is not its own: the
// management screen that owns the family takes it.
class MonsterDetailUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  CloseAction GetCloseAction() override { return CloseAction::Disable; }
  DisableMode GetDisableMode() override { return DisableMode::SetScale; }
  bool HandleDeviceBack() override { return false; }

  engine::Ref<CanvasGroupRevealer> m_MonsterDetailPanel;
  engine::Ref<MonsterDetailController> m_MonsterDetailController;
};

// The detail page's live model, in a screen of its own so that it stands over the page's background. It
// belongs to the page, so while the management screen is up the back key passes it by to that screen,
// which closes the family; without it the back key closes the model's screen.
class MonsterDetail3DPreviewUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  bool HandleDeviceBack() override;

  engine::Ref<CanvasGroupRevealer> m_PreviewPanel;
  engine::Ref<MonsterGridPreviewController> m_MonsterGridPreviewController;
};

// A monster's name on a label of its own object.
class MonsterNameUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void SetMonster(const MonsterInfo& monster);

 private:
  engine::Ref<engine::Label> m_Text;
};
