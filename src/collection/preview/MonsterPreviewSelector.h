#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
struct PointerEventData;
}  // namespace engine
template <class T>
class ScrollviewContentItem;
template <class T>
class DraggableScrollviewContentItem;
class CanvasGroupRevealer;
class MonsterDetailController;
class MonsterGridPreviewController;
class MonsterGridUI;
class MonsterInfo;
class MonsterPreviewController;
class ScrollviewContentItem_Monster;

// A team shown as a row of monster previews, one a position. Paired with a monster grid, it lets the player
// put a monster into a position by tapping the grid cell and the preview (in either order) or by dragging
// the cell onto the preview; a monster stands in one position at most. The info button of a preview opens
// the detail screen over the team's monsters.
class MonsterPreviewSelector : public engine::Component {
 public:
  using MonsterCell = ScrollviewContentItem<MonsterInfo>;
  using DraggableMonsterCell = DraggableScrollviewContentItem<MonsterInfo>;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  // Takes the detail screen's panel, which the info buttons open, and its controller, which gets the team.
  void SetMonsterDetailUI(CanvasGroupRevealer* monsterDetailPanel,
                          MonsterDetailController* controller = nullptr);
  // Pairs the team with a grid view: its clicks and drags fill the previews, which stand in a staggered
  // row `m_MonsterSpacing` apart.
  void SetMonsterGridUI(MonsterGridUI& monsterGridUI);
  // An owned monster's id puts it into the preview; any other id empties it.
  void LoadMonsterIdIntoPreviewIdx(int32_t monsterId, int32_t previewIdx);
  // The id of the preview's monster; 0 when it is empty or there is no such preview.
  int32_t GetMonsterIdForPreviewIdx(int32_t previewIdx) const;

  // --- handlers ---
  void OnPreviewClicked(MonsterGridPreviewController& preview);
  void OnMonsterDroppedIntoPreview(MonsterGridPreviewController& preview);
  void OnMonsterHoveredOverPreview(MonsterGridPreviewController& preview);
  void OnMonsterHoveredOffPreview(MonsterGridPreviewController& preview);
  void OnMonsterInfoClicked(MonsterPreviewController& preview);
  void OnMonsterClicked(const std::string& eventStr, MonsterCell& monster);
  void OnMonsterDragBegin(DraggableMonsterCell& monsterItem, engine::PointerEventData& eventData);
  void OnMonsterDrag(DraggableMonsterCell& monsterItem, engine::PointerEventData& eventData);
  void OnMonsterDragEnd(DraggableMonsterCell& monsterItem, engine::PointerEventData& eventData);
  void OnPanelClosed() {}
  // Makes `mon` the grid's selected cell (or none), moving the selection border.
  void UpdateSelectedMonster(ScrollviewContentItem_Monster* mon);
  // With both a preview and a grid cell chosen: the preview takes the cell's monster (leaving any other
  // position that held it), and both choices are let go.
  void CheckSetMonsterToPreview();
  // A screen point in the drag panel's units.
  engine::Vec2 ScreenToDragPanel(engine::Vec2 screenPt) const;

  std::vector<engine::Ref<MonsterGridPreviewController>> m_Previews;
  engine::Ref<CanvasGroupRevealer> m_MonsterDetailPanel;
  engine::Ref<MonsterDetailController> m_MonsterDetailController;
  float m_MonsterSpacing = 1;
  engine::Ref<ScrollviewContentItem_Monster> m_DraggedMonsterItem;
  engine::Ref<MonsterGridPreviewController> m_PreviewSelected;
  engine::Ref<ScrollviewContentItem_Monster> m_MonsterSelectedInGrid;
  engine::Ref<MonsterGridUI> m_MonsterGridUI;
  engine::Ref<CanvasGroupRevealer> m_Revealer;

 private:
  bool DragPanelShown() const;
  void SelectOnly(MonsterGridPreviewController* preview);
  void MoveDragIcon(engine::Vec2 screenPt, bool rest);
};
