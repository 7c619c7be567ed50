/*
 * Carries sign-in state from the server's replies to the award screens. For a request made at
 * login, the records handlers set the flags that AutoGetSignInReward later uses up; for a request
 * from a screen they refresh that screen instead. A claim reply looks its day up in maps built
 * from the stored configuration and adds the items, stamina and keys found there. The
 * configuration must therefore be saved before a claim is answered, or the lookup finds no award
 * to add.
 */
#include "shop/rewards/SignInManager.h"

#include <algorithm>

#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/model/CardManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"
#include "foundation/PrefsManager.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/AwardConfigFile.h"
#include "shop/rewards/signin/MonthRewardsUI.h"
#include "shop/rewards/signin/SevenDayRewardUI.h"
#include "shop/rewards/signin/SignInRecords.h"
#include "ui/MenuManager.h"

// CheckAccumulative casts the state from signinrecords straight to REARD_STATE_LOG, so the values
// must agree; changing one side alone stops the build here.
static_assert(SignInManager::CAN_NOT_PICK == signinrecords::kCannotPick &&
              SignInManager::CAN_PICK == signinrecords::kCanPick &&
              SignInManager::PICKED == signinrecords::kPicked);

using namespace TorvProtocol;

namespace {

// The pointer leads into the map itself and is good only until that map is reset, as Clear does.
// Null means the day has no entry; a day with an empty award gives a pointer to an empty list.
const SignInManager::Rewards* Lookup(const base::OrderedMap<int32_t, SignInManager::Rewards>& map,
                                     int32_t day) {
  auto found = map.find(day);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

// The configuration stored on the device stays: it is keyed by its version, not by the account. The preloaded
// award screens belong to the scene; only the references to them go.
void SignInManager::Clear() {
  bNeedShowSevenDaySign = false;
  bNeedShowMonthDaySign = false;
  m_R_GetCarnivalRecords.reset();
  m_R_SignawardGetDays.reset();
  m_R_SignawardGetReward.reset();
  CarnivalAwards.reset();
  DailyAwards.reset();
  AccumulativeAwards.reset();
  // With both types back at LOG_IN, the next records reply counts as a login reply unless a caller
  // sets the type first.
  m_SevenSignInRequestType = LOG_IN;
  m_MonthSignInRequestType = LOG_IN;
  PreloadSevenDay = nullptr;
  PreloadMonthUI = nullptr;
  m_SevenAwardConfigDic.reset();
  m_MonthAwardConfigDic.reset();
  m_AccumulativeAwardConfigDic.reset();
  m_MonthAwardStyleDic.reset();
}

int SignInManager::GetVer() const {
  return PrefsManager::getInst()->GetInt(kConfigVersionKey);
}

bool SignInManager::CheckSameVer(int ver) {
  const int stored = GetVer();
  // Zero stands for nothing stored, so a version of 0 never matches. With 5 stored, a ver of 5
  // leaves the preferences alone and gives true, while 6 is written over it and gives false.
  if (stored != 0 && stored == ver) return true;
  PrefsManager* prefs = PrefsManager::getInst();
  prefs->SetInt(kConfigVersionKey, ver);
  prefs->Save();
  return false;
}

void SignInManager::SaveSignInConfig(const R_GetAwardConfig& reply) {
  // The lists in memory are replaced with every reply, even when the version is known and the
  // stored copy stays.
  CarnivalAwards = reply.sCarnivalAwards;
  DailyAwards = reply.sDailyAwards;
  AccumulativeAwards = reply.sAccumulativeAwards;
  // CheckSameVer has already stored a new version when it answers false, so only the data is left
  // to write.
  if (CheckSameVer(reply.sServerVer)) return;
  PrefsManager* prefs = PrefsManager::getInst();
  prefs->SetString(kConfigKey, awardconfig::Write(reply));
  prefs->Save();
}

std::shared_ptr<R_GetAwardConfig> SignInManager::GetAwardConfig() const {
  const std::string text = PrefsManager::getInst()->GetString(kConfigKey);
  // Empty text just means that nothing has been stored yet and is not logged, unlike text that
  // cannot be parsed; both give null. Each call parses the text anew, which the cached maps below
  // spare their callers.
  if (text.empty()) return nullptr;
  std::shared_ptr<R_GetAwardConfig> stored = awardconfig::Read(text);
  if (!stored) DebugUtils::Error("the stored sign-in award configuration cannot be read");
  return stored;
}

// A day listed twice keeps its last entry. A day without a list gets an empty one, so a lookup
// still finds it.
base::OrderedMap<int32_t, SignInManager::Rewards> SignInManager::GetDataDic(const AwardList& list) {
  base::OrderedMap<int32_t, Rewards> out;
  for (const CarnivalAwardsDataList& award : list)
    out.insert_or_assign(award.m_Day, award.DayList.value_or(Rewards{}));
  return out;
}

base::OrderedMap<int32_t, std::string> SignInManager::GetStyleDic(const AwardList& list) {
  base::OrderedMap<int32_t, std::string> out;
  for (const CarnivalAwardsDataList& award : list)
    out.insert_or_assign(award.m_Day, award.style.value_or(""));
  return out;
}

// Each map is built from the stored copy at its first use once a configuration is stored, then kept.
const base::OrderedMap<int32_t, SignInManager::Rewards>& SignInManager::SevenAwardConfigDic() {
  // While nothing is stored, callers get this shared empty map and the member stays unset, so a
  // later call tries again. A stored configuration that lacks the list is cached as an empty map.
  static const base::OrderedMap<int32_t, Rewards> none;
  if (!m_SevenAwardConfigDic)
    if (auto config = GetAwardConfig())
      m_SevenAwardConfigDic = GetDataDic(config->sCarnivalAwards.value_or(AwardList{}));
  return m_SevenAwardConfigDic ? *m_SevenAwardConfigDic : none;
}

const base::OrderedMap<int32_t, SignInManager::Rewards>& SignInManager::MonthAwardConfigDic() {
  static const base::OrderedMap<int32_t, Rewards> none;
  if (!m_MonthAwardConfigDic)
    if (auto config = GetAwardConfig())
      m_MonthAwardConfigDic = GetDataDic(config->sDailyAwards.value_or(AwardList{}));
  return m_MonthAwardConfigDic ? *m_MonthAwardConfigDic : none;
}

const base::OrderedMap<int32_t, SignInManager::Rewards>& SignInManager::AccumulativeAwardConfigDic() {
  static const base::OrderedMap<int32_t, Rewards> none;
  if (!m_AccumulativeAwardConfigDic)
    if (auto config = GetAwardConfig())
      m_AccumulativeAwardConfigDic = GetDataDic(config->sAccumulativeAwards.value_or(AwardList{}));
  return m_AccumulativeAwardConfigDic ? *m_AccumulativeAwardConfigDic : none;
}

const base::OrderedMap<int32_t, std::string>& SignInManager::MonthAwardStyleDic() {
  static const base::OrderedMap<int32_t, std::string> none;
  if (!m_MonthAwardStyleDic)
    if (auto config = GetAwardConfig())
      m_MonthAwardStyleDic = GetStyleDic(config->sDailyAwards.value_or(AwardList{}));
  return m_MonthAwardStyleDic ? *m_MonthAwardStyleDic : none;
}

const SignInManager::Rewards* SignInManager::GetSevenAwardConfigByDay(int32_t day) {
  return Lookup(SevenAwardConfigDic(), day);
}
const SignInManager::Rewards* SignInManager::GetMonthAwardConfigByDay(int32_t day) {
  return Lookup(MonthAwardConfigDic(), day);
}
const SignInManager::Rewards* SignInManager::GetAccumulativeAwardConfigByDay(int32_t day) {
  return Lookup(AccumulativeAwardConfigDic(), day);
}
const std::string* SignInManager::GetMonthAwardStyleByDay(int32_t day) {
  auto found = MonthAwardStyleDic().find(day);
  return found == MonthAwardStyleDic().end() ? nullptr : &found->second;
}

// Reads the stored configuration on each call instead of a map, so the days keep the list's order
// and any duplicates.
std::vector<int32_t> SignInManager::GetAccumulativeAwardsConfigDays() const {
  std::vector<int32_t> days;
  if (auto config = GetAwardConfig())
    for (const auto& award : config->sAccumulativeAwards.value_or(AwardList{}))
      days.push_back(award.m_Day);
  return days;
}

const CarnivalAwardsDataList* SignInManager::GetNextAccumulative(int32_t totalday) {
  if (!AccumulativeAwards || AccumulativeAwards->empty()) return nullptr;
  // Sorting the member list in place makes the first match the nearest one. With awards for days
  // 21, 7 and 14, a totalday of 8 or 14 gives the award for 14, and 22 gives null. The returned
  // pointer leads into AccumulativeAwards and must not be kept past the next SaveSignInConfig or
  // Clear.
  std::stable_sort(AccumulativeAwards->begin(), AccumulativeAwards->end(),
                   [](const auto& a, const auto& b) { return a.m_Day < b.m_Day; });
  for (const CarnivalAwardsDataList& award : *AccumulativeAwards)
    if (award.m_Day >= totalday) return &award;
  return nullptr;
}

SignInManager::REARD_STATE_LOG SignInManager::CheckAccumulative(int32_t day) const {
  // Until records with total awards have arrived, a day counts as not claimable.
  if (!m_R_SignawardGetDays || !m_R_SignawardGetDays->sTotalAwards) return CAN_NOT_PICK;
  return static_cast<REARD_STATE_LOG>(
      signinrecords::TotalAwardState(*m_R_SignawardGetDays->sTotalAwards, day));
}

bool SignInManager::CheckFirstCanSignDay(const std::vector<Text>& records) {
  return signinrecords::AnyDue(records);
}

int32_t SignInManager::GetSevenDayCanSignDay() const {
  // SevenRecordsReceived keeps records only from a login reply with a claimable day, so 0 is also
  // the answer before such a reply.
  if (!m_R_GetCarnivalRecords || !m_R_GetCarnivalRecords->sReardLogs) return 0;
  return signinrecords::FirstDueDay(*m_R_GetCarnivalRecords->sReardLogs);
}

bool SignInManager::CheckMonthCanPick() const {
  if (!m_R_SignawardGetDays || !m_R_SignawardGetDays->sMonthAwards) return false;
  return signinrecords::AnyDue(*m_R_SignawardGetDays->sMonthAwards);
}

void SignInManager::CheckSetRedPoint(engine::SceneObject* ui) {
  // A given object is asked for its own main screen component; if it has none, the badge is left
  // alone and the open menus are not searched.
  ScreenHandler_MainUI* main = ui ? ui->GetComponent<ScreenHandler_MainUI>()
                                  : MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
  if (main) main->SetMonthDayRedPoint(CheckMonthCanPick());
}

MonthRewardsUI* SignInManager::OpenCalendar() {
  return MenuManagerTorv::Instance()->FindMenu<MonthRewardsUI>();
}

// Month records are kept whoever asked for them, since the badge, the accumulative state and the
// automatic claim all read them from here.
void SignInManager::MonthRecordsReceived(const R_SignawardGetDays& reply) {
  auto kept = std::make_shared<R_SignawardGetDays>();
  kept->sMonth = reply.sMonth;
  kept->sMonthAwards = reply.sMonthAwards;
  kept->sTotalDay = reply.sTotalDay;
  kept->sTotalAwards = reply.sTotalAwards;
  m_R_SignawardGetDays = kept;
  // Clearing comes before the type is looked at, so a reply to a screen's request also withdraws
  // an automatic show that has not run yet.
  bNeedShowMonthDaySign = false;
  if (m_MonthSignInRequestType == LOG_IN) {
    bNeedShowMonthDaySign = CheckFirstCanSignDay(reply.sMonthAwards.value_or(std::vector<Text>{}));
  } else if (MonthRewardsUI* calendar = OpenCalendar()) {
    // A refresh keeps what the open calendar allows: it starts no claim that could free it again.
    calendar->RefreshUI(kept, calendar->CanClose(), calendar->CheckDefense());
  }
}

void SignInManager::SevenRecordsReceived(const R_GetCarnivalRecords& reply) {
  // A nonzero sFinish leaves the flag, the kept records and the panel as they were.
  if (reply.sFinish != 0) return;
  bNeedShowSevenDaySign = false;
  // The panel is refreshed from the reply itself, and the records kept from login are not
  // replaced.
  if (m_SevenSignInRequestType == CLICK_UI) {
    if (SevenDayRewardUI* panel = SevenDayRewardUI::getInstance()) panel->RefreshUI(&reply);
    return;
  }
  if (CheckFirstCanSignDay(reply.sReardLogs.value_or(std::vector<Text>{}))) {
    bNeedShowSevenDaySign = true;
    auto kept = std::make_shared<R_GetCarnivalRecords>();
    kept->sFinish = reply.sFinish;
    kept->sReardLogs = reply.sReardLogs;
    m_R_GetCarnivalRecords = kept;
  }
}

void SignInManager::AddRewards(const Rewards* rewards) {
  if (!rewards) return;
  CurrencyManager* currencies = CurrencyManager::Instance();
  for (const GeneralCardData& reward : *rewards) {
    // The id is read as a resource type first; one that matches none of the cases is taken for a
    // card.
    switch (eResourceType(reward.Id)) {
      case eResourceType::Stamina: {
        StaminaInfo& stamina = currencies->CurStaminaInfo();
        // SetPoints takes a total, not a difference: with 20 points and an award of 5 it is called
        // with 25.
        stamina.SetPoints(stamina.Points() + reward.Num);
        break;
      }
      case eResourceType::Key:
        currencies->SetKeys(currencies->Keys() + reward.Num);
        break;
      // These cases have to stay listed, or the default would put the resources into the card
      // stock.
      case eResourceType::Diamond:
      case eResourceType::Gold:
      case eResourceType::Faith:
      case eResourceType::Medal:
      case eResourceType::Supplies:
        break;  // in the reply's totals, or the city's own
      default:
        CardManager::Instance().AddCards(reward);
    }
  }
}

ResData SignInManager::ClaimResources(int32_t type, int32_t day) {
  // A type other than these two, or a day without an award, ends in an empty ResData.
  const Rewards* rewards = type == ACCUMULATIVE ? GetAccumulativeAwardConfigByDay(day)
                           : type == DAILY      ? GetMonthAwardConfigByDay(day)
                                                : nullptr;
  return rewards ? CurrencyManager::Instance()->GrantedTotals(*rewards) : ResData{};
}

void SignInManager::MonthRewardPicked(std::shared_ptr<R_SignawardGetDays> days,
                                      const R_SignawardGetReward& reply) {
  auto kept = std::make_shared<R_SignawardGetReward>();
  kept->cType = reply.cType;
  kept->cDay = reply.cDay;
  kept->sStatus = reply.sStatus;
  kept->sNewSource = reply.sNewSource;
  m_R_SignawardGetReward = kept;
  // The calendar waits shut for its accumulative claim, so it hears of a refusal too.
  if (reply.cType == ACCUMULATIVE)
    if (MonthRewardsUI* calendar = OpenCalendar()) calendar->GetAccumulativeReward(reply);
  if (reply.sStatus == 1) {
    if (reply.cType == ACCUMULATIVE) {
      AddRewards(GetAccumulativeAwardConfigByDay(reply.cDay));
    } else if (reply.cType == DAILY) {
      // The mark is set on the records passed in, while the badge below is worked out from
      // m_R_SignawardGetDays. The badge reflects this claim only when both are the same object.
      if (days && days->sMonthAwards) signinrecords::MarkClaimed(*days->sMonthAwards, reply.cDay);
      AddRewards(GetMonthAwardConfigByDay(reply.cDay));
      if (MonthRewardsUI* calendar = OpenCalendar(); calendar && calendar->IsVisible())
        calendar->MonthRewardPicked(reply.cDay);
    }
  } else {
    DebugUtils::Warning("sign-in claim of type " + std::to_string(reply.cType) + " for day " +
                        std::to_string(reply.cDay) + " refused with status " + std::to_string(reply.sStatus));
  }
  // Comes last so that a day marked above no longer counts as due.
  CheckSetRedPoint(nullptr);
}

void SignInManager::SevenRewardPicked(const R_GetCarnivalReward& reply) {
  // No status is checked here, so the caller must pass on accepted claims only. The items are
  // added before the panel is looked for and so do not depend on it.
  AddRewards(GetSevenAwardConfigByDay(reply.cDay));
  if (!SevenDayRewardUI::IsLoaded()) return;
  SevenDayRewardUI* panel = SevenDayRewardUI::getInstance();
  panel->ResponseGetCarnivalReward(reply);
  panel->RefreshUI(m_R_GetCarnivalRecords.get());
}

void SignInManager::AutoGetSignInReward() {
  // Without month records the flags stay set, so a later call can still act on them.
  if (!m_R_SignawardGetDays) return;
  const int32_t totalDay = m_R_SignawardGetDays->sTotalDay;
  // A total of 7 still belongs to the seven-day awards; from 8 on their preloaded screen is
  // destroyed.
  if (totalDay > 7 && PreloadSevenDay) {
    engine::Destroy(*PreloadSevenDay);
    PreloadSevenDay = nullptr;
  }
  // One call opens at most one award screen. With both flags set and a total of 5, the seven-day
  // panel opens and the month flag waits for another call; with a total of 8 the calendar is next.
  if (bNeedShowSevenDaySign && totalDay <= 7) {
    bNeedShowSevenDaySign = false;
    if (PreloadSevenDay)
      if (auto* panel = PreloadSevenDay->GetComponent<SevenDayRewardUI>()) panel->SetVisible(true);
    // The request goes out even when no panel was preloaded, whereas the month awards are asked
    // for by the calendar itself.
    NetworkGame::RequestGetCarnivalReward(GetSevenDayCanSignDay());
    return;
  }
  if (!bNeedShowMonthDaySign) return;
  bNeedShowMonthDaySign = false;
  // The calendar's claim routine asks for every "0" day 0.1 s apart, then the accumulative award now due.
  if (!PreloadMonthUI) return;
  if (auto* calendar = PreloadMonthUI->GetComponent<MonthRewardsUI>()) {
    // The calendar is shown before it claims because MonthRewardPicked passes daily replies only
    // to a visible one.
    calendar->SetVisible(true);
    calendar->PickMonthReward();
  }
}
