#pragma once

#include "protocol/economy/PointCommands.h"

namespace TorvProtocol {

// The key module: the tickets for PvP attacks. A raid spends one key.

struct R_GetKeys : GetPointsCommand<R_GetKeys, 550001> {
  using GetPointsCommand::GetPointsCommand;
};

struct R_CostKeys : CostPointsCommand<R_CostKeys, 550002> {
  using CostPointsCommand::CostPointsCommand;
};

struct R_BuyKeys : BuyPointsCommand<R_BuyKeys, 550003> {
  using BuyPointsCommand::BuyPointsCommand;
};

}  // namespace TorvProtocol
