/*
 * Fills the stat rows of the monster detail screen, places the popup that explains a stat, and
 * flies plus-values from their start to a target. Rows and plus-values meet through
 * MonsterDetailManager: while its InUpgradeSuccess flag is set, a row stores incoming data instead
 * of drawing it. The upgrade's plus-value looks up its row by stat, waits, moves, and then calls
 * the row's PlayAnim, which clears the flag and draws the stored data. The evolution variant uses
 * the same move but flies beside an anchor and does not touch a row.
 */
#include "collection/ui/MonsterDetailAttributes.h"

#include <cmath>
#include <string>

#include "base/Format.h"
#include "collection/ui/upgrade/SuccessScreens.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "ui/GlissaTweens.h"

TORV_COMPONENT(MonsterDetailAttrubuteSlot);
TORV_COMPONENT(MonsterDetailAttrTip);
TORV_COMPONENT(MonsterAddValueSlot);

namespace {
using Type = UI_MONSTER_VALUE_TYPE;

bool Percent(int valueType) {
  return monstervalue::IsPercent(static_cast<Type>(valueType));
}
// The explanation of each stat, by text id; the others keep what the popup shows.
std::optional<int> TipTextId(int valueType) {
  switch (static_cast<Type>(valueType)) {
    case Type::Monster_Stats_HitPoint:
      return 722;
    case Type::Monster_Stats_Attack:
      return 705;
    case Type::Monster_Stats_Crital:
      return 714;
    case Type::Monster_Stats_CritalDamage:
      return 706;
    case Type::Monster_Stats_PhysicalDefence:
    case Type::Monster_Stats_MagicalDefence:
      return 715;
    case Type::Monster_Stats_Speed:
      return 723;
    case Type::Monster_Stats_Agility:
      return 704;
    default:
      return std::nullopt;
  }
}
int WholeStat(float value) {
  return std::isfinite(value) ? static_cast<int>(std::fmax(-2.0e9f, std::fmin(2.0e9f, value))) : 0;
}
}  // namespace

// --- the row
// -------------------------------------------------------------------------------------------------

void MonsterDetailAttrubuteSlot::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_ValueType", m_ValueType).Add("m_baseValueText", m_baseValueText);
  fields.Add("m_ExtraValueText", m_ExtraValueText).Add("m_GlissaScale", m_GlissaScale).Add("BtnTip", BtnTip);
  fields.Add("AttrTip", AttrTip).Add("valueType", valueType);
  fields.Action("OnClickTip", this, &MonsterDetailAttrubuteSlot::OnClickTip);
}

void MonsterDetailAttrubuteSlot::SetData(const MonsterDetailAttrubuteData* data) {
  if (!data) {
    DebugUtils::Error("MonsterDetailAttrubuteSlot SetData null data");
    return;
  }
  // The copy is needed because the caller's data may be gone when PlayAnim runs. A second call
  // during the panel replaces the first, so the newest values win.
  if (MonsterDetailManager::getInst()->InUpgradeSuccess) {
    LaterData = *data;
    return;
  }
  // A row is filled again and again; removing its own handlers first keeps one tap from calling
  // OnClickTip several times.
  if (BtnTip) {
    BtnTip->OnClick.RemoveAll(this);
    BtnTip->OnClick.Add(this, &MonsterDetailAttrubuteSlot::OnClickTip);
  }
  if (m_ExtraValueText) m_ExtraValueText->Object().SetActive(false);
  if (m_ValueType) m_ValueType->SetText(monstervalue::LocalisedName(data->m_valueType));
  valueType = data->m_valueType;
  if (!m_baseValueText) return;
  const char* shown = data->m_isPre ? "{0}%" : "{0}";
  const char* added = data->m_isPre ? "  +{0}%" : "  +{0}";
  std::string text =
      ClientUtils::GetColorText(base::Format(shown, data->m_baseValue), ClientUtils::COLOR_WHITE);
  // With base 120 and final 132 the text is a white "120" followed by a green "  +12". A final
  // value equal to or below the base shows the base alone.
  int gain = data->m_finalValue - data->m_baseValue;
  if (gain >= 1) text += ClientUtils::GetColorText(base::Format(added, gain), ClientUtils::COLOR_GREEN);
  m_baseValueText->SetText(text);
}

// The offset is subtracted on x: a row at x 1000 opens the tip at x 210, at the row's own height.
void MonsterDetailAttrubuteSlot::OnClickTip() {
  if (AttrTip) AttrTip->Show(static_cast<int>(valueType), Object().Position() - kTipOffset);
}

void MonsterDetailAttrubuteSlot::PlayAnim() {
  // The row's pop ends the upgrade's success overlay.
  if (m_GlissaScale)
    m_GlissaScale->Play([] { CommonSuccessfulUI::UnLoad(); });
  else
    CommonSuccessfulUI::UnLoad();
  // This has to come before SetData below. With the flag still set, SetData would store the data
  // again and return without changing the labels.
  MonsterDetailManager::getInst()->InUpgradeSuccess = false;
  if (LaterData) SetData(&*LaterData);
}

void MonsterDetailAttrubuteSlot::PlayTextScale(float delay, int laterValue, int valueType) {
  StartTask(ScaleLater(delay, laterValue, valueType));
}

// The new text replaces the whole label, including a green gain that SetData may have added. A
// percent stat with `laterValue` 35 reads "35%".
engine::Task MonsterDetailAttrubuteSlot::ScaleLater(float delay, int laterValue, int valueType) {
  co_await engine::Seconds(delay);
  if (m_GlissaScale) m_GlissaScale->Play();
  if (m_baseValueText) m_baseValueText->SetText(std::to_string(laterValue) + (Percent(valueType) ? "%" : ""));
}

// --- the tip
// -------------------------------------------------------------------------------------------------

void MonsterDetailAttrTip::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("BtnBg", BtnBg).Add("TextDes", TextDes);
}

void MonsterDetailAttrTip::Show(int valueType, engine::Vec3 position) {
  Object().SetActive(true);
  Object().SetPosition(position);
  if (BtnBg) {
    BtnBg->OnClick.RemoveAll(this);
    BtnBg->OnClick.Add(this, &MonsterDetailAttrTip::Hide);
  }
  // A stat without an id leaves the label as it was, so the text of the stat shown before can
  // still stand there.
  if (std::optional<int> id = TipTextId(valueType); id && TextDes)
    TextDes->SetText(TextManager::GetInstance().GetText(*id));
}

void MonsterDetailAttrTip::Hide() {
  Object().SetActive(false);
}

// --- the plus-values
// -----------------------------------------------------------------------------------------

void MonsterAddValueSlot::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_ValueName", m_ValueName).Add("m_AddValue", m_AddValue).Add("m_GlissaAlpha", m_GlissaAlpha);
  fields.Add("m_GlissaPosition", m_GlissaPosition).Add("goFinePos", goFinePos);
}

void MonsterAddValueSlot::SetData(UI_MONSTER_VALUE_TYPE type, float addValue) {
  if (m_ValueName) m_ValueName->SetText(monstervalue::LocalisedName(type));
  if (m_AddValue) m_AddValue->SetText("+ " + std::to_string(WholeStat(addValue)));
  // The row is kept in a member because Play needs it after its waits. With no row registered, the
  // name and number are set but nothing flies.
  slot = MonsterDetailManager::getInst()->GetPosByType(type);
  if (!slot) return;
  engine::SceneObject& target = slot->m_baseValueText ? slot->m_baseValueText->Object() : slot->Object();
  goToPos(target.Position());
  StartTask(Play());
}

// The start must be read before goFinePos is moved, since the same object then marks the end. It
// stays at the target afterwards, so another call starts from wherever it stands by then.
void MonsterAddValueSlot::goToPos(engine::Vec3 target) {
  if (!m_GlissaPosition || !goFinePos) return;
  m_GlissaPosition->bLocalPos = false;
  m_GlissaPosition->bInitFromValue = false;
  m_GlissaPosition->From = goFinePos->Position();
  goFinePos->SetPosition(target);
  m_GlissaPosition->To = goFinePos->Position();
}

engine::Task MonsterAddValueSlot::Play() {
  // The success overlay says how long a plus-value stays and moves; without one it flies at once.
  constexpr float kMaskFade = 0.2f;
  // Both times are copied before the first wait, so the flight keeps its timing even if the
  // overlay goes away meanwhile.
  CommonSuccessfulUI* overlay = CommonSuccessfulUI::uiInst.Get();
  const float stay = overlay ? overlay->stayTime : 0;
  const float move = overlay ? overlay->PosTime : 0;
  co_await engine::Seconds(stay);
  if (m_GlissaPosition) m_GlissaPosition->Play();
  if (m_GlissaAlpha) m_GlissaAlpha->Play();
  // Fetched again because the overlay may have been unloaded during the wait, which would leave
  // the earlier pointer dangling.
  overlay = CommonSuccessfulUI::uiInst.Get();
  if (overlay && overlay->m_Mask) engine::FadeTo(*overlay->m_Mask, 0, kMaskFade);
  co_await engine::Seconds(move);
  // The row pops once the move time is over. It is checked here again because it can disappear
  // while the task waits.
  if (slot) slot->PlayAnim();
}

void MonsterAddValueSlot::SetEvolveData(int valueType, int value, engine::SceneObject* anchor, float delay) {
  if (m_ValueName)
    m_ValueName->SetText(monstervalue::LocalisedName(static_cast<UI_MONSTER_VALUE_TYPE>(valueType)));
  if (m_AddValue) m_AddValue->SetText("+ " + std::to_string(value) + (Percent(valueType) ? "%" : ""));
  // The anchor goes into a Ref since the task uses it after the delay, when the object may no
  // longer exist; Evolve then falls back to the slot's own position.
  StartTask(Evolve(delay, engine::Ref<engine::SceneObject>(anchor)));
}

engine::Task MonsterAddValueSlot::Evolve(float delay, engine::Ref<engine::SceneObject> anchor) {
  co_await engine::Seconds(delay);
  // Where the anchor stands by then: a row made in the same frame is placed by its layout later. The offset
  // is in the canvas's units, so the plus-value keeps its distance from the value on any screen.
  constexpr float kBesideValue = 85;
  // At a horizontal world scale of 0.5 the target lies 42.5 world units to the left of the anchor.
  const engine::Vec3 target =
      anchor ? anchor->Position() - engine::Vec3{kBesideValue * anchor->LossyScale().x, 0, 0}
             : Object().Position();
  if (m_ValueName)
    if (auto* fade = m_ValueName->Object().GetComponent<GlissaAlpha>()) fade->Play();
  // Sets both ends of the move, so it has to run before the tween is played.
  goToPos(target);
  if (m_GlissaPosition) m_GlissaPosition->Play();
  if (m_GlissaAlpha) m_GlissaAlpha->Play();
}
