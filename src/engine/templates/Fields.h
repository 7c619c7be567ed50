#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Component;
class Fields;
class SceneObject;
class TemplateLibrary;
class Trackable;

// A template, field or action that cannot be read; the text starts with "file:line: " where it is known.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Maps the objects and components of a cloned subtree to their copies. References that point outside the
// subtree map to themselves.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  virtual Trackable* Map(Trackable* original) const = 0;

  template <class T>
  Ref<T> Map(const Ref<T>& original) const {
    T* target = original.Get();
    if (!target) return original;
    return Ref<T>(dynamic_cast<T*>(Map(static_cast<Trackable*>(target))));
  }
};

// What a field's text is read against: the object that the element made (actions resolve from there upwards)
// and the template library (for template references).
struct FieldContext {
  SceneObject* object = nullptr;
  TemplateLibrary* templates = nullptr;
};

// How one type of field is read from text, copied into a clone and bound to an object. Specialise it for a
// new kind of value (the tween library does so for curves, the canvas for sprites). Parse throws
// std::invalid_argument or TemplateError on text it cannot read.
template <class T, class = void>
struct FieldTraits;

// The type-erased operations of one field type.
struct FieldOps {
  const char* kind;
  void (*parse)(void* field, std::string_view text, const FieldContext& context);
  void (*copy)(void* to, const void* from, const CloneMap& map);
  // Takes the element's object (or a component on it); null where the type cannot be bound.
  void (*bind)(void* field, SceneObject& object);
  // Lists: adds a default element and returns it with its operations; null for other types.
  void* (*appendNew)(void* field, const FieldOps** elementOps);
  // Records: lists their own fields; null for other types.
  void (*describe)(void* field, Fields& fields);
};

template <class T>
const FieldOps& OpsOf();

// The fields and actions that a component (or a nested record) names once, in its Describe. That one list
// serves template loading, cloning a live subtree and calling actions by name:
//
//   void HarbourPanel::Describe(engine::Fields& fields) {
//     ScreenHandlerUI5::Describe(fields);
//     fields.Add("m_MainPanel", m_MainPanel).Add("m_Fee", m_Fee).Add("m_Berths", m_Berths);
//     fields.Action("OnClickPay", this, &HarbourPanel::OnClickPay);
//   }
//
// Names are string literals.
class Fields {
 public:
  struct Field {
    std::string_view name;
    void* address;
    const FieldOps* ops;
  };
  struct ActionEntry {
    std::string_view name;
    bool takesArgument;
    std::function<void(std::string_view argument)> call;
    void (*checkArgument)(std::string_view argument);  // throws on an argument it cannot read
  };

  template <class T>
  Fields& Add(std::string_view name, T& member) {
    m_Fields.push_back({name, &member, &OpsOf<T>()});
    return *this;
  }

  template <class C>
  Fields& Action(std::string_view name, C* self, void (C::*method)()) {
    m_Actions.push_back({name, false, [self, method](std::string_view) { (self->*method)(); }, nullptr});
    return *this;
  }
  // The argument arrives as text and is read as the parameter's type, like a field.
  template <class C, class A>
  Fields& Action(std::string_view name, C* self, void (C::*method)(A)) {
    using Value = std::remove_cvref_t<A>;
    m_Actions.push_back({name, true,
                         [self, method](std::string_view argument) {
                           Value value{};
                           OpsOf<Value>().parse(&value, argument, FieldContext{});
                           (self->*method)(value);
                         },
                         [](std::string_view argument) {
                           Value value{};
                           OpsOf<Value>().parse(&value, argument, FieldContext{});
                         }});
    return *this;
  }

  const std::vector<Field>& All() const { return m_Fields; }
  const std::vector<ActionEntry>& Actions() const { return m_Actions; }
  const Field* Find(std::string_view name) const;
  const ActionEntry* FindAction(std::string_view name) const;

 private:
  std::vector<Field> m_Fields;
  std::vector<ActionEntry> m_Actions;
};

// The fields of a live component.
Fields Describe(Component& component);
// Calls an action of a component by name; false when it has none of that name. A bad argument throws.
bool CallAction(Component& component, std::string_view name, std::string_view argument = {});
// Sets a field of a component from text; false when it has none of that name. Bad text throws.
bool SetField(Component& component, std::string_view name, std::string_view text,
              const FieldContext& context = {});

// A field that names an action of some component: a button's click, a clip's event. Templates fill it from
// text such as "OnClickPay" or "OnSelect(3)", found on the nearest enclosing component that has that action.
class Action {
 public:
  Action() = default;
  Action(Ref<Component> target, std::string name, std::string argument = {});
  // Code can also hand in a plain callback.
  explicit Action(std::function<void()> callback) : m_Callback(std::move(callback)) {}

  // Calls it; an absent target or an empty action does nothing. Exceptions propagate to the caller.
  void Invoke() const;
  bool IsSet() const { return m_Callback || !m_Name.empty(); }
  const std::string& Name() const { return m_Name; }
  const std::string& Argument() const { return m_Argument; }
  const Ref<Component>& Target() const { return m_Target; }

 private:
  friend struct FieldTraits<Action>;
  Ref<Component> m_Target;
  std::string m_Name;
  std::string m_Argument;
  std::function<void()> m_Callback;
};

// Names a template, to be instantiated by code later (a list's cell, an effect).
class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string name) : m_Name(std::move(name)) {}
  const std::string& Name() const { return m_Name; }
  bool IsSet() const { return !m_Name.empty(); }
  bool operator==(const TemplateRef&) const = default;

 private:
  std::string m_Name;
};

}  // namespace engine

#include "engine/templates/FieldTraits.h"
