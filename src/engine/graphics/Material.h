#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/graphics/Shader.h"
#include "engine/graphics/ShaderValues.h"

#include <glm/vec2.hpp>

namespace engine {

class Texture;

// A shader with values for its properties. Renderers share materials; a renderer that asks for its own copy
// gets one named "<name> (Instance)" (see Renderer::GetMaterial).
class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader, std::string name = "Material");
  // Finds the shader by name; throws when there is none.
  static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = "Material");
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  uint32_t Id() const { return m_Id; }

  const std::shared_ptr<Shader>& GetShader() const { return m_Shader; }
  // Null is refused: a material always has a shader.
  void SetShader(std::shared_ptr<Shader> shader);

  // The shader's queue unless set here.
  int RenderQueue() const { return m_Queue ? *m_Queue : m_Shader->Queue(); }
  void SetRenderQueue(std::optional<int> queue) { m_Queue = queue; }
  bool Transparent() const { return RenderQueue() >= RenderQueue::kTransparent; }

  // True when the shader declares the property or this material set it.
  bool HasProperty(std::string_view name) const;
  // The material's value, else the shader's default; throws std::bad_variant_access on a value of another
  // type.
  const ShaderValue* Find(std::string_view name) const;

  void SetFloat(std::string_view name, float value) { m_Values.Set(name, value); }
  void SetColor(std::string_view name, Color value) { m_Values.Set(name, value); }
  void SetVector(std::string_view name, glm::vec4 value) { m_Values.Set(name, value); }
  void SetMatrix(std::string_view name, const glm::mat4& value) { m_Values.Set(name, value); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    m_Values.Set(name, std::move(texture));
  }

  // Absent properties read as 0, white, zero and null.
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  glm::vec4 GetVector(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;

  Color MainColor() const { return GetColor("_Color"); }
  void SetMainColor(Color color) { SetColor("_Color", color); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  // A texture's offset, as "<name>_ST" holds it next to its scale.
  glm::vec2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, glm::vec2 offset);
  glm::vec2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(glm::vec2 offset) { SetTextureOffset("_MainTex", offset); }

  const ShaderValues& Values() const { return m_Values; }
  // True when the two draw exactly alike: one shader, one queue and the same values (a copy not yet changed).
  bool DrawsLike(const Material& other) const {
    return m_Shader == other.m_Shader && RenderQueue() == other.RenderQueue() && m_Values == other.m_Values;
  }

 private:
  std::shared_ptr<Shader> m_Shader;
  std::string m_Name;
  ShaderValues m_Values;
  std::optional<int> m_Queue;
  uint32_t m_Id;
};

}  // namespace engine
