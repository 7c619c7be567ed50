#pragma once

#include "foundation/Singletons.h"

namespace TorvProtocol {
struct R_PveResult;
struct R_EventPveResult;
struct BattleRewardReply;
}  // namespace TorvProtocol

// Tells the result screen whether a campaign or event result carries star rewards.
class ResultManager : public ManagerBase<ResultManager> {
 public:
  // True when the reply holds the reward block of a first, second or third star.
  static bool CheckHaveStarReward(const TorvProtocol::R_PveResult& pveResult);
  static bool CheckHaveStarReward(const TorvProtocol::R_EventPveResult& pveResult);

  void Clear() override {}

 private:
  static bool HasStarReward(const TorvProtocol::BattleRewardReply& reply);
};
