#pragma once

#include <vector>

#include "engine/scene/Math.h"

// Where the battle camera may put monsters so that the battle screen's HUD covers none of them: the level's
// plate, timer and readiness timeline across the top (with room for a monster's floating status under
// them), the two columns of team panels down the sides (the player's on the left), the action-point gauges in
// the bottom corners and, on the player's turn, the action buttons with the chosen action's instructions in
// the bottom middle. A monster's floating status, wider than most bodies, is kept clear of the columns and
// the screen's edges too. Everything is in canvas units of a screen laid out at 960 x 640 scaled to fit (the
// short way fills), as the battle screen's layout is.
struct BattleHudFraming {
  // A monster as the camera sees it: the ground point it stands on and how tall it is.
  struct Standing {
    engine::Vec3 foot;
    float height = 0;
    // A bystander is in view but not what the camera frames (the rest of the team on a monster's turn): it
    // may stand off screen or anywhere in the field, only not half under a team column.
    bool bystander = false;
  };
  // A point of the world on a screen of canvas units, measured from the screen's middle, y up.
  struct CanvasPoint {
    float x = 0;
    float y = 0;
    float depth = 0;  // along the view; a point at or behind the camera has no place on the screen
  };
  // The parts of the HUD that are up.
  struct Cover {
    bool turnControls = false;  // the player's turn controls stand at the bottom middle
    int allyRows = 3;           // monster panels in each team's column
    int enemyRows = 3;
  };

  // The HUD's reach, from the battle screen's layout.
  static constexpr float kTopReach = 130;       // down from the top: plate, timer and timeline markers
  static constexpr float kStatusRoom = 48;      // above a monster's head for its name and health bar
  static constexpr float kPanelReach = 196;     // in from each side: the team panels
  static constexpr float kAllyRowsTop = 60;     // down from the top: the first monster row on the left ...
  static constexpr float kEnemyRowsTop = 132;   // ... and on the right, under the buttons
  static constexpr float kRowPitch = 64;        // each row down
  static constexpr float kControlsReach = 210;  // up from the bottom: the buttons, the instructions, a step
  static constexpr float kControlsHalfWidth = 226;
  static constexpr float kGaugeReach = 60;   // up from the bottom in each corner: the point gauges
  static constexpr float kGaugeWidth = 124;  // in from each side
  static constexpr float kEdgeMargin = 12;
  // A monster's floating status, from its layout: centred over the head and kStatusLift above it, full size
  // up to kStatusNearDistance from the camera, shrinking to kStatusFarScale at kStatusFarDistance.
  static constexpr float kStatusLift = 15;
  static constexpr float kStatusHalfWidth = 75;
  static constexpr float kStatusHeight = 46;
  static constexpr float kStatusNearDistance = 40;
  static constexpr float kStatusFarDistance = 140;
  static constexpr float kStatusFarScale = 0.7f;

  // The canvas size of a screen of that aspect.
  static engine::Vec2 CanvasSize(float aspect);
  // A world point seen from a camera at distance d from the ground point, raised by a, on the bearing r.
  static CanvasPoint Project(engine::Vec3 point, engine::Vec3 ground, float distance, float angleDeg,
                             float bearingDeg, float fovDeg, float aspect);
  // The floating status's scale for a monster that far from the camera.
  static float StatusScale(float distance);
  // Whether every monster shows whole, clear of what the HUD covers, from that camera.
  static bool AllClear(const std::vector<Standing>& monsters, engine::Vec3 ground, float distance,
                       float angleDeg, float bearingDeg, float fovDeg, float aspect, const Cover& cover);
  // The nearest distance, from `from` out to `limit`, at which every monster is clear; `limit` when none is.
  static float ClearDistance(const std::vector<Standing>& monsters, engine::Vec3 ground, float angleDeg,
                             float bearingDeg, float fovDeg, float aspect, const Cover& cover, float from,
                             float limit);
};
