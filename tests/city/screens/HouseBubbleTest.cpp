// A house's feedback bubble as the player sees it: its panel over the house, hidden while the house is
// selected, a tap that bursts it and closes it a second later, a complaint in words (red at the worst), the
// fire of feedback 11, and the report of what a rewarding bubble gave.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/ResFlyIcon.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/screens/FloatBuildingPanels.h"
#include "city/screens/ScreenHandler_FeedbackUI.h"
#include "engine/graphics/Projection.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/templates/TemplateLibrary.h"
#include "foundation/SovoLayerManager.h"
#include "net/facade/NetworkGame.h"
#include "platform/ImageCodec.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/economy/NewsFeedCommands.h"
#include "protocol/records/ProgressRecords.h"
#include "shop/currency/CurrencyManager.h"

namespace {

// Feedback 1 is drawn as an icon and feedback 11 as words with a fire, so these two cover both
// forms of the bubble.
constexpr int32_t kGiftBubble = 1;
constexpr int32_t kFireBubble = 11;

// Drives real houses in a live scene and records analytics events in place of sending them, so a
// test can read back what a reward reported.
class HouseBubble : public buildingtest::BuildingFixture {
 protected:
  HouseBubble() {
    m_Library.AddContentFolders(battletest::PackedContent::Folder());
    platform::InstallImageCodec();
    m_Scene.SetTemplates(&m_Library);
    // A fixed window and resolution keep the camera's view, and with it the placing of the panels,
    // independent of the machine.
    engine::Screen::SetWindowPixels(1280, 720);
    engine::Screen::SetResolution(1280, 720, false);
  }

  HouseHandler& House() {
    // The cast to a reference throws if the registry makes another kind of building, so a test
    // cannot go on with the wrong type.
    return dynamic_cast<HouseHandler&>(Make(Record(40, eBuildingID::House, 1, 20, 30)));
  }
  // A bubble the server sent, with a gift of gold, for so many seconds.
  static TorvProtocol::BubbleData Bubble(HouseHandler& house, int32_t feedbackId, int32_t seconds = 30) {
    TorvProtocol::BubbleData data;
    data.BUId = house.UId();
    data.FeedbackId = feedbackId;
    data.RwdId = 62;
    data.RwdNum = 300;
    // The time left is in seconds; the fire test passes 2 to let its bubble run out by itself.
    data.LeftTime = seconds;
    return data;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30)
      Advance(33);
  }
  // Looks at the whole chain of parents, so an icon under a hidden panel counts as hidden. Null
  // counts as not shown.
  static bool Shown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }
  // The last match wins, so in a loop over cases each turn sees its own event. Null means that no
  // such event was recorded.
  const platform::StandInAnalytics::Event* LastEvent(const std::string& name) const {
    const platform::StandInAnalytics::Event* last = nullptr;
    for (const auto& event : m_Analytics.Events())
      if (event.name == name) last = &event;
    return last;
  }

  engine::TemplateLibrary m_Library;
  platform::StandInAnalytics m_Analytics;
  // Must stay declared after m_Analytics: the set holds its address, and members are destroyed in
  // reverse order, so the former services return before the recorder goes.
  engine::ScopedServices m_WithAnalytics{[this] {
    engine::ServiceSet set = engine::Services::Installed();
    set.analytics = &m_Analytics;
    return set;
  }()};
};

TEST_F(HouseBubble, AGiftBubbleFloatsOverItsHouseHidesWhileSelectedAndATapClosesItASecondLater) {
  HouseHandler& house = House();
  house.SetPvpFeedbackBubble(Bubble(house, kGiftBubble));
  ScreenHandler_FeedbackUI* panel = house.FeedbackPanel();
  ASSERT_NE(panel, nullptr);
  Run(0.2f);
  EXPECT_TRUE(Shown(&panel->Object()));
  EXPECT_TRUE(Shown(panel->BubbleIcon.Get())) << "the gift is an icon";
  EXPECT_FALSE(Shown(panel->BubbleText.Get()));

  // Selecting the house hides the panel without ending the feedback: FeedbackShowing stays true
  // and the panel comes back once the selection is cleared.
  Registry().SetSelectedBuilding(&house);
  Run(0.2f);
  EXPECT_FALSE(Shown(&panel->Object())) << "hidden while the house is selected";
  EXPECT_TRUE(house.FeedbackShowing());
  Registry().SetSelectedBuilding(nullptr);
  Run(0.2f);
  EXPECT_TRUE(Shown(&panel->Object()));

  panel->ClickIcon();
  // Half a second after the tap the icon has given way to the burst but the panel is still the
  // same object. At 1.1 s the bubble is closed, the panel is gone and the index is back at -1,
  // meaning no feedback.
  Run(0.5f);
  EXPECT_EQ(house.FeedbackPanel(), panel) << "the burst plays first";
  EXPECT_FALSE(Shown(panel->BubbleIcon.Get()));
  EXPECT_TRUE(Shown(panel->CloseEff.Get()));
  Run(0.6f);
  EXPECT_FALSE(house.FeedbackShowing());
  EXPECT_EQ(house.FeedbackPanel(), nullptr);
  EXPECT_EQ(house.CurFeedbackIdx(), -1);
}

TEST_F(HouseBubble, AFireComplaintIsWordsAndLightsTheHouseUntilItCloses) {
  HouseHandler& house = House();
  house.SetPvpFeedbackBubble(Bubble(house, kFireBubble, 2));
  ScreenHandler_FeedbackUI* panel = house.FeedbackPanel();
  ASSERT_NE(panel, nullptr);
  Run(0.2f);
  EXPECT_TRUE(Shown(panel->BubbleText.Get()));
  EXPECT_FALSE(Shown(panel->BubbleIcon.Get()));
  ASSERT_NE(house.FireEffect(), nullptr);
  EXPECT_TRUE(Shown(house.FireEffect()));
  // The fire follows its bubble's visibility, not just its lifetime, so selecting the house hides
  // both.
  Registry().SetSelectedBuilding(&house);
  Run(0.2f);
  EXPECT_FALSE(Shown(house.FireEffect())) << "the fire goes out of sight with its bubble";
  Registry().SetSelectedBuilding(nullptr);
  // About 2.6 s have passed in all, more than the bubble's 2 s, and time went on counting while it
  // was hidden. Nobody taps it here, so expiry alone has to remove the panel and the fire.
  Run(2.2f);
  EXPECT_FALSE(house.FeedbackShowing());
  EXPECT_EQ(house.FireEffect(), nullptr);
  EXPECT_EQ(house.FeedbackPanel(), nullptr);
}

// How many of the drawn pixels (every second one each way) of `picture`, tapped head on as the city's camera
// sees the bubble, miss the box of `taker`; and how many were drawn.
struct TapCover {
  int drawn = 0;
  int missed = 0;
};
// Casts one ray through each sampled pixel and compares the object it meets with the one that
// should take the tap. This catches a tap box that is smaller than its picture or shifted against
// it, which a single tap in the middle would miss.
TapCover CoverOf(engine::Scene& scene, const engine::SpriteRenderer& picture,
                 const engine::SceneObject& taker, engine::Vec3 towards) {
  TapCover cover;
  const std::shared_ptr<engine::Sprite>& sprite = picture.GetSprite();
  // Nothing to draw gives a count of 0 drawn, which the caller treats as a failure, so a missing
  // picture cannot pass as fully covered.
  if (!sprite || !sprite->texture) return cover;
  const engine::Image& pixels = sprite->texture->Pixels();
  const engine::Bounds frame = picture.LocalBounds();
  // Only the overlay UI layer is tested, so the house and the ground cannot stop a ray.
  const auto mask = static_cast<uint32_t>(SovoLayerManager::Instance().OverlayUILayerMask());
  const int wide = static_cast<int>(sprite->rect.z), high = static_cast<int>(sprite->rect.w);
  for (int y = 0; y < high; y += 2) {
    for (int x = 0; x < wide; x += 2) {
      // Pixels less than half opaque are taken as not drawn, so the empty corners around a round
      // bubble need not accept taps.
      if (pixels.Pixel(static_cast<int>(sprite->rect.x) + x, static_cast<int>(sprite->rect.y) + y).a < 128)
        continue;
      ++cover.drawn;
      // Maps the pixel's centre from the sprite's rectangle to its local frame. With 100 pixels
      // across a frame 2 wide, x = 50 lies 50.5 / 100 * 2 = 1.01 from the left edge.
      const engine::Vec3 local{frame.Min().x + (x + 0.5f) / wide * frame.Size().x,
                               frame.Min().y + (y + 0.5f) / high * frame.Size().y, 0};
      const engine::Vec3 at = picture.Object().TransformPoint(local);
      // The ray starts 5 units in front of the point and runs along the viewing direction, so it
      // meets the box from the side the player sees.
      const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
          scene, engine::Ray{at - towards * 5, towards}, engine::Physics::kInfinity, mask);
      // Meeting a different object first counts as a miss too, since that object would get the
      // tap.
      if (!hit || !hit->collider || &hit->collider->Object() != &taker) ++cover.missed;
    }
  }
  return cover;
}

// A complaint is a speech bubble taking taps on its words' box; a gift is an icon taking them on its frame.
void ExpectEveryDrawnPointTakesATap(HouseHandler& house, const TorvProtocol::BubbleData& bubble, bool words,
                                    engine::Scene& scene, const std::function<void()>& settle) {
  house.SetPvpFeedbackBubble(bubble);
  ScreenHandler_FeedbackUI* panel = house.FeedbackPanel();
  ASSERT_NE(panel, nullptr);
  // The caller supplies the waiting, because advancing time belongs to the fixture and this is a
  // free function.
  settle();
  engine::SceneObject* taker = words ? panel->BubbleText.Get() : panel->BubbleIcon.Get();
  ASSERT_TRUE(taker && taker->ActiveInHierarchy());
  // The object taking the tap and the one drawn can differ: for words the box is on the text
  // object while the bubble is its child "Back"; for a gift the picture is the icon's own sprite.
  engine::SceneObject* shown = words ? taker->Find("Back") : (panel->Icon ? &panel->Icon->Object() : nullptr);
  auto* picture = shown ? shown->GetComponent<engine::SpriteRenderer>() : nullptr;
  ASSERT_NE(picture, nullptr);
  const TapCover cover = CoverOf(scene, *picture, *taker, panel->Object().Forward());
  EXPECT_GT(cover.drawn, 0);
  EXPECT_EQ(cover.missed, 0) << "of " << cover.drawn << " drawn points of the bubble";
}

TEST_F(HouseBubble, EveryDrawnPointOfAComplaintTakesATap) {
  HouseHandler& house = House();
  ExpectEveryDrawnPointTakesATap(house, Bubble(house, kFireBubble), true, m_Scene, [this] { Run(0.2f); });
}

TEST_F(HouseBubble, EveryDrawnPointOfAGiftTakesATap) {
  HouseHandler& house = House();
  ExpectEveryDrawnPointTakesATap(house, Bubble(house, kGiftBubble), false, m_Scene, [this] { Run(0.2f); });
}

TEST_F(HouseBubble, ARewardFliesFromTheHouseAndIsReported) {
  HouseHandler& house = House();
  CurrencyManager& totals = *CurrencyManager::Instance();
  totals.GoldLimit = 100000;
  // Totals are shared between tests, so the checks at the end compare with the amounts found here,
  // not with fixed numbers.
  const int32_t gold = totals.Gold();
  const int32_t medals = totals.Medals();
  struct Case {
    int32_t id;
    int32_t num;
    const char* resInfo;
    const char* cardInfo;
  };
  // A reward is reported either as a named resource or as a card, with the other field empty. Id
  // 62 is gold, 66 is medals, and 2001 goes out as a card.
  const Case cases[] = {
      {62, 300, "Gold: 300", ""},
      {66, 2, "Medal: 2", ""},
      {2001, 4, "", "CardID: 2001 , Num: 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    house.PopupFeedbackRwd(c.id, c.num, nullptr);
    const auto* event = LastEvent("Collect_House_Feedback");
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->fields.size(), 3u);
    EXPECT_EQ(std::get<std::string>(event->fields.at(0).second), c.resInfo);
    EXPECT_EQ(std::get<std::string>(event->fields.at(1).second), c.cardInfo);
    EXPECT_EQ(std::get<std::string>(event->fields.at(2).second), "");
  }
  EXPECT_EQ(totals.Medals(), medals + 2) << "medals count at once";
  // Gold is held in flight and joins the total when its icon lands, within the 1.5 s below.
  EXPECT_EQ(ResFlyIcon::InFlight(62), 300);
  Run(1.5f);
  EXPECT_EQ(totals.Gold(), gold + 300) << "gold lands with its icon";
}

// A request sent while a bubble's gold flies keeps the totals as they will stand once it lands: a full bank
// takes no more, on the client as on the server.
TEST_F(HouseBubble, GoldFlyingToAFullBankIsKeptAtTheLimitInARequestsTotals) {
  HouseHandler& house = House();
  CurrencyManager& totals = *CurrencyManager::Instance();
  totals.GoldLimit = 1000;
  totals.SetGold(950);
  // 950 held plus 100 in flight would be 1050. Both the saved totals and the landing have to stop
  // at 1000.
  house.PopupFeedbackRwd(62, 100, nullptr);
  ASSERT_EQ(ResFlyIcon::InFlight(62), 100);
  std::optional<TorvProtocol::ResData> kept;
  NetworkGame::SaveResources(kept);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Gold, 1000);
  Run(1.5f);
  EXPECT_EQ(totals.Gold(), 1000) << "the landed gold stops at the limit";
}

// The server banks a bubble's gold only up to the limit, from the totals the claim was sent with. The icon
// carries that much: a purchase sent while it flies (here 100 gold) leaves the totals the server will hold.
TEST_F(HouseBubble, AClaimsGoldFliesOnlyWhatTheBankHadRoomForWhenItWasSent) {
  HouseHandler& house = House();
  CurrencyManager& totals = *CurrencyManager::Instance();
  totals.GoldLimit = 1000;
  struct Case {
    int32_t gold;
    int32_t flies;
  };
  // The room left under the limit decides what flies: none at 1000, 50 at 950, and the full 100 at
  // 500.
  for (const Case c : {Case{1000, 0}, Case{950, 50}, Case{500, 100}}) {
    SCOPED_TRACE(c.gold);
    totals.SetGold(c.gold);
    TorvProtocol::R_GetFeedbackReward claim{TorvRequest::CallbackFunc{}};
    claim.cBUId = house.UId();
    claim.cType = 1;
    // The totals are stored in the claim before the reply is handled, as they would be when it is
    // sent; the reply's handler needs them to work out the room.
    NetworkGame::SaveResources(claim.cRes);
    claim.sSuccess = 1;
    claim.sRwdId = 62;
    claim.sRwdNum = 100;
    NetworkGame::ResponseGetFeedbackReward(claim);
    EXPECT_EQ(ResFlyIcon::InFlight(62), c.flies);
    // The server banks first and then takes the purchase: from 950 it reaches 1000 and ends at
    // 900. The client spends first, 850, and the 50 in flight bring it to the same 900. An icon
    // carrying the full 100 would end at 950.
    const int32_t server = std::min(c.gold + 100, 1000) - 100;
    totals.SetGold(totals.Gold() - 100);
    std::optional<TorvProtocol::ResData> kept;
    NetworkGame::SaveResources(kept);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Gold, server) << "a purchase's totals are the server's";
    Run(1.5f);
    EXPECT_EQ(totals.Gold(), server);
    // Nothing may remain in flight, or the next case would start with this one's gold added to its
    // totals.
    EXPECT_EQ(ResFlyIcon::InFlight(62), 0);
  }
}

TEST_F(HouseBubble, TheUnhappyIconIsMadeOnceAndGoesWhenHiddenOrWithItsHouse) {
  HouseHandler& house = House();
  house.ShowUnhappyIcon();
  FloatUIHandlerBase* icon = house.UnhappyIcon();
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(dynamic_cast<ScreenHandler_UnhappyUI*>(icon), nullptr);
  house.ShowUnhappyIcon();
  EXPECT_EQ(house.UnhappyIcon(), icon) << "one icon a house";
  Run(0.1f);
  EXPECT_TRUE(Shown(&icon->Object()));
  house.HideUnhappyIcon();
  // The house forgets the icon at once, while the scene object is looked for after some frames
  // have run.
  EXPECT_EQ(house.UnhappyIcon(), nullptr);
  Run(0.1f);
  EXPECT_EQ(m_Scene.Find("UnhappyUI(Clone)"), nullptr);

  house.ShowUnhappyIcon();
  ASSERT_NE(house.UnhappyIcon(), nullptr);
  // The house must not be touched after this, so the icon is looked up in the scene by the name
  // its copy carries.
  engine::Destroy(house.Object());
  Run(0.1f);
  EXPECT_EQ(m_Scene.Find("UnhappyUI(Clone)"), nullptr) << "it goes with its house";
}

}  // namespace
