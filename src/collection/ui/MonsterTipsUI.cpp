/*
 * Fills the tips panel for one monster and places it beside the slot that asked for it. Show
 * writes the texts and attribute rows at once, makes the panel transparent and starts a task that
 * waits a frame, places the panel and fades it in. Placement puts m_Mask on the slot, picks the
 * side with room, shifts it off the slot and pulls it back inside the screen edges. Positions are
 * in world units and are turned into screen pixels only to test them against the edges.
 */
#include "collection/ui/MonsterTipsUI.h"

#include <algorithm>

#include "collection/model/MonAttributes.h"
#include "collection/model/MonsterInfo.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/BattleTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/UIUtility.h"
#include "ui/MenuManager.h"
#include "ui/world/FloatUI.h"

TORV_COMPONENT(MonsterTipsUI);
TORV_SCREEN(MonsterTipsUI, "MonsterTipsUI");

namespace {
using Type = UI_MONSTER_VALUE_TYPE;

// The name is always read from the skill's level 1 row, whatever level the monster has it at.
std::string SkillName(int skillId) {
  const auto& row = ConfigLib::ConfigLibInterface::Instance().GetATBSkillLevelData(skillId, 1);
  return TextManager::GetInstance().GetText(row.m_ActionData.m_ActionName);
}
}  // namespace

void MonsterTipsUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_AttributeSlotGroup", m_AttributeSlotGroup).Add("m_AttributeSlot", m_AttributeSlot);
  fields.Add("m_MonsterName", m_MonsterName).Add("m_SkillNameOne", m_SkillNameOne);
  fields.Add("m_SkillNameTwo", m_SkillNameTwo).Add("m_type", m_type).Add("m_Attr", m_Attr);
  fields.Add("m_LockSkill", m_LockSkill).Add("m_Mask", m_Mask).Add("m_ArrowBottom", m_ArrowBottom);
  fields.Add("m_ArrowTop", m_ArrowTop).Add("m_Left", m_Left).Add("m_Right", m_Right).Add("m_Top", m_Top);
  fields.Add("m_Bottom", m_Bottom).Add("m_UICamera", m_UICamera).Add("m_CanvasGroup", m_CanvasGroup);
  fields.Add("Y_Offect", Y_Offect);
}

void MonsterTipsUI::OnScreenShow() {
  ScreenHandlerUI5::OnScreenShow();
  Object().SetActive(true);
}

void MonsterTipsUI::OnScreenHide() {
  ScreenHandlerUI5::OnScreenHide();
  Object().SetActive(false);
}

// The camera is looked up on first use and then kept, unless the layout already supplied one.
engine::Camera* MonsterTipsUI::UICamera() {
  if (!m_UICamera) m_UICamera = TorvCanvas::UICam();
  return m_UICamera.Get();
}

// Each entry pairs the value from the monster's attributes with its current one, and the order
// here is the order of the rows. Movement is speed times duration, with the same base duration on
// both sides, so its two values differ only through speed: a duration of 2 with speeds 10 and 12
// gives 20 and 24.
std::vector<TipsAttributeData> MonsterTipsUI::GetData(const MonsterInfo& info) {
  const MonAttributes& base = info.Attributes();
  return {
      {Type::Monster_Stats_HitPoint, base.MaxHP(), info.Hp(), false},
      {Type::Monster_Stats_Attack, base.AttackDamage(), info.Power(), false},
      {Type::Monster_Stats_Crital, base.CritRate(), info.CritRate(), true},
      {Type::Monster_Stats_CritalDamage, base.CritDmg(), info.CritDmg(), true},
      {Type::Monster_Stats_PhysicalDefence, base.PhyDef(), info.PhyDef(), false},
      {Type::Monster_Stats_MagicalDefence, base.MagDef(), info.MagDef(), false},
      {Type::Monster_Stats_Movement, base.MovementDuration() * base.MoveSpeed(),
       base.MovementDuration() * info.MoveSpeed(), false},
      {Type::Monster_Stats_Speed, base.MoveSpeed(), info.MoveSpeed(), false},
      {Type::Monster_Stats_Accuracy, base.Accuracy(), info.Accuracy(), false},
      {Type::Monster_Stats_Evasion, base.Evasion(), info.Evasion(), false},
  };
}

void MonsterTipsUI::Show(const std::shared_ptr<MonsterInfo>& info, MonsterSlotBase& mMonsterSlotBase) {
  if (!info) return;
  SetVisible(true);
  if (m_MonsterName) m_MonsterName->SetText(info->Nickname());
  m_TipsAttributeDataList = GetData(*info);
  if (m_AttributeSlotGroup) {
    // The panel is reused, so the rows of the previous monster are hidden before the new ones are
    // fetched by index.
    for (engine::SceneObject* row : m_AttributeSlotGroup->Children())
      row->SetActive(false);
    for (size_t i = 0; i < m_TipsAttributeDataList.size(); ++i) {
      engine::SceneObject* sample = m_AttributeSlot ? &m_AttributeSlot->Object() : nullptr;
      if (auto* row =
              ClientUtils::GetSlot<AttributeSlot>(m_AttributeSlotGroup.Get(), sample, static_cast<int>(i)))
        row->SetData(m_TipsAttributeDataList[i]);
    }
  }
  const MonAttributes& attributes = info->Attributes();
  if (m_SkillNameOne) m_SkillNameOne->SetText(SkillName(attributes.SkillIds()[0]));
  // The second skill opens at awaken level 2: at level 1 its name is blank and the lock is shown.
  // Its id is read only when it is open.
  bool secondOpen = info->AwakenLevel() > 1;
  if (m_SkillNameTwo) m_SkillNameTwo->SetText(secondOpen ? SkillName(attributes.SkillIds()[1]) : "");
  if (m_LockSkill) m_LockSkill->Object().SetActive(!secondOpen);
  if (m_type) m_type->SetText(UIUtility::GetTextRace(attributes.Race()));
  if (m_Attr) m_Attr->SetText(UIUtility::GetTextClassName(attributes.MonsterClass()));
  // The panel stays invisible until it has been placed, or it would flash at its previous
  // position. The earlier task is stopped first so that two of them never move and fade the panel
  // together.
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(0);
  StopTask(m_Placing);
  m_Placing = StartTask(PlaceAndFade(engine::Ref<MonsterSlotBase>(&mMonsterSlotBase)));
}

engine::Task MonsterTipsUI::PlaceAndFade(engine::Ref<MonsterSlotBase> slot) {
  co_await engine::NextFrame();  // the rows are laid out by then
  // The slot may have gone during the wait; the panel then stays transparent and is not moved.
  if (!slot) co_return;
  AutoReSetPos(*slot);
  for (float shown = 0; shown < kFadeSeconds;) {
    co_await engine::NextFrame();
    shown += GetTime().DeltaTime();
    // The last frame usually overshoots the fade time, so the alpha is capped at 1.
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(std::min(1.0f, shown / kFadeSeconds));
  }
}

// --- placement ---------------------------------------------------------------------------------------------

engine::Vec3 MonsterTipsUI::ScreenToWorld(engine::Vec2 screen) const {
  if (auto* canvas = ClientUtils::FindInParents<engine::Canvas>(m_Mask ? m_Mask.Get() : &Object()))
    if (std::optional<engine::Vec3> world = canvas->ScreenToWorld(screen)) return *world;
  return {screen.x, screen.y, 0};
}

engine::Vec2 MonsterTipsUI::WorldToScreen(engine::Vec3 world) const {
  if (auto* canvas = ClientUtils::FindInParents<engine::Canvas>(m_Mask ? m_Mask.Get() : &Object()))
    return canvas->WorldToScreen(world);
  return {world.x, world.y};
}

// The icon's position is preferred to the slot's own, and the panel and its arrow both use this
// point, so they line up.
engine::Vec3 MonsterTipsUI::SlotPoint(MonsterSlotBase& slot) const {
  return slot.m_Icon ? slot.m_Icon->Object().Position() : slot.Object().Position();
}

void MonsterTipsUI::AutoReSetPos(MonsterSlotBase& mMonsterSlotBase) {
  if (!m_Mask) return;
  // Both canvases are laid out now, so that the positions read below are this frame's.
  if (auto* canvas = ClientUtils::FindInParents<engine::Canvas>(m_Mask.Get())) canvas->Refresh();
  if (auto* canvas = ClientUtils::FindInParents<engine::Canvas>(&mMonsterSlotBase.Object()))
    canvas->Refresh();
  // The order matters from here on. The mask must stand on the slot before it is shifted, and the
  // edge checks read markers whose positions depend on where the mask has been put.
  m_Mask->SetPosition(SlotPoint(mMonsterSlotBase));
  UI_SHOW_STATE state = CheckUpOrDown(mMonsterSlotBase);
  engine::Vec3 working = OffectChange(state, m_Mask->Position());
  XChange(working);
  // Only a panel above the slot can be pushed down from the top edge. If its top is at 1100 and
  // the screen's top at 1080 in world units, it moves down by 20.
  if (state == UI_SHOW_STATE::UP && m_Top) {
    float top = ScreenToWorld({0, static_cast<float>(engine::Screen::Height())}).y;
    if (WorldToScreen(m_Top->Position()).y > static_cast<float>(engine::Screen::Height()))
      working.y -= m_Top->Position().y - top;
  }
  m_Mask->SetPosition(working);
  SetArrowPos(mMonsterSlotBase, state);
}

// Above is the preferred side, also when the edge markers are missing. With 300 units above the
// slot, a panel 280 high and a Y_Offect of 30, 310 are needed, so the panel goes below.
MonsterTipsUI::UI_SHOW_STATE MonsterTipsUI::CheckUpOrDown(MonsterSlotBase& mMonsterSlotBase) {
  if (!m_Top || !m_Bottom) return UI_SHOW_STATE::UP;
  float roomAbove = ScreenToWorld({0, static_cast<float>(engine::Screen::Height())}).y -
                    mMonsterSlotBase.Object().Position().y;
  float height = m_Top->Position().y - m_Bottom->Position().y;
  return roomAbove < height + Y_Offect ? UI_SHOW_STATE::DOWN : UI_SHOW_STATE::UP;
}

// The shift is half the panel's height plus the gap: a panel 200 high with a gap of 20 moves by
// 120. The mask is moved here already because XChange measures its edges afterwards.
engine::Vec3 MonsterTipsUI::OffectChange(UI_SHOW_STATE state, engine::Vec3 WorldPos) {
  float half = m_Top && m_Bottom ? (m_Top->Position().y - m_Bottom->Position().y) * 0.5f : 0;
  float step = half + Y_Offect;
  WorldPos.y += state == UI_SHOW_STATE::DOWN ? -step : step;
  if (m_Mask) m_Mask->SetPosition(WorldPos);
  return WorldPos;
}

// Only the passed position is corrected; the caller moves the mask. A left edge at -50 with the
// screen's edge at 0 adds 50 to x.
void MonsterTipsUI::XChange(engine::Vec3& WorldPos) {
  if (m_Left && WorldToScreen(m_Left->Position()).x < 0)
    WorldPos.x += ScreenToWorld({0, 0}).x - m_Left->Position().x;
  float width = static_cast<float>(engine::Screen::Width());
  if (m_Right && WorldToScreen(m_Right->Position()).x > width)
    WorldPos.x -= m_Right->Position().x - ScreenToWorld({width, 0}).x;
}

// Both arrows are hidden first, as the last showing may have used the other side. A panel below
// the slot uses its top arrow. Only x is changed, so the arrow still points at the slot after the
// panel was pushed sideways.
void MonsterTipsUI::SetArrowPos(MonsterSlotBase& mMonsterSlotBase, UI_SHOW_STATE state) {
  if (m_ArrowTop) m_ArrowTop->SetActive(false);
  if (m_ArrowBottom) m_ArrowBottom->SetActive(false);
  engine::SceneObject* arrow = state == UI_SHOW_STATE::DOWN ? m_ArrowTop.Get() : m_ArrowBottom.Get();
  if (!arrow) return;
  arrow->SetActive(true);
  engine::Vec3 at = arrow->Position();
  at.x = SlotPoint(mMonsterSlotBase).x;
  arrow->SetPosition(at);
}
