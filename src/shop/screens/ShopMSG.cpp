/*
 * Shows one of two message windows and acts on the buttons of the second. A caller reaches the
 * current component through Instance and calls one of the OnDisplay methods, which fills the
 * window and remembers it in ActiveBox. The two-button window binds its buttons to actions named
 * by strings, each with a receiver. OnBuy and OnCancel work on ActiveBox, so they do nothing until
 * a window has been shown. OnBuy also reads the tab and chosen item from ShopData at the moment of
 * the press, not when the box opened.
 */
#include "shop/screens/ShopMSG.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/screens/ShopData.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

namespace {

engine::Ref<ShopMSG> s_Instance;

// Makes the button send the action by name to the receiver; false when either is missing.
bool Bind(engine::Button* button, const std::string& action, const engine::Ref<engine::Component>& receiver) {
  // Returning before SetOnClick leaves the button's earlier action in place.
  if (!button || action.empty() || !receiver) return false;
  engine::Ref<engine::Component> target = receiver;
  button->SetOnClick(engine::Action(target, action));
  return true;
}

}  // namespace

void ShopMSG::NoButtonsMessage::Describe(engine::Fields& fields) {
  fields.Add("window", window).Add("title", title).Add("description", description);
}

void ShopMSG::TwoButtonsAndImageMessage::Describe(engine::Fields& fields) {
  fields.Add("window", window).Add("title", title).Add("image", image).Add("positive", positive);
  fields.Add("positiveLabel", positiveLabel).Add("negative", negative).Add("negativeLabel", negativeLabel);
}

void ShopMSG::Describe(engine::Fields& fields) {
  fields.Add("noButtonsMessage", noButtonsMessage)
      .Add("twoButtonsAndImageMessage", twoButtonsAndImageMessage);
  // Registered under these names so that they can serve as button actions, with this component as
  // the receiver.
  fields.Action("OnBuy", this, &ShopMSG::OnBuy);
  fields.Action("OnCancel", this, &ShopMSG::OnCancel);
}

TORV_COMPONENT(ShopMSG);

ShopMSG* ShopMSG::Instance() {
  return s_Instance.Get();
}

void ShopMSG::OnCreate() {
  s_Instance = engine::Ref<ShopMSG>(this);
  // A button's word is its own label unless the layout names another.
  TwoButtonsAndImageMessage& box = twoButtonsAndImageMessage;
  if (!box.positiveLabel && box.positive)
    box.positiveLabel =
        engine::Ref<engine::Label>(box.positive->Object().GetComponentInChildren<engine::Label>(true));
  if (!box.negativeLabel && box.negative)
    box.negativeLabel =
        engine::Ref<engine::Label>(box.negative->Object().GetComponentInChildren<engine::Label>(true));
}

void ShopMSG::OnDestroy() {
  // Cleared only if it still points here: when a newer box was created first, the old one's end
  // must not wipe it.
  if (s_Instance.Get() == this) s_Instance = {};
}

void ShopMSG::Show(const engine::Ref<engine::SceneObject>& window) {
  if (window) window->SetActive(true);
  // Set even when the window is missing; OnBuy and OnCancel then find no box and return.
  ActiveBox = window;
}

void ShopMSG::OnDisplayMessageBoxNoButtons(const std::string& title, const std::string& message) {
  messageType = MessageTypes::NoButtonsBox;
  Show(noButtonsMessage.window);
  if (!title.empty() && noButtonsMessage.title) noButtonsMessage.title->SetText(title);
  if (!message.empty() && noButtonsMessage.description) noButtonsMessage.description->SetText(message);
}

void ShopMSG::OnDisplayMessageBoxTwoButtonsAndImage(
    const std::string& title, std::shared_ptr<engine::Sprite> image, const std::string& positiveLabel,
    const std::string& negativeLabel, const std::string& positiveAction, const std::string& negativeAction,
    engine::Ref<engine::Component> positiveReceiver, engine::Ref<engine::Component> negativeReceiver) {
  messageType = MessageTypes::DoubleButtonsAndImageBox;
  TwoButtonsAndImageMessage& box = twoButtonsAndImageMessage;
  Show(box.window);
  if (!title.empty() && box.title) box.title->SetText(title);
  // A call without a picture hides the image, so one from an earlier message does not stay on
  // show.
  if (box.image) box.image->Object().SetActive(image != nullptr);
  // Has to follow the line above, because the move leaves image empty.
  if (image && box.image) box.image->SetSprite(std::move(image));
  if (!positiveLabel.empty() && box.positiveLabel) box.positiveLabel->SetText(positiveLabel);
  if (!negativeLabel.empty() && box.negativeLabel) box.negativeLabel->SetText(negativeLabel);
  if (!Bind(box.positive.Get(), positiveAction, positiveReceiver))
    DebugUtils::Log("Something went wrong with the Positive button call regestration");
  if (!Bind(box.negative.Get(), negativeAction, negativeReceiver))
    DebugUtils::Log("Something went wrong with the negative button call regestration");
}

void ShopMSG::OnBuy() {
  // Once the box is closed a further press ends here, so one showing of the box sends at most one
  // request.
  if (!ActiveBox || !ActiveBox->ActiveInHierarchy()) return;
  ActiveBox->SetActive(false);
  ShopData* shop = MenuManagerTorv::Instance()->FindMenu<ShopData>();
  if (!shop) return;
  const bool cards = shop->TabType == ShopData::eShopTab::eCard;
  // On other tabs the box has closed by now, but nothing is charged or requested.
  if (!cards && shop->TabType != ShopData::eShopTab::eMonster) return;
  ShopManager* data = ShopManager::Instance();
  GachaData* crate =
      cards ? data->GetCardGachaData(shop->SelItemId) : data->GetMonsterGachaData(shop->SelItemId);
  if (!crate) return;
  CurrencyManager* currencies = CurrencyManager::Instance();
  // The price comes off the shown balance only when no free chance is left: with 250 diamonds and
  // a price of 100 it drops to 150, while with one free chance it stays at 250.
  if (crate->CurFreeChances < 1) currencies->SetDiamonds(currencies->Diamonds() - crate->Price);
  if (cards) {
    NetworkGame::RequestOpenCardCrate(shop->SelItemId);
  } else {
    NetworkGame::RequestOpenMonsterCrate(shop->SelItemId);
  }
  MsgBox::Instance().OpenWaitingHint();
}

void ShopMSG::OnCancel() {
  if (!ActiveBox) return;
  ActiveBox->SetActive(false);
  DebugUtils::Log("->CANCELLED");
}
