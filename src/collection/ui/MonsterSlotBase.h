#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Label;
class ScrollRect;
class UIImage;
struct Sprite;
}  // namespace engine
namespace TorvProtocol {
struct MonsterDataSimple;
struct MonsterForLog;
}  // namespace TorvProtocol
class MonsterInfo;
class ScrollDragItem;
class StarQualityController;

// The square that shows one monster wherever monsters are listed or lined up: its portrait on a frame of
// its rarity, name, level, stars, awaken badge, class icon and element badge, with optional marks (lent,
// locked, already used, selected) and a second view that says the list's filters hide some monsters.
//
// A tap reports the monster to whichever callbacks the owner set; holding the slot for half a second shows
// the monster's tips panel above or below it instead, and letting go hides it. Every part is optional: a
// layout that lacks one simply does not show it.
class MonsterSlotBase : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
 public:
  using MonsterSlotUIEventHandler = base::Event<MonsterSlotBase&>;
  using OnClickUpdateUI = std::function<void()>;
  using OnClickItemByMonsterInfo = std::function<void(const std::shared_ptr<MonsterInfo>&)>;
  using OnClickItemHandler = std::function<void()>;
  using OnClickItemBySlot = std::function<void(MonsterSlotBase&)>;
  using OnClickMoreHidden = std::function<void()>;

  // How long a press must be held before it shows the tips, and how soon after the press a release still
  // counts as a tap.
  static constexpr float kLongPressSeconds = 0.5f;
  static constexpr float kClickSeconds = 0.35f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  virtual void OnBeginDrag(engine::PointerEventData& data) { (void)data; }
  virtual void OnDrag(engine::PointerEventData& data) { (void)data; }
  virtual void OnEndDrag(engine::PointerEventData& data) { (void)data; }
  // Colours the slot's own borders by side; the battle panels do, the plain slot has none.
  virtual void SetBorder(bool bDefebse) { (void)bDefebse; }

  // The full fill: an own or an enemy monster (or none: the side's empty background), in a plain list or as
  // an editable team slot. A set update callback runs once now and again after every tap.
  void SetData(std::shared_ptr<MonsterInfo> monsterInfo, OnClickUpdateUI mOnClickUpdateUI = {},
               bool isEnemy = false, bool isEdit = false);
  // Another player's monster from a short record (id, level, star).
  void SetData(const TorvProtocol::MonsterDataSimple* data);
  // A monster of a battle-log entry, bordered by its side.
  void SetData(const TorvProtocol::MonsterForLog* data, bool isEnemy);

  void SetName(const std::string& text);
  void SetLevel(int level);
  // Shows or hides the pill the level's text sits on.
  void ShowLevelPill(bool shown);
  // A negative count hides every star.
  void SetStar(int count);
  // The frame of the rarity, clamped to 1..4.
  void SetRarity(int rarity);
  void SetAwakeLevel(int level);
  void SetIcon(const std::string& iconPath);
  void SetIcon(std::shared_ptr<engine::Sprite> sprite);
  void SetProfession(int monsterClass);
  void SetAffinity(int affinity);
  void SetLevelVisible(bool visible);
  void SetBorderColor(bool isEnemy);
  // A place of a finished battle's team that stayed empty: the own side's empty background without the plus
  // that asks for a monster, since nothing can be added there.
  void ShowVacant();
  void SetIconBgGray(bool isEnemy);
  void SetButBorderVisible(bool visible);
  // Darkens the slot exactly when its monster is among the ids (already in a team).
  void CheckUsed(int32_t MonsterID, const std::vector<int32_t>& monsterIds);
  // Darkens the slot; the mark on the dark cover says it is taken, and a slot that is only out of reach
  // goes without it.
  void SetBlackIcon(bool isblack, bool marked = true);
  void SetLent(bool lent);
  void setLock(bool locked);
  void CheckIsLentSetLent(const MonsterInfo& monster);
  void SetMoreHiddenVisible(bool bVisible);
  void Selected();
  void Deselect();
  void UpdateUI();

  void AddClickFun(OnClickItemByMonsterInfo fun) { m_OnClickItemByMonsterInfo = std::move(fun); }
  void AddClickFun(OnClickItemHandler fun) { m_OnClickItemHandler = std::move(fun); }
  void AddClickFun(OnClickItemBySlot fun) { m_OnClickItemBySlot = std::move(fun); }
  void AddClickMoreHiddenFun(OnClickMoreHidden fun) { m_OnClickMoreHidden = std::move(fun); }
  void SetScrollRect(engine::ScrollRect* mScrollRect);
  void InitScale();

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPressDown();
  void OnPressUp();
  // Stops a press from turning into the tips (a drag began).
  void CancelLongPress();
  void OnClickItem();
  void TriggerOnMonsterClicked() { OnMonsterClicked.Raise(*this); }
  void OnClickMoreHiddenBtn();
  void OnClickRefreshScrollviewGrid();

  const std::shared_ptr<MonsterInfo>& mMonsterInfo() const { return m_MonsterInfo; }
  void SetMonsterInfo(std::shared_ptr<MonsterInfo> info) { m_MonsterInfo = std::move(info); }
  bool IsEditSlots() const { return isEditSlots; }
  bool InPve() const { return inPve; }
  bool InPress() const { return bInPress; }

  MonsterSlotUIEventHandler OnMonsterClicked;
  engine::Ref<engine::SceneObject> m_InfoRoot;
  engine::Ref<engine::SceneObject> m_MoreHiddenRoot;
  std::vector<std::shared_ptr<engine::Sprite>> BgSprites;
  engine::Ref<engine::UIImage> m_Bg;
  engine::Ref<engine::Label> m_MonsterName;
  engine::Ref<engine::Label> m_Level;
  engine::Ref<engine::UIImage> m_Profession;
  engine::Ref<engine::UIImage> m_Awake;
  engine::Ref<engine::UIImage> m_Icon;
  std::vector<engine::Ref<engine::UIImage>> m_borders;
  engine::Ref<engine::UIImage> m_DefaultBorder;
  engine::Ref<engine::UIImage> m_LentImg;
  engine::Ref<engine::UIImage> m_LockImg;
  engine::Ref<engine::UIImage> m_Affinity;
  engine::Ref<engine::UIImage> m_BlackBg;
  engine::Ref<engine::UIImage> m_BlackMark;
  engine::Ref<StarQualityController> m_StarQualityController;
  std::vector<engine::Ref<engine::SceneObject>> m_HideList;
  engine::Ref<engine::Button> m_Button;
  OnClickUpdateUI m_OnClickUpdate;
  OnClickItemByMonsterInfo m_OnClickItemByMonsterInfo;
  OnClickItemHandler m_OnClickItemHandler;
  OnClickItemBySlot m_OnClickItemBySlot;
  OnClickMoreHidden m_OnClickMoreHidden;
  engine::Ref<engine::ScrollRect> m_ScrollRectParent;
  engine::Ref<ScrollDragItem> m_ScrollDragItem;
  bool bPress = true;
  bool bInitScale = false;
  engine::Vec3 InitScaleV3{1, 1, 1};
  int32_t Index = 0;
  bool m_needToShowLockIcon = false;
  engine::Ref<engine::UIImage> m_SelelctedImg;

 protected:
  // Binds the button to OnClickItem alone.
  void RebindButton();
  // Name, level, stars, icon and class of a monster kind from its list row, then its element and rarity.
  void FillFromListRow(int32_t monsterId, int level, int star);
  static void Show(engine::Component* part, bool shown);

  std::shared_ptr<MonsterInfo> m_MonsterInfo;
  bool bInPress = false;
  float pressTime = -1000;
  bool isEditSlots = false;
  bool inPve = false;

 private:
  engine::Task LongPress();

  engine::TaskId m_LongPress;
};
