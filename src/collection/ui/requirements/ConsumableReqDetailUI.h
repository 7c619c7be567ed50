#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class Consumable;

// The requirement detail: an item's icon, name and description and the campaign levels that drop it, as
// go-to links that take the player there.
class ConsumableReqDetailUI : public engine::Component {
 public:
  // Campaign level id -> the reward ids it gives.
  using LevelDrops = base::OrderedMap<std::string, std::vector<int32_t>>;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void SetConsumable(std::shared_ptr<Consumable> consumable);
  void AddScreenToCloseOnGoto(ScreenHandlerUIBase* screen);
  void ClearScreenToClose(engine::SceneObject* gotoLink);

  // The levels whose rewards drop the item, in the order found, without the two opening levels and without
  // sections numbered 1000 or more; at most `links` of them.
  static std::vector<std::string> GotoLevels(int32_t consumableId, const LevelDrops& drops, size_t links);

  engine::Ref<engine::UIImage> m_Icon;
  engine::Ref<engine::Label> m_ReqName;
  engine::Ref<engine::Label> m_ReqDesc;
  std::shared_ptr<Consumable> m_Consumable;
  std::string m_ReqNameText;
  std::string m_ReqDescText;
  std::vector<engine::Ref<engine::SceneObject>> m_GotoLocationPveUIs;
};

// The screen of the requirement detail; closing it starts hiding the panel.
class ScreenHandler_ConsumableReqDetailUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override { ScreenHandlerUI5::OnScreenInit(); }
  void OnScreenClose(bool destroy) override;
  // The back key closes the detail while it shows; the screen stands ready but hidden from its first use
  // on, and then leaves the key to the screens below.
  bool HandleDeviceBack() override;
  // The close button and the dimmed backdrop.
  void OnClickClose();

  engine::Ref<ConsumableReqDetailUI> m_ConsumableReqDetailUI;
};
