#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Singletons.h"

class CardBase;
class TrainerCard;

// What the items screen has chosen, kept apart from the screen so that it outlives it: the tab, the general
// card on the card tabs, and a trainer card meant for sale (which nothing chooses). Also the storage rule
// that a sale or a redemption must pass before it is credited.
class ItemUIManager : public ManagerBase<ItemUIManager> {
 public:
  static constexpr int32_t kTabNormal = 0;
  static constexpr int32_t kTabTrainer = 1;
  static constexpr int32_t kTabSpecial = 2;

  // A new opening starts on the first tab with nothing chosen; the trainer card stays as it was.
  void Clear() override;
  // True when `Num` more of gold (62), faith (63) or supplies (64) would not fit under its storage limit;
  // false for any other id, whose amounts have no limit here.
  static bool CheckStorageIsFull(int32_t id, int64_t Num);
  bool IsInTC() const { return m_SelTab == kTabTrainer; }

  int32_t m_SelTab = kTabNormal;
  std::shared_ptr<CardBase> m_SelectedCard;
  std::shared_ptr<TrainerCard> m_SelectedTranerCard;
};
