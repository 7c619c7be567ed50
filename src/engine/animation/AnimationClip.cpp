/*
 * Evaluates a clip's curves at a given time and writes the values into objects under a root, named
 * by path and property. Access does the named reads and writes: it splits the property into names
 * and tries the transform, the material, a registered colour and lastly a component's described
 * field. Sampling with bindings remembers the part and transform channel of each curve, so that
 * most of the searching by name is left out until Stale reports a change. Callers wrap the time
 * first with WrappedTime.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

void ClipCurve::Describe(Fields& fields) {
  fields.Add("m_Path", path).Add("m_Property", property).Add("m_Curve", curve);
}

void ClipEvent::Describe(Fields& fields) {
  fields.Add("m_Time", time).Add("m_Action", action).Add("m_Argument", argument);
}

void AnimationClip::Describe(Fields& fields) {
  fields.Add("m_Name", name).Add("m_Length", length).Add("m_Wrap", wrap);
  fields.Add("m_Curves", curves).Add("m_Events", events);
}

// Worked out anew on each call, so edits to curves or events count at once. With length 0, a last
// key at 1 and an event at 1.5 give 1.5; an empty clip gives 0.
float AnimationClip::Length() const {
  if (length > 0) return length;
  float last = 0;
  for (const ClipCurve& c : curves)
    last = std::max(last, c.curve.Length());
  for (const ClipEvent& e : events)
    last = std::max(last, e.time);
  return last;
}

// With a span of 2, time 5 gives 2 when clamped, 1 when looped, and 1 in ping-pong (5 mod 4).
// Ping-pong at 3 is on its way back and gives 4 - 3 = 1. The check for an empty span keeps fmod
// from dividing by zero.
float AnimationClip::WrappedTime(float time) const {
  float span = Length();
  if (span <= 0) return 0;
  time = std::max(0.0f, time);
  switch (wrap) {
    case WrapMode::eOnce:
    case WrapMode::eClampForever:
      return std::min(time, span);
    case WrapMode::eLoop:
      return std::fmod(time, span);
    case WrapMode::ePingPong: {
      float cycle = std::fmod(time, 2 * span);
      return cycle <= span ? cycle : 2 * span - cycle;
    }
  }
  return time;
}

void AnimationClip::Sample(SceneObject& root, float time, float weight) const {
  for (const ClipCurve& c : curves) {
    SceneObject* part = c.path.empty() ? &root : root.Find(c.path);
    if (part) SetClipProperty(*part, c.property, c.curve.Evaluate(time), weight);
  }
}

namespace detail {

// Being local to the function, the list is built on first use, so static registrations in any
// source file can add to it whatever order they run in.
std::vector<ClipColorAccess>& ClipColorAccesses() {
  static std::vector<ClipColorAccess> accesses;
  return accesses;
}

void AddClipColorAccess(ClipColorAccess access) {
  ClipColorAccesses().push_back(access);
}

}  // namespace detail

[[maybe_unused]] static const bool s_SpriteColor = RegisterClipColor<SpriteRenderer>();
[[maybe_unused]] static const bool s_TextColor = RegisterClipColor<TextMesh>();

namespace {

// The names of "a.b.c", without allocating: a clip sets every curve's property every frame. A property
// of more names than any access takes counts as that many and is refused.
struct PropertyNames {
  static constexpr size_t kMost = 4;
  std::array<std::string_view, kMost> names;
  size_t count = 0;
  size_t size() const { return count; }
  std::string_view front() const { return names[0]; }
  std::string_view operator[](size_t i) const { return names.at(i); }
};

// The names are views into the property, which must outlive them. There is at least one, as an
// empty property yields one empty name. "a.b.c.d.e" fills four places and then counts as five,
// which no branch of Access accepts.
PropertyNames Names(std::string_view property) {
  PropertyNames names;
  size_t start = 0;
  while (true) {
    size_t dot = property.find('.', start);
    if (names.count == PropertyNames::kMost) {
      names.count = PropertyNames::kMost + 1;
      break;
    }
    names.names[names.count++] = property.substr(start, dot - start);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return names;
}

// Finds a single letter's place: "z" in "xyz" gives 2. An empty or longer name gives -1, which
// callers must rule out before they call Channel.
int AxisIndex(std::string_view name, std::string_view letters) {
  if (name.size() != 1) return -1;
  size_t at = letters.find(name[0]);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

float* Channel(Vec3& v, int axis) {
  return axis == 0 ? &v.x : axis == 1 ? &v.y : &v.z;
}
float* Channel(Color& c, int channel) {
  float* channels[] = {&c.r, &c.g, &c.b, &c.a};
  return channels[channel];
}

// Full weight returns the target itself, free of rounding and of whatever the old value was. From
// 2 to 6 at weight 0.25 gives 3.
float Blend(float from, float to, float weight) {
  return weight >= 1 ? to : from + (to - from) * weight;
}

// The transform channel a property names (0 localPosition, 1 localEulerAngles, 2 localScale) and its axis.
std::optional<std::pair<int, int>> TransformChannel(const PropertyNames& names) {
  if (names.size() != 2) return std::nullopt;
  const std::string_view head = names.front();
  const int channel = head == "localPosition"      ? 0
                      : head == "localEulerAngles" ? 1
                      : head == "localScale"       ? 2
                                                   : -1;
  const int axis = AxisIndex(names[1], "xyz");
  if (channel < 0 || axis < 0) return std::nullopt;
  return std::pair(channel, axis);
}

// Reads or writes (when `value` is given) one axis of a transform channel (0 localPosition, 1
// localEulerAngles, 2 localScale); the old value comes back.
float SetTransformChannel(SceneObject& object, int channel, int axis, const float* value, float weight) {
  // Transforms are set as whole vectors, so all three axes are read, one is changed, and the other
  // two are written back as read.
  Vec3 v = channel == 0   ? object.LocalPosition()
           : channel == 2 ? object.LocalScale()
                          : object.LocalEulerAngles();
  float old = *Channel(v, axis);
  if (!value) return old;
  *Channel(v, axis) = Blend(old, *value, weight);
  if (channel == 0) {
    object.SetLocalPosition(v);
  } else if (channel == 2) {
    object.SetLocalScale(v);
  } else {
    object.SetLocalEulerAngles(v);
  }
  return old;
}

// Reads or writes (when `value` is given) one property; the old value comes back.
std::optional<float> Access(SceneObject& object, const std::string& property, const float* value,
                            float weight) {
  // The number of names and the first one choose the branch. A branch that matches but cannot
  // finish returns nothing instead of trying the next, so "localPosition.w" is refused and not
  // looked up as a component's field.
  const PropertyNames names = Names(property);
  const std::string_view head = names.front();
  if (names.size() == 2 && (head == "localPosition" || head == "localEulerAngles" || head == "localScale")) {
    const auto channel = TransformChannel(names);
    if (!channel) return std::nullopt;
    return SetTransformChannel(object, channel->first, channel->second, value, weight);
  }
  if (names.size() == 3 && head == "material") {
    int channel = AxisIndex(names[2], "rgba");
    Renderer* renderer = object.GetComponent<Renderer>();
    if (channel < 0 || !renderer) return std::nullopt;
    // Only a write asks for the renderer's own material; a read makes do with the shared one.
    std::shared_ptr<Material> material = value ? renderer->GetMaterial() : renderer->SharedMaterial();
    if (!material) return std::nullopt;
    Color c = material->GetColor(names[1]);
    float old = *Channel(c, channel);
    if (!value) return old;
    *Channel(c, channel) = Blend(old, *value, weight);
    material->SetColor(names[1], c);
    return old;
  }
  if (names.size() == 2 && head == "color") {
    int channel = AxisIndex(names[1], "rgba");
    if (channel < 0) return std::nullopt;
    // The first component with a registered access decides; coloured components after it on the
    // same object are not touched.
    for (Component* component : object.Components()) {
      for (const detail::ClipColorAccess& access : detail::ClipColorAccesses()) {
        if (!access.is(*component)) continue;
        Color c = access.get(*component);
        float old = *Channel(c, channel);
        if (!value) return old;
        *Channel(c, channel) = Blend(old, *value, weight);
        access.set(*component, c);
        return old;
      }
    }
    return std::nullopt;
  }
  if (names.size() < 2 || names.size() > 3) return std::nullopt;
  for (Component* component : object.Components()) {
    // The first component whose type name matches settles the result, even when it lacks the
    // field.
    if (component->Type().name != head) continue;
    // A graphic keeps its quads until told that what they come from changed.
    if (auto* graphic = dynamic_cast<Graphic*>(component); graphic && value) graphic->SetVerticesDirty();
    // One that watches its object keeps what it worked out from its fields until told (a collider's box).
    if (value && component->WatchesObject()) component->OnObjectChanged();
    Fields fields = Describe(*component);
    const Fields::Field* field = fields.Find(names[1]);
    if (!field) return std::nullopt;
    void* at = field->address;
    // The address of the ops table tells the field's type. The untyped pointer is cast only after
    // that comparison, so a new field type needs its own branch here.
    const FieldOps* ops = field->ops;
    float* slot = nullptr;
    if (names.size() == 3) {
      if (ops == &OpsOf<Vec3>()) {
        int axis = AxisIndex(names[2], "xyz");
        if (axis >= 0) slot = Channel(*static_cast<Vec3*>(at), axis);
      } else if (ops == &OpsOf<Vec2>()) {
        int axis = AxisIndex(names[2], "xy");
        if (axis >= 0) slot = axis == 0 ? &static_cast<Vec2*>(at)->x : &static_cast<Vec2*>(at)->y;
      } else if (ops == &OpsOf<Color>()) {
        int channel = AxisIndex(names[2], "rgba");
        if (channel >= 0) slot = Channel(*static_cast<Color*>(at), channel);
      }
    } else if (ops == &OpsOf<float>()) {
      slot = static_cast<float*>(at);
    } else if (ops == &OpsOf<int>()) {
      int& number = *static_cast<int*>(at);
      float old = static_cast<float>(number);
      if (value) {
        float blended = Blend(old, *value, weight);
        // The clamp keeps the rounded number within a 32-bit int, and a blend that is not finite
        // becomes 0. Going from 3 to 8 at weight 0.5 gives 5.5, stored as 6.
        number = std::isfinite(blended) ? static_cast<int>(std::lround(std::clamp(blended, -2e9f, 2e9f))) : 0;
      }
      return old;
    } else if (ops == &OpsOf<bool>()) {
      bool& flag = *static_cast<bool*>(at);
      float old = flag ? 1.0f : 0.0f;
      // A flag is on only above one half, so a blend of exactly 0.5 turns it off from either side.
      if (value) flag = Blend(old, *value, weight) > 0.5f;
      return old;
    }
    // Reached without a slot when the type is not handled, the axis letter is unknown, or a vector
    // or colour is named without its axis.
    if (!slot) return std::nullopt;
    float old = *slot;
    if (value) *slot = Blend(old, *value, weight);
    return old;
  }
  return std::nullopt;
}

// For "Arm/Hand" the kept name is "Hand", a view into the clip's own path string, so bindings must
// not be used once that clip has moved or changed. A part not found stays null, and a property
// outside the transform keeps channel -1.
void Bind(const AnimationClip& clip, SceneObject& root, ClipBindings& bindings) {
  bindings.clip = &clip;
  bindings.hierarchy = root.HierarchyVersion();
  bindings.curves.clear();
  for (const ClipCurve& c : clip.curves) {
    ClipBindings::Curve& curve = bindings.curves.emplace_back();
    curve.part = c.path.empty() ? &root : root.Find(c.path);
    const size_t slash = c.path.rfind('/');
    curve.name =
        slash == std::string::npos ? std::string_view(c.path) : std::string_view(c.path).substr(slash + 1);
    if (const auto channel = TransformChannel(Names(c.property))) {
      curve.channel = channel->first;
      curve.axis = channel->second;
    }
  }
}

bool Stale(const AnimationClip& clip, const SceneObject& root, const ClipBindings& bindings) {
  // This comes first because the parts are plain pointers, trusted only while the hierarchy
  // version is the one they were found under. The names are compared afterwards to notice a
  // renamed part; the root has an empty name here and may be renamed freely.
  if (bindings.clip != &clip || bindings.hierarchy != root.HierarchyVersion() ||
      bindings.curves.size() != clip.curves.size())
    return true;
  return std::any_of(bindings.curves.begin(), bindings.curves.end(), [](const ClipBindings::Curve& curve) {
    return curve.part && !curve.name.empty() && curve.part->Name() != curve.name;
  });
}

}  // namespace

void AnimationClip::Sample(SceneObject& root, float time, float weight, ClipBindings& bindings) const {
  if (Stale(*this, root, bindings)) Bind(*this, root, bindings);
  for (size_t i = 0; i < curves.size(); ++i) {
    const ClipCurve& c = curves[i];
    ClipBindings::Curve& curve = bindings.curves[i];
    // A part that is missing is looked for every time, as it may be given the name at any moment.
    if (!curve.part) curve.part = root.Find(c.path);
    if (!curve.part) continue;
    const float value = c.curve.Evaluate(time);
    // A bound transform channel skips splitting the property into names; other properties go
    // through Access each time.
    if (curve.channel >= 0) {
      SetTransformChannel(*curve.part, curve.channel, curve.axis, &value, weight);
    } else {
      SetClipProperty(*curve.part, c.property, value, weight);
    }
  }
}

// Access hands back the old value whenever it found the property, so having one at all means
// success.
bool SetClipProperty(SceneObject& object, const std::string& property, float value, float weight) {
  return Access(object, property, &value, weight).has_value();
}

// The null value makes Access read only, and the weight then plays no part.
std::optional<float> GetClipProperty(SceneObject& object, const std::string& property) {
  return Access(object, property, nullptr, 1);
}

}  // namespace engine
