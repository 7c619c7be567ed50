#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine
namespace TorvProtocol {
struct TrainerCardInfo;
struct TrainerCardInfoStat;
}  // namespace TorvProtocol

// The shop's box for the trainer card a recruit purchase brought: its picture, stars and type, its main and
// bonus stats with their growth, its passive skill and its two set bonuses. It stays until the player
// closes it.
class ShopPurchaseTcResult : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void Init(const TorvProtocol::TrainerCardInfo& tcInfo);
  // "120.5(+3.0)" for a plain stat, "12.50%(+0.75%)" for a percentage (value type 5).
  static std::string getStatValueString(const TorvProtocol::TrainerCardInfoStat& stat);
  void OnClickClose();

  engine::Ref<engine::Label> TxtName;
  engine::Ref<engine::UIImage> ImgBg;
  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::UIImage> ImgType;
  std::vector<engine::Ref<engine::UIImage>> ImgStars;
  engine::Ref<engine::Label> TxtMainStatTitle;
  engine::Ref<engine::Label> TxtMainStatV;
  engine::Ref<engine::Label> TxtSubStatTitle1;
  engine::Ref<engine::Label> TxtSubStatV1;
  engine::Ref<engine::Label> TxtSubStatTitle2;
  engine::Ref<engine::Label> TxtSubStatV2;
  engine::Ref<engine::Label> TxtPassiveDesc;
  engine::Ref<engine::Label> TxtSetTwoDesc;
  engine::Ref<engine::Label> TxtSetFourDesc;

 private:
  void SetStat(const std::optional<TorvProtocol::TrainerCardInfoStat>& stat,
               engine::Ref<engine::Label>& title, engine::Ref<engine::Label>& value);
};
