#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Label;
class RectTransform;
class SceneObject;
class UIImage;
}  // namespace engine

// One animation a screen's author configures on an object (a fade, a move, a turn, a scale pulse, a counted
// number) and code starts, reverses, stops and asks about. Each kind builds one tween on its property and
// keeps it so that it can be stopped or played backwards.
//
// A run goes: finished -> Play -> running (the first callback given is kept) -> completion or Stop ->
// finished, calling the kept callback on completion.
class GlissaExtensionBase : public engine::Component {
 public:
  using Callback = std::function<void()>;
  static constexpr int kEndlessLoops = 2147483647;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
  void OnEnable() override;

  // The animated object: the one set in `trans`, else this component's own.
  engine::SceneObject& Trans();

  virtual void TweenOnStart(Callback action);
  virtual void TweenOnComplete();
  // Ends the running tween; with `complete` it first jumps to its end and completes.
  virtual void Stop(bool complete);
  bool IsFinished() const { return bFinished; }
  const engine::TweenPtr& Tweener() const { return m_Tweener; }

  engine::Ref<engine::SceneObject> trans;
  engine::Vec3 From;
  engine::Vec3 To;
  float m_time = 0;
  float m_DelayTime = 0;
  bool bStartDo = false;
  bool bEnableDo = false;
  bool bInitFromValue = true;
  bool bLoop = false;
  engine::LoopType m_loopType = engine::LoopType::eYoyo;
  bool bUseAnimCurve = false;
  engine::AnimationCurve m_AnimationCurve;
  engine::Ease m_Ease = engine::kDefaultEase;
  bool bFinished = true;
  Callback m_action;
  Callback m_actionOnStart;

 protected:
  // What the component plays by itself when it starts or becomes active: no callback.
  virtual void PlayOnActivation() = 0;
  // The configured easing (curve or standard) and loops.
  void ApplyEaseAndLoops(engine::Tween& tween) const;
  // A callback into this component that does nothing once it is gone.
  template <class Self>
  Callback Own(void (Self::*method)()) {
    engine::Ref<Self> self(static_cast<Self*>(this));
    return [self, method] {
      if (Self* live = self.Get()) (live->*method)();
    };
  }

  engine::TweenPtr m_Tweener;
};

// Fades the object's canvas group, else its image, else its text label.
class GlissaAlpha : public GlissaExtensionBase {
 public:
  void Play(Callback action = {});

 protected:
  void PlayOnActivation() override { Play(); }

 private:
  engine::Ref<engine::CanvasGroup> m_canvasGroup;
  engine::Ref<engine::UIImage> m_Image;
  engine::Ref<engine::Label> m_Text;
  bool m_LookedUp = false;
};

// Moves the object: its world position, or (bLocalPos) its rectangle's anchored position or its local one.
class GlissaPosition : public GlissaExtensionBase {
 public:
  void Describe(engine::Fields& fields) override;
  void Play(Callback action = {});
  void PlayBackwards(Callback action = {});
  engine::RectTransform* GetRectTr();

  bool bLocalPos = true;

 protected:
  void PlayOnActivation() override { Play(); }

 private:
  engine::Ref<engine::RectTransform> recrtTr;
  bool m_LookedUp = false;
};

// Turns the object from `From` to `To` (Euler degrees). It keeps a tween of its own: the base's Stop and
// finished flag do not reach it, and the callback goes straight to the tween's completion.
class GlissaRotation : public GlissaExtensionBase {
 public:
  void Play(Callback action = {});
  void PlayBackwards(Callback action = {});

 protected:
  void PlayOnActivation() override { Play(); }

 private:
  engine::TweenPtr m_RotationTween;
};

// Scales the object. Without auto-kill the finished tween is kept so that it can be played backwards.
class GlissaScale : public GlissaExtensionBase {
 public:
  void OnDisable() override;
  void Play(Callback action = {}, bool AutoKill = true);
  // Back to the start, calling `action` when it arrives there.
  void PlayBackwards(Callback action = {});
  // The object's own scale back to `From`.
  void Defult();

 protected:
  void PlayOnActivation() override { Play(); }
};

// The value a GlissaValue moves: while it runs, From holds the current value.
struct TweenVlaueData {
  float From = 0;
  float To = 0;
};

// Moves a number; callers read the running value from the record (GetTweenValueData) on every update.
class GlissaValue : public GlissaExtensionBase {
 public:
  void OnDisable() override;
  void Play(std::shared_ptr<TweenVlaueData> data = {}, Callback action = {}, Callback onUpdate = {});
  virtual void TweenOnUpdate();
  const std::shared_ptr<TweenVlaueData>& GetTweenValueData() const { return m_TweenVlaueData; }

 protected:
  void PlayOnActivation() override { Play(); }

  std::shared_ptr<TweenVlaueData> m_TweenVlaueData;
  Callback m_OnUpdateAction;
};

// Counts a text label's font size; T on the keyboard plays it again (for judging the effect).
class GlissaValueFontSize : public GlissaValue {
 public:
  void OnFrame() override;
  void TweenOnUpdate() override;

 private:
  engine::Ref<engine::Label> text;
  bool m_LookedUp = false;
};
