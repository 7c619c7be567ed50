#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
enum class AdvertResult;
}  // namespace engine
class AirShopForAD;

// The free-diamond offer the airship opens: the diamonds one advert brings, the views left today out of the
// day's number, and a button that plays an advert. A finished advert claims its reward from the server, whose
// reply alone credits the diamonds; the screen counts the view at once and, with none left, sends the airship
// away.
class ScreenHandler_FreeDiamond : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  bool HandleDeviceBack() override;

  void OnBtnCloseClick();
  void OnClickWatchAd();
  // What the advert service reports once its advert has closed. The screen may be gone by then: the reward
  // is claimed all the same.
  static void HandleShowResult(engine::AdvertResult result);
  // Shows the views left once the view just watched is counted, before the server's reply.
  void UpdateLeftTimes();
  // The outcome box, which has the window's title, stands alone: the window steps aside while it is up and
  // comes back once the box has gone, however it was closed.
  void StepAsideForOutcome();
  void OnUpdate() override;

  engine::Ref<AirShopForAD> AirShip;
  engine::Ref<engine::Button> BtnClose;
  engine::Ref<engine::Button> BtnWatch;
  engine::Ref<engine::Label> TextLeftTimes;
  engine::Ref<engine::Label> TextDimaond;
  int32_t totalNum = 0;
  int32_t addDiamond = 0;

 private:
  void ShowLeftTimes(int32_t left);

  bool m_AsideForOutcome = false;
};
