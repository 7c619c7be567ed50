#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "city/economy/CityObjData.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "protocol/base/Text.h"
#include "simulation/core/SovoSingleton.h"

namespace engine {
class SceneObject;
class TextMesh;
}  // namespace engine

class BuildingHandler;

// Every object of a city (building, road tile, wall of a battle map) as one record keyed by its uid. Holds
// the own city, the other city shown (a visit, a raid target, a battle map) and the current one of the two;
// fills them from the server's building strings and construction times, hands the packed economy lists to
// the economy library, builds the scene from the records and keeps the road records in step with the road
// editor. The records are also the economy library's input and every building's own state.
class CityObjManager : public AILib::SovoSingleton<CityObjManager> {
 public:
  static constexpr int32_t kRoadMarker = 10000000;  // a road cell on the simulation's object map
  static constexpr size_t kDelayedRoadsFrom = 101;  // an own city this large makes its roads across frames
  static constexpr int kRoadsPerFrame = 30;

  CityObjManager();

  // --- the maps ---
  CityObjDic& MyCityObjDic() { return *m_MyCityObjDic; }
  CityObjDic& OtherCityObjDic() { return *m_OtherCityObjDic; }
  // The current map; empty before the first parse.
  CityObjDic& CurCityObjDic() { return m_CityObjDic ? *m_CityObjDic : m_Empty; }
  std::shared_ptr<CityObjDic> CurCityObjDicPtr() const { return m_CityObjDic; }
  int32_t MaxCityObjUId() const { return m_MaxCityObjUId; }

  // --- look-ups and bookkeeping ---
  std::shared_ptr<CityObjData> GetOrCreateCityObjDataForUId(int32_t uid);
  std::shared_ptr<CityObjData> GetCityObjData(int32_t uid);
  // A uid already in the current map keeps its record: the new one is dropped.
  void AddCityObjData(std::shared_ptr<CityObjData> data);
  void RemoveCityObjData(int32_t uid);
  // The next free uid; it reserves nothing.
  int32_t NextCityObjUId() const { return m_MaxCityObjUId + 1; }
  void RegisterUId(int32_t uid);
  int32_t GetCityHallLevel() const;
  int32_t GetMaxResearchLabLv() const;
  static engine::Quat Facing2Quat(eFacing facing);

  // --- server input ---
  // Building strings "uid|bid|level|x|y|facing|variant" (a road's variant is its eighth field). A bad
  // string or a repeated uid throws, and leaves the maps as they were.
  void ParseCityObjDataFromServer(const std::optional<std::vector<TorvProtocol::Text>>& buildings);
  // Construction entries "uid|seconds".
  void ParseUpgradeTimeFromServer(const std::optional<std::vector<TorvProtocol::Text>>& entries);
  void ParseListDataFromServer(const std::optional<std::vector<int32_t>>& list);

  // --- building the scene ---
  void BornCity();
  void ConstructObjs();
  void CreateRoad(const std::vector<int32_t>& uids);
  void CreateRoadByData(CityObjData& data);
  BuildingHandler* CreateAIBuildingByData(const std::shared_ptr<CityObjData>& data);
  void CreateWall(CityObjData& data);
  // A wall's cells along x and z: its size, turned for the facings South and North.
  static Dimension2D WallFootprint(const CityObjData& data);
  void CalcMaxConstructions();
  // The ground under the city, the last step of BornCity: a battle's is its level's own ("Ground" when the
  // level names none), held by the battle driver, which keeps it for the next wave on the same ground.
  void LoadGround();
  // Whether a footprint whose centre stands at `center` (local to the city) is free on the simulation's
  // object map, the building of `mapId` not counting as an obstacle. The move, rotate and place gestures ask
  // it with the building's current rotated size.
  bool IsFreeAreaToPlace(engine::Vec3 center, Dimension2D footprint, int32_t mapId) const;

  // --- road callbacks ---
  struct RoadFlag {
    int32_t uid = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t roadLevel = 1;
    std::string text = "0000";
    bool ConnectsAnything() const;
  };
  // Binds the road grid's callbacks to the records: a road cell that gains joins, a tile whose cell changed,
  // and the next temporary uid.
  void BindRoadCallbacks();
  void CallbackCreateRoad(const RoadFlag& flag);
  void CallbackChangeRoad(const RoadFlag& flag);
  void CreateRoadHandler(int32_t uid, int32_t level, int32_t x, int32_t z, int32_t sizeX, int32_t sizeZ,
                         const std::string& flag);

  // Does nothing: an edit of the city is saved through the building commands.
  void SaveMyEditCity() {}

  // --- debug overlay of the simulation's object map ---
  void ShowMapInfo();
  void RefreshMapInfo();
  bool MapInfoEnabled() const { return m_MapInfoEnable; }

  // The file name of the battle map last loaded for a battle.
  static inline std::string LevelName;

 private:
  bool InBuildingMode() const;
  static std::shared_ptr<CityObjData> ParseBuildingString(const std::string& text);

  std::shared_ptr<CityObjDic> m_MyCityObjDic;
  std::shared_ptr<CityObjDic> m_OtherCityObjDic;
  std::shared_ptr<CityObjDic> m_CityObjDic;
  CityObjDic m_Empty;
  int32_t m_MaxCityObjUId = 0;

  bool m_MapInfoEnable = false;
  engine::Ref<engine::SceneObject> m_MapRoot;
  std::vector<engine::Ref<engine::TextMesh>> m_MapLabels;
};
