#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

// The resources packaged with the client (templates, the theme, effects, archives shipped inside), by path
// relative to the package: "effects/SelectedEffect.xml". Paths use "/" and never leave the package: one
// with "..", a backslash or a control character finds nothing.
class Resources : public Service {
 public:
  virtual bool Exists(std::string_view path) const = 0;
  virtual std::optional<std::string> Read(std::string_view path) const = 0;
  // The files directly inside a folder of the package ("" for its top), sorted by name.
  virtual std::vector<std::string> List(std::string_view folder) const = 0;
};

// Whether a relative path stays inside the folder it is taken from: not empty, no leading "/", no empty,
// "." or ".." part, no backslash, no control character.
bool IsSafeRelativePath(std::string_view path);

}  // namespace engine
