#pragma once

#include "base/Event.h"
#include "collection/preview/MonsterPreviewController.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Label;
class UIImage;
}  // namespace engine
class DragUIModer;

// A monster preview that takes part in editing a team: it can be tapped, selected with a pulsing border,
// takes monsters dropped on it and tells when a dragged monster passes over it. The loaded model faces the
// viewer and is handed to the drag area that turns it.
class MonsterGridPreviewController : public MonsterPreviewController,
                                     public engine::DropHandler,
                                     public engine::PointerEnterHandler,
                                     public engine::PointerExitHandler {
 public:
  using MonsterGridPreviewControllerClicked = base::Event<MonsterGridPreviewController&>;

  // How fast the selected border pulses, in radians a second.
  static constexpr float kPulseSpeed = 8.0f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void Init() override;
  void DoUpdate() override;
  void OnDrop(engine::PointerEventData& data) override;
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;

  void Select();
  void Deselect();
  bool IsSelected() const;
  void OnButtonClicked();
  // Hides the preview and gives the monster screen its title back.
  void OnClickClose();
  // The load handler: the model turns to face the viewer and goes to the drag area.
  void LoadMonsterFinishHandle(engine::SceneObject& go);

  MonsterGridPreviewControllerClicked OnPreviewClicked;
  MonsterGridPreviewControllerClicked OnMonsterDroppedIntoPreview;
  MonsterGridPreviewControllerClicked OnMonsterHoveredOverPreview;
  MonsterGridPreviewControllerClicked OnMonsterHoveredOffPreview;
  engine::Ref<CanvasGroupRevealer> m_SelectedBorder;
  engine::Ref<engine::UIImage> m_SelectedBorderImage;
  engine::Ref<DragUIModer> m_DragUI;
  engine::Ref<engine::Label> TextMonName;
  engine::Ref<engine::Button> BtnClose;
};
