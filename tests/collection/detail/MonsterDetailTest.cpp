// The monster detail page and the management screen, made from the shipped templates over the shipped
// tables: how a trainer card reaches the slot being edited (and leaves the monster that wore it), what an
// evolve option checks when pressed, and the management screen's history of views.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/detail/MonsterDetailController.h"
#include "collection/detail/MonsterDetailUI.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/model/ShippedIds.h"
#include "collection/model/TrainerCard.h"
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"
#include "collection/ui/SlotFixture.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/economy/CardCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/records/CardRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "support/QueuedRequests.h"
#include "ui/MenuManager.h"
#include "ui/UI_Event.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using collectiontest::SlotFixture;
using Mode = ScreenHandler_MonsterManagementUI::eMode;

using collectiontest::kFrostfin;
constexpr int kZephyrix = 15;
constexpr int kPyrewyrm = 16;
// Faith appears in an option's costs under this id like an item, but the amount held is kept by
// CurrencyManager, while genes are counted by CardManager.
constexpr int kFaithId = 63;
constexpr int kAttackerGene = 2001;

class MonsterDetail : public SlotFixture {
 protected:
  // The order matters: leftovers in the network queue and the menus go first, then the cards are
  // loaded, since Held can only find loaded ones, then the monsters, and the page comes last. It
  // opens on Zephyrix with no slot picked, and the tests below expect a chosen card to land in
  // slot 0.
  void SetUp() override {
    SlotFixture::SetUp();
    NetworkEngine::instance().ResetForTests();
    MenuManagerTorv::Instance()->Destroy();
    CardManager::Instance().LoadDataFromServer({}, {Card(301), Card(302), Card(303)});
    frostfin = Monster(kFrostfin, 5, 1);
    zephyrix = Monster(kZephyrix, 15, 1);
    MonsterInfoLibrary::Monsters owned;
    owned.insert_or_assign(kFrostfin, frostfin);
    owned.insert_or_assign(kZephyrix, zephyrix);
    MonsterInfoLibrary::instance().SetMyMonsters(owned);
    // Frostfin wears 301 in its attack slot.
    frostfin->AddTrainerCard(0, 301);
    // The monster's slot and the card's own flag are separate records of the same fact. Both are
    // set so that the case starts with them agreeing.
    Held(301)->Equip(true);
    auto* screen = MenuManagerTorv::Instance()->CreateMenu<MonsterDetailUI>(true);
    ASSERT_TRUE(screen && screen->m_MonsterDetailController);
    page = screen->m_MonsterDetailController.Get();
    page->SetMonsterList({zephyrix, frostfin});
    page->SetMonsterInfo(zephyrix);
  }
  // Undoes the shared state after the screens are gone. Forgetting the feeding matters as much as
  // emptying the lists: a card still marked as its material would be refused in a later case that
  // uses the same id.
  void TearDown() override {
    MenuManagerTorv::Instance()->Destroy();
    MonsterInfoLibrary::instance().SetMyMonsters(std::nullopt);
    MonsterDetailManager::getInst()->SetCurMonsterInfo(nullptr);
    CardManager::Instance().LoadDataFromServer({}, {});
    CurrencyManager::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    NetworkGame::ForgetUpgradeTrainer();
    SlotFixture::TearDown();
  }

  // The cards differ in their uid alone; trainer, level, stat and passive are the same, so a
  // result can depend only on which card was chosen.
  static TorvProtocol::TrainerCardInfo Card(int32_t uid) {
    TorvProtocol::TrainerCardInfo card;
    card.CardId = uid;
    card.TrainerId = 6000001;
    card.Level = 1;
    card.MLevel = 10;
    card.Star = 1;
    card.Type = 1;
    card.MStat = TorvProtocol::TrainerCardInfoStat{1, 7, 2};
    card.Passive = TorvProtocol::TrainerCardInfoPassive{2, 1};
    return card;
  }
  static std::shared_ptr<TrainerCard> Held(int32_t uid) {
    return CardManager::Instance().GetTrainerCard(uid);
  }

  // A plain copy of one queued request: the monster it is for and its four slots in order, where 0
  // stands for an empty slot.
  struct Change {
    int32_t monster;
    std::vector<int32_t> slots;
  };
  // Picks the card changes out of the queued requests, in the order they were queued, and skips
  // other kinds. The loop takes nothing off the queue, so a later call in the same case still
  // counts the earlier changes.
  static std::vector<Change> Changes() {
    std::vector<Change> sent;
    for (const auto& request : NetworkEngine::instance().TorvRequests()) {
      if (auto* change = dynamic_cast<TorvProtocol::R_ChangeTrainerCard*>(request.get()))
        sent.push_back({change->cId, {change->cTCS1, change->cTCS2, change->cTCS3, change->cTCS4}});
    }
    return sent;
  }
  template <class Command>
  static size_t Sent() {
    return testsupport::QueuedRequests<Command>().size();
  }

  std::shared_ptr<MonsterInfo> frostfin;
  std::shared_ptr<MonsterInfo> zephyrix;
  // Not owned: it points into the screen held by the menu manager and is dead once TearDown
  // destroys the menus.
  MonsterDetailController* page = nullptr;
};

TEST_F(MonsterDetail, AFreeCardGoesIntoTheSlotBeingEditedWithOneChangeOfAllFourSlots) {
  // Slot 0 is filled beforehand, so choosing 303 has to replace a card and not merely fill a gap.
  zephyrix->AddTrainerCard(0, 302);
  Held(302)->Equip(true);
  page->OnTrainerChooseClicked(Held(303));
  const std::vector<Change> sent = Changes();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].monster, kZephyrix);
  // A request carries the whole row of slots, not the difference. Replacing 302 by 303 therefore
  // gives {303, 0, 0, 0} in a single request, with no separate one to take 302 off.
  EXPECT_EQ(sent[0].slots, (std::vector<int32_t>{303, 0, 0, 0}));
  EXPECT_EQ(zephyrix->GetTrainerCardUId(0), 303);
  EXPECT_TRUE(Held(303)->Equiped);
  EXPECT_FALSE(Held(302)->Equiped) << "the card it replaced is off";
}

TEST_F(MonsterDetail, ACardAnotherMonsterWearsIsTakenFromItFirstOnlyOnceThePlayerSaysYes) {
  page->OnTrainerChooseClicked(Held(301));
  EXPECT_TRUE(Changes().empty()) << "nothing before the answer";
  auto* box = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_ConfirmBox>();
  ASSERT_TRUE(box && box->m_Message);
  EXPECT_EQ(box->m_Message->Text(),
            "Trainer is currently assigned to <color=\"yellow\">" + frostfin->Nickname() +
                "</color>. Reassign Trainer to <color=\"yellow\">" + zephyrix->Nickname() + "</color>? ");
  box->OnYesBtnClicked();
  const std::vector<Change> sent = Changes();
  // The giving monster's request must come first, so that the card is never listed on two monsters
  // at once: Frostfin goes to {0, 0, 0, 0}, then Zephyrix to {301, 0, 0, 0}.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].monster, kFrostfin);
  EXPECT_EQ(sent[0].slots, (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(sent[1].monster, kZephyrix);
  EXPECT_EQ(sent[1].slots, (std::vector<int32_t>{301, 0, 0, 0}));
  EXPECT_EQ(frostfin->GetTrainerCardUId(0), 0);
  EXPECT_EQ(zephyrix->GetTrainerCardUId(0), 301);
  // Taking the card off Frostfin and putting it on Zephyrix touch the same flag, so it has to end
  // up set after both steps.
  EXPECT_TRUE(Held(301)->Equiped);
}

TEST_F(MonsterDetail, TakingOffACardNoMonsterWearsLogsAndSendsNothing) {
  page->UnequiptedTrainer(Held(302));
  EXPECT_TRUE(Changes().empty());
  ASSERT_FALSE(log.Lines().empty());
  // Finding the text at position 0 makes this a check of how the line begins; whatever follows the
  // id is left open.
  EXPECT_EQ(log.Lines().back().text.rfind("Could not find Trainer idx for trainer Id=302", 0), 0u);
}

// A card sent as a feeding's material is the server's to take: until the answer it can be neither worn nor
// locked; the refusal is a toast and sends nothing. The master of that feeding is not refused, and once the
// feeding is over every card can be worn again.
TEST_F(MonsterDetail, ACardOutAsAFeedingsMaterialCanNeitherBeWornNorLockedUntilTheAnswer) {
  CurrencyManager::Instance()->FaithLimit = 5000;
  CurrencyManager::Instance()->SetFaith(5000);
  // 302 is the master and 303 the material. The request must really go out, since without a
  // pending feeding there is nothing to refuse below.
  ASSERT_TRUE(NetworkGame::RequestUpgradeTrainer(302, {303}));
  auto* cards = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_TrainerCardsUI>(true);
  ASSERT_TRUE(cards);
  cards->ShowScreen();
  auto toasted = [] {
    auto* pop = MenuManagerTorv::Instance()->FindMenu<PopUI>();
    return pop && pop->IsVisible();
  };

  cards->RefreshTrainerView(ScreenHandler_TrainerCardsUI::TrainerCategory::eAtk, zephyrix, Held(303));
  m_Player.RunFrames(3);
  // The equip and lock buttons take no card as an argument and work on the focused one, so the
  // focus is confirmed before they are pressed.
  ASSERT_EQ(cards->FocusTrainer(), Held(303));
  cards->onClickEquip();
  EXPECT_TRUE(toasted());
  cards->onClickLock();
  // The toast from the equip may still be up, so the refusal of the lock is read from the queue
  // and from the unchanged slot and flag.
  EXPECT_TRUE(Changes().empty());
  EXPECT_EQ(Sent<TorvProtocol::R_LockTrainerCard>(), 0u);
  EXPECT_EQ(zephyrix->GetTrainerCardUId(0), 0);
  EXPECT_FALSE(Held(303)->Equiped);

  cards->RefreshTrainerView(ScreenHandler_TrainerCardsUI::TrainerCategory::eAtk, zephyrix, Held(302));
  m_Player.RunFrames(3);
  cards->onClickLock();
  EXPECT_EQ(Sent<TorvProtocol::R_LockTrainerCard>(), 1u) << "the master is not refused";

  NetworkGame::ForgetUpgradeTrainer();  // as a reload of the cards does
  cards->RefreshTrainerView(ScreenHandler_TrainerCardsUI::TrainerCategory::eAtk, zephyrix, Held(303));
  m_Player.RunFrames(3);
  cards->onClickEquip();
  EXPECT_EQ(zephyrix->GetTrainerCardUId(0), 303);
  // One in total: the press refused earlier left nothing in the queue, and this one added its
  // single change.
  EXPECT_EQ(Changes().size(), 1u);
}

// An option's records are all checked as the player holds them when pressing, faith included: a gene in
// hand without the faith is refused and nothing is sent; with both, the question comes.
TEST_F(MonsterDetail, AnEvolveOptionChecksEveryRecordAsHeldWhenPressed) {
  // This monster is not put in the owned collection; it reaches the evolve check as the detail
  // manager's current monster.
  auto pyrewyrm = Monster(kPyrewyrm, 5, 1);
  MonsterDetailManager::getInst()->SetCurMonsterInfo(pyrewyrm);
  engine::SceneObject& button = m_Scene.Create("Option", m_Canvas);
  UI_Event& hub = UI_Event::Get(button);
  MonsterDetailController::EvolveData option;
  option.OptionName = "normal";
  option.CostId = kAttackerGene;
  option.CostNum = 1;
  option.TotalNum = 1;
  // CostId and CostNum describe just the gene. The faith appears in this list alone, so a check
  // that stopped at the first record would let the press through.
  option.Costs = {{kAttackerGene, 1}, {kFaithId, 1000}};
  hub.SetData("EvolveData", option);
  CardManager::Instance().AddCards({kAttackerGene, 1});
  CurrencyManager::Instance()->FaithLimit = 1600;
  // One short of the 1000 asked, while the gene is already in hand, so the faith alone can cause
  // the refusal.
  CurrencyManager::Instance()->SetFaith(999);
  ASSERT_EQ(CurrencyManager::Instance()->Faith(), 999);
  engine::PointerEventData tap;
  page->OnClickEvolve(tap, hub);
  EXPECT_EQ(Sent<TorvProtocol::R_EvolveMonster>(), 0u);
  // SetUp destroyed the menus, so finding no box at all means that none was made in this case.
  EXPECT_EQ(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>(), nullptr) << "no question";
  EXPECT_EQ(pyrewyrm->Stars(), 1);
  CurrencyManager::Instance()->SetFaith(1000);
  // The same button with the same stored data is pressed again. Only the faith held has changed,
  // from 999 to 1000, which shows that the check is made at the press and that an exact amount is
  // enough.
  page->OnClickEvolve(tap, hub);
  auto* question = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>();
  EXPECT_TRUE(question && question->UIEnabled());
}

// An option whose first record has no "num" shows the count of the option before it; pressing it checks
// that count too, so one gene held against a shown two is refused and nothing is paid or sent.
TEST_F(MonsterDetail, AnEvolveOptionLackingItsCountIsCheckedWithTheCountItShows) {
  auto pyrewyrm = Monster(kPyrewyrm, 5, 1);
  // The row belongs to the shared config tables, so the const is cast away to edit it in place,
  // and the edit would be seen by later cases if it were not undone.
  ConfigLib::TableMonsterListData& row = const_cast<ConfigLib::TableMonsterListData&>(
      ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(kPyrewyrm));
  // Keeps a reference to the cell and a copy of its old text, taken before the edit below. The
  // destructor writes the copy back on any exit, including the early return of a failed ASSERT.
  struct Restore {
    std::string& cell;
    std::string kept;
    ~Restore() { cell = kept; }
  } restore{row.m_Star2_Item, row.m_Star2_Item};
  row.m_Star2_Item = R"({"normal":[{"id":"2001","num":"2"}],"spare":[{"id":"2001"}]})";
  CardManager::Instance().AddCards({kAttackerGene, 1});
  // Has to come after the row is edited, because the option data read from the buttons below is
  // expected to reflect the new text.
  page->SetMonsterInfo(pyrewyrm);
  ASSERT_GE(page->BtnEvolve.size(), 2u);
  ASSERT_TRUE(page->BtnEvolve[1]);
  UI_Event& spare = UI_Event::Get(page->BtnEvolve[1]->Object());
  const auto shown = spare.GetData<MonsterDetailController::EvolveData>("EvolveData");
  ASSERT_EQ(shown.OptionName, "spare");
  // The record of "spare" names no number, so it carries over the 2 of "normal", the option before
  // it.
  EXPECT_EQ(shown.CostNum, 2);
  engine::PointerEventData tap;
  page->OnClickEvolve(tap, spare);
  EXPECT_EQ(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>(), nullptr) << "no question";
  EXPECT_EQ(Sent<TorvProtocol::R_EvolveMonster>(), 0u);
  // The refused press must leave the single gene where it was, with no part payment.
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kAttackerGene), 1);
  EXPECT_EQ(pyrewyrm->Stars(), 1);
  // With the two it shows in hand the question comes, and yes pays both.
  CardManager::Instance().AddCards({kAttackerGene, 1});
  page->OnClickEvolve(tap, spare);
  auto* question = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>();
  ASSERT_TRUE(question && question->UIEnabled());
  question->onClickConfirm();
  EXPECT_EQ(Sent<TorvProtocol::R_EvolveMonster>(), 1u);
  // Two genes were held, 1 + 1, and the option costs 2, so none are left. The count drops on the
  // confirmation, with no server answer fed in by the test.
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kAttackerGene), 0);
}

// A player who owns no monster sees no monster's page (no art, stars, stats or level-up button); once one
// is owned the next opening shows its page again.
TEST_F(MonsterDetail, AnEmptyCollectionShowsNoMonsterPageUntilOneIsOwned) {
  // Uses the screen that SetUp already made, so the page under test is the one that has shown a
  // monster before.
  auto* screen = MenuManagerTorv::Instance()->FindMenu<MonsterDetailUI>();
  ASSERT_TRUE(screen && screen->m_MonsterDetailPanel);
  ASSERT_FALSE(page->m_MonsterParts.empty());
  // Hides the panel at once and then shows it, so that each case goes through a real opening,
  // which is when the page has to take account of the collection.
  auto open = [&] {
    screen->m_MonsterDetailPanel->HidePanel(true);
    m_Player.RunFrames(2);
    screen->m_MonsterDetailPanel->ShowPanel();
    m_Player.RunFrames(15);  // the reveal takes a quarter of a second
  };
  // Looks at the whole chain of parents, since the button may stay active itself while something
  // above it is switched off.
  auto shown = [](const auto& ref) { return ref && ref->Object().ActiveInHierarchy(); };
  // The order is part of the test: the empty collection hides the parts first, and the owned
  // monster must then bring the same parts back.
  const struct { bool owned; } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    MonsterInfoLibrary::Monsters owned;
    if (c.owned) owned.insert_or_assign(kZephyrix, zephyrix);
    MonsterInfoLibrary::instance().SetMyMonsters(owned);
    open();
    EXPECT_EQ(page->BasicInfoPanel->ActiveSelf(), c.owned) << c.owned;
    EXPECT_EQ(page->FullInfoPanel->ActiveSelf(), c.owned) << c.owned;
    // The list was asserted not to be empty above, so this loop cannot pass by checking nothing.
    for (const engine::Ref<engine::SceneObject>& part : page->m_MonsterParts)
      EXPECT_EQ(part->ActiveSelf(), c.owned) << part->Name();
    EXPECT_EQ(shown(page->BtnUpgrade), c.owned) << "the level-up button";
  }
}

TEST_F(MonsterDetail, TheManagementScreenStacksEachViewOnceAndGoesBackOneAtATime) {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MonsterManagementUI>(true);
  ASSERT_TRUE(screen);
  screen->ShowScreen();
  screen->SetMode(Mode::BattlePrep);
  // The mode pushed here is not in the stack expected below, which holds BattlePrep and then
  // Details; the second of the two detail pushes adds nothing either.
  screen->PushModeToStack(Mode::MonsterManagement);
  screen->PushDetailModeToStack(*screen->m_MonsterBGPanel);
  screen->PushDetailModeToStack(*screen->m_MonsterBGPanel);
  EXPECT_EQ(screen->ModeStack(), (std::vector<Mode>{Mode::BattlePrep, Mode::Details})) << "Details once";
  EXPECT_TRUE(screen->m_BackRevealer->IsShown());
  // Going back drops Details and returns to the view under it. With one view left there is nowhere
  // further to go, so the back control hides.
  screen->OnClickBack();
  EXPECT_EQ(screen->Mode(), Mode::BattlePrep);
  EXPECT_EQ(screen->ModeStack(), (std::vector<Mode>{Mode::BattlePrep}));
  EXPECT_TRUE(screen->m_BackRevealer->IsHidden());
  // Called directly although the control is hidden: with a single entry the stack must stay as it
  // is and not become empty.
  screen->OnClickBack();
  EXPECT_EQ(screen->ModeStack(), (std::vector<Mode>{Mode::BattlePrep})) << "the last view stays";
}

}  // namespace
