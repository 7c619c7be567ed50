/*
 * Runs the offer from the tap on the watch button to the outcome box. OnClickWatchAd hands
 * HandleShowResult to the advert service, and that static callback looks the screen up again
 * instead of holding a pointer to it. The daily count and the reward size live in ShopManager, so
 * they outlast the screen. While the outcome box is up the window is hidden, and OnUpdate polls
 * for the box's end.
 */
#include "shop/adverts/ScreenHandler_FreeDiamond.h"

#include "app/modes/Bootstrap.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/Store.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "foundation/StringFormatter.h"
#include "net/facade/NetworkGame.h"
#include "shop/adverts/AirShopForAD.h"
#include "shop/screens/ShopRows.h"
#include "shop/store/ShopManager.h"
#include "textidx/Adverts.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"

TORV_COMPONENT(ScreenHandler_FreeDiamond);
TORV_SCREEN(ScreenHandler_FreeDiamond, "Common/FreeDiamonds");

namespace {

constexpr std::string_view kWindow = "Window";
constexpr std::string_view kCloseButton = "Window/Close";

const std::string& Text(int32_t id) {
  return TextManager::GetInstance().GetText(id);
}

// The box that follows an advert: its title, and words that say whether diamonds came.
void ShowOutcome(const std::string& words) {
  MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, Text(TextIdx::FreeDiamond_Title), words, {}, {});
  // The box is opened before the window steps aside, because OnUpdate takes a missing box to mean
  // that it has been closed.
  if (auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_FreeDiamond>();
      screen && screen->UIEnabled())
    screen->StepAsideForOutcome();
}

}  // namespace

void ScreenHandler_FreeDiamond::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("AirShip", AirShip).Add("BtnClose", BtnClose).Add("BtnWatch", BtnWatch);
  fields.Add("TextLeftTimes", TextLeftTimes).Add("TextDimaond", TextDimaond);
  fields.Add("totalNum", totalNum).Add("addDiamond", addDiamond);
  fields.Action("OnBtnCloseClick", this, &ScreenHandler_FreeDiamond::OnBtnCloseClick);
  fields.Action("OnClickWatchAd", this, &ScreenHandler_FreeDiamond::OnClickWatchAd);
}

void ScreenHandler_FreeDiamond::OnScreenInit() {
  // The window's own close button calls OnBtnCloseClick.
  if (!BtnClose) {
    if (engine::SceneObject* close = Object().Find(kCloseButton))
      BtnClose = close->GetComponent<engine::Button>();
  }
  const ConfigLib::PropertyData& property = ConfigLib::ConfigLibInterface::Instance().GetPropertyData();
  totalNum = property.WatchVideoNumber;
  addDiamond = property.WatchVideoRewardDiamond;
  ShopManager* shop = ShopManager::Instance();
  // Copied to the manager because HandleShowResult reads AddDiamonds from there, when this screen
  // may no longer exist.
  shop->TotalNum = totalNum;
  shop->AddDiamonds = addDiamond;
  if (TextDimaond) TextDimaond->SetText("+" + std::to_string(addDiamond));
  // Comes after totalNum is set, since ShowLeftTimes puts that number into the text.
  ShowLeftTimes(shop->DaiyWatchVideoLeftTimes);
}

void ScreenHandler_FreeDiamond::ShowLeftTimes(int32_t left) {
  if (TextLeftTimes)
    TextLeftTimes->SetText(StringFormatter::Format(Text(TextIdx::FreeDiamond_LeftTimes), left, totalNum));
  // With no view left an advert would bring nothing: the button goes grey until the next day's screen.
  shoprows::SetUsable(BtnWatch.Get(), left > 0);
}

bool ScreenHandler_FreeDiamond::HandleDeviceBack() {
  // Goes through the close handler so that the back key also sends the airship away when no view
  // is left.
  OnBtnCloseClick();
  return true;
}

void ScreenHandler_FreeDiamond::OnBtnCloseClick() {
  // The airship is told before the menu closes. AirShip is tested because AirShopForAD::ClickThis
  // fills it in only after showing the screen.
  if (ShopManager::Instance()->DaiyWatchVideoLeftTimes < 1 && AirShip) AirShip->MoveOut();
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_FreeDiamond>(0);
}

void ScreenHandler_FreeDiamond::OnClickWatchAd() {
  if (ShopManager::Instance()->DaiyWatchVideoLeftTimes < 1) return;
  engine::Adverts* adverts = engine::Services::Installed().adverts;
  // A missing advert service and an advert that is not ready end the same way, with the short
  // notice below.
  if (adverts && adverts->IsReady()) {
    // Leaving the game for the advert must not reboot it; the result clears the flag.
    Bootstrap::sSkipUnFocusReboot = true;
    adverts->Show(&ScreenHandler_FreeDiamond::HandleShowResult);
    return;
  }
  if (auto* pop = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true))
    pop->Show(Text(TextIdx::FreeDiamond_NoAdvert));
}

void ScreenHandler_FreeDiamond::HandleShowResult(engine::AdvertResult result) {
  // Cleared before the result is looked at, so a skipped or failed advert resets it too.
  Bootstrap::sSkipUnFocusReboot = false;
  switch (result) {
    case engine::AdvertResult::eFinished: {
      engine::LogInfo("The ad was successfully shown.");
      // The claim does not depend on the screen; only the update of the count below does.
      NetworkGame::RequestGetWatchVideoReward();
      if (auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_FreeDiamond>();
          screen && screen->UIEnabled())
        screen->UpdateLeftTimes();
      ShowOutcome(
          StringFormatter::Format(Text(TextIdx::FreeDiamond_Rewarded), ShopManager::Instance()->AddDiamonds));
      break;
    }
    // Skipped and failed adverts show the player the same words and differ only in the log.
    case engine::AdvertResult::eSkipped:
      engine::LogInfo("The ad was skipped before reaching the end.");
      ShowOutcome(Text(TextIdx::FreeDiamond_NotFinished));
      break;
    case engine::AdvertResult::eFailed:
      engine::LogInfo("The ad failed to be shown.");
      ShowOutcome(Text(TextIdx::FreeDiamond_NotFinished));
      break;
  }
}

void ScreenHandler_FreeDiamond::StepAsideForOutcome() {
  // Only the child window is hidden. The screen's own object stays active, as its OnUpdate has to
  // bring the window back. Without a window the flag stays false and there is nothing to restore.
  engine::SceneObject* window = Object().Find(kWindow);
  if (!window) return;
  window->SetActive(false);
  m_AsideForOutcome = true;
}

void ScreenHandler_FreeDiamond::OnUpdate() {
  if (!m_AsideForOutcome || MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>()) return;
  // Cleared first, so the window is restored once and not on each later update.
  m_AsideForOutcome = false;
  if (engine::SceneObject* window = Object().Find(kWindow)) window->SetActive(true);
}

void ScreenHandler_FreeDiamond::UpdateLeftTimes() {
  // The stored count is read but not changed. With 3 stored the screen shows 2; with 1 stored it
  // shows 0, greys the button and sends the airship off.
  const int32_t left = ShopManager::Instance()->DaiyWatchVideoLeftTimes - 1;
  ShowLeftTimes(left);
  if (left <= 0 && AirShip) AirShip->MoveOut();
}
