#pragma once

#include <cstdint>
#include <vector>

#include "base/OrderedMap.h"
#include "city/economy/CityObjData.h"
#include "city/scene/AoeBuffManager.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

class BuffHanlder;

enum class eBuildingPathType : int32_t { None = 0, Water = 256, Power = 512, All = 768, Count = 769 };

// Shows the buffs of a selected, placed or moved building: the ground outline of its area (or of every area
// of its type), coloured by type, and the supply lines from each water or power generator along the roads to
// the houses it feeds. The outline and line effects themselves belong to the buildings.
class BuffEffectManager {
 public:
  static constexpr engine::Color WATER_COLOR{41 / 255.0f, 219 / 255.0f, 1, 1};
  static constexpr engine::Color POWER_COLOR{1, 216 / 255.0f, 0, 1};

  static BuffEffectManager& Instance();

  engine::SceneObject* BuildingAoeEffect() const;
  engine::SceneObject* GlobalBuildingAoeEffect() const;

  std::vector<int32_t> ShowAoeEffect(eBuildingAoeType type, int32_t x, int32_t y, int32_t w, int32_t h,
                                     int32_t affectedBid);
  void HideAoeEffect();
  void ShowGlobalAoeEffect(eBuildingAoeType type, int32_t exceptUid);
  void HideGolbalAoeEffect(eBuildingAoeType type);
  void ShowPathEffect(eBuildingPathType type, int32_t generatorUid);
  void HidePathEffect(eBuildingPathType type, int32_t generatorUid);
  bool IsPathEffectShowing() const;

  static engine::Color GetAoeColor(eBuildingAoeType type);

  // The world points of a supply line from generator G to house H along a road route of cells.
  struct Ends {
    engine::Vec3 generatorCentre;
    engine::Vec3 generatorFront;
    engine::Vec3 houseCentre;
    engine::Vec3 houseFront;
  };
  static std::vector<engine::Vec3> GetDrawPoints(const Ends& ends, const std::vector<Dimension2D>& route);
  static std::vector<engine::Vec3> GetPathKeyPoints(const std::vector<Dimension2D>& route);
  static engine::Vec3 GetWorldPos(Dimension2D cell) { return {cell.x + 0.5f, 0, cell.y + 0.5f}; }
  static bool DiscardPoint(engine::Vec3 start, engine::Vec3 end, engine::Vec3 front);
  static int32_t JudgeDir(Dimension2D a, Dimension2D b);

 private:
  static BuffHanlder* FindGenerator(int32_t uid);
  void DrawOnePath(int32_t generatorUid, std::vector<engine::Vec3> points, engine::Color color,
                   BuffHanlder* selected);

  engine::Ref<engine::SceneObject> m_BuildingAoeEffect;
  engine::Ref<engine::SceneObject> m_GlobalBuildingAoeEffect;
  base::OrderedMap<int32_t, std::vector<engine::Ref<engine::SceneObject>>> m_PathEffectDic;
};
