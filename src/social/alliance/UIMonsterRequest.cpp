/*
 * Lets the player write a message asking the alliance for reinforcement and sends it. The send
 * button follows the text field, and the server's status decides what happens next: an accepted
 * request keeps the screen open, any other status hides it.
 */
#include "social/alliance/UIMonsterRequest.h"

#include <memory>

#include "city/screens/ScreenHandler_StructurePopupUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "foundation/DebugUtils.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/AllianceCommands.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(UIMonsterRequest);
TORV_SCREEN(UIMonsterRequest, "UIMonsterRequest");

namespace {

const engine::Color kRequestLog = engine::Color::Hex(0xFFD35C);

}  // namespace

// The inherited fields are registered first. Actions are bound by the given strings, so renaming a
// method does not change the name it is known by.
void UIMonsterRequest::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  using S = UIMonsterRequest;
  fields.Add("descriptionText", descriptionText)
      .Add("descriptionInput", descriptionInput)
      .Add("requestButton", requestButton);
  fields.Action("OnCheckForText", this, &S::OnCheckForText);
  fields.Action("RequestReinforcementRequest", this, &S::RequestReinforcementRequest);
  fields.Action("OnClickClose", this, &S::OnClickClose);
}

// The first frame limits the message and wires its changes to the button's check.
void UIMonsterRequest::OnUpdate() {
  // The method is called repeatedly, and this flag keeps the limit and the listener from being set
  // up more than once.
  if (m_Started) return;
  m_Started = true;
  if (descriptionInput) {
    descriptionInput->SetCharacterLimit(kMessageLimit);
    descriptionInput->OnValueChanged.Add(this, [this](const std::string&) { OnCheckForText(); });
  }
  // No change event has come from the field yet, so the button's starting state is set here.
  OnCheckForText();
}

void UIMonsterRequest::OnCheckForText() {
  if (!requestButton) return;
  requestButton->SetInteractable(descriptionInput && !descriptionInput->Text().empty());
}

void UIMonsterRequest::RequestReinforcementRequest() {
  const std::string message = descriptionInput ? descriptionInput->Text() : std::string();
  // Tested again because the action is registered by name and does not itself depend on the button
  // being enabled.
  if (message.empty()) {
    DebugUtils::LogWithColor("Alliance::A reinforcement request needs a message", kRequestLog);
    return;
  }
  auto request = std::make_shared<TorvProtocol::R_AllianceRequestReinforcement>();
  request->cDesc = message;
  // The answer may come after the screen is gone; the reference is tested before the handler is
  // called.
  engine::Ref<UIMonsterRequest> self(this);
  request->m_pFunc = [self](TorvRequest& reply) {
    if (self)
      self->Response_ReinforcementRequested(
          dynamic_cast<TorvProtocol::R_AllianceRequestReinforcement&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(request, true);
}

// An accepted request returns before HideScreen, while the other cases break and reach it. An
// existing loan is explained to the player in a message box; the remaining statuses are just
// logged.
void UIMonsterRequest::Response_ReinforcementRequested(TorvProtocol::R_AllianceRequestReinforcement& reply) {
  switch (reply.sStatus) {
    case kRequested:
      // The building's action popup goes; the request screen stays for another look.
      if (auto* popup = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_StructurePopupUI>(true))
        popup->Reset();
      return;
    case kAlreadyBorrowing:
      MsgBox::Instance().OpenPopupMsg(TextManager::GetInstance().GetText("Warning_OneBorrowedMonster"));
      break;
    default:
      // Not in an alliance (3) or asked again too soon (4): nothing to tell the player.
      DebugUtils::LogWithColor("Alliance::Reinforcement request refused: " + std::to_string(reply.sStatus),
                               kRequestLog);
      break;
  }
  HideScreen();
}

void UIMonsterRequest::OnClickClose() {
  HideScreen();
}
