#pragma once

#include <cstdint>
#include <vector>

#include "city/buildings/GemFactoryManager.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Canvas;
class Label;
struct PointerEventData;
class SceneObject;
}  // namespace engine
class GemFactorySlotCtrl;
class UI_Event;

// The gem factory screen: the eighteen gems the factory may make (those its level has not opened are
// locked), its five slots, a short note on the gem pressed and buttons to the player's other factories. A
// first press on a gem selects it and shows its note; a press on the selected gem makes one in the first
// empty slot, and a small gem flies there.
class ScreenHandler_GemFactoryUI : public ScreenHandlerUI5 {
 public:
  static constexpr int kCellCount = 18;
  // How long the gem note stays up by itself.
  static constexpr float kInfoSeconds = 2;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnUpdate() override;
  // The back key closes the screen as the close button does.
  bool HandleDeviceBack() override;

  void Init(int32_t bUId);
  void SelectCell(int idx);
  void InitGemCells();
  void InitGemSlots();
  void ShowInfo();
  void CreateGemFlyIcon(engine::SceneObject& cell, int to, int32_t consumableId);

  void OnClickGemCell(engine::PointerEventData& data, UI_Event& hub);
  void OnPointerUpGemCell(engine::PointerEventData& data, UI_Event& hub);
  void OnPointerDownGemCell(engine::PointerEventData& data, UI_Event& hub);
  void OnClickPrevious();
  void OnClickNext();
  void OnClickClose();
  void OnClickInfo();
  // A press on the cell of that index: select it, or make its gem when it is already selected.
  void PressCell(int idx);

  int32_t BUId() const { return m_BUId; }
  GemFactoryData* CurGemFactoryData() const;
  int SelGemCellIdx() const { return m_SelGemCellIdx; }
  bool InfoShown() const;

  engine::Ref<engine::SceneObject> MainCanvas;
  engine::Ref<engine::Label> TxtBuildingName;
  std::vector<engine::Ref<engine::SceneObject>> GemCells;
  std::vector<engine::Ref<GemFactorySlotCtrl>> GemSlots;
  engine::Ref<engine::SceneObject> GemInfo;
  engine::Ref<engine::Label> TxtGemName;
  engine::Ref<engine::Label> TxtGemNum;
  engine::Ref<engine::Label> TxtTimeNeed;
  engine::Ref<engine::Button> BtnPrevious;
  engine::Ref<engine::Button> BtnNext;
  engine::Ref<engine::SceneObject> TutorGemFinger;
  engine::Ref<engine::SceneObject> TutorCloseFinger;
  int32_t ClickItemSound = 0;

 private:
  int32_t m_BUId = 0;
  int m_SelGemCellIdx = -1;
  bool m_TimerOn = false;
  float m_Timer = 0;
  int m_DownCellIdx = -1;
};
