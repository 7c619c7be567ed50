// The mail screens: the limit check a gift's collect button asks, the row's short text, and the gifts page
// made from the shipped layout: rows built six at a time, the empty mailbox, an expired gift, a collect that
// greys its button at once and a refusal that gives it back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "city/screens/ScreenFixture.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "platform/TempFolder.h"
#include "shop/mail/GiftLimits.h"
#include "shop/mail/GiftMailManager.h"
#include "shop/mail/MailPanels.h"
#include "shop/mail/MailRows.h"
#include "shop/mail/MailUI.h"
#include "support/battle/PackedTexts.h"
#include "ui/MenuManager.h"
#include "ui/lists/ScrollList.h"

namespace {

using TorvProtocol::GeneralCardData;
using TorvProtocol::MailData;
using TorvProtocol::TrainerCardData;

// Without trainer cards the field is left as MailData makes it, so the checks also cover a gift
// where it was never assigned.
MailData Gift(std::vector<GeneralCardData> stacks, int trainerCards = 0) {
  MailData gift;
  gift.Consumables = std::move(stacks);
  if (trainerCards > 0) gift.TrainerCards = std::vector<TrainerCardData>(size_t(trainerCards));
  return gift;
}

// Leaves a small known room in each store: 50 gold, 100 faith, 1 key, 9 of item 120 and one
// trainer card. An item other than 120 has none in stock, so 99 of it fit.
GiftLimits Holding() {
  GiftLimits limits;
  limits.gold = 950;
  limits.goldLimit = 1000;
  limits.faith = 100;
  limits.faithLimit = 200;
  limits.keys = 4;
  limits.keyLimit = 5;
  limits.consumableLimit = 99;
  limits.itemCount = [](int32_t id) { return id == 120 ? 90 : 0; };
  limits.trainerCards = 3;
  limits.trainerCardRoom = 4;
  return limits;
}

TEST(GiftLimitCheck, ASumEqualToALimitFitsAndOnePastItDoesNot) {
  struct Case {
    const char* what;
    MailData gift;
    bool exceeds;
  };
  // The pairs sit on both sides of a limit: 950 + 50 gold equals 1000 and fits, and 90 + 10 of
  // item 120 passes 99. The stamina row puts an unlimited stack before 500 gold, so a check that
  // stopped at the first stack would miss the excess.
  const Case cases[] = {
      {"gold to the limit", Gift({{62, 50}}), false},
      {"gold past the limit", Gift({{62, 100}}), true},
      {"faith past the limit", Gift({{63, 101}}), true},
      {"keys to the limit", Gift({{67, 1}}), false},
      {"keys past the limit", Gift({{67, 2}}), true},
      {"an item to its stock limit", Gift({{120, 9}}), false},
      {"an item past its stock limit", Gift({{120, 10}}), true},
      {"supplies count as an item", Gift({{64, 100}}), true},
      {"diamonds, stamina and medals have no limit", Gift({{61, 100000}, {65, 100000}, {66, 100000}}), false},
      {"stamina does not hide the gold after it", Gift({{65, 5}, {62, 500}}), true},
      {"a trainer card the lab has room for", Gift({}, 1), false},
      {"two trainer cards for room of one", Gift({}, 2), true},
      {"nothing at all", MailData{}, false},
  };
  const GiftLimits limits = Holding();
  for (const Case& c : cases)
    EXPECT_EQ(limits.Exceeds(c.gift), c.exceeds) << c.what;
}

TEST(GiftLimitCheck, ATrainerCardNeedsExactlyOneWorkingLab) {
  GiftLimits limits = Holding();
  // An empty room is not the same as no limit: a gift with a trainer card then counts as
  // exceeding, however few cards are held.
  limits.trainerCardRoom.reset();  // no working lab, two of them, or a level without lab data
  EXPECT_TRUE(limits.Exceeds(Gift({{61, 1}}, 1)));
  EXPECT_FALSE(limits.Exceeds(Gift({{61, 1}}))) << "only a gift with trainer cards needs the lab";
}

TEST(MailRowText, TheShortTextKeepsTwentyFiveCharactersAndTurnsLineFeedsToSpaces) {
  struct Case {
    std::string body;
    std::string shown;
  };
  // Up to 25 characters stay whole. At 26 the text is cut to 24 and three dots are added, so the
  // alphabet ends at x. The accented letters take two bytes each: 23 characters fill 35 bytes and
  // must still be shown whole.
  const Case cases[] = {
      {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwxy"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx..."},
      {"two\nwords", "two words"},
      {"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 "
       "\xC3\xA9t\xC3\xA9",
       "\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 "
       "\xC3\xA9t\xC3\xA9"},
      // 26 characters in 32 bytes: cut by characters, never inside one.
      {"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 "
       "\xC3\xA9t\xC3\xA9!!!",
       "\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 "
       "\xC3\xA9t\xC3\xA9!..."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollListItemMsg::BriefContent(c.body), c.shown) << c.body;
}

// Opens the real gifts page over a mailbox filled by hand. The mailbox, the menus and the network
// queue are singletons, so they are cleared around each test.
class GiftsPage : public buildingtest::ScreenFixture {
 protected:
  GiftsPage() {
    // Starts from the services already installed and swaps in the temporary folder, so that
    // reading a gift writes its mark there.
    engine::ServiceSet set = engine::Services::Installed();
    set.data = &m_Data;  // the read marks' file
    UseEnglishTexts(set);
    NetworkEngine::instance().ResetForTests();
    GiftMailManager::Instance()->Reset();
  }
  ~GiftsPage() override {
    // The menus go first, while the mailbox and the services they were opened with are still
    // there.
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
    GiftMailManager::Instance()->Reset();
    // m_WithTexts is not a member of this class, so left alone it would outlast m_Data, to which
    // the service set points.
    m_WithTexts.reset();
  }

  // `count` gifts of 10 diamonds, the newest first, as a fetch brings them; then the page opens.
  GiftUI& Open(int count, int64_t expired) {
    std::vector<MailData> gifts;
    for (int id = 1; id <= count; ++id) {
      MailData gift;
      gift.Id = id;
      gift.Title = "Gift " + std::to_string(id);
      gift.Msg = "Body";
      // A higher id gets a later time, so the last gift made is the first row.
      gift.Time = GameTime::GetSecTime() - 1000 + id;
      gift.Expired = expired;
      gift.Consumables = std::vector<GeneralCardData>{{61, 10}};
      gifts.push_back(gift);
    }
    GiftMailManager::Instance()->ParseDataFromServer(gifts);
    auto* panel = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_LeftMenuGiftUI>(true);
    // Throws instead of asserting, because a fatal gtest assertion needs a function that returns
    // void and this one returns a reference.
    if (!panel || !panel->m_GiftUI) throw std::runtime_error("the gifts page did not open");
    panel->ShowScreen(true);
    // Moves the game clock on by a second as well, which a test with a close expiry has to allow
    // for.
    Advance(1000);
    return *panel->m_GiftUI;
  }

  // A row on its way out can still be in itemsList, so it is skipped; counting it would mix old
  // rows with new ones after the list is built again.
  static std::vector<ScrollListItemMsg*> Rows(const GiftUI& screen) {
    std::vector<ScrollListItemMsg*> rows;
    for (const auto& item : screen.MailList->itemsList)
      if (auto* row = dynamic_cast<ScrollListItemMsg*>(item.Get()); row && !row->Object().IsDestroying())
        rows.push_back(row);
    return rows;
  }
  // Looks at the object's own flag, not its parents', and takes a null pointer as not shown.
  static bool Shown(const engine::SceneObject* object) { return object && object->ActiveSelf(); }

  // Must stay above m_Data, whose initializer reads the folder's path.
  TempFolder m_Folder;
  engine::DataFolder m_Data{m_Folder.Path()};
};

TEST_F(GiftsPage, RowsAreBuiltSixAtATimeAsTheListReachesItsEnd) {
  GiftUI& screen = Open(14, GameTime::GetSecTime() + 3600);
  EXPECT_EQ(Rows(screen).size(), 6u);
  EXPECT_EQ(screen.TxtMailNum->Text(), "14");
  EXPECT_EQ(Rows(screen).front()->TxtTitle->Text(), "Gift 14") << "newest first";

  screen.OnMailListPosChanged({0, 0.5f});
  EXPECT_EQ(Rows(screen).size(), 6u) << "not at the end yet";
  // A height of 0 is the end of the list, and a pull past it, as -0.1 below, counts too. Each
  // arrival adds up to six rows: 6, 12, then the last two for 14.
  screen.OnMailListPosChanged({0, 0});
  EXPECT_EQ(Rows(screen).size(), 12u);
  screen.OnMailListPosChanged({0, -0.1f});
  EXPECT_EQ(Rows(screen).size(), 14u);
  screen.OnMailListPosChanged({0, 0});
  EXPECT_EQ(Rows(screen).size(), 14u) << "never more rows than mails";
  EXPECT_EQ(Rows(screen).back()->TxtTitle->Text(), "Gift 1");
  EXPECT_EQ(screen.TxtMailNum->Text(), "14");

  // Back from a gift's page keeps the rows loaded; showing the page again starts from six.
  Rows(screen).front()->BtnMsg->OnClick.Raise();
  ASSERT_TRUE(screen.SelMailData());
  screen.OnClickBack();
  Advance(100);
  EXPECT_EQ(Rows(screen).size(), 14u);
  // Showing the page again builds the list from the start, unlike the way back from a gift, which
  // must not lose the player's place.
  screen.ShowListPage(true);
  Advance(100);
  EXPECT_EQ(Rows(screen).size(), 6u);
}

TEST_F(GiftsPage, AnEmptyMailboxShowsItsWordsAndNoCountOrCollectAll) {
  GiftUI& screen = Open(0, 0);
  EXPECT_TRUE(Shown(&screen.TxtEmptyMailBox->Object()));
  // The count is hidden through its parent, so the label's own flag would not tell.
  EXPECT_FALSE(Shown(screen.TxtMailNum->Object().Parent()));
  EXPECT_FALSE(Shown(&screen.BtnCollectAll->Object()));
  EXPECT_TRUE(Rows(screen).empty());
}

TEST_F(GiftsPage, AGiftPastItsExpiryLeavesTheListAndOneExpiringThisSecondOpens) {
  const int64_t now = GameTime::GetSecTime();
  // Open uses up that second, so the click below falls exactly on the expiry time; equality still
  // counts as valid.
  GiftUI& screen = Open(2, now + 1);  // the page takes a second to open
  Rows(screen).front()->BtnMsg->OnClick.Raise();
  ASSERT_TRUE(screen.SelMailData()) << "a gift expiring this very second still opens";
  EXPECT_TRUE(Shown(screen.MailContentPage.Get()));
  screen.OnClickBack();
  Advance(1000);  // a second later both have expired

  // Taken before the click. The last row is Gift 1, which has not been opened, so dropping it must
  // lower the count by one.
  const size_t unread = size_t(GiftMailManager::Instance()->UnreadMailNum());
  Rows(screen).back()->BtnMsg->OnClick.Raise();
  Advance(100);
  EXPECT_FALSE(screen.SelMailData());
  // Gift 2 has expired as well but stays: it is the click on a row that tests its expiry, and only
  // that gift is removed.
  EXPECT_EQ(GiftMailManager::Instance()->AllMails().size(), 1u);
  EXPECT_EQ(screen.TxtMailNum->Text(), "1") << "the list is built again without it";
  EXPECT_EQ(size_t(GiftMailManager::Instance()->UnreadMailNum()), unread - 1);
}

TEST_F(GiftsPage, ACollectGreysItsButtonAtOnceAndARefusalGivesItBack) {
  GiftUI& screen = Open(1, GameTime::GetSecTime() + 3600);
  Rows(screen).front()->BtnMsg->OnClick.Raise();
  ASSERT_TRUE(screen.SelMailData());
  EXPECT_TRUE(screen.BtnCollectRwd->Interactable());
  EXPECT_EQ(screen.RwdList->itemsList.size(), 1u);

  // Clears the queue so that the single request found afterwards is the collect itself.
  NetworkEngine::instance().ResetForTests();  // what the city asked for while the page opened
  // The gift is marked collected before any answer, which blocks a second press while the request
  // is on its way. The price is that a refusal has to undo both the mark and the button.
  screen.OnClickCollect();
  EXPECT_FALSE(screen.BtnCollectRwd->Interactable());
  EXPECT_EQ(screen.SelMailData()->IsRewarded, 1) << "shown collected before the server answers";
  ASSERT_EQ(NetworkEngine::instance().TorvRequests().size(), 1u);
  auto request = NetworkEngine::instance().TorvRequests().front();
  EXPECT_EQ(std::to_string(request->CmdId) + " " + request->MakeRequestParam().dump(),
            R"(390008 {"Chat_id":1})");

  // The server turns it down (expired meanwhile, or taken on another phone).
  request->Respond(nlohmann::ordered_json{{"o", request->SerialId}, {"r", 0}, {"d", {{"Status", "2"}}}});
  EXPECT_EQ(GiftMailManager::Instance()->AllMails().front()->IsRewarded, 0);
  EXPECT_TRUE(screen.BtnCollectRwd->Interactable()) << "the gift can be tried again";
}

}  // namespace
