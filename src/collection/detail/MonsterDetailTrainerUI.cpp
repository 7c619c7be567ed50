/*
 * Fills the trainer-card slots of a monster's detail page and writes out its set bonuses. Refresh
 * either shows the empty form or hands the slot's card to SetTrainerCard, which switches the form,
 * fills the attribute rows, stars and level, and leaves portrait, background and passive text to
 * SetCardData. The slot index that Refresh stores is what the tap handler and the per-frame
 * tutorial arrow compare later, so a slot must be refreshed when its position changes. The
 * controller works apart from the slots: it reads the cards from the monster itself, counts them
 * by trainer and joins the earned descriptions into one label.
 */
#include "collection/detail/MonsterDetailTrainerUI.h"

#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "base/OrderedMap.h"
#include "collection/detail/MonsterDetailController.h"
#include "collection/detail/MonsterDetailUI.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/PassiveSkill.h"
#include "collection/model/TrainerCard.h"
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"
#include "collection/trainers/TrainerWidgets.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "protocol/records/CardRecords.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(MonsterDetailTrainerUI);
TORV_COMPONENT(MonsterDetailTrainerUIController);

namespace {

// Reaching the full set keeps the half-set bonus: the half is tested with >=, the full with ==.
constexpr int32_t kSetFull = 4;
constexpr int32_t kSetHalf = 2;

// The arrow runs in all three sub-steps, while OnClickOpenTrainerUI restricts taps in 3103 and
// 3152 but not in 3104.
bool TrainerTutorialStep() {
  const int32_t subStep = TutorialManager::Instance()->CurSubStep();
  return subStep == 3103 || subStep == 3104 || subStep == 3152;
}

// The record type of the first trainer card the player holds, 0 with none.
int32_t FirstCardType() {
  // Held in a local so that the reference taken to its first entry stays valid until the return.
  const CardManager::TrainerCards cards = CardManager::Instance().GetTrainerCards();
  if (cards.empty()) return 0;
  const std::shared_ptr<TrainerCard>& first = cards.begin()->second;
  // A card without its server record counts as 0 too. Callers compare the result with a slot index
  // plus one, so 0 matches no slot counted from 0.
  return first && first->ServerData() ? first->ServerData()->Type : 0;
}

}  // namespace

// --- one slot ---

void MonsterDetailTrainerUI::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("m_SlotIdx", m_SlotIdx).Add("m_OpenEmptyRoot", m_OpenEmptyRoot);
  fields.Add("m_OpenHaveCardRoot", m_OpenHaveCardRoot).Add("m_LockedRoot", m_LockedRoot);
  fields.Add("m_TabToUnLockRoot", m_TabToUnLockRoot).Add("icon", icon).Add("m_TrainerBg", m_TrainerBg);
  fields.Add("Stars", Stars).Add("TextLv", TextLv).Add("m_TrainerValueRoot", m_TrainerValueRoot);
  fields.Add("m_TrainerValueSlot", m_TrainerValueSlot)
      .Add("m_SkillDes", m_SkillDes)
      .Add("TutorArrow", TutorArrow);
  fields.Action("OnClickOpenTrainerUI", this, &MonsterDetailTrainerUI::OnClickOpenTrainerUI);
}

void MonsterDetailTrainerUI::OnCreate() {
  if (TutorArrow) TutorArrow->SetActive(false);
}

void MonsterDetailTrainerUI::ShowForm(const engine::Ref<engine::RectTransform>& form) {
  // Hiding every form first leaves at most one visible, whichever was up before. An unbound form
  // leaves the slot with none.
  for (const engine::Ref<engine::RectTransform>* each :
       {&m_OpenEmptyRoot, &m_OpenHaveCardRoot, &m_LockedRoot, &m_TabToUnLockRoot}) {
    if (*each) (*each)->Object().SetActive(false);
  }
  if (form) form->Object().SetActive(true);
}

void MonsterDetailTrainerUI::Refresh(MonsterDetailManager::TRAINER_STATE state, const MonsterInfo& monster,
                                     int32_t slot) {
  // Stored before the branch, because both the empty and the filled slot answer taps with it.
  m_SlotIdx = slot;
  if (state == MonsterDetailManager::TRAINER_STATE::HAVE_CARD) {
    SetTrainerCard(CardManager::Instance().GetTrainerCard(monster.GetTrainerCardUId(slot)));
    return;
  }
  // Every state other than HAVE_CARD ends here with the empty form. The old card is dropped as
  // well, so Card() does not report one that has left the slot.
  ShowForm(m_OpenEmptyRoot);
  m_TrainerCard = nullptr;
  if (icon) icon->Object().SetActive(false);
}

void MonsterDetailTrainerUI::SetTrainerCard(const std::shared_ptr<TrainerCard>& card) {
  // Must be set before SetCardData below, which takes no argument and reads the member.
  m_TrainerCard = card;
  ShowForm(m_OpenHaveCardRoot);
  // Rows left over from a card with more attributes stay hidden, as only those filled below are
  // shown again.
  if (m_TrainerValueRoot) {
    for (engine::SceneObject* child : m_TrainerValueRoot->Object().Children())
      child->SetActive(false);
  }
  if (card && m_TrainerValueRoot && m_TrainerValueSlot) {
    // The rows made before are used again in their order; the template itself stays hidden.
    std::vector<engine::SceneObject*> rows;
    for (engine::SceneObject* child : m_TrainerValueRoot->Object().Children())
      if (child != m_TrainerValueSlot.Get()) rows.push_back(child);
    size_t used = 0;
    for (TorvProtocol::TrainerCardInfoStat* stat : card->GetAllTrainerAttribute()) {
      // With two rows from earlier and three attributes, the first two are refilled and the third
      // is cloned from the template under the same root, where the next call finds it.
      engine::SceneObject* row = used < rows.size()
                                     ? rows[used]
                                     : &engine::Clone(*m_TrainerValueSlot, &m_TrainerValueRoot->Object());
      ++used;
      row->SetActive(true);
      if (auto* slot = row->GetComponent<TrainerValueSlot>()) slot->SetDetailValueData(*stat, *card, true);
    }
  }
  SetCardData();
  const int32_t star = card ? card->Star() : 0;
  for (size_t i = 0; i < Stars.size(); ++i) {
    // Three stars light the indices 0, 1 and 2 and turn the rest off; a null card turns all of
    // them off.
    if (Stars[i]) Stars[i]->SetActive(static_cast<int32_t>(i) < star);
  }
  if (TextLv && card)
    ShowText(TextLv.Get(), base::Format(TextManager::GetInstance().GetText(kLevelText), card->Level));
}

void MonsterDetailTrainerUI::SetCardData() {
  // The label's parent is switched rather than the label, so the box around the text disappears
  // with it.
  engine::SceneObject* passiveBox = m_SkillDes ? m_SkillDes->Object().Parent() : nullptr;
  if (!m_TrainerCard) {
    if (icon) icon->Object().SetActive(false);
    return;
  }
  if (icon) {
    icon->Object().SetActive(true);
    icon->SetSprite(m_TrainerCard->Icon());
  }
  if (m_TrainerBg) m_TrainerBg->SetSprite(UIUtility::GetTrainerCardBg(m_TrainerCard->Star()));
  const auto& record = m_TrainerCard->ServerData();
  // All three conditions are needed: a card at level 9 of 10 shows no passive, nor does one at 10
  // of 10 whose record carries none. The test also guards the dereferences in the branch below.
  const bool atTop = record && record->Level == record->MLevel && record->Passive;
  if (atTop) {
    ShowText(m_SkillDes.Get(), PassiveSkill(record->Passive->Id, record->Passive->Level).GetDes());
  } else {
    ShowText(m_SkillDes.Get(), "");
  }
  if (passiveBox) passiveBox->SetActive(atTop);
}

void MonsterDetailTrainerUI::OnClickOpenTrainerUI() {
  const int32_t subStep = TutorialManager::Instance()->CurSubStep();
  // Slots count from 0 and card types from 1 here: if the first held card has type 2, only slot
  // index 1 reacts during these two sub-steps.
  if ((subStep == 3103 || subStep == 3152) && m_SlotIdx + 1 != FirstCardType()) return;
  auto* screen = MenuManagerTorv::Instance()->FindMenu<MonsterDetailUI>();
  if (screen && screen->m_MonsterDetailController)
    screen->m_MonsterDetailController->ShowTrainerPanelForTrainerIdx(m_SlotIdx);
}

void MonsterDetailTrainerUI::OnFrame() {
  // This runs each frame, so the cheap tests come before the card list is fetched.
  if (!TutorArrow || !TrainerTutorialStep()) return;
  if (CardManager::Instance().GetTrainerCards().empty()) return;
  auto* cards = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_TrainerCardsUI>();
  const bool cardsOpen = cards && cards->IsVisible();
  // Worked out anew each frame: the arrow stands on the slot matching the first held card and goes
  // away while the trainer cards screen is visible.
  TutorArrow->SetActive(!cardsOpen && FirstCardType() == m_SlotIdx + 1);
}

// --- the set bonuses ---

void MonsterDetailTrainerUIController::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("Trainers", Trainers).Add("m_NoPassiveRoot", m_NoPassiveRoot).Add("m_PassiveTwo", m_PassiveTwo);
  fields.Add("m_PassiveFour", m_PassiveFour);
}

void MonsterDetailTrainerUIController::SetPassiveSkillData(const MonsterInfo* monster) {
  // Shared by the two ways of having no bonus: no cards at all, or cards of which no two share a
  // trainer.
  auto none = [this] {
    if (m_PassiveTwo) m_PassiveTwo->Object().SetActive(false);
    if (m_NoPassiveRoot) m_NoPassiveRoot->SetActive(true);
  };
  // Stays hidden in every case, since the four-card bonus is written into the m_PassiveTwo label
  // as a further line.
  if (m_PassiveFour) m_PassiveFour->SetActive(false);
  if (!monster || monster->GetTrainerCardNum() == 0) {
    none();
    return;
  }
  struct Trainer {
    std::pair<int32_t, int32_t> first;
    std::pair<int32_t, int32_t> second;
    int32_t count = 0;
  };
  base::OrderedMap<int32_t, Trainer> trainers;
  for (int32_t slot = 0; slot < MonsterInfo::kTrainerSlots; ++slot) {
    const std::shared_ptr<TrainerCard>& card = monster->TrainerCardAt(slot);
    if (!card || !card->ServerData()) continue;
    // The entry is created only for a trainer not met before, so both set passives come from that
    // trainer's first card and later cards just raise the count.
    auto [at, added] = trainers.try_emplace(card->ServerData()->TrainerId);
    if (added) {
      at->second.first = card->m_SetPassive1;
      at->second.second = card->m_SetPassive2;
    }
    ++at->second.count;
  }
  std::string lines;
  auto add = [&lines](const std::pair<int32_t, int32_t>& passive) {
    if (!lines.empty()) lines += "\n";
    lines += PassiveSkill(passive.first, passive.second).GetDes();
  };
  for (const auto& [id, trainer] : trainers) {
    // Two cards each of two trainers give two lines, both half-set bonuses. Four of one trainer
    // also give two, its half and its full bonus. Three and one give a single line, and four
    // different trainers give none.
    if (trainer.count >= kSetHalf) add(trainer.first);
    if (trainer.count == kSetFull) add(trainer.second);
  }
  if (lines.empty()) {
    none();
    return;
  }
  if (m_NoPassiveRoot) m_NoPassiveRoot->SetActive(false);
  if (m_PassiveTwo) {
    m_PassiveTwo->Object().SetActive(true);
    ShowText(m_PassiveTwo.Get(), lines);
  }
}
