#pragma once

#include <memory>
#include <string>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class UIImage;
struct Sprite;
}  // namespace engine

// The shop's own message boxes: one with a title and a text and no buttons (the rules of the crates and
// packs), one with a title, a picture and two buttons whose actions the caller names. OnBuy opens the crate
// chosen on the crate tabs.
class ShopMSG : public engine::Component {
 public:
  TORV_NESTED_ENUM(MessageTypes, int32_t, None = 0, NoButtonsBox = 1, DoubleButtonsAndImageBox = 2);

  struct NoButtonsMessage {
    engine::Ref<engine::SceneObject> window;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> description;
    void Describe(engine::Fields& fields);
  };
  struct TwoButtonsAndImageMessage {
    engine::Ref<engine::SceneObject> window;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::UIImage> image;
    engine::Ref<engine::Button> positive;
    engine::Ref<engine::Label> positiveLabel;
    engine::Ref<engine::Button> negative;
    engine::Ref<engine::Label> negativeLabel;
    void Describe(engine::Fields& fields);
  };

  // The last one created.
  static ShopMSG* Instance();

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  // An empty title or message leaves the window's own.
  void OnDisplayMessageBoxNoButtons(const std::string& title, const std::string& message);
  // A button whose action or receiver is missing keeps what it did and logs why.
  void OnDisplayMessageBoxTwoButtonsAndImage(
      const std::string& title, std::shared_ptr<engine::Sprite> image, const std::string& positiveLabel,
      const std::string& negativeLabel, const std::string& positiveAction, const std::string& negativeAction,
      engine::Ref<engine::Component> positiveReceiver, engine::Ref<engine::Component> negativeReceiver);
  void OnBuy();
  void OnCancel();

  MessageTypes messageType = MessageTypes::None;
  NoButtonsMessage noButtonsMessage;
  TwoButtonsAndImageMessage twoButtonsAndImageMessage;
  engine::Ref<engine::SceneObject> ActiveBox;

 private:
  void Show(const engine::Ref<engine::SceneObject>& window);
};
