/*
 * Holds the account's campaign progress and answers from it which levels and sections are locked,
 * passed or complete. UpdateProgressInfo works out the highest levels and fills the pass tables
 * from a table of records; the lock and status checks then read these together with the level and
 * story tables. Ids are numbers joined by underscores, the section second and the level's place
 * third. Binding another account forgets the progress.
 */
#include "campaign/PVEManager.h"

#include <algorithm>

#include "base/Parse.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/UIUtility.h"

namespace {

using TorvProtocol::PassLevelInfo;

constexpr const char* kTutorialLevel = "1_1_0";
constexpr const char* kDefenceLevel = "0_0_0";
constexpr const char* kSecondLevel = "1_1_2";

// Empty parts are kept: "1__2" gives three parts, and an empty id gives one. The parts are views
// into id and last only as long as its text.
std::vector<std::string_view> SplitId(std::string_view id) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t bar = id.find('_', start);
    parts.push_back(id.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

// A decimal number of the id, or 0 for anything else.
int32_t Number(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return base::ParseNumber<int32_t>(text).value_or(0);
}

const std::vector<std::string>& SectionLevels(int32_t sid, bool isEvent) {
  static const std::vector<std::string> none;
  const std::vector<std::string>* ids =
      ConfigLib::ConfigLibInterface::Instance().GetAllPveLevelIdsForSID(sid, isEvent);
  return ids ? *ids : none;
}

const std::string& Str(const TorvProtocol::Text& text) {
  static const std::string empty;
  return text ? *text : empty;
}

bool IsSpecialLevel(const std::string& id) {
  return id == kTutorialLevel || id == kDefenceLevel;
}

}  // namespace

void PVEManager::BindAccount(int32_t uid) {
  if (uid == m_AccountUid) return;
  const bool hadOwner = m_AccountUid != 0;
  m_AccountUid = uid;
  if (hadOwner) Forget();
}

// UpdateProgressInfo only adds to the pass tables, so they must be emptied here or one account's
// wins would count for the next. SubLevelNumDic stays, being derived from the level tables alone.
void PVEManager::Forget() {
  m_HighestLevelId.clear();
  m_HighestHardLvId.clear();
  m_HighestStoryID = 0;
  m_LevelPassInfoById = {};
  m_HardLevelPassInfoById = {};
  m_CurPveMapNode = nullptr;
  m_CurStoryData = nullptr;
  m_CurAreaData = nullptr;
  CurSID = 0;
  monsterIds.clear();
  m_OpenEventData.reset();
  isInEvent = bInReadStory = InHardMode = false;
  lastHeighestLv.clear();
  lastHeighestStory = false;
  lastHeighestEvent.clear();
  UnlockNewSid = AvailableHighestSid = lastHighestSid = 0;
  IsLastBattleWin = false;
  JustEndBattleMode = 0;
  m_EventPassInfo.clear();
  EventUpdateTime = {};
  LimitTimeEvent = {};
  battleResult = CHECK_BATTLE_RESULT::SUCCESS;
}

int32_t PVEManager::GetSectionId(std::string_view lid) {
  if (lid.empty()) return 0;
  const auto parts = SplitId(lid);
  return parts.size() < 2 ? 0 : Number(parts[1]);
}

// "1_2_5" gives 5. Only ids of exactly three parts have an index, so the four-part "1_2_5_1" gives
// 0.
int32_t PVEManager::GetLevelIdx(std::string_view lid) {
  const auto parts = SplitId(lid);
  return parts.size() == 3 ? Number(parts[2]) : 0;
}

int32_t PVEManager::GetPassHighestSid() const {
  const size_t first = m_HighestLevelId.find('_');
  const size_t last = m_HighestLevelId.rfind('_');
  if (first == std::string::npos || last <= first) return 0;
  return Number(std::string_view(m_HighestLevelId).substr(first + 1, last - first - 1));
}

// Drops the underscores and reads the rest as one number: "1_2_5" gives 125. At most 18 digits are
// taken, which fit an int64_t; an empty, longer or non-numeric id gives 0.
int64_t PVEManager::ConvertLevelIDStringToInt(std::string_view LevelID) {
  std::string digits;
  for (char c : LevelID)
    if (c != '_') digits.push_back(c);
  if (digits.empty() || digits.size() > 18 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return base::ParseNumber<int64_t>(digits).value_or(0);
}

bool PVEManager::CheckNewHighestLevelID(std::string_view levelID) const {
  return ConvertLevelIDStringToInt(levelID) > GetPassHighestSid();
}

bool PVEManager::IsHardLevel(std::string_view lid) {
  if (lid.empty()) return false;
  const auto parts = SplitId(lid);
  return parts.size() == 3 && Number(parts[0]) < EventAreaID && Number(parts[1]) > HARD_PVE_MODE_GAP;
}

// Looks among the normal wins, then the hard wins, then the event records, and returns null when
// none matches. The pointer leads into the stored record, so it must not be kept across Forget.
PassLevelInfo* PVEManager::GetPassLevelInfobyLevelId(const std::string& LevelID) {
  if (auto found = m_LevelPassInfoById.find(LevelID); found != m_LevelPassInfoById.end())
    return &found->second;
  if (auto found = m_HardLevelPassInfoById.find(LevelID); found != m_HardLevelPassInfoById.end())
    return &found->second;
  for (TorvProtocol::OpenEventData& event : m_EventPassInfo) {
    if (!event.Pass) continue;
    for (PassLevelInfo& pass : *event.Pass) {
      if (Str(pass.LId) != LevelID) continue;
      const auto stars = UIUtility::ParseBattleStarData(Str(pass.Star));
      // An event record's Win is worked out here from its stars: one star above 0 makes it 1.
      pass.Win = std::any_of(stars.begin(), stars.end(), [](int star) { return star > 0; }) ? 1 : 0;
      return &pass;
    }
  }
  return nullptr;
}

template <class Accept>
void PVEManager::MoveToNextLevel(std::string& id, Accept accept) {
  const std::vector<std::string> all = ConfigLib::ConfigLibInterface::Instance().GetAllPveLevelIds(false);
  auto at = std::find(all.begin(), all.end(), id);
  // The id stays as it is when the list doesn't have it, or has it first or last.
  if (at == all.end() || at == all.begin() || std::next(at) == all.end()) return;
  if (accept(GetSectionId(*std::next(at)))) id = *std::next(at);
}

// The order of lvlPassInfoDic matters: the last record seen of each kind becomes the highest
// level, and the first record not won ends the whole loop, for normal and hard levels alike.
void PVEManager::UpdateProgressInfo(const std::string& highestLvlId, int32_t highestStoryID,
                                    const PassTable& lvlPassInfoDic) {
  m_HighestHardLvId = kFirstHardLevel;
  m_HighestLevelId = highestLvlId;
  m_HighestStoryID = highestStoryID;
  UnlockNewSid = 0;
  AvailableHighestSid = 0;

  bool normalStop = false;
  bool hardStop = false;
  for (const auto& [key, pass] : lvlPassInfoDic) {
    const std::string& lid = Str(pass.LId);
    if (IsHardLevel(lid)) {
      m_HighestHardLvId = lid;
      // A level not yet won can be the highest one, but no pass entry is stored for it here.
      if (pass.Win != 1) {
        hardStop = true;
        break;
      }
      m_HardLevelPassInfoById[lid] = pass;
    } else {
      m_HighestLevelId = lid;
      if (pass.Win != 1) {
        normalStop = true;
        break;
      }
      m_LevelPassInfoById[lid] = pass;
    }
  }

  // Within one section the given id wins when it is further on: with "1_2_7" given and records
  // ending at "1_2_5", "1_2_7" is taken. Otherwise, if no unwon normal record stopped the loop,
  // the highest level moves one on.
  if (GetSectionId(highestLvlId) == GetSectionId(m_HighestLevelId) &&
      GetLevelIdx(highestLvlId) > GetLevelIdx(m_HighestLevelId)) {
    m_HighestLevelId = highestLvlId;
  } else if (!normalStop && m_HighestLevelId != kFirstLevel) {
    MoveToNextLevel(m_HighestLevelId, [](int32_t section) { return section < EventAreaID; });
  }
  if (!hardStop && !m_HardLevelPassInfoById.empty())
    MoveToNextLevel(m_HighestHardLvId, [](int32_t section) { return section > 999; });

  if (!highestLvlId.empty()) {
    // m_HighestLevelId must be final before the section scan, since CheckSectionIsLock reads it
    // through GetPassHighestSid. A section above AvailableMaxSid can be passed in as it is: the
    // scan stops at the limit, as sections beyond it count as locked.
    const int32_t section = GetSectionId(m_HighestLevelId);
    if (section > AvailableMaxSid) {
      m_HighestLevelId = AvailableMaxLv;
      CheckAvailableHighestSid(section);
    } else if (section == 1) {
      AvailableHighestSid = 1;
    } else if (section >= 2) {
      CheckAvailableHighestSid(section);
    }
  }
  // Raised last, so listeners see the finished state.
  OnProgressChanged.Raise();
}

bool PVEManager::CheckNormalIsLock(std::string_view LID) const {
  return ConvertLevelIDStringToInt(LID) > ConvertLevelIDStringToInt(m_HighestLevelId);
}

bool PVEManager::CheckHardIsLock(std::string_view lid) const {
  return ConvertLevelIDStringToInt(lid) > ConvertLevelIDStringToInt(m_HighestHardLvId);
}

bool PVEManager::CheckSecitionIsPass(int32_t SId) const {
  const std::vector<std::string>& ids = SectionLevels(SId, false);
  if (ids.empty()) return false;  // a section without levels is never passed
  const std::string& last = ids.back();
  // The last level needs a win, and at least one of its stories must be at or below
  // m_HighestStoryID; a last level without stories never passes the section.
  if (!m_LevelPassInfoById.contains(last)) return false;
  if (last == kSecondLevel && m_HighestStoryID == 1) return false;
  const auto* stories = ConfigLib::ConfigLibInterface::Instance().GetStoryByLevelID(last);
  if (!stories || stories->empty()) return false;
  return std::any_of(stories->begin(), stories->end(),
                     [this](const ConfigLib::StoryData& story) { return story.StoryID <= m_HighestStoryID; });
}

bool PVEManager::CheckSectionIsLock(int32_t sid) const {
  if (sid > AvailableMaxSid) return true;
  if (sid < 2) return false;
  // Sections before the highest reached are open without a look at their records; the highest one
  // itself and later ones need the section before them passed.
  if (GetPassHighestSid() > sid) return false;
  return !CheckSecitionIsPass(sid - 1);
}

void PVEManager::CheckAvailableHighestSid(int32_t highestSid) {
  for (int32_t i = 1; i <= highestSid; ++i) {
    if (CheckSectionIsLock(i)) break;
    AvailableHighestSid = i;
  }
  if (AvailableHighestSid > lastHighestSid) {
    // The first scan only notes where the account stands: going from 0 to 3 leaves UnlockNewSid
    // alone, while going from 3 to 4 sets it to 4.
    if (lastHighestSid >= 1) UnlockNewSid = AvailableHighestSid;
    lastHighestSid = AvailableHighestSid;
  }
}

SECITION_STATUS PVEManager::CheckSecitionStatus(int32_t SId) const {
  const std::vector<std::string>& ids = SectionLevels(SId, false);
  if (ids.empty()) return SECITION_STATUS::NULL_;
  const std::string& first = SId == 1 && ids.size() >= 3 ? ids[2] : ids.front();
  auto pass = [this](const std::string& id) -> const PassLevelInfo* {
    if (auto found = m_LevelPassInfoById.find(id); found != m_LevelPassInfoById.end()) return &found->second;
    if (auto found = m_HardLevelPassInfoById.find(id); found != m_HardLevelPassInfoById.end())
      return &found->second;
    return nullptr;
  };
  if (!pass(first)) return SECITION_STATUS::NEW;
  if (!m_LevelPassInfoById.contains(ids.back())) return SECITION_STATUS::NEW;
  if (const auto* stories = ConfigLib::ConfigLibInterface::Instance().GetStoryByLevelID(ids.back())) {
    // Unlike in CheckSecitionIsPass, each story of the last level must be reached, not just one.
    for (const ConfigLib::StoryData& story : *stories)
      if (story.StoryID > m_HighestStoryID) return SECITION_STATUS::NEW;
  }
  for (const std::string& id : ids) {
    if (IsSpecialLevel(id)) continue;
    const PassLevelInfo* record = pass(id);
    if (!record) return SECITION_STATUS::NEW;
    // A record without star text doesn't keep the section from COMPLETE; a single 0 among a
    // level's three stars makes it CLEAR.
    if (Str(record->Star).empty()) continue;
    const auto stars = UIUtility::ParseBattleStarData(Str(record->Star));
    if (stars[0] == 0 || stars[1] == 0 || stars[2] == 0) return SECITION_STATUS::CLEAR;
  }
  return SECITION_STATUS::COMPLETE;
}

bool PVEManager::IsSectionUnlockHard(int32_t sid) const {
  // Takes the number of a normal section or of its hard one; a normal number is raised by the gap
  // first.
  const int32_t needed = sid >= HARD_PVE_MODE_GAP ? sid : sid + HARD_PVE_MODE_GAP;
  if (GetSectionId(m_HighestHardLvId) < needed) return false;
  for (const std::string& id : SectionLevels(sid, false)) {
    if (IsSpecialLevel(id)) continue;
    auto found = m_LevelPassInfoById.find(id);
    const PassLevelInfo* record = found != m_LevelPassInfoById.end() ? &found->second : nullptr;
    if (!record) {
      auto hard = m_HardLevelPassInfoById.find(id);
      if (hard != m_HardLevelPassInfoById.end()) record = &hard->second;
    }
    // One level without a win is enough to refuse; a section without levels gets through the loop
    // and counts as unlocked.
    if (!record || record->Win == 0) return false;
  }
  return true;
}

bool PVEManager::CheckIsTheSecitionLastLevelOrStory(const ConfigLib::LevelData& mLevelData,
                                                    const ConfigLib::StoryData* mStoryData) const {
  const std::vector<std::string>& ids = SectionLevels(mLevelData.SId, mLevelData.IsEvent == 1);
  if (ids.empty() || ids.back() != mLevelData.LId) return false;
  return !mStoryData || mStoryData->StoryID <= m_HighestStoryID;
}

bool PVEManager::IsUnlockNewLv(bool isStory, std::string_view lvId) const {
  if (lastHeighestLv.empty()) return false;
  if (isStory) return Number(lvId) > Number(lastHeighestLv);
  return ConvertLevelIDStringToInt(lvId) > ConvertLevelIDStringToInt(lastHeighestLv);
}

bool PVEManager::IsUnlockNewEvent(std::string_view eventId) const {
  if (lastHeighestEvent.empty()) return false;
  return ConvertLevelIDStringToInt(eventId) > ConvertLevelIDStringToInt(lastHeighestEvent);
}

int32_t PVEManager::GetSublevelNum(const std::string& lid) {
  if (lid.empty()) return 1;
  std::string id = lid;
  const auto parts = SplitId(lid);
  // A wave's four-part id counts for its level: "1_2_5_1" is looked up as "1_2_5".
  if (parts.size() == 4)
    id = std::string(parts[0]) + "_" + std::string(parts[1]) + "_" + std::string(parts[2]);
  if (auto cached = SubLevelNumDic.find(id); cached != SubLevelNumDic.end()) return cached->second;
  constexpr int32_t kMostWaves = 4;
  // The level itself is the first wave. The limit of 4 also ends a loop of names.
  int32_t count = 1;
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  if (const ConfigLib::LevelData* level = tables.GetPveLevelData(id)) {
    std::string next = level->NextLevel;
    while (count < kMostWaves && next != "None") {
      const ConfigLib::SubLevelData* wave = tables.FindSubLevelDataByLId(next);
      if (!wave) break;
      ++count;
      next = wave->NextLevel;
    }
  }
  // An id that no level row has is cached too, as 1.
  SubLevelNumDic[id] = count;
  return count;
}
