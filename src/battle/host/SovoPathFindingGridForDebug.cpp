#include "battle/host/SovoPathFindingGridForDebug.h"

#include <memory>
#include <string>

#include "battle/host/data/SovoOstraLibInterface.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/facade/SovoAILibInterface.h"

TORV_COMPONENT(SovoPathFindingGridForDebug);

namespace {

constexpr float kLineHeight = 0.5f;
constexpr float kLineWidth = 0.1f;

// A battle-grid point as a point of the city scene, at the lines' height.
engine::Vec3 CityPoint(int x, int z) {
  const AILib::SovoVector2 city = AILib::SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(
      AILib::SovoVector2(static_cast<float>(x), static_cast<float>(z)));
  return {city.x.floatValue(), kLineHeight, city.z.floatValue()};
}

}  // namespace

void SovoPathFindingGridForDebug::OnFirstFrame() {
  // The grid's own shader when a library has registered it; otherwise the engine's coloured transparent one.
  std::shared_ptr<engine::Shader> shader = engine::Shader::Find("ColorTextureAlpha");
  if (!shader) shader = engine::Shader::Find(engine::Shader::kUnlitTransparent);
  auto material = std::make_shared<engine::Material>(std::move(shader), "PathGrid");
  material->SetMainColor(engine::Color(0, 1, 0.5f, 0.25f));

  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObj();
  AILib::SovoAILibInterface& facade = AILib::SovoAILibInterface::Instance();
  const int sizeX = facade.ATB_MAP_SIZE_X(context);
  const int sizeZ = facade.ATB_MAP_SIZE_Z(context);

  engine::SceneObject& grid = Object().GetScene().Create("PathGrid", &Object());
  auto line = [&](const std::string& name, engine::Vec3 from, engine::Vec3 to, bool receiveShadows) {
    engine::SceneObject& holder = Object().GetScene().Create(name, &grid);
    auto& renderer = holder.AddComponent<engine::LineRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.SetWidth(kLineWidth, kLineWidth);
    renderer.SetShadowCastingMode(engine::ShadowCasting::eOff);
    renderer.SetReceiveShadows(receiveShadows);
    renderer.SetPositions({from, to});
  };
  // The x lines run to the map's width, as the grid has always been drawn; the map is square.
  for (int i = 0; i <= sizeX; ++i)
    line("x" + std::to_string(i), CityPoint(i, 0), CityPoint(i, sizeX), true);
  for (int i = 0; i <= sizeZ; ++i)
    line("z" + std::to_string(i), CityPoint(0, i), CityPoint(sizeZ, i), false);
}
