// The detail page's evolve tab and its trainer slots: filling the evolve options, evolving with one, and
// putting trainer cards into the current monster's slots or taking them out.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

#include "app/AnalyticsManager.h"
#include "app/archives/SovoAssetBundleType.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "base/Json.h"
#include "collection/detail/DetailCommon.h"
#include "collection/detail/MonsterDetailController.h"
#include "collection/detail/MonsterDetailUI.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonAttributes.h"
#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/model/RequirementText.h"
#include "collection/model/TrainerCard.h"
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"
#include "collection/ui/MonsterSlotBase.h"
#include "collection/ui/upgrade/EvolutionEffectUI.h"
#include "collection/ui/upgrade/MonsterEvolveController.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/UI_Event.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"

namespace {

using namespace monsterdetail;

constexpr int32_t kEvolveHintText = 642;
constexpr int32_t kEvolveMaxText = 660;
constexpr int32_t kMissionEvolveType = 203;
constexpr int32_t kFaithId = MonsterDetailManager::kFaithId;
const engine::Color kWarnRed = engine::Color::Hex(0xE5533D);
// FillEvolveTab stores an option on its button under this key and OnClickEvolve reads it back, so
// both must keep using the same one.
constexpr const char* kEvolveDataKey = "EvolveData";

// A record's number, as a number or as decimal text; the previous value when the key is missing.
int32_t NumberIn(const base::Json& record, const char* key, int32_t previous) {
  return RequirementText::RecordNumber(record, key).value_or(previous);
}

}  // namespace

// --- the evolve tab ---

void MonsterDetailController::FillEvolveTab(const std::shared_ptr<MonsterInfo>& monster) {
  // Fills the tab from the top on each call: current monster, tip, preview with one more star,
  // then the options in order onto the buttons. An option takes the button with the same index.
  if (MonBeforeEvolve) MonBeforeEvolve->SetData(monster);
  // Hiding the buttons first means that a monster with fewer options, or one that leaves through
  // the early returns below, shows none left from the monster before.
  for (const engine::Ref<engine::Button>& button : BtnEvolve) {
    if (button) button->Object().SetActive(false);
  }
  // At the top star there is nothing to preview or to pay, so the tab ends with the red tip and
  // the buttons stay hidden.
  if (monster->Stars() >= MonsterInfo::MaxStar) {
    if (TxtEvolveTip) {
      ShowText(TxtEvolveTip.Get(), Texts().GetText(kEvolveMaxText));
      TxtEvolveTip->SetColor(kWarnRed);
    }
    if (MonAfterEvolve) MonAfterEvolve->Object().SetActive(false);
    return;
  }
  if (TxtEvolveTip) {
    ShowText(TxtEvolveTip.Get(), Texts().GetText(kEvolveHintText));
    // The colour stays on the label between fills, so it has to be set back after a monster at the
    // top star turned it red.
    TxtEvolveTip->SetColor(engine::Color::White());
  }
  if (MonAfterEvolve) {
    // The slot copies what it shows, so the monster gets its star back at once.
    MonAfterEvolve->Object().SetActive(true);
    // This is the shared monster itself, not a copy: at 3 stars it reads 4 while the slot fills
    // and 3 again afterwards. Keep the two SetStars calls paired, with no return between them.
    monster->SetStars(monster->Stars() + 1);
    MonAfterEvolve->SetData(monster);
    monster->SetStars(monster->Stars() - 1);
  }
  const std::optional<MonAttributes::EvolveRequirements> options =
      monster->Attributes().GetEvolveRequirements();
  if (!options) return;
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  size_t next = 0;
  // Both live outside the loop so that they carry over between options. If one option begins with
  // id 12, num 5 and the next begins with id 13 and no num, the second is shown and charged as 13,
  // num 5.
  int32_t id = 0;
  int32_t num = 0;
  for (const auto& [name, records] : *options) {
    // Options beyond the number of buttons in the layout are not shown.
    if (next >= BtnEvolve.size()) break;
    // The index moves on before the null check, so an unset button uses up its option instead of
    // shifting the later ones.
    const engine::Ref<engine::Button>& button = BtnEvolve[next++];
    if (!button) continue;
    EvolveData data;
    data.OptionName = name;
    if (records.is_array()) {
      const bool firstIsRecord = !records.empty() && records.front().is_object();
      if (firstIsRecord) {
        id = NumberIn(records.front(), "id", id);
        num = NumberIn(records.front(), "num", num);
      }
      // The first record is checked and paid with the id and count the button shows, which a record
      // lacking them carries over from the option before; the others stand as written.
      bool first = true;
      for (const base::Json& record : records) {
        // The flag is used up before the type check. If the first entry is not an object, the
        // second is still read as an ordinary record and does not take the carried id and num.
        const bool isFirst = std::exchange(first, false);
        if (!record.is_object()) continue;
        const int32_t costId = isFirst ? id : NumberIn(record, "id", 0);
        const int32_t costNum = isFirst ? num : NumberIn(record, "num", 0);
        // An id of 0 means that the record names no item, so it is left out of the costs. An
        // option whose list ends up empty is refused in OnClickEvolve.
        if (costId != 0) data.Costs.emplace_back(costId, costNum);
      }
    }
    const ConfigLib::TableConsumablesData* row = tables.GetTableConsumablesData(id);
    // Without a table row the raw id is counted instead, and the button below keeps the picture it
    // already has.
    const int32_t held = CardManager::Instance().GetConsumableCardNum(row ? row->m_Id : id);
    data.CostId = id;
    data.CostNum = num;
    // This count is a snapshot for display and for the analytics event. The decision whether the
    // player can pay is made from a new count when the button is pressed.
    data.TotalNum = held;
    button->Object().SetActive(true);
    UI_Event::Get(button->Object(), true).SetData(kEvolveDataKey, data);
    if (engine::SceneObject* image = button->Object().Find("Image")) {
      if (auto* picture = image->GetComponent<engine::UIImage>(); picture && row)
        picture->SetSprite(UIUtility::Sprite(row->m_IconSubpath + "_button",
                                             static_cast<int>(SovoAssetBundleType::SpriteConsumable)));
    }
    if (engine::SceneObject* text = button->Object().Find("Text"))
      ShowText(text->GetComponent<engine::Label>(),
               ClientUtils::GetStandardDualValueStringWithColor(held, num));
  }
}

// Opens the separate evolve screen for the current monster, unlike the option buttons, which
// evolve from this page after a question.
void MonsterDetailController::ShowEvolvePanel() {
  const std::shared_ptr<MonsterInfo>& monster = CurrentMonster();
  if (!monster) return;
  // For whole stars this is the same limit as the Stars() >= MaxStar test in FillEvolveTab.
  if (monster->Stars() > MonsterInfo::MaxStar - 1) {
    Toast(Texts().GetText("Monster_MSG_EvolutionMax"));
    return;
  }
  auto* evolve = Menus().CreateMenu<MonsterEvolveUI>(true);
  if (!evolve) return;
  if (evolve->m_EvolveController) evolve->m_EvolveController->SetMonsterInfo(monster, true);
  if (evolve->m_EvolvePanel) evolve->m_EvolvePanel->ShowPanel();
}

// Checks the pressed option in turn: a table row for the next star, the level that row asks for,
// then the costs. Only when all pass is the player asked to confirm, and a yes runs DoEvolve.
void MonsterDetailController::OnClickEvolve(engine::PointerEventData&, UI_Event& ev) {
  // The option is kept in a member because DoEvolve needs its name and costs after the player has
  // answered the box.
  m_CurEvolveData = ev.GetData<EvolveData>(kEvolveDataKey);
  const std::shared_ptr<MonsterInfo>& monster = MonsterDetailManager::getInst()->CurMonsterInfo();
  if (!monster) return;
  // The row is looked up by the star being reached, so a monster with 2 stars reads the row for 3.
  // Without a row the press does nothing.
  const ConfigLib::MonEvoData* row =
      ConfigLib::ConfigLibInterface::Instance().GetMonEvoData(monster->Id, monster->Stars() + 1);
  if (!row) return;
  if (monster->Level() < row->NeedLv) {
    Toast(base::Format(Texts().GetText("Monster_Label_LevelRequest"), row->NeedLv));
    return;
  }
  // Every record of the option must be covered now, faith included, not only the first as counted when
  // the page was filled.
  const bool covered = !m_CurEvolveData.Costs.empty() &&
                       std::all_of(m_CurEvolveData.Costs.begin(), m_CurEvolveData.Costs.end(),
                                   [](const auto& cost) { return Held(cost.first) >= cost.second; });
  if (!covered) {
    Toast(Texts().GetText("Monster_Warning_GetGC"));
    return;
  }
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, Texts().GetText("Monster_Title_Evolution"),
      base::Format(Texts().GetText("General_ConfirmationMSG_Evolve"), monster->Stars() + 1),
      [self = engine::Ref<MonsterDetailController>(this)] {
        if (self) self->DoEvolve();
      },
      {});
}

// Applies the evolve locally and then tells the server. It relies on the checks made in
// OnClickEvolve and on the option stored there.
void MonsterDetailController::DoEvolve() {
  const std::shared_ptr<MonsterInfo> monster = CurrentMonster();
  if (!monster) return;
  // The star goes up first because the analytics event, the mission condition and the effect
  // screen below all read the new value from the monster.
  monster->SetStars(monster->Stars() + 1);
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::MonsterEvolve, "Monster_ID", monster->Id,
                                        "New_Star", monster->Stars(), "ConsumableId", m_CurEvolveData.CostId,
                                        "NeedValue", m_CurEvolveData.CostNum, "StorageValue",
                                        m_CurEvolveData.TotalNum);
  for (const auto& [id, num] : m_CurEvolveData.Costs) {
    // Faith is a currency and not a card, so it is taken from CurrencyManager: 500 held and a cost
    // of 120 leave 380. The other ids are removed as cards.
    if (id == kFaithId) {
      CurrencyManager::Instance()->SetFaith(CurrencyManager::Instance()->Faith() - num);
    } else {
      CardManager::Instance().RemoveCards(id, num);
    }
  }
  // The server is told the option's name and not the costs, so the name must stay as the
  // requirements spell it.
  NetworkGame::RequestEvolveMonster(monster->Id, m_CurEvolveData.OptionName);
  NetworkGame::RequestMissionSetConds(kMissionEvolveType, 0, std::to_string(monster->Stars()));
  if (auto* preview = Menus().FindMenu<MonsterDetail3DPreviewUI>(); preview && preview->IsVisible())
    preview->SetVisible(false);
  if (auto* effect = Menus().CreateMenu<EvolutionEffectUI>(true)) effect->RefreshUI(monster);
}

// --- trainer slots ---

void MonsterDetailController::ShowTrainerPanelForTrainerIdx(int32_t slot) {
  if (!MonsterDetailManager::getInst()->CheckRuneResearchLabBuiled()) {
    Toast(Texts().GetText("Monster_MSG_BuildTrainerCenter"));
    return;
  }
  // The slot is remembered for DoAssignTrainer, which puts the chosen card there. Clamping keeps
  // it a valid index: -1 becomes 0 and 7 becomes 3.
  m_CurrTrainerIdx = std::clamp(slot, 0, kTrainerSlots - 1);
  if (auto* cards = Menus().CreateMenu<ScreenHandler_TrainerCardsUI>(true)) {
    cards->ShowScreen();
    // Switching tabs in the cards screen comes back into this method through
    // onClickSwitchTrainerTab, so the slot being edited follows the open tab.
    cards->CallBackOnSwitchTab(
        [self = engine::Ref<MonsterDetailController>(this)](int32_t previous, int32_t category) {
          if (self) self->onClickSwitchTrainerTab(previous, category);
        });
    const std::shared_ptr<MonsterInfo>& monster = CurrentMonster();
    std::shared_ptr<TrainerCard> worn =
        monster ? CardManager::Instance().GetTrainerCard(monster->GetTrainerCardUId(m_CurrTrainerIdx))
                : nullptr;
    // Categories count from 1 and slots from 0, so slot 2 opens category 3.
    cards->RefreshTrainerView(ScreenHandler_TrainerCardsUI::TrainerCategory(m_CurrTrainerIdx + 1), monster,
                              worn);
  }
  TutorialManager::Instance()->TriggerStart(eTutorialStartCond::ClickTrainerSlot);
}

void MonsterDetailController::onClickSwitchTrainerTab(int32_t, int32_t category) {
  // Reverses the slot + 1 used when the screen is opened: category 3 gives slot 2. Category 0
  // gives -1, which the clamp turns into slot 0.
  ShowTrainerPanelForTrainerIdx(category - 1);
}

void MonsterDetailController::OnTrainerChooseClicked(const std::shared_ptr<TrainerCard>& card) {
  if (!card) return;
  m_SelectedTrainer = card;
  if (card->Equiped) {
    AskToReassign();
  } else {
    DoAssignTrainer();
  }
}

void MonsterDetailController::AskToReassign() {
  const std::shared_ptr<MonsterInfo>& current = CurrentMonster();
  if (!current || !m_SelectedTrainer) return;
  // The holder is stored because the callback below calls UnequiptedTrainer without a card, and
  // that form reads the holder from this member.
  m_SelectedTrainerAssignedMonster =
      MonsterInfoLibrary::instance().FindMonsterWithTrainerId(m_SelectedTrainer->UId);
  auto* box = Menus().CreateMenu<ScreenHandler_ConfirmBox>(true);
  if (!box) return;
  auto yellow = [](const std::string& text) { return "<color=\"yellow\">" + text + "</color>"; };
  const std::string holder =
      m_SelectedTrainerAssignedMonster ? m_SelectedTrainerAssignedMonster->Nickname() : "";
  box->SetMessage("Trainer is currently assigned to " + yellow(holder) + ". Reassign Trainer to " +
                      yellow(current->Nickname()) + "? ",
                  [self = engine::Ref<MonsterDetailController>(this)] {
                    if (!self) return;
                    // The order matters: removal clears the card's equipped flag and its old slot,
                    // then assignment sets both anew. The other way round, the card would end up
                    // marked as not equipped.
                    self->UnequiptedTrainer();
                    self->DoAssignTrainer();
                  },
                  {});
  box->ShowScreen();
}

void MonsterDetailController::DoAssignTrainer() {
  const std::shared_ptr<MonsterInfo> current = CurrentMonster();
  if (!current || !m_SelectedTrainer) return;
  const int32_t slot = m_CurrTrainerIdx;
  const int32_t old = current->GetTrainerCardUId(slot);
  // A uid of 0 marks an empty slot. A known old card also loses its equipped flag so that it can
  // be chosen again; an unknown one is just taken out of the slot.
  if (old != 0) {
    if (std::shared_ptr<TrainerCard> oldCard = CardManager::Instance().GetTrainerCard(old)) {
      current->RemoveTrainerCard(current->FindTrainerIdx(old));
      oldCard->Equip(false);
    } else {
      current->RemoveTrainerCard(slot);
    }
  }
  current->AddTrainerCard(slot, m_SelectedTrainer->UId);
  m_SelectedTrainer->Equip(true);
  // The command carries all four slots, not just the changed one. Putting card 20 into slot 2 of a
  // monster wearing 11, 12, 13, 14 sends 11, 12, 20, 14.
  std::array<int32_t, kTrainerSlots> uids{};
  for (int32_t i = 0; i < kTrainerSlots; ++i)
    uids[size_t(i)] = i == slot ? m_SelectedTrainer->UId : current->GetTrainerCardUId(i);
  NetworkGame::RequestChangeTrainers(current->Id, uids[0], uids[1], uids[2], uids[3]);
  if (auto* cards = Menus().FindMenu<ScreenHandler_TrainerCardsUI>()) cards->RefreshSelectedInfo();
}

// Given a card, looks up its holder anew; without one, works on the card and holder that
// AskToReassign stored.
void MonsterDetailController::UnequiptedTrainer(const std::shared_ptr<TrainerCard>& card) {
  if (card) {
    m_SelectedTrainer = card;
    m_SelectedTrainerAssignedMonster = MonsterInfoLibrary::instance().FindMonsterWithTrainerId(card->UId);
  }
  if (!m_SelectedTrainer) return;
  // The flag is cleared before the holder is checked, so a card that no monster turns out to hold
  // still becomes free.
  m_SelectedTrainer->Equip(false);
  const std::shared_ptr<MonsterInfo> holder = m_SelectedTrainerAssignedMonster;
  const int32_t slot = holder ? holder->FindTrainerIdx(m_SelectedTrainer->UId) : -1;
  if (slot < 0) {
    DebugUtils::Error("Could not find Trainer idx for trainer Id=" + std::to_string(m_SelectedTrainer->UId) +
                      " in Monster " + (holder ? holder->Nickname() : std::string()));
    return;
  }
  std::array<int32_t, kTrainerSlots> uids{};
  // The freed slot is sent as 0 and the others as they stand: taking 12 out of 11, 12, 13, 14
  // sends 11, 0, 13, 14.
  for (int32_t i = 0; i < kTrainerSlots; ++i)
    uids[size_t(i)] = i == slot ? 0 : holder->GetTrainerCardUId(i);
  NetworkGame::RequestChangeTrainers(holder->Id, uids[0], uids[1], uids[2], uids[3]);
  holder->RemoveTrainerCard(slot);
}
