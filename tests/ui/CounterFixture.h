#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "ui/UiFixture.h"

namespace uitest {

// The counters' fixture: a counter of kind T made over a label of its own, which m_Label then holds.
class CounterFixture : public UiFixture {
 protected:
  template <class T>
  T& MakeCounter() {
    engine::SceneObject& object = m_Scene.Create("Counter");
    object.SetActive(false);
    m_Label = &object.AddComponent<engine::Label>();
    auto& counter = object.AddComponent<T>();
    counter.m_DisplayText = m_Label;
    object.SetActive(true);
    return counter;
  }

  engine::Label* m_Label = nullptr;
};

}  // namespace uitest
