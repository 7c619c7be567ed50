#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The side of a road cell. UP is toward y + 1, LEFT toward x - 1, DOWN toward y - 1, RIGHT toward x + 1.
enum class eDirection : int32_t { NONE = 0, UP = 1, LEFT = 2, DOWN = 3, RIGHT = 4 };

enum class eRoadType : int32_t { None = 0, Straight = 1, Turn = 2, Cross = 3, T = 4, End = 5 };

const char* DirectionName(eDirection dir);
eDirection OppositeDirection(eDirection dir);

// One cell of the road grid: the level of the join on each of its four sides (0 for none) and the shape that
// follows from them. A cell is stored and sent as its road text, the four levels as digits in the order up,
// left, down, right ("0101" is a left-right road of level 1).
class RoadFlag {
 public:
  static constexpr uint8_t MASK_UP = 8;
  static constexpr uint8_t MASK_LEFT = 4;
  static constexpr uint8_t MASK_DOWN = 2;
  static constexpr uint8_t MASK_RIGHT = 1;

  void Init(int32_t x, int32_t y) {
    m_X = x;
    m_Y = y;
  }
  RoadFlag Clone() const { return *this; }

  int32_t UId() const { return m_UId; }
  void SetUId(int32_t uid) { m_UId = uid; }
  int32_t X() const { return m_X; }
  int32_t Y() const { return m_Y; }
  eRoadType RoadType() const { return m_Type; }
  bool DirUp() const { return m_DirUp; }
  bool DirLeft() const { return m_DirLeft; }
  bool DirDown() const { return m_DirDown; }
  bool DirRight() const { return m_DirRight; }

  bool HasRoadInDir(eDirection dir) const;
  // The level of one side, 0 for none and for NONE.
  int32_t LevelInDir(eDirection dir) const;
  int32_t DirectionsCount() const;
  // "1" or "0" for up, left, down and right.
  std::string DirectionsString() const;
  // The lowest level of a connected side; 0 without connections.
  int32_t RoadLevel() const;

  // Sets one side's level (clamped to 0 .. the maximum) and returns its previous level.
  int32_t ChangeFlag(eDirection dir, int32_t lvl);
  int32_t Upgrade(eDirection dir);
  // One level down, never below 1; a side without a join becomes a level-1 join.
  void Degrade(eDirection dir);
  // Adds level-1 joins for the set direction bits that are not joined yet.
  void AppendFromDirFlag(uint8_t bits);
  void JudgeType();
  bool IsStraight() const;
  // Two or more joined sides whose levels are not all equal.
  bool IsMixed() const;

  std::string ToString() const;
  // Reads a road text into the four sides. A text of another length than four is logged; a character that
  // is not a digit reads as a level of 0, so the cell always stays consistent.
  void Parse(std::string_view text);
  // Whether a text is exactly four digits.
  static bool IsRoadText(std::string_view text);

 private:
  uint8_t* Level(eDirection dir);
  bool* Flag(eDirection dir);

  int32_t m_UId = 0;
  eRoadType m_Type = eRoadType::None;
  int32_t m_X = 0;
  int32_t m_Y = 0;
  uint8_t m_UpLv = 0;
  uint8_t m_LeftLv = 0;
  uint8_t m_DownLv = 0;
  uint8_t m_RightLv = 0;
  bool m_DirUp = false;
  bool m_DirLeft = false;
  bool m_DirDown = false;
  bool m_DirRight = false;
};
