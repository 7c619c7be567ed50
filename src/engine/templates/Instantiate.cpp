// Building scene objects from parsed templates: parameters, nested templates, slots, fields, binds and lists.

#include <algorithm>
#include <list>
#include <map>
#include <sstream>

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"

namespace engine {

namespace {

// Templates that use each other this deep are taken to use themselves.
constexpr int kMaxNesting = 32;
// Caps one element's own repeat; nested repeats multiply past it and meet kMaxObjects instead.
// With 400 inside 400, both counts pass here, yet the 160000 objects they ask for stop the build
// at 100000.
constexpr int kMaxRepeat = 10000;
// One instantiation makes at most this many objects, however repeats multiply.
constexpr int kMaxObjects = 100000;

// Declared ahead because Attribute and ParamValue point at the scope their text came from, while
// Scope in turn holds ParamValues.
struct Scope;

// An attribute after parameter substitution. Errors in it point at where its text was written: the use site
// that passed a parameter, not the template that used it.
struct Attribute {
  // A view into the template node's own attribute, so the parsed template must outlive the
  // expansion.
  std::string_view name;
  std::string value;
  const TemplateNode* node;
  const Scope* scope;
};

// The text is already substituted when it gets here and is not scanned for braces again. node and
// scope keep the place it was first written, even when it is handed on through several templates.
struct ParamValue {
  std::string text;
  const TemplateNode* node;
  const Scope* scope;
};

// One template being expanded: its parameter values and the use site's children for its <Children/>.
struct Scope {
  // Fallback values hold a pointer to the very scope that stores them, so a filled Scope must stay
  // at its address until its expansion is done.
  const Template* source = nullptr;
  std::map<std::string, ParamValue, std::less<>> values;
  // Null for a template instantiated from code, where a Children element then adds nothing.
  const std::vector<TemplateNode>* slot = nullptr;
  // The slot's nodes were written at the use site, so their parameters are looked up in this scope
  // and not in that of the template that places them.
  const Scope* slotScope = nullptr;
  // Mutable because scopes travel as const references, and BuildElement has to report back that it
  // placed the slot.
  mutable bool slotUsed = false;
};

// A layer of attributes that applies to one object: the element itself, then each use site around it.
struct Layer {
  // The element or use site the attributes stand on; its tag is the object's default name.
  const TemplateNode* node;
  const Scope* scope;
  std::vector<Attribute> attributes;
};

// The whole attribute name is compared, so "scale" means the transform even if a component has a
// field of that name, while a path such as "m_Box.scale" still reaches a field.
bool IsGeneric(std::string_view name) {
  static constexpr std::string_view kGeneric[] = {"name",     "with",   "bind",   "repeat",
                                                  "params",   "active", "layer",  "position",
                                                  "rotation", "scale",  "enabled"};
  return std::find(std::begin(kGeneric), std::end(kGeneric), name) != std::end(kGeneric);
}

// Carries the state of one instantiation. BuildElement and BuildObject call each other down the
// template tree; the object count and the list of objects to abandon are shared by the whole
// descent, so a Builder serves one build.
class Builder {
 public:
  Builder(Scene& scene, TemplateLibrary& library, SceneObject* top)
      : m_Scene(scene), m_Library(library), m_Top(top) {}

  void BuildElement(const TemplateNode& node, const Scope& scope, SceneObject* parent, int depth);
  SceneObject& BuildObject(const TemplateNode& node, const Scope& scope, std::vector<Attribute> attributes,
                           SceneObject* parent, std::vector<Layer>& uses, int depth);
  std::vector<Attribute> Resolve(const TemplateNode& node, const Scope& scope);

  // Gives up what a failed build made. It must run between BeginBuilding and EndBuilding, and
  // skips a Ref whose object is already gone.
  void Abandon() {
    for (auto& made : m_Made) {
      if (SceneObject* object = made.Get()) m_Scene.AbandonBuilding(*object);
    }
  }
  // Static so that Instantiate can report through it too. The line comes from the node and the
  // file from the scope, so the two must belong together.
  [[noreturn]] static void Fail(const Scope& scope, const TemplateNode& node, const std::string& message) {
    throw TemplateError(scope.source->file + ":" + std::to_string(node.line) + ": " + message);
  }

 private:
  std::optional<std::string> Substitute(const std::string& value, const Scope& scope,
                                        const TemplateNode& node, const ParamValue** origin = nullptr);
  // `own` is the component the element's tag names, if any.
  void ApplyLayers(SceneObject& object, SceneObject* parent, const std::vector<Layer>& layers,
                   Component* own);
  bool SetField(SceneObject& object, std::string_view path, const std::string& value);
  void Bind(SceneObject& object, SceneObject* parent, const std::string& target, const Layer& layer);
  void ApplyFieldElement(const TemplateNode& node, const Scope& scope, SceneObject* parent);
  void FillSlot(Fields& fields, const TemplateNode& node, const Scope& scope, SceneObject& context);
  void FillRecord(Fields& fields, const TemplateNode& node, const Scope& scope, SceneObject& context);
  FieldContext Context(SceneObject& object) { return {&object, &m_Library}; }

  Scene& m_Scene;
  TemplateLibrary& m_Library;
  SceneObject* m_Top;
  // Holds the objects made directly under m_Top, not their descendants. A repeated scene element
  // can put several here.
  std::vector<Ref<SceneObject>> m_Made;
  int m_Count = 0;
};

// Replaces each {param} by its value; doubled braces stand for one literal brace, and a lone
// closing brace is kept. Returns nullopt when the whole value is one parameter without a value.
// With w absent, "{w}" gives nullopt but "a{w}b" gives "ab"; with w = 5 the latter gives "a5b".
std::optional<std::string> Builder::Substitute(const std::string& value, const Scope& scope,
                                               const TemplateNode& node, const ParamValue** origin) {
  if (value.find_first_of("{}") == std::string::npos) return value;
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if ((c == '{' || c == '}') && i + 1 < value.size() && value[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    size_t close = value.find('}', i);
    if (close == std::string::npos) Fail(scope, node, "an unclosed { in \"" + value + "\"");
    std::string param = value.substr(i + 1, close - i - 1);
    // An undeclared name is an error, unlike a declared parameter that was given no value.
    if (!scope.source->FindParam(param)) {
      Fail(scope, node, "the template " + scope.source->name + " has no parameter " + param);
    }
    auto given = scope.values.find(param);
    if (given == scope.values.end()) {
      // A whole value naming an absent parameter leaves the attribute out.
      if (i == 0 && close == value.size() - 1) return std::nullopt;
    } else {
      out += given->second.text;
      // The first parameter substituted takes the blame for errors in a value that mixes several.
      if (origin && !*origin) *origin = &given->second;
    }
    // Continues after the closing brace, so braces inside the inserted text are not expanded.
    i = close;
  }
  return out;
}

// Substitutes an element's attributes in their written order and drops those whose parameter is
// absent, so that fields keep their defaults. Text from a parameter keeps its origin, other text
// gets this node.
std::vector<Attribute> Builder::Resolve(const TemplateNode& node, const Scope& scope) {
  std::vector<Attribute> resolved;
  for (const auto& attribute : node.attributes) {
    if (attribute.name == "params") {
      // Compares addresses, not contents: just the root node itself may declare params. The
      // attribute is dropped here so that it is not taken for a field later.
      if (&node != &scope.source->root) Fail(scope, node, "only a template's root element declares params");
      continue;
    }
    const ParamValue* origin = nullptr;
    if (std::optional<std::string> value = Substitute(attribute.value, scope, node, &origin)) {
      if (origin) {
        resolved.push_back({attribute.name, std::move(*value), origin->node, origin->scope});
      } else {
        resolved.push_back({attribute.name, std::move(*value), &node, &scope});
      }
    }
  }
  return resolved;
}

// Handles the two special tags, then builds the element as many times as its repeat says. A parent
// may be null for objects at the top, but a Field element needs one.
void Builder::BuildElement(const TemplateNode& node, const Scope& scope, SceneObject* parent, int depth) {
  if (node.tag == "Children") {
    if (!node.attributes.empty()) Fail(scope, node, "<Children/> takes no attributes");
    if (scope.slot) {
      scope.slotUsed = true;
      // Slot content is built where the Children element stands, but in the use site's scope. If
      // that content holds a Children element of its own, it therefore places the slot of the
      // outer template.
      for (const TemplateNode& child : *scope.slot)
        BuildElement(child, *scope.slotScope, parent, depth);
    }
    return;
  }
  if (node.tag == "Field") {
    ApplyFieldElement(node, scope, parent);
    return;
  }
  std::vector<Attribute> attributes = Resolve(node, scope);
  // An element without repeat, or whose repeat names an absent parameter, is built once; "0"
  // builds nothing.
  int repeat = 1;
  for (const Attribute& attribute : attributes) {
    if (attribute.name != "repeat") continue;
    try {
      repeat = static_cast<int>(detail::ParseInteger(attribute.value, 0, kMaxRepeat));
    } catch (const std::exception& error) {
      Fail(scope, node, std::string("repeat: ") + error.what());
    }
  }
  for (int i = 0; i < repeat; ++i) {
    // Each copy starts with no use sites around it: the layers of an enclosing template apply to
    // that template's root, not to the elements inside it.
    std::vector<Layer> uses;
    BuildObject(node, scope, attributes, parent, uses, depth);
  }
}

// Makes one object. A template tag opens a new scope and recurses into that template's root,
// pushing its use site on uses; the recursion ends at a plain Object or a component, where the
// object is created and the collected layers are applied.
SceneObject& Builder::BuildObject(const TemplateNode& node, const Scope& scope,
                                  std::vector<Attribute> attributes, SceneObject* parent,
                                  std::vector<Layer>& uses, int depth) {
  // Depth grows by one per template entered, not per child element, so deep plain hierarchies do
  // not count towards the limit.
  if (depth > kMaxNesting) Fail(scope, node, "templates nest too deep: does " + node.tag + " use itself?");
  // A template takes precedence over a component of the same name, and the tag Object is not
  // looked up as a template at all.
  if (node.tag != "Object" && m_Library.Has(node.tag)) {
    const Template& inner = m_Library.Get(node.tag);
    Scope innerScope;
    innerScope.source = &inner;
    innerScope.slot = &node.children;
    innerScope.slotScope = &scope;
    std::vector<Attribute> rest;
    for (Attribute& attribute : attributes) {
      // Declared parameters go first: if the template declares one called "name", the attribute
      // fills it and no longer names the object. Everything else becomes a layer on the object the
      // root makes.
      if (inner.FindParam(attribute.name)) {
        innerScope.values[std::string(attribute.name)] = {std::move(attribute.value), attribute.node,
                                                          attribute.scope};
      } else {
        rest.push_back(std::move(attribute));
      }
    }
    for (const Template::Param& param : inner.params) {
      // A parameter with neither a value nor a fallback stays out of values, which is how
      // Substitute knows that it is absent.
      if (param.fallback && !innerScope.values.contains(param.name)) {
        innerScope.values[param.name] = {*param.fallback, &inner.root, &innerScope};
      }
    }
    // The expansion has to yield exactly one object to return and to hang the leftover children
    // on; repeat belongs on the use site.
    if (inner.root.Find("repeat")) Fail(innerScope, inner.root, "a template's root element cannot repeat");
    uses.push_back({&node, &scope, std::move(rest)});
    SceneObject& object =
        BuildObject(inner.root, innerScope, Resolve(inner.root, innerScope), parent, uses, depth + 1);
    // Leaves uses as the caller passed it.
    uses.pop_back();
    // Can be asked once the inner root is complete, since building its children is what sets the
    // flag. A template without a Children element gets the use site's children appended under its
    // root, after its own.
    if (!innerScope.slotUsed) {
      for (const TemplateNode& child : node.children)
        BuildElement(child, scope, &object, depth);
    }
    return object;
  }

  const ComponentType* type = nullptr;
  if (node.tag != "Object") {
    type = FindComponentType(node.tag);
    if (!type)
      Fail(scope, node, "unknown element <" + node.tag + ">: no template or component has that name");
    if (!type->create) Fail(scope, node, "the component " + node.tag + " is abstract");
  }
  // Checked before creation, so the object that would go over the limit is not made.
  if (++m_Count > kMaxObjects) Fail(scope, node, "more than " + std::to_string(kMaxObjects) + " objects");
  SceneObject& object = m_Scene.Create(node.tag, parent);
  // Recorded at once, before components and layers, because those steps can throw and Abandon must
  // then find the object.
  if (parent == m_Top) m_Made.emplace_back(&object);
  Component* own = type ? &object.AddComponent(node.tag) : nullptr;

  std::vector<Layer> layers;
  layers.push_back({&node, &scope, std::move(attributes)});
  // uses runs from the outermost site inwards, so it is reversed. If Shop's root is a Dialog and
  // Dialog's root is a Panel, the layers are Panel, Dialog, Shop, and the values Shop's user
  // writes are applied last and win.
  for (auto use = uses.rbegin(); use != uses.rend(); ++use)
    layers.push_back(*use);
  // Must precede the children: their binds and Field elements look for components on this object.
  ApplyLayers(object, parent, layers, own);
  for (const TemplateNode& child : node.children)
    BuildElement(child, scope, &object, depth);
  return object;
}

// Applies the layers in three passes: components and names, then values, then binds. Within a
// pass, inner layers go before outer ones, so the outer value stays.
void Builder::ApplyLayers(SceneObject& object, SceneObject* parent, const std::vector<Layer>& layers,
                          Component* own) {
  // Components first, so that fields and binds of every layer see all of them.
  std::vector<std::vector<Component*>> named(layers.size());  // the components each layer made
  if (own) named.front().push_back(own);
  for (size_t n = 0; n < layers.size(); ++n) {
    const Layer& layer = layers[n];
    // Each layer resets the name to its own tag. A root named "Box" in the template Dialog ends up
    // as "Dialog" when the use site gives no name.
    object.SetName(layer.node->tag);
    for (const Attribute& attribute : layer.attributes) {
      if (attribute.name == "name") object.SetName(attribute.value);
      if (attribute.name != "with") continue;
      std::istringstream names(attribute.value);
      std::string typeName;
      while (names >> typeName) {
        const ComponentType* type = FindComponentType(typeName);
        if (!type) Fail(*layer.scope, *layer.node, "with: no component class is called " + typeName);
        if (!type->create)
          Fail(*layer.scope, *layer.node, "with: the component class " + typeName + " is abstract");
        named[n].push_back(&object.AddComponent(typeName));
      }
    }
  }
  for (size_t n = 0; n < layers.size(); ++n) {
    const Layer& layer = layers[n];
    for (const Attribute& attribute : layer.attributes) {
      const std::string& value = attribute.value;
      try {
        if (attribute.name == "active") {
          object.SetActive(detail::ParseFlag(value));
        } else if (attribute.name == "enabled") {
          const bool enabled = detail::ParseFlag(value);
          // Reaches just the components this layer added, plus the tag's own component for the
          // innermost layer. A use site cannot switch off what the template itself contains this
          // way.
          for (Component* component : named[n])
            component->SetEnabled(enabled);
        } else if (attribute.name == "layer") {
          int index = LayerIndex(value);
          // A layer name is tried first; text that is not one must be a number from 0 to 31.
          object.SetLayer(index >= 0 ? index : static_cast<int>(detail::ParseInteger(value, 0, 31)));
        } else if (attribute.name == "position") {
          Vec3 position;
          detail::ParseFloats(value, &position.x, 3);
          object.SetLocalPosition(position);
        } else if (attribute.name == "rotation") {
          Vec3 angles;
          detail::ParseFloats(value, &angles.x, 3);
          object.SetLocalEulerAngles(angles);
        } else if (attribute.name == "scale") {
          Vec3 scale;
          detail::ParseFloats(value, &scale.x, 3);
          // The names handled in other passes or in BuildElement, such as "with" and "bind", fall
          // through here without an error.
          object.SetLocalScale(scale);
        } else if (!IsGeneric(attribute.name) && !SetField(object, attribute.name, value)) {
          Fail(*layer.scope, *layer.node,
               "<" + layer.node->tag + "> has no parameter, field or attribute " +
                   std::string(attribute.name));
        }
      } catch (const TemplateError&) {
        // Already carries its position, so it is passed on as it is; the handler below adds the
        // place where the attribute's text was written.
        throw;
      } catch (const std::exception& error) {
        Fail(*attribute.scope, *attribute.node, std::string(attribute.name) + ": " + error.what());
      }
    }
  }
  for (const Layer& layer : layers) {
    for (const Attribute& attribute : layer.attributes) {
      if (attribute.name != "bind") continue;
      // Several names bind the one object to several fields (a label and the gradient beside it).
      std::istringstream names(attribute.value);
      for (std::string name; names >> name;)
        Bind(object, parent, name, layer);
    }
  }
}

// Sets a field, or one inside nested records by a dotted path, on the first component that has the
// path's head. Returns false when no component has it; a wrong later name throws, and other
// components are not tried.
bool Builder::SetField(SceneObject& object, std::string_view path, const std::string& value) {
  size_t dot = path.find('.');
  std::string_view head = path.substr(0, dot);
  for (Component* component : object.Components()) {
    Fields fields = Describe(*component);
    const Fields::Field* field = fields.Find(head);
    if (!field) continue;
    const Fields::Field* target = field;
    Fields nested;
    std::string_view rest = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    while (!rest.empty()) {
      if (!target->ops->describe) {
        throw std::invalid_argument(std::string(head) + " is a " + target->ops->kind + ", not a record");
      }
      Fields inner;
      // Described into a separate list because target may still point into nested, which is
      // replaced only afterwards. target is then found anew in the moved list.
      target->ops->describe(target->address, inner);
      size_t next = rest.find('.');
      std::string_view name = rest.substr(0, next);
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
      nested = std::move(inner);
      target = nested.Find(name);
      if (!target) throw std::invalid_argument("the record has no field " + std::string(name));
    }
    target->ops->parse(target->address, value, Context(object));
    return true;
  }
  return false;
}

// "m_List[]" names a list to which a new element is added; anything else names the field itself.
struct SlotName {
  std::string_view name;
  bool append;
};

// "m_Berths[]" gives "m_Berths" with append set; a bare "[]" is too short and stays a plain name.
// The result is a view into the given text.
SlotName ParseSlot(std::string_view text) {
  bool append = text.size() > 2 && text.substr(text.size() - 2) == "[]";
  return {append ? text.substr(0, text.size() - 2) : text, append};
}

// The storage to fill for a field: the field, or a new element of it. Throws when a list is asked of another
// kind.
struct Slot {
  void* address;
  const FieldOps* ops;
};

Slot OpenSlot(const Fields::Field& field, SlotName slot) {
  Slot open{field.address, field.ops};
  if (slot.append) {
    if (!open.ops->appendNew) throw std::invalid_argument(std::string(slot.name) + " is not a list");
    // The call swaps the list's operations for those of its element, so address and ops both
    // describe the new element afterwards.
    open.address = open.ops->appendNew(open.address, &open.ops);
  }
  return open;
}

// The field at a path into records ("m_Box.window"): the head is a field of fields, each later name a field
// of the record before it. Null when the head is not there; throws when a later name is missing or not inside
// a record. `keep` holds the records' field lists the result points into.
static const Fields::Field* FindFieldPath(const Fields& fields, std::string_view path,
                                          std::list<Fields>& keep) {
  // For "m_Box.window" the head "m_Box" is looked up in fields, then "window" in the list that
  // m_Box describes.
  size_t dot = path.find('.');
  const Fields::Field* field = fields.Find(path.substr(0, dot));
  while (field && dot != std::string_view::npos) {
    path = path.substr(dot + 1);
    dot = path.find('.');
    const std::string_view name = path.substr(0, dot);
    if (!field->ops->describe)
      throw std::invalid_argument(std::string(name) + " is inside a " + field->ops->kind);
    Fields& inner = keep.emplace_back();  // a list: the fields found so far stay where they are
    field->ops->describe(field->address, inner);
    field = inner.Find(name);
    if (!field) throw std::invalid_argument("the record has no field " + std::string(name));
  }
  return field;
}

// Points a field of an enclosing component at the object. The search starts at the parent, so an
// object cannot bind to its own components, and climbs to the scene's top, past the root of the
// template. The nearest component with the head field decides.
void Builder::Bind(SceneObject& object, SceneObject* parent, const std::string& target, const Layer& layer) {
  SlotName slot = ParseSlot(target);
  const std::string_view head = slot.name.substr(0, slot.name.find('.'));
  for (SceneObject* scope = parent; scope; scope = scope->Parent()) {
    for (Component* component : scope->Components()) {
      Fields fields = Describe(*component);
      // Tests just the head, so a component without it is passed over, while a wrong name further
      // down the path is an error and does not send the search upwards.
      if (!fields.Find(head)) continue;
      // Must live until the bind is done, as field can point into it.
      std::list<Fields> records;
      const Fields::Field* field = nullptr;
      try {
        field = FindFieldPath(fields, slot.name, records);
      } catch (const std::exception& error) {
        Fail(*layer.scope, *layer.node, std::string("bind: ") + error.what());
      }
      try {
        Slot open = OpenSlot(*field, slot);
        if (!open.ops->bind) {
          throw std::invalid_argument(target + " of " + component->Type().name + " is a " + open.ops->kind +
                                      ", not a reference");
        }
        open.ops->bind(open.address, object);
      } catch (const std::exception& error) {
        Fail(*layer.scope, *layer.node, std::string("bind: ") + error.what());
      }
      return;
    }
  }
  Fail(*layer.scope, *layer.node, "bind: no enclosing component has a field " + std::string(slot.name));
}

// Finds the first component of the parent that has the named field and fills it. This runs among
// the parent's children, after its attributes, so a Field element overrides an attribute for the
// same field. The name is taken as written, without parameters or dotted paths.
void Builder::ApplyFieldElement(const TemplateNode& node, const Scope& scope, SceneObject* parent) {
  const std::string* target = node.Find("name");
  if (!target) Fail(scope, node, "<Field> needs a name");
  if (!parent) Fail(scope, node, "<Field> needs an enclosing element");
  for (Component* component : parent->Components()) {
    Fields fields = Describe(*component);
    if (!fields.Find(ParseSlot(*target).name)) continue;
    FillSlot(fields, node, scope, *parent);
    return;
  }
  Fail(scope, node, "<" + parent->Name() + "> has no field " + std::string(ParseSlot(*target).name));
}

// Fills one field or new list element. For a Field named "m_Items[]" with price "3", an element is
// appended to m_Items, described as a record, and its price is read from "3". FillRecord calls
// back here for nested Field elements.
void Builder::FillSlot(Fields& fields, const TemplateNode& node, const Scope& scope, SceneObject& context) {
  const std::string* target = node.Find("name");
  if (!target) Fail(scope, node, "<Field> needs a name");
  SlotName slot = ParseSlot(*target);
  const Fields::Field* field = fields.Find(slot.name);
  if (!field) Fail(scope, node, "the record has no field " + std::string(slot.name));
  try {
    Slot open = OpenSlot(*field, slot);
    // For a record, the node's other attributes are its fields, so even "value" is looked up as a
    // field name.
    if (open.ops->describe) {
      Fields record;
      open.ops->describe(open.address, record);
      FillRecord(record, node, scope, context);
      return;
    }
    const std::string* value = node.Find("value");
    if (!value) Fail(scope, node, *target + " is a " + open.ops->kind + ": give it as value=\"...\"");
    // An absent parameter is read as empty text here, whereas in a record's attributes it leaves
    // the field alone.
    open.ops->parse(open.address, Substitute(*value, scope, node).value_or(""), Context(context));
  } catch (const TemplateError&) {
    // Errors from nested Field elements already name their own line.
    throw;
  } catch (const std::exception& error) {
    Fail(scope, node, *target + ": " + error.what());
  }
}

// Reads the attributes first and the nested Field elements second, so a nested one wins over an
// attribute of the same name. context stays the enclosing object throughout, since records have no
// object of their own.
void Builder::FillRecord(Fields& fields, const TemplateNode& node, const Scope& scope, SceneObject& context) {
  for (const auto& attribute : node.attributes) {
    if (attribute.name == "name") continue;
    const Fields::Field* field = fields.Find(attribute.name);
    if (!field) Fail(scope, node, "the record has no field " + attribute.name);
    std::optional<std::string> text = Substitute(attribute.value, scope, node);
    if (!text) continue;
    try {
      field->ops->parse(field->address, *text, Context(context));
    } catch (const std::exception& error) {
      Fail(scope, node, attribute.name + ": " + error.what());
    }
  }
  for (const TemplateNode& child : node.children) {
    if (child.tag != "Field") Fail(scope, child, "a record holds only <Field> elements");
    FillSlot(fields, child, scope, context);
  }
}

}  // namespace

// Builds one object from a template. Unknown parameters are refused before building starts; after
// that, each way out passes through EndBuilding exactly once.
SceneObject& TemplateLibrary::Instantiate(Scene& scene, std::string_view name, SceneObject* parent,
                                          const TemplateParams& params) {
  const Template& source = Get(name);
  Scope scope;
  scope.source = &source;
  for (const auto& [param, value] : params) {
    if (!source.FindParam(param))
      throw TemplateError(source.file + ": the template has no parameter " + param);
    // Values from code have no use site, so errors in them point at the template's root.
    scope.values[param] = {value, &source.root, &scope};
  }
  for (const Template::Param& param : source.params) {
    if (param.fallback && !scope.values.contains(param.name)) {
      scope.values[param.name] = {*param.fallback, &source.root, &scope};
    }
  }
  Builder builder(scene, *this, parent);
  scene.BeginBuilding();
  try {
    if (source.root.Find("repeat"))
      Builder::Fail(scope, source.root, "a template's root element cannot repeat");
    std::vector<Layer> uses;
    SceneObject& object =
        builder.BuildObject(source.root, scope, builder.Resolve(source.root, scope), parent, uses, 0);
    // Set after all layers, so it replaces whatever name the template gave.
    object.SetName(std::string(name) + "(Clone)");
    scene.EndBuilding();
    return object;
  } catch (...) {
    // Abandons first, while the scene is still in its building state, then closes that state and
    // lets the caller see the error.
    builder.Abandon();
    scene.EndBuilding();
    throw;
  }
}

int TemplateLibrary::SceneElementCount(std::string_view name) {
  const Template& source = Get(name);
  if (source.root.tag != "Scene") {
    throw TemplateError(source.file + ":" + std::to_string(source.root.line) +
                        ": a scene's root element is <Scene>");
  }
  // Counts elements as written: one with repeat 5 counts once, and InstantiateSceneElement makes
  // all five for its index.
  return static_cast<int>(source.root.children.size());
}

void TemplateLibrary::InstantiateSceneElement(Scene& scene, std::string_view name, int index,
                                              SceneObject* parent) {
  const Template& source = Get(name);
  Scope scope;
  scope.source = &source;
  for (const Template::Param& param : source.params) {
    if (param.fallback) scope.values[param.name] = {*param.fallback, &source.root, &scope};
  }
  // An index out of range, negative ones included since they wrap to huge values, throws
  // std::out_of_range before building begins.
  const TemplateNode& node = source.root.children.at(static_cast<size_t>(index));
  Builder builder(scene, *this, parent);
  scene.BeginBuilding();
  try {
    // Goes through BuildElement and not BuildObject, so repeat is allowed here and one call may
    // make several objects or none; hence nothing is returned.
    builder.BuildElement(node, scope, parent, 0);
    scene.EndBuilding();
  } catch (...) {
    builder.Abandon();
    scene.EndBuilding();
    throw;
  }
}

}  // namespace engine
