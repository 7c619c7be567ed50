/*
 * Drives two reusable area outlines and a set of throwaway supply lines. An outline object is made
 * on first use, then refilled with flags from AoeBuffManager and enabled or disabled. Supply lines
 * are rebuilt on each ShowPathEffect: the old ones are destroyed, a road route is found from each
 * usable generator to each house it feeds, GetDrawPoints turns the route into world points, and
 * DrawOnePath records the new object so that HidePathEffect can destroy it.
 */
#include "city/scene/BuffEffectManager.h"

#include <cmath>

#include "app/caches/SovoPrefabLoader.h"
#include "city/buildings/BuildingAoeEffect.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/BuildingPathEffect.h"
#include "city/buildings/kinds/BuffHanlder.h"
#include "city/roads/SimplePFManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"

namespace {

constexpr float kOutlineAlpha = 0.5f;

// Scales 0 to 255 channels to the 0 to 1 range, so 255 becomes 1; the alpha is the same for each
// colour built here.
engine::Color Bytes(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, kOutlineAlpha};
}

}  // namespace

BuffEffectManager& BuffEffectManager::Instance() {
  static BuffEffectManager made;
  return made;
}

engine::SceneObject* BuffEffectManager::BuildingAoeEffect() const {
  return m_BuildingAoeEffect.Get();
}

engine::SceneObject* BuffEffectManager::GlobalBuildingAoeEffect() const {
  return m_GlobalBuildingAoeEffect.Get();
}

engine::Color BuffEffectManager::GetAoeColor(eBuildingAoeType type) {
  switch (type) {
    case eBuildingAoeType::FireProtection:
      return Bytes(255, 157, 44);
    case eBuildingAoeType::Safety:
      return Bytes(56, 168, 255);
    case eBuildingAoeType::Pollution:
      return Bytes(128, 78, 11);
    case eBuildingAoeType::Happiness:
      return Bytes(243, 153, 137);
    case eBuildingAoeType::Population:
      return Bytes(2, 89, 136);
    case eBuildingAoeType::Shrine:
      return Bytes(233, 233, 233);
    case eBuildingAoeType::ProductionSupplies:
      return Bytes(234, 237, 182);
    case eBuildingAoeType::ProductionFaith:
    case eBuildingAoeType::Lab:
      return Bytes(192, 151, 230);
    case eBuildingAoeType::Education:
      return Bytes(255, 249, 74);
    case eBuildingAoeType::Health:
      return Bytes(70, 249, 125);
    default:
      // None, Water, Electricity and TrafficJam have no case of their own and come out as opaque
      // green.
      return {0, 1, 0, 1};
  }
}

std::vector<int32_t> BuffEffectManager::ShowAoeEffect(eBuildingAoeType type, int32_t x, int32_t y, int32_t w,
                                                      int32_t h, int32_t affectedBid) {
  if (!m_BuildingAoeEffect) {
    // The flags carry a border of 10 tiles, so the object is placed at -10 on x and z; tile 10
    // then falls on city cell 0.
    engine::SceneObject* effect =
        SovoPrefabLoader::GetBuildingAoeEffect(AoeBuffManager::AoeCoordOffset * -1.0f);
    if (!effect) return {};
    effect->SetLayerRecursively(SovoLayerManager::Instance().AoeOutlineLayer());
    m_BuildingAoeEffect = effect;
  }
  AoeBuffManager::AreaFlags area = AoeBuffManager::Instance().GetAoeFlags(x, y, w, h, affectedBid);
  // The leading :: is needed because the member function of the same name hides the component type
  // inside this class.
  if (auto* aoe = m_BuildingAoeEffect->GetComponent<::BuildingAoeEffect>()) {
    aoe->SetPosition(AoeBuffManager::AoeCoordOffset * -1.0f);
    aoe->SetFlags(area.flags);
    aoe->AoeColor = GetAoeColor(type);
    aoe->Show(true, false);
  }
  // The uids are returned even when the object lacks the component, so the caller's list does not
  // depend on the drawing.
  return area.affected;
}

void BuffEffectManager::HideAoeEffect() {
  if (!m_BuildingAoeEffect) return;
  if (auto* aoe = m_BuildingAoeEffect->GetComponent<::BuildingAoeEffect>()) {
    // The object is only disabled, not destroyed, and the next ShowAoeEffect fills it again.
    aoe->setEnable(false);
    aoe->ClearAutoFadeOut();
  }
}

void BuffEffectManager::ShowGlobalAoeEffect(eBuildingAoeType type, int32_t exceptUid) {
  if (!m_GlobalBuildingAoeEffect) {
    // The city-wide grid has no border, so unlike the single area it needs no offset.
    engine::SceneObject* effect = SovoPrefabLoader::GetBuildingAoeEffect({0, 0, 0});
    if (!effect) return;
    m_GlobalBuildingAoeEffect = effect;
  }
  std::unique_ptr<AoeBuffManager::FlagGrid> flags =
      AoeBuffManager::Instance().GetGlobalAoeFlags(type, exceptUid);
  auto* aoe = m_GlobalBuildingAoeEffect->GetComponent<::BuildingAoeEffect>();
  // A type that has never had a generator has no grid; the call then ends before it touches the
  // outline.
  if (!aoe || !flags) return;
  aoe->SetFlags(*flags);
  aoe->AoeColor = GetAoeColor(type);
  aoe->Show(true, false);
}

void BuffEffectManager::HideGolbalAoeEffect(eBuildingAoeType type) {
  (void)type;
  if (!m_GlobalBuildingAoeEffect) return;
  if (auto* aoe = m_GlobalBuildingAoeEffect->GetComponent<::BuildingAoeEffect>()) {
    aoe->setEnable(false);
    aoe->ClearAutoFadeOut();
  }
}

// Draws the lines of all generators of the type, not just of the one named by generatorUid. That
// one is looked up separately and handed to each line as its handler. Old lines go first, whatever
// their type, so water and power lines are not shown together, and a type other than exactly Power
// or Water, such as All, just clears the lines.
void BuffEffectManager::ShowPathEffect(eBuildingPathType type, int32_t generatorUid) {
  HidePathEffect(type, generatorUid);
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  const std::map<int32_t, engine::Ref<BuffHanlder>>* generators = nullptr;
  engine::Color color;
  const char* kind = "";
  if (type == eBuildingPathType::Power) {
    generators = &registry.PowerHandlerDic, color = POWER_COLOR, kind = "power";
  } else if (type == eBuildingPathType::Water) {
    generators = &registry.WaterHandlerDic, color = WATER_COLOR, kind = "water";
  } else {
    return;
  }
  BuffHanlder* selected = FindGenerator(generatorUid);
  for (const auto& [uid, ref] : *generators) {
    BuffHanlder* generator = ref.Get();
    // A generator without a valid position or a road connection has no usable start for a route.
    if (!generator || !generator->IsValidPos() || !generator->ConnectToRoad()) continue;
    const std::vector<int32_t> houses = generator->PathReceiverUIds();
    for (int32_t houseUid : houses) {
      const auto found = registry.HandlerDic.find(houseUid);
      if (found == registry.HandlerDic.end() || !found->second) continue;
      BuildingHandler& house = *found->second;
      const std::vector<Point> cells =
          SimplePFManager::Instance().PathFind(generator->FrontRoadGridPos(), house.FrontRoadGridPos());
      // A missing route is only logged; GetDrawPoints then returns no points for this house.
      if (cells.empty()) engine::LogInfo("Error no {} path find between [{}] and [{}]!", kind, uid, houseUid);
      std::vector<Dimension2D> route;
      route.reserve(cells.size());
      for (const Point& cell : cells)
        route.emplace_back(cell.X(), cell.Y());
      const Ends ends{generator->MyTransform().LocalPosition(), generator->FrontPos(),
                      house.MyTransform().LocalPosition(), house.FrontPos()};
      DrawOnePath(uid, GetDrawPoints(ends, route), color, selected);
    }
  }
}

void BuffEffectManager::DrawOnePath(int32_t generatorUid, std::vector<engine::Vec3> points,
                                    engine::Color color, BuffHanlder* selected) {
  engine::SceneObject* object = SovoPrefabLoader::GetBuildingPathEffect();
  if (!object) return;
  auto* line = object->GetComponent<BuildingPathEffect>();
  if (!line) {
    // The object is not recorded yet, so HidePathEffect could not find it later; it has to be
    // destroyed here.
    engine::Destroy(*object);
    return;
  }
  line->Hanlder = selected;
  line->SetColor(color);
  line->SetPoints(std::move(points));
  line->SetEnable(true);
  m_PathEffectDic[generatorUid].emplace_back(object);
}

BuffHanlder* BuffEffectManager::FindGenerator(int32_t uid) {
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  const auto found = registry.HandlerDic.find(uid);
  // The cast gives null for a building that is not a BuffHanlder, so callers need one null check
  // for both an unknown uid and a wrong kind.
  return found == registry.HandlerDic.end() ? nullptr : dynamic_cast<BuffHanlder*>(found->second.Get());
}

void BuffEffectManager::HidePathEffect(eBuildingPathType type, int32_t generatorUid) {
  (void)type;
  // The uid matters only for this call; the loop below destroys the lines of all generators.
  if (BuffHanlder* generator = FindGenerator(generatorUid)) generator->ClearPointMove();
  for (auto& [uid, lines] : m_PathEffectDic) {
    for (engine::Ref<engine::SceneObject>& line : lines) {
      if (line) engine::Destroy(*line);
    }
  }
  m_PathEffectDic.clear();
}

bool BuffEffectManager::IsPathEffectShowing() const {
  for (const auto& [uid, lines] : m_PathEffectDic) {
    if (!lines.empty()) return true;
  }
  return false;
}

// --- the points of a supply line
// ------------------------------------------------------------------------------

int32_t BuffEffectManager::JudgeDir(Dimension2D a, Dimension2D b) {
  // 2 is a step along world z, 1 a step along x, and 0 anything else. Two equal cells count as 2.
  if (a.x == b.x) return 2;
  if (a.y == b.y) return 1;
  return 0;
}

// Keeps the two ends of the route and the cells where its direction changes. The route (0,0),
// (0,1), (0,2), (1,2), (2,2) has directions 2, 2, 1, 1, so the points are the centres of (0,0),
// (0,2) and (2,2).
std::vector<engine::Vec3> BuffEffectManager::GetPathKeyPoints(const std::vector<Dimension2D>& route) {
  std::vector<engine::Vec3> points;
  if (route.empty()) return points;
  points.push_back(GetWorldPos(route.front()));
  if (route.size() == 1) return points;
  int32_t direction = JudgeDir(route[0], route[1]);
  for (size_t i = 1; i + 1 < route.size(); ++i) {
    const int32_t next = JudgeDir(route[i], route[i + 1]);
    if (next != direction) points.push_back(GetWorldPos(route[i]));
    direction = next;
  }
  points.push_back(GetWorldPos(route.back()));
  return points;
}

// True when the front lies strictly closer to the segment's middle than its start does: the line then turns
// at the front instead of running back to the start.
bool BuffEffectManager::DiscardPoint(engine::Vec3 start, engine::Vec3 end, engine::Vec3 front) {
  // Exact comparison works for key points, since GetWorldPos adds the same 0.5 to equal cells.
  // With a start at x 0.5 and an end at 4.5 the middle is 2.5: a front at x 1 is 1.5 away against
  // 2, so the start is dropped.
  if (start.x == end.x) {
    const float mid = (start.z + end.z) / 2;
    return std::fabs(front.z - mid) < std::fabs(start.z - mid);
  }
  if (start.z == end.z) {
    const float mid = (start.x + end.x) / 2;
    return std::fabs(front.x - mid) < std::fabs(start.x - mid);
  }
  return false;
}

std::vector<engine::Vec3> BuffEffectManager::GetDrawPoints(const Ends& ends,
                                                           const std::vector<Dimension2D>& route) {
  std::vector<engine::Vec3> points;
  if (route.empty()) return points;
  points.push_back(ends.generatorCentre);
  points.push_back(ends.generatorFront);
  if (route.size() > 1) {
    std::vector<engine::Vec3> keys = GetPathKeyPoints(route);
    // The points from first up to, but not including, last are kept. Each end is tested against
    // its own neighbour, so on a straight route both keys can go and the line runs directly from
    // front to front.
    size_t first = 0, last = keys.size();
    if (keys.size() >= 2 && DiscardPoint(keys[0], keys[1], ends.generatorFront)) first = 1;
    if (keys.size() >= 2 && last > first &&
        DiscardPoint(keys[keys.size() - 1], keys[keys.size() - 2], ends.houseFront))
      last = keys.size() - 1;
    for (size_t i = first; i < last; ++i)
      points.push_back(keys[i]);
    points.push_back(ends.houseFront);
  } else if (!(ends.houseFront == ends.generatorFront)) {
    // A route of one cell adds no road point, and a front shared by both buildings is not added
    // twice.
    points.push_back(ends.houseFront);
  }
  points.push_back(ends.houseCentre);
  return points;
}
