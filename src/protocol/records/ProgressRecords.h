#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Text.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/MonsterRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// What reaching one star of a PvE level grants.
struct PveStarData {
  std::optional<std::vector<GeneralCardData>> StarCards;
  std::optional<std::vector<GeneralCardData>> StarMCards;
  std::optional<std::vector<TrainerCardInfo>> StarTrainerCards;
  std::optional<std::vector<MonsterData>> StarMonsters;
  std::optional<ResData> StarAddSource;

  void Fields(auto& field) {
    field("StarCards", StarCards);
    field("StarMCards", StarMCards);
    field("StarTrainerCards", StarTrainerCards);
    field("StarMonsters", StarMonsters);
    field("StarAddSource", StarAddSource);
  }
  bool operator==(const PveStarData&) const = default;
};

// The rewards of one day of a day-by-day award plan.
struct CarnivalAwardsDataList {
  int32_t m_Day = 0;
  std::optional<std::vector<GeneralCardData>> DayList;
  Text style;

  void Fields(auto& field) {
    field("m_Day", m_Day);
    field("DayList", DayList);
    field("style", style);
  }
  bool operator==(const CarnivalAwardsDataList&) const = default;
};

// Award plans that belong to the record set although no reply the client reads carries them.
struct SignAwardData {
  std::optional<std::vector<GeneralCardData>> ID1;
  std::optional<std::vector<GeneralCardData>> ID10;
  std::optional<std::vector<GeneralCardData>> ID100;
  std::optional<std::vector<GeneralCardData>> ID1000;

  void Fields(auto& field) {
    field("ID1", ID1);
    field("ID10", ID10);
    field("ID100", ID100);
    field("ID1000", ID1000);
  }
  bool operator==(const SignAwardData&) const = default;
};

// Seven days of rewards; DailyAwardsData and CarnivalAwardsData have the same shape.
struct SevenDayAwards {
  std::optional<std::vector<GeneralCardData>> Day1;
  std::optional<std::vector<GeneralCardData>> Day2;
  std::optional<std::vector<GeneralCardData>> Day3;
  std::optional<std::vector<GeneralCardData>> Day4;
  std::optional<std::vector<GeneralCardData>> Day5;
  std::optional<std::vector<GeneralCardData>> Day6;
  std::optional<std::vector<GeneralCardData>> Day7;

  void Fields(auto& field) {
    field("Day1", Day1);
    field("Day2", Day2);
    field("Day3", Day3);
    field("Day4", Day4);
    field("Day5", Day5);
    field("Day6", Day6);
    field("Day7", Day7);
  }
  bool operator==(const SevenDayAwards&) const = default;
};

struct DailyAwardsData : SevenDayAwards {};
struct CarnivalAwardsData : SevenDayAwards {};

// The state of one achievement.
struct AchDataNet {
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t CurrentValue = 0;
  int32_t Status = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Level", Level);
    field("CurrentValue", CurrentValue);
    field("Status", Status);
  }
  bool operator==(const AchDataNet&) const = default;
};

// One finished achievement level.
struct AchDataNetSimple {
  int32_t Id = 0;
  int32_t Level = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Level", Level);
  }
  bool operator==(const AchDataNetSimple&) const = default;
};

// The state of one mission. Readed stays 0 until the player opens the mission.
struct MissionsServerData {
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t CurrentValue = 0;
  int32_t Status = 0;
  int32_t Readed = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Level", Level);
    field("CurrentValue", CurrentValue);
    field("Status", Status);
    field("Readed", Readed);
  }
  bool operator==(const MissionsServerData&) const = default;
};

// One finished mission.
struct MissionsHistroyData {
  int32_t Id = 0;
  int32_t Level = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Level", Level);
  }
  bool operator==(const MissionsHistroyData&) const = default;
};

// One counter of the city news feed.
struct NewsFeedDataNet {
  int32_t Id = 0;
  int32_t Value = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Value", Value);
  }
  bool operator==(const NewsFeedDataNet&) const = default;
};

// A raid feedback bubble over a house, with the reward for tapping it.
struct BubbleData {
  int32_t BUId = 0;
  int32_t FeedbackId = 0;
  int32_t RwdId = 0;
  int32_t RwdNum = 0;
  int32_t LeftTime = 0;

  void Fields(auto& field) {
    field("BUId", BUId);
    field("FeedbackId", FeedbackId);
    field("RwdId", RwdId);
    field("RwdNum", RwdNum);
    field("LeftTime", LeftTime);
  }
  bool operator==(const BubbleData&) const = default;
};

}  // namespace TorvProtocol
