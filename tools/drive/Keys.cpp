/*
 * Looks a key's name up in a fixed table and returns the engine's key, or nothing for a name not
 * listed.
 */
#include "Keys.h"

#include <utility>

namespace drive {

std::optional<engine::Key> KeyByName(std::string_view name) {
  using engine::Key;
  // Names may share a key, as "Back" and "Escape" do, but each name should stand here once, since
  // the first match wins.
  static constexpr std::pair<std::string_view, Key> kKeys[] = {
      {"Escape", Key::eEscape},
      {"Back", Key::eEscape},
      {"Return", Key::eReturn},
      {"Enter", Key::eReturn},
      {"Backspace", Key::eBackspace},
      {"Delete", Key::eDelete},
      {"Tab", Key::eTab},
      {"Space", Key::eSpace},
      {"Left", Key::eLeft},
      {"Right", Key::eRight},
      {"Up", Key::eUp},
      {"Down", Key::eDown},
      {"Home", Key::eHome},
      {"End", Key::eEnd},
      {"PageUp", Key::ePageUp},
      {"PageDown", Key::ePageDown},
      {"Shift", Key::eShift},
      {"Control", Key::eControl},
      {"Alt", Key::eAlt},
      {"A", Key::eA},
      {"C", Key::eC},
      {"M", Key::eM},
      {"T", Key::eT},
      {"V", Key::eV},
      {"X", Key::eX},
      {"Z", Key::eZ},
      {"F1", Key::eF1},
      {"F12", Key::eF12},
  };
  // The match is exact, case included: "a" does not find "A".
  for (const auto& [keyName, key] : kKeys)
    if (keyName == name) return key;
  return std::nullopt;
}

}  // namespace drive
