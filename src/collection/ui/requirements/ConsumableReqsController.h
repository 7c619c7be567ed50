#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Ref.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Button;
class Label;
class Slider;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;
class Consumable;
class ConsumableReqsController;

// One item an upgrade asks for: its icon, held against needed, a bar and an information panel. A fixed
// entry of a panel is filled by SetConsumableReq; a row of a scrolling list by OnUpdateInfo, from the panel
// its list template names. A press either tells the subscriber (the panel, or the screen that owns the
// list template) or, with none, opens the requirement detail screen for the item.
class ConsumableReqUI : public ScrollListItem {
 public:
  using OnConsumableReqUIEventHandler = base::Event<ConsumableReqUI&>;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  // Shows the item and the count needed; true when the player holds enough.
  bool SetConsumableReq(std::shared_ptr<Consumable> consumable, int32_t countReq);
  void OnUpdateInfo(int index) override;
  void OnButtonClicked();
  void onMaskButtonClicked();
  // Makes the requirement detail screen the first time an entry needs it.
  void InitConsumableReqDetailUI();

  engine::Ref<engine::UIImage> m_Icon;
  engine::Ref<engine::Label> m_CountText;
  engine::Ref<engine::Slider> m_ReqBar;
  engine::Ref<engine::UIImage> m_ReqBarFillImg;
  engine::Ref<CanvasGroupRevealer> m_HiddenInfoPanel;
  engine::Ref<engine::Label> m_ReqName;
  engine::Ref<engine::Label> m_ReqDesc;
  engine::Ref<engine::Button> m_Button;
  std::shared_ptr<Consumable> m_Consumable;
  int32_t countReq = 0;
  OnConsumableReqUIEventHandler OnClicked;
  engine::Ref<ConsumableReqsController> m_Controller;
  engine::Ref<engine::Button> m_maskButton;
  std::string m_ReqNameText;
  std::string m_ReqDescText;

 private:
  // Icon, count, bar and fill colour for `held` of `needed`.
  void ShowCounts(const Consumable& consumable, int32_t needed);
};

// A panel of requirement entries: its fixed entries, filled in order, and the data of a scrolling list
// whose rows read it back by index. Screens clear it and add their requirements on every refresh.
class ConsumableReqsController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  void ClearReqs();
  // Fills the next fixed entry; true when the player holds enough. Past the last entry: an error, false.
  bool AddRequirement(int32_t consumableId, int32_t count);
  // As AddRequirement, and also lists the item for the scrolling list. Past the last entry the item is
  // neither shown nor listed, but still compared with what the player holds.
  bool AddRequirementForScrollView(int32_t consumableId, int32_t count);
  // Toggles the pressed entry's information and starts hiding every other's.
  void OnConsumableUIClicked(ConsumableReqUI& ui);

  // The fixed entries, looked up among the panel's children again while there are none.
  const std::vector<engine::Ref<ConsumableReqUI>>& ConsumableReqUIs();

  std::vector<std::shared_ptr<Consumable>> m_ConsumableList;
  std::vector<int32_t> m_Count;
  std::vector<engine::Ref<ConsumableReqUI>> m_consumableReqUIs;
  int32_t m_CurrIdx = 0;

 private:
  // Fills fixed entry m_CurrIdx and moves on; the entry's answer.
  bool FillNext(const std::shared_ptr<Consumable>& consumable, int32_t count);
};
