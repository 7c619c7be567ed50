/*
 * Fills a team's positions from a monster grid by two routes that meet in one place. Taps and
 * drops both record their choice in m_PreviewSelected and m_MonsterSelectedInGrid, then call
 * CheckSetMonsterToPreview, which acts once both are set and clears them. SetMonsterGridUI has to
 * run first, since it connects the grid's and the previews' events to the handlers here. During a
 * drag the shown drag panel is the sign that one is under way, and the hover, move and drop
 * handlers ignore events without it.
 */
#include "collection/preview/MonsterPreviewSelector.h"

#include "collection/detail/MonsterDetailController.h"
#include "collection/grid/ScrollviewContentItem_Monster.h"
#include "collection/grid/ScrollviewContent_MonsterGrid.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/preview/MonsterGridPreviewController.h"
#include "collection/preview/MonsterGridUI.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(MonsterPreviewSelector);

namespace {

// A dragged cell's own icon greys while its picture follows the finger.
constexpr engine::Color kDraggedCellTint{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// The detail controller and the revealer are not among these fields: SetMonsterDetailUI hands over
// the first and OnCreate looks up the second.
void MonsterPreviewSelector::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Previews", m_Previews)
      .Add("m_MonsterDetailPanel", m_MonsterDetailPanel)
      .Add("m_MonsterSpacing", m_MonsterSpacing)
      .Add("m_MonsterGridUI", m_MonsterGridUI);
  fields.Action("OnPanelClosed", this, &MonsterPreviewSelector::OnPanelClosed);
}

// This is the team panel's own revealer, which OnMonsterInfoClicked hides before the details open.
// It may be null.
void MonsterPreviewSelector::OnCreate() {
  m_Revealer = GetComponent<CanvasGroupRevealer>();
}

void MonsterPreviewSelector::SetMonsterDetailUI(CanvasGroupRevealer* monsterDetailPanel,
                                                MonsterDetailController* controller) {
  m_MonsterDetailPanel = monsterDetailPanel;
  m_MonsterDetailController = controller;
}

void MonsterPreviewSelector::SetMonsterGridUI(MonsterGridUI& monsterGridUI) {
  m_MonsterGridUI = &monsterGridUI;
  // Connecting again rebinds rather than doubling each handler.
  ScrollviewContent_MonsterGrid* grid = monsterGridUI.m_MonsterGrid.Get();
  if (grid) {
    grid->OnItemClicked.Remove(this, &MonsterPreviewSelector::OnMonsterClicked);
    grid->OnItemClicked.Add(this, &MonsterPreviewSelector::OnMonsterClicked);
  }
  // The previews are connected even when the grid view has no grid. A null entry is skipped but
  // still uses up its index, so the others keep their places in the row.
  for (size_t i = 0; i < m_Previews.size(); ++i) {
    MonsterGridPreviewController* preview = m_Previews[i].Get();
    if (!preview) continue;
    preview->OnPreviewClicked.RemoveAll(this);
    preview->OnMonsterDroppedIntoPreview.RemoveAll(this);
    preview->OnMonsterHoveredOverPreview.RemoveAll(this);
    preview->OnMonsterHoveredOffPreview.RemoveAll(this);
    preview->OnInfoClicked.RemoveAll(this);
    preview->OnPreviewClicked.Add(this, &MonsterPreviewSelector::OnPreviewClicked);
    preview->OnMonsterDroppedIntoPreview.Add(this, &MonsterPreviewSelector::OnMonsterDroppedIntoPreview);
    preview->OnMonsterHoveredOverPreview.Add(this, &MonsterPreviewSelector::OnMonsterHoveredOverPreview);
    preview->OnMonsterHoveredOffPreview.Add(this, &MonsterPreviewSelector::OnMonsterHoveredOffPreview);
    preview->OnInfoClicked.Add(this, &MonsterPreviewSelector::OnMonsterInfoClicked);
    // A staggered row: the middle model stands back, the outer ones forward.
    const float index = static_cast<float>(i);
    // With a spacing of 1, previews 0, 1 and 2 get x = -1, 0 and 1 and z = 1, 0 and 1, so a row of
    // three is centred on zero. More previews would run on to the right.
    preview->SetOffset(-m_MonsterSpacing + index * m_MonsterSpacing, i % 2 == 0 ? 1.0f : 0.0f);
  }
  if (grid) {
    grid->OnItemDragBegin.RemoveAll(this);
    grid->OnItemDragEnd.RemoveAll(this);
    grid->OnItemDragging.RemoveAll(this);
    grid->OnItemDragBegin.Add(this, &MonsterPreviewSelector::OnMonsterDragBegin);
    grid->OnItemDragEnd.Add(this, &MonsterPreviewSelector::OnMonsterDragEnd);
    grid->OnItemDragging.Add(this, &MonsterPreviewSelector::OnMonsterDrag);
  }
}

void MonsterPreviewSelector::LoadMonsterIdIntoPreviewIdx(int32_t monsterId, int32_t previewIdx) {
  // The sign is tested before the cast, as a negative index would turn into a huge size_t. An
  // index outside the row is ignored.
  if (previewIdx < 0 || static_cast<size_t>(previewIdx) >= m_Previews.size()) return;
  MonsterGridPreviewController* preview = m_Previews[static_cast<size_t>(previewIdx)].Get();
  if (!preview) return;
  std::shared_ptr<MonsterInfo> monster;
  // An id below 1 skips the lookup and leaves the pointer null, which empties the preview.
  if (monsterId >= 1) monster = MonsterInfoLibrary::instance().GetMyMonsterInfoById(monsterId);
  preview->SetMonsterSelected(std::move(monster));
}

int32_t MonsterPreviewSelector::GetMonsterIdForPreviewIdx(int32_t previewIdx) const {
  if (previewIdx < 0 || static_cast<size_t>(previewIdx) >= m_Previews.size()) return 0;
  const MonsterGridPreviewController* preview = m_Previews[static_cast<size_t>(previewIdx)].Get();
  if (!preview || !preview->MonsterSelected()) return 0;
  return preview->MonsterSelected()->Id;
}

// --- choosing by taps ---

void MonsterPreviewSelector::UpdateSelectedMonster(ScrollviewContentItem_Monster* mon) {
  // The old cell is let go only if it differs from the new one, so tapping the selected cell again
  // keeps its border. Null just clears the selection.
  if (mon) mon->Selected();
  if (m_MonsterSelectedInGrid && m_MonsterSelectedInGrid.Get() != mon) m_MonsterSelectedInGrid->Deselect();
  m_MonsterSelectedInGrid = mon;
}

// A cell of another type leaves the selection as it was. With no preview chosen yet, the check
// does nothing and the cell waits for one.
void MonsterPreviewSelector::OnMonsterClicked(const std::string&, MonsterCell& monster) {
  auto* cell = dynamic_cast<ScrollviewContentItem_Monster*>(&monster);
  if (cell) UpdateSelectedMonster(cell);
  CheckSetMonsterToPreview();
}

// Changes the highlight only; m_PreviewSelected is left to the caller, so hovering can light a
// preview without choosing it. Null turns every highlight off.
void MonsterPreviewSelector::SelectOnly(MonsterGridPreviewController* preview) {
  for (const engine::Ref<MonsterGridPreviewController>& other : m_Previews) {
    if (other && other.Get() != preview) other->Deselect();
  }
  if (preview) preview->Select();
}

// The preview has to be stored before the check, which reads it from m_PreviewSelected.
void MonsterPreviewSelector::OnPreviewClicked(MonsterGridPreviewController& preview) {
  SelectOnly(&preview);
  m_PreviewSelected = &preview;
  CheckSetMonsterToPreview();
}

void MonsterPreviewSelector::CheckSetMonsterToPreview() {
  if (!m_PreviewSelected || !m_MonsterSelectedInGrid) return;
  // A pointer of its own keeps the monster alive while the loop below makes previews drop theirs.
  const std::shared_ptr<MonsterInfo> monster = m_MonsterSelectedInGrid->MonInfo();
  if (monster) {
    // A monster stands in one position of a team at most.
    for (const engine::Ref<MonsterGridPreviewController>& preview : m_Previews) {
      // The chosen preview is not exempt: if it already holds this monster, it is emptied here and
      // filled again below.
      if (preview && preview->MonsterSelected() && preview->MonsterSelected()->Id == monster->Id)
        preview->SetMonsterSelected(nullptr);
    }
    m_PreviewSelected->SetMonsterSelected(monster);
  }
  // A cell without a monster moves nothing, yet both choices still end here. The highlights go
  // first, while the references still point at their objects.
  m_MonsterSelectedInGrid->Deselect();
  m_PreviewSelected->Deselect();
  m_MonsterSelectedInGrid = nullptr;
  m_PreviewSelected = nullptr;
}

// --- choosing by dragging ---

bool MonsterPreviewSelector::DragPanelShown() const {
  // Serves as the test for a drag in progress: OnMonsterDragBegin shows this panel and
  // OnMonsterDragEnd hides it. A missing grid view or panel counts as no drag.
  return m_MonsterGridUI && m_MonsterGridUI->m_MonsterDragPanel &&
         m_MonsterGridUI->m_MonsterDragPanel->IsShown();
}

engine::Vec2 MonsterPreviewSelector::ScreenToDragPanel(engine::Vec2 screenPt) const {
  // Without a panel or its rectangle the size stays zero, and every point maps to (0, 0).
  engine::Vec2 size{0, 0};
  if (m_MonsterGridUI && m_MonsterGridUI->m_MonsterDragPanel) {
    if (auto* rect = m_MonsterGridUI->m_MonsterDragPanel->GetComponent<engine::RectTransform>())
      size = rect->Size();
  }
  // The lower bound of 1 keeps the division below from dividing by zero.
  const float width = static_cast<float>(std::max(1, engine::Screen::Width()));
  const float height = static_cast<float>(std::max(1, engine::Screen::Height()));
  // Scales by panel size over screen size: on a screen 1920 wide with a panel 960 wide, x = 480
  // becomes 240.
  return {screenPt.x * size.x / width, screenPt.y * size.y / height};
}

void MonsterPreviewSelector::MoveDragIcon(engine::Vec2 screenPt, bool rest) {
  if (!m_MonsterGridUI || !m_MonsterGridUI->m_DraggedMonsterIcon) return;
  CanvasGroupRevealer& icon = *m_MonsterGridUI->m_DraggedMonsterIcon;
  const engine::Vec2 at = ScreenToDragPanel(screenPt);
  if (auto* rect = icon.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
  // With `rest` the revealer's original position follows the icon, so it matches the place just
  // set.
  if (rest) icon.UpdateOriginalPosition({at.x, at.y, 0});
}

void MonsterPreviewSelector::OnMonsterDragBegin(DraggableMonsterCell& monsterItem,
                                                engine::PointerEventData& eventData) {
  auto* cell = dynamic_cast<ScrollviewContentItem_Monster*>(&monsterItem);
  if (!cell) return;
  // Every preview lights up as a possible target; hovering over one then narrows this to that one.
  for (const engine::Ref<MonsterGridPreviewController>& preview : m_Previews) {
    if (preview) preview->Select();
  }
  // Kept for the drop, whose event names only the preview and not the cell.
  m_DraggedMonsterItem = cell;
  // The dragged cell becomes the selected one just as if tapped. Released away from any preview it
  // stays selected, and a later tap on a preview still places it.
  UpdateSelectedMonster(cell);
  if (m_MonsterGridUI && m_MonsterGridUI->m_DraggedMonsterIcon) {
    engine::SceneObject& icon = m_MonsterGridUI->m_DraggedMonsterIcon->Object();
    if (auto* image = icon.GetComponentInChildren<engine::UIImage>()) {
      image->SetSprite(cell->MonInfo() ? cell->MonInfo()->Sprite() : nullptr);
    }
  }
  if (engine::UIImage* own = cell->MonsterImage()) own->SetColor(kDraggedCellTint);
  // The icon takes its sprite and position before the panel is shown, so it does not appear with
  // those of the previous drag.
  MoveDragIcon(eventData.position, true);
  if (m_MonsterGridUI && m_MonsterGridUI->m_MonsterDragPanel)
    m_MonsterGridUI->m_MonsterDragPanel->ShowPanel();
}

void MonsterPreviewSelector::OnMonsterDrag(DraggableMonsterCell&, engine::PointerEventData& eventData) {
  if (!DragPanelShown()) return;
  MoveDragIcon(eventData.position, true);
}

void MonsterPreviewSelector::OnMonsterHoveredOverPreview(MonsterGridPreviewController& preview) {
  if (!DragPanelShown()) return;
  SelectOnly(&preview);
}

void MonsterPreviewSelector::OnMonsterHoveredOffPreview(MonsterGridPreviewController& preview) {
  if (!DragPanelShown()) return;
  // A preview chosen earlier by a tap keeps its highlight when the finger leaves it.
  if (m_PreviewSelected.Get() != &preview) preview.Deselect();
}

// Sets both choices itself, so the check that follows can place the monster at once. The dragged
// cell is selected again because the check reads it from m_MonsterSelectedInGrid.
void MonsterPreviewSelector::OnMonsterDroppedIntoPreview(MonsterGridPreviewController& preview) {
  if (!DragPanelShown()) return;
  m_PreviewSelected = &preview;
  UpdateSelectedMonster(m_DraggedMonsterItem.Get());
  CheckSetMonsterToPreview();
}

void MonsterPreviewSelector::OnMonsterDragEnd(DraggableMonsterCell& monsterItem, engine::PointerEventData&) {
  for (const engine::Ref<MonsterGridPreviewController>& preview : m_Previews) {
    if (preview) preview->Deselect();
  }
  if (auto* cell = dynamic_cast<ScrollviewContentItem_Monster*>(&monsterItem)) {
    // White undoes the grey tint from the start of the drag, wherever the cell was released.
    if (engine::UIImage* own = cell->MonsterImage()) own->SetColor(engine::Color::White());
  }
  if (m_MonsterGridUI && m_MonsterGridUI->m_MonsterDragPanel)
    m_MonsterGridUI->m_MonsterDragPanel->HidePanel();
}

// --- the team's details ---

void MonsterPreviewSelector::OnMonsterInfoClicked(MonsterPreviewController&) {
  // Which preview was clicked does not matter. The team is gathered in row order without the empty
  // positions, so three previews with the middle one empty give a list of two. The controller gets
  // the list before its panel is shown.
  if (m_Revealer) m_Revealer->HidePanel();
  std::vector<std::shared_ptr<MonsterInfo>> team;
  for (const engine::Ref<MonsterGridPreviewController>& preview : m_Previews) {
    if (preview && preview->MonsterSelected()) team.push_back(preview->MonsterSelected());
  }
  if (m_MonsterDetailController) m_MonsterDetailController->SetMonsterList(std::move(team));
  if (m_MonsterDetailPanel) m_MonsterDetailPanel->ShowPanel();
}
