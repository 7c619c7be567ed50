/*
 * Turns one star's reward block into a row of item tiles and hands the rewarded cards, trainer
 * cards and monsters to the player's collections. Refresh works in two passes: it first gathers
 * the block into the row's lists, updating the collections on the way, and then draws the tiles
 * from those lists. One running index spans all kinds of reward, so the tiles follow each other as
 * cards, trainer cards, monsters and resources. Because the first pass grants items, calling
 * Refresh is more than a redraw.
 */
#include "campaign/results/StarAwardSlot.h"

#include "app/archives/SovoAssetBundleType.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "collection/model/CardManager.h"
#include "collection/model/Cards.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/ui/ItemSlotBase.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "protocol/records/ProgressRecords.h"
#include "simulation/facade/SovoFacadeRecords.h"

TORV_COMPONENT(StarAwardSlot);

namespace {

constexpr const char* kCountFormat = "{0}";

}  // namespace

void StarAwardSlot::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Des", m_Des).Add("m_SlotGroup", m_SlotGroup).Add("m_ItemSlot", m_ItemSlot);
}

void StarAwardSlot::Refresh(const AILib::StarConditionParam& mStarConditions,
                            const TorvProtocol::PveStarData* mPveStarData) {
  // StarAwardUI switches all rows off before filling, so a row has to switch itself on here to be
  // seen.
  Object().SetActive(true);
  ClientUtils::ClearTransformChidren(m_SlotGroup.Get(), false);
  // The old tiles are already cleared at this point, so a missing block leaves an empty row and no
  // stale rewards.
  if (!mPveStarData) {
    DebugUtils::Error("mPveStarData == null");
    return;
  }
  if (m_Des) m_Des->SetText(UIUtility::GetStarConditionText(mStarConditions.m_Index));
  // A row is filled once a screen; starting empty keeps a second fill from adding to the first.
  m_GeneralCards.clear();
  // Cleared together with m_GeneralCards: the drawing loop looks up each id here with at(), so
  // every id must have its card.
  m_GeneralCardsIDs.clear();
  // Both lists go through AddCards and share its merge: id 12 with 2 in the first list and 3 in
  // the second gives one tile showing 5.
  for (const auto* list : {&mPveStarData->StarCards, &mPveStarData->StarMCards}) {
    if (!*list) continue;
    for (const TorvProtocol::GeneralCardData& card : **list)
      AddCards(card);
  }
  m_TrainerCardInfoList.clear();
  if (mPveStarData->StarTrainerCards) {
    for (const TorvProtocol::TrainerCardInfo& card : *mPveStarData->StarTrainerCards)
      AddTrainerCard(card);
    // Run once, after the last trainer card has been added.
    CardManager::Instance().Analy_AllTrainers();
  }
  std::vector<int32_t> monsters;
  if (mPveStarData->StarMonsters) {
    MonsterInfoLibrary& library = MonsterInfoLibrary::instance();
    for (const TorvProtocol::MonsterData& monster : *mPveStarData->StarMonsters) {
      library.AddOneMonster(monster);
      library.Analy_AllMonsters();
      // Monsters are not merged, so the same id twice gives two tiles, each with a count of 1.
      monsters.push_back(monster.Id);
    }
  }

  int32_t index = 0;
  // Each call uses up an index, even when no slot comes back, so later tiles keep their positions.
  auto next = [&]() -> ItemSlotBase* {
    return ClientUtils::GetSlot<ItemSlotBase>(m_SlotGroup.Get(), m_ItemSlot.Get(), index++);
  };
  // Goes by the id list to show cards in the order their ids first arrived.
  for (int32_t id : m_GeneralCardsIDs)
    if (ItemSlotBase* slot = next()) slot->SetBaseData(*m_GeneralCards.at(id));
  for (const TorvProtocol::TrainerCardInfo& card : m_TrainerCardInfoList)
    if (ItemSlotBase* slot = next()) slot->SetTrainerData(card);
  for (int32_t id : monsters) {
    ItemSlotBase* slot = next();
    if (!slot) continue;
    slot->Init();
    const auto& row = ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(id);
    slot->SetIcon(UIUtility::Sprite(row.m_Icon, static_cast<int>(SovoAssetBundleType::SpriteMonster)));
    slot->SetCount(1, kCountFormat);
  }
  if (const auto& resources = mPveStarData->StarAddSource) {
    const std::pair<int32_t, int32_t> amounts[] = {{kDiamondId, resources->Diamond},
                                                   {kGoldId, resources->Gold},
                                                   {kFaithId, resources->Faith},
                                                   {kMedalId, resources->Medals}};
    // An amount of zero or less takes no tile and no index. With gold 500 and medals 3 alone, gold
    // takes the next slot and medals the one right after it.
    for (const auto& [id, amount] : amounts)
      if (amount > 0) addRewardConsumable(id, amount, index++);
  }
}

void StarAwardSlot::AddCards(const TorvProtocol::GeneralCardData& data) {
  if (auto held = m_GeneralCards.find(data.Id); held != m_GeneralCards.end()) {
    held->second->SetNum(held->second->Num() + data.Num);
  } else {
    // Recorded only on the first sight of an id; a repeat raises the count above and adds no
    // second tile.
    m_GeneralCardsIDs.push_back(data.Id);
    m_GeneralCards.insert_or_assign(data.Id, std::make_shared<GeneralCard>(data.Id, data.Num));
  }
  // A reward row may carry resources (gold, diamonds, ...) as cards: they show as tiles, but reach the
  // player with the server's totals, not as a stack in the card store.
  if (data.Id >= ItemSlotBase::kFirstItemId) CardManager::Instance().AddCards(data);
}

// Trainer cards are kept one by one, so duplicates each get a tile. The flag passed to the card
// store is true while the tutorial is still unfinished.
void StarAwardSlot::AddTrainerCard(const TorvProtocol::TrainerCardInfo& data) {
  DebugUtils::Error(base::Format("Star Add Tid = {0},card id = {1}", data.TrainerId, data.CardId));
  m_TrainerCardInfoList.push_back(data);
  CardManager::Instance().AddTrainerCard(&data, !TutorialManager::Instance()->AllFinished());
}

void StarAwardSlot::addRewardConsumable(int32_t iId, int32_t iCount, int32_t iIdx) {
  auto* slot = ClientUtils::GetSlot<ItemSlotBase>(m_SlotGroup.Get(), m_ItemSlot.Get(), iIdx);
  if (!slot) return;
  slot->Init();
  // An id without a consumables row gets no icon from here, but its amount is still shown.
  if (const auto* row = ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(iId))
    slot->SetIcon(row->m_IconSubpath, false);
  slot->SetCount(iCount, kCountFormat);
}
