// The tutorial's one command: the step the server keeps for the next login.

#include "collection/model/CardManager.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "protocol/session/ProfileCommands.h"

void NetworkGame::RequestSetTutorialStep(int32_t step) {
  auto command = MakeRequest<TorvProtocol::R_SetTutorialStep>(&ResponseSetTutorialStep);
  command->cStep = step;
  Queue(command);
}

void NetworkGame::ResponseSetTutorialStep(TorvRequest& request) {
  auto& command = As<TorvProtocol::R_SetTutorialStep>(request);
  // A refusal is only logged: the tutorial has moved on either way.
  if (command.sStatus != 1)
    DebugUtils::Log("Set Tutorial Step  Error!!! Step: " + std::to_string(command.cStep));
  // A step that grants something sends the new totals and cards.
  if (command.sRes) SetResources(*command.sRes);
  for (const TorvProtocol::GeneralCardData& card :
       command.sCard.value_or(std::vector<TorvProtocol::GeneralCardData>{}))
    CardManager::Instance().AddCards(card);
}

// The device's push token; the reply carries nothing the client reads.
void NetworkGame::RequestSetPushToken(const std::string& token) {
  auto command = MakeRequest<TorvProtocol::R_SetPushToken>(&ResponseSetPushToken);
  command->cOsType = "2";
  command->cDeviceToken = token;
  Queue(command);
}

void NetworkGame::ResponseSetPushToken(TorvRequest&) {}
