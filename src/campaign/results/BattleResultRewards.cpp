// The result screen's rewards: crediting resources, collecting cards and trainer cards into the inventory and
// into the screen's collections, and laying out and playing the reward row.

#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "campaign/results/DropIconItem.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "collection/model/CardManager.h"
#include "collection/model/TrainerCard.h"
#include "collection/ui/ItemSlotBase.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DebugUtils.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/GlissaTweens.h"

namespace {

// Ids up to this are resources, credited at once; above it are cards.
constexpr int32_t kLastResourceId = 99;
// A drop slot fades in this long after its loot effect starts.
constexpr float kDropFadeAfterEffect = 1.0f;

// Only sets the delays; PlayRewardSlots starts the fade. Without a scaleDelay the scale tween
// keeps the delay it already has, which is how the drop slots use it.
void SetTweenDelay(ItemSlotBase& slot, float alphaDelay, std::optional<float> scaleDelay) {
  if (auto* alpha = slot.Object().GetComponent<GlissaAlpha>()) alpha->m_DelayTime = alphaDelay;
  if (scaleDelay)
    if (auto* scale = slot.Object().GetComponent<GlissaScale>()) scale->m_DelayTime = *scaleDelay;
}

// Card and trainer-card slots sound when they start fading in; drop slots leave the sound to their effect.
void SoundOnFadeIn(ItemSlotBase& slot) {
  if (auto* alpha = slot.Object().GetComponent<GlissaAlpha>())
    alpha->m_actionOnStart = [] { SovoSound::Instance().PlaySoundFx(SoundDefine::general_item01); };
}

}  // namespace

bool ScreenHandler_BattleResultUI::addToRes(const TorvProtocol::GeneralCardData& data) {
  // The return value tells the callers whether the entry is dealt with. It is true for every id up
  // to the limit, even one with no case below, so such an entry never becomes a card.
  if (data.Id > kLastResourceId) return false;
  CurrencyManager& currency = *CurrencyManager::Instance();
  switch (static_cast<eResourceType>(data.Id)) {
    case eResourceType::Gold:
      m_FinalGold += static_cast<float>(data.Num);
      currency.SetGold(currency.Gold() + data.Num);
      break;
    case eResourceType::Faith:
      m_FinalFaith += static_cast<float>(data.Num);
      currency.SetFaith(currency.Faith() + data.Num);
      break;
    case eResourceType::Supplies:
      m_FinalSupply += static_cast<float>(data.Num);
      currency.SetSupplies(currency.Supplies() + data.Num);
      break;
    // Medals raise the balance only. The medals shown after a raid are kept in m_FineMedals, which
    // SetPvpResult fills from the loot and bonus.
    case eResourceType::Medal:
      currency.SetMedals(currency.Medals() + data.Num);
      break;
    default:
      break;
  }
  return true;
}

// A card goes to two places: the screen's collection, where equal ids are merged, and the player's
// inventory. Two of a card followed by three more make one slot reading "x5", while CardManager
// gets both entries as they came.
void ScreenHandler_BattleResultUI::AddCards(const TorvProtocol::GeneralCardData& data) {
  if (addToRes(data)) return;
  if (auto found = m_GeneralCards.find(data.Id); found != m_GeneralCards.end()) {
    found->second->SetNum(found->second->Num() + data.Num);
  } else {
    // An id is listed only when it is new, so each position in the list stands for one merged
    // card. getCardDataByIndex relies on this.
    m_GeneralCardsIDs.push_back(data.Id);
    m_GeneralCards.insert_or_assign(data.Id, std::make_shared<GeneralCard>(data.Id, data.Num));
  }
  CardManager::Instance().AddCards(data);
}

// Kept apart from the general cards because SetRewardCards plays these later and with a loot
// effect. Their ids are not listed, so getCardDataByIndex does not find them.
void ScreenHandler_BattleResultUI::AddMonsterDropCards(const TorvProtocol::GeneralCardData& data) {
  if (addToRes(data)) return;
  if (auto found = m_MonDropCards.find(data.Id); found != m_MonDropCards.end())
    found->second->SetNum(found->second->Num() + data.Num);
  else
    m_MonDropCards.insert_or_assign(data.Id, std::make_shared<GeneralCard>(data.Id, data.Num));
  CardManager::Instance().AddCards(data);
}

void ScreenHandler_BattleResultUI::AddTrainerCard(const TorvProtocol::TrainerCardInfo& data) {
  // A card id seen before is logged and dropped before it reaches CardManager, so a repeated entry
  // is neither shown nor added a second time.
  if (m_TrainerCards.contains(data.CardId)) {
    DebugUtils::Error(std::to_string(data.CardId) + " ContainsKey");
    return;
  }
  // The card gets its own copy of the server data, as the reference passed in belongs to the
  // reply.
  m_TrainerCards.insert_or_assign(
      data.CardId, std::make_shared<TrainerCard>(std::make_shared<TorvProtocol::TrainerCardInfo>(data)));
  DebugUtils::Log(base::Format("Pve Add Tid = {0},card id = {1}", data.TrainerId, data.CardId));
  CardManager::Instance().AddTrainerCard(&data, !TutorialManager::Instance()->AllFinished());
}

// No check for duplicates here: every entry is kept and gets a slot of its own, in the order of
// arrival.
void ScreenHandler_BattleResultUI::AddMonsterTrainerCard(const TorvProtocol::TrainerCardInfo& data) {
  m_MonDropTrainerCards.push_back(
      std::make_shared<TrainerCard>(std::make_shared<TorvProtocol::TrainerCardInfo>(data)));
  CardManager::Instance().AddTrainerCard(&data, !TutorialManager::Instance()->AllFinished());
}

std::shared_ptr<CardBase> ScreenHandler_BattleResultUI::getCardDataByIndex(int32_t index) const {
  // An index outside the list gives null, which DropIconItem takes as the sign to look in the
  // battle log instead.
  if (index < 0 || static_cast<size_t>(index) >= m_GeneralCardsIDs.size()) return nullptr;
  auto found = m_GeneralCards.find(m_GeneralCardsIDs[static_cast<size_t>(index)]);
  return found == m_GeneralCards.end() ? nullptr : found->second;
}

// Any quality other than epic and rare gets the common effect, so a new quality value still shows
// something.
engine::SceneObject* ScreenHandler_BattleResultUI::getDropItemEftTemplate(DROPITEM_QUALITY quality) const {
  switch (quality) {
    case DROPITEM_QUALITY::EPIC:
      return m_MonsDropEft_Epic.Get();
    case DROPITEM_QUALITY::RARE:
      return m_MonsDropEft_Rare.Get();
    default:
      return m_MonsDropEft_Common.Get();
  }
}

// Call after all cards have been added. Slots come in four groups: cards, trainer cards, monster
// drops, dropped trainer cards. With intervalTime at 0.5 and intervalTimeForDropItems at 1, three
// cards take 1.5 seconds; two drops then start their effects at 1.5 and 2.5 and fade in at 2.5 and
// 3.5, and the total is 4.5.
void ScreenHandler_BattleResultUI::SetRewardCards() {
  m_CardSlotList.clear();
  m_fTrainerTotalTime = 0;
  engine::SceneObject* group = m_CardsGroup.Get();
  engine::SceneObject* slotTemplate = m_CardSlot.Get();
  if (group) {
    // The children must go at once: the loop ends only because ChildCount falls with each pass,
    // and the slots below are numbered from 0 in an empty group.
    while (group->ChildCount() > 0)
      engine::DestroyImmediate(group->Child(group->ChildCount() - 1));
  }
  int slotIndex = 0;
  auto nextSlot = [&]() -> ItemSlotBase* {
    return ClientUtils::GetSlot<ItemSlotBase>(group, slotTemplate, slotIndex++);
  };

  for (const auto& [id, card] : m_GeneralCards) {
    ItemSlotBase* slot = nextSlot();
    if (!slot) continue;
    // The delay counts the slots really made, so a slot that could not be created leaves no pause
    // in the row.
    const float delay = static_cast<float>(m_CardSlotList.size()) * intervalTime;
    slot->Init();
    slot->SetIcon(card->Icon());
    slot->SetCount(card->Num(), "x{0}");
    SetTweenDelay(*slot, delay, delay);
    SoundOnFadeIn(*slot);
    m_CardSlotList.emplace_back(slot);
  }
  for (const auto& [uid, card] : m_TrainerCards) {
    ItemSlotBase* slot = nextSlot();
    if (!slot) continue;
    const float delay = static_cast<float>(m_CardSlotList.size()) * intervalTime;
    if (card->ServerData()) slot->SetTrainerData(*card->ServerData());
    SetTweenDelay(*slot, delay, delay);
    SoundOnFadeIn(*slot);
    m_CardSlotList.emplace_back(slot);
  }
  // For now this is the end of the card groups and the moment the first drop effect starts. The
  // line at the end of the method turns it into the full length.
  m_fTrainerTotalTime = static_cast<float>(m_CardSlotList.size()) * intervalTime;

  const size_t drops = m_MonDropCards.size();
  size_t j = 0;
  for (const auto& [id, card] : m_MonDropCards) {
    ItemSlotBase* slot = nextSlot();
    // Here the place in time is taken before the null check, so a missing drop slot leaves its gap
    // and the later effects keep their times.
    const float effectDelay = m_fTrainerTotalTime + static_cast<float>(j++) * intervalTimeForDropItems;
    if (!slot) continue;
    slot->Init();
    slot->SetIcon(card->Icon());
    slot->SetCount(card->Num(), "x{0}");
    if (auto* drop = slot->Object().GetComponent<DropIconItem>())
      drop->SetLootEffect(getDropItemEftTemplate(ClientUtils::GetDropItemQuality(card->RawData())),
                          effectDelay);
    // The fade waits until the effect has been running for a while, so the item appears out of it.
    SetTweenDelay(*slot, effectDelay + kDropFadeAfterEffect, std::nullopt);
    m_CardSlotList.emplace_back(slot);
  }
  size_t k = 0;
  for (const std::shared_ptr<TrainerCard>& card : m_MonDropTrainerCards) {
    ItemSlotBase* slot = nextSlot();
    // Counting on from the number of monster drops puts these effects behind them: with two drops
    // the first dropped trainer card has place 2.
    const float effectDelay =
        m_fTrainerTotalTime + static_cast<float>(drops + k++) * intervalTimeForDropItems;
    if (!slot) continue;
    if (card->ServerData()) slot->SetTrainerData(*card->ServerData());
    if (auto* drop = slot->Object().GetComponent<DropIconItem>())
      drop->SetLootEffect(getDropItemEftTemplate(ClientUtils::GetDropItemQuality(card->TableData())),
                          effectDelay);
    SetTweenDelay(*slot, effectDelay + kDropFadeAfterEffect, std::nullopt);
    m_CardSlotList.emplace_back(slot);
  }
  // The time for the last fade is added even when nothing dropped, so an empty row still lasts one
  // second. StarAwardHandOff waits for this total.
  m_fTrainerTotalTime += static_cast<float>(drops + m_MonDropTrainerCards.size()) * intervalTimeForDropItems +
                         kDropFadeAfterEffect;
}

// Starts everything at once; the order on screen comes only from the delays SetRewardCards has
// set. Slots destroyed in the meantime are skipped.
void ScreenHandler_BattleResultUI::PlayRewardSlots() {
  for (const engine::Ref<ItemSlotBase>& slot : m_CardSlotList) {
    if (!slot) continue;
    if (auto* alpha = slot->Object().GetComponent<GlissaAlpha>()) alpha->Play();
    if (auto* drop = slot->Object().GetComponent<DropIconItem>()) drop->PlayLootEffect();
  }
}
