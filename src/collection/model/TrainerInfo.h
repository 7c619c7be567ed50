#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "ui/lists/ScrollviewContent.h"

class TrainerCard;
namespace engine {
struct Sprite;
}

// A trainer card as a list cell shows it: the cell redraws whenever the card changes.
class TrainerInfo : public RenderableData<TrainerInfo>, public base::Lifetime {
 public:
  explicit TrainerInfo(std::shared_ptr<::TrainerCard> card);
  ~TrainerInfo() override;
  TrainerInfo(const TrainerInfo&) = delete;
  TrainerInfo& operator=(const TrainerInfo&) = delete;

  // A cell of its own around a new card, made from a copy of the record: level, type, experience, trainer,
  // uid, star and the three stats.
  std::shared_ptr<TrainerInfo> Clone() const;

  int32_t Id() const;
  int32_t UniqueId() const;
  std::string Name() const;
  int32_t Quality() const;
  std::shared_ptr<engine::Sprite> Sprite() const;
  int32_t Level() const;
  bool IsEquipped() const;
  const std::shared_ptr<::TrainerCard>& TrainerCard() const { return m_TCard; }

 private:
  void OnCardChanged(::TrainerCard& card);

  std::shared_ptr<::TrainerCard> m_TCard;
};
