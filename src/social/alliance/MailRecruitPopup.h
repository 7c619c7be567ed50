#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class InputField;
class Label;
}  // namespace engine

// The message popup of the older alliance panel: a recruiting post for the alliance, or, with the mail
// title, a message no command sends. The panel also shows it as its application box, with its own title.
// Each showing starts with an empty message.
class MailRecruitPopup : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

  // The popup that woke last, while it exists.
  static MailRecruitPopup* Instance();

  void OnSetIsMail(bool mail);
  // The recruiting message to send, taken out of the popup, which then hides; nothing as mail (no mail is
  // sent from here) or when the message is empty.
  std::optional<std::string> TakeRecruitMessage();
  std::string Message() const;

  engine::Ref<engine::InputField> textMessageInput;
  engine::Ref<engine::Label> popupTitle;
  bool isMail = false;
  std::string TITLE_MAIL;
  std::string TITLE_RECRUIT;
};
