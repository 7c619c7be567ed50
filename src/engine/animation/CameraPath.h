#pragma once

#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

// Flies a camera along a smooth Bezier curve through this object's children, in sibling order: the opening
// sweep over the town, the pan to a battle. The camera looks along the way, or at a chosen object. When it
// arrives, OnFinished is raised and the next path, if one is set, takes the camera on.
class CameraPath final : public Component {
 public:
  // The camera's object; without one the main camera's object when the path starts.
  void SetCamera(Ref<SceneObject> camera) { m_Camera = std::move(camera); }
  const Ref<SceneObject>& CameraObject() const { return m_Camera; }
  void SetDuration(float seconds) { m_Duration = seconds; }
  float Duration() const { return m_Duration; }
  void SetLookAt(Ref<SceneObject> target) { m_LookAt = std::move(target); }
  void SetNext(Ref<CameraPath> next) { m_Next = std::move(next); }
  CameraPath* Next() const { return m_Next.Get(); }
  void SetEase(Ease ease) { m_Ease = ease; }

  void Play();
  void Stop();
  bool IsPlaying() const { return m_Playing; }
  // 0 .. 1 along the path.
  float Progress() const;
  // The world point at a share of the way, by time: each stretch between two children takes the same time.
  Vec3 PointAt(float progress) const;

  base::Event<> OnFinished;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  std::vector<Vec3> Points() const;
  void Place(float progress);

  Ref<SceneObject> m_Camera;
  Ref<SceneObject> m_LookAt;
  Ref<CameraPath> m_Next;
  float m_Duration = 3;
  Ease m_Ease = Ease::eInOutSine;
  bool m_PlayOnEnable = false;
  bool m_Unscaled = false;

  bool m_Playing = false;
  float m_Elapsed = 0;
};

}  // namespace engine
