#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "protocol/economy/SignInCommands.h"

namespace engine {
class SceneObject;
}
class MonthRewardsUI;

// The awards for signing in: the seven days of a new player, the month calendar and the accumulative
// awards. The server keeps the records; this holds the award configuration (stored on the device under its
// version), the latest records and claim reply, and whether an award screen must open by itself after
// login. Claim replies add the day's items and points here; the server's totals follow through the facade.
class SignInManager : public ManagerBase<SignInManager> {
 public:
  using Rewards = std::vector<TorvProtocol::GeneralCardData>;
  using AwardList = std::vector<TorvProtocol::CarnivalAwardsDataList>;

  // Why records were asked for: at login (decides the automatic show) or from a screen (refresh it).
  enum SEVEN_SIGNIN_REQUEST_TYPE { LOG_IN = 0, CLICK_UI = 1 };
  enum REARD_STATE_LOG { CAN_NOT_PICK = -1, CAN_PICK = 0, PICKED = 1 };
  enum PICK_STATE { DAILY = 1, ACCUMULATIVE = 2 };

  static constexpr std::string_view kConfigVersionKey = "CLIENT_CONFIG_VER";
  static constexpr std::string_view kConfigKey = "CLIENT_CONFIG_DATAS";

  // Forgets the records, the last claim, the award lists and the caches built from them, as in a manager
  // made new; the configuration stored on the device stays.
  void Clear() override;

  // The stored configuration's version, 0 when none.
  int GetVer() const;
  // True when a version is stored and equals ver; otherwise stores ver and answers false.
  bool CheckSameVer(int ver);
  // Keeps the reply's three lists and stores the reply when its version is new.
  void SaveSignInConfig(const TorvProtocol::R_GetAwardConfig& reply);
  // The stored configuration, or none.
  std::shared_ptr<TorvProtocol::R_GetAwardConfig> GetAwardConfig() const;

  const base::OrderedMap<int32_t, Rewards>& SevenAwardConfigDic();
  const base::OrderedMap<int32_t, Rewards>& MonthAwardConfigDic();
  const base::OrderedMap<int32_t, Rewards>& AccumulativeAwardConfigDic();
  const base::OrderedMap<int32_t, std::string>& MonthAwardStyleDic();
  const Rewards* GetSevenAwardConfigByDay(int32_t day);
  const Rewards* GetMonthAwardConfigByDay(int32_t day);
  const Rewards* GetAccumulativeAwardConfigByDay(int32_t day);
  const std::string* GetMonthAwardStyleByDay(int32_t day);
  std::vector<int32_t> GetAccumulativeAwardsConfigDays() const;
  static base::OrderedMap<int32_t, Rewards> GetDataDic(const AwardList& list);
  static base::OrderedMap<int32_t, std::string> GetStyleDic(const AwardList& list);

  // The first accumulative award at or after totalday, or none.
  const TorvProtocol::CarnivalAwardsDataList* GetNextAccumulative(int32_t totalday);
  REARD_STATE_LOG CheckAccumulative(int32_t day) const;
  static bool CheckFirstCanSignDay(const std::vector<TorvProtocol::Text>& records);
  // The first claimable day of the kept seven-day records, from 1; 0 when none.
  int32_t GetSevenDayCanSignDay() const;
  bool CheckMonthCanPick() const;
  // Sets the main screen's month badge; null takes the open main screen.
  void CheckSetRedPoint(engine::SceneObject* ui);

  // Reply handlers, called by the facade.
  void MonthRecordsReceived(const TorvProtocol::R_SignawardGetDays& reply);
  void SevenRecordsReceived(const TorvProtocol::R_GetCarnivalRecords& reply);
  // Applies a month or accumulative claim: the day is marked claimed and its items and points added.
  // A claim the server refused changes nothing but the badge, and a refused accumulative claim frees the
  // calendar that waited for it.
  void MonthRewardPicked(std::shared_ptr<TorvProtocol::R_SignawardGetDays> days,
                         const TorvProtocol::R_SignawardGetReward& reply);
  // The gold, faith, diamonds and medals a claim of that kind and day grants, which only the server's
  // totals bring.
  TorvProtocol::ResData ClaimResources(int32_t type, int32_t day);
  // Applies an accepted seven-day claim's items and points.
  void SevenRewardPicked(const TorvProtocol::R_GetCarnivalReward& reply);
  // The automatic claim after login.
  void AutoGetSignInReward();

  bool bNeedShowSevenDaySign = false;
  bool bNeedShowMonthDaySign = false;
  std::shared_ptr<TorvProtocol::R_GetCarnivalRecords> m_R_GetCarnivalRecords;
  std::shared_ptr<TorvProtocol::R_SignawardGetDays> m_R_SignawardGetDays;
  std::shared_ptr<TorvProtocol::R_SignawardGetReward> m_R_SignawardGetReward;
  std::optional<AwardList> CarnivalAwards;
  std::optional<AwardList> DailyAwards;
  std::optional<AwardList> AccumulativeAwards;
  int m_SevenSignInRequestType = LOG_IN;
  int m_MonthSignInRequestType = LOG_IN;
  engine::Ref<engine::SceneObject> PreloadSevenDay;
  engine::Ref<engine::SceneObject> PreloadMonthUI;

 private:
  // Credits what never travels with a claim's totals: items to the card stock, stamina and keys.
  static void AddRewards(const Rewards* rewards);
  static MonthRewardsUI* OpenCalendar();

  std::optional<base::OrderedMap<int32_t, Rewards>> m_SevenAwardConfigDic;
  std::optional<base::OrderedMap<int32_t, Rewards>> m_MonthAwardConfigDic;
  std::optional<base::OrderedMap<int32_t, Rewards>> m_AccumulativeAwardConfigDic;
  std::optional<base::OrderedMap<int32_t, std::string>> m_MonthAwardStyleDic;
};
