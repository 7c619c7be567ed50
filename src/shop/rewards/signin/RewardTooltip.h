#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class SceneObject;
}  // namespace engine
namespace TorvProtocol {
struct GeneralCardData;
}

// The small card that tells what a reward is, over the sign-in screens: it stands at the pressed reward and a
// full-screen button behind it takes it away again.
struct RewardTooltip {
  // Shows the card at the icon; for a reward also its name and description from its consumable row.
  void Show(const TorvProtocol::GeneralCardData* card, engine::SceneObject* icon);
  void Close();

  engine::Ref<engine::SceneObject> ToolTip;
  engine::Ref<engine::Button> TooltipButton;
  engine::Ref<engine::Label> TooltipName;
  engine::Ref<engine::Label> TooltipDes;
};
