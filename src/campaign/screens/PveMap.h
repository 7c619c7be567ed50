#pragma once

#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace ConfigLib {
struct AreaData;
}
namespace engine {
class RectTransform;
}
class PveMapNode;
class PveMapNodeObj;

// A scroll view that also tells when a drag on it begins.
class PveMapScrollRect : public engine::ScrollRect {
 public:
  void OnBeginDrag(engine::PointerEventData& data) override;
  base::Event<engine::PointerEventData&> OnDragBegan;
};

// A flat map that scrolls sideways, with its section nodes fixed in the layout: a tap on a node selects it
// and eases the map so that the node comes to the middle, as far as the map's edges allow.
class PveMap : public engine::Component {
 public:
  static constexpr float MAP_SNAP_TIME = 0.25f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  void SetScrollRect(engine::ScrollRect* scrollRect) { m_ScrollRect = scrollRect; }
  void SetAreaData(const ConfigLib::AreaData& areaData);
  void OnMapNodeClickedHandler(PveMapNodeObj& mapNodeObjClicked);
  // Where a snap to a node at `nodeX` ends, for content `contentWidth` wide on a screen `screenWidth` wide.
  static float SnapTarget(float nodeX, float contentWidth, float screenWidth);

  bool Snapping() const { return m_MapSnapping; }

  base::Event<PveMapNode&> OnMapNodeClicked;
  std::vector<engine::Ref<PveMapNodeObj>> m_PveMapNodeUIs;
  engine::Ref<engine::ScrollRect> m_ScrollRect;

 private:
  void OnNodeClicked(PveMapNode& node, PveMapNodeObj& obj) {
    (void)node;
    OnMapNodeClickedHandler(obj);
  }

  const ConfigLib::AreaData* m_AreaData = nullptr;
  float m_MapNoteClickedTime = 0;
  engine::Vec2 m_MapNodeClickedStartPos;
  engine::Vec2 m_MapNodeClickedEndPos;
  bool m_MapSnapping = false;
};
