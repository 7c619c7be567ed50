#pragma once

#include "protocol/economy/PointCommands.h"

namespace TorvProtocol {

// The stamina module: the energy that PvE battles use.

struct R_GetStamina : GetPointsCommand<R_GetStamina, 530001> {
  using GetPointsCommand::GetPointsCommand;
};

// Complete, though the client never sends it: battle results bring the stamina state.
struct R_CostStamina : CostPointsCommand<R_CostStamina, 530002> {
  using CostPointsCommand::CostPointsCommand;
};

struct R_BuyStamina : BuyPointsCommand<R_BuyStamina, 530003> {
  using BuyPointsCommand::BuyPointsCommand;
};

}  // namespace TorvProtocol
