/*
 * Small components that act at a frame or after a time: queued one-shot callbacks, delayed
 * activation, timed removal or hiding, and a periodic log entry. Most count in their own frame
 * handler or task, but Delay hands its wait to the scene because it switches its own object off.
 */
#include "foundation/FrameComponents.h"

#include <memory>
#include <utility>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

TORV_COMPONENT(EndOfFrame);
TORV_COMPONENT(Delay);
TORV_COMPONENT(DestroyInTime);
TORV_COMPONENT(SovoObjectTimer);
TORV_COMPONENT(GC);

void EndOfFrame::CreateInstance(engine::Scene& scene) {
  if (Instance() != nullptr) return;
  engine::SceneObject& object = scene.Create("EndOfFrame");
  object.SetPersistent();
  object.AddComponent<EndOfFrame>();
}

// Only orders 1 and 2 have a list; a callback given with another order is dropped.
void EndOfFrame::AddEndOfFrameCallback(int _order, Callback _cb) {
  if (_order == 1)
    OnUpdate1.push_back(std::move(_cb));
  else if (_order == 2)
    OnUpdate2.push_back(std::move(_cb));
}

void EndOfFrame::OnFrame() {
  // What a callback adds to the list being run goes with it.
  for (std::vector<Callback>* list : {&OnUpdate1, &OnUpdate2}) {
    if (list->empty()) continue;
    for (size_t i = 0; i < list->size(); ++i) {
      // Runs a copy, because a callback may append to this list and move its storage. The size is
      // read again each round, so such an addition still runs in this pass.
      Callback run = (*list)[i];
      if (run) run();
    }
    list->clear();
  }
}

void Delay::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("delayTime", delayTime);
}

void Delay::OnFirstFrame() {
  // The object is inactive while it waits, so the wait cannot be its own task: the scene runs it.
  engine::Scene& scene = GetScene();
  engine::Ref<engine::SceneObject> object(Object());
  float due = scene.GetTime().Now() + delayTime;
  // The step's id is known only after AddFrameStep returns, when the lambda already exists. The
  // shared int lets the lambda read the id later and remove itself.
  auto step = std::make_shared<int>(0);
  *step = scene.AddFrameStep(engine::FramePhase::eBeforeFrame, [&scene, object, due, step] {
    if (!object) {
      scene.RemoveFrameStep(*step);
    } else if (scene.GetTime().Now() >= due) {
      object->SetActive(true);
      scene.RemoveFrameStep(*step);
    }
  });
  Object().SetActive(false);
}

void DestroyInTime::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("DestroyTime", DestroyTime);
}

void DestroyInTime::OnFirstFrame() {
  StartTask(RemoveLater());
}

engine::Task DestroyInTime::RemoveLater() {
  co_await engine::Seconds(DestroyTime);
  engine::Destroy(Object());
}

void SovoObjectTimer::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Action", m_Action).Add("m_During", m_During);
}

void SovoObjectTimer::OnEnable() {
  // Taken at each enabling, so an object that was disabled and shown again gets the full m_During
  // once more.
  m_EnabledAt = GetTime().Now();
}

void SovoObjectTimer::OnFrame() {
  if (GetTime().Now() - m_EnabledAt <= m_During) return;
  if (m_Action == Action::Destroy)
    engine::Destroy(Object());
  else if (m_Action == Action::Disable)
    Object().SetActive(false);
}

void GC::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("gcFrequence", gcFrequence);
}

void GC::OnFrame() {
  // After a reset the counter must climb back to gcFrequence before the next request: with 2, two
  // frames count up and the third one logs.
  if (m_Frames == gcFrequence) {
    m_Frames = 0;
    // Nothing here is garbage collected; the request is only counted and logged for profiling.
    ++m_Collections;
    engine::LogDebug("memory collection requested");
  } else {
    ++m_Frames;
  }
}
