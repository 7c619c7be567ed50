#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

#include "foundation/Singletons.h"

namespace engine {
class Scene;
}

// Runs one-shot callbacks in the next frame: all of order 1, then all of order 2, each once.
class EndOfFrame : public MonoSingleton<EndOfFrame> {
 public:
  using Callback = std::function<void()>;

  // Makes the persistent "EndOfFrame" object when none is registered.
  static void CreateInstance(engine::Scene& scene);
  // Orders other than 1 and 2 are ignored.
  void AddEndOfFrameCallback(int _order, Callback _cb);

  void OnFrame() override;

  std::vector<Callback> OnUpdate1;
  std::vector<Callback> OnUpdate2;
};

// Hides its object when it starts and shows it again after delayTime seconds of game time.
class Delay : public engine::Component {
 public:
  float delayTime = 1;
  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
};

// Removes its object DestroyTime seconds of game time after it starts.
class DestroyInTime : public engine::Component {
 public:
  float DestroyTime = 5;
  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

 private:
  engine::Task RemoveLater();
};

// Hides or removes its object once more than m_During seconds of game time have passed since it was enabled.
class SovoObjectTimer : public engine::Component {
 public:
  enum class Action { None = 0, Disable = 1, Destroy = 2, Count = 3 };

  Action m_Action = Action::None;
  float m_During = 0;

  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  float m_EnabledAt = 0;
};

// Asks for a memory collection every gcFrequence + 1 frames.
class GC : public engine::Component {
 public:
  int gcFrequence = 30;
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;
  int Collections() const { return m_Collections; }

 private:
  int m_Frames = 0;
  int m_Collections = 0;
};
