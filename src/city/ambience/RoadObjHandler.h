#pragma once

#include <cstdint>
#include <vector>

#include "city/roads/RoadFlag.h"
#include "city/roads/SovoRoad.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

class HouseHandler;

enum class eRoadObjState : int32_t { Idle = 0, Prepare = 1, Going = 2, WaitingForLight = 3, Highway = 4 };

// The kind of passage through a cell: a right turn is tight, a left turn loose.
enum class eHeading : int32_t { Straight = 0, TightTurn = 1, LooseTurn = 2, UTurn = 3 };

// What moves over the road grid a cell at a time, cars and pedestrians alike. On entering a cell it picks
// the side it will leave by, builds a short path through the cell for its lane or pavement and follows it
// with a path tween; when the tween completes it prepares the next cell. Traffic keeps to the right.
class RoadObjHandler : public engine::Component {
 public:
  static constexpr float LANE_WIDTH = 0.153f;
  static constexpr float HALF_ROAD = 0.5f;

  virtual eRoadObjState State() const = 0;
  // Runs the new state's entry action; setting the current state does nothing.
  virtual void SetState(eRoadObjState state) = 0;
  virtual void Step() = 0;
  virtual void Init(HouseHandler& house) = 0;
  virtual void SetNextRoadInfo() = 0;
  virtual void GoNextRoad() = 0;

  void OnFrame() override { Step(); }

  // The sides by which the walker enters and leaves the next cell.
  void SetDriveDir();
  eHeading GetHeading() const { return HeadingOf(m_GoInDir, m_GoOutDir); }
  // The tile beside the flag's cell on side dir; null for NONE or where there is none.
  static SovoRoad* GetNextRoad(eDirection dir, const RoadFlag& flag);
  void PrepareNextRoad();
  // Sets the heading and gives the path through the next cell in world positions.
  std::vector<engine::Vec3> GetNextWayPoints();
  // The path tween's end: a walker that was going prepares the next cell.
  void CallbackComplete();

  eDirection GoInDir() const { return m_GoInDir; }
  eDirection GoOutDir() const { return m_GoOutDir; }
  float GoInDis() const { return m_GoInDis; }
  float GoOutDis() const { return m_GoOutDis; }
  eHeading Heading() const { return m_Heading; }
  const std::vector<engine::Vec3>& WayPoints() const { return m_WayPoints; }
  SovoRoad* CurRoad() const { return m_CurRoad.Get(); }
  SovoRoad* NextRoad() const { return m_NextRoad.Get(); }

  // --- the geometry, without a grid ---
  static eHeading HeadingOf(eDirection in, eDirection out);
  // The path through a cell in its passage frame: origin at the centre, z along the way in (entry edge at
  // -0.5), x to the right of it; i and o are the distances right of the centre line at entry and exit, s how
  // far before an edge the path ends.
  static std::vector<engine::Vec2> PassagePoints(eHeading heading, float i, float o, float s);
  // The turn about the vertical axis that carries the passage frame of a cell entered through `side` into
  // the world.
  static float EntryAngle(eDirection side);
  // The yaw that faces a walker along its way after entering through `side`.
  static float FacingYaw(eDirection side);
  // The side of a cell that leads back out the way one came in.
  static eDirection Opposite(eDirection dir) { return OppositeDirection(dir); }

 protected:
  // The world position of a passage-frame point of the next cell.
  engine::Vec3 ToWorld(engine::Vec2 point) const;
  // The walker's start in front of a house: the cell, its first sides and its place; false without a road
  // there.
  bool PlaceAtHouse(HouseHandler& house);

  eRoadObjState m_State = eRoadObjState::Idle;
  std::vector<engine::Vec3> m_WayPoints;
  engine::Ref<SovoRoad> m_CurRoad;
  RoadFlag m_CurRoadFlag;
  engine::Ref<SovoRoad> m_NextRoad;
  RoadFlag m_NextRoadFlag;
  eDirection m_GoInDir = eDirection::NONE;
  eDirection m_GoOutDir = eDirection::NONE;
  float m_GoInDis = 0;
  float m_GoOutDis = 0;
  float m_StopOffset = 0;
  eHeading m_Heading = eHeading::Straight;
};
