// The tutorial's one command: the step the server keeps for the next login.

#include "net/facade/NetworkGame.h"
#include "protocol/session/ProfileCommands.h"

void NetworkGame::RequestSetTutorialStep(int32_t step) {
  auto command = MakeRequest<TorvProtocol::R_SetTutorialStep>(&ResponseSetTutorialStep);
  command->cStep = step;
  Queue(command);
}

void NetworkGame::ResponseSetTutorialStep(TorvRequest& request) {
  auto& command = As<TorvProtocol::R_SetTutorialStep>(request);
  // A step that grants something sends the new totals.
  if (command.sRes) SetResources(*command.sRes);
}

// The device's push token; the reply carries nothing the client reads.
void NetworkGame::RequestSetPushToken(const std::string& token) {
  auto command = MakeRequest<TorvProtocol::R_SetPushToken>(&ResponseSetPushToken);
  command->cOsType = "2";
  command->cDeviceToken = token;
  Queue(command);
}

void NetworkGame::ResponseSetPushToken(TorvRequest&) {}
