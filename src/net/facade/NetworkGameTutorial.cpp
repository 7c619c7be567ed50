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
