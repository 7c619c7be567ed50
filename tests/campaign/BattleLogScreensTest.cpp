// The battle-log screen over its own layout: entries with the player's side on the left, the signs of the
// changes, when a replay may be asked for, which choices an entry offers, and the list placed four at a time;
// the defence report's rows and sums; and the replay result's title, marks and players.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/BattleLogManager.h"
#include "campaign/logs/BattleLogRows.h"
#include "campaign/logs/BattleLogUI.h"
#include "campaign/logs/DefenseReportUI.h"
#include "campaign/results/ScreenHandler_ReplayResultUI.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/texts/SovoDataBundleHash.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/WallClock.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/Constants.h"
#include "foundation/GameTime.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/PvpCommands.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "support/PostCounter.h"
#include "support/QueuedRequests.h"
#include "support/battle/PackedTexts.h"
#include "textidx/BattleLogs.h"
#include "ui/ContentFixture.h"
#include "ui/boxes/Dialogs.h"
#include "ui/lists/ScrollList.h"

namespace {

using TorvProtocol::BattleLogData;
using TorvProtocol::MonsterForLog;
using TorvProtocol::PVPDefenseInfo;

// Runs the battle-log screen, the defence report and the replay result over real layouts and
// texts, with the clock fixed at this moment and web posts going to a counter. Most tests fill
// BattleLogManager first and then open the screen, which draws its entries from those lists.
// Clicks are made by calling the handlers directly, requests are read from the network queue, and
// server replies are handed straight to the response functions. The logs, the queue and the report
// live outside the fixture, so TearDown empties them between tests.
constexpr int64_t kNow = 1800000000;

// The program version, a dot and the hash of the game data, with nothing after the dot when there
// is no hash. A log that carries this text passes the version check for replays.
std::string CurrentVersion() {
  return std::string(Constants::EXE_VERSION_STR) + "." +
         SovoDataBundleHash::Instance().HashValue().value_or("");
}

// Makes a record one hour old that may be replayed, with the id built from the name: "Wren" gives
// "Wren-1". Attackers are level 8 and defenders level 2, so a level label tells which side was
// drawn.
BattleLogData Log(const std::string& name, int32_t win, size_t defenders = 3, size_t attackers = 3) {
  BattleLogData log;
  log.Id = name + "-1";
  log.OUid = 40;
  log.Name = name;
  log.Win = win;
  log.Time = int32_t(kNow - 3600);
  log.Version = CurrentVersion();
  // Both monster lists are optional in the record. They are created here, so a count of zero gives
  // an empty list and not an absent one.
  log.AMon.emplace();
  log.DMon.emplace();
  for (size_t i = 0; i < attackers; ++i)
    log.AMon->push_back(MonsterForLog{1, 8, 2, 0, 0});
  for (size_t i = 0; i < defenders; ++i)
    log.DMon->push_back(MonsterForLog{4, 2, 1, 0, 0});
  return log;
}

class BattleLogScreens : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // The wall clock counts in milliseconds and the server time in seconds. Both are set to the
    // same moment, so an age worked out from either comes out exact.
    engine::WallClock::SetSource([] { return kNow * 1000; });
    GameTime::SetServerTime(int32_t(kNow));
    // Starts from the services already installed and swaps just the web part, so the others go on
    // working.
    engine::ServiceSet set = engine::Services::Installed();
    set.web = &web;
    UseEnglishTexts(texts, set);
  }
  // The base fixture goes last, after the queue, logs, report, texts and clock that were set up on
  // top of it have been let go.
  void TearDown() override {
    NetworkEngine::instance().ResetForTests();
    BattleLogManager::Instance()->Reset();
    DefenseReportUI::UnLoad();
    m_WithTexts.reset();
    engine::WallClock::SetSource(nullptr);
    ContentFixture::TearDown();
  }

  // Opens the screen over whatever lists BattleLogManager holds at that moment, so a test that
  // needs records parses them first. The short run lets the screen finish opening.
  BattleLogUI& Logs() {
    auto* screen = Registry().CreateMenu<BattleLogUI>(true);
    EXPECT_NE(screen, nullptr);
    Run(0.1f);
    return *screen;
  }
  // Also gives a row when no record was placed in it, which lets tests draw on row 0 with empty
  // lists.
  static ScrollListItemBattleLog* Entry(BattleLogUI& screen, int index) {
    return screen.m_ScrollItemList->GetItem<ScrollListItemBattleLog>(index);
  }
  static int ActiveEntries(BattleLogUI& screen) {
    int active = 0;
    // Rows may be missing or switched off while still in the list, so the size of the list says
    // nothing about how many are seen.
    for (const auto& row : screen.m_ScrollItemList->m_ChildrenList)
      active += row && row->ActiveSelf();
    return active;
  }
  template <class C>
  static int Queued() {
    return int(testsupport::QueuedRequests<C>().size());
  }
  std::string Toast() {
    // The toast is read only after a short run, since it appears in the frames that follow the
    // click.
    Run(0.1f);
    return ShownToast();
  }
  static std::string Text(int32_t id) { return TextManager::GetInstance().GetText(id); }
  // Used to compare two marks of one entry: the smaller x stands further left.
  static float X(const engine::Ref<engine::RectTransform>& mark) { return mark->Object().LocalPosition().x; }
  // A null part counts as not shown. This reads the object's own switch and not that of its
  // parents.
  static bool Shown(const engine::Component* part) { return part && part->Object().ActiveSelf(); }

  // Declared before the texts, because members are built in this order and the texts are read from
  // this content.
  battletest::PackedContent content{battletest::PackedContent::Folder()};
  battletest::PackedTexts texts{content};
  testsupport::PostCounter web;
};

TEST_F(BattleLogScreens, AnEntryPutsThePlayersSideLeftAndSignsItsChanges) {
  BattleLogUI& screen = Logs();
  ScrollListItemBattleLog& entry = *Entry(screen, 0);

  // A defence: the shield and the defenders left, the raiders right as enemies; five raiders show three.
  BattleLogData defence = Log("Wren", 0, 1, 5);
  defence.AddRep = -12;
  // One defender against five raiders tries both limits of the three places on a side: empty
  // places are switched off and surplus raiders are left out.
  entry.SetData(defence, true);
  EXPECT_LT(X(entry.m_DefIcon), X(entry.m_AtkIcon));
  EXPECT_EQ(entry.m_TextWIn->Text(), Text(TextIdx::BattleLog_Label_DefenseLost));
  EXPECT_TRUE(Shown(entry.m_LeftMonsters[0]->m_Icon.Get()));
  EXPECT_FALSE(Shown(entry.m_LeftMonsters[1]->m_Icon.Get())) << "one defender, two empty places";
  EXPECT_FALSE(Shown(entry.m_LeftMonsters[2]->m_Icon.Get()));
  EXPECT_EQ(entry.m_LeftMonsters[0]->m_Level->Text(), "Lv.2");
  for (const auto& icon : entry.m_RightMonsters) {
    EXPECT_TRUE(Shown(icon->m_Icon.Get()));
    // The border follows the side and not the role: enemies stand on the right in a defence as in
    // an attack.
    EXPECT_EQ(icon->m_Border->GetSprite(), icon->m_EnemyBorder);
  }
  EXPECT_EQ(entry.m_LeftMonsters[0]->m_Border->GetSprite(), entry.m_LeftMonsters[0]->m_AllyBorder);
  EXPECT_EQ(entry.m_TextMedals->Text(), "0") << "the logs carry no medal change";
  EXPECT_FALSE(Shown(entry.TxtAName.Get())) << "no alliance";
  EXPECT_EQ(entry.TxtTime->Text(), GameTime::SecondToString(3600) + " ago");

  // An attack: the sword and the player's raiders left; drawn on the same entry, the marks swap back.
  BattleLogData attack = Log("Quill", 1, 2, 3);
  attack.AName = "Foxes";
  // Drawn on the row that just held a defence, so whatever the first drawing moved or hid has to
  // be undone: the two icons trade places and the alliance name appears.
  entry.SetData(attack, false);
  EXPECT_LT(X(entry.m_AtkIcon), X(entry.m_DefIcon));
  EXPECT_EQ(entry.m_TextWIn->Text(), Text(TextIdx::BattleLog_Label_AttackWon));
  EXPECT_EQ(entry.m_LeftMonsters[0]->m_Level->Text(), "Lv.8") << "the player's raiders on the left";
  EXPECT_FALSE(Shown(entry.m_RightMonsters[2]->m_Icon.Get()));
  EXPECT_TRUE(Shown(entry.TxtAName.Get()));
  EXPECT_EQ(entry.TxtAName->Text(), "Foxes");

  const struct {
    int32_t rep;
    const char* shown;
  } reps[] = {{0, "0"}, {5, "+5"}, {-12, "-12"}};
  // Zero has no sign, a gain gets a plus, and a loss brings the minus of the number itself.
  for (const auto& c : reps) {
    attack.AddRep = c.rep;
    entry.SetData(attack, false);
    EXPECT_EQ(entry.TxtAddRep->Text(), c.shown) << c.rep;
  }
  const struct {
    bool isDef;
    int32_t win, title;
  } titles[] = {{true, 1, TextIdx::BattleLog_Label_DefenseWon},
                {true, 0, TextIdx::BattleLog_Label_DefenseLost},
                {false, 1, TextIdx::BattleLog_Label_AttackWon},
                {false, 0, TextIdx::BattleLog_Label_AttackLost}};
  // Win is the player's own outcome on both tabs: 1 on a defence reads as a defence won, not as a
  // win for the raider.
  for (const auto& c : titles) {
    entry.SetData(Log("Odo", c.win), c.isDef);
    EXPECT_EQ(entry.m_TextWIn->Text(), Text(c.title)) << c.isDef << " " << c.win;
  }
}

TEST_F(BattleLogScreens, AReplayNeedsAYoungEnoughBattleOfThisVersion) {
  BattleLogUI& screen = Logs();
  ScrollListItemBattleLog& entry = *Entry(screen, 0);
  // The row has not been given a record yet, and it must answer no instead of reading one.
  EXPECT_FALSE(entry.CanReplay()) << "no record";
  // The limit itself is already too old: an age equal to the lifetime is refused and one second
  // less is accepted. The last case is only a minute old, so its version alone rules it out.
  const struct {
    int64_t age;
    bool thisVersion, replayable;
  } cases[] = {{ScrollListItemBattleLog::kReplayLifetimeSeconds, true, false},
               {ScrollListItemBattleLog::kReplayLifetimeSeconds - 1, true, true},
               {60, false, false}};
  for (const auto& c : cases) {
    BattleLogData log = Log("Wren", 0);
    log.Time = int32_t(kNow - c.age);
    if (!c.thisVersion) log.Version = "0.9.5.5e1f0c2a";
    entry.SetData(log, true);
    EXPECT_EQ(entry.CanReplay(), c.replayable) << c.age << " " << c.thisVersion;
  }
}

TEST_F(BattleLogScreens, TheOptionsOfferWhatTheEntryAllows) {
  BattleLogManager& logs = *BattleLogManager::Instance();
  BattleLogData raided = Log("Wren", 0);
  BattleLogData held = Log("Odo", 1);
  BattleLogData revenged = Log("Pell", 0);
  // Already answered and from another version, so this one entry greys both choices.
  revenged.revenged = 1;
  revenged.Version = "0.9.5.5e1f0c2a";
  // The order fixes the row numbers used below: 0 was lost and can be answered, 1 was held, 2 has
  // been revenged.
  logs.ParseDataFromServer({raided, held, revenged}, {Log("Quill", 0)});
  BattleLogUI& screen = Logs();
  BattlelogOptionsBox& box = *screen.OptionBox;
  auto grey = [](const engine::Ref<engine::Button>& button) {
    return button->Object().GetComponent<engine::UIImage>()->Gray();
  };

  // A defence that held offers no revenge at all, while one already revenged still shows the
  // button, in grey.
  const struct {
    int entry;
    bool revengeShown, revengeGrey, replayGrey;
  } cases[] = {{0, true, false, false}, {1, false, false, false}, {2, true, true, true}};
  for (const auto& c : cases) {
    ScrollListItemBattleLog& entry = *Entry(screen, c.entry);
    entry.OnClickOptions();
    EXPECT_TRUE(box.Object().ActiveSelf());
    EXPECT_FALSE(entry.btnOptions->Interactable()) << "its button waits while the box is open";
    EXPECT_EQ(logs.Curdata.Id, entry.m_CurData->Id);
    EXPECT_EQ(logs.SelItem()->Id, entry.m_CurData->Id);
    EXPECT_EQ(box.BtnRevenge->Object().ActiveSelf(), c.revengeShown) << c.entry;
    // The colour of a button that is switched off has no meaning, so it is left unchecked.
    if (c.revengeShown) {
      EXPECT_EQ(grey(box.BtnRevenge), c.revengeGrey) << c.entry;
    }
    EXPECT_EQ(grey(box.BtnReplay), c.replayGrey) << c.entry;
    EXPECT_FALSE(box.BtnShare->Object().ActiveSelf());
    // The box fits what it shows: two buttons of 56 and a gap of 8 in its padding of 14, or three.
    EXPECT_FLOAT_EQ(box.theOptionsBox->SizeDelta().y, c.revengeShown ? 212.f : 148.f) << c.entry;
    // Closing the box gives the entry its options button back, and the loop can then open the next
    // entry.
    EXPECT_TRUE(screen.HandleDeviceBack());
    EXPECT_FALSE(box.Object().ActiveSelf()) << "the back key closes the box first";
    EXPECT_TRUE(entry.btnOptions->Interactable());
  }

  // The grey choices say why and send nothing.
  Entry(screen, 2)->OnClickOptions();
  // Both clicks are made on one opened box, so the refused replay must leave it ready for the
  // second choice.
  box.OnClickReplay();
  EXPECT_EQ(Toast(), Text(TextIdx::General_Toast_ReplayOutOfDate));
  box.OnClickRevenge();
  EXPECT_EQ(Toast(), Text(TextIdx::Warning_Revenge_NotAllowed));
  // The sum is zero only if neither request was queued.
  EXPECT_EQ(Queued<TorvProtocol::R_GetReplayData>() + Queued<TorvProtocol::R_CanRevenge>(), 0);
  EXPECT_NE(Registry().FindMenu<BattleLogUI>(), nullptr);

  // A raid on the city that may be answered: its check goes out with the entry's ids and the logs close.
  screen.HandleDeviceBack();
  Entry(screen, 0)->OnClickOptions();
  box.OnClickRevenge();
  ASSERT_EQ(Queued<TorvProtocol::R_CanRevenge>(), 1);
  for (const auto& request : NetworkEngine::instance().TorvRequests()) {
    // The queue holds other requests as well, such as the one for the lists that opening the
    // screen sends, so the cast picks out the check.
    if (auto* check = dynamic_cast<TorvProtocol::R_CanRevenge*>(request.get())) {
      EXPECT_EQ(check->cOUid, 40);
      EXPECT_EQ(check->cId.value_or(""), "Wren-1");
    }
  }
  // Long enough for the closing screen to leave the registry, so that the next Logs() call starts
  // with a new one.
  Run(1);
  EXPECT_EQ(Registry().FindMenu<BattleLogUI>(), nullptr);

  // The attack tab never offers revenge.
  BattleLogUI& again = Logs();
  again.ClickTab(BattleLogManager::kAttackTab);
  Entry(again, 0)->OnClickOptions();
  EXPECT_FALSE(again.OptionBox->BtnRevenge->Object().ActiveSelf());
}

TEST_F(BattleLogScreens, TheListPlacesFourEntriesAtATimeAndEachTabStartsAgain) {
  std::vector<BattleLogData> defences;
  for (int i = 0; i < 10; ++i)
    defences.push_back(Log("Raider" + std::to_string(i), i % 2));
  // Ten defences come out as 4, 8 and then 10, the last step having just two left to place. A
  // single attack never fills even the first four.
  BattleLogManager::Instance()->ParseDataFromServer(defences, {Log("Quill", 1)});
  BattleLogUI& screen = Logs();
  EXPECT_EQ(screen.m_DefItemCount, 4);
  EXPECT_EQ(ActiveEntries(screen), 4);
  EXPECT_FALSE(Shown(screen.TextNoLogTips.Get()));

  auto* view = dynamic_cast<SovoScrollRect*>(screen.m_ScrollItemList->m_ScrollRect.Get());
  ASSERT_NE(view, nullptr);
  auto dragEnd = [&](float position) {
    // Free movement lets the list stay at a position past its end, where a held drag would leave
    // it. Position 0 is the bottom, so -0.2 lies below the last entry.
    view->SetMovementType(engine::ScrollMovement::eUnrestricted);
    view->SetVerticalNormalizedPosition(position);
    // The end of the drag is reported by hand, and the run after it gives the list time to size
    // itself for the new rows.
    screen.OnDragEnd(*view);
    Run(0.2f);
  };
  dragEnd(0.5f);
  EXPECT_EQ(screen.m_DefItemCount, 4) << "a drag that ends inside the list places nothing";
  for (int expected : {8, 10}) {
    dragEnd(-0.2f);
    EXPECT_EQ(screen.m_DefItemCount, expected);
    EXPECT_EQ(ActiveEntries(screen), expected);
    EXPECT_EQ(view->MovementType(), engine::ScrollMovement::eElastic) << "elastic again once sized";
  }
  dragEnd(-0.2f);
  EXPECT_EQ(ActiveEntries(screen), 10) << "nothing more to place";
  EXPECT_EQ(Entry(screen, 9)->m_CurData->Name, "Raider9");

  screen.ClickTab(BattleLogManager::kAttackTab);
  EXPECT_EQ(ActiveEntries(screen), 1);
  // The single attack is already placed, so a drag past the end must not raise the count above the
  // list's length.
  dragEnd(-0.2f);
  EXPECT_EQ(screen.m_AtkItemCount, 1);
  EXPECT_LT(X(Entry(screen, 0)->m_AtkIcon), X(Entry(screen, 0)->m_DefIcon)) << "drawn as an attack";
  screen.ClickTab(BattleLogManager::kDefenceTab);
  // Coming back begins with the first four again, although ten were placed before the tab was
  // left.
  EXPECT_EQ(screen.m_DefItemCount, 4);
  EXPECT_EQ(ActiveEntries(screen), 4);

  // The lists are emptied under the open screen; the tab click that follows makes it read them
  // again.
  BattleLogManager::Instance()->ParseDataFromServer({}, {});
  screen.ClickTab(BattleLogManager::kAttackTab);
  EXPECT_TRUE(Shown(screen.TextNoLogTips.Get()));
  EXPECT_EQ(screen.TextNoLogTips->Text(), Text(TextIdx::BattleLog_Label_NoAttackLog));
  EXPECT_EQ(ActiveEntries(screen), 0);
}

// A raid on the town after the launch is only in the server's lists: opening the screen asks for them, and
// their reply is placed at once on the tab shown, over boxes opened on the old entries.
TEST_F(BattleLogScreens, OpeningAsksForTheListsAgainAndTheirReplyIsPlacedAnew) {
  BattleLogManager::Instance()->ParseDataFromServer({Log("Wren", 0)}, {});
  BattleLogUI& screen = Logs();
  // Opening queues one request and does not wait for it: the entry already known is drawn in the
  // meantime.
  ASSERT_EQ(Queued<TorvProtocol::R_GetBattleLogs>(), 1);
  EXPECT_EQ(Entry(screen, 0)->m_CurData->Name, "Wren");
  screen.ClickTab(BattleLogManager::kAttackTab);
  EXPECT_TRUE(Shown(screen.TextNoLogTips.Get()));
  screen.ClickTab(BattleLogManager::kDefenceTab);
  Entry(screen, 0)->OnClickLoot();
  ASSERT_TRUE(screen.LootPanel->ActiveSelf());

  // The same lists again leave what is open as it is.
  TorvProtocol::R_GetBattleLogs same;
  // The attack list is left unset, and with no attacks held before, this still counts as the same
  // lists.
  same.sDefense = std::vector<BattleLogData>{Log("Wren", 0)};
  NetworkGame::ResponseGetBattleLogs(same);
  Run(0.1f);
  EXPECT_TRUE(screen.LootPanel->ActiveSelf());

  TorvProtocol::R_GetBattleLogs reply;
  reply.sDefense = std::vector<BattleLogData>{Log("Pell", 1), Log("Wren", 0)};
  reply.sAttack = std::vector<BattleLogData>{Log("Quill", 1)};
  NetworkGame::ResponseGetBattleLogs(reply);
  // Two records are fewer than the first batch of four, so both are placed at once.
  Run(0.1f);
  EXPECT_EQ(screen.m_DefItemCount, 2);
  EXPECT_EQ(ActiveEntries(screen), 2);
  EXPECT_EQ(Entry(screen, 0)->m_CurData->Name, "Pell") << "the newest raid first";
  EXPECT_FALSE(screen.LootPanel->ActiveSelf()) << "the loot of a record no longer placed";
  screen.ClickTab(BattleLogManager::kAttackTab);
  EXPECT_FALSE(Shown(screen.TextNoLogTips.Get()));
  EXPECT_EQ(Entry(screen, 0)->m_CurData->Name, "Quill");

  // A reply while the attack tab is shown fills that tab again.
  reply.sAttack = std::vector<BattleLogData>{Log("Odo", 1), Log("Quill", 1)};
  NetworkGame::ResponseGetBattleLogs(reply);
  Run(0.1f);
  EXPECT_EQ(screen.m_AtkItemCount, 2);
  EXPECT_EQ(Entry(screen, 0)->m_CurData->Name, "Odo");
  EXPECT_LT(X(Entry(screen, 0)->m_AtkIcon), X(Entry(screen, 0)->m_DefIcon)) << "drawn as an attack";
}

TEST_F(BattleLogScreens, TheLootPanelShowsWhatTheBattleTookByTab) {
  BattleLogData log = Log("Wren", 0);
  log.Gold = 250;
  log.Faith = 40;
  // Each drop is an item id and a count, and the counts come back as "x3" and "x120" in the same
  // order.
  log.Drops = std::vector<TorvProtocol::GeneralCardData>{{5001, 3}, {62, 120}};
  // The one record goes on both tabs.
  BattleLogManager::Instance()->ParseDataFromServer({log}, {log});
  BattleLogUI& screen = Logs();
  Entry(screen, 0)->OnClickLoot();
  EXPECT_TRUE(screen.LootPanel->ActiveSelf());
  EXPECT_EQ(screen.TxtGold->Text(), "-250");
  // The record sets no supplies, and an absent amount reads as a plain zero without the minus of
  // the defence tab.
  EXPECT_EQ(screen.TxtSupplies->Text(), "0");
  EXPECT_EQ(screen.TxtFaith->Text(), "-40");
  std::vector<std::string> counts;
  for (const auto& row : screen.ScrLootItems->itemsList) {
    auto* loot = row->Object().GetComponent<ScrollListItemLogLoot>();
    ASSERT_NE(loot, nullptr);
    EXPECT_TRUE(loot->ImgIcon->GetSprite()) << "an icon for each item";
    counts.push_back(loot->TxtNum->Text());
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"x3", "x120"}));
  EXPECT_FALSE(screen.TxtNoLootItems->Object().ActiveSelf());

  // A battle that took no items says so in place of an empty row.
  BattleLogData plain = Log("Wren", 0);
  plain.Gold = 250;
  // Parsed while the first loot panel is still open, so the rows of the earlier battle have to be
  // gone when the panel is filled again.
  BattleLogManager::Instance()->ParseDataFromServer({log}, {plain});
  screen.ClickTab(BattleLogManager::kAttackTab);
  Entry(screen, 0)->OnClickLoot();
  EXPECT_EQ(screen.TxtGold->Text(), "+250");
  EXPECT_TRUE(screen.ScrLootItems->itemsList.empty());
  // Checks the parents too, because the note is of use only if the panel around it is open.
  EXPECT_TRUE(screen.TxtNoLootItems->Object().ActiveInHierarchy());
  EXPECT_EQ(screen.TxtNoLootItems->Text(), "No items in this battle.");

  // The back key puts the panel away and leaves the logs open; the next one closes them.
  EXPECT_TRUE(screen.HandleDeviceBack());
  EXPECT_FALSE(screen.LootPanel->ActiveSelf());
  EXPECT_NE(Registry().FindMenu<BattleLogUI>(), nullptr);
}

TEST_F(BattleLogScreens, TheReportSumsTheRaidsAndEachRowSignsItsOwnChanges) {
  // Builds one raid with the amounts a test varies. Faith is a loss of 10 in each, and supplies
  // are never set, which is why their sum reads 0.
  auto raid = [](const std::string& name, int32_t gold, int32_t medals, int32_t rep, int64_t time) {
    PVPDefenseInfo info;
    info.UId = 7;
    info.NickName = name;
    info.Level = 6;
    info.GChange = gold;
    info.FChange = -10;
    info.MChange = medals;
    info.RepChange = rep;
    info.Time = int32_t(time);
    return info;
  };
  TorvProtocol::R_PvpGetDefenseNotice notice;
  // A list that is present but empty, as opposed to one that is absent.
  notice.sDefenes = std::vector<PVPDefenseInfo>{};
  DefenseReportUI::ResponseGetDefenseNotice(notice);
  EXPECT_FALSE(DefenseReportUI::IsLoaded()) << "no raids, no report";

  // The sums are -100 - 50 = -150 gold and -12 + 4 = -8 reputation. The second raid is dated 300
  // seconds ahead of the clock to try a negative age.
  notice.sDefenes = {raid("Wren", -100, 3, -12, kNow - 120), raid("Pell", -50, 0, 4, kNow + 300)};
  DefenseReportUI::ResponseGetDefenseNotice(notice);
  ASSERT_TRUE(DefenseReportUI::IsLoaded());
  DefenseReportUI& report = *DefenseReportUI::uiInst;
  const engine::Color loss{246 / 255.0f, 99 / 255.0f, 72 / 255.0f, 1};
  EXPECT_EQ(report.GChangeText->Text(), "-150");
  EXPECT_EQ(report.GChangeText->GetColor(), loss);
  EXPECT_EQ(report.SChangeText->Text(), "0");
  EXPECT_EQ(report.SChangeText->GetColor(), engine::Color::White());
  EXPECT_EQ(report.RepChangeText->Text(), "-8");

  std::vector<DefenseReportSlot*> rows;
  for (int i = 0; i < report.goParent->ChildCount(); ++i)
    if (report.goParent->Child(i).ActiveSelf())
      rows.push_back(report.goParent->Child(i).GetComponent<DefenseReportSlot>());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->m_Name->Text(), "Wren");
  EXPECT_EQ(rows[0]->m_Medal->Text(), "+3");
  EXPECT_EQ(rows[0]->m_Rep->Text(), "-12") << "the reputation keeps its own sign beside won medals";
  EXPECT_EQ(rows[1]->m_Medal->Text(), "0");
  EXPECT_EQ(rows[1]->m_Rep->Text(), "+4");
  const std::string ago = TextManager::GetInstance().GetText(TextIdx::General_Label_TimeAgo);
  EXPECT_EQ(rows[1]->m_Time->Text(),
            ago.substr(0, ago.find("{0}")) + GameTime::SecondToString(0) + ago.substr(ago.find("{0}") + 3))
      << "a raid dated after now was 0 seconds ago";

  // A second reply fills the open report again.
  notice.sDefenes = {raid("Odo", 0, 2, 5, kNow)};
  DefenseReportUI::ResponseGetDefenseNotice(notice);
  // The open report is used again, so the reference taken above stays good.
  EXPECT_EQ(DefenseReportUI::uiInst.Get(), &report);
  int active = 0;
  for (int i = 0; i < report.goParent->ChildCount(); ++i)
    active += report.goParent->Child(i).ActiveSelf();
  EXPECT_EQ(active, 1);
  EXPECT_EQ(report.GChangeText->Text(), "0");
  EXPECT_EQ(report.GChangeText->GetColor(), engine::Color::White());

  report.OnClickClose();
  EXPECT_FALSE(DefenseReportUI::IsLoaded());
}

// The title tells the attacker's outcome from the player's side; the ribbon's colour is the player's outcome.
TEST_F(BattleLogScreens, AReplaysResultIsToldAsThePlayerSawIt) {
  AccountInfo& account = AccountManager::instance().AccountInfo();
  account.SetNickName("Mayor");
  BattleLogManager& logs = *BattleLogManager::Instance();
  BattleLogData log = Log("Wren", 0);
  log.AName = "Foxes";
  // The record names the other player, and the tab decides which side that player is on. The
  // player's own name comes from the account.
  logs.SetSelItem(log);
  logs.SelItemAvatar = "3";

  // Here the win is the attacker's. On the defence tab a win therefore means that the player's
  // town fell and gives background 1, the one for a loss; a failed raid gives background 0.
  const struct {
    int32_t tab;
    bool won;
    int32_t title;
    size_t background;
  } cases[] = {{BattleLogManager::kDefenceTab, true, TextIdx::Replay_Title_DefenseFell, 1},
               {BattleLogManager::kDefenceTab, false, TextIdx::Replay_Title_DefenseHeld, 0},
               {BattleLogManager::kAttackTab, true, TextIdx::Replay_Title_AttackWon, 0},
               {BattleLogManager::kAttackTab, false, TextIdx::Replay_Title_AttackLost, 1}};
  auto* screen = Registry().CreateMenu<ScreenHandler_ReplayResultUI>(true);
  ASSERT_NE(screen, nullptr);
  // One screen is refreshed for the four cases in turn, so each refresh must also switch off what
  // the one before had switched on.
  for (const auto& c : cases) {
    logs.m_SelTab = c.tab;
    AILib::GameResult result;
    result.m_Win = c.won;
    screen->RefreshUI(result);
    const bool defence = c.tab == BattleLogManager::kDefenceTab;
    EXPECT_EQ(screen->TextTitle->Text(), Text(c.title)) << c.tab << " " << c.won;
    EXPECT_TRUE(screen->TitleBgs.at(c.background)->ActiveSelf());
    // There are two backgrounds, so 1 minus the index is the other one.
    EXPECT_FALSE(screen->TitleBgs.at(1 - c.background)->ActiveSelf());
    EXPECT_EQ(screen->AttackIcons.at(0)->ActiveSelf(), !defence);
    EXPECT_EQ(screen->DefenseIcons.at(1)->ActiveSelf(), !defence);
    EXPECT_EQ(screen->UserNameAttacker->Text(), defence ? "Wren" : "Mayor");
    EXPECT_EQ(screen->UserNameDefender->Text(), defence ? "Mayor" : "Wren");
    // Foxes is the alliance of the player named in the record, so it stands beside the attacker
    // only when that player was the raider.
    EXPECT_EQ(screen->UserAllianceAttacker->Text(), defence ? "Foxes" : "");
  }
}

}  // namespace
