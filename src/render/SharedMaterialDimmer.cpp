/*
 * Fades the main light and the ambient colour between full and reduced strength by scaling
 * recorded values. The setters only choose a direction; Update advances the progress and passes a
 * brightness factor to Dim, which fetches lights and cameras from the city scene when one is
 * missing. UnDim writes the recorded values back unscaled, both at the end of a fade and on
 * Release.
 */
#include "render/SharedMaterialDimmer.h"

#include <algorithm>

#include "city/scene/CityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/SovoLayerManager.h"

SharedMaterialDimmer& SharedMaterialDimmer::instance() {
  static SharedMaterialDimmer s_Instance;
  return s_Instance;
}

// Asking for the mode already running leaves the progress alone, so a repeated request does not
// restart the fade.
void SharedMaterialDimmer::ChangeMode(eMode mode) {
  // A transition that turns back starts from where the other one stood.
  if (m_Mode == eMode::Idle) {
    m_AnimPercent = 0;
  } else if (m_Mode == eMode::UnDim && mode == eMode::Dim) {
    // Progress counts towards the current mode's goal, so reversing it keeps the brightness: 0.4
    // into dimming is 0.6 lit, and undimming resumes at 0.6.
    m_AnimPercent = 1 - m_AnimPercent;
  } else if (m_Mode == eMode::Dim && mode == eMode::UnDim) {
    m_AnimPercent = 1 - m_AnimPercent;
  }
  m_Mode = mode;
}

void SharedMaterialDimmer::SetToDimMode() {
  ChangeMode(eMode::Dim);
  // The list is emptied at every mode switch; a second add of the same dimmer is ignored.
  m_Ticking = true;
  ATBattleTicker::AddTickable(*this);
}

void SharedMaterialDimmer::SetToUnDimMode() {
  ChangeMode(eMode::UnDim);
}

void SharedMaterialDimmer::SetMode(eMode neoMode) {
  ChangeMode(neoMode);
}

void SharedMaterialDimmer::Update() {
  // Without a current scene there is no clock to read, and the fade waits.
  if (engine::Scene::HasCurrent()) Update(engine::Scene::Current().GetTime().UnscaledDeltaTime());
}

void SharedMaterialDimmer::Update(float deltaTime) {
  if (m_Mode == eMode::Idle) return;
  if (m_AnimPercent < 1) {
    // Clamping makes a long frame end exactly at the goal. With 0.05 s from the start of dimming,
    // progress is 0.5 and the factor 0.3 + 0.7 * 0.5 = 0.65.
    m_AnimPercent = std::clamp(m_AnimPercent + deltaTime / DIM_TIME, 0.0f, 1.0f);
    float lit = m_Mode == eMode::UnDim ? m_AnimPercent : 1 - m_AnimPercent;
    Dim(DIM_INTENSITY + (1 - DIM_INTENSITY) * lit);
  }
  // A finished dim stays in Dim mode at progress 1 and writes nothing more; only a finished undim
  // goes idle.
  if (m_AnimPercent >= 1 && m_Mode == eMode::UnDim) {
    m_Mode = eMode::Idle;
    UnDim();
  }
}

void SharedMaterialDimmer::Dim(float dim) {
  // The second check is needed because Construct gives up without a city, and the city may lack a
  // light or camera.
  if (AnythingUninitialized()) Construct();
  if (AnythingUninitialized()) {
    engine::LogError("DimmingManager Not Initialized");
    return;
  }
  // Scales the recorded intensity, not the current one, so calls on successive frames do not
  // compound.
  m_MainDiffuse->SetIntensity(m_DiffuseIntensity * dim);
  engine::RenderSettings::Current().ambientLight = m_AmbientColor * dim;
  // The highlight camera draws the highlighted units and buildings over the dimmed scene; the ambient colour
  // is the scene's, so it keeps the recorded one for them.
  m_HighLightCamera->SetOwnAmbient(m_AmbientColor);
}

void SharedMaterialDimmer::UnDim() {
  if (AnythingUninitialized()) return;
  m_MainDiffuse->SetIntensity(m_DiffuseIntensity);
  engine::RenderSettings::Current().ambientLight = m_AmbientColor;
  m_HighLightCamera->SetOwnAmbient(std::nullopt);
}

void SharedMaterialDimmer::Release() {
  if (m_Mode == eMode::Idle) return;
  m_Mode = eMode::Idle;
  m_AnimPercent = 0;
  UnDim();
}

bool SharedMaterialDimmer::AnythingUninitialized() const {
  // The highlight light is not among the requirements; dimming works without it.
  return !m_HasHighLightList || !m_MainDiffuse || !m_HighLightCamera || !m_MainCamera;
}

void SharedMaterialDimmer::Construct() {
  CityManager* city = CityManager::Instance();
  if (!city) return;
  Construct(city->MainLight.Get(), city->HighLight.Get(), city->SceneCam.Get(), city->HighlightCam.Get());
}

void SharedMaterialDimmer::Construct(engine::Light* mainLight, engine::Light* highLight,
                                     engine::Camera* sceneCam, engine::Camera* highlightCam) {
  m_HasHighLightList = true;
  m_MainDiffuse = mainLight;
  if (highLight) m_HighLightDiffuse.emplace_back(highLight);
  m_MainCamera = sceneCam;
  m_HighLightCamera = highlightCam;
  if (mainLight) m_DiffuseIntensity = mainLight->Intensity();
  // These readings become what UnDim restores, so the scene must be at full brightness here.
  m_AmbientColor = engine::RenderSettings::Current().ambientLight;

  // Highlighted units and buildings stay bright because only the highlight lights reach their layers.
  SovoLayerManager& layers = SovoLayerManager::Instance();
  // The main light may share no bit with either mask, while each highlight light must cover all of
  // it. A mismatch is only logged.
  for (int mask : {layers.HighLightedUnitLayerMask(), layers.HighLightedBuildingLayerMask()}) {
    uint32_t bits = static_cast<uint32_t>(mask);
    if (mainLight && (mainLight->CullingMask() & bits) != 0) engine::LogError("Dim Ambient Light Error");
    for (const engine::Ref<engine::Light>& light : m_HighLightDiffuse) {
      if (light && (light->CullingMask() & bits) != bits) engine::LogError("Dim Ambient Light Error");
    }
  }
}
