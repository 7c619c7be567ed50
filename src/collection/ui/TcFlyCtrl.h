#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class UIImage;
}  // namespace engine
namespace TorvProtocol {
struct TrainerCardInfo;
}  // namespace TorvProtocol

// The face of a trainer card flying across the screen to the player's portrait: its background by stars,
// the badge of its type, its picture and its stars.
class TcFlyCtrl : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void SetTcInfo(const TorvProtocol::TrainerCardInfo& record);

  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::UIImage> ImgBg;
  // One badge a card type, types 1 to 4.
  std::vector<engine::Ref<engine::UIImage>> ImgType;
  std::vector<engine::Ref<engine::SceneObject>> Stars;
};
