/*
 * Adds selection, dropping, hovering and a close button to the basic monster preview. Pointer
 * events are passed on as events that carry this preview, so one listener can serve several of
 * them. The base class loads the model and then calls the handler installed in Init, which turns
 * the model, gives it to the drag area and fills in the name.
 */
#include "collection/preview/MonsterGridPreviewController.h"

#include <cmath>

#include "battle/agents/SovoAILibOstraAgent_Monster.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/preview/DragUIModer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(MonsterGridPreviewController);

namespace {

// The loaded model turns round to face the preview's camera.
constexpr float kFacingViewer = 180.0f;

}  // namespace

void MonsterGridPreviewController::Describe(engine::Fields& fields) {
  MonsterPreviewController::Describe(fields);
  fields.Add("m_SelectedBorder", m_SelectedBorder)
      .Add("m_SelectedBorderImage", m_SelectedBorderImage)
      .Add("m_DragUI", m_DragUI)
      .Add("TextMonName", TextMonName)
      .Add("BtnClose", BtnClose);
  fields.Action("OnButtonClicked", this, &MonsterGridPreviewController::OnButtonClicked);
  fields.Action("OnClickClose", this, &MonsterGridPreviewController::OnClickClose);
}

void MonsterGridPreviewController::OnCreate() {
  // The base calls the virtual Init, so the button and the load handler are already set up when
  // the border is prepared below.
  MonsterPreviewController::OnCreate();
  if (m_SelectedBorder) {
    if (!m_SelectedBorderImage) m_SelectedBorderImage = m_SelectedBorder->GetComponent<engine::UIImage>();
    m_SelectedBorder->Init();
  }
  Deselect();
}

void MonsterGridPreviewController::Init() {
  MonsterPreviewController::Init();
  if (auto* button = GetComponent<engine::Button>()) {
    // Init can run again; removing the binding first keeps one tap from raising the event twice.
    button->OnClick.Remove(this, &MonsterGridPreviewController::OnButtonClicked);
    button->OnClick.Add(this, &MonsterGridPreviewController::OnButtonClicked);
  } else {
    DebugUtils::Warning("Button component not found. Please fix in editor.");
  }
  // The base class calls this at the end of a load, when the model is on its layer and the camera
  // has been placed.
  m_LoadMonsterHandle = [this](engine::SceneObject& go) { LoadMonsterFinishHandle(go); };
}

void MonsterGridPreviewController::DoUpdate() {
  MonsterPreviewController::DoUpdate();
  if (!m_SelectedBorder || m_SelectedBorder->IsHidden() || !m_SelectedBorderImage) return;
  // The sine's range of -1 to 1 is moved to 0 to 1: a sine of 0 gives an alpha of 0.5. At 8
  // radians a second one pulse takes about 0.79 seconds.
  const float alpha = (std::sin(GetTime().Now() * kPulseSpeed) + 1) * 0.5f;
  m_SelectedBorderImage->SetColor(engine::Color(1, 1, 1, alpha));
}

void MonsterGridPreviewController::Select() {
  if (m_SelectedBorder) m_SelectedBorder->ShowPanel();
}

void MonsterGridPreviewController::Deselect() {
  if (m_SelectedBorder) m_SelectedBorder->HidePanel();
}

bool MonsterGridPreviewController::IsSelected() const {
  // A border that is missing counts as not selected, and Select and Deselect then do nothing.
  return m_SelectedBorder && m_SelectedBorder->IsShown();
}

void MonsterGridPreviewController::OnButtonClicked() {
  OnPreviewClicked.Raise(*this);
}

// The event tells where the drop landed, not what was dropped; a listener has to know the dragged
// monster itself.
void MonsterGridPreviewController::OnDrop(engine::PointerEventData&) {
  OnMonsterDroppedIntoPreview.Raise(*this);
}

void MonsterGridPreviewController::OnPointerEnter(engine::PointerEventData&) {
  OnMonsterHoveredOverPreview.Raise(*this);
}

void MonsterGridPreviewController::OnPointerExit(engine::PointerEventData&) {
  OnMonsterHoveredOffPreview.Raise(*this);
}

void MonsterGridPreviewController::OnClickClose() {
  if (m_Revealer) m_Revealer->HidePanel();
  // The monster screen may not be among the open menus, so the title is touched only when the
  // lookup finds it.
  if (auto* management = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MonsterManagementUI>())
    management->ShowHideTitlePanel(true);
}

void MonsterGridPreviewController::LoadMonsterFinishHandle(engine::SceneObject& go) {
  go.SetLocalEulerAngles({0, kFacingViewer, 0});
  if (m_DragUI) {
    m_DragUI->m_Model = &go;
    // The drag area keeps the agent it once found. Clearing it makes the next tap look on the new
    // model instead of using the previous one's agent.
    m_DragUI->m_modelAgent = nullptr;
  }
  const SovoAILibOstraAgent* agent = go.GetComponent<SovoAILibOstraAgent>();
  if (!agent || !TextMonName) return;
  // The nickname comes from the player's own monsters, found by the id the agent carries, so a
  // model outside that collection sets no name here.
  if (std::shared_ptr<MonsterInfo> mine =
          MonsterInfoLibrary::instance().GetMyMonsterInfoById(agent->IdWithinAIType()))
    ShowText(TextMonName.Get(), mine->Nickname());
}
