/*
 * Draws the pieces that the trainer screens are built from: stat and passive texts, the card tile,
 * the stat row, the tooltip and the sort panel. The free functions turn a card or stat into text
 * or pictures, and the widgets call them when they are refreshed. Tiles report taps through
 * callbacks set by their owner and decide nothing themselves. The sort panel writes each choice
 * straight into the shared TrainerSortLogic, redraws its buttons from there, and tells its owner
 * when the sort button is pressed.
 */
#include "collection/trainers/TrainerWidgets.h"

#include <cmath>
#include <utility>

#include "base/Format.h"
#include "collection/model/PassiveSkill.h"
#include "collection/model/TrainerCard.h"
#include "collection/trainers/TrainerCardsScreenParts.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/UIUtility.h"
#include "protocol/records/CardRecords.h"
#include "ui/GlissaTweens.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(TrainerUICardSlot);
TORV_COMPONENT(TrainerValueSlot);
TORV_COMPONENT(TrainerUITooltip);
TORV_COMPONENT(TrainerSortUI);
TORV_SCREEN(TrainerSortUI, "TrainerSortUI");

namespace {

constexpr int32_t kPercentStat = 5;
using trainercards::kMaxStars;
using trainercards::Words;

}  // namespace

// Stat type 5 gets two decimals and the others one: 12.5 reads "12.50" for type 5 and "12.5" for
// type 1.
std::string TrainerStatNumber(int32_t type, float value) {
  return base::Format(type == kPercentStat ? "{0:N2}" : "{0:N1}", value);
}

// Types count from 1, so type 2 lights entry 1 of each list. Everything is hidden first because
// tiles are reused for other cards. Type 0, passed for a card without a server record, lights
// nothing, and each list is checked against its own length.
void ShowTrainerTypeImages(const std::vector<engine::Ref<engine::SceneObject>>& backgrounds,
                           const std::vector<engine::Ref<engine::SceneObject>>& frames, int32_t type) {
  for (const auto* images : {&backgrounds, &frames}) {
    for (const engine::Ref<engine::SceneObject>& image : *images)
      SetShown(image, false);
    const int32_t at = type - 1;
    if (at >= 0 && at < static_cast<int32_t>(images->size())) SetShown((*images)[size_t(at)], true);
  }
}

// The out parameter is reset before the early return, so the caller can rely on it even when the
// text comes back empty for lack of a record or passive.
std::string TrainerPassiveText(const TrainerCard& card, const engine::Color& inactive, bool& unlocked) {
  const auto& record = card.ServerData();
  unlocked = false;
  if (!record || !record->Passive) return {};
  const std::string des = PassiveSkill(record->Passive->Id, record->Passive->Level).GetDes();
  // The passive counts as unlocked when the level has reached MLevel exactly. With MLevel 30, a
  // card at level 29 gets the description in the inactive colour, followed by the hint that names
  // 30.
  if (record->Level == record->MLevel) {
    unlocked = true;
    return ClientUtils::GetColorText(engine::Color::White(), des);
  }
  return ClientUtils::GetColorText(inactive,
                                   des + " " + base::Format(Words("TC_Label_HowToUnlock"), record->MLevel));
}

namespace {

// A set bonus line: how many cards of the trainer light it, and the bonus.
std::string SetPassiveLine(int32_t needed, const std::pair<int32_t, int32_t>& passive) {
  // The needed count is part of the text key: 2 looks up "TC_DESC_2SetPassive". The pair holds the
  // passive's id, then its level.
  const std::string key = base::Format("TC_DESC_{0}SetPassive", needed);
  return Words(key) + " " + PassiveSkill(passive.first, passive.second).GetDes();
}

}  // namespace

// The first line lights from two cards on and the second from four: a count of 3 gives a white
// first line and a grey second one.
std::string TrainerSetPassiveText(const TrainerCard& card, int32_t count) {
  const engine::Color grey = engine::Color::Hex(0xAAAAAA);
  auto line = [&](int32_t needed, const std::pair<int32_t, int32_t>& passive, bool lit) {
    return ClientUtils::GetColorText(lit ? engine::Color::White() : grey, SetPassiveLine(needed, passive));
  };
  return line(2, card.m_SetPassive1, count > 1) + "\n" + line(4, card.m_SetPassive2, count > 3);
}

// The same two lines without colour tags, for a label that keeps its own colour.
std::string TrainerSetPassiveLines(const TrainerCard& card) {
  return SetPassiveLine(2, card.m_SetPassive1) + "\n" + SetPassiveLine(4, card.m_SetPassive2);
}

// --- the tile ---

void TrainerUICardSlot::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("m_InfoRoot", m_InfoRoot).Add("m_MoreHiddenRoot", m_MoreHiddenRoot).Add("m_TextLv", m_TextLv);
  fields.Add("m_ImgIcon", m_ImgIcon).Add("m_ImgLock", m_ImgLock).Add("m_ImgEquiped", m_ImgEquiped);
  fields.Add("m_StarController", m_StarController).Add("m_SelectedBorder", m_SelectedBorder);
  fields.Add("m_SelectedUpgradingFrame", m_SelectedUpgradingFrame).Add("m_DisableRoot", m_DisableRoot);
  fields.Add("m_TypeBgImgAry", m_TypeBgImgAry).Add("m_TypeBgFrameImgAry", m_TypeBgFrameImgAry);
  fields.Action("OnClickSlot", this, &TrainerUICardSlot::OnClickSlot);
  fields.Action("OnClickMoreHidden", this, &TrainerUICardSlot::OnClickMoreHidden);
}

// The three marks start hidden, whatever state the template was saved in; the owner switches them
// on later.
void TrainerUICardSlot::OnCreate() {
  SetShown(m_SelectedBorder, false);
  SetShown(m_SelectedUpgradingFrame, false);
  SetShown(m_DisableRoot, false);
}

// A null card turns the tile into the one that stands for hidden cards: the info part gives way to
// the "more hidden" part and nothing else is drawn.
void TrainerUICardSlot::RefreshSlot(const std::shared_ptr<TrainerCard>& card) {
  SetShown(m_InfoRoot, card != nullptr);
  SetShown(m_MoreHiddenRoot, card == nullptr);
  if (!card) return;
  ShowText(m_TextLv.Get(), "Lv. " + std::to_string(card->Level));
  if (m_ImgIcon) m_ImgIcon->SetSprite(card->Icon());
  // The record may be missing. The tile then shows no stars, no lock and no type picture, while
  // level, icon and the equipped mark come from the card itself.
  const auto& record = card->ServerData();
  if (m_StarController) m_StarController->SetStarNotHaveDisableStar(record ? record->Star : 0, kMaxStars);
  SetShown(m_ImgLock, record && record->Lock == 1);
  SetShown(m_ImgEquiped, card->Equiped);
  ShowTrainerTypeImages(m_TypeBgImgAry, m_TypeBgFrameImgAry, record ? record->Type : 0);
  m_tcInfo = card;
}

// Also called from code: the trainer cards screen selects a tile this way, so that it goes through
// the same handler as a tap. A tile with no handler does nothing.
void TrainerUICardSlot::OnClickSlot() {
  if (m_OnClickTCSlot) m_OnClickTCSlot(*this);
}

void TrainerUICardSlot::OnClickMoreHidden() {
  if (m_OnClickMoreHidden) m_OnClickMoreHidden();
}

// This marks the tile but does not block OnClickSlot; the owner's handler has to ask IsDisabled
// itself.
void TrainerUICardSlot::SetIsDisabled(bool disabled) {
  m_bDisabled = disabled;
  SetShown(m_DisableRoot, disabled);
}

void TrainerUICardSlot::SetIsSelected(bool selected) {
  SetShown(m_SelectedBorder, selected);
}

void TrainerUICardSlot::SetIsSelectedForUpgrading(bool selected) {
  SetShown(m_SelectedUpgradingFrame, selected);
}

// --- one stat row ---

void TrainerValueSlot::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("m_ValueName", m_ValueName)
      .Add("m_previousValue", m_previousValue)
      .Add("m_afterVAlue", m_afterVAlue);
  fields.Add("m_textBracket", m_textBracket)
      .Add("m_upgradeEft", m_upgradeEft)
      .Add("m_EftDuration", m_EftDuration);
}

// A row begins in its plain form, without the target value and the bracket, until
// SetIsUpgrading(true) brings them in.
void TrainerValueSlot::OnCreate() {
  SetShown(m_upgradeEft, false);
  SetIsUpgrading(false);
}

// At the top level there is no growth left to announce, so the value stands alone. Below it, a
// type 1 stat of 120 that grows by 3.5 reads "120.0 (+3.5)"; for type 5 the growth also gets a
// percent sign.
void TrainerValueSlot::RefreshSlot(const TorvProtocol::TrainerCardInfoStat& stat, bool bMaxLv) {
  ShowText(m_ValueName.Get(), UIUtility::GetValueNameByType(stat.T));
  const std::string value = TrainerStatNumber(stat.T, stat.V);
  if (bMaxLv) {
    ShowText(m_previousValue.Get(), value);
  } else {
    const std::string growth = TrainerStatNumber(stat.T, stat.G);
    ShowText(m_previousValue.Get(), value + " (+" + growth + (stat.T == kPercentStat ? "%" : "") + ")");
    ShowText(m_afterVAlue.Get(), value);
  }
  // The three numbers are copied, so the row does not depend on the stat object afterwards.
  // RefreshByLv works from this copy, so RefreshSlot has to come first.
  m_tcInfoStat = {stat.T, stat.V, stat.G};
}

void TrainerValueSlot::RefreshByLv(int32_t curLv, int32_t targetLv) {
  const KeptStat& s = m_tcInfoStat;
  ShowText(m_previousValue.Get(), TrainerStatNumber(s.T, s.V));
  ShowText(m_afterVAlue.Get(), TrainerStatNumber(s.T, s.V + static_cast<float>(targetLv - curLv) * s.G));
}

// Shows whole numbers, cut toward zero rather than rounded, so 12.9 reads "12". It does not fill
// the copy that RefreshByLv uses.
void TrainerValueSlot::SetDetailValueData(const TorvProtocol::TrainerCardInfoStat& info, const TrainerCard&,
                                          bool bWithPlusSign) {
  ShowText(m_ValueName.Get(), UIUtility::GetValueNameByType(info.T));
  const auto whole = static_cast<int64_t>(std::trunc(info.V));
  ShowText(m_previousValue.Get(), (bWithPlusSign ? "+" : "") + std::to_string(whole));
}

float TrainerValueSlot::GetValue(const TorvProtocol::TrainerCardInfoStat& info, int32_t) {
  return info.V;
}

void TrainerValueSlot::SetIsUpgrading(bool upgrading) {
  // SetShown wants a scene object while the field is a label, so the label's object is wrapped
  // here. A row without that label passes an empty reference instead of dereferencing null.
  SetShown(m_afterVAlue ? engine::Ref<engine::SceneObject>(&m_afterVAlue->Object())
                        : engine::Ref<engine::SceneObject>(),
           upgrading);
  SetShown(m_textBracket, upgrading);
}

void TrainerValueSlot::SetUpgradeEftActive(bool active) {
  SetShown(m_upgradeEft, active);
}

// Returns at once; the task hides the effect after m_EftDuration seconds.
void TrainerValueSlot::ShowUpgradeEft() {
  SetUpgradeEftActive(true);
  StartTask(HideEftLater(m_EftDuration));
}

engine::Task TrainerValueSlot::HideEftLater(float seconds) {
  // The code below resumes only after the wait. The value's scale tween is played then, once the
  // effect is gone, and only if the label has one.
  co_await engine::Seconds(seconds);
  SetUpgradeEftActive(false);
  if (m_previousValue) {
    if (auto* tween = m_previousValue->Object().GetComponent<GlissaScale>()) tween->Play();
  }
}

// --- the tooltip ---

void TrainerUITooltip::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("m_TextTrainerName", m_TextTrainerName).Add("m_ImgTrainerType", m_ImgTrainerType);
  fields.Add("m_ImgTrainerLock", m_ImgTrainerLock).Add("m_ImgTrainerIcon", m_ImgTrainerIcon);
  fields.Add("m_ImgTrainerEquippedIcon", m_ImgTrainerEquippedIcon).Add("m_TypeBgImgAry", m_TypeBgImgAry);
  fields.Add("m_TypeBgFrameImgAry", m_TypeBgFrameImgAry).Add("m_TrainerStarControl", m_TrainerStarControl);
  fields.Add("m_TextHp", m_TextHp).Add("m_TextAtk", m_TextAtk).Add("m_TextDef", m_TextDef);
  fields.Add("m_TextBonusPassiveDes", m_TextBonusPassiveDes).Add("m_TextSuitBonusDes", m_TextSuitBonusDes);
  fields.Add("m_ColorSkilDes", m_ColorSkilDes).Add("m_btnClose", m_btnClose);
  fields.Add("m_ValueSlotTemplate", m_ValueSlotTemplate);
  fields.Action("OnClickClose", this, &TrainerUITooltip::OnClickClose);
}

// Opens the tooltip for the card and does not close it on a second call; closing is left to
// HideTooltip.
void TrainerUITooltip::ToggleShowTooltip(const std::shared_ptr<TrainerCard>& card) {
  Object().SetActive(true);
  m_Shown = card;
  if (!card) return;
  const auto& record = card->ServerData();
  const int32_t type = record ? record->Type : 0;
  ShowText(m_TextTrainerName.Get(), card->Name());
  if (m_ImgTrainerType) m_ImgTrainerType->SetSprite(UIUtility::GetTrainerTypeSp(type));
  if (m_ImgTrainerIcon) m_ImgTrainerIcon->SetSprite(card->Icon());
  SetShown(m_ImgTrainerEquippedIcon, card->Equiped);
  SetShown(m_ImgTrainerLock, record && record->Lock == 1);
  ShowTrainerTypeImages(m_TypeBgImgAry, m_TypeBgFrameImgAry, type);
  if (m_TrainerStarControl)
    m_TrainerStarControl->SetStarNotHaveDisableStar(record ? record->Star : 0, kMaxStars);
  // The fixed labels are blanked because the stats appear as cloned rows below.
  for (const engine::Ref<engine::Label>* text : {&m_TextHp, &m_TextAtk, &m_TextDef})
    ShowText(text->Get(), "");
  if (m_ValueSlotTemplate) {
    engine::SceneObject& row = m_ValueSlotTemplate->Object();
    // The template stays inactive: it is a pattern for the rows, and this also sets it apart from
    // the active copies removed next.
    row.SetActive(false);
    if (engine::SceneObject* parent = row.Parent()) {
      // The rows of the last card are collected before they are destroyed, so that the child list
      // is not altered while it is being walked. Inactive children, such as hidden parts of the
      // layout, are left alone, and so are those already being destroyed.
      std::vector<engine::SceneObject*> made;
      for (engine::SceneObject* child : parent->Children())
        if (child != &row && child->ActiveSelf() && !child->IsDestroying()) made.push_back(child);
      for (engine::SceneObject* child : made)
        GetScene().Destroy(*child);
      for (TorvProtocol::TrainerCardInfoStat* stat : card->GetAllTrainerAttribute()) {
        engine::SceneObject& copy = engine::Clone(row, parent);
        copy.SetActive(true);
        // Scale and depth are reset so that a copy lies flat in the list, whatever the template's
        // own transform is.
        copy.SetLocalScale({1, 1, 1});
        engine::Vec3 flat = copy.LocalPosition();
        flat.z = 0;
        copy.SetLocalPosition(flat);
        if (auto* slot = copy.GetComponent<TrainerValueSlot>()) slot->SetDetailValueData(*stat, *card, false);
      }
    }
  }
  // TrainerPassiveText requires this argument; the tooltip has no use for the result.
  bool unlocked = false;
  ShowText(m_TextBonusPassiveDes.Get(), TrainerPassiveText(*card, m_ColorSkilDes, unlocked));
  // The bubble knows no monster, so its set bonuses are not lit or greyed: they read as the label is.
  ShowText(m_TextSuitBonusDes.Get(), TrainerSetPassiveLines(*card));
}

void TrainerUITooltip::HideTooltip() {
  Object().SetActive(false);
}

// --- the sort panel ---

void TrainerSortUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_BtnN", m_BtnN).Add("m_BtnR", m_BtnR).Add("m_BtnSR", m_BtnSR).Add("m_BtnSSR", m_BtnSSR);
  fields.Add("m_BtnStar1", m_BtnStar1).Add("m_BtnStar2", m_BtnStar2).Add("m_BtnStar3", m_BtnStar3);
  fields.Add("m_BtnStar4", m_BtnStar4).Add("m_BtnStar5", m_BtnStar5).Add("m_BtnArrival", m_BtnArrival);
  fields.Add("m_BtnLevel", m_BtnLevel).Add("m_BtnType", m_BtnType).Add("m_BtnStar", m_BtnStar);
  fields.Add("m_BtnFavorite", m_BtnFavorite).Add("m_BtnName", m_BtnName);
  fields.Add("m_BtnDescending", m_BtnDescending).Add("m_BtnAscending", m_BtnAscending);
  fields.Add("m_BtnSort", m_BtnSort).Add("m_BtnClose", m_BtnClose);
  fields.Add("m_SelectedButtonImg", m_SelectedButtonImg).Add("m_UnSelectedButtonImg", m_UnSelectedButtonImg);
}

// Init is reached from here and from RegFun, so the order of showing the panel and registering its
// handlers does not matter; the second call does nothing.
void TrainerSortUI::OnScreenShow() {
  ScreenHandlerUI5::OnScreenShow();
  Init();
}

void TrainerSortUI::RegFun(SortEventHandler onSort, CloseEventHandler onClose) {
  OnSortClicked = std::move(onSort);
  OnCloseClicked = std::move(onClose);
  Init();
}

// A locked type button is drawn as selected whatever its filter flag says. The state is kept
// because RefreshUI redraws all buttons from the flags and must apply this exception again.
void TrainerSortUI::SetTypeBtnsEnable(bool bEnable) {
  m_bTypeBtnEnable = bEnable;
  for (engine::Button* btn : {m_BtnN.Get(), m_BtnR.Get(), m_BtnSR.Get(), m_BtnSSR.Get()}) {
    if (!btn) continue;
    btn->SetInteractable(bEnable);
    if (!bEnable) SetLook(btn, true);
  }
}

namespace {

// Only the panel's own listener is replaced, so that the button keeps its click sound.
void Rebind(engine::Button& btn, void* owner, std::function<void()> call) {
  // Removing first means that binding a button twice still leaves one call per click.
  btn.OnClick.RemoveAll(owner);
  btn.OnClick.Add(owner, [call = std::move(call)] { call(); });
}

}  // namespace

// The button is also recorded under its filter, since RefreshUI finds the buttons to redraw
// through this map.
void TrainerSortUI::AddShowHideListener(engine::Button& btn, eTrainerSortShowHide meSortShowHide) {
  m_SortShowHideDic[meSortShowHide] = &btn;
  Rebind(btn, this, [this, meSortShowHide] { onShowOrHideButtonsClicked(meSortShowHide); });
}

void TrainerSortUI::AddSortListener(engine::Button& btn, eTrainerSortBy meSortBy) {
  m_BtnDic[meSortBy] = &btn;
  Rebind(btn, this, [this, meSortBy] { onSortByButtonClicked(meSortBy); });
}

void TrainerSortUI::AddSortWayListener(engine::Button& btn) {
  Rebind(btn, this, [this, b = &btn] { onSortWayButtonClicked(*b); });
}

void TrainerSortUI::Init() {
  // The buttons are bound once. The flag is set before the work starts, so a nested call would
  // return here as well.
  if (bInit) return;
  bInit = true;
  using S = eTrainerSortShowHide;
  const std::pair<engine::Button*, S> filters[] = {
      {m_BtnN.Get(), S::eSortShowHide_Type1},     {m_BtnR.Get(), S::eSortShowHide_Type2},
      {m_BtnSR.Get(), S::eSortShowHide_Type3},    {m_BtnSSR.Get(), S::eSortShowHide_Type4},
      {m_BtnStar1.Get(), S::eSortShowHide_Star1}, {m_BtnStar2.Get(), S::eSortShowHide_Star2},
      {m_BtnStar3.Get(), S::eSortShowHide_Star3}, {m_BtnStar4.Get(), S::eSortShowHide_Star4},
      {m_BtnStar5.Get(), S::eSortShowHide_Star5}};
  // A layout may lack some of the buttons; those are neither bound nor recorded, so RefreshUI
  // never meets a null entry from here.
  for (const auto& [button, key] : filters)
    if (button) AddShowHideListener(*button, key);
  using B = eTrainerSortBy;
  const std::pair<engine::Button*, B> keys[] = {{m_BtnArrival.Get(), B::eSortBy_Arrival},
                                                {m_BtnLevel.Get(), B::eSortBy_Level},
                                                {m_BtnType.Get(), B::eSortBy_Type},
                                                {m_BtnStar.Get(), B::eSortBy_Star},
                                                {m_BtnFavorite.Get(), B::eSortBy_Favorite}};
  for (const auto& [button, key] : keys)
    if (button) AddSortListener(*button, key);
  if (m_BtnDescending) AddSortWayListener(*m_BtnDescending);
  if (m_BtnAscending) AddSortWayListener(*m_BtnAscending);
  if (m_BtnSort) Rebind(*m_BtnSort, this, [this] { Sort(); });
  if (m_BtnClose) Rebind(*m_BtnClose, this, [this] { CloseButtonClicked(); });
  // Brings the panel in line with the settings already held in TrainerSortLogic.
  RefreshUI();
}

void TrainerSortUI::SetLook(engine::Button* btn, bool selected) {
  if (!btn) return;
  if (auto* image = btn->Object().GetComponent<engine::UIImage>())
    image->SetSprite(selected ? m_SelectedButtonImg : m_UnSelectedButtonImg);
}

void TrainerSortUI::RefreshUI() {
  TrainerSortLogic& settings = TrainerSortLogic::Instance();
  const std::vector<int32_t>& flags = settings.SortShowHide();
  for (const auto& [key, button] : m_SortShowHideDic) {
    const auto at = static_cast<size_t>(key);
    // The flag works in reverse: 0 draws the filter button as selected and 1 as unselected. A flag
    // list that is too short counts as 0, so a fresh setting shows all filters as selected.
    SetLook(button, at >= flags.size() || flags[at] < 1);
  }
  if (!m_bTypeBtnEnable) {
    for (engine::Button* btn : {m_BtnN.Get(), m_BtnR.Get(), m_BtnSR.Get(), m_BtnSSR.Get()})
      SetLook(btn, true);
  }
  // All sort keys are cleared before the current one is marked, which keeps a single one lit. The
  // lookup may fail, as a sort key need not have a button, and then none is.
  for (const auto& [key, button] : m_BtnDic)
    SetLook(button, false);
  if (auto found = m_BtnDic.find(settings.SortBy()); found != m_BtnDic.end()) SetLook(found->second, true);
  const bool ascending = settings.SortWay() == eTrainerSortWay::eSortWay_Ascending;
  SetLook(m_BtnAscending.Get(), ascending);
  SetLook(m_BtnDescending.Get(), !ascending);
}

void TrainerSortUI::onShowOrHideButtonsClicked(eTrainerSortShowHide filter) {
  // A reference, so the toggle changes the shared settings directly.
  std::vector<int32_t>& flags = TrainerSortLogic::Instance().SortShowHide();
  const auto at = static_cast<size_t>(filter);
  // A list too short for this filter grows to its full length, and the new flags start at 0. The
  // first click on such a filter therefore turns it to 1.
  if (flags.size() <= at) flags.resize(static_cast<size_t>(eTrainerSortShowHide::eSortShowHide_Count), 0);
  flags[at] = flags[at] != 0 ? 0 : 1;
  RefreshUI();
}

void TrainerSortUI::onSortByButtonClicked(eTrainerSortBy key) {
  TrainerSortLogic::Instance().SetSortBy(key);
  RefreshUI();
}

void TrainerSortUI::onSortWayButtonClicked(engine::Button& btn) {
  // The button itself tells the direction: the descending one is compared by address, and another
  // button means ascending.
  TrainerSortLogic::Instance().SetSortWay(&btn == m_BtnDescending.Get()
                                              ? eTrainerSortWay::eSortWay_Descending
                                              : eTrainerSortWay::eSortWay_Ascending);
  RefreshUI();
}

// The clicks have already put the choices into TrainerSortLogic, so the owner's handler can use
// them at once. Save comes after it, and the panel hides last.
void TrainerSortUI::Sort() {
  if (OnSortClicked) OnSortClicked();
  TrainerSortLogic::Instance().Save();
  HideScreen();
}

// Leaves without calling the sort handler or Save. Choices clicked before closing still stand in
// TrainerSortLogic.
void TrainerSortUI::CloseButtonClicked() {
  MenuManagerTorv::Instance()->CloseMenu<TrainerSortUI>(0);
}
