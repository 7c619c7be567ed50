// The sign-in screens from the shipped layouts and texts over the test town: the month calendar's fill and
// day looks, its claim routine and what its claim replies do, its bonus box and list, and the first week's
// panel, which nothing opens yet and which its pictures show.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "collection/model/CardManager.h"
#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/animation/Animator.h"
#include "engine/play/Player.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/WallClock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIImage.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "platform/TestTown.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/economy/SignInCommands.h"
#include "shop/rewards/SignInManager.h"
#include "shop/rewards/signin/AwardsPopControl.h"
#include "shop/rewards/signin/MonthRewardSlot.h"
#include "shop/rewards/signin/MonthRewardsUI.h"
#include "shop/rewards/signin/SevenDayRewardUI.h"
#include "ui/MenuManager.h"

namespace {

using namespace TorvProtocol;

// Builds the sign-in menus over a fixed clock, a hand-made reward configuration and a request
// queue, then plays the server by hand. Configure hands the rewards to SignInManager, Records
// builds the player's month, and OpenCalendar gives both to a new calendar and waits out its
// opening. Commands flow the other way: Queued takes them off the network queue as text and keeps
// the requests, and Answer replies to the oldest one kept. Timing is counted in frames, so the
// waits in the tests depend on the delays of the screens.
constexpr int32_t kGold = 62;
constexpr int32_t kDiamond = 61;
constexpr int32_t kStamina = 65;
// The one reward here that is an item and not a currency or stamina; its count is read from
// CardManager.
constexpr int32_t kGeneShard = 2101;
// 2027-03-15 12:00 UTC: mid-March wherever the device is.
constexpr int64_t kDeviceNow = 1805112000;
// Three frames for 0.1 s means that the player steps thirty frames a second, so 0.5 s is fifteen
// frames.
constexpr int kFrames01s = 3;
constexpr int kOpened = 15;

// Builds a day's award with a single reward in its list. An empty style is kept apart from a style
// named default: the calendar draws a day without a style as special.
CarnivalAwardsDataList Award(int32_t day, int32_t id, int32_t num, std::optional<std::string> style) {
  CarnivalAwardsDataList award;
  award.m_Day = day;
  award.DayList = std::vector<GeneralCardData>{{id, num}};
  award.style = std::move(style);
  return award;
}

// Days 1 to 4 are gold, a gene shard, stamina without a style and diamonds in their own style; the rest of
// the month is plain gold. Bonuses wait at 7, 15 and 30 days.
void Configure() {
  R_GetAwardConfig config;
  // The version number only has to be present; the tests below do not read it.
  config.sServerVer = 7;
  std::vector<CarnivalAwardsDataList> daily{
      Award(1, kGold, 100, "default"), Award(2, kGeneShard, 3, "default"),
      Award(3, kStamina, 5, std::nullopt), Award(4, kDiamond, 10, "crown")};
  // The amount grows with the day, so a slot showing the wrong day's reward is seen from its
  // count: day 5 gives 50 and day 31 gives 310.
  for (int32_t day = 5; day <= 31; ++day)
    daily.push_back(Award(day, kGold, 10 * day, "default"));
  config.sDailyAwards = daily;
  // The bonuses are out of order on purpose of the tests: the bonus list must keep this order,
  // while the calendar's box must still find the next bonus by its day and not by its position.
  config.sAccumulativeAwards = std::vector<CarnivalAwardsDataList>{Award(30, kGeneShard, 9, std::nullopt),
                                                                   Award(7, kGold, 700, std::nullopt),
                                                                   Award(15, kDiamond, 20, std::nullopt)};
  std::vector<CarnivalAwardsDataList> week;
  // Odd days give gold and even days gene shards, 100 times the day, so day 2 is 200 shards.
  for (int32_t day = 1; day <= 7; ++day)
    week.push_back(Award(day, day % 2 ? kGold : kGeneShard, 100 * day, "default"));
  config.sCarnivalAwards = week;
  SignInManager::getInst()->SaveSignInConfig(config);
}

// Builds the server's month record. A day's text is 1 for claimed, 0 for due and -1 for not due,
// and its position gives the day, starting at 1. A bonus is written as its day and state, so 7_1
// is the day 7 bonus claimed and 15_0 the day 15 bonus not yet claimed. The total is set on its
// own and need not match the number of days, which lets a test ask for 15 sign-ins with one day
// listed.
std::shared_ptr<R_SignawardGetDays> Records(std::vector<std::string> days, int32_t total,
                                            std::vector<std::string> bonuses = {}) {
  auto records = std::make_shared<R_SignawardGetDays>();
  records->sMonth = "2027-03";
  // The emplace makes an empty list that is present. It has to come before the loop, which writes
  // through the optional; the same holds for the bonuses below.
  records->sMonthAwards.emplace();
  for (auto& day : days)
    records->sMonthAwards->emplace_back(day);
  records->sTotalDay = total;
  records->sTotalAwards.emplace();
  for (auto& bonus : bonuses)
    records->sTotalAwards->emplace_back(bonus);
  return records;
}

// False for an empty reference as well as for an inactive object, so a check that something is not
// shown also passes when the object does not exist.
bool Shown(const engine::Ref<engine::SceneObject>& object) {
  return object && object->ActiveSelf();
}

class SignInScreens : public ::testing::Test {
 protected:
  // The defaults let TEST_F build the fixture without arguments; the picture tests pass their own
  // screen size through it.
  explicit SignInScreens(int width = 1280, int height = 720) : stage(width, height) {}

  void SetUp() override {
    townshot::UseShippedTables();
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    // The clock source gives milliseconds while kDeviceNow is in seconds, hence the factor. It is
    // set before any menu opens, because the calendar's title takes its month from the device's
    // clock.
    engine::WallClock::SetSource([] { return kDeviceNow * 1000; });
    NetworkEngine::instance().ResetForTests();
    Configure();
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the menus close while the
    // stage, resources and services are still alive.
    MenuManagerTorv::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    // Drops the fixed time, which would otherwise stay in force for tests that run later in the
    // same process.
    engine::WallClock::SetSource(nullptr);
    townshot::UseNoTables();
  }

  // The calendar as the city's preparation opens it, or the Calendar button (closable, no defence notice).
  MonthRewardsUI& OpenCalendar(std::shared_ptr<R_SignawardGetDays> records, bool closable) {
    // The manager gets the same records object as the calendar, so a claim that looks them up
    // through the manager and a screen that draws them agree.
    SignInManager::getInst()->m_R_SignawardGetDays = records;
    auto* calendar = MenuManagerTorv::Instance()->CreateMenu<MonthRewardsUI>(true);
    // Throws because the gtest ASSERT macros return without a value and cannot be used in a
    // function that returns a reference.
    if (!calendar) throw std::runtime_error("no calendar");
    // The last two arguments are opposites: a calendar that opens by itself is not closable at
    // first and asks for the defence notice, and one opened from the button is the reverse.
    calendar->RefreshUI(records, closable, !closable);
    // Past the opening fade, so that a finger can reach the days.
    player.RunFrames(kOpened);
    return *calendar;
  }

  // The commands queued so far, "id {params}", taken off the queue with the requests kept for answers.
  std::vector<std::string> Queued() {
    std::vector<std::string> sent;
    for (const auto& request : NetworkEngine::instance().TorvRequests()) {
      sent.push_back(std::to_string(request->CmdId) + " " + request->MakeRequestParam().dump());
      // Kept before the queue is reset; the shared pointer keeps the request alive so that it can
      // still be answered.
      m_Sent.push_back(request);
    }
    NetworkEngine::instance().ResetForTests();
    return sent;
  }
  // Answers the oldest request taken off the queue, numbers as the server's decimal texts.
  void Answer(const std::string& reply) {
    // This ASSERT leaves Answer but not the calling test, which runs on with the failure recorded.
    ASSERT_FALSE(m_Sent.empty());
    // Oldest first, so replies reach the requests in the order in which they were sent. A test
    // that wants to answer a later one has to erase those before it.
    auto request = m_Sent.front();
    m_Sent.erase(m_Sent.begin());
    nlohmann::ordered_json data = nlohmann::ordered_json::parse(reply);
    // Changes the top-level integers in place, so a Status of 1 is sent as the text 1; null and
    // nested values stay as they are.
    for (auto& [key, value] : data.items())
      if (value.is_number_integer()) value = std::to_string(value.get<int64_t>());
    // The reply is wrapped with the request's own serial number, result 0 and the data. Result 0
    // means that the call itself went through; whether the claim was granted is told by Status
    // inside the data.
    request->Respond(nlohmann::ordered_json{{"o", request->SerialId}, {"r", 0}, {"d", data}});
  }
  static std::string Claimed(int status) {
    return R"({"Status":)" + std::to_string(status) + R"(,"NewSource":null})";
  }

  // The claims' own reports and the currency gains, in order.
  std::vector<std::string> ClaimEvents() const {
    std::vector<std::string> names;
    // rfind with position 0 matches only at the start of the name, so this is a prefix test.
    for (const auto& event : analytics.Events())
      if (event.name == "Get_Daily_Reward" || event.name.rfind("Gain_", 0) == 0) names.push_back(event.name);
    return names;
  }

  // The order of the members matters: player is built from stage, and services point at resources
  // and analytics. Destruction runs in reverse, so the services are withdrawn before the objects
  // that they point at are gone.
  townshot::PictureStage stage;
  engine::Player player{stage.Scene()};
  townshot::ShippedResources resources;
  platform::StandInAnalytics analytics;
  engine::ScopedServices services{stage.With({.resources = &resources, .analytics = &analytics})};
  std::vector<std::shared_ptr<TorvRequest>> m_Sent;
};

// Counts the active children only, because a refresh with fewer days hides the surplus slots and
// keeps them under the grid.
int ShownDays(const MonthRewardsUI& calendar) {
  int shown = 0;
  for (const engine::SceneObject* day : calendar.m_GridLayoutGroup->Object().Children())
    shown += day->ActiveSelf() ? 1 : 0;
  return shown;
}

TEST_F(SignInScreens, TheCalendarFillsElevenDaysAFrameUpToTheFirstDayWithoutRewards) {
  // Two days more than the 31 that have rewards, so the fill has to stop because of the
  // configuration and not because the records run out.
  std::vector<std::string> days(33, "-1");
  days[0] = days[1] = "1";
  days[2] = "0";
  SignInManager::getInst()->m_R_SignawardGetDays = Records(days, 3);
  auto* calendar = MenuManagerTorv::Instance()->CreateMenu<MonthRewardsUI>(true);
  ASSERT_NE(calendar, nullptr);
  calendar->RefreshUI(Records(days, 3), false, true);
  // The first eleven slots are made inside RefreshUI itself, before any frame runs. The next frame
  // brings 22, and the last one adds nine, not eleven.
  EXPECT_EQ(ShownDays(*calendar), 11);
  EXPECT_TRUE(calendar->Filling());
  player.RunFrames(1);
  EXPECT_EQ(ShownDays(*calendar), 22);
  player.RunFrames(1);
  EXPECT_EQ(ShownDays(*calendar), 31) << "day 32 has no rewards: the fill stops there";
  EXPECT_FALSE(calendar->Filling());
  EXPECT_EQ(calendar->m_MonthTitle->Text(), "March Rewards") << "the device's month";
  // The 2 counts the days marked claimed, and the 3 is the total from the records, not the 33
  // entries.
  EXPECT_EQ(calendar->m_TextDes->Text(), "Rewards claimed: 2 of 3 sign-in days");

  // A second refresh reuses the slots by position.
  calendar->RefreshUI(Records({"1", "0"}, 2), true, false);
  player.RunFrames(1);
  // Two records leave two slots shown, while all 31 made earlier stay under the grid for the next
  // refresh.
  EXPECT_EQ(ShownDays(*calendar), 2);
  EXPECT_EQ(calendar->m_GridLayoutGroup->Object().ChildCount(), 31);
}

TEST_F(SignInScreens, ADayShowsItsRewardItsLookAndWhetherItIsClaimed) {
  MonthRewardsUI& calendar = OpenCalendar(Records({"1", "0", "0", "1", "-1"}, 4), true);
  struct Case {
    int day;
    bool special, effect, claimable, claimed;
    const char* count;
  } cases[] = {
      {1, false, false, false, true, "100"},  // ordinary, claimed
      {2, false, false, true, false, "3"},    // ordinary, claimable
      {3, true, true, true, false, "5"},      // no style: special, with the effect until claimed
      {4, true, false, false, true, "10"},    // its own style, claimed: no effect
      {5, false, false, false, false, "50"},  // not due
  };
  for (const Case& c : cases) {
    MonthRewardSlot* slot = calendar.SlotOfDay(c.day);
    ASSERT_NE(slot, nullptr) << c.day;
    // The zero is written into the expected text, which holds for the one-digit days in the table.
    EXPECT_EQ(slot->m_txtDay->Text(), "Day 0" + std::to_string(c.day));
    EXPECT_EQ(slot->m_Count->Text(), c.count) << c.day;
    EXPECT_EQ(Shown(slot->m_Bg_HighLight), c.special) << c.day;
    EXPECT_EQ(Shown(slot->m_Bg), !c.special) << c.day;
    EXPECT_EQ(Shown(slot->SpecialFrame), c.special) << c.day;
    // Tests whether the effect was made at all, not whether it is visible: day 4 is special but
    // already claimed, so it has none.
    EXPECT_EQ(static_cast<bool>(slot->specialEffect), c.effect) << c.day;
    EXPECT_EQ(Shown(slot->m_CanPickRoot), c.claimable) << c.day;
    EXPECT_EQ(Shown(slot->m_PickedRoot), c.claimed) << c.day;
    // Index 0 of DayColors is the special outline and index 1 the ordinary one.
    EXPECT_EQ(slot->DayOutline->OutlineColor(), slot->DayColors.at(c.special ? 0 : 1)) << c.day;
  }

  // A press on a day tells what its reward is.
  calendar.SlotOfDay(2)->Object().SetName("Shard");
  player.Tap("Shard");
  EXPECT_TRUE(Shown(calendar.m_Tooltip.ToolTip));
  EXPECT_EQ(calendar.m_Tooltip.TooltipName->Text(),
            TextManager::GetInstance().GetText("Item_GeneShard_Name"));
  // A reward the item table does not know keeps none of the shard's words.
  TorvProtocol::GeneralCardData unknown;
  unknown.Id = 987654;
  calendar.ShowTooltip(&unknown, nullptr);
  EXPECT_EQ(calendar.m_Tooltip.TooltipName->Text(), "");
  EXPECT_EQ(calendar.m_Tooltip.TooltipDes->Text(), "");
  calendar.CloseTooltip();
  EXPECT_FALSE(Shown(calendar.m_Tooltip.ToolTip));
}

TEST_F(SignInScreens, TheBoxShowsTheNextBonusAndMarksItWhenTheTotalReachesIt) {
  struct Case {
    int32_t total;
    const char* day;
    const char* count;
    bool marked;
  } cases[] = {
      {14, "Day 15 Bonus", "20", false}, {15, "Day 15 Bonus", "20", true}, {3, "Day 7 Bonus", "700", false}};
  for (const Case& c : cases) {
    // Two day entries are enough for every case, because the box goes by the total.
    MonthRewardsUI& calendar = OpenCalendar(Records({"1", "1"}, c.total), true);
    // The button's object is wrapped in a Ref only because Shown takes one.
    ASSERT_TRUE(Shown(engine::Ref<engine::SceneObject>(&calendar.BtnAccumulative->Object()))) << c.total;
    EXPECT_EQ(calendar.AccumulativeDay->Text(), c.day) << c.total;
    EXPECT_EQ(calendar.AccumulativeCount->Text(), c.count) << c.total;
    EXPECT_EQ(Shown(calendar.AccumulativePicked), c.marked) << c.total;
    EXPECT_NE(calendar.AccumulativeIcon->GetSprite(), nullptr) << c.total;
  }
  MonthRewardsUI& past = OpenCalendar(Records({"1"}, 31), true);
  EXPECT_FALSE(past.BtnAccumulative->Object().ActiveSelf()) << "no bonus is left past day 30";
}

// The routine claims each due day 0.1 s apart and then, 0.5 s on, the bonus the total has just reached,
// the calendar shut until its reply. A refused bonus frees the calendar too, without the popup.
TEST_F(SignInScreens, TheClaimRoutineClaimsTheDueDaysThenTheBonusJustReached) {
  struct Case {
    int32_t total;
    std::vector<std::string> bonuses;
    int bonusStatus;  // -1: no bonus claimed
    bool popup;
  } cases[] = {{14, {}, -1, false}, {15, {"7_1", "15_0"}, 1, true}, {15, {"7_1", "15_0"}, 0, false}};
  for (const Case& c : cases) {
    MonthRewardsUI& calendar = OpenCalendar(Records({"1", "1", "0", "0", "-1"}, c.total, c.bonuses), false);
    // Commands sent while the calendar opened are dropped from both the queue and m_Sent, so that
    // the erase further down removes exactly the two day claims.
    Queued();
    m_Sent.clear();
    calendar.PickMonthReward();
    // The first due day is claimed within the call itself, without waiting for a frame. Type 1
    // marks a day's claim.
    EXPECT_EQ(Queued(), std::vector<std::string>{R"(240002 {"Type":1,"Day":3})"}) << c.total;
    player.RunFrames(kFrames01s);
    EXPECT_EQ(Queued(), std::vector<std::string>{R"(240002 {"Type":1,"Day":4})"}) << c.total;
    EXPECT_FALSE(calendar.CanClose()) << c.total;
    // 0.1 s after the last day, then 0.5 s before the bonus.
    player.RunFrames(6 * kFrames01s + 1);
    if (c.bonusStatus < 0) {
      EXPECT_TRUE(Queued().empty()) << c.total;
      EXPECT_TRUE(calendar.CanClose()) << c.total;
      continue;
    }
    // Type 2 marks a bonus claim, and Day is then the bonus's day and not a day of the calendar.
    EXPECT_EQ(Queued(), std::vector<std::string>{R"(240002 {"Type":2,"Day":15})"}) << c.total;
    EXPECT_FALSE(calendar.CanClose()) << "shut until the bonus's reply";
    calendar.OnClickClose();
    EXPECT_TRUE(calendar.IsVisible()) << "the close button waits for the claims";
    // The two day claims are still unanswered at the front of the list; without this the reply
    // would go to day 3 instead of the bonus.
    m_Sent.erase(m_Sent.begin(), m_Sent.begin() + 2);
    Answer(Claimed(c.bonusStatus));
    // Checked for both statuses: the reply itself frees the calendar, and the status decides only
    // whether the popup shows.
    EXPECT_TRUE(calendar.CanClose()) << c.bonusStatus;
    EXPECT_EQ(Shown(calendar.AccumulativeUI), c.popup) << c.bonusStatus;
    EXPECT_EQ(Shown(calendar.AccumulativeUI_Mask), c.popup) << c.bonusStatus;
    if (c.popup) {
      EXPECT_EQ(calendar.AccumulativeUI_Title->Text(), "Day 15 Bonus");
      calendar.CloseAccumulativeUI();
      EXPECT_FALSE(Shown(calendar.AccumulativeUI));
      EXPECT_TRUE(Shown(calendar.AccumulativePicked));
    }
  }
}

// A claimed day's slot plays its tick after the screen's delay and reports the claim; its item comes once,
// with the reply, not again from the slot.
TEST_F(SignInScreens, AClaimedDayPlaysItsTickReportsItAndAddsItsItemOnce) {
  MonthRewardsUI& calendar = OpenCalendar(Records({"0", "0", "0"}, 3), false);
  Queued();
  // The starting count is taken first because the test looks at the difference: day 2 gives three
  // shards, so adding them twice would show as six.
  const int32_t shards = CardManager::Instance().GetConsumableCardNum(kGeneShard);
  for (int day = 1; day <= 3; ++day)
    NetworkGame::RequestSignawardGetReward(SignInManager::DAILY, day);
  Queued();
  for (int day = 1; day <= 3; ++day)
    Answer(Claimed(1));
  MonthRewardSlot& gold = *calendar.SlotOfDay(1);
  EXPECT_FALSE(Shown(gold.m_PickedRoot)) << "the tick waits for the screen's delay";
  // Sixteen frames are just over half a second, enough to pass the delay of the tick.
  player.RunFrames(16);
  for (int day = 1; day <= 3; ++day) {
    MonthRewardSlot& slot = *calendar.SlotOfDay(day);
    EXPECT_TRUE(Shown(slot.m_PickedRoot)) << day;
    EXPECT_FALSE(Shown(slot.m_CanPickRoot)) << day;
    EXPECT_TRUE(slot.m_Animator->Enabled()) << day;
  }
  // Day 3 has no style and so had an effect while due. After the claim it may be gone or just
  // inactive; either counts.
  EXPECT_FALSE(calendar.SlotOfDay(3)->specialEffect && calendar.SlotOfDay(3)->specialEffect->ActiveSelf());
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kGeneShard), shards + 3);
  EXPECT_EQ(calendar.m_TextDes->Text(), "Rewards claimed: 3 of 3 sign-in days");
  // Day 1 gives two events, the claim and then the gold. Days 2 and 3, a shard and stamina, give
  // the claim alone.
  EXPECT_EQ(ClaimEvents(), (std::vector<std::string>{"Get_Daily_Reward", "Gain_Gold", "Get_Daily_Reward",
                                                     "Get_Daily_Reward"}))
      << "gold is a currency gain too; an item and stamina are not";
  EXPECT_FALSE(SignInManager::getInst()->CheckMonthCanPick());
}

TEST_F(SignInScreens, TheRewardButtonsRefreshKeepsWhatTheOpenCalendarAllows) {
  for (bool closable : {true, false}) {
    MonthRewardsUI& calendar = OpenCalendar(Records({"1", "0"}, 2), closable);
    // Marks the records below as the answer to a press on the reward button, which is the kind of
    // request that refreshes an open calendar.
    SignInManager::getInst()->m_MonthSignInRequestType = SignInManager::CLICK_UI;
    SignInManager::getInst()->MonthRecordsReceived(*Records({"1", "1", "0"}, 3));
    player.RunFrames(1);
    // The refresh must carry over the two settings that the calendar was opened with; falling back
    // to fixed values would fail one of the two turns of the loop.
    EXPECT_EQ(calendar.CanClose(), closable);
    EXPECT_EQ(calendar.CheckDefense(), !closable);
    EXPECT_EQ(ShownDays(calendar), 3) << "the new records show";
    EXPECT_TRUE(Queued().empty()) << "a refresh claims nothing";
  }
  // Opened by itself, the calendar asks for the defence notice as it closes; from the button it does not.
  for (bool closable : {false, true}) {
    MonthRewardsUI& calendar = OpenCalendar(Records({"1"}, 1), closable);
    // Set by hand because the calendar that opened by itself is not closable yet, and OnClickClose
    // would do nothing.
    calendar.canClose = true;
    calendar.OnClickClose();
    EXPECT_FALSE(calendar.IsVisible());
    const std::vector<std::string> sent = Queued();
    EXPECT_EQ(sent.size(), closable ? 0u : 1u);
    if (!sent.empty()) {
      // The space after the id belongs to the match, so a longer id that starts with the same
      // digits does not pass.
      EXPECT_EQ(sent.front().rfind("210012 ", 0), 0u) << sent.front();
    }
  }
}

TEST_F(SignInScreens, TheBonusListClaimsOnlyWhatIsDue) {
  // With a total of 15 the three bonuses stand in three states: 7 is claimed, 15 is due and 30 is
  // not reached.
  MonthRewardsUI& calendar = OpenCalendar(Records({"1"}, 15, {"7_1", "15_0"}), true);
  calendar.OnClickAchievment();
  AwardsPopControl& list = *calendar.m_AwardsPopControl;
  EXPECT_TRUE(list.Object().ActiveSelf());
  EXPECT_EQ(list.m_txtDay->Text(), "You have signed in on 15 days this month.");
  std::vector<std::string> rows;
  for (AwardsPopSlot* slot : list.m_GridLayoutGroup->Object().GetComponentsInChildren<AwardsPopSlot>()) {
    // The row is read before its button is pressed, so the text and colour are those from before
    // any claim.
    rows.push_back(slot->m_txtDes->Text() + " " + slot->m_txtBtn->Text() +
                   (slot->m_BtnImage->GetSprite() == slot->m_spCanPick ? " green" : " grey"));
    slot->OnClickPick();
  }
  // The colour alone does not separate the two grey rows; the caption does, with Claim on the one
  // not reached and Claimed on the one taken.
  EXPECT_EQ(rows, (std::vector<std::string>{"30th-day Reward Claim grey", "7th-day Reward Claimed grey",
                                            "15th-day Reward Claim green"}))
      << "in the configuration's order";
  // Every row was pressed, so a single command means that the other two presses sent nothing.
  EXPECT_EQ(Queued(), std::vector<std::string>{R"(240002 {"Type":2,"Day":15})"});
  list.OnClickClose();
  EXPECT_FALSE(list.Object().ActiveSelf());
}

class SignInPictures : public SignInScreens, public ::testing::WithParamInterface<townshot::ScreenSize> {
 protected:
  // GetParam may be used here because gtest sets the parameter before it builds the fixture, and
  // the stage needs its size at construction.
  SignInPictures() : SignInScreens(GetParam().width, GetParam().height) {}

  // The size is part of the file name; without it each screen size would overwrite the picture of
  // the one before.
  static std::string Named(const std::string& name) {
    return name + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
  }
};

// The calendar with its tooltip and its bonus list, and the first week's panel, on a narrow, a common and a
// wide phone.
TEST_P(SignInPictures, TheScreensAtEachSize) {
  // Five sign-ins with the day 7 bonus unclaimed, and claimed, due and not due days mixed, so one
  // picture holds each look.
  MonthRewardsUI& calendar = OpenCalendar(Records({"1", "1", "0", "1", "0", "-1", "0"}, 5, {"7_0"}), true);
  player.RunFrames(20);
  townshot::Take(Named("calendar"));
  calendar.SlotOfDay(4)->Object().SetName("Diamonds");
  player.Tap("Diamonds");
  player.RunFrames(2);
  EXPECT_TRUE(Shown(calendar.m_Tooltip.ToolTip));
  townshot::Take(Named("calendar-tooltip"));
  player.Tap("TooltipCatcher");
  EXPECT_FALSE(Shown(calendar.m_Tooltip.ToolTip)) << "a tap beside the tooltip takes it away";
  player.Tap("Bonuses");
  player.RunFrames(5);
  EXPECT_TRUE(calendar.m_AwardsPopControl->Object().ActiveSelf());
  townshot::Take(Named("calendar-bonuses"));
  calendar.OnClickClose();
  // Lets the calendar finish closing, so that it is not in the picture of the panel that opens
  // next.
  player.RunFrames(30);

  SevenDayRewardUI* panel = SevenDayRewardUI::getInstance();
  ASSERT_NE(panel, nullptr);
  R_GetCarnivalRecords records;
  records.sReardLogs = std::vector<Text>{"1", "1", "0", "-1", "-1", "-1", "-1"};
  panel->RefreshUI(&records);
  player.RunFrames(20);
  townshot::Take(Named("seven-day"));
}

// Runs the picture test once for each entry of kScreenSizes, with the size in the test's name.
INSTANTIATE_TEST_SUITE_P(Phones, SignInPictures, ::testing::ValuesIn(townshot::kScreenSizes),
                         townshot::ScreenSizeName);

// Nothing opens the first week's panel yet: it is shown here, refreshed from records, claimed and closed.
TEST_F(SignInScreens, TheFirstWeeksPanelShowsEachDayAndPlaysAClaim) {
  SevenDayRewardUI* panel = SevenDayRewardUI::getInstance();
  ASSERT_NE(panel, nullptr);
  // A second call has to give the same panel, because getInstance both creates it and finds it.
  EXPECT_EQ(SevenDayRewardUI::getInstance(), panel) << "one panel lives";
  R_GetCarnivalRecords records;
  records.sReardLogs = std::vector<Text>{"1", "1", "0", "-1", "-1", "-1", "-1"};
  panel->RefreshUI(&records);
  player.RunFrames(20);
  ASSERT_EQ(panel->RewardSlotList.size(), 7u);
  // RewardSlotList counts from 0 and days from 1, so index 2 is day 3, and index 1 is day 2 with
  // its 200 shards.
  EXPECT_EQ(panel->RewardSlotList[2]->m_txtDay->Text(), "Day 03");
  EXPECT_EQ(panel->RewardSlotList[1]->m_Count->Text(), "200");
  EXPECT_TRUE(Shown(panel->RewardSlotList[0]->m_PickedRoot));
  EXPECT_TRUE(Shown(panel->RewardSlotList[2]->m_CanPickRoot));
  // Day 4 is -1, not due, so neither the claim mark nor the tick may show.
  EXPECT_FALSE(Shown(panel->RewardSlotList[3]->m_CanPickRoot) ||
               Shown(panel->RewardSlotList[3]->m_PickedRoot));

  R_GetCarnivalReward claim;
  claim.cDay = 3;
  // The claim is handed to the panel as if its reply had come; no request passes through the
  // network here.
  panel->ResponseGetCarnivalReward(claim);
  player.RunFrames(16);
  EXPECT_TRUE(Shown(panel->RewardSlotList[2]->m_PickedRoot));
  EXPECT_FALSE(Shown(panel->RewardSlotList[2]->m_CanPickRoot));

  // Too few slots for the records: the panel goes.
  records.sReardLogs->push_back("0");
  panel->RefreshUI(&records);
  // The panel is looked for after one more frame, which gives its removal time to take effect.
  // Eight records against seven slots is what triggers it.
  player.RunFrames(1);
  EXPECT_FALSE(SevenDayRewardUI::IsLoaded());
}

}  // namespace
