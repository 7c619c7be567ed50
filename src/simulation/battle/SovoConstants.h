#pragma once

#include <cstdint>

#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"

namespace AILib {

// The tuning numbers of the battle rules, shared by every context of the process: a block that the host
// hands in through its constants callback at every Init, and values built into the library. Rules that run
// before any Init read zeros from the block.
class SovoConstants {
 public:
  struct ConstantsFromTable {
    int32_t DECISION_WAITING_TIME = 0;
    int32_t PROGRESSION_OFFSET = 0;
    SovoFloat ACTION_READINESS_SPEED_SCALE;
    SovoFloat DEFENDER_INIT_ACTION_POINT;
    SovoFloat DEFENDER_ACTION_POINT_SPEED;
    SovoFloat ATTACKER_INIT_ACTION_POINT;
    SovoFloat ATTACKER_ACTION_POINT_SPEED;
    SovoFloat DASH_SPEED;
    bool SKILL_COOLDOWN_ENABLED = false;
    SovoFloat AFFINITY_ADV;
    SovoFloat AFFINITY_ADV_AURA;
    SovoFloat AFFINITY_DISADV;
    SovoFloat AFFINITY_DISADV_AURA;
    SovoFloat AFFINITY_SAME;
    SovoFloat AFFINITY_SAME_AURA;
    SovoFloat AFFINITY_NONE;
    SovoFloat AFFINITY_NONE_AURA;
    SovoFloat BACKSTAB_DAMAGEBONUS;
    SovoFloat INTERRUPT_THRESHOLD;
    bool COMBO_PAUSE = false;
    SovoFloat INTERRUPT_PAUSE;
    SovoFloat SPLASH_DAMAGE_RANGE;
    SovoFloat SPLASH_DAMAGE_SCALE;
    SovoFloat BLOCKED_DAMAGE_SCALE;
    SovoFloat RANGER_DISTANCE_MIN;
    SovoFloat RANGER_DISTANCE_MAX;
    SovoFloat DEATH_SKILL_HP_SCALE;
    SovoFloat TUTORIAL_ATBSPEED_SCALE;
    SovoFloat DAMAGE_RANDOM;
  };

  // Installs a whole block, replacing the previous one.
  static void Constants(const ConstantsFromTable& constants) { s_Constants = constants; }

  static int32_t DECISION_WAITING_TIME() { return s_Constants.DECISION_WAITING_TIME; }
  static int32_t PROGRESSION_OFFSET() { return s_Constants.PROGRESSION_OFFSET; }
  static SovoFloat ACTION_READINESS_SPEED_SCALE() { return s_Constants.ACTION_READINESS_SPEED_SCALE; }
  static SovoFloat DEFENDER_INIT_ACTION_POINT() { return s_Constants.DEFENDER_INIT_ACTION_POINT; }
  static SovoFloat DEFENDER_ACTION_POINT_SPEED() { return s_Constants.DEFENDER_ACTION_POINT_SPEED; }
  static SovoFloat ATTACKER_INIT_ACTION_POINT() { return s_Constants.ATTACKER_INIT_ACTION_POINT; }
  static SovoFloat ATTACKER_ACTION_POINT_SPEED() { return s_Constants.ATTACKER_ACTION_POINT_SPEED; }
  static SovoFloat DASH_SPEED() { return s_Constants.DASH_SPEED; }
  static bool SKILL_COOLDOWN_ENABLED() { return s_Constants.SKILL_COOLDOWN_ENABLED; }
  static SovoFloat AFFINITY_ADV() { return s_Constants.AFFINITY_ADV; }
  static SovoFloat AFFINITY_ADV_AURA() { return s_Constants.AFFINITY_ADV_AURA; }
  static SovoFloat AFFINITY_DISADV() { return s_Constants.AFFINITY_DISADV; }
  static SovoFloat AFFINITY_DISADV_AURA() { return s_Constants.AFFINITY_DISADV_AURA; }
  static SovoFloat AFFINITY_SAME() { return s_Constants.AFFINITY_SAME; }
  static SovoFloat AFFINITY_SAME_AURA() { return s_Constants.AFFINITY_SAME_AURA; }
  static SovoFloat AFFINITY_NONE() { return s_Constants.AFFINITY_NONE; }
  static SovoFloat AFFINITY_NONE_AURA() { return s_Constants.AFFINITY_NONE_AURA; }
  static SovoFloat BACKSTAB_DAMAGEBONUS() { return s_Constants.BACKSTAB_DAMAGEBONUS; }
  static SovoFloat INTERRUPT_THRESHOLD() { return s_Constants.INTERRUPT_THRESHOLD; }
  static bool COMBO_PAUSE() { return s_Constants.COMBO_PAUSE; }
  static SovoFloat INTERRUPT_PAUSE() { return s_Constants.INTERRUPT_PAUSE; }
  static SovoFloat SPLASH_DAMAGE_RANGE() { return s_Constants.SPLASH_DAMAGE_RANGE; }
  static SovoFloat SPLASH_DAMAGE_SCALE() { return s_Constants.SPLASH_DAMAGE_SCALE; }
  static SovoFloat BLOCKED_DAMAGE_SCALE() { return s_Constants.BLOCKED_DAMAGE_SCALE; }
  static SovoFloat RANGER_DISTANCE_MIN() { return s_Constants.RANGER_DISTANCE_MIN; }
  static SovoFloat RANGER_DISTANCE_MAX() { return s_Constants.RANGER_DISTANCE_MAX; }
  static SovoFloat DEATH_SKILL_HP_SCALE() { return s_Constants.DEATH_SKILL_HP_SCALE; }
  static SovoFloat TUTORIAL_ATBSPEED_SCALE() { return s_Constants.TUTORIAL_ATBSPEED_SCALE; }
  static SovoFloat DAMAGE_RANDOM() { return s_Constants.DAMAGE_RANDOM; }

  // Built into the library.
  static constexpr SovoFloat LOOT_OFFSET = SovoFloat::FromRaw(800);
  static constexpr SovoFloat ATB_MONSTER_POSITION_SCALE = SovoFloat::FromRaw(4000);
  // When set, damage computations print their inputs through the debug-information callback.
  static inline bool s_DebugPrint = false;
  static constexpr SovoFloat CRITICAL_DAMAGE_MULTIPLY = SovoFloat::FromRaw(6000);
  static constexpr SovoFloat MONSTER_COLLISION_PATH_FINDING_TIME_MIN = SovoFloat::FromRaw(6000);
  static constexpr SovoFloat MONSTER_COLLISION_PATH_FINDING_TIME_MAX = SovoFloat::FromRaw(2000);
  static constexpr SovoFloat DISTANCE_FOLLOWER_WITH_SELECTED = SovoFloat::FromRaw(16000);
  static constexpr SovoFloat ACTION_READINESS_MAX_VALUE = SovoFloat::FromRaw(480000);
  static constexpr SovoFloat ACTION_READINESS_PREPARE_POINT_VALUE = SovoFloat::FromRaw(400000);
  static constexpr SovoFloat STAMINA_BREAK_POINT_SPEED = SovoFloat::FromRaw(20000);
  // The length of one simulation tick, 0.02 s.
  static constexpr SovoFloat TICK_TIME_INTERVAL_SOVOFLOAT = SovoFloat::FromRaw(80);

  // The side of the battle map that the position progression works in, whatever the context's map size.
  static constexpr int32_t MapSizeX_WithOffset() { return 64; }

  // The battle grid is the city grid with a margin of this many cells on every side.
  static constexpr SovoFloat CITY_GRID_MARGIN = SovoFloat::FromRaw(28000);

  // A city-grid coordinate in battle-grid units: divided by the position scale.
  static SovoFloat ConvertFromCityGridSystemToBattleGridSystem(SovoFloat cityGrid) {
    return cityGrid / ATB_MONSTER_POSITION_SCALE;
  }
  // A battle-grid coordinate in city-grid units: multiplied by the position scale, with no margin.
  static constexpr SovoFloat ConvertFromBattleGridSystemToCityGridSystem(SovoFloat battleGrid) {
    return battleGrid * ATB_MONSTER_POSITION_SCALE;
  }
  // Points convert with the margin: city (0, 0) is battle (7, 7).
  static SovoVector2 ConvertFromCityGridSystemToBattleGridSystem(SovoVector2 cityGrid) {
    return {ConvertFromCityGridSystemToBattleGridSystem(cityGrid.x + CITY_GRID_MARGIN),
            ConvertFromCityGridSystemToBattleGridSystem(cityGrid.z + CITY_GRID_MARGIN)};
  }
  static constexpr SovoVector2 ConvertFromBattleGridSystemToCityGridSystem(SovoVector2 battleGrid) {
    return {ConvertFromBattleGridSystemToCityGridSystem(battleGrid.x) - CITY_GRID_MARGIN,
            ConvertFromBattleGridSystemToCityGridSystem(battleGrid.z) - CITY_GRID_MARGIN};
  }

 private:
  static ConstantsFromTable s_Constants;
};

inline SovoConstants::ConstantsFromTable SovoConstants::s_Constants{};

}  // namespace AILib
