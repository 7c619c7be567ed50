/*
 * Centres both ground objects on x 25, z 25 at creation, the outer one 0.03 lower so they do not
 * coincide.
 */
#include "city/scene/CitySceneInitializers.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

TORV_COMPONENT(BuildingAreaInitializer);
TORV_COMPONENT(OuterGroundInitializer);

void BuildingAreaInitializer::OnCreate() {
  Object().SetLocalScale({50, 1, 50});
  Object().SetLocalPosition({25, -0.52f, 25});
}

void OuterGroundInitializer::OnCreate() {
  Object().SetPosition({25, -0.55f, 25});
}
