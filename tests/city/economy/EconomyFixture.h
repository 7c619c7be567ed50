#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "city/economy/CityLibUtility.h"
#include "simulation/core/SovoDebug.h"

namespace economy_test {

namespace E = CityLib::CityLibUtility;

// Kinds of the test tables' buildings that the tests place by number.
inline constexpr int32_t POLICE = 8;
inline constexpr int32_t FUSION = 15;
inline constexpr int32_t PUMP = 18;
inline constexpr int32_t TRADE_SCHOOL = 21;
inline constexpr int32_t LAB = 32;

inline constexpr int32_t EAST = E::ORIENTATION_EAST;
inline constexpr int32_t SOUTH = E::ORIENTATION_SOUTH;
inline constexpr int32_t WEST = E::ORIENTATION_WEST;
inline constexpr int32_t NORTH = E::ORIENTATION_NORTH;

// The clock the tests of a city's state start from.
inline constexpr int32_t T = 1700000000;

// A context of its own with the buffers of a full computation, and the error lines it logs.
class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    E::CreateBuildingInfoList(m_Context, E::BUILDING_INFO_LIST_CAPACITY);
    E::CreateOldInfoList(m_Context, E::INFO_LIST_CAPACITY);
    E::CreateNewInfoList(m_Context, E::INFO_LIST_CAPACITY);
    AILib::SovoDebug::LogErrorHandler([this](const std::string& line) { m_ErrorLines.push_back(line); });
  }
  void TearDown() override { AILib::SovoDebug::LogErrorHandler(nullptr); }

  // A building as gathering makes it: road state and hand-out count not yet evaluated.
  int32_t Add(int32_t uid, int32_t bid, int32_t level, int32_t x, int32_t z,
              int32_t orientation = E::ORIENTATION_EAST) {
    E::BuildingInfo info = E::CreateBuildingInfo();
    info.m_UId = uid;
    info.m_BId = bid;
    info.m_Level = level;
    info.m_PosX = x;
    info.m_PosZ = z;
    info.m_Orientation = orientation;
    return E::AddItemIntoBuildingInfoList(Buildings(), info);
  }
  void AddRoad(int32_t uid, int32_t x, int32_t z, int32_t level = 1) { Add(uid, E::ROAD_BID, level, x, z); }
  // Road cells from (x0, z0) to (x1, z1) inclusive along one axis, uids counting up from firstUId.
  void AddRoadLine(int32_t firstUId, int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t level = 1) {
    int32_t uid = firstUId;
    for (int32_t x = x0; x <= x1; ++x) {
      for (int32_t z = z0; z <= z1; ++z)
        AddRoad(uid++, x, z, level);
    }
  }

  E::BuildingInfoList& Buildings() { return *E::GetBuildingInfoList(m_Context); }
  E::IntList& Old() { return *E::GetOldInfoList(m_Context); }
  E::IntList& New() { return *E::GetNewInfoList(m_Context); }

  E::BuildingInfo At(int32_t index) { return E::GetItemFromBuildingInfoList(Buildings(), index); }
  E::BuildingInfo ByUId(int32_t uid) {
    for (int32_t i = 0; i < Buildings().m_Length; ++i) {
      if (At(i).m_UId == uid) return At(i);
    }
    ADD_FAILURE() << "no building " << uid;
    return E::CreateBuildingInfo();
  }
  void Put(int32_t index, const E::BuildingInfo& info) {
    E::SetItemInBuildingInfoList(Buildings(), info, index);
  }

  // Appends a stored record to the old info list and returns the position of its header.
  int32_t AppendOld(std::initializer_list<int32_t> record) {
    const int32_t pos = Old().m_Length;
    for (int32_t value : record)
      E::AddItemIntoIntList(Old(), value);
    return pos;
  }

  // The integers of a list from `pos`, `count` of them.
  static std::vector<int32_t> Ints(const E::IntList& list, int32_t pos, int32_t count) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < count; ++i)
      out.push_back(E::GetItemFromIntList(list, pos + i));
    return out;
  }

  // Every buff entry of a building's buff record as (generator, type, value) triples, the count first.
  std::vector<int32_t> BuffRecord(const E::BuildingInfo& info) {
    const E::BuffRecordRef record = E::FindBuffRecord(m_Context, info);
    if (record.list == nullptr) return {};
    const E::HeaderInfo header = E::GetHeaderInfoFromIntList(m_Context, *record.list, record.pos);
    std::vector<int32_t> out{header.m_Count};
    E::ForEachBuffInfo(m_Context, *record.list, record.pos + E::HEADER_INFO_INT_SIZE, header,
                       [&](const E::BuffInfo& buff) {
                         out.insert(out.end(), {buff.m_GeneratorUId, buff.m_BuffType, buff.m_AoeValue});
                       });
    return out;
  }

  E::Context m_Context;
  std::vector<std::string> m_ErrorLines;
};

}  // namespace economy_test

namespace economy_test {

// A city of objects as the server describes them, for the entry points and queries.
class CityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AILib::SovoDebug::LogErrorHandler([this](const std::string& line) { m_ErrorLines.push_back(line); });
    E::ResetError(E::CreateContext());
  }
  void TearDown() override { AILib::SovoDebug::LogErrorHandler(nullptr); }

  CityObjData& Object(int32_t uid, int32_t bid, int32_t level, int32_t x, int32_t z,
                      eFacing ori = eFacing::East) {
    auto object = std::make_shared<CityObjData>();
    object->UId = uid;
    object->BId = bid;
    object->Level = level;
    object->Pos = {x, z};
    object->Ori = ori;
    object->CurState = eBuildingState::Normal;
    m_City.insert_or_assign(uid, object);
    return *object;
  }
  void RoadLine(int32_t firstUId, int32_t x, int32_t z0, int32_t z1) {
    for (int32_t z = z0; z <= z1; ++z)
      Object(firstUId + z - z0, E::ROAD_BID, 1, x, z);
  }
  CityObjData& Get(int32_t uid) { return *m_City.at(uid); }
  int32_t Error() { return E::GetError(E::CreateContext()); }

  CityObjDic m_City;
  std::vector<std::string> m_ErrorLines;
};

}  // namespace economy_test
