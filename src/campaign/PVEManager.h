#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "datatables/CampaignTables.h"
#include "foundation/Singletons.h"
#include "protocol/battle/EventCommands.h"
#include "protocol/records/PvpRecords.h"

class PveMapNode;

enum class SECITION_STATUS { NEW = 0, COMPLETE = 1, CLEAR = 2, NULL_ = 3 };

enum class CHECK_BATTLE_RESULT {
  SUCCESS = 0,
  HAVE_NOT_MONSTER = 1,
  SUPPLIES_NOT_ENOUGH = 2,
  PVP_OPPInfo_HAVE_NOT_MONSTER = 3,
  PVP_OPP_HAS_DEFEATED = 4,
  EVENT_NOT_AVAILABLE = 5,
  FIRST_PVE = 6,
  STAMIN_NOT_ENOUGH = 7,
  TRAINER_FULL = 8,
};

// The player's progress through the campaign and the timed events, and every question the campaign screens
// ask of it: the highest normal and hard level reached, the highest story read, which sections are locked,
// new, cleared or complete, the open events and their time left, a level's waves and drops, and whether a
// battle may start. It also holds the selection the map, the level list and battle preparation share.
//
// Level ids are "area_section_index" ("1_8_5"); hard sections are the normal ones plus HARD_PVE_MODE_GAP and
// event levels have area EventAreaID. Order and lock tests compare the ids with their "_" removed, read as
// one number, which holds while sections of one kind have as many digits and indices are single digits.
class PVEManager : public ManagerBase<PVEManager> {
 public:
  using PassTable = base::OrderedMap<std::string, TorvProtocol::PassLevelInfo>;

  static constexpr int32_t HARD_PVE_MODE_GAP = 1000;
  static constexpr int32_t EventAreaID = 100;
  static constexpr int32_t AvailableMaxSid = 8;
  static constexpr const char* AvailableMaxLv = "1_8_5";
  static constexpr const char* kFirstHardLevel = "1_1001_1";
  static constexpr const char* kFirstLevel = "1_1_1";
  // The star text an event level's pass record gets when its result arrives.
  static constexpr const char* kEventPassStars = "600#600#600";
  // The tip to get stronger is offered only up to this level (its id as a number).
  static constexpr int32_t kTipMaxLevel = 135;
  static constexpr int32_t kFirstPveSubStep = 751;

  void Clear() override {}

  // Forgets the progress, the events and the selection when another account than the one held logs in: the
  // tables only ever grow, so they would otherwise pass from one account to the next. The launcher binds
  // before it asks for the account's data; the first account of a run only takes ownership.
  void BindAccount(int32_t uid);
  // Forgets the progress, the events and the selection held, keeping the account it is bound to.
  void Forget();

  // Progress.
  base::Event<> OnProgressChanged;
  void UpdateProgressInfo(const std::string& highestLvlId, int32_t highestStoryID,
                          const PassTable& lvlPassInfoDic);
  void UpdateInitReward(const std::string& levelId) { (void)levelId; }
  static int32_t GetSectionId(std::string_view lid);
  static int32_t GetLevelIdx(std::string_view lid);
  int32_t GetCurHighestSid() const { return GetSectionId(m_HighestLevelId); }
  int32_t GetPassHighestSid() const;
  static int64_t ConvertLevelIDStringToInt(std::string_view LevelID);
  bool CheckNewHighestLevelID(std::string_view levelID) const;
  static bool IsHardLevel(std::string_view lid);
  static bool CheckIsHardLevel(int32_t AreaDataID) { return AreaDataID > 999; }
  // Null when no table or open event holds the level. An event record gets Win from its stars first.
  TorvProtocol::PassLevelInfo* GetPassLevelInfobyLevelId(const std::string& LevelID);

  // Locks and status.
  bool CheckLevelIsLock(const ConfigLib::LevelData& mLevelData) const {
    return CheckNormalIsLock(mLevelData.LId);
  }
  bool CheckNormalIsLock(std::string_view LID) const;
  bool CheckHardLevelIsLock(const ConfigLib::LevelData& mLevelData) const {
    return CheckHardIsLock(mLevelData.LId);
  }
  bool CheckHardIsLock(std::string_view lid) const;
  bool CheckStoryIsLock(int32_t StoryId) const { return StoryId > m_HighestStoryID; }
  bool CheckSecitionIsPass(int32_t SId) const;
  bool CheckSectionIsLock(int32_t sid) const;
  void CheckAvailableHighestSid(int32_t highestSid);
  SECITION_STATUS CheckSecitionStatus(int32_t SId) const;
  bool IsSectionUnlockHard(int32_t sid) const;
  bool CheckIsTheSecitionLastLevelOrStory(const ConfigLib::LevelData& mLevelData,
                                          const ConfigLib::StoryData* mStoryData) const;
  bool IsUnlockNewLv(bool isStory, std::string_view lvId) const;
  bool IsUnlockNewEvent(std::string_view eventId) const;
  int32_t GetSublevelNum(const std::string& lid);

  // Events.
  void ResponseEventData(const TorvProtocol::R_GetEventPveInfo& request);
  const std::vector<TorvProtocol::OpenEventData>& GetEventPassLevelInfo() const { return m_EventPassInfo; }
  // The event whose level is being played; none outside events.
  const std::optional<TorvProtocol::OpenEventData>& GetOpenEventData() const { return m_OpenEventData; }
  int64_t GetEventLeftTime(const TorvProtocol::OpenEventData* eventData) const;
  void CheckLimitTimeEvent();
  std::string GetEventNewLevelID(const TorvProtocol::OpenEventData& data) const;
  bool CheckIsNewEventLevel(const TorvProtocol::OpenEventData& data, std::string_view LID) const;
  void SetPveEventResult(const TorvProtocol::R_EventPveResult& result);
  static std::string EventKey(const TorvProtocol::OpenEventData& data);

  // Battle start.
  CHECK_BATTLE_RESULT CheckStartBattle(const std::vector<int32_t>& monsterIds, bool again);
  bool CheckEnoughStamina(bool again) const;
  void FinishResExchange();

  // Drops.
  const base::OrderedMap<std::string, std::vector<int32_t>>& LevelDropDic();
  void SetDropInfos();
  void SetMonsterDropInfos(const ConfigLib::LevelData& levelData, std::vector<int32_t>& dropList);
  // The drop ids of the monsters of one level file, in file order.
  std::vector<int32_t> LoadLevel(const std::string& monstersJson, const std::string& levelFile,
                                 const std::string& levelId, bool sublevel);

  // Screens.
  void CheckWaitClickUI();
  void CheckNeedTipToEvolve();
  void TestTip();
  void JumpToShop();
  void JumpToMonsterUI();
  // Leaves the PvE map (or the PvP globe) and closes the battle-mode screen, for a jump to another screen.
  void LeaveBattleScreens();

  std::string m_HighestLevelId;
  std::string m_HighestHardLvId;
  int32_t m_HighestStoryID = 0;
  PassTable m_LevelPassInfoById;
  PassTable m_HardLevelPassInfoById;
  PveMapNode* m_CurPveMapNode = nullptr;
  const ConfigLib::StoryData* m_CurStoryData = nullptr;
  const ConfigLib::AreaData* m_CurAreaData = nullptr;
  int32_t CurSID = 0;
  std::vector<int32_t> monsterIds;
  std::optional<TorvProtocol::OpenEventData> m_OpenEventData;
  bool isInEvent = false;
  bool bInReadStory = false;
  base::OrderedMap<std::string, int32_t> SubLevelNumDic;
  std::string lastHeighestLv;
  bool lastHeighestStory = false;
  std::string lastHeighestEvent;
  int32_t UnlockNewSid = 0;
  int32_t AvailableHighestSid = 0;
  bool IsLastBattleWin = false;
  int32_t JustEndBattleMode = 0;
  bool InHardMode = false;
  int32_t lastHighestSid = 0;
  std::vector<TorvProtocol::OpenEventData> m_EventPassInfo;
  base::OrderedMap<std::string, int64_t> EventUpdateTime;
  base::OrderedMap<std::string, int32_t> LimitTimeEvent;
  CHECK_BATTLE_RESULT battleResult = CHECK_BATTLE_RESULT::SUCCESS;
  bool JumpToMonsterUpgrade_Pve = false;
  bool JumpToMonsterUpgrade_Pvp = false;

 private:
  // Moves the id to the level after it in the list of all normal levels, when it stands neither first nor
  // last and the next one passes the test of its section.
  template <class Accept>
  static void MoveToNextLevel(std::string& id, Accept accept);

  base::OrderedMap<std::string, std::vector<int32_t>> levelDropDic;
  int32_t m_AccountUid = 0;
};
