#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine
class TrafficLight;

// Switches every traffic light of the own city together: a T lets one of its three directions of travel
// through at a time, a crossing one of its four, and each phase lasts 4 s.
//
// The lamps change colour by material: all T lamps share three materials and all crossing lamps four, one a
// phase index, and a lamp wears the material of the phase in which its direction is green. A phase change so
// recolours a handful of materials (and the batches drawn with them) however many junctions there are. The
// lamps' halos show only while the camera is low over the city.
class TrafficLightManager : public MonoSingleton<TrafficLightManager> {
 public:
  static constexpr float T_SWITCH_INTERVAL = 4.0f;
  static constexpr float C_SWITCH_INTERVAL = 4.0f;
  static constexpr int kTPhases = 3;
  static constexpr int kCPhases = 4;
  // Halos show while the main camera is lower than this.
  static constexpr float kHaloHeight = 10;
  static constexpr const char* kTMaterialName = "T_Traffic_Light_";
  static constexpr const char* kCMaterialName = "C_Traffic_Light_";
  static constexpr const char* kTHaloMaterialName = "T_Halo_Traffic_Light_";
  static constexpr const char* kCHaloMaterialName = "C_Halo_Traffic_Light_";
  // The renderers under a lamp whose objects carry this name draw its halo.
  static constexpr const char* kHaloObjectName = "halo";

  using Materials = std::vector<std::shared_ptr<engine::Material>>;

  void OnFrame() override;
  void OnDestroy() override;

  // Registers a light of the own city and puts the phase materials on its lamps.
  void AddTrafficLight(TrafficLight& light);
  // Shows or hides every halo, through the batches of the halo materials (combined or not, now and later);
  // false before the halo materials or the batch manager exist.
  bool ShowHalo(bool enabled);
  // Advance the T or the crossing phase by the frame's time.
  void UpdateT();
  void UpdateC();
  // Colours the list for the phase: the material at the phase's position green, the others red.
  void SetColor(const Materials& materials, int32_t phase, bool halo);

  int32_t TCount() const { return m_T_Count; }
  int32_t CCount() const { return m_C_Count; }
  bool HaloShown() const { return m_ShowHalo; }
  using Lights = std::vector<engine::Ref<TrafficLight>>;
  // The registered lights; one whose model has gone since leaves at the next phase change.
  const Lights& TLights() const { return m_T_TrafficLightList; }
  const Lights& CLights() const { return m_C_TrafficLightList; }
  const Materials& TMaterials() const { return m_T_Materials; }
  const Materials& CMaterials() const { return m_C_Materials; }
  const Materials& THaloMaterials() const { return m_T_Halo_Materials; }
  const Materials& CHaloMaterials() const { return m_C_Halo_Materials; }
  const std::shared_ptr<engine::Texture>& GreenTex() const { return m_GreenTex; }
  const std::shared_ptr<engine::Texture>& RedTex() const { return m_RedTex; }

 private:
  // Copies of the template, one a phase, named by the stem and the index and all red at first.
  static Materials MakeMaterials(const engine::Material& source, const char* stem, int count);
  // Adds the frame's time; at the interval moves the phase on for every light of the list.
  void Advance(Lights& lights, float& timer, float interval, int32_t& count, int phases,
               const Materials& lamps, const Materials& halos);

  Lights m_T_TrafficLightList;
  Lights m_C_TrafficLightList;
  int32_t m_T_Count = 0;
  int32_t m_C_Count = 0;
  Materials m_T_Materials;
  Materials m_C_Materials;
  Materials m_T_Halo_Materials;
  Materials m_C_Halo_Materials;
  float m_T_Timer = 0;
  float m_C_Timer = 0;
  std::shared_ptr<engine::Texture> m_GreenTex;
  std::shared_ptr<engine::Texture> m_RedTex;
  bool m_ShowHalo = true;
  // The last switch could not be made yet: it is tried again every frame.
  bool m_HaloPending = false;
};
