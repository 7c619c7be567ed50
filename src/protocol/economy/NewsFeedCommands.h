#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/ProgressRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The news-feed module: the city newspaper and the feedback bubbles over houses.

// The newspaper's items; "FirstShow" 1 means show it at this log-in.
struct R_GetNewsFeed : Command<R_GetNewsFeed, 510001, eNesting::Strict> {
  using Command::Command;
  int32_t sFirstShow = 0;
  std::optional<std::vector<NewsFeedDataNet>> sFeeds;

  void Reply(auto& field) {
    field("FirstShow", sFirstShow);
    field("Feeds", sFeeds);
  }
};

// The bubbles the server places on houses. "Type" 2 on the way back from a raid, 1 otherwise.
struct R_GetPvpFeedbacks : Command<R_GetPvpFeedbacks, 510002, eNesting::Strict> {
  using Command::Command;
  int32_t cType = 0;
  std::optional<std::vector<BubbleData>> sBubbles;

  void Request(auto& field) { field("Type", cType); }
  void Reply(auto& field) { field("Bubbles", sBubbles); }
};

// Claims the reward of a tapped bubble. "Type" 2 for a feedback id above 28 (only the server places those),
// 1 otherwise. With "Success" 1 the house grants "TrainerCard" when present, else "RwdId" x "RwdNum".
struct R_GetFeedbackReward : Command<R_GetFeedbackReward, 510003, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cBUId = 0;
  int32_t cType = 0;
  int32_t sSuccess = 0;
  int32_t sRwdId = 0;
  int32_t sRwdNum = 0;
  std::optional<ResData> sRes;
  std::optional<TrainerCardInfo> sTrainerCard;

  void Request(auto& field) {
    field("BUId", cBUId);
    field("Type", cType);
  }
  void Reply(auto& field) {
    field("Success", sSuccess);
    field("RwdId", sRwdId);
    field("RwdNum", sRwdNum);
    field("Res", sRes);
    field("TrainerCard", sTrainerCard);
  }
};

}  // namespace TorvProtocol
