/*
 * Holds the player's currency amounts with their limits, and refills keys and stamina by the
 * clock. The currency setters go through Set, which clamps, tells the listeners, reports a change
 * to analytics and stores, in that order. Refills need no timer: the time of the last one is kept,
 * and whoever asks for the time left has the whole periods since then added first. BindAccount
 * empties the amounts when another account takes over.
 */
#include "shop/currency/CurrencyManager.h"
#include "city/scene/CityStatsManager.h"

#include <algorithm>
#include <limits>
#include <new>

#include "app/AnalyticsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/GameTime.h"
#include "protocol/records/ProgressRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace {

// Held in 64 bits like the bounds of Set; they span the whole int32_t range, so clamping to them
// changes nothing.
constexpr int64_t kNoLimit = std::numeric_limits<int32_t>::max();
constexpr int64_t kNoFloor = std::numeric_limits<int32_t>::min();

// The player's level, which picks the stamina row.
int PlayerLevel() {
  return CityStatsManager::getInst()->PlayerLevel();
}

// Looked up anew on each call, so a new player level takes effect at once.
const ConfigLib::TableStaminaData* StaminaRow() {
  return ConfigLib::ConfigLibInterface::Instance().GetTableStaminaDataByLevel(PlayerLevel());
}

}  // namespace

void StaminaInfo::SetPoints(int32_t value) {
  if (value != points) AnalyticsManager::Instance().SetValue(AnalyticsManager::Attr_Stamina, value);
  points = value;
}

CurrencyManager* CurrencyManager::Instance() {
  static CurrencyManager* instance = new CurrencyManager();  // kept for the run, like every manager
  return instance;
}

// Only sums and returns; no amount held here changes. Rewards whose Id is none of the four
// resources are skipped.
TorvProtocol::ResData CurrencyManager::GrantedTotals(
    const std::vector<TorvProtocol::GeneralCardData>& rewards) const {
  TorvProtocol::ResData added;
  for (const TorvProtocol::GeneralCardData& reward : rewards) {
    switch (eResourceType(reward.Id)) {
      case eResourceType::Gold:
        added.Gold += reward.Num;
        break;
      case eResourceType::Faith:
        added.Faith += reward.Num;
        break;
      case eResourceType::Diamond:
        added.Diamond += reward.Num;
        break;
      case eResourceType::Medal:
        added.Medals += reward.Num;
        break;
      default:
        break;
    }
  }
  // Gold and faith count only as far as there is room: with 900 of 1000 gold held, a reward of 250
  // yields 100. The inner max keeps the upper bound at 0 when the amount is already over its
  // limit, as std::clamp needs ordered bounds. Diamonds and medals are not cut.
  added.Gold = std::clamp(added.Gold, 0, std::max(0, GoldLimit - Gold()));
  added.Faith = std::clamp(added.Faith, 0, std::max(0, FaithLimit - Faith()));
  return added;
}

CurrencyManager::CurrencyManager() = default;

void CurrencyManager::ResetForTests() {
  // Made again in place: holders of Instance() keep a valid pointer.
  CurrencyManager* kept = Instance();
  kept->~CurrencyManager();
  new (kept) CurrencyManager();
}

void CurrencyManager::Set(int32_t& field, int32_t value, int64_t low, int64_t high, ChangedEvent& event,
                          int32_t maxValue, std::string_view analyticsName) {
  int64_t clamped = value;
  if (m_UseLimit) {
    // The floor first: with a limit of 0 or below everything becomes the limit.
    clamped = std::max<int64_t>(clamped, low);
    clamped = std::min<int64_t>(clamped, high);
  }
  auto neo = static_cast<int32_t>(clamped);
  int32_t old = field;
  // Listeners hear of every write, also an unchanged one, while the property still holds the old value.
  if (!event.Empty()) event.Raise(neo, old, maxValue);
  if (neo != old) AnalyticsManager::Instance().SetValue(analyticsName, neo);
  // Stored last, so a listener must not set the same currency from inside the event: this line
  // would overwrite its value.
  field = neo;
}

void CurrencyManager::SetGold(int32_t value) {
  Set(m_Gold, value, 0, GoldLimit, OnGoldChanged, GoldLimit, AnalyticsManager::Attr_Gold);
}
void CurrencyManager::SetFaith(int32_t value) {
  Set(m_Faith, value, 0, FaithLimit, OnFaithChanged, FaithLimit, AnalyticsManager::Attr_Faith);
}
void CurrencyManager::SetSupplies(int32_t value) {
  Set(m_Supplies, value, 0, SuppliesLimit, OnSuppliesChanged, SuppliesLimit, AnalyticsManager::Attr_Supplies);
}
void CurrencyManager::SetDiamonds(int32_t value) {
  // Listeners get a maximum of 0 here and for medals, which have no limit to show. Unlike the
  // others, medals may also go below zero.
  Set(m_Diamonds, value, 0, kNoLimit, OnDiamondsChanged, 0, AnalyticsManager::Attr_Diamond);
}
void CurrencyManager::SetKeys(int32_t value) {
  int32_t limit = GetKeyMaxCount();
  Set(m_Keys, value, 0, limit, OnKeysChanged, limit, AnalyticsManager::Attr_Keys);
}
void CurrencyManager::SetMedals(int32_t value) {
  Set(m_Medals, value, kNoFloor, kNoLimit, OnMedalsChanged, 0, AnalyticsManager::Attr_Medals);
}

int32_t CurrencyManager::StaminaLimit() const {
  const ConfigLib::TableStaminaData* row = StaminaRow();
  return row ? row->Stamina : 0;
}

int32_t CurrencyManager::GetKeyMaxCount() {
  // -1 marks a limit not read yet; once read, it is kept.
  if (KeyMaxCount != -1) return KeyMaxCount;
  const ConfigLib::TableKeyData* keys = ConfigLib::ConfigLibInterface::Instance().GetKeyData();
  // Without a key row the limit stays unread and keys clamp to 0 until the table arrives.
  if (!keys) return 0;
  KeyMaxCount = keys->MaxNum;
  return KeyMaxCount;
}

int32_t CurrencyManager::GetNextStaminaLeftTime() {
  const ConfigLib::TableStaminaData* row = StaminaRow();
  if (!row || row->RenewTime <= 0) return 0;
  int64_t renew = row->RenewTime;
  int64_t up = m_StaminaInfo.UpTime;
  int64_t now = GameTime::GetSecTime();
  // With a RenewTime of 300, UpTime 1000 and now 1750, two periods have passed: two points are
  // added, UpTime becomes 1600 and 150 seconds remain. Moving UpTime by whole periods, not to now,
  // keeps the 150 seconds already waited.
  if (now >= up + renew) {
    int64_t periods = (now - up) / renew;
    m_StaminaInfo.UpTime = static_cast<int32_t>(up + periods * renew);
    int64_t points = std::clamp<int64_t>(m_StaminaInfo.Points() + periods, 0, row->Stamina);
    m_StaminaInfo.SetPoints(static_cast<int32_t>(points));
  }
  // Widened before the multiplication, as present-day seconds times 1000 do not fit in 32 bits.
  return static_cast<int32_t>(renew - GameTime::GetEscapedTimeSec(int64_t{m_StaminaInfo.UpTime} * 1000));
}

int32_t CurrencyManager::GetNextKeyLeftTime() {
  const ConfigLib::TableKeyData* table = ConfigLib::ConfigLibInterface::Instance().GetKeyData();
  if (!table || table->RenewTime <= 0) return 0;
  int64_t renew = table->RenewTime;
  int64_t up = KeysUpTime;
  int64_t now = GameTime::GetSecTime();
  if (now >= up + renew) {
    int64_t periods = (now - up) / renew;
    // Moved on before SetKeys raises its event, so a listener that asks for the time left again
    // finds no period due and adds nothing twice.
    KeysUpTime = static_cast<int32_t>(up + periods * renew);
    SetKeys(static_cast<int32_t>(std::clamp<int64_t>(Keys() + periods, 0, table->MaxNum)));
  }
  return static_cast<int32_t>(renew - GameTime::GetEscapedTimeSec(int64_t{KeysUpTime} * 1000));
}

void CurrencyManager::CatchUpRefills() {
  // Called for the refill alone. A time of 0 is passed over: counted from there, the periods would
  // fill the amount to its maximum.
  if (m_StaminaInfo.UpTime > 0) GetNextStaminaLeftTime();
  if (KeysUpTime > 0) GetNextKeyLeftTime();
}

int32_t CurrencyManager::GetSupplyToFullTime() {
  const ConfigLib::TableStaminaData* row = StaminaRow();
  if (!row || m_StaminaInfo.Points() >= row->Stamina) return 0;
  // The refill comes first, so that the points it adds are not counted again as periods still to wait.
  int32_t next = GetNextStaminaLeftTime();
  int32_t points = m_StaminaInfo.Points();
  // The refill just made may have filled the stamina.
  if (points >= row->Stamina) return 0;
  // The next point takes only the time left, hence the minus one: at 7 of 10 points, with 150
  // seconds left and a RenewTime of 300, it is 150 + 300 * 2 = 750.
  return next + row->RenewTime * (row->Stamina - points - 1);
}

void CurrencyManager::BindAccount(int32_t uid) {
  if (uid == m_AccountUid) return;
  const bool hadOwner = m_AccountUid != 0;
  m_AccountUid = uid;
  // The first account to be bound keeps the amounts already held; only a change from one account
  // to another clears them.
  if (!hadOwner) return;
  // Written directly and not through the setters, so no listener hears of it. KeyMaxCount stays,
  // since it comes from the key table and not from the account.
  m_Gold = m_Faith = m_Supplies = m_Diamonds = m_Keys = m_Medals = 0;
  m_StaminaInfo = StaminaInfo{};
  GoldLimit = SuppliesLimit = FaithLimit = 0;
  KeyBoughtTimes = KeysUpTime = StaminaBoughtTimes = 0;
  Reset();
}

void CurrencyManager::Reset() {
  m_LastTotalAmount.clear();
  m_StorageDic.clear();
  // The three resources that have a limit get their entries back at once, zeroed, after both maps
  // are emptied.
  for (eResourceType type : {eResourceType::Gold, eResourceType::Supplies, eResourceType::Faith}) {
    m_LastTotalAmount[int(type)] = 0;
    m_StorageDic[int(type)] = {};
  }
}
