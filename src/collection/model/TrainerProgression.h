#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TrainerCard;

// Where a trainer card stands at a total experience: its level, the experience into that level and what the
// level needs. A card's level follows from its star and its total alone.
struct TrainerExpData {
  int32_t Level = 1;
  float CurExp = 0;
  float CurMaxExp = 0;  // 0 at the maximum level
  float TotalExp = 0;
  int32_t MaxLv = 1;

  // Walks the star's experience rows up from level 1. At the maximum level CurExp and CurMaxExp are 0,
  // whatever surplus the total holds.
  void RefreshData(float totalExp, int32_t star);
  // The experience that a level of a star needs; 0 (and a log line) when the tables lack the level.
  static float getMaxExpForLv(int32_t level, int32_t star);
  std::string GetDebugLogString() const;
};

// The rules of feeding trainer cards to one another: what a fed card yields, what the feeding costs in faith,
// and what the fed-to card becomes. The trainer cards screen applies them.
class TrainerProgression {
 public:
  // What feeding materials to a master gives.
  struct FeedResult {
    int32_t MasterUid = 0;
    std::vector<int32_t> MaterialUids;
    float Gain = 0;
    TrainerExpData Base;    // the master before
    TrainerExpData Target;  // the master after
    int32_t Faith = 0;
  };

  // The experience a card yields when fed: its base experience plus its own experience at the rebate ratio.
  static float getTotalExp(const TrainerCard& card);
  // Faith for an extra experience on a card of a star.
  static int32_t getRequiredFaithByStarAndExp(int32_t star, int32_t extraExp);
  static FeedResult Feed(const TrainerCard& master,
                         const std::vector<std::shared_ptr<TrainerCard>>& materials);
  // The server accepted the feeding: the master takes the target level and total, and each of its stats
  // grows by its growth per level gained.
  static void ApplyUpgradeResult(TrainerCard& master, const TrainerExpData& base,
                                 const TrainerExpData& target);
};
