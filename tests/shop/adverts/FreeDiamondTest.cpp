// The advert airship and its free-diamond screen, made from the shipped model and layout over the test town:
// the flight inside the road range, the way out, the tap, and what each end of an advert does. The adverts
// are the platform's stand-in, whose next ending the tests choose.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/modes/Bootstrap.h"
#include "base/Files.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityManager.h"
#include "city/scene/CityObjManager.h"
#include "city/screens/ScreenFixture.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "net/transport/NetworkEngine.h"
#include "platform/standins/StandInStore.h"
#include "protocol/economy/VideoCommands.h"
#include "shop/adverts/AirShopForAD.h"
#include "shop/adverts/ScreenHandler_FreeDiamond.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/store/ShopManager.h"
#include "support/battle/PackedTexts.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using namespace TorvProtocol;

constexpr float kFrame = 1.0f / 30;

class FreeDiamond : public buildingtest::ScreenFixture {
 protected:
  FreeDiamond() {
    engine::ServiceSet set = engine::Services::Installed();
    set.adverts = &m_Adverts;
    UseEnglishTexts(set);
    NetworkEngine::instance().ResetForTests();
    ShopManager::Instance()->DaiyWatchVideoLeftTimes = 5;
  }
  ~FreeDiamond() override {
    SovoRoadManager::instance().ForgetRangeForTests();
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
    Bootstrap::sSkipUnFocusReboot = false;
    m_WithTexts.reset();
  }

  // The shipped airship, flying over a town whose roads span (10, 20) to (30, 40).
  AirShopForAD& Airship() {
    auto* airship = m_Scene.Instantiate("airship").GetComponent<AirShopForAD>();
    if (!airship) throw std::runtime_error("the airship model has no AirShopForAD");
    airship->StartMove({10, 20}, {30, 40});
    return *airship;
  }
  ScreenHandler_FreeDiamond& Open(AirShopForAD& airship) {
    airship.ClickThis();
    auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_FreeDiamond>();
    if (!screen || !screen->UIEnabled()) throw std::runtime_error("the free-diamond screen did not open");
    Run(0.2f);
    return *screen;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame)
      Advance(33);
  }
  // The advert plays and ends at the next frame, as the stand-in scripts it.
  void Watch(ScreenHandler_FreeDiamond& screen, std::optional<engine::AdvertResult> ending = std::nullopt) {
    if (ending) m_Adverts.SetNextResult(*ending);
    screen.OnClickWatchAd();
    Run(kFrame);
  }
  static std::vector<std::shared_ptr<TorvRequest>> RewardsSent() {
    std::vector<std::shared_ptr<TorvRequest>> sent;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (dynamic_cast<R_GetWatchVideoReward*>(request.get())) sent.push_back(request);
    return sent;
  }
  // The reward's reply as the server sends it: numbers as decimal texts.
  static void AnswerReward(TorvRequest& request, int32_t left, int32_t diamonds) {
    nlohmann::ordered_json res{
        {"Gold", "0"}, {"Faith", "0"}, {"Diamond", std::to_string(diamonds)}, {"Medals", "0"}};
    nlohmann::ordered_json reply{{"LeftTimes", std::to_string(left)}, {"Res", res}};
    request.Respond(nlohmann::ordered_json{{"o", request.SerialId}, {"r", 0}, {"d", reply}});
  }
  // The words of the message box that is up, or empty.
  static std::string BoxText() {
    auto* box = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>();
    return box && box->UIEnabled() && box->TxtContent ? box->TxtContent->Text() : std::string();
  }

  platform::StandInAdverts m_Adverts;
};

// It cruises at its height, stays over the road range (turning takes it a little past the edge at most), and
// picks a new waypoint within 5 to 10 s, or sooner when it reaches one.
TEST_F(FreeDiamond, TheAirshipCruisesOverTheRoadRangeAndChangesCourseWithinTenSeconds) {
  AirShopForAD& airship = Airship();
  engine::SceneObject& ship = airship.Object();
  EXPECT_EQ(ship.Position(), engine::Vec3(20, 6, 30)) << "it starts over the middle";
  engine::Vec3 waypoint = airship.nextPos;
  float sinceChange = 0, longest = 0;
  int changes = 0;
  for (float t = 0; t < 120; t += kFrame) {
    Advance(33);
    ASSERT_FLOAT_EQ(ship.Position().y, 6);
    ASSERT_GE(ship.Position().x, 10 - 3.0f);
    ASSERT_LE(ship.Position().x, 30 + 3.0f);
    ASSERT_GE(ship.Position().z, 20 - 3.0f);
    ASSERT_LE(ship.Position().z, 40 + 3.0f);
    ASSERT_GE(airship.nextPos.x, 10);
    ASSERT_LE(airship.nextPos.x, 30);
    ASSERT_GE(airship.nextPos.z, 20);
    ASSERT_LE(airship.nextPos.z, 40);
    sinceChange += kFrame;
    if (!(airship.nextPos == waypoint)) {
      waypoint = airship.nextPos;
      longest = std::max(longest, sinceChange);
      sinceChange = 0;
      ++changes;
    }
  }
  EXPECT_LE(longest, 10 + 2 * kFrame);
  EXPECT_GE(changes, 12);
  EXPECT_FALSE(airship.isMoveOut);
}

TEST_F(FreeDiamond, ALeavingAirshipFliesToItsEndPointAndIsDestroyedThere) {
  AirShopForAD& airship = Airship();
  engine::Ref<engine::SceneObject> ship = airship.Object();
  Run(1);
  airship.MoveOut();
  EXPECT_EQ(airship.nextPos, engine::Vec3(6.5f, 11, -66));
  float flown = 0;
  engine::Vec3 last = ship->Position();
  while (ship && flown < 99) {
    last = ship->Position();
    Advance(33);
    flown += kFrame;
  }
  EXPECT_FALSE(ship) << "gone before its 99 s ran out";
  EXPECT_LE((last - engine::Vec3(6.5f, 11, -66)).Magnitude(), 1.5f) << "and at its end point";
}

// A tap opens the screen while views are left, with the day's number, the reward and the advert service
// initialised in test mode with the configured identifier; with none left it does nothing.
TEST_F(FreeDiamond, ATapOpensTheOfferWhileViewsAreLeft) {
  AirShopForAD& airship = Airship();
  ShopManager::Instance()->DaiyWatchVideoLeftTimes = 0;
  airship.ClickThis();
  EXPECT_FALSE(MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_FreeDiamond>());
  EXPECT_FALSE(m_Adverts.IsInitialized());

  ShopManager::Instance()->DaiyWatchVideoLeftTimes = 3;
  ScreenHandler_FreeDiamond& screen = Open(airship);
  EXPECT_TRUE(m_Adverts.IsInitialized());
  EXPECT_EQ(airship.GameID_Android, AirShopForAD::kDefaultGameId);
  EXPECT_EQ(screen.AirShip.Get(), &airship);
  EXPECT_EQ(screen.TextDimaond->Text(), "+2");
  EXPECT_EQ(screen.TextLeftTimes->Text(), "Views left today: 3/5");
  EXPECT_EQ(ShopManager::Instance()->TotalNum, 5);
  EXPECT_EQ(ShopManager::Instance()->AddDiamonds, 2);
  EXPECT_TRUE(screen.BtnWatch->IsInteractable());
}

// A finished advert claims the reward and shows the view counted at once; the diamonds come only with the
// reply's totals. A skipped or failed one claims nothing and leaves the count; none ready shows the note.
TEST_F(FreeDiamond, EachEndOfAnAdvertDoesWhatItShould) {
  CurrencyManager::Instance()->SetDiamonds(200);
  AirShopForAD& airship = Airship();
  ScreenHandler_FreeDiamond& screen = Open(airship);

  Watch(screen);
  EXPECT_FALSE(Bootstrap::sSkipUnFocusReboot) << "the return from the advert is over";
  ASSERT_EQ(RewardsSent().size(), 1u);
  EXPECT_EQ(screen.TextLeftTimes->Text(), "Views left today: 4/5");
  EXPECT_EQ(BoxText(), "2 diamonds are on their way to you. Thanks for watching!");
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 200) << "nothing before the reply";
  AnswerReward(*RewardsSent()[0], 4, 202);
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 202);
  EXPECT_EQ(ShopManager::Instance()->DaiyWatchVideoLeftTimes, 4);
  NetworkEngine::instance().ResetForTests();

  for (engine::AdvertResult ending : {engine::AdvertResult::eSkipped, engine::AdvertResult::eFailed}) {
    Watch(screen, ending);
    EXPECT_TRUE(RewardsSent().empty());
    EXPECT_EQ(BoxText(), "The video did not play to its end, so it brought no diamonds.");
    EXPECT_EQ(screen.TextLeftTimes->Text(), "Views left today: 4/5");
  }

  m_Adverts.SetReady(false);
  const int shown = m_Adverts.Shown();
  Watch(screen);
  EXPECT_EQ(m_Adverts.Shown(), shown) << "no advert played";
  EXPECT_FALSE(Bootstrap::sSkipUnFocusReboot);
  auto* pop = MenuManagerTorv::Instance()->FindMenu<PopUI>();
  ASSERT_TRUE(pop && pop->UIEnabled());
  EXPECT_EQ(pop->Object().Find(PopUI::kTextPath)->GetComponent<engine::Label>()->Text(),
            "No video is ready right now. Please try again in a little while.");
  EXPECT_TRUE(RewardsSent().empty());
  EXPECT_FALSE(airship.isMoveOut);
}

// The outcome box has the offer's title: the offer's window steps aside while the box is up and comes back,
// with its views left, once the box is gone, whichever way it was closed.
TEST_F(FreeDiamond, TheOfferWindowStepsAsideForTheOutcomeBoxAndComesBackAfterIt) {
  AirShopForAD& airship = Airship();
  ScreenHandler_FreeDiamond& screen = Open(airship);
  engine::SceneObject* window = screen.Object().Find("Window");
  ASSERT_NE(window, nullptr);
  for (engine::AdvertResult ending : {engine::AdvertResult::eFinished, engine::AdvertResult::eSkipped}) {
    Watch(screen, ending);
    ASSERT_FALSE(BoxText().empty());
    EXPECT_FALSE(window->ActiveSelf()) << "one window at a time";
    MsgBox::Instance().CloseMsgBox();
    Run(0.5f);
    EXPECT_TRUE(BoxText().empty());
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_TRUE(screen.UIEnabled());
  }
  EXPECT_EQ(screen.TextLeftTimes->Text(), "Views left today: 4/5");
  NetworkEngine::instance().ResetForTests();
}

// The last view sends the airship away before the reply comes and greys the button: another advert now would
// bring nothing, so the button plays none. Closing with no view left sends a still flying airship away too.
TEST_F(FreeDiamond, TheLastViewSendsTheAirshipAwayAndPlaysNoMore) {
  ShopManager::Instance()->DaiyWatchVideoLeftTimes = 1;
  AirShopForAD& airship = Airship();
  ScreenHandler_FreeDiamond& screen = Open(airship);
  Watch(screen);
  EXPECT_EQ(screen.TextLeftTimes->Text(), "Views left today: 0/5");
  EXPECT_TRUE(airship.isMoveOut);
  EXPECT_FALSE(screen.BtnWatch->IsInteractable());
  ASSERT_EQ(RewardsSent().size(), 1u);
  AnswerReward(*RewardsSent()[0], 0, 202);

  const int shown = m_Adverts.Shown();
  screen.OnClickWatchAd();
  Run(kFrame);
  EXPECT_EQ(m_Adverts.Shown(), shown);
  EXPECT_EQ(RewardsSent().size(), 1u);

  AirShopForAD& second = Airship();
  ShopManager::Instance()->DaiyWatchVideoLeftTimes = 1;
  ScreenHandler_FreeDiamond& again = Open(second);
  ShopManager::Instance()->DaiyWatchVideoLeftTimes = 0;  // the server's word, from another device
  again.OnBtnCloseClick();
  EXPECT_TRUE(second.isMoveOut);
  Run(1);
  EXPECT_FALSE(MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_FreeDiamond>());
}

// The city's driver makes the airship from the Misc archive when views are left and the roads span more than
// a spot, named for the tap to find and flying over the middle of the roads.
TEST_F(FreeDiamond, TheTownGetsAnAirshipOnlyWithViewsLeftAndRoadsToFlyOver) {
  const SovoAssetBundle& misc =
      SovoAssetBundleManager::Instance().GetBundle(SovoAssetBundleType::Misc).Root();
  std::optional<std::string> model =
      base::ReadFile(battletest::PackedContent::Folder() / "models" / "Misc" / "airship.xml");
  ASSERT_TRUE(model);
  m_Library.AddSource("airship", *model, misc.GetBundleNameWithHash() + ":model/airship");
  CityManager& driver = m_Scene.Create("CityManager").AddComponent<CityManager>();
  driver.SetEnabled(false);
  auto airships = [this] { return m_Scene.FindComponents<AirShopForAD>().size(); };
  struct ForgetRoads {
    ~ForgetRoads() {
      for (int32_t road : {901, 902})
        CityObjManager::Instance().RemoveCityObjData(road);
    }
  } forgetRoads;

  CityObjManager::Instance().AddCityObjData(Record(901, eBuildingID::Road, 1, 10, 20));
  driver.Load_AD_Airship();
  EXPECT_EQ(airships(), 0u) << "one road cell is no range";

  CityObjManager::Instance().AddCityObjData(Record(902, eBuildingID::Road, 1, 30, 40));
  ShopManager::Instance()->DaiyWatchVideoLeftTimes = 0;
  driver.Load_AD_Airship();
  EXPECT_EQ(airships(), 0u) << "no view left";

  ShopManager::Instance()->DaiyWatchVideoLeftTimes = 2;
  driver.Load_AD_Airship();
  ASSERT_EQ(airships(), 1u);
  AirShopForAD& airship = *m_Scene.FindComponent<AirShopForAD>();
  EXPECT_EQ(airship.Object().Name(), "airship_AD");
  EXPECT_TRUE(airship.moving);
  EXPECT_EQ(airship.Object().Position(), engine::Vec3(20, 6, 30));
}

}  // namespace
