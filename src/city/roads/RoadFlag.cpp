/*
 * Keeps the four side levels of a road cell, their join flags and the cell's shape in step with
 * each other. Upgrade, Degrade, AppendFromDirFlag and Parse all write through ChangeFlag, which
 * sets a level and its flag together and then lets JudgeType derive the shape. Level and Flag turn
 * a direction into a pointer to the matching member, and their null result for NONE is what the
 * other methods test to recognise "no side".
 */
#include "city/roads/RoadFlag.h"

#include <algorithm>

#include "city/roads/SovoRoadManager.h"
#include "foundation/DebugUtils.h"

namespace {

// The order of the digits in a road text. ToString, DirectionsString and Parse all walk it, so
// reordering it would change the meaning of texts already stored.
constexpr eDirection kSides[] = {eDirection::UP, eDirection::LEFT, eDirection::DOWN, eDirection::RIGHT};
constexpr size_t kTextLength = 4;

}  // namespace

const char* DirectionName(eDirection dir) {
  switch (dir) {
    case eDirection::UP:
      return "UP";
    case eDirection::LEFT:
      return "LEFT";
    case eDirection::DOWN:
      return "DOWN";
    case eDirection::RIGHT:
      return "RIGHT";
    case eDirection::NONE:
      break;
  }
  return "NONE";
}

eDirection OppositeDirection(eDirection dir) {
  switch (dir) {
    case eDirection::UP:
      return eDirection::DOWN;
    case eDirection::LEFT:
      return eDirection::RIGHT;
    case eDirection::DOWN:
      return eDirection::UP;
    case eDirection::RIGHT:
      return eDirection::LEFT;
    case eDirection::NONE:
      break;
  }
  return eDirection::NONE;
}

// Returns a pointer into the cell, so that reads and writes share one mapping from direction to
// member.
uint8_t* RoadFlag::Level(eDirection dir) {
  switch (dir) {
    case eDirection::UP:
      return &m_UpLv;
    case eDirection::LEFT:
      return &m_LeftLv;
    case eDirection::DOWN:
      return &m_DownLv;
    case eDirection::RIGHT:
      return &m_RightLv;
    case eDirection::NONE:
      break;
  }
  return nullptr;
}

bool* RoadFlag::Flag(eDirection dir) {
  switch (dir) {
    case eDirection::UP:
      return &m_DirUp;
    case eDirection::LEFT:
      return &m_DirLeft;
    case eDirection::DOWN:
      return &m_DirDown;
    case eDirection::RIGHT:
      return &m_DirRight;
    case eDirection::NONE:
      break;
  }
  return nullptr;
}

bool RoadFlag::HasRoadInDir(eDirection dir) const {
  // The cast only reuses the non-const lookup; nothing is written through the pointer.
  bool* flag = const_cast<RoadFlag*>(this)->Flag(dir);
  return flag && *flag;
}

int32_t RoadFlag::LevelInDir(eDirection dir) const {
  uint8_t* level = const_cast<RoadFlag*>(this)->Level(dir);
  return level ? *level : 0;
}

int32_t RoadFlag::DirectionsCount() const {
  return int32_t(m_DirUp) + int32_t(m_DirLeft) + int32_t(m_DirDown) + int32_t(m_DirRight);
}

std::string RoadFlag::DirectionsString() const {
  std::string text;
  for (eDirection side : kSides)
    text += HasRoadInDir(side) ? '1' : '0';
  return text;
}

int32_t RoadFlag::RoadLevel() const {
  // Without this return a cell with no joins would fall through the loop and report the maximum
  // level.
  if (m_UpLv == 0 && m_LeftLv == 0 && m_DownLv == 0 && m_RightLv == 0) return 0;
  // Starts at the top and is lowered by each joined side; sides at 0 are skipped. Levels 0, 2, 1,
  // 0 give 1.
  int32_t level = SovoRoadManager::MAX_ROAD_LEVEL;
  for (eDirection side : kSides) {
    const int32_t sideLevel = LevelInDir(side);
    if (sideLevel > 0 && sideLevel < level) level = sideLevel;
  }
  return level;
}

int32_t RoadFlag::ChangeFlag(eDirection dir, int32_t lvl) {
  // Clamped before the narrowing cast below, where -1 would otherwise become 255.
  lvl = std::clamp(lvl, 0, SovoRoadManager::MAX_ROAD_LEVEL);
  int32_t previous = 0;
  if (uint8_t* level = Level(dir)) {
    previous = *level;
    *level = static_cast<uint8_t>(lvl);
    *Flag(dir) = lvl > 0;
  }
  // Runs for NONE too: no side is written then, the shape is worked out again and 0 is returned.
  JudgeType();
  return previous;
}

// Returns the level before the upgrade. A side without a join goes from 0 to 1, and one at the
// maximum stays there through the clamp in ChangeFlag.
int32_t RoadFlag::Upgrade(eDirection dir) {
  if (!Level(dir)) {
    ChangeFlag(eDirection::NONE, 0);
    return 0;
  }
  return ChangeFlag(dir, LevelInDir(dir) + 1);
}

void RoadFlag::Degrade(eDirection dir) {
  if (!Level(dir)) return;
  ChangeFlag(dir, std::max(LevelInDir(dir) - 1, 1));
}

void RoadFlag::AppendFromDirFlag(uint8_t bits) {
  const std::pair<eDirection, uint8_t> sides[] = {{eDirection::UP, MASK_UP},
                                                  {eDirection::LEFT, MASK_LEFT},
                                                  {eDirection::DOWN, MASK_DOWN},
                                                  {eDirection::RIGHT, MASK_RIGHT}};
  for (const auto& [side, mask] : sides) {
    // Sides already joined are left out because setting them to 1 would lower a higher level. Bits
    // 9 (8 + 1) ask for up and right.
    if ((bits & mask) && !HasRoadInDir(side)) ChangeFlag(side, 1);
  }
}

// Works from the flags, not the levels, so it has to run after a flag changes.
void RoadFlag::JudgeType() {
  switch (DirectionsCount()) {
    case 0:
      m_Type = eRoadType::None;
      break;
    case 1:
      m_Type = eRoadType::End;
      break;
    case 2:
      m_Type = IsStraight() ? eRoadType::Straight : eRoadType::Turn;
      break;
    case 3:
      m_Type = eRoadType::T;
      break;
    default:
      m_Type = eRoadType::Cross;
      break;
  }
}

bool RoadFlag::IsStraight() const {
  return (m_DirUp && m_DirDown && !m_DirLeft && !m_DirRight) ||
         (m_DirLeft && m_DirRight && !m_DirUp && !m_DirDown);
}

// Comparing with the first joined level is enough: if any two levels differ, at least one differs
// from the first. "1020" is mixed, "1010" and "0200" are not.
bool RoadFlag::IsMixed() const {
  int32_t first = 0, count = 0;
  bool differ = false;
  for (eDirection side : kSides) {
    const int32_t level = HasRoadInDir(side) ? LevelInDir(side) : 0;
    if (level <= 0) continue;
    if (count++ == 0) {
      first = level;
    } else if (level != first) {
      differ = true;
    }
  }
  return count >= 2 && differ;
}

// Yields the four characters Parse expects as long as each level is a single digit.
std::string RoadFlag::ToString() const {
  std::string text;
  for (eDirection side : kSides)
    text += std::to_string(LevelInDir(side));
  return text;
}

bool RoadFlag::IsRoadText(std::string_view text) {
  return text.size() == kTextLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void RoadFlag::Parse(std::string_view text) {
  if (text.size() != kTextLength) DebugUtils::Error("RoadFlag Parse Error: " + std::string(text));
  // Goes on after a wrong length: missing characters read as 0 and extra ones are ignored, so "12"
  // gives up 1, left 2 and nothing else. All four sides are overwritten, so no earlier join
  // survives, and digits above the maximum are clamped by ChangeFlag.
  for (size_t i = 0; i < kTextLength; ++i) {
    const char c = i < text.size() ? text[i] : '0';
    ChangeFlag(kSides[i], c >= '0' && c <= '9' ? c - '0' : 0);
  }
}
