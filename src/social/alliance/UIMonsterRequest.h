#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class InputField;
class Label;
}  // namespace engine

namespace TorvProtocol {
struct R_AllianceRequestReinforcement;
}

// Asking the alliance for a reinforcement monster with a short message. The main screen opens it when the
// player holds no borrowed monster; the request becomes an entry of the alliance chat.
class UIMonsterRequest : public ScreenHandlerUI5 {
 public:
  static constexpr int kMessageLimit = 140;
  // Statuses of the request's reply.
  static constexpr int32_t kRequested = 1;
  static constexpr int32_t kAlreadyBorrowing = 2;

  void Describe(engine::Fields& fields) override;
  void OnUpdate() override;

  // The request button is usable exactly while the message holds a character.
  void OnCheckForText();
  void RequestReinforcementRequest();
  void Response_ReinforcementRequested(TorvProtocol::R_AllianceRequestReinforcement& reply);
  void OnClickClose();

  engine::Ref<engine::Label> descriptionText;
  engine::Ref<engine::InputField> descriptionInput;
  engine::Ref<engine::Button> requestButton;

 private:
  bool m_Started = false;
};
