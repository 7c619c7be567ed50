#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine

// The road information bar of the bottom menu: the editing mode's hint and the cost or refund of the
// pending road change beside a gold icon.
class InfoBarUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  // A cost in gold, red when the player cannot pay it (a demolish refund keeps its colour); or "Max Level"
  // without the icon.
  void SetCost(int32_t cost, bool isMaxLv);

  engine::Ref<engine::Label> m_Message;
  engine::Ref<engine::UIImage> m_Image;
  engine::Ref<engine::Label> m_CostText;
  engine::Ref<engine::UIImage> m_CostImage;
};
