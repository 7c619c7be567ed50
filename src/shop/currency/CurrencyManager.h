#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "base/Event.h"
#include "base/OrderedMap.h"

namespace ConfigLib {
struct ResExData;
}
namespace TorvProtocol {
struct GeneralCardData;
struct ResData;
}  // namespace TorvProtocol

// The resources by the numbers that rewards, prices and item counts use for them.
TORV_ENUM(eResourceType, int, Diamond = 61, Gold, Faith, Supplies, Stamina, Medal, Key);

// The stamina points and the server second at which the current refill period began.
struct StaminaInfo {
  int32_t UpTime = 0;
  int32_t points = 0;

  int32_t Points() const { return points; }
  // Reports a change to analytics as "Stamina".
  void SetPoints(int32_t value);
};

// The player's gold, faith, supplies, diamonds, keys and medals, the stamina record, the storage limits and
// the refills bought today. Every spend or grant of the client is a write through these setters, which clamp,
// announce (new value, old value, limit) to listeners before the value is stored, and report a change to
// analytics; the server's totals arrive through the same setters. It also prices time and resources in
// diamonds, refills stamina between server replies, and splits a stored total over the buildings holding it.
// Not a data manager: a reboot keeps the values until the start-up replies overwrite them, unless another
// account logs in (BindAccount).
class CurrencyManager {
 public:
  // (new value, old value, limit)
  using ChangedEvent = base::Event<int32_t, int32_t, int32_t>;
  using OnGoldChangedEventHandler = ChangedEvent;
  using OnFaithChangedEventHandler = ChangedEvent;
  using OnSuppliesChangedEventHandler = ChangedEvent;
  using OnDiamondsChangedEventHandler = ChangedEvent;
  using OnMedalsChangedEventHandler = ChangedEvent;
  using OnKeysChangedEventHandler = ChangedEvent;
  using OnStaminasChangedEventHandler = ChangedEvent;

  static CurrencyManager* Instance();

  // What granting these rewards adds to the totals a server reply carries: gold and faith up to their
  // limits, diamonds and medals. Items, stamina and keys travel apart.
  TorvProtocol::ResData GrantedTotals(const std::vector<TorvProtocol::GeneralCardData>& rewards) const;

  int32_t Gold() const { return m_Gold; }
  int32_t Faith() const { return m_Faith; }
  int32_t Supplies() const { return m_Supplies; }
  int32_t Diamonds() const { return m_Diamonds; }
  int32_t Keys() const { return m_Keys; }
  int32_t Medals() const { return m_Medals; }
  void SetGold(int32_t value);
  void SetFaith(int32_t value);
  void SetSupplies(int32_t value);
  void SetDiamonds(int32_t value);
  void SetKeys(int32_t value);
  void SetMedals(int32_t value);

  StaminaInfo& CurStaminaInfo() { return m_StaminaInfo; }
  // The most stamina of the player's level; 0 when the level has no stamina row.
  int32_t StaminaLimit() const;
  // The key limit of the key table, read once a run; 0 without a key row.
  int32_t GetKeyMaxCount();
  // Adds the stamina of the whole refill periods that have passed and returns the seconds to the next point.
  int32_t GetNextStaminaLeftTime();
  // Seconds until stamina is full; 0 when it is, or when the level has no stamina row.
  int32_t GetSupplyToFullTime();
  // Adds the keys of the whole refill periods that have passed and returns the seconds to the next key.
  int32_t GetNextKeyLeftTime();
  // Brings the stamina and the keys up to now, as the server counts them before it prices a refill: the
  // counters only move while their timers are asked. A counter whose period the server has not yet started
  // for this client (no period time) is left as it is.
  void CatchUpRefills();

  // Diamonds for a remaining time, piecewise linear between the anchors of the property table.
  static int32_t TimeToDiamond(int32_t time);
  // Diamonds to fill the gold or faith store to 10 % (coefIdx 0), 50 % (1) or 100 % (2) of its limit.
  static int32_t ResToDiamond(int type, int coefIdx, int32_t amount);
  // Diamonds for an amount of a resource counted from an empty store.
  static int32_t ResToDiamond(eResourceType type, int32_t amount);
  // The type's exchange row for a limit: the first whose Max reaches it, else the last; null without rows.
  static const ConfigLib::ResExData* GetResExData(int type, int32_t amount);

  // A storage building's capacity changed from oldValue to newValue: the limit follows, the amount is
  // re-clamped and announced. Only gold and faith have building-driven limits.
  void ChangeStorageLimit(eResourceType type, int32_t oldValue, int32_t newValue);
  // The three limits from the storage buildings in function, without clamping or events.
  void CalcStorageLimit();
  // The part of the stored total that storage building uId shows.
  int32_t GetCurrentStorageEvenly(int32_t uId, eResourceType type);

  // A storage building for the split: its uid and capacity.
  struct Store {
    int32_t uid = 0;
    int32_t capacity = 0;
  };
  // Splits a total over stores in their order: a store whose capacity is at most the even share is filled,
  // the rest share evenly, the first ones taking the remainder. What exceeds all capacities is unassigned.
  static base::OrderedMap<int32_t, int32_t> SplitEvenly(int32_t total, std::vector<Store> stores);

  // Forgets the per-building split; amounts, limits, counters and stamina stay.
  void Reset();
  // The account that the amounts belong to. When another account than the bound one logs in, everything
  // goes back to a fresh run's values (the listeners stay): the start-up replies set gold, faith, diamonds,
  // medals, stamina and keys, but nothing sets the supplies, which would otherwise carry over.
  void BindAccount(int32_t uid);
  // Tests only: the amounts, limits and counters of a fresh run, and no listeners.
  static void ResetForTests();

  OnGoldChangedEventHandler OnGoldChanged;
  OnFaithChangedEventHandler OnFaithChanged;
  OnSuppliesChangedEventHandler OnSuppliesChanged;
  OnDiamondsChangedEventHandler OnDiamondsChanged;
  OnMedalsChangedEventHandler OnMedalsChanged;
  OnKeysChangedEventHandler OnKeysChanged;
  // Raised by nothing here: stamina displays poll the record.
  OnStaminasChangedEventHandler OnStaminasChanged;

  int32_t KeyBoughtTimes = 0;
  int32_t KeysUpTime = 0;
  int32_t KeyMaxCount = -1;
  int32_t StaminaBoughtTimes = 0;
  int32_t GoldLimit = 0;
  int32_t SuppliesLimit = 0;
  int32_t FaithLimit = 0;

 private:
  CurrencyManager();

  // Clamp, announce, report, store: the one way an amount changes.
  void Set(int32_t& field, int32_t value, int64_t low, int64_t high, ChangedEvent& event, int32_t maxValue,
           std::string_view analyticsName);

  int32_t m_Gold = 0;
  int32_t m_Faith = 0;
  int32_t m_Supplies = 0;
  int32_t m_Diamonds = 0;
  int32_t m_Keys = 0;
  int32_t m_Medals = 0;
  StaminaInfo m_StaminaInfo;
  int32_t m_AccountUid = 0;
  bool m_UseLimit = true;
  base::OrderedMap<int, int32_t> m_LastTotalAmount;
  base::OrderedMap<int, base::OrderedMap<int32_t, int32_t>> m_StorageDic;
};
