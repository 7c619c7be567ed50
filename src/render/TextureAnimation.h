#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

// Small components of models and effects that animate a texture or a colour of their renderer's material.

// Scrolls the main texture at a set speed, wrapping the offset within -1..1. Works on its own material copy.
class Script_UVAnimation : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  engine::Vec2 Offset() const { return m_offset; }

  engine::Vec2 uvOffsetSpeed;

 private:
  engine::Ref<engine::Renderer> _renderer;
  std::shared_ptr<engine::Material> _mat;
  engine::Vec2 m_offset;
};

// Pushes its colour fields into a colour property of its own material copy every frame; the model's clips
// may animate the fields.
class Script_ColorAnimation : public engine::Component {
 public:
  void SetRGB(float r, float g, float b);

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  float m_Alpha = 0;
  float m_R = 0;
  float m_G = 0;
  float m_B = 0;
  std::string m_PropertyName = "_TintColor";

 private:
  engine::Ref<engine::Renderer> _renderer;
  std::shared_ptr<engine::Material> _mat;
  std::string _NameId;
};

// Scrolls the main texture of its renderer's first material with the time since the game started.
class ScrollUV : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  float MscrollSpeed_X = 0.1f;
  float MscrollSpeed_Y = 0.1f;
};

// A test component: moves its renderer's texture by the fixed simulation step each frame.
class test_uv : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  float x1speed = 0;
  float y1speed = 0;

 private:
  engine::Vec2 m_Offset;
};

// A test component: stands its object on the height map, or says that it is off the map.
class SovoHeightMapTester : public engine::Component {
 public:
  void OnFrame() override;
};
