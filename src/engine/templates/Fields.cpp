/*
 * Reads field values from text and finds fields and actions by name. Describe has a component list
 * its fields and actions; SetField, CallAction and the action reader build that list anew for each
 * call, search it and use the entry while the list is alive. Bad text throws std::invalid_argument
 * with the text quoted, whereas SetField and CallAction return false for an unknown name, leaving
 * the caller to decide. Cloning uses the same lists, walked in pairs by CopyDescribed.
 */
#include "engine/templates/Fields.h"

#include <cctype>
#include <charconv>

#include "engine/scene/Component.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"

namespace engine {

namespace detail {

namespace {

// The result is a view into the caller's text and lives no longer than that. The casts to unsigned
// char matter: isspace is undefined for negative values.
std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

int64_t ParseInteger(std::string_view text, int64_t min, int64_t max) {
  std::string_view trimmed = TrimSpace(text);
  // std::from_chars accepts neither leading spaces nor a plus sign, so both are taken off first.
  if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
  int64_t value = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // The end must be reached, or "12px" would pass as 12.
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) {
    throw std::invalid_argument(Quoted(text) + " is not a whole number");
  }
  if (value < min || value > max) {
    throw std::invalid_argument(Quoted(text) + " is out of range (" + std::to_string(min) + " to " +
                                std::to_string(max) + ")");
  }
  return value;
}

double ParseReal(std::string_view text) {
  std::string_view trimmed = TrimSpace(text);
  if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // from_chars also reads "inf" and "nan"; the finite test turns them away.
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size() ||
      !std::isfinite(value)) {
    throw std::invalid_argument(Quoted(text) + " is not a number");
  }
  return value;
}

// Case doesn't matter, so "Yes" and "TRUE" count as true. Empty text is an error, not false.
bool ParseFlag(std::string_view text) {
  std::string lower;
  for (char c : TrimSpace(text))
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true" || lower == "1" || lower == "yes") return true;
  if (lower == "false" || lower == "0" || lower == "no") return false;
  throw std::invalid_argument(Quoted(text) + " is not true or false");
}

// Any run of spaces and commas is one separator, so "1, 2 3" gives three numbers. Numbers are
// written to out as they are read, so after a throw it may be partly filled.
void ParseFloats(std::string_view text, float* out, int count) {
  int found = 0;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ','))
      ++at;
    if (at >= text.size()) break;
    size_t end = at;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != ',')
      ++end;
    if (found == count) break;
    out[found++] = static_cast<float>(ParseReal(text.substr(at, end - at)));
    at = end;
    if (found == count) {
      // Separators at the end are allowed, but a further number is not: "1 2 3 4" for a count of 3
      // makes found 4 and fails the test below.
      while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ','))
        ++at;
      if (at < text.size()) ++found;  // one too many
      break;
    }
  }
  if (found != count) {
    throw std::invalid_argument(Quoted(text) + " is not " + std::to_string(count) + " numbers");
  }
}

// Unlike ParseFloats, it keeps empty pieces: "a,,b" gives three, the middle one empty, and "a,"
// gives two. The pieces are views into the caller's text.
std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> pieces;
  // Without this, blank text would come out as a list of one empty piece.
  if (TrimSpace(text).empty()) return pieces;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    pieces.push_back(
        TrimSpace(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return pieces;
}

void ThrowNotText(const char* kind) {
  throw std::invalid_argument(std::string("a ") + kind + " is not set from text");
}

void ThrowNotMember(std::string_view text) {
  throw std::invalid_argument(Quoted(text) + " is not a member of the enumeration");
}

void ThrowNoComponent(SceneObject& object, const std::type_info& type) {
  throw std::invalid_argument(object.Path() + " has no " + TypeNameOf(type) + " component");
}

// Pairs fields by position, and copies only where both the operations and the name agree. If the
// target lists a, b and the source a, c, b, then a is copied, b meets c and is skipped, and the
// last b is never looked at. Equal operations mean equal types, which the untyped copy depends on.
void CopyDescribed(Fields& to, Fields& from, const CloneMap& map) {
  const auto& target = to.All();
  const auto& source = from.All();
  for (size_t i = 0; i < target.size() && i < source.size(); ++i) {
    if (target[i].ops != source[i].ops || target[i].name != source[i].name) continue;
    target[i].ops->copy(target[i].address, source[i].address, map);
  }
}

}  // namespace detail

// The first match wins when a name is listed twice. The pointer leads into this Fields object, so
// it must not outlive it.
const Fields::Field* Fields::Find(std::string_view name) const {
  for (const Field& field : m_Fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

const Fields::ActionEntry* Fields::FindAction(std::string_view name) const {
  for (const ActionEntry& action : m_Actions) {
    if (action.name == name) return &action;
  }
  return nullptr;
}

Fields Describe(Component& component) {
  Fields fields;
  component.Describe(fields);
  return fields;
}

// False means only that the name is unknown; whatever the action itself throws passes through to
// the caller.
bool CallAction(Component& component, std::string_view name, std::string_view argument) {
  Fields fields = Describe(component);
  const Fields::ActionEntry* action = fields.FindAction(name);
  if (!action) return false;
  action->call(argument);
  return true;
}

bool SetField(Component& component, std::string_view name, std::string_view text,
              const FieldContext& context) {
  Fields fields = Describe(component);
  const Fields::Field* field = fields.Find(name);
  if (!field) return false;
  // Writes straight into the component, through the address it gave in Describe.
  field->ops->parse(field->address, text, context);
  return true;
}

void FieldTraits<Color>::Parse(Color& value, std::string_view text, const FieldContext&) {
  std::string_view trimmed = detail::TrimSpace(text);
  if (!trimmed.empty() && trimmed.front() == '#') {
    std::string_view hex = trimmed.substr(1);
    uint32_t bits = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    // Checks the length as well as the digits, since from_chars would read "#FFF" happily as a
    // number.
    if ((hex.size() != 6 && hex.size() != 8) || error != std::errc() || end != hex.data() + hex.size()) {
      throw std::invalid_argument(detail::Quoted(text) + " is not a colour (#RRGGBB or #RRGGBBAA)");
    }
    // With eight digits the lowest byte is the alpha: "#FF800080" splits into 0xFF8000 and 0x80,
    // an alpha of 128/255 or about 0.5.
    value =
        hex.size() == 6 ? Color::Hex(bits) : Color::Hex(bits >> 8, static_cast<float>(bits & 0xFF) / 255.0f);
    return;
  }
  // Read into a local array, so a failure partway leaves the colour as it was.
  float channels[4];
  detail::ParseFloats(trimmed, channels, 4);
  value = {channels[0], channels[1], channels[2], channels[3]};
}

Action::Action(Ref<Component> target, std::string name, std::string argument)
    : m_Target(std::move(target)), m_Name(std::move(name)), m_Argument(std::move(argument)) {}

void Action::Invoke() const {
  // A callback takes precedence over a named target.
  if (m_Callback) {
    m_Callback();
    return;
  }
  Component* target = m_Target.Get();
  // An action that was never set, or whose target no longer resolves, does nothing.
  if (!target || m_Name.empty()) return;
  if (!CallAction(*target, m_Name, m_Argument)) {
    LogError("{} on {} has no action {}", target->Type().name, target->Object().Path(), m_Name);
  }
}

void FieldTraits<Action>::Parse(Action& value, std::string_view text, const FieldContext& context) {
  std::string_view call = detail::TrimSpace(text);
  if (call.empty()) {
    value = Action();
    return;
  }
  std::string_view name = call;
  std::string_view argument;
  bool hasArgument = false;
  if (size_t open = call.find('('); open != std::string_view::npos) {
    if (call.back() != ')') throw std::invalid_argument(detail::Quoted(text) + " is not an action call");
    name = detail::TrimSpace(call.substr(0, open));
    // For "Open(3)" the bracket is at 4 and the size is 7, so one character from position 5 is
    // taken: "3". "Open()" gives an empty argument but still counts as having one.
    argument = detail::TrimSpace(call.substr(open + 1, call.size() - open - 2));
    hasArgument = true;
  }
  if (!context.object)
    throw std::invalid_argument("the action " + detail::Quoted(name) + " has no object to look from");
  // Goes from the element's own object up to the root, and through each object's components in
  // order.
  for (SceneObject* object = context.object; object; object = object->Parent()) {
    for (Component* component : object->Components()) {
      Fields fields = Describe(*component);
      const Fields::ActionEntry* action = fields.FindAction(name);
      if (!action) continue;
      // The nearest component with the name decides. A mismatch in arguments is an error and
      // doesn't send the search further up.
      if (action->takesArgument != hasArgument) {
        throw std::invalid_argument("the action " + detail::Quoted(name) + " of " + component->Type().name +
                                    (action->takesArgument ? " needs an argument" : " takes no argument"));
      }
      // Read the argument now, so that a bad one fails with the template's file and line.
      if (hasArgument) action->checkArgument(argument);
      value = Action(Ref<Component>(component), std::string(name), std::string(argument));
      return;
    }
  }
  throw std::invalid_argument("no enclosing component has an action " + detail::Quoted(name));
}

void FieldTraits<Action>::Copy(Action& to, const Action& from, const CloneMap& map) {
  // Assigns everything first, name, argument and callback included, then replaces only the target
  // with its counterpart from the map.
  to = from;
  to.m_Target = map.Map(from.m_Target);
}

void FieldTraits<TemplateRef>::Parse(TemplateRef& value, std::string_view text, const FieldContext& context) {
  std::string name(detail::TrimSpace(text));
  // Empty text is accepted and leaves the name empty. With no library in the context, the name is
  // stored unchecked.
  if (!name.empty() && context.templates && !context.templates->Has(name)) {
    throw std::invalid_argument("there is no template " + detail::Quoted(name));
  }
  value = TemplateRef(std::move(name));
}

}  // namespace engine
