#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "city/roads/Point.h"
#include "city/roads/RoadFlag.h"
#include "city/roads/RoadGrid.h"
#include "city/roads/SovoRoad.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Singletons.h"

class SovoRoadEditor;

// The road grid of the city on screen: one cell record per grid cell, the road tiles (one scene object per
// road cell, carrying its model), the model and marker caches, and the callbacks into the city's object
// records. It applies the three changes of the own city (drawn roads committed, a straight line upgraded or
// demolished), sends them to the server and applies the server's uids for new roads.
class SovoRoadManager : public DataManagerBase {
 public:
  static inline int32_t MAX_ROAD_LEVEL = 3;
  static constexpr int32_t ROAD_SIZE = 1;
  static constexpr int32_t kRoadBuildingId = 100;
  // Where the highway joins the city: its down side leads off the grid.
  static constexpr int32_t kHighwayX = 27;
  static constexpr int32_t kHighwayY = 0;

  using FuncBuildRoad = std::function<void(const RoadFlag&)>;
  using FuncChangeRoad = std::function<void(SovoRoad&)>;
  using FuncGetUId = std::function<int32_t()>;
  // A w x h grid of direction bits (RoadFlag's masks), indexed [x][y].
  using DirFlags = std::vector<std::vector<uint8_t>>;

  static SovoRoadManager& instance();
  // The road editor of the city scene; null outside it.
  static SovoRoadEditor* editor();

  // Destroys every tile still alive and empties the tile list; grids and caches stay.
  void Reset() override;
  // New grids for a city or level, handed to the path finder.
  void Init(int32_t w, int32_t h);
  void SetDrawRoadCallBack(FuncBuildRoad bRoad, FuncChangeRoad rRoad, FuncGetUId gUId);

  // --- tiles ---
  // A tile at the cell, under the road root; null (and logged) for a cell outside the grid or a road text
  // that is not four digits.
  engine::SceneObject* CreateRoad(int32_t uid, int32_t level, int32_t posX, int32_t posY, int32_t sizeX,
                                  int32_t sizeY, const std::string& flag);
  void CreateRoadInstance(SovoRoad& road, int32_t x, int32_t y, const std::string& flag, int32_t level);
  void DestroyRoadInstance(SovoRoad& road);
  // Rebuilds the models of changed tiles and the path finder's nodes.
  void ReConstructAll(bool miniMapIcon);

  // --- queries ---
  RoadGrid& GetRoadFlags() { return mRoadFlags; }
  static RoadGrid CloneFlags(const RoadGrid& grid) { return grid; }
  RoadGrid GetRoadFlagsClone() const { return mRoadFlags; }
  RoadFlag& GetRoadFlag(const SovoRoad& road);
  SovoRoad* GetRoadByGridPos(int32_t x, int32_t y) const;
  static Point GetRoadGridPos(int32_t x, int32_t y) { return Point{x, y}; }
  std::pair<int32_t, int32_t> GetRoadFlagsSize() const { return {mFlagsWidth, mFlagsHeight}; }
  int32_t GetRoadNum() const;
  bool ContainsRoadAtPos(int32_t x, int32_t y) const;
  bool ContainsRoadAtPos(engine::Vec3 stagePos, engine::Vec3 size) const;
  void ProcessRoad(const std::function<void(SovoRoad&)>& action);
  std::vector<SovoRoad*> AllRoads() const;
  engine::SceneObject* RoadRoot() const { return m_RoadRoot.Get(); }
  int32_t SelRoadsLevel() const { return mSelRoadsLevel; }
  const std::vector<engine::Ref<SovoRoad>>& SelRoads() const { return mSelRoads; }
  const std::optional<RoadGrid>& RoadFlagsTemp() const { return mRoadFlagsTemp; }

  // Road renderers and tap targets on or off.
  void EnableComponents(bool enabled);
  // A new instance of a road model, or null when there is no such model.
  engine::SceneObject* GetRoadModel(const std::string& name);
  // The one marker of that name in the scene, made on demand.
  engine::SceneObject* GetDrawRoadFlag(const std::string& name);
  void HideDrawRoadFlags();

  // The bounding box of the roads in cells, computed once, and its centre.
  engine::Vec2 RangeMinPoint();
  engine::Vec2 RangeMaxPoint();
  // The stored corners outlive every city; a test that reads them starts over with none.
  void ForgetRangeForTests() { rangeMinPonit = rangeMaxPoint = {}; }
  engine::Vec2 MiddlePoint();
  // Whether the city has a road to measure yet: laid, or in the city's records waiting to be laid.
  bool HasRoadCells() const;

  // --- changes ---
  static int32_t GetRoadCost(int32_t level);
  // Commits drawn joins: new road cells at level 1 and new joins of existing ones.
  void CreateRoadsFromDirFlags(const DirFlags& dirFlags);
  std::vector<SovoRoad*> SelRemoveRoadsInLine(engine::SceneObject& obj, engine::Vec2 rPos);
  std::vector<SovoRoad*> SelUpgradeRoadsInLine(engine::SceneObject& obj, engine::Vec2 rPos);
  std::vector<SovoRoad*> SelDegradeRoadsInLine(engine::SceneObject& obj, engine::Vec2 rPos);
  std::vector<SovoRoad*> GetRemoveRoadsByDir(Point pos, eDirection dir);
  std::vector<SovoRoad*> GetUpgradeRoadsByDir(Point pos, eDirection dir);
  std::vector<SovoRoad*> GetDegradeRoadsByDir(Point pos, eDirection dir);
  void ChangeTempRoadFlag(int32_t x, int32_t y, eDirection dir, int32_t newLv);
  void UpgradeTempRoadFlag(int32_t x, int32_t y, eDirection dir);
  static eDirection GetPreferDir(engine::Vec2 rPos);
  // Applies the prepared selection, pays or refunds and tells the server.
  void ApplyChangesToSelRoads();
  void RemoveRoads(engine::SceneObject& obj, engine::Vec2 rPos);
  void UpgradeRoad(engine::SceneObject& obj, engine::Vec2 rPos);
  void DegradeRoad(engine::SceneObject& obj, engine::Vec2 rPos);
  // The server's "x|y|uid" texts for the new roads of the last commit.
  void AssignUIdFromServer(const std::vector<std::string>& datas);
  // While a create-road reply is out, new roads carry temporary uids that the server does not know yet, so
  // no further change may go out.
  bool AwaitingUIds() const { return m_AwaitingUIds; }

  // Where the amount and mode of a pending change come from (the road editor).
  struct PendingEdit {
    enum class eMode { None, Demolish, Upgrade };
    eMode mode = eMode::None;
    int32_t cost = 0;
  };

 private:
  friend class DataManagerBase;
  SovoRoadManager() = default;

  enum class eWalk { Remove, Upgrade, Degrade };
  std::vector<SovoRoad*> SelectLine(engine::SceneObject& obj, engine::Vec2 rPos, eWalk walk);
  std::vector<SovoRoad*> Walk(Point pos, eDirection dir, eWalk walk);
  void ChangeSide(int32_t x, int32_t y, eDirection side, eWalk walk);
  void ComputeRange();
  std::vector<Point> RoadCells() const;
  PendingEdit EditorEdit() const;
  void ClearEditorCost();

  int32_t mFlagsWidth = 0;
  int32_t mFlagsHeight = 0;
  std::vector<engine::Ref<SovoRoad>> mRoadList;
  RoadGrid mRoadFlags;
  std::optional<RoadGrid> mRoadFlagsTemp;
  std::vector<engine::Ref<SovoRoad>> mSelRoads;
  int32_t mSelRoadsLevel = 0;
  FuncBuildRoad pBuildRoadCallback;
  FuncChangeRoad pChangeRoadCallback;
  FuncGetUId pGetUIdCallback;
  engine::Ref<engine::SceneObject> m_RoadRoot;
  engine::Vec2 rangeMinPonit{};
  engine::Vec2 rangeMaxPoint{};
  bool m_AwaitingUIds = false;
  std::vector<engine::Ref<engine::SceneObject>> m_ChangeEffects;

  // Templates live for the whole run; markers die with their scene.
  std::unordered_map<std::string, bool> m_HasTemplate;
  std::unordered_map<std::string, engine::Ref<engine::SceneObject>> s_DrawRoadFlags;
};
