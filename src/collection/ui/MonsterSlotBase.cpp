/*
 * Draws a monster tile from an owned monster, a simple record or a battle log record, and tells
 * taps from long presses on it. The three fills share small setters for the single parts, but the
 * MonsterInfo fill alone stores the monster and the update callback, which UpdateUI, the tips and
 * the click handlers use later. A press notes its time and starts a delayed task that opens the
 * tips; release or the drag item's callback stops that task. The click then reads the noted time
 * and the long-press flag to decide whether it counts as a tap.
 */
#include "collection/ui/MonsterSlotBase.h"

#include <algorithm>

#include "base/Format.h"
#include "campaign/PVPManager.h"
#include "campaign/screens/PveListController.h"
#include "collection/model/MonsterInfo.h"
#include "collection/ui/MonsterTipsUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/MonsterTables.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "protocol/records/MonsterRecords.h"
#include "ui/ButtonComponents.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(MonsterSlotBase);

namespace {
constexpr int kSpriteBattle = 31;
constexpr int kSpriteMonster = 27;
constexpr int kLevelTextId = 689;
constexpr int kMinRarity = 1;
constexpr int kMaxRarity = 4;

// The look of a side: the border around the slot and the background of an empty slot.
const char* BorderSprite(bool isEnemy) {
  return isEnemy ? "Button_Moster_red-1" : "Button_Moster_3";
}
const char* EmptyBackground(bool isEnemy) {
  return isEnemy ? "Icon_bg_02_1" : "Icon_bg_02";
}
}  // namespace

void MonsterSlotBase::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_InfoRoot", m_InfoRoot).Add("m_MoreHiddenRoot", m_MoreHiddenRoot).Add("BgSprites", BgSprites);
  fields.Add("m_Bg", m_Bg).Add("m_MonsterName", m_MonsterName).Add("m_Level", m_Level);
  fields.Add("m_Profession", m_Profession).Add("m_Awake", m_Awake).Add("m_Icon", m_Icon);
  fields.Add("m_borders", m_borders).Add("m_DefaultBorder", m_DefaultBorder).Add("m_LentImg", m_LentImg);
  fields.Add("m_LockImg", m_LockImg)
      .Add("m_Affinity", m_Affinity)
      .Add("m_BlackBg", m_BlackBg)
      .Add("m_BlackMark", m_BlackMark);
  fields.Add("m_StarQualityController", m_StarQualityController).Add("m_HideList", m_HideList);
  fields.Add("m_Button", m_Button).Add("m_ScrollRectParent", m_ScrollRectParent);
  fields.Add("m_ScrollDragItem", m_ScrollDragItem).Add("bPress", bPress).Add("bInitScale", bInitScale);
  fields.Add("InitScaleV3", InitScaleV3)
      .Add("Index", Index)
      .Add("m_needToShowLockIcon", m_needToShowLockIcon);
  fields.Add("m_SelelctedImg", m_SelelctedImg);
  fields.Action("OnPressDown", this, &MonsterSlotBase::OnPressDown)
      .Action("OnPressUp", this, &MonsterSlotBase::OnPressUp)
      .Action("OnClickItem", this, &MonsterSlotBase::OnClickItem)
      .Action("OnClickMoreHiddenBtn", this, &MonsterSlotBase::OnClickMoreHiddenBtn)
      .Action("OnClickRefreshScrollviewGrid", this, &MonsterSlotBase::OnClickRefreshScrollviewGrid);
}

void MonsterSlotBase::OnCreate() {
  // A layout that puts the button and the drag hand-off on the slot itself need not name them.
  if (!m_Button) m_Button = Object().GetComponent<engine::Button>();
  if (!m_ScrollDragItem) m_ScrollDragItem = Object().GetComponent<ScrollDragItem>();
}

// Switches the part's whole object, children included. Null is accepted, so callers can pass an
// unset Ref without a check.
void MonsterSlotBase::Show(engine::Component* part, bool shown) {
  if (part) part->Object().SetActive(shown);
}

// Clear drops every handler on the button, including ones added by other objects, so a listener
// from outside has to be added after the fill.
void MonsterSlotBase::RebindButton() {
  if (!m_Button) return;
  m_Button->OnClick.Clear();
  m_Button->OnClick.Add(this, &MonsterSlotBase::OnClickItem);
}

// --- fills ------------------------------------------------------------------------------------------------

void MonsterSlotBase::SetData(std::shared_ptr<MonsterInfo> monsterInfo, OnClickUpdateUI mOnClickUpdateUI,
                              bool isEnemy, bool isEdit) {
  RebindButton();
  m_MonsterInfo = std::move(monsterInfo);
  m_OnClickUpdate = std::move(mOnClickUpdateUI);
  // The callback runs before the slot is redrawn: m_MonsterInfo is already the new monster, but
  // the labels, isEditSlots and inPve are still those of the previous fill.
  if (m_OnClickUpdate) m_OnClickUpdate();
  for (auto& border : m_borders)
    Show(border.Get(), false);
  if (m_DefaultBorder) {
    m_DefaultBorder->Object().SetActive(true);
    m_DefaultBorder->SetSprite(UIUtility::Sprite(BorderSprite(isEnemy), kSpriteBattle));
  }
  // An empty slot gets its side's border and background and stops here. Name, icon and the other
  // parts keep their earlier content; UpdateUI hides those listed in m_HideList.
  if (!m_MonsterInfo) {
    if (m_Bg) m_Bg->SetSprite(UIUtility::Sprite(EmptyBackground(isEnemy), kSpriteBattle));
    return;
  }
  const MonsterInfo& monster = *m_MonsterInfo;
  const ConfigLib::TableMonsterListData& row =
      ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(monster.Id);
  InitScale();
  SetName(monster.Nickname());
  isEditSlots = isEdit;
  // Levels and stars are not told on the campaign map ("PvECanvas" of the PvE screen).
  const PveUI* map = MenuManagerTorv::Instance()->FindMenu<PveUI>();
  // Kept in a member because UpdateUI must know it later, to avoid bringing back a level and stars
  // that were hidden here.
  inPve = map && map->m_PvePanel && map->m_PvePanel->Object().ActiveInHierarchy();
  // On the map, a monster that is neither an enemy nor in an edit slot still shows its level and
  // stars.
  if (inPve && (isEnemy || isEdit)) {
    if (m_DefaultBorder) m_DefaultBorder->SetSprite(UIUtility::Sprite(BorderSprite(isEnemy), kSpriteBattle));
    if (m_Level) m_Level->SetText("");
    ShowLevelPill(false);
    SetStar(-1);
  } else {
    SetLevel(monster.Level());
    SetStar(monster.Stars());
  }
  SetRarity(row.m_Rarity);
  SetAwakeLevel(monster.AwakenLevel());
  SetIcon(monster.Attributes().IconPath());
  SetProfession(monster.Attributes().MonsterClass());
  CheckIsLentSetLent(monster);
  SetAffinity(row.m_Affinity);
}

// The look comes from the monster's table row, while level and star come from the caller, as they
// differ per monster. The awaken sprite and the borders are left as they are.
void MonsterSlotBase::FillFromListRow(int32_t monsterId, int level, int star) {
  const ConfigLib::TableMonsterListData& row =
      ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(monsterId);
  SetName(TextManager::GetInstance().GetText(row.m_Name));
  SetLevel(level);
  SetStar(star);
  SetIcon(row.m_Icon);
  SetProfession(row.m_MonsterClass);
  SetAffinity(row.m_Affinity);
  SetRarity(row.m_Rarity);
}

// The button is bound even for a null record. m_MonsterInfo is not touched, so on a slot that
// never held a monster a long press opens no tips and the click handler for monsters receives
// null.
void MonsterSlotBase::SetData(const TorvProtocol::MonsterDataSimple* data) {
  RebindButton();
  if (!data) return;
  InitScale();
  FillFromListRow(data->Id, data->Level, data->Star);
}

// Unlike the other two fills, this one does not rebind the button, so the handlers already on it
// stay.
void MonsterSlotBase::SetData(const TorvProtocol::MonsterForLog* data, bool isEnemy) {
  if (!data) return;
  InitScale();
  const ConfigLib::TableMonsterListData& row =
      ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(data->Id);
  SetName(TextManager::GetInstance().GetText(row.m_Name));
  SetLevel(data->Level);
  SetStar(data->Star);
  SetAwakeLevel(data->AwakenLevel);
  SetIcon(row.m_Icon);
  SetProfession(row.m_MonsterClass);
  SetBorder(!isEnemy);
  SetBorderColor(isEnemy);
  SetAffinity(row.m_Affinity);
  // SetRarity has to come after SetBorderColor, which also puts the empty-slot background on m_Bg;
  // in the other order the rarity background would be overwritten.
  SetRarity(row.m_Rarity);
}

// --- parts ------------------------------------------------------------------------------------------------

void MonsterSlotBase::SetName(const std::string& text) {
  if (m_MonsterName) m_MonsterName->SetText(text);
}

void MonsterSlotBase::SetLevel(int level) {
  if (m_Level) m_Level->SetText(base::Format(TextManager::GetInstance().GetText(kLevelTextId), level));
  // Brings the pill back on a reused slot whose last fill hid the level.
  ShowLevelPill(true);
}

// If the level label lies outside the awaken image, nothing is hidden, since that image then
// stands on its own.
void MonsterSlotBase::ShowLevelPill(bool shown) {
  // The level sits on the awaken pill: a level not told takes the pill with it, so no empty pill shows.
  if (m_Awake && m_Level && m_Level->Object().IsChildOf(m_Awake->Object()))
    m_Awake->Object().SetActive(shown);
}

void MonsterSlotBase::SetStar(int count) {
  if (m_StarQualityController) m_StarQualityController->SetStarCount(count);
}

// Rarity is counted from 1 and the sprites from 0, so rarity 3 takes index 2. Values outside the
// range are clamped first: 0 takes index 0 and 9 takes index 3. A shorter sprite list falls back
// to its last entry, so with two sprites rarity 3 takes index 1.
void MonsterSlotBase::SetRarity(int rarity) {
  if (!m_Bg || BgSprites.empty()) return;
  size_t index = static_cast<size_t>(std::clamp(rarity, kMinRarity, kMaxRarity) - 1);
  m_Bg->SetSprite(BgSprites.at(std::min(index, BgSprites.size() - 1)));
}

void MonsterSlotBase::SetAwakeLevel(int level) {
  if (m_Awake) m_Awake->SetSprite(UIUtility::GetMonsterAwakeSp(level));
}

void MonsterSlotBase::SetIcon(const std::string& iconPath) {
  if (!m_Icon) return;
  m_Icon->Object().SetActive(true);
  m_Icon->SetSprite(UIUtility::Sprite(iconPath, kSpriteMonster));
}

// Unlike the overload for a path, this one does not activate the icon's object, so a hidden icon
// stays hidden.
void MonsterSlotBase::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  if (m_Icon) m_Icon->SetSprite(std::move(sprite));
}

void MonsterSlotBase::SetProfession(int monsterClass) {
  if (m_Profession) m_Profession->SetSprite(UIUtility::GetMonsterClassSp(monsterClass));
}

void MonsterSlotBase::SetAffinity(int affinity) {
  UIUtility::SetMonsterAffinity(m_Affinity.Get(), affinity);
}

// Affects the label alone, not the pill behind it. SetLevel does not activate the label again, so
// a level hidden here stays hidden until this is called with true.
void MonsterSlotBase::SetLevelVisible(bool visible) {
  if (m_Level) m_Level->Object().SetActive(visible);
}

void MonsterSlotBase::SetBorderColor(bool isEnemy) {
  if (m_DefaultBorder) {
    m_DefaultBorder->Object().SetActive(true);
    m_DefaultBorder->SetSprite(UIUtility::Sprite(BorderSprite(isEnemy), kSpriteBattle));
  }
  if (m_Bg) m_Bg->SetSprite(UIUtility::Sprite(EmptyBackground(isEnemy), kSpriteBattle));
}

void MonsterSlotBase::ShowVacant() {
  if (m_Bg) m_Bg->SetSprite(UIUtility::Sprite("Icon_bg_02_vacant", kSpriteBattle));
}

// Shows the border with whatever sprite it already has; the side decides the background alone.
// SetBorderColor changes both.
void MonsterSlotBase::SetIconBgGray(bool isEnemy) {
  Show(m_DefaultBorder.Get(), true);
  if (m_Bg) m_Bg->SetSprite(UIUtility::Sprite(EmptyBackground(isEnemy), kSpriteBattle));
}

// What disappears is decided by m_HideList, which the layout fills; a border stays visible as long
// as it is not in that list.
void MonsterSlotBase::SetButBorderVisible(bool visible) {
  for (auto& part : m_HideList)
    if (part) part->SetActive(visible);
}

// Darkens the slot if its id is in the list and lightens it otherwise: id 12 with the list 5, 12
// turns dark. An empty list always lightens it.
void MonsterSlotBase::CheckUsed(int32_t MonsterID, const std::vector<int32_t>& monsterIds) {
  SetBlackIcon(std::find(monsterIds.begin(), monsterIds.end(), MonsterID) != monsterIds.end());
}

// The two parts are independent: the mark follows `marked` even when the slot is not darkened.
void MonsterSlotBase::SetBlackIcon(bool isblack, bool marked) {
  Show(m_BlackBg.Get(), isblack);
  if (m_BlackMark) m_BlackMark->Object().SetActive(marked);
}

void MonsterSlotBase::SetLent(bool lent) {
  Show(m_LentImg.Get(), lent);
}

void MonsterSlotBase::setLock(bool locked) {
  Show(m_LockImg.Get(), locked);
}

// Despite its name, m_needToShowLockIcon controls the lent mark here, not m_LockImg. When it is
// off, the lent mark is left untouched rather than hidden.
void MonsterSlotBase::CheckIsLentSetLent(const MonsterInfo& monster) {
  if (!m_needToShowLockIcon) return;
  SetLent(PVPManager::CheckIsLentMonsters(monster));
}

// Exactly one of the two roots is meant to be active, so both are switched together.
void MonsterSlotBase::SetMoreHiddenVisible(bool bVisible) {
  if (m_InfoRoot) m_InfoRoot->SetActive(!bVisible);
  if (m_MoreHiddenRoot) m_MoreHiddenRoot->SetActive(bVisible);
}

void MonsterSlotBase::Selected() {
  Show(m_SelelctedImg.Get(), true);
}

void MonsterSlotBase::Deselect() {
  Show(m_SelelctedImg.Get(), false);
}

// Redraws the parts that can change on the stored monster. Name, rarity, affinity and border are
// not refreshed; a different monster needs SetData.
void MonsterSlotBase::UpdateUI() {
  if (!m_MonsterInfo) {
    SetButBorderVisible(false);
    return;
  }
  SetIcon(m_MonsterInfo->Sprite());
  if (m_Icon) m_Icon->SetColor(engine::Color::White());
  SetButBorderVisible(true);
  SetProfession(m_MonsterInfo->Attributes().MonsterClass());
  SetAwakeLevel(m_MonsterInfo->AwakenLevel());
  if (!inPve) {
    SetLevel(m_MonsterInfo->Level());
    SetStar(m_MonsterInfo->Stars());
  }
}

void MonsterSlotBase::SetScrollRect(engine::ScrollRect* mScrollRect) {
  m_ScrollRectParent = mScrollRect;
  // The callback lets the drag item stop a pending long press, so scrolling the list does not open
  // the tips. It captures this slot, so it must not be called after the slot is destroyed.
  if (m_ScrollDragItem) m_ScrollDragItem->SetScrollRect(mScrollRect, [this] { CancelLongPress(); });
}

void MonsterSlotBase::InitScale() {
  if (bInitScale) Object().SetLocalScale(InitScaleV3);
}

// --- press, tap and long press ----------------------------------------------------------------------------

void MonsterSlotBase::OnPointerDown(engine::PointerEventData& data) {
  (void)data;
  OnPressDown();
}

void MonsterSlotBase::OnPointerUp(engine::PointerEventData& data) {
  (void)data;
  OnPressUp();
}

void MonsterSlotBase::OnPressDown() {
  if (bPress) {
    // A second press without a release in between would otherwise leave two tasks running, and the
    // handle of the first would be lost.
    CancelLongPress();
    m_LongPress = StartTask(LongPress());
  }
  // Noted even when long presses are off, because OnClickItem measures every click against it.
  pressTime = GetTime().Now();
  // Clears what an earlier long press may have left if no click followed it; otherwise this
  // press's tap would be swallowed.
  bInPress = false;
}

void MonsterSlotBase::CancelLongPress() {
  StopTask(m_LongPress);
  m_LongPress = {};
}

engine::Task MonsterSlotBase::LongPress() {
  co_await engine::Seconds(kLongPressSeconds);
  // Set before the monster check, so holding an empty slot also uses up the click that follows.
  bInPress = true;
  if (!m_MonsterInfo) co_return;
  if (auto* tips = MenuManagerTorv::Instance()->CreateMenu<MonsterTipsUI>(true))
    tips->Show(m_MonsterInfo, *this);
}

// Release stops tips that have not opened yet and hides those already on screen. FindMenu looks
// for an existing menu, so a short tap does not create one.
void MonsterSlotBase::OnPressUp() {
  CancelLongPress();
  if (!bPress || !m_MonsterInfo) return;
  auto* tips = MenuManagerTorv::Instance()->FindMenu<MonsterTipsUI>();
  if (tips && tips->Object().ActiveSelf()) tips->SetVisible(false);
}

void MonsterSlotBase::OnClickItem() {
  // A click that comes too long after the last OnPressDown is a hold, not a tap. The flag below
  // covers a long press that has already fired within this limit.
  if (GetTime().Now() - pressTime > kClickSeconds) return;
  if (bInPress) {
    bInPress = false;  // the press showed the tips
    return;
  }
  if (auto* sound = Object().GetComponentInChildren<UISound>(true)) sound->PlaySound();
  // The monster may be null here, as an empty slot can be tapped too. Each callback is read when
  // its turn comes, so one that refills the slot changes what the later ones see.
  if (m_OnClickItemByMonsterInfo) m_OnClickItemByMonsterInfo(m_MonsterInfo);
  if (m_OnClickItemHandler) m_OnClickItemHandler();
  if (m_OnClickUpdate) m_OnClickUpdate();
  if (m_OnClickItemBySlot) m_OnClickItemBySlot(*this);
}

void MonsterSlotBase::OnClickMoreHiddenBtn() {
  if (m_OnClickMoreHidden) m_OnClickMoreHidden();
}

// Does not refresh a grid: it shows a toast, and just for a monster on loan from the alliance.
void MonsterSlotBase::OnClickRefreshScrollviewGrid() {
  if (!m_MonsterInfo || m_MonsterInfo->Status() != MonsterInfo::eMonsterStatus::AllianceLoan) return;
  if (auto* toast = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true))
    toast->Show(TextManager::GetInstance().GetText("Monster_Stats_Tag_Loan"));
}
