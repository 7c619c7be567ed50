/*
 * Keeps the table of shaders by name and the values global to all shaders. A shader here is a
 * description: a program, its draw states and its default properties. The table fills itself with
 * the built-in shaders the first time Find or Register needs it, and Register can then add to it
 * or replace entries.
 */
#include "engine/graphics/Shader.h"

#include <map>

#include "engine/graphics/Texture.h"

namespace engine {
namespace {

// Counts every Shader constructed, registered or not, so a replacement under an old name still has
// its own id.
uint32_t s_NextShaderId = 1;

ShaderValues& GlobalValues() {
  static ShaderValues s_Globals;
  return s_Globals;
}

ShaderValues CommonProperties() {
  ShaderValues values;
  values.Set("_Color", Color::White());
  // The property is present though it holds no texture, so Find returns a pointer to an empty
  // value rather than null.
  values.Set("_MainTex", std::shared_ptr<Texture>());
  values.Set("_MainTex_ST", glm::vec4(1, 1, 0, 0));  // texture scale (x, y) and offset (z, w)
  return values;
}

ShaderDesc Desc(ShaderProgram program, int queue, BlendMode blend, bool depthWrite, bool shadows,
                CullMode cull = CullMode::eBack) {
  ShaderDesc desc;
  desc.program = program;
  desc.queue = queue;
  desc.blend = blend;
  desc.depthWrite = depthWrite;
  desc.castsShadows = shadows;
  desc.cull = cull;
  desc.properties = CommonProperties();
  return desc;
}

std::map<std::string, std::shared_ptr<Shader>, std::less<>> BuiltIns() {
  using enum ShaderProgram;
  std::map<std::string, std::shared_ptr<Shader>, std::less<>> table;
  auto add = [&](std::string_view name, ShaderDesc desc) {
    table[std::string(name)] = std::make_shared<Shader>(std::string(name), std::move(desc));
  };
  namespace Q = RenderQueue;
  add(Shader::kLit, Desc(eLit, Q::kGeometry, BlendMode::eOpaque, true, true));
  // Transparent surfaces leave depth unwritten, so that they do not hide what is drawn behind them
  // later.
  add(Shader::kLitTransparent, Desc(eLit, Q::kTransparent, BlendMode::eAlpha, false, false));
  add(Shader::kUnlit, Desc(eUnlit, Q::kGeometry, BlendMode::eOpaque, true, true));
  add(Shader::kUnlitTransparent,
      Desc(eUnlit, Q::kTransparent, BlendMode::eAlpha, false, false, CullMode::eOff));
  add(Shader::kAdditive, Desc(eUnlit, Q::kTransparent, BlendMode::eAdditive, false, false, CullMode::eOff));
  // The canvas draws in its own order, so its shaders ignore depth.
  for (auto [name, program] : {std::pair{Shader::kUI, eUnlit}, std::pair{Shader::kUIGray, eGray}}) {
    ShaderDesc ui = Desc(program, Q::kTransparent, BlendMode::eAlpha, false, false, CullMode::eOff);
    ui.depthTest = false;
    add(name, std::move(ui));
  }
  add(Shader::kShadowOnly, Desc(eShadowOnly, Q::kGeometry, BlendMode::eOpaque, true, true));
  ShaderDesc grade = Desc(ePostGrade, Q::kOverlay, BlendMode::eOpaque, false, false, CullMode::eOff);
  grade.depthTest = false;
  grade.properties.Set("_Saturation", 1.0f);
  grade.properties.Set("_Vignette", 0.0f);
  add(Shader::kPostGrade, std::move(grade));
  return table;
}

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
  // BuiltIns fills a table of its own and must not call Register, which would enter this function
  // again while its static is still being made.
  static auto s_Registry = BuiltIns();
  return s_Registry;
}

}  // namespace

const ShaderValue* ShaderValues::Find(std::string_view name) const {
  // Names are searched in turn. The pointer returned leads into the list itself, so do not hold it
  // across a Set that may add a name.
  for (const auto& [key, value] : m_Values) {
    if (key == name) return &value;
  }
  return nullptr;
}

void ShaderValues::Set(std::string_view name, ShaderValue value) {
  // Replacing in place keeps one entry a name, at the position where it was first set.
  for (auto& [key, existing] : m_Values) {
    if (key == name) {
      existing = std::move(value);
      return;
    }
  }
  m_Values.emplace_back(std::string(name), std::move(value));
}

Shader::Shader(std::string name, ShaderDesc desc)
    : m_Name(std::move(name)), m_Desc(std::move(desc)), m_Id(s_NextShaderId++) {}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Register(std::string name, ShaderDesc desc) {
  auto shader = std::make_shared<Shader>(name, std::move(desc));
  // The name was copied into the shader above and can be moved only now. An existing entry is
  // replaced, while whoever holds the former shader keeps it alive and goes on using it.
  Registry()[std::move(name)] = shader;
  return shader;
}

void Shader::SetGlobal(std::string_view name, ShaderValue value) {
  GlobalValues().Set(name, std::move(value));
}

const ShaderValue* Shader::Global(std::string_view name) {
  return GlobalValues().Find(name);
}

const ShaderValues& Shader::Globals() {
  return GlobalValues();
}

}  // namespace engine
