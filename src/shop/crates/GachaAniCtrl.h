#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shop/crates/ShopResultListData.h"

namespace engine {
class Animator;
class SceneObject;
class UIImage;
}  // namespace engine

// The big card a crate's result can be shown on before the portal camera: its face filled from the result,
// its back framed for the result's kind. The end of its animation and a tap on it go to the open shop.
class GachaAniCtrl : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void SetBigCardData(const ShopResultListData& row);
  void OnCardDisplayEnd();
  void OnClickCard();

  engine::Ref<engine::SceneObject> BigCard;
  engine::Ref<engine::UIImage> ImgFrameBack;
  engine::Ref<engine::SceneObject> CardModel;
};

// A card view with a front and a back that its animator turns.
class DisplayCardCtrl : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void SetSpeed(float speed);

  engine::Ref<engine::SceneObject> FrontCard;
  engine::Ref<engine::UIImage> ImgBackFrame;
  engine::Ref<engine::Animator> CardAni;
};
