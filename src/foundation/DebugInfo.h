#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

// Graphics toggles for judging the city's look and cost on a device: shader swaps, outline widths, a solid
// test texture, and hiding particles, weather, terrain and shadows. Each remembers what it changed so that
// the opposite call undoes it. Shaders are named as in the engine's shader library; a name it does not
// know changes nothing.
class DebugInfo : public engine::Component {
 public:
  static constexpr std::string_view kToonOutline = "Toon/Lit Outline";
  static constexpr std::string_view kToon = "Toon/Lit";
  static constexpr std::string_view kStandard = "Mobile/Diffuse";
  static constexpr std::string_view kUnlitTexture = "Custom_Unlit/Texture";

  void ChangeShaderForBuildingsAndRoads(std::string_view shaderName);
  void ChangeShaderForBuildings(std::string_view shaderName);
  void ChangeShaderForRoads(std::string_view shaderName);
  void ToonOutlineShader();
  void ToonShader();
  void StandardShader();
  void BuildingOutLineLength(float length);
  void ChangeShaderForTree(std::string_view shaderName);
  void ToonOutLineTreeShader() { ChangeShaderForTree(kToonOutline); }
  void ToonTreeShader() { ChangeShaderForTree(kToon); }
  void StandardTreeShader() { ChangeShaderForTree(kStandard); }
  void TreeOutlineLength(float length);
  void ChangeShaderForMonster(std::string_view shaderName);
  void EnableCityTime(bool b);
  void ShowUnhappy(bool show);
  // Every renderer outside the UI draws a solid pale green texture and casts and takes no shadows.
  void ReplaceTexture();
  // Every renderer outside the UI draws unlit and casts and takes no shadows.
  void ReplaceShader();

  // Shows or hides the parent object of every particle system; the parents are collected on first use.
  void ShowParticle(bool visible);
  void ShowWeather(bool visible);
  void ShowTerrain(bool visible);
  // Every renderer casts and receives shadows, or neither.
  void EnableShadow(bool _enabled);

 private:
  std::vector<engine::Ref<engine::SceneObject>> m_UnhappyList;
  std::vector<engine::Ref<engine::SceneObject>> particles;
  bool m_ParticlesCollected = false;
  engine::Ref<engine::SceneObject> weatherGO, go1, go2, go3;
  std::shared_ptr<engine::Texture> m_tex_solid;
};
