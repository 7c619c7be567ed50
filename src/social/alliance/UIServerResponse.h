#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

// The older alliance panel's status box: a title and a message, both text keys shown in the current
// language, and a close button.
class UIServerResponse : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void OnSwitchStatus(bool shown);
  void OnSetTitleAsCreate();
  void OnSetTitleAsRecruit();
  void OnSetTitleAsLeave();
  void OnSetTitleAsJoin();
  // A key without a text leaves the message as it was.
  void OnUpdateMessageBox(std::string key, bool showCloseButton);

  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> message;
  engine::Ref<engine::SceneObject> closeButton;

 private:
  void SetTitle(std::string key);
};
