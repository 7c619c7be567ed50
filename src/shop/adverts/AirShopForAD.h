#pragma once

#include <random>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

// The airship that carries the free-diamond offer over the player's own town. It cruises at a fixed height
// inside a rectangle (the road network's extent), turning towards a random waypoint and picking another
// when it comes close or has flown at it long enough. Tapped, it opens the offer screen; once no view is
// left that screen sends it away to its end point, where it is destroyed.
class AirShopForAD : public engine::Component {
 public:
  // The advert service's identifier of this game; a deployment's own value.
  static constexpr std::string_view kGameIdSetting = "advert_game_id";
  static constexpr std::string_view kDefaultGameId = "torv-rewarded-1";

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  // Starts the flight inside the rectangle from min to max (x, z), from its middle.
  void StartMove(engine::Vec2 min, engine::Vec2 max);
  // The player tapped the airship: opens the free-diamond screen while views are left today.
  void ClickThis();
  // Flies away to the end point and is destroyed there.
  void MoveOut();
  // A new random waypoint inside the rectangle, with a fresh time allowed for it.
  void MoveToNext();

  float Height = 6;
  float MoveSpeed = 10;
  float RotSpeed = 10;
  float UpdateRange = 5;
  engine::Vec2 rangeMin;
  engine::Vec2 rangeMax;
  engine::Vec3 nextPos;
  bool moving = false;
  float updateTime = 0;
  float curTime = 0;
  engine::Vec3 EndPoint{6.5f, 11, -66};
  bool isMoveOut = false;
  std::string GameID_Android;

 private:
  // A random time for the next waypoint, between UpdateRange and twice it.
  float DrawUpdateTime();
  float Draw(float min, float max);

  // A generator of its own, so that the airship's course takes no draws from what the scene's other users
  // (a battle among them) would draw next.
  std::mt19937 m_Random;
};
