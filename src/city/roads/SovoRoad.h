#pragma once

#include <cstdint>
#include <string>

#include "city/ambience/LightPoleController.h"
#include "city/ambience/TrafficLight.h"
#include "city/roads/RoadFlag.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// The scene object of one road cell: it shows the road model that fits the cell's joins (an end, straight,
// turn, T or cross of the cell's level, or the "mix" piece where levels meet) and carries the box that taps
// on the road hit.
class SovoRoad : public engine::Component {
 public:
  static constexpr const char* RoadModalName_End = "road_end_";
  static constexpr const char* RoadModalName_Straight = "road_straight_";
  static constexpr const char* RoadModalName_Turn = "road_turn_";
  static constexpr const char* RoadModalName_Cross = "road_cross_";
  static constexpr const char* RoadModalName_T = "road_T_";

  void OnCreate() override;

  int32_t uniqueId() const { return mUniqueId; }
  // The light of the model offsets its phase by the uid, so it follows a uid given later too.
  void SetUniqueId(int32_t uid) {
    mUniqueId = uid;
    if (mLight) mLight->RoadUId(uid);
  }
  int32_t PosX() const { return mPosX; }
  int32_t PosY() const { return mPosY; }
  void SetPos(int32_t x, int32_t y) {
    mPosX = x;
    mPosY = y;
  }
  bool Changed = false;

  // Shows the model for the cell's record; a cell without joins shows none.
  void BuildRoad(const RoadFlag& flag, bool miniMapIcon);
  // Whether traffic travelling `dir` through the cell may go: true for NONE and for a tile without a traffic
  // light, else the light's answer.
  bool IsGreenLight(eDirection dir) const;
  // The traffic light of a T or crossing model; null for other models.
  TrafficLight* Light() const { return mLight.Get(); }

  const std::string& CurrentModelName() const { return mCurrentModelName; }
  engine::SceneObject* CurrentModel() const { return mCurrentModel.Get(); }
  // The street light of the current model; null for a model without one.
  ::LightPoleController* LightPoleController() const { return m_LightPoleController.Get(); }

  // The model name and its turn about the up axis for a cell: the stem and level (or "mix"); empty for a
  // cell without joins.
  struct Look {
    std::string name;
    float angle = 0;
  };
  static Look LookOf(const RoadFlag& flag);

 private:
  int32_t mUniqueId = 0;
  engine::Ref<engine::SceneObject> mCurrentModel;
  std::string mCurrentModelName;
  int32_t mPosX = 0;
  int32_t mPosY = 0;
  engine::Ref<TrafficLight> mLight;
  engine::Ref<::LightPoleController> m_LightPoleController;
};
