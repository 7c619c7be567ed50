/*
 * Collects what the player holds and may hold into one record, then tests a gift against it.
 * Current reads the currencies, the property table, the card collection and the research lab.
 * Exceeds then needs only the record and the gift, except that item counts are looked up through
 * the stored function when an item entry is tested.
 */
#include "shop/mail/GiftLimits.h"

#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "collection/model/CardManager.h"
#include "datatables/ConfigLibInterface.h"
#include "shop/currency/CurrencyManager.h"

namespace {

constexpr int kResearchLab = static_cast<int>(ConfigLib::eBuildingID::RuneResearchLab);

// The research lab's room for trainer cards, when the player has exactly one that works.
std::optional<int32_t> TrainerCardRoom() {
  std::vector<BuildingHandler*> labs =
      BuildingHandlerManager::instance().GetOneTypeOfBuildingList(eBuildingID::RuneResearchLab, true);
  if (labs.size() != 1 || !labs.front()) return std::nullopt;
  const ConfigLib::BuildingLevelData* level =
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(kResearchLab,
                                                                          labs.front()->Level());
  // The cast gives null both when there is no level row and when the row is of another building
  // kind, so either case ends without a room.
  const auto* lab = dynamic_cast<const ConfigLib::ResearchLabData*>(level);
  if (!lab) return std::nullopt;
  return lab->TCMaxNum;
}

}  // namespace

GiftLimits GiftLimits::Current() {
  CurrencyManager* currencies = CurrencyManager::Instance();
  GiftLimits limits;
  limits.gold = currencies->Gold();
  limits.goldLimit = currencies->GoldLimit;
  limits.faith = currencies->Faith();
  limits.faithLimit = currencies->FaithLimit;
  limits.keys = currencies->Keys();
  // Asked through the getter because the KeyMaxCount field starts at -1.
  limits.keyLimit = currencies->GetKeyMaxCount();
  limits.consumableLimit = ConfigLib::ConfigLibInterface::Instance().GetPropertyData().ConsumableLimit;
  limits.itemCount = [](int32_t id) { return CardManager::Instance().GetConsumableCardNum(id); };
  limits.trainerCards = static_cast<int32_t>(CardManager::Instance().GetTrainerCards().size());
  limits.trainerCardRoom = TrainerCardRoom();
  return limits;
}

// The first entry over its limit decides. With 900 gold held and a limit of 1000, a gift of 100
// makes 1000 and fits, while 101 does not.
bool GiftLimits::Exceeds(const TorvProtocol::MailData& gift) const {
  // 64-bit sums: a gift's amount comes from the server and may be anything.
  auto over = [](int32_t held, int32_t num, int32_t limit) { return int64_t(held) + num > limit; };
  for (const TorvProtocol::GeneralCardData& entry :
       gift.Consumables.value_or(std::vector<TorvProtocol::GeneralCardData>{})) {
    switch (eResourceType(entry.Id)) {
      // These three have no limit in the record, so they never stop a collect.
      case eResourceType::Diamond:
      case eResourceType::Stamina:
      case eResourceType::Medal:
        break;
      case eResourceType::Gold:
        if (over(gold, entry.Num, goldLimit)) return true;
        break;
      case eResourceType::Faith:
        if (over(faith, entry.Num, faithLimit)) return true;
        break;
      case eResourceType::Key:
        if (over(keys, entry.Num, keyLimit)) return true;
        break;
      default:
        // Calling an empty std::function would throw, so without a lookup the item counts as not
        // held.
        if (over(itemCount ? itemCount(entry.Id) : 0, entry.Num, consumableLimit)) return true;
        break;
    }
  }
  const auto& cards = gift.TrainerCards;
  if (!cards || cards->empty()) return false;
  // Without a known room, a gift with even one trainer card counts as over the limit.
  if (!trainerCardRoom) return true;
  // With 48 cards held and room for 50, two more fit and three do not.
  return int64_t(cards->size()) + trainerCards > *trainerCardRoom;
}
