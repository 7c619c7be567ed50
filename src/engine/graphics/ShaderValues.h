#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/Color.h"

namespace engine {

class Texture;

using ShaderValue = std::variant<float, Color, glm::vec4, glm::mat4, std::shared_ptr<Texture>>;

// Named values for a shader, in the order they were first set. Few enough per material that a walk beats a
// map.
class ShaderValues {
 public:
  const ShaderValue* Find(std::string_view name) const;
  void Set(std::string_view name, ShaderValue value);
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const std::vector<std::pair<std::string, ShaderValue>>& All() const { return m_Values; }
  bool operator==(const ShaderValues&) const = default;

 private:
  std::vector<std::pair<std::string, ShaderValue>> m_Values;
};

}  // namespace engine
