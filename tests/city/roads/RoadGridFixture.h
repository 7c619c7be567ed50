/*
 * Gives road tests a small working city: the constructor brings up the models, then a simulation
 * context, then the road and city-object managers on an empty grid. Load then adds tiles by asking
 * the simulation for a road and picking the resulting tile up from the grid. The scene and library
 * belong to one test, while the managers are singletons shared by the whole process, so the roads
 * are reset both before and after a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityObjManager.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"

namespace roadtest {

// The road grid of a fresh 50 x 50 city over the shipped road models, on a single-player simulation context.
struct RoadGridFixture : ::testing::Test {
  RoadGridFixture() {
    Bootstrap::sCurrentMode = eGameMode::Building;
    library.AddContentFolders(battletest::PackedContent::Folder());
    scene.SetTemplates(&library);
    SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::SinglePlayer,
                                            std::make_unique<SovoPlatform_GamePlay>(), false);
    AILib::SovoAILibInterface::Instance().LoadLevel(SovoOstraLibInterface::Instance().ContextObj(),
                                                    AILib::eGameMode::City, "", false);
    // The manager outlives a test, so tiles left by an earlier one have to go before the new grid
    // is made.
    roads.Reset();
    roads.Init(50, 50);
    objects.ParseCityObjDataFromServer(std::vector<TorvProtocol::Text>{});
    objects.BindRoadCallbacks();
  }
  // This body runs before the members are destroyed, so the tiles are dropped while scene and
  // library still exist.
  ~RoadGridFixture() override { roads.Reset(); }

  // A road cell made as a loaded city makes it: through the simulation, whose handler makes the tile.
  SovoRoad& Load(int32_t uid, int32_t x, int32_t y, const std::string& text) {
    AILib::SovoAILibInterface::Instance().CreateRoad(SovoOstraLibInterface::Instance().ContextObj(),
                                                     AILib::RoadSpawningInfo(uid, 1, x, y, 1, 1, text));
    SovoRoad* road = roads.GetRoadByGridPos(x, y);
    // Tests use the returned reference at once, so a missing tile has to stop them here.
    if (!road)
      throw std::runtime_error("no road tile was made at " + std::to_string(x) + ", " + std::to_string(y));
    return *road;
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  engine::TemplateLibrary library;
  engine::Scene scene;
  SovoRoadManager& roads = SovoRoadManager::instance();
  CityObjManager& objects = CityObjManager::Instance();
};

}  // namespace roadtest
