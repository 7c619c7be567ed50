#pragma once

#include <memory>
#include <vector>

#include "collection/model/MonsterInfo.h"
#include "engine/scene/Ref.h"
#include "ui/lists/ScrollviewContent.h"

namespace engine {
class Button;
class Label;
class ScrollRect;
struct Sprite;
class UIImage;
}  // namespace engine
class StarQualityController;

// One cell of a monster grid: icon, level on a background coloured by awaken level, stars and class, with
// lock and lent marks where the grid shows them and a pulsing border while selected. A sideways stroke drags
// the cell out of the grid (onto a team, say); a steep vertical one scrolls the grid as usual.
class ScrollviewContentItem_Monster : public DraggableScrollviewContentItem<MonsterInfo> {
 public:
  // A first movement counts as a drag out when |dx| is above |dy| times this.
  static constexpr float kDragOutSlope = 0.5f;
  static constexpr float kPulseSpeed = 8.0f;

  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  void Init() override;
  void OnClickItem() override;
  void UpdateItemUI(MonsterInfo& monster) override;
  void ClearItemUI() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  // Redraws the cell for another monster.
  void ChangeMonster(std::shared_ptr<MonsterInfo> monster);
  // Clears the cell; unless `hide`, shows its panel at once, an empty square.
  void ShowBlank(bool hide);
  void Selected();
  void Deselect();
  void SetLent(bool isLent);
  void setLock(bool isLock);
  void CheckForScrollRectParent();
  // Lets the alliance chat use the cell as an entry of its lending list.
  void OnAdjustForScrollListsForChat();

  engine::UIImage* MonsterImage() const;
  const std::shared_ptr<MonsterInfo>& MonInfo() const { return ContentItem(); }
  const MonsterInfo* DrawnMonster() const { return m_monster.get(); }
  // The cell being dragged out of a grid now, or null.
  static ScrollviewContentItem_Monster* ItemBeingDragged() { return s_ItemBeingDragged.Get(); }

  engine::Ref<CanvasGroupRevealer> m_SelectedBorder;
  engine::Ref<engine::UIImage> m_SelectedBorderImage;
  engine::Ref<engine::UIImage> m_MonsterImg;
  engine::Ref<engine::Button> m_MonsterBtn;
  engine::Ref<engine::Label> m_Level;
  engine::Ref<StarQualityController> m_Quality;
  engine::Ref<engine::UIImage> m_LockImg;
  engine::Ref<engine::UIImage> m_LentImg;
  engine::Ref<engine::UIImage> m_LevelBG;
  engine::Ref<engine::ScrollRect> m_ScrollRectParent;
  bool m_needToShowLockIcon = false;
  std::vector<std::shared_ptr<engine::Sprite>> m_AwakenToSpriteMap;
  bool isWorkAround = false;
  engine::Ref<engine::UIImage> m_ProfessionType;

 private:
  void BindButton();
  void UnbindButton();

  // The monster last drawn.
  std::shared_ptr<MonsterInfo> m_monster;
  static engine::Ref<ScrollviewContentItem_Monster> s_ItemBeingDragged;
};
