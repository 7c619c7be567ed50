/*
 * Builds materials and reads their values. A lookup tries the material's own values first and then
 * the shader's defaults, so a changed default shows in every material that has not set that
 * property. The constructor and SetShader both refuse null, which lets lookups use the shader
 * unchecked.
 */
#include "engine/graphics/Material.h"

#include <stdexcept>

#include "engine/graphics/Texture.h"

namespace engine {
namespace {

uint32_t s_NextMaterialId = 1;

}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : m_Shader(std::move(shader)), m_Name(std::move(name)), m_Id(s_NextMaterialId++) {
  // The message reads the members, since both parameters have been moved from by now.
  if (!m_Shader) throw std::invalid_argument("material '" + m_Name + "' needs a shader");
}

// The copy shares the shader and any textures but takes its own id, so changing its values leaves
// the first material alone.
Material::Material(const Material& other)
    : m_Shader(other.m_Shader),
      m_Name(other.m_Name),
      m_Values(other.m_Values),
      m_Queue(other.m_Queue),
      m_Id(s_NextMaterialId++) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
  std::shared_ptr<Shader> shader = Shader::Find(shaderName);
  if (!shader) throw std::invalid_argument("no shader named '" + std::string(shaderName) + "'");
  return std::make_shared<Material>(std::move(shader), std::move(name));
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  if (!shader) throw std::invalid_argument("material '" + m_Name + "': a null shader");
  m_Shader = std::move(shader);
}

bool Material::HasProperty(std::string_view name) const {
  return m_Values.Has(name) || m_Shader->Desc().properties.Has(name);
}

// The pointer leads into the material's or the shader's own storage, so it is for reading at once,
// not for keeping.
const ShaderValue* Material::Find(std::string_view name) const {
  if (const ShaderValue* own = m_Values.Find(name)) return own;
  return m_Shader->Desc().properties.Find(name);
}

float Material::GetFloat(std::string_view name) const {
  const ShaderValue* value = Find(name);
  return value ? std::get<float>(*value) : 0.0f;
}

Color Material::GetColor(std::string_view name) const {
  const ShaderValue* value = Find(name);
  return value ? std::get<Color>(*value) : Color::White();
}

glm::vec4 Material::GetVector(std::string_view name) const {
  const ShaderValue* value = Find(name);
  return value ? std::get<glm::vec4>(*value) : glm::vec4(0);
}

namespace {

std::string ScaleOffsetName(std::string_view texture) {
  return std::string(texture) + "_ST";
}

}  // namespace

// Offsets sit in z and w, after the scale; a value of another type reads as no offset here instead
// of throwing.
glm::vec2 Material::GetTextureOffset(std::string_view name) const {
  const ShaderValue* value = Find(ScaleOffsetName(name));
  if (!value || !std::holds_alternative<glm::vec4>(*value)) return glm::vec2(0);
  glm::vec4 st = std::get<glm::vec4>(*value);
  return {st.z, st.w};
}

// Keeps the scale already there, or 1 when there is none: (2, 2, 0, 0) with offset (0.5, 0)
// becomes (2, 2, 0.5, 0). A scale from the shader's defaults is thereby copied into this material.
void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
  std::string key = ScaleOffsetName(name);
  const ShaderValue* value = Find(key);
  glm::vec4 st = value && std::holds_alternative<glm::vec4>(*value) ? std::get<glm::vec4>(*value)
                                                                    : glm::vec4(1, 1, 0, 0);
  SetVector(key, {st.x, st.y, offset.x, offset.y});
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  const ShaderValue* value = Find(name);
  return value ? std::get<std::shared_ptr<Texture>>(*value) : nullptr;
}

}  // namespace engine
