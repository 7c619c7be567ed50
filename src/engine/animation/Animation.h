#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Renderer;

// Whether an animation samples its clips while nothing of it is seen: always, or only while a renderer on its
// object or below it is visible (time, events and the end of a clip go on meanwhile; the pose catches up on
// the next frame it is seen).
TORV_ENUM(AnimationCulling, int32_t, eAlwaysAnimate, eBasedOnRenderers);

// Plays an object's keyframe clips on game time: one at a time, or cross-fading from one to the next.
// Events of the playing clip call actions on the object's components as play passes them.
//
//   <Object with="Animation" m_DefaultClip="Idle"><Field name="m_Clips[]" m_Name="Idle" m_Wrap="eLoop">
//     <Field name="m_Curves[]" m_Path="Head" m_Property="localPosition.y" m_Curve="0 1; 0.5 1.1; 1 1"/>
//   </Field></Object>
class Animation final : public Component {
 public:
  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(std::string_view name) const;
  // The clip's length in seconds; nothing when there is no such clip.
  std::optional<float> ClipLength(std::string_view name) const;

  // From its start; false (and nothing changes) when there is no such clip.
  bool Play(std::string_view name);
  // Blends from what plays now to the named clip over `fadeSeconds`.
  bool CrossFade(std::string_view name, float fadeSeconds = 0.3f);
  void Stop();
  bool IsPlaying() const { return m_Current.clip >= 0; }
  bool IsPlaying(std::string_view name) const;
  // The playing clip's name, or empty.
  std::string_view CurrentClip() const;
  // Seconds since the playing clip began (scaled by the speed).
  float ClipTime() const { return m_Current.time; }

  // 1 is as authored, 0 holds the clip where it is; negative plays it backwards.
  float Speed() const { return m_Speed; }
  void SetSpeed(float speed) { m_Speed = speed; }
  AnimationCulling CullingType() const { return m_CullingType; }
  void SetCullingType(AnimationCulling culling) { m_CullingType = culling; }
  // Whether the last frame left the pose unsampled because nothing of it was seen.
  bool Culled() const { return m_Culled; }

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  struct Playing {
    int clip = -1;
    float time = 0;
  };
  int IndexOf(std::string_view name) const;
  void Advance(Playing& playing, float delta, bool withEvents);
  void FireEvents(const AnimationClip& clip, float from, float to);
  // Whether a renderer of the object or below it was seen in the last frame's list.
  bool Seen();
  // Poses the object by the clip at `time` since its start, through the clip's kept bindings.
  void SampleClip(int index, float time, float weight = 1);

  std::vector<AnimationClip> m_Clips;
  std::string m_DefaultClip;
  bool m_PlayAutomatically = true;
  float m_Speed = 1;
  AnimationCulling m_CullingType = AnimationCulling::eAlwaysAnimate;
  bool m_Culled = false;
  std::vector<Ref<Renderer>> m_Renderers;  // kept while the object's tree stays as it was
  uint64_t m_RenderersHierarchy = 0;
  bool m_RenderersKnown = false;

  std::vector<ClipBindings> m_Bindings;  // by clip

  Playing m_Current;
  Playing m_Fading;  // the clip being faded out
  float m_FadeLength = 0;
  float m_FadeTime = 0;
};

}  // namespace engine
