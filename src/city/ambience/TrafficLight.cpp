/*
 * Turns a phase number shared by all junctions into the one direction of travel that is green
 * here, for the lamps and for traffic that asks. OnCreate maps lamps to directions, ReAlignTRoad
 * replaces that mapping for a T, and the first frame hands the light to the manager, which then
 * drives it through SetGreenLight. The uid and the mapping should be settled by then, because the
 * manager dresses the lamps by them when the light is added.
 */
#include "city/ambience/TrafficLight.h"

#include "app/modes/Bootstrap.h"
#include "city/ambience/TrafficLightManager.h"
#include "engine/templates/Fields.h"

TORV_COMPONENT(TrafficLight);

void TrafficLight::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("GreenTex", GreenTex).Add("RedTex", RedTex);
  fields.Add("LightsU", LightsU).Add("LightsL", LightsL).Add("LightsD", LightsD).Add("LightsR", LightsR);
}

void TrafficLight::OnCreate() {
  // The mapping stays empty on this path, so the light count is 0 and the manager turns the light
  // away.
  if (Bootstrap::sCurrentMode == eGameMode::Battle) {
    for (Lamps* lamps : {&LightsU, &LightsL, &LightsD, &LightsR}) {
      for (engine::Ref<engine::SceneObject>& lamp : *lamps) {
        if (lamp) lamp->SetActive(false);
      }
    }
    SetEnabled(false);
    return;
  }
  // The crossing's mapping; a T's tile maps its lamps anew for the cell.
  m_Lights = {{0, LightsU}, {1, LightsL}, {2, LightsD}, {3, LightsR}};
  m_LightIndex = {eDirection::UP, eDirection::LEFT, eDirection::DOWN, eDirection::RIGHT};
}

void TrafficLight::OnFirstFrame() {
  if (TrafficLightManager* manager = TrafficLightManager::Instance()) manager->AddTrafficLight(*this);
}

void TrafficLight::ReAlignTRoad(const RoadFlag& flag) {
  if (m_Lights.empty()) return;
  using D = eDirection;
  // With no road below, nothing travels up through the cell, so key 0 has no lamps and three
  // phases remain.
  if (!flag.DirDown()) {
    m_Lights = {{1, LightsU}, {2, LightsL}, {3, LightsD}};
    m_LightIndex = {D::LEFT, D::DOWN, D::RIGHT};
  } else if (!flag.DirRight()) {
    m_Lights = {{0, LightsD}, {2, LightsU}, {3, LightsL}};
    m_LightIndex = {D::UP, D::DOWN, D::RIGHT};
  } else if (!flag.DirUp()) {
    m_Lights = {{0, LightsL}, {1, LightsD}, {3, LightsU}};
    m_LightIndex = {D::UP, D::LEFT, D::RIGHT};
  } else if (!flag.DirLeft()) {
    m_Lights = {{0, LightsU}, {1, LightsL}, {2, LightsD}};
    m_LightIndex = {D::UP, D::LEFT, D::DOWN};
  }
  // All four sides joined: the mapping stays.
}

// With three directions, uid 5 and phase 2 give 7 % 3 = 1, the second entry; uid -4 and phase 0
// give -1, which is lifted to 2.
eDirection TrafficLight::GreenDirection(int32_t phase) const {
  if (m_LightIndex.empty()) return eDirection::NONE;
  const int32_t count = static_cast<int32_t>(m_LightIndex.size());
  // A uid or phase below nought still picks a direction.
  const int32_t at = ((phase + m_RoadUId) % count + count) % count;
  return m_LightIndex[static_cast<size_t>(at)];
}

void TrafficLight::SetGreenLight(int32_t phase) {
  const int32_t green = static_cast<int32_t>(GreenDirection(phase));
  for (int32_t k = 0; k < 4; ++k)
    m_LightStatus[static_cast<size_t>(k)] = green == k + 1;
}

const TrafficLight::Lamps& TrafficLight::GetLightObject(int32_t phase) const {
  // Static, because the method returns a reference that must outlive the call.
  static const Lamps kNone;
  const eDirection green = GreenDirection(phase);
  if (green == eDirection::NONE) return kNone;
  auto found = m_Lights.find(static_cast<int32_t>(green) - 1);
  return found == m_Lights.end() ? kNone : found->second;
}

bool TrafficLight::IsGreenLight(eDirection dir) const {
  const int32_t index = static_cast<int32_t>(dir) - 1;
  if (index < 0 || index > 3) return false;
  return m_LightStatus[static_cast<size_t>(index)];
}
