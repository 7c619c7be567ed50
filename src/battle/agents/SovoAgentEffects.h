#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class Renderer;
class SceneObject;
}  // namespace engine

// One visual effect an agent shows: it may wait before it is placed, is placed once on a part of the agent
// (its dummy), ages while it is not paused, and ends by its duration, by a state change of its brain when it
// is state-bound, or when it is stopped. Its scene object comes from, and goes back to, the stage's effect
// cache.
class SovoAILibOstraAgent::AgentEffectBase {
 public:
  virtual ~AgentEffectBase() = default;

  virtual void OnRemove() {}
  virtual void Pause(bool pause) = 0;
  virtual void SetVisible(bool visible) = 0;
  // Fills m_EffectTransform and m_FromCache with an object at the pose under `parent`.
  virtual void CreateEffectGameObject(engine::Vec3 position, engine::Quat rotation,
                                      engine::SceneObject* parent) = 0;
  // The per-frame step; false drops the effect.
  virtual bool Update(const Param& param);
  virtual void PostPlayEffect() {}

  // Places the effect on its dummy; only the first call does anything.
  void PlayEffect();
  engine::SceneObject* EffectTransform() const { return m_EffectTransform.Get(); }
  engine::SceneObject* EffectRootTransform() const { return m_EffectRootTransform.Get(); }

  int32_t m_UId = 0;
  std::string m_EffectName;
  std::string m_DummyName;
  bool m_WorldSpace = false;
  float m_Duration = 0;
  float m_DurationMax = 0;
  bool m_StopWhenSwitchState = false;
  AILib::eSovoAIState m_State{};
  bool m_Paused = false;
  float m_Delay = 0;
  engine::Vec3 m_PositionOffset;
  engine::Ref<SovoAILibOstraAgent> m_Agent;
  engine::Ref<engine::SceneObject> m_EffectTransform;
  engine::Ref<engine::SceneObject> m_EffectRootTransform;
  bool m_Played = false;
  // Set when the loader had to make a new object, cleared when it handed back one parked in the stage's
  // cache (the name reads the other way round).
  bool m_FromCache = false;
  std::function<void(engine::SceneObject&)> m_OnEffectGameobjectCreated;

 protected:
  // Gives the object back to the stage's effect cache under the effect's name.
  void ReturnToCache();
  friend class SovoAILibOstraAgent;
};

// A particle effect.
class SovoAILibOstraAgent::AgentEffect : public AgentEffectBase {
 public:
  void OnRemove() override { Stop(); }
  void Pause(bool pause) override;
  void SetVisible(bool visible) override;
  void CreateEffectGameObject(engine::Vec3 position, engine::Quat rotation,
                              engine::SceneObject* parent) override;
  void PostPlayEffect() override;

  // Starts every particle system of the object from the beginning, unless it already plays.
  void Play();
  // Stops and clears every particle system of the object.
  void Stop();

  bool m_CanBePaused = false;
  engine::Vec3 m_Dir;

 private:
  const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystems();
  const std::vector<engine::Ref<engine::Renderer>>& Renderers();

  std::vector<engine::Ref<engine::ParticleSystem>> m_ParticleSystem;
  std::vector<engine::Ref<engine::Renderer>> m_Renderer;
  bool m_ParticleSystemFound = false;
  bool m_RendererFound = false;
};

// A line from a part of the agent to where another agent is hit; it follows both ends every frame.
class SovoAILibOstraAgent::AgentLineEffect : public AgentEffectBase {
 public:
  void Pause(bool) override {}
  void SetVisible(bool) override {}
  void CreateEffectGameObject(engine::Vec3 position, engine::Quat rotation,
                              engine::SceneObject* parent) override;
  bool Update(const Param& param) override;
  void DrawLine();

  engine::Ref<engine::LineRenderer> m_LineRenderer;
  engine::Ref<engine::SceneObject> m_Src;
  engine::Ref<engine::SceneObject> m_Dst;
  float m_WidthStart = 0;
  float m_WidthEnd = 0;
  engine::Ref<SovoAILibOstraAgent> m_TargetOstraComponent;
};
