#pragma once

#include "city/buildings/Building.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"
#include "ui/lists/ScrollviewContent.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine
class GlissaScale;

// One card of the build list: icon, name and count of a kind of building, greyed while it cannot be built.
// A press shows the building's information and, when it cannot be built, why.
class ScrollviewContentItem_Building : public ScrollviewContentItem<Building>,
                                       public engine::PointerDownHandler {
 public:
  // The card redraws itself every this many frames, so that money and builders show without an event.
  static constexpr int kRedrawFrames = 10;

  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  void Init() override;
  void UpdateItemUI(Building& item) override;
  void ClearItemUI() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void SetSelected(bool selected);

  engine::Ref<engine::UIImage> mBg;
  engine::Ref<engine::UIImage> mIcon;
  engine::Ref<engine::Label> mName;
  engine::Ref<engine::Label> mNum;
  Building* m_Building = nullptr;
  int m_Counter = 0;
  engine::Ref<GlissaScale> m_GlissaScale;
};
