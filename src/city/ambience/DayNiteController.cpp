/*
 * Carries the animated day onto the scene and runs the night lighting. OnFirstFrame finds the
 * light, camera and animation, then builds the street-light state machine; after that each
 * OnLateFrame copies the animated values out through Apply, moves the window-light sweep and
 * updates the machine. OnGoNite and OnGoDay switch windows and street lamps together. The lit
 * regions, window light and ambient light are global render values that can outlast a scene, so
 * the first frame resets them before anything else.
 */
#include "city/ambience/DayNiteController.h"

#include <algorithm>
#include <string>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "city/ambience/LightPoleController.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityManager.h"
#include "engine/animation/Animation.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

namespace {

constexpr const char* kBuildingLightOn = "_BuildingLightOn";
constexpr const char* kBuildingLightColor = "_BuildingLightColor";
constexpr const char* kBuildingLightControl = "_BuildingLightControl";
constexpr const char* kSkyTint = "_Tint";
// A sky object that a scene may hold: its material takes the tint (the city's own sky is the camera's).
constexpr const char* kSkyObject = "DaySky";
// The index is the region number, so a larger kRegionCount needs a further name here, or the added
// entries would be null.
constexpr const char* kRegionNames[DayNiteController::kRegionCount] = {
    "_LightPole_Region1", "_LightPole_Region2", "_LightPole_Region3", "_LightPole_Region4"};
// Warm window light.
constexpr engine::Color kBuildingLightColorValue{1, 1, 0.3f, 1};
// The window-light control sweeps from 0 to 1 in about 33 seconds.
constexpr float kBuildingLightSweep = 0.03f;
// While the cycle is paused the scene is lit by plain white ambient light (alpha 10 of 255).
constexpr engine::Color kPausedAmbient{1, 1, 1, 10.0f / 255.0f};
// Regions that have no power building lie far outside the city.
constexpr engine::Vec2 kFarAway{240, 240};

bool NoDay() {
  return Bootstrap::sCurrentMode == eGameMode::Battle || Bootstrap::sCurrentMode == eGameMode::Replay;
}

}  // namespace

TORV_COMPONENT(DayNiteController);

void DayNiteController::Describe(engine::Fields& fields) {
  fields.Add("dayCycleAnimator", dayCycleAnimator)
      .Add("lightSource", lightSource)
      .Add("shadowStrength", shadowStrength)
      .Add("currentLightColor", currentLightColor)
      .Add("currentEnvColor", currentEnvColor)
      .Add("currentSkyBoxColor", currentSkyBoxColor);
  fields.Action("OnGoNite", this, &DayNiteController::OnGoNite);
  fields.Action("OnGoDay", this, &DayNiteController::OnGoDay);
}

void DayNiteController::OnCreate() {
  MonoSingleton<DayNiteController>::OnCreate();
  // The static value is taken once and kept for later controllers, since Apply overwrites the
  // ambient light as the day runs. A red below 0.01 stands for not taken yet: once a first scene's
  // red of 0.4 is stored, a later controller keeps 0.4 whatever the settings hold by then.
  if (s_GlobalAmbient.r < 0.01f) s_GlobalAmbient = engine::RenderSettings::Current().ambientLight;
}

void DayNiteController::OnFirstFrame() {
  engine::RenderSettings::Current().ambientLight = s_GlobalAmbient;
  SetBuildingLightOn(false);
  // The regions are global values, which the night of an earlier city scene may have left lit.
  m_RegionCenter.fill({0, 0});
  SetRegions(0);
  engine::SceneObject* sky = GetScene().Find(kSkyObject);
  if (NoDay()) {
    if (sky) sky->SetActive(false);
    Object().SetActive(false);
    return;
  }
  if (CityManager* city = CityManager::Instance()) {
    if (!lightSource) lightSource = city->MainLight;
    if (!skyCamera) skyCamera = city->SceneCam;
  }
  if (!skyboxMaterial && sky) {
    if (auto* renderer = sky->GetComponent<engine::Renderer>()) skyboxMaterial = renderer->SharedMaterial();
  }
  // The sky fills whatever the town and the sea leave open, so it is the camera's clear colour: a plane
  // under the sea would cost a software rasteriser a depth test over the whole screen each frame.
  if (skyCamera) m_SkyColor = skyCamera->BackgroundColor();
  if (!dayCycleAnimator) dayCycleAnimator = GetComponent<engine::Animation>();
  const TutorialManager* tutorial = TutorialManager::Instance();
  // The step is read once, at the first frame. Step 34, or no tutorial manager at all, leaves the
  // clip at speed 0; step 35 and later run it at 0.25.
  const bool dayGoesRound = tutorial && tutorial->CurStep() >= kDayStartStep;
  SetDayCycleSpeed(dayGoesRound ? DEFAULT_ANIMATOR_SPEED : 0);
  InitLightPole();
  UpdateLightPole();
  SetBuildingLightOn(false);
  TurnOnLightPole(false);
}

void DayNiteController::OnLateFrame() {
  // A pause also holds the window sweep and the region growth: regions that had grown for 2
  // seconds stay at 24 units until ResumeChange.
  if (bPauseChange) return;
  Apply();
  if (m_BuildingLightOn) {
    float control = m_BuildingLightControl + GetTime().DeltaTime() * kBuildingLightSweep;
    if (control > 1) control = 0;
    SetBuildingLightControl(control);
  }
  UpdateLightPole();
}

void DayNiteController::Apply() {
  if (lightSource) {
    lightSource->SetColor(currentLightColor);
    lightSource->Object().SetRotation(Object().Rotation());
    shadowStrength = std::clamp(shadowStrength, 0.0f, 1.0f);
    lightSource->SetShadowStrength(shadowStrength);
  }
  engine::RenderSettings::Current().ambientLight = currentEnvColor;
  if (skyboxMaterial) skyboxMaterial->SetColor(kSkyTint, currentSkyBoxColor);
  if (skyCamera) {
    const engine::Color& tint = currentSkyBoxColor;
    // Tinted from the stored colour, not from the current background, which already carries the
    // last tint. A channel of 0.8 under a tint of 0.5 stays at 0.4, where tinting the background
    // again would give 0.2 a frame later.
    skyCamera->SetBackgroundColor(
        engine::Color(m_SkyColor.r * tint.r, m_SkyColor.g * tint.g, m_SkyColor.b * tint.b, m_SkyColor.a));
  }
}

void DayNiteController::SetDayCycleSpeed(float speed) {
  m_DayCycleSpeed = speed;
  if (dayCycleAnimator) dayCycleAnimator->SetSpeed(speed);
}

void DayNiteController::SetBuildingLightOn(bool on) {
  // The sweep value is left alone, so a new night goes on from where the last one stopped.
  m_BuildingLightOn = on;
  engine::Shader::SetGlobalFloat(kBuildingLightOn, on ? 1.0f : 0.0f);
  engine::Shader::SetGlobalColor(kBuildingLightColor, kBuildingLightColorValue);
}

void DayNiteController::SetBuildingLightControl(float value) {
  m_BuildingLightControl = value;
  engine::Shader::SetGlobalFloat(kBuildingLightControl, value);
}

void DayNiteController::OnGoNite() {
  SetBuildingLightOn(true);
  TurnOnLightPole(true);
}

void DayNiteController::OnGoDay() {
  SetBuildingLightOn(false);
  TurnOnLightPole(false);
}

void DayNiteController::PauseChange() {
  bPauseChange = true;
  engine::RenderSettings::Current().ambientLight = kPausedAmbient;
}

void DayNiteController::ResumeChange() {
  bPauseChange = false;
  // Only the ambient light was replaced by the pause, so only it is put back here; the other
  // values follow at the next OnLateFrame.
  engine::RenderSettings::Current().ambientLight = currentEnvColor;
}

void DayNiteController::TurnOnLightPole(bool on) {
  // Kept for road tiles made later, whose street light reads it on its first frame; the walk below
  // switches the tiles it finds now.
  m_LightPoleOn = on;
  SovoRoadManager::instance().ProcessRoad([on](SovoRoad& tile) {
    if (on) {
      TurnOnLightPole(tile);
    } else {
      TurnOffLightPole(tile);
    }
  });
  ChangeFSMState(on ? eLightPoleState::LightOffToOn : eLightPoleState::LightOff);
}

void DayNiteController::TurnOnLightPole(SovoRoad& tile) {
  if (::LightPoleController* pole = tile.LightPoleController()) pole->TurnOn(true);
}

void DayNiteController::TurnOffLightPole(SovoRoad& tile) {
  if (::LightPoleController* pole = tile.LightPoleController()) pole->TurnOn(false);
}

void DayNiteController::InitLightPole() {
  m_LightPoleFSM = std::make_unique<LightPoleFSM>();
  m_LightPoleFSM->AddState(eLightPoleState::LightOff, std::make_shared<LightPoleState_Off>(*this));
  m_LightPoleFSM->AddState(eLightPoleState::LightOffToOn, std::make_shared<LightPoleState_OffToOn>(*this));
  m_LightPoleFSM->AddState(eLightPoleState::LightOn, std::make_shared<LightPoleState_On>(*this));
  ChangeFSMState(eLightPoleState::LightOff);
}

void DayNiteController::UpdateLightPole() {
  if (m_LightPoleFSM) m_LightPoleFSM->Update();
}

void DayNiteController::ChangeFSMState(eLightPoleState state) {
  if (!m_LightPoleFSM) return;
  m_LightPoleFSM->ChangeState(state);
  m_LightPoleFSM->Update();
}

DayNiteController::eLightPoleState DayNiteController::LightPoleStateName() const {
  const LightPoleFSM::SovoState* state = m_LightPoleFSM ? m_LightPoleFSM->CurState() : nullptr;
  return state ? state->mStateName : eLightPoleState::LightOff;
}

engine::Color DayNiteController::RegionRect(engine::Vec2 centre, float halfSize) {
  // The colour serves as four plain floats: centre (10, 20) with half size 60 gives (-50, -40, 70,
  // 80). Half size 0 makes both corners equal, which leaves no area.
  return {centre.x - halfSize, centre.y - halfSize, centre.x + halfSize, centre.y + halfSize};
}

void DayNiteController::SetRegions(float halfSize) {
  for (int i = 0; i < kRegionCount; ++i)
    engine::Shader::SetGlobalColor(kRegionNames[i], RegionRect(RegionCenter(i), halfSize));
}

void DayNiteController::LightPoleState_Off::EnterState() {
  m_Controller->SetRegions(0);
}

void DayNiteController::LightPoleState_OffToOn::EnterState() {
  m_Length = 0;
  // Region 0 starts at the origin and the others far out, so a city without power buildings still
  // lights one region round its origin. With two power buildings, regions 0 and 1 move to them
  // while 2 and 3 stay away.
  m_Controller->SetRegionCenter(0, {0, 0});
  for (int i = 1; i < kRegionCount; ++i)
    m_Controller->SetRegionCenter(i, kFarAway);
  int next = 0;
  for (BuildingHandler* power :
       BuildingHandlerManager::instance().GetOneTypeOfBuildingList(eBuildingType::Power, false)) {
    if (next == kRegionCount) break;
    const engine::Vec3 at = power->Object().Position();
    m_Controller->SetRegionCenter(next++, {at.x, at.z});
  }
}

void DayNiteController::LightPoleState_OffToOn::UpdateState() {
  // Growth is 60 / 5 = 12 units a second, so a frame of 0.1 seconds adds 1.2 to the half size.
  m_Length += m_Controller->GetTime().DeltaTime() * REGION_MAX / DURATION;
  if (m_Length >= REGION_MAX) {
    m_Length = REGION_MAX;
    m_Fsm->ChangeState(eLightPoleState::LightOn);
  }
  // Also written in the frame that reaches full size, since LightOn writes nothing itself; without
  // it the regions would keep the previous frame's size.
  m_Controller->SetRegions(m_Length);
}
