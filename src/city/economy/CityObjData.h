#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/OrderedMap.h"

// The kinds of city object, by the id that the buildings table and the server use.
TORV_ENUM(eBuildingID, int32_t, None = 0, City_Hall = 1, House = 2, Factory = 3, Shrine = 4, Bank = 5,
          SupplyDepot = 6, Monument = 7, PoliceStation = 8, MilitaryBase = 9, FireStation = 10,
          PowerPlantCoal = 11, PowerPlantOil = 12, PowerPlantSolar = 13, PowerPlantNuclear = 14,
          PowerPlantFusion = 15, WaterTower = 16, WaterPumpStation = 17, WaterPumpStationLarge = 18,
          Hospital = 19, University = 20, TradeSchool = 21, Retail = 22, Food = 23, Creative = 24,
          Entertainment = 25, Business = 26, Complex = 27, MonsterDorm = 28, MonsterBooth = 29,
          RuneResearchLab = 30, Guild = 31, AttackerLab = 32, RangerLab = 33, MageLab = 34, SupportLab = 35,
          TankLab = 36, AssassinLab = 37, GemFactory = 38, ConstructionCompany = 51, CollectionGold = 52,
          CollectionSupply = 53, CollectionFaith = 54, Road = 100, MachineGun = 101, Mortar = 102,
          RailGun = 103, MissileLaunch = 104, TeslaTower = 105, TrapNet = 121, TrapShock = 122,
          TrapBomb = 123, TrapWall = 124, TrapPoison = 125, TrapPortal = 126);

// Which way a building's front faces; east is +x and north is +z on the city grid.
TORV_ENUM(eFacing, int32_t, None = 0, East = 1, South = 2, West = 3, North = 4, Count = 5);

// Where a city object stands in its life, from a fresh record to a finished building.
TORV_ENUM(eBuildingState, int32_t, Init = 0, Building = 1, ReadyToNormal = 2, Normal = 3, Moving = 4,
          Cleaning = 5);

// The logic type of a building, from the buildings table; walls of a battle map are 500.
TORV_ENUM(eBuildingType, int32_t, None = 0, CityHall = 1, Resource = 2, Storage = 3, Safety = 4, Power = 5,
          Water = 6, Health = 7, Education = 8, Commercial = 9, Monster = 10, Research = 11, Guild = 12,
          Class = 13, Premium = 14, GemFactory = 15, Decoration = 20, Wall = 500, eCount = 501);

// A cell on the city grid, or a footprint in cells.
struct Dimension2D {
  int32_t x = 0;
  int32_t y = 0;

  Dimension2D() = default;
  Dimension2D(int32_t x_, int32_t y_) : x(x_), y(y_) {}

  bool operator==(const Dimension2D&) const = default;

  // "(12,7)".
  std::string ToString() const;
};

// One object of a city: a building, a road tile or a wall. The server's building strings fill it, the
// building shown in the scene writes its level, state, place and facing back into it, and the economy
// library reads it and stores the packed economy lists that the server sends for it.
struct CityObjData {
  int32_t UId = 0;
  int32_t BId = 0;
  int32_t Level = 0;
  Dimension2D Pos;
  Dimension2D Size;  // Before rotation; 0 x 0 until the object is built into the scene.
  eFacing Ori = eFacing::East;
  std::string Var = "0";  // For a road tile, its four direction levels as digits.
  eBuildingType BuildingType = eBuildingType::None;
  eBuildingState CurState = eBuildingState::Init;
  int64_t StateStartTime = 0;  // Unix milliseconds on the server's clock.
  int32_t Gold = 0;
  int32_t Supply = 0;
  int32_t Faith = 0;

  // One packed record each (header and payload), or empty.
  std::vector<int32_t> m_BuffData;
  std::vector<int32_t> m_HappinessData;
  std::vector<int32_t> m_GoldData;
  std::vector<int32_t> m_SupplyData;
  std::vector<int32_t> m_FaithHouseData;
  std::vector<int32_t> m_ResourceContainerData;

  // "CityObjData{UID=7 BID=2 LVL=1 POS=(12,7) SIZE=(2,2) ORI=East VAR=0}", for logs.
  std::string ToString() const;
};

// A city's objects by uid, in the order the server listed them. The economy's entry points take the city
// they work on, so one process can compute many cities.
using CityObjDic = base::OrderedMap<int32_t, std::shared_ptr<CityObjData>>;
