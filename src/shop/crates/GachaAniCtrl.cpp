/*
 * Fills the big result card and passes its two actions on to the open ShopData menu, which decides
 * what follows; this code keeps no state of the presentation itself. The second component only
 * changes the speed of its card's animator.
 */
#include "shop/crates/GachaAniCtrl.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/UIImage.h"
#include "shop/screens/ShopData.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(GachaAniCtrl);
TORV_COMPONENT(DisplayCardCtrl);

void GachaAniCtrl::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("BigCard", BigCard).Add("ImgFrameBack", ImgFrameBack).Add("CardModel", CardModel);
  fields.Action("OnCardDisplayEnd", this, &GachaAniCtrl::OnCardDisplayEnd);
  fields.Action("OnClickCard", this, &GachaAniCtrl::OnClickCard);
}

// Face and back are both chosen from the same row, so one call replaces the whole card.
void GachaAniCtrl::SetBigCardData(const ShopResultListData& row) {
  if (CardModel) CardModel->SetActive(true);
  ShopData::SetOneResult(BigCard.Get(), &row);
  if (ImgFrameBack) ImgFrameBack->SetSprite(ShopData::GetFrame(row.ResultType, row.CardType, 1, true));
}

// Bound by name in Describe. When no ShopData menu is found, the end of the animation is dropped.
void GachaAniCtrl::OnCardDisplayEnd() {
  if (ShopData* shop = MenuManagerTorv::Instance()->FindMenu<ShopData>()) shop->OnCardAnimationEnd();
}

void GachaAniCtrl::OnClickCard() {
  if (ShopData* shop = MenuManagerTorv::Instance()->FindMenu<ShopData>()) shop->ClickBigCard();
}

void DisplayCardCtrl::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("FrontCard", FrontCard).Add("ImgBackFrame", ImgBackFrame).Add("CardAni", CardAni);
}

void DisplayCardCtrl::SetSpeed(float speed) {
  if (CardAni) CardAni->SetSpeed(speed);
}
