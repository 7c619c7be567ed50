#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace engine {

class Fields;
class SceneObject;

// What a clip does when its time runs past its length.
TORV_ENUM(WrapMode, int32_t, eOnce, eLoop, ePingPong, eClampForever);

// One animated value of a clip. `path` finds the object under the animated one ("" is the object itself,
// "Arm/Hand" a descendant); `property` names what is set:
//   localPosition.x, localEulerAngles.y, localScale.z    the transform
//   material._Color.r                                     a colour of the object's renderer (its own copy)
//   color.a                                               the colour of a sprite, 3D text or other coloured
//                                                         component (see RegisterClipColor)
//   Lamp.m_Glow, Lamp.m_Tint.a, Lamp.m_Offset.x            a described field of a component class
struct ClipCurve {
  std::string path;
  std::string property;
  AnimationCurve curve;

  void Describe(Fields& fields);
};

// A call to an action of the animated object's components, by name, when play passes `time`.
struct ClipEvent {
  float time = 0;
  std::string action;
  std::string argument;

  void Describe(Fields& fields);
};

struct AnimationClip;

// Where each curve of a clip lands under one animated object, found once rather than by name every frame:
// its part, and for a transform channel which one. Sample finds them again whenever the tree under the
// object changed shape (SceneObject::HierarchyVersion) or a part no longer has the name its path gives, and
// looks for a missing part every time.
struct ClipBindings {
  struct Curve {
    SceneObject* part = nullptr;
    std::string_view name;  // the last name of the curve's path (empty: the animated object itself)
    int channel = -1;  // 0 localPosition, 1 localEulerAngles, 2 localScale; -1: set by the property's name
    int axis = 0;
  };
  const AnimationClip* clip = nullptr;
  uint64_t hierarchy = 0;
  std::vector<Curve> curves;
};

// Keyframes for the parts of a model, with timed calls: a monster's strike, a door's swing, a coin's bounce.
// Models are rigid parts, so a clip moves, turns, scales and tints whole objects.
struct AnimationClip {
  std::string name;
  // 0 takes the last key or event.
  float length = 0;
  WrapMode wrap = WrapMode::eOnce;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;

  // The length, or else the time of the last key or event.
  float Length() const;
  // Where in the clip `time` since its start falls, by its wrap mode.
  float WrappedTime(float time) const;
  // Sets every curve's value at `time` (already wrapped) on the parts under `root`; parts that are missing
  // are skipped.
  void Sample(SceneObject& root, float time, float weight = 1) const;
  // The same, through bindings kept for this clip and root from one frame to the next.
  void Sample(SceneObject& root, float time, float weight, ClipBindings& bindings) const;

  void Describe(Fields& fields);
};

namespace detail {
struct ClipColorAccess {
  bool (*is)(const Component&);
  Color (*get)(const Component&);
  void (*set)(Component&, Color);
};
void AddClipColorAccess(ClipColorAccess access);
}  // namespace detail

// Lets clips animate "color.r" .. "color.a" on a class of component that has GetColor and SetColor. Sprites
// and 3D text are known; other coloured components register once in their .cpp: `static const bool
// s_ClipColor = engine::RegisterClipColor<Image>();`
template <class T>
bool RegisterClipColor() {
  detail::AddClipColorAccess({[](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                              [](const Component& c) { return static_cast<const T&>(c).GetColor(); },
                              [](Component& c, Color color) { static_cast<T&>(c).SetColor(color); }});
  return true;
}

// Sets one curve's property on an object, blended by weight with the value it had. False when the object
// has no such property.
bool SetClipProperty(SceneObject& object, const std::string& property, float value, float weight = 1);
// Reads it; nothing when the object has no such property.
std::optional<float> GetClipProperty(SceneObject& object, const std::string& property);

}  // namespace engine
