#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class SceneObject;
}  // namespace engine

// A button showing a number of stars, as the item sort panel lists them; pressing it only logs its label.
class StarSelectSlot : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  // The slot's own button and the label named "Text" under it, found on first use.
  engine::Button* Button();
  engine::Label* Text();
  // Shows the first StarCount stars of the row and hides the rest; the callback is not used.
  void SetData(int StarCount, std::function<void()> StaronClick = {});
  void OnClickStar();

  engine::Ref<engine::Button> m_button;
  engine::Ref<engine::Label> m_Namtext;
  engine::Ref<engine::SceneObject> m_StarGridLayoutGroup;
};
