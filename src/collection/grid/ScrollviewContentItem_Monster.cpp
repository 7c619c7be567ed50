/*
 * Draws one monster cell of a scrolling grid and routes its taps and drags. UpdateItemUI fills the
 * picture, level, stars and badges, and ClearItemUI undoes the visible parts so the cell can be
 * filled again. Taps reach OnClickItem through a button binding that the lent state can remove,
 * and cells in the chat's lists get a different click handler. A drag either carries the monster
 * out of the list or is passed on to the surrounding scroll view; a reference shared by all cells
 * records which, from the begin event to the end event.
 */
#include "collection/grid/ScrollviewContentItem_Monster.h"

#include <cmath>
#include <string>

#include "campaign/PVPManager.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "social/chat/ChatControls.h"
#include "social/chat/ChatRows.h"
#include "social/chat/ChatUI.h"
#include "social/friends/FriendsUI.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/Dialogs.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(ScrollviewContentItem_Monster);

// Non-null only while a monster is being dragged out of its list. It is one reference for all
// cells, so just one such drag can be under way.
engine::Ref<ScrollviewContentItem_Monster> ScrollviewContentItem_Monster::s_ItemBeingDragged;

namespace {

void SetShown(engine::UIImage* image, bool shown) {
  if (image) image->Object().SetActive(shown);
}

}  // namespace

void ScrollviewContentItem_Monster::Describe(engine::Fields& fields) {
  DraggableScrollviewContentItem<MonsterInfo>::Describe(fields);
  fields.Add("m_SelectedBorder", m_SelectedBorder)
      .Add("m_SelectedBorderImage", m_SelectedBorderImage)
      .Add("m_MonsterImg", m_MonsterImg)
      .Add("m_MonsterBtn", m_MonsterBtn)
      .Add("m_Level", m_Level)
      .Add("m_Quality", m_Quality);
  fields.Add("m_LockImg", m_LockImg)
      .Add("m_LentImg", m_LentImg)
      .Add("m_LevelBG", m_LevelBG)
      .Add("m_ScrollRectParent", m_ScrollRectParent)
      .Add("m_needToShowLockIcon", m_needToShowLockIcon)
      .Add("m_AwakenToSpriteMap", m_AwakenToSpriteMap)
      .Add("isWorkAround", isWorkAround)
      .Add("m_ProfessionType", m_ProfessionType);
}

engine::UIImage* ScrollviewContentItem_Monster::MonsterImage() const {
  return m_MonsterImg.Get();
}

void ScrollviewContentItem_Monster::Init() {
  DraggableScrollviewContentItem<MonsterInfo>::Init();
  if (!m_MonsterBtn) DebugUtils::Warning("ScrollviewContentItem_Monster does not have a Button component!");
  if (!m_MonsterImg) DebugUtils::Warning("ScrollviewContentItem_Monster does not have an Image component!");
  // A border image bound in the layout wins; otherwise it is taken from the border's own object.
  if (m_SelectedBorder && !m_SelectedBorderImage)
    m_SelectedBorderImage = m_SelectedBorder->GetComponent<engine::UIImage>();
  // Work-around cells never get the standard click handler from this class; setLock and SetLent
  // keep to the same rule.
  if (!isWorkAround) BindButton();
  if (m_SelectedBorder) m_SelectedBorder->Init();
  CheckForScrollRectParent();
}

void ScrollviewContentItem_Monster::BindButton() {
  if (!m_MonsterBtn) return;
  // Set-up runs when the cell is made and again when its grid takes it: one binding either way.
  m_MonsterBtn->OnClick.Remove(this, &ScrollviewContentItem_Monster::OnClickItem);
  m_MonsterBtn->OnClick.Add(this, &ScrollviewContentItem_Monster::OnClickItem);
}

void ScrollviewContentItem_Monster::UnbindButton() {
  if (m_MonsterBtn) m_MonsterBtn->OnClick.Remove(this, &ScrollviewContentItem_Monster::OnClickItem);
}

void ScrollviewContentItem_Monster::ChangeMonster(std::shared_ptr<MonsterInfo> monster) {
  if (!monster) return;
  // Set before the update, so UpdateItemUI sees the same monster and keeps this pointer.
  m_monster = monster;
  UpdateItemUI(*monster);
}

void ScrollviewContentItem_Monster::UpdateItemUI(MonsterInfo& monster) {
  // The argument is a plain reference, so the shared pointer is recovered by comparing addresses:
  // the held one stays if it matches, else the grid's item is taken if that matches. Failing both
  // it becomes null, so that the loan check in OnClickItem cannot act on the previous monster.
  if (m_monster.get() != &monster) m_monster = ContentItem().get() == &monster ? ContentItem() : nullptr;
  DraggableScrollviewContentItem<MonsterInfo>::UpdateItemUI(monster);
  if (m_MonsterImg) {
    // ClearItemUI disables the image and hides the stars, so a cell being filled again has to turn
    // them back on.
    m_MonsterImg->SetEnabled(true);
    m_MonsterImg->SetSprite(monster.Sprite());
  }
  if (m_Level) ShowText(m_Level.Get(), std::to_string(monster.Level()));
  if (m_Quality) {
    m_Quality->Object().SetActive(true);
    m_Quality->SetStarCount(monster.Stars());
  }
  if (m_ProfessionType)
    m_ProfessionType->SetSprite(UIUtility::GetMonsterClassSp(monster.Attributes().MonsterClass()));
  if (m_LevelBG) {
    // The map serves only as a switch here: if it has entries, the background follows the awaken
    // level, but the sprite itself comes from UIUtility.
    if (!m_AwakenToSpriteMap.empty())
      m_LevelBG->SetSprite(UIUtility::GetMonsterAwakeSp(monster.AwakenLevel()));
    m_LevelBG->SetEnabled(true);
  }
  if (m_needToShowLockIcon) {
    SetLent(PVPManager::CheckIsLentMonsters(monster));
    setLock(true);
  }
  CheckForScrollRectParent();
  // Cells in the chat's lists lend their monster; the friends screen's lists keep theirs as they are.
  engine::SceneObject* parent = Object().Parent();
  // Comes after SetLent, which may bind the button again, because the chat set-up replaces the
  // clicks of the button on this object.
  if (!Object().Root().GetComponent<FriendsData>() && parent &&
      parent->GetComponent<ScrollListContentGroup>())
    OnAdjustForScrollListsForChat();
}

void ScrollviewContentItem_Monster::ClearItemUI() {
  DraggableScrollviewContentItem<MonsterInfo>::ClearItemUI();
  if (m_MonsterImg) {
    m_MonsterImg->SetEnabled(false);
    m_MonsterImg->SetSprite(nullptr);
  }
  if (m_Level) ShowText(m_Level.Get(), "");
  if (m_LevelBG) m_LevelBG->SetEnabled(false);
  if (m_Quality) {
    m_Quality->SetStarCount(0);
    m_Quality->Object().SetActive(false);
  }
}

void ScrollviewContentItem_Monster::ShowBlank(bool hide) {
  ClearItemUI();
  // Passing true hides nothing further; it only leaves the revealer as it is.
  if (!hide && m_Revealer) m_Revealer->ShowPanel(true);
}

void ScrollviewContentItem_Monster::Selected() {
  if (m_SelectedBorder) m_SelectedBorder->ShowPanel();
}

void ScrollviewContentItem_Monster::Deselect() {
  if (m_SelectedBorder) m_SelectedBorder->HidePanel();
}

void ScrollviewContentItem_Monster::SetLent(bool isLent) {
  // Without a lent picture the button binding is left untouched too.
  if (!m_LentImg) return;
  SetShown(m_LentImg.Get(), isLent);
  if (isWorkAround) return;
  // A lent monster's cell ends with no standard click handler, and any other cell with exactly
  // one.
  UnbindButton();
  if (!isLent) BindButton();
}

void ScrollviewContentItem_Monster::setLock(bool isLock) {
  if (!m_LockImg) return;
  SetShown(m_LockImg.Get(), isLock);
  if (!isLock && !isWorkAround) BindButton();
}

void ScrollviewContentItem_Monster::OnClickItem() {
  // A monster on alliance loan answers with a toast, and the tap never reaches the base class, so
  // the grid's own click handling does not run.
  if (m_monster && m_monster->Status() == MonsterInfo::eMonsterStatus::AllianceLoan) {
    if (auto* toast = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true))
      toast->Show(TextManager::GetInstance().GetText("Monster_Stats_Tag_Loan"));
    return;
  }
  DraggableScrollviewContentItem<MonsterInfo>::OnClickItem();
}

void ScrollviewContentItem_Monster::CheckForScrollRectParent() {
  engine::SceneObject* parent = Object().Parent();
  // The scroll view is expected two levels up: the cell lies in a content object, which lies in
  // the scroll view. Refilling a cell repeats the search, since it may have been moved since Init.
  // With no grandparent the earlier reference is kept.
  engine::SceneObject* grandparent = parent ? parent->Parent() : nullptr;
  if (grandparent) m_ScrollRectParent = grandparent->GetComponent<engine::ScrollRect>();
}

// A cell in one of the chat's lists lends its monster: it takes a lending entry, whose details the chat finds
// by the picture the cell shows, and its button picks that monster.
void ScrollviewContentItem_Monster::OnAdjustForScrollListsForChat() {
  auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuChatUI>();
  if (!screen || !screen->m_ChatUI) return;
  auto* entry = GetComponent<ScrollListItemMyMonsters>();
  // Refilling the cell comes through here again, so an entry added earlier is reused rather than
  // doubled.
  if (!entry) entry = &Object().AddComponent<ScrollListItemMyMonsters>();
  screen->m_ChatUI->OnAssignDetailsToMonsters(*entry);
  if (auto* button = GetComponent<engine::Button>()) {
    // Drops every handler, OnClickItem included, so a tap only picks the monster for lending and
    // repeated calls leave a single binding.
    button->OnClick.Clear();
    button->OnClick.Add(entry, &ScrollListItemMyMonsters::OnClicked);
  }
}

void ScrollviewContentItem_Monster::OnBeginDrag(engine::PointerEventData& eventData) {
  isDraging = true;
  const engine::Vec2 first = eventData.delta;
  // The first movement settles the whole drag: it must be more sideways than kDragOutSlope times
  // its vertical part. The comparison is strict, so a movement with no sideways part, such as (0,
  // 5) or (0, 0), never pulls the monster out.
  if (m_IsDraggable && std::fabs(first.x) > std::fabs(first.y * kDragOutSlope)) {
    s_ItemBeingDragged = this;
    TriggerOnDragBegin(eventData);
  }
  // The cell receives the pointer events itself, so it hands them on for the list to scroll under
  // the finger.
  if (!s_ItemBeingDragged && m_ScrollRectParent) m_ScrollRectParent->OnBeginDrag(eventData);
}

void ScrollviewContentItem_Monster::OnDrag(engine::PointerEventData& eventData) {
  // Follows the choice made in OnBeginDrag; the direction is not judged again, so a scroll cannot
  // turn into a drag-out midway.
  if (s_ItemBeingDragged) {
    TriggerOnDragging(eventData);
  } else if (m_ScrollRectParent) {
    m_ScrollRectParent->OnDrag(eventData);
  }
}

void ScrollviewContentItem_Monster::OnEndDrag(engine::PointerEventData& eventData) {
  isDraging = false;
  if (!s_ItemBeingDragged) {
    if (m_ScrollRectParent) m_ScrollRectParent->OnEndDrag(eventData);
  } else {
    TriggerOnDragEnd(eventData);
  }
  // Cleared only after the end has been reported, so listeners can still read which cell was
  // dragged. Left set, it would keep the next drag from scrolling the list.
  s_ItemBeingDragged = nullptr;
}

void ScrollviewContentItem_Monster::OnFrame() {
  // A hidden border is not animated, which spares unselected cells the work each frame.
  if (!m_SelectedBorderImage || !m_SelectedBorder || m_SelectedBorder->IsHidden()) return;
  // Moves the sine from -1..1 to 0..1: a sine of 0 gives alpha 0.5, and the border fades fully out
  // at -1 and fully in at 1.
  const float alpha = (std::sin(GetTime().Now() * kPulseSpeed) + 1) * 0.5f;
  m_SelectedBorderImage->SetColor(engine::Color(1, 1, 1, alpha));
}
