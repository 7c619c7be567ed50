#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/modes/Bootstrap.h"
#include "city/ambience/HighwayRoads.h"
#include "city/ambience/TrafficLight.h"
#include "city/ambience/TrafficLightManager.h"
#include "city/ambience/VehicleHandler.h"
#include "city/roads/RoadGridFixture.h"
#include "city/roads/SovoRoad.h"
#include "city/scene/CityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"
#include "platform/ImageCodec.h"
#include "render/BatchRendererManager.h"

namespace {

using D = eDirection;

// Junction tiles over the shipped road models with the city's light manager, stepped a quarter second a
// frame so that every phase change falls on an exact frame.
struct TrafficLightTest : roadtest::RoadGridFixture {
  static constexpr float kStep = 0.25f;
  TrafficLightTest() { platform::InstallImageCodec(); }
  ~TrafficLightTest() override { Bootstrap::sCurrentMode = eGameMode::Building; }

  TrafficLightManager& Manager() { return scene.Create("CityManager").AddComponent<TrafficLightManager>(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      scene.Frame(kStep);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep)); }
  // The directions of travel that may go through the tile now.
  static std::string Greens(const SovoRoad& tile) {
    std::string greens;
    for (D dir : {D::UP, D::LEFT, D::DOWN, D::RIGHT}) {
      if (tile.IsGreenLight(dir)) greens += "-ULDR"[static_cast<int>(dir)];
    }
    return greens;
  }
  static engine::Renderer& Head(const engine::Ref<engine::SceneObject>& lamp) {
    return *lamp->GetComponent<engine::MeshRenderer>();
  }
  static engine::Renderer& Halo(const engine::Ref<engine::SceneObject>& lamp) {
    return *lamp->Find("halo")->GetComponent<engine::MeshRenderer>();
  }
};

TEST_F(TrafficLightTest, ATMapsItsLampsToTheCellsMissingSide) {
  // uid 3 with phase p: the green traffic is the light index at (p + 3) mod 3 = p.
  const struct {
    const char* text;
    std::string index;  // the directions of travel with a lamp, in ascending order
    const char* lamps;  // the unturned model's lamps that face each of them
  } cases[] = {
      {"1101", "LDR", "ULD"},  // no DOWN
      {"1110", "UDR", "DUL"},  // no RIGHT
      {"0111", "ULR", "LDU"},  // no UP
      {"1011", "ULD", "ULD"},  // no LEFT: the model as drawn
  };
  int32_t uid = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SovoRoad& tile = Load(uid, 10 + uid, 10, c.text);
    roads.ReConstructAll(true);
    TrafficLight* light = tile.Light();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->RoadUId(), uid);
    ASSERT_EQ(light->LightCount(), 3);
    std::string index;
    for (D dir : light->LightIndex())
      index += "-ULDR"[static_cast<int>(dir)];
    EXPECT_EQ(index, c.index);
    for (int32_t phase = 0; phase < 3; ++phase) {
      const int32_t at = (phase + uid) % 3;
      const TrafficLight::Lamps& model = c.lamps[at] == 'U'   ? light->LightsU
                                         : c.lamps[at] == 'L' ? light->LightsL
                                                              : light->LightsD;
      EXPECT_EQ(light->GetLightObject(phase), model) << "phase " << phase;
      light->SetGreenLight(phase);
      EXPECT_EQ(Greens(tile), std::string(1, c.index[static_cast<size_t>(at)])) << "phase " << phase;
    }
    uid += 3;
  }
}

TEST_F(TrafficLightTest, EveryFourSecondsTheNextDirectionGoesAndItsLampsTurnGreen) {
  TrafficLightManager& manager = Manager();
  SovoRoad& cross = Load(5, 20, 20, "1111");
  SovoRoad& t = Load(7, 30, 20, "1011");
  SovoRoad& straight = Load(8, 31, 20, "0101");
  roads.ReConstructAll(true);
  EXPECT_EQ(straight.Light(), nullptr);
  EXPECT_TRUE(straight.IsGreenLight(D::RIGHT)) << "a tile without a light never holds a car";
  EXPECT_TRUE(cross.IsGreenLight(D::NONE));
  Frames(1);  // the lights register at their first frame, which the manager counts too
  ASSERT_EQ(manager.CLights().size(), 1u);
  ASSERT_EQ(manager.TLights().size(), 1u);
  ASSERT_EQ(manager.CMaterials().size(), 4u);
  ASSERT_EQ(manager.TMaterials().size(), 3u);
  ASSERT_EQ(manager.CHaloMaterials().size(), 4u);
  ASSERT_EQ(manager.THaloMaterials().size(), 3u);
  ASSERT_NE(manager.GreenTex(), nullptr);
  ASSERT_NE(manager.RedTex(), nullptr);
  EXPECT_EQ(manager.GreenTex()->Name(), "traffic_light_green");
  EXPECT_EQ(manager.RedTex()->Name(), "traffic_light_red");

  // Until the first change every way is red, and so are the lamps.
  EXPECT_EQ(Greens(cross), "");
  EXPECT_EQ(Greens(t), "");
  for (const auto& material : manager.CMaterials())
    EXPECT_EQ(material->MainTexture(), manager.RedTex()) << material->Name();

  // Each lamp wears the material of the phase in which its traffic is green, shared by all its renderers.
  TrafficLight& light = *cross.Light();
  for (int32_t phase = 0; phase < 4; ++phase) {
    for (const engine::Ref<engine::SceneObject>& lamp : light.GetLightObject(phase)) {
      EXPECT_EQ(Head(lamp).SharedMaterial(), manager.CMaterials()[static_cast<size_t>(phase)]);
      EXPECT_EQ(Halo(lamp).SharedMaterial(), manager.CHaloMaterials()[static_cast<size_t>(phase)]);
      EXPECT_EQ(Head(lamp).GetMaterial(), Head(lamp).SharedMaterial()) << "no copy of its own";
    }
  }

  // Phase 1 comes 4 s after the start: the crossing of uid 5 lets index (1 + 5) mod 4 = DOWN through, the T
  // of uid 7 (no LEFT) index (1 + 7) mod 3 = DOWN too.
  Seconds(3.5);
  EXPECT_EQ(Greens(cross), "") << "3.75 s";
  Frames(1);
  EXPECT_EQ(manager.CCount(), 1);
  EXPECT_EQ(manager.TCount(), 1);
  EXPECT_EQ(Greens(cross), "D");
  EXPECT_EQ(Greens(t), "D");
  const auto lampsOf = [&](int32_t phase) { return light.GetLightObject(phase); };
  EXPECT_EQ(lampsOf(1), light.LightsD);
  for (size_t k = 0; k < 4; ++k) {
    const bool green = k == 1;
    EXPECT_EQ(manager.CMaterials()[k]->MainTexture(), green ? manager.GreenTex() : manager.RedTex()) << k;
    EXPECT_EQ(manager.CHaloMaterials()[k]->GetColor("_TintColor"),
              green ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1))
        << k;
  }

  // Phase 2: the crossing lets index (2 + 5) mod 4 = RIGHT through, its lamps wear C_Traffic_Light_2.
  Seconds(4);
  EXPECT_EQ(Greens(cross), "R");
  EXPECT_EQ(Greens(t), "U");
  ASSERT_EQ(lampsOf(2), light.LightsR);
  EXPECT_EQ(Head(light.LightsR.front()).SharedMaterial()->Name(), "C_Traffic_Light_2");
  EXPECT_EQ(Head(light.LightsR.front()).SharedMaterial()->MainTexture(), manager.GreenTex());
  EXPECT_EQ(Head(light.LightsU.front()).SharedMaterial()->MainTexture(), manager.RedTex());

  // The T goes round its three ways, the crossing its four.
  Seconds(4);
  EXPECT_EQ(manager.TCount(), 0);
  EXPECT_EQ(Greens(t), "L");
  Seconds(4);
  EXPECT_EQ(manager.CCount(), 0);
  EXPECT_EQ(Greens(cross), "L");  // (0 + 5) mod 4
}

TEST_F(TrafficLightTest, ARebuiltJunctionsOldLightIsDroppedAndItsNewOneSwitches) {
  TrafficLightManager& manager = Manager();
  SovoRoad& tile = Load(4, 20, 20, "1011");
  roads.ReConstructAll(true);
  Frames(1);
  engine::Ref<TrafficLight> old = tile.Light();
  ASSERT_EQ(manager.TLights().size(), 1u);

  // The T gains its fourth arm: the tile shows a crossing with a light of its own.
  roads.GetRoadFlags().At(20, 20).Parse("1111");
  tile.Changed = true;
  roads.ReConstructAll(true);
  Frames(1);
  EXPECT_FALSE(old) << "the T's model went with its light";
  ASSERT_EQ(manager.CLights().size(), 1u);
  EXPECT_EQ(manager.CLights().front(), tile.Light());
  Seconds(3.5);  // the phase change drops the gone light rather than switching it
  EXPECT_EQ(manager.TCount(), 1);
  EXPECT_TRUE(manager.TLights().empty());
  EXPECT_EQ(Greens(tile), "L");  // (1 + 4) mod 4
}

// The halos follow the camera's height through their batches, which keep the setting whether they have
// combined yet, stay alone or regroup after a road edit.
TEST_F(TrafficLightTest, HalosShowOnlyWhileTheCameraIsLow) {
  TrafficLightManager& manager = Manager();
  SovoRoad& first = Load(4, 20, 20, "1011");
  Load(5, 30, 20, "1011");                    // two Ts, so each T halo material has two members to combine
  SovoRoad& cross = Load(6, 10, 10, "1111");  // a lone crossing, whose halos never combine
  roads.ReConstructAll(true);
  auto& camera = scene.Create("Main Camera").AddComponent<engine::Camera>();
  camera.SetMain(true);
  camera.Object().SetPosition({20, 12, 10});
  const auto halosDrawn = [&](SovoRoad& tile) {
    int drawn = 0;
    for (const auto& [dir, lamps] : tile.Light()->Lights()) {
      for (const engine::Ref<engine::SceneObject>& lamp : lamps)
        drawn += Halo(lamp).Enabled() ? 1 : 0;
    }
    return drawn;
  };
  Frames(2);
  // Hidden before any batch has combined.
  EXPECT_FALSE(manager.HaloShown());
  EXPECT_EQ(halosDrawn(first), 0);
  EXPECT_EQ(halosDrawn(cross), 0);

  // The batches combine in a city scene past its warm-up (here a visited city's driver, kept still).
  Bootstrap::sCurrentMode = eGameMode::Visit;
  scene.Create("City").AddComponent<CityManager>().SetEnabled(false);
  Frames(10);
  BatchRendererManager& batches = *BatchRendererManager::Instance();
  engine::MeshRenderer* combined = batches.GetMeshRenderer("T_Halo_Traffic_Light_0");
  ASSERT_NE(combined, nullptr);
  EXPECT_FALSE(combined->Enabled());
  EXPECT_EQ(halosDrawn(first), 0);
  EXPECT_EQ(halosDrawn(cross), 0);

  camera.Object().SetPosition({20, 9.9f, 10});
  Frames(1);
  EXPECT_TRUE(manager.HaloShown());
  for (const char* name : {"T_Halo_Traffic_Light_0", "T_Halo_Traffic_Light_1", "T_Halo_Traffic_Light_2"})
    EXPECT_TRUE(batches.GetMeshRenderer(name)->Enabled()) << name;
  EXPECT_EQ(halosDrawn(first), 0) << "drawn by the batch";
  EXPECT_EQ(halosDrawn(cross), 4) << "the lone crossing draws its own";

  camera.Object().SetPosition({20, 10, 10});
  Frames(1);
  EXPECT_FALSE(manager.HaloShown());
  EXPECT_FALSE(combined->Enabled());
  EXPECT_EQ(halosDrawn(cross), 0);

  // A third T joins the halo batches, which regroup: seen from high up, they stay hidden.
  SovoRoad& third = Load(7, 40, 20, "1011");
  roads.ReConstructAll(true);
  Frames(10);
  engine::MeshRenderer* regrouped = batches.GetMeshRenderer("T_Halo_Traffic_Light_0");
  ASSERT_NE(regrouped, nullptr);
  EXPECT_FALSE(regrouped->Enabled());
  EXPECT_EQ(halosDrawn(first), 0);
  EXPECT_EQ(halosDrawn(third), 0);
  camera.Object().SetPosition({20, 5, 10});
  Frames(1);
  EXPECT_TRUE(regrouped->Enabled());
  EXPECT_EQ(halosDrawn(third), 0) << "drawn by the batch";
}

// A car comes in over the highway to a T on the joint cell, whose light is red for it until the phase that
// lets traffic travelling up through: it stands at the end of the in way, holding those behind, and drives
// into the junction at green.
TEST_F(TrafficLightTest, ACarWaitsAtRedAndDrivesOnAtGreen) {
  Manager();
  SovoRoad& joint = Load(1, 27, 0, "1011");  // up, down to the highway, right; no LEFT
  Load(2, 27, 1, "1010");
  Load(3, 28, 0, "0100");
  roads.ReConstructAll(true);
  auto& highway = scene.Create("HighwayRoads").AddComponent<HighwayRoads>();
  auto& in = scene.Create("In").AddComponent<HighwayRoad>();
  for (float z : {-1.5f, -0.5f}) {
    engine::SceneObject& point = scene.Create("Point");
    point.SetPosition({27, 0, z});
    in.TheWay.emplace_back(&point.AddComponent<HighwayPoint>());
  }
  highway.InWays.emplace_back(&in);
  VehicleHandler& car = scene.Create("Car").AddComponent<VehicleHandler>();
  car.InitOnHighway();
  ASSERT_EQ(car.State(), eRoadObjState::Highway);

  Seconds(2);  // the in way is a unit long, at 0.8 a second
  EXPECT_EQ(car.NextRoad(), &joint);
  EXPECT_EQ(car.State(), eRoadObjState::WaitingForLight) << "every way is red before the first change";
  EXPECT_TRUE(car.BlockOthers);
  const engine::Vec3 waiting = car.Object().Position();
  EXPECT_NEAR(waiting.z, -0.5f, 1e-4f);
  // Phase 1 lets traffic travelling (1 + 1) mod 3 = DOWN through: the car still waits.
  Seconds(4);
  EXPECT_EQ(Greens(joint), "D");
  EXPECT_EQ(car.State(), eRoadObjState::WaitingForLight);
  EXPECT_EQ(car.Object().Position(), waiting);
  // Phase 2: UP, its way.
  Seconds(2);
  EXPECT_EQ(Greens(joint), "U");
  EXPECT_NE(car.State(), eRoadObjState::WaitingForLight);
  EXPECT_FALSE(car.BlockOthers);
  Frames(1);
  EXPECT_GT(car.Object().Position().z, waiting.z) << "it drives into the junction";
}

TEST_F(TrafficLightTest, InABattleTheLampsAreDarkAndOutsideTheOwnCityNothingRegisters) {
  Bootstrap::sCurrentMode = eGameMode::Battle;
  TrafficLightManager& manager = Manager();
  SovoRoad& battle = Load(4, 20, 20, "1111");
  roads.ReConstructAll(true);
  Frames(1);
  TrafficLight& dark = *battle.Light();
  EXPECT_EQ(dark.LightCount(), 0);
  EXPECT_FALSE(dark.Enabled());
  for (const auto* lamps : {&dark.LightsU, &dark.LightsL, &dark.LightsD, &dark.LightsR}) {
    ASSERT_EQ(lamps->size(), 1u);
    EXPECT_FALSE(lamps->front()->ActiveSelf());
  }
  EXPECT_FALSE(battle.IsGreenLight(D::UP));

  Bootstrap::sCurrentMode = eGameMode::Visit;
  SovoRoad& visit = Load(5, 30, 20, "1011");
  roads.ReConstructAll(true);
  Seconds(5);
  EXPECT_TRUE(manager.TLights().empty());
  EXPECT_TRUE(manager.CLights().empty());
  EXPECT_EQ(Greens(visit), "") << "a visited city's lights never switch and report red";
  EXPECT_TRUE(visit.Light()->LightsU.front()->ActiveSelf());
}

}  // namespace
