#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIImage.h"

namespace engine {

// An overlay canvas on a screen of the reference size (one unit a pixel), and a mouse to drive it.
class CanvasFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    EventSystem::Reset();
    UIAtlas::Clear();
    SetScreen(960, 640);
    m_Canvas = &m_Scene.Create("Canvas").AddComponent<Canvas>();
  }
  void TearDown() override {
    Input::Reset();
    EventSystem::Reset();
  }

  static void SetScreen(int width, int height) {
    Screen::SetWindowPixels(width, height);
    Screen::SetResolution(width, height, false);
  }

  // A rectangle under `parent` (the canvas when null) at a place from the parent's centre, with an image.
  SceneObject& Box(const char* name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& object = m_Scene.Create(name, parent ? parent : &m_Canvas->Object());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    object.AddComponent<UIImage>();
    return object;
  }

  // A list that scrolls up and down: a masked window of 300 x 200 named `name` at the canvas's centre, and
  // content 1000 high hung from the window's top.
  struct List {
    SceneObject* view;
    ScrollRect* scroll;
    RectTransform* content;
  };
  List VerticalList(const char* name) {
    SceneObject& view = Box(name, {0, 0}, {300, 200});
    view.AddComponent<Mask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    auto& content = m_Scene.Create("Content", &view).AddComponent<RectTransform>();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 1000});
    scroll.SetContent(&content);
    return {&view, &scroll, &content};
  }

  // A frame of input: feeds the events, begins the input frame and runs the event system.
  void Frame(std::vector<InputEvent> events = {}) {
    for (InputEvent& event : events)
      Input::Feed(std::move(event));
    Input::BeginFrame();
    EventSystem::Process();
  }
  // Screen pixels from the bottom left, for a point given from the canvas's centre.
  Vec2 OnScreen(Vec2 fromCentre) const {
    return {Screen::Width() / 2.0f + fromCentre.x, Screen::Height() / 2.0f + fromCentre.y};
  }
  void Press(Vec2 at) { Frame({input::PointerMove{-1, Glm(at)}, input::PointerDown{-1, Glm(at), 0}}); }
  void MoveTo(Vec2 at) { Frame({input::PointerMove{-1, Glm(at)}}); }
  void Release(Vec2 at) { Frame({input::PointerMove{-1, Glm(at)}, input::PointerUp{-1, Glm(at), 0}}); }
  void Tap(Vec2 at) {
    Press(at);
    Release(at);
  }
  // A press, a drag in steps and a release.
  void Drag(Vec2 from, Vec2 to, int steps = 5) {
    Press(from);
    for (int i = 1; i <= steps; ++i)
      MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    Release(to);
  }
  static glm::vec2 Glm(Vec2 v) { return {v.x, v.y}; }

  Scene m_Scene;
  Canvas* m_Canvas = nullptr;
};

}  // namespace engine
