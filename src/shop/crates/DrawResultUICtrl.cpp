/*
 * Shows crate results as a list or as a single card, with a detail page for a tapped list entry.
 * SetMode picks the view and, for a list, keeps a copy of the rows that later taps index into.
 * Skip, confirm and draw-again clicks are passed to the open ShopData screen and do nothing when
 * there is none. The selected crate of that screen also decides whether drawing again is offered.
 */
#include "shop/crates/DrawResultUICtrl.h"

#include <algorithm>
#include <string>

#include "app/tutorial/TutorialManager.h"
#include "collection/model/CardManager.h"
#include "collection/model/TrainerCard.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "foundation/UIUtility.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/screens/ShopData.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UI_Event.h"

TORV_COMPONENT(DrawResultUICtrl);

namespace {

constexpr int32_t kDiamondCost = 61;
constexpr int kArrowSubSteps[] = {403, 902};

ShopData* OpenShop() {
  return MenuManagerTorv::Instance()->FindMenu<ShopData>();
}

std::string DescriptionOf(const ShopResultListData& row) {
  TextManager& texts = TextManager::GetInstance();
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  switch (row.ResultType) {
    case eShopResultType::GeneralCard:
    case eShopResultType::GeneralCardFromMonster:
      // An id the table does not know gives an empty description instead of a null access.
      if (const ConfigLib::TableConsumablesData* item = tables.GetTableConsumablesData(row.Id))
        return texts.GetText(item->m_Description);
      return "";
    case eShopResultType::TrainerCard:
      if (std::shared_ptr<TrainerCard> card = CardManager::Instance().GetTrainerCard(row.Id))
        return card->Desc();
      return "";
    case eShopResultType::Monster: {
      const std::vector<int> ids = tables.GetAllMonsterIds();
      // The monster lookup gives a record, not a pointer that could be tested, so the id is
      // checked against the known ones first.
      if (std::find(ids.begin(), ids.end(), row.MId) == ids.end()) return "";
      return texts.GetText(tables.GetMonsterListData(row.MId).m_Description);
    }
  }
  return "";
}

}  // namespace

void DrawResultUICtrl::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("Skip", Skip).Add("BackgrondUI", BackgrondUI).Add("TenResultsListPage", TenResultsListPage);
  fields.Add("TenResults", TenResults).Add("OneResult", OneResult).Add("DetailPage", DetailPage);
  fields.Add("DetailCard", DetailCard).Add("TxtDetailDesc", TxtDetailDesc).Add("BtnDoAgain", BtnDoAgain);
  fields.Add("DiamondFrame", DiamondFrame).Add("TutorArrow", TutorArrow);
  fields.Action("OnClickSkip", this, &DrawResultUICtrl::OnClickSkip);
  fields.Action("OnClickConfirm", this, &DrawResultUICtrl::OnClickConfirm);
  fields.Action("OnClickDoAgain", this, &DrawResultUICtrl::OnClickDoAgain);
  fields.Action("OnClickDetailBG", this, &DrawResultUICtrl::OnClickDetailBG);
}

void DrawResultUICtrl::OnCreate() {
  SetShown(BackgrondUI, false);
  SetShown(TutorArrow, false);
  SetShown(TenResultsListPage, false);
  SetShown(OneResult, false);
  SetShown(Skip, false);
  SetShown(DetailPage, false);
  for (size_t i = 0; i < TenResults.size(); ++i) {
    if (!TenResults[i]) continue;
    UI_Event& hub = UI_Event::Get(*TenResults[i], true);
    // The slot's index travels with its click hub, which lets one handler serve all slots. Empty
    // slots are skipped without renumbering, so index i still matches row i.
    hub.SetData("Idx", static_cast<int>(i));
    hub.onClick.Add(this, &DrawResultUICtrl::OnClickOneResult);
  }
}

void DrawResultUICtrl::SetMode(int32_t mode, const std::vector<ShopResultListData>& rows) {
  SetShown(Skip, false);
  if (mode == kList) {
    // Only the list mode replaces this copy, as only list entries open the detail page by index.
    m_TenResultDatas = rows;
    SetShown(OneResult, false);
    SetShown(BackgrondUI, true);
    SetShown(TenResultsListPage, true);
    for (size_t i = 0; i < TenResults.size(); ++i)
      UIUtility::SetOneResultPanel(TenResults[i].Get(), i < rows.size() ? &rows[i] : nullptr);
  } else if (mode == kOne) {
    SetShown(BackgrondUI, true);
    SetShown(TenResultsListPage, false);
    // Every single result has its card beside the stage, so that cards (a monster already owned comes as
    // its genes) are named and counted as a new monster is.
    SetShown(OneResult, !rows.empty());
    if (!rows.empty()) ShopData::SetOneResult(OneResult.Get(), &rows.front());
    TutorialManager& tutorial = *TutorialManager::Instance();
    // The arrow is turned on only while the tutorial stands at one of these two sub-steps.
    for (int subStep : kArrowSubSteps)
      if (tutorial.CurSubStep() == subStep) SetShown(TutorArrow, true);
  } else {
    // Any other mode is the running presentation: the result background goes and the skip button
    // comes.
    SetShown(BackgrondUI, false);
    SetShown(Skip, true);
  }
  ShopData* shop = OpenShop();
  // Without an open shop there is no crate, so both the draw-again button and the diamond frame
  // end up hidden.
  const GachaData* crate = shop ? ShopManager::Instance()->GetMonsterGachaData(shop->SelItemId) : nullptr;
  if (mode == kOne || mode == kList) {
    // A free chance is enough whatever the crate costs. Otherwise the price must be in diamonds
    // and affordable; a crate with another cost id and no free chance is not offered again. A
    // crate that is not null implies a shop, so shop needs no test of its own here.
    const bool again =
        crate && (crate->CurFreeChances > 0 || (crate->CostId == kDiamondCost && shop->IsAffordable(*crate)));
    SetShown(BtnDoAgain, again);
  }
  // Set in all modes, unlike the draw-again button, which keeps its state during the presentation.
  SetShown(DiamondFrame, crate && crate->CostId == kDiamondCost);
}

void DrawResultUICtrl::SetDetail(const ShopResultListData& row) {
  SetShown(DetailPage, true);
  ShopData::SetOneResult(DetailCard.Get(), &row);
  if (TxtDetailDesc) TxtDetailDesc->SetText(DescriptionOf(row));
}

void DrawResultUICtrl::OnClickSkip() {
  if (ShopData* shop = OpenShop()) shop->SkipAll();
}

void DrawResultUICtrl::OnClickConfirm() {
  if (ShopData* shop = OpenShop()) shop->ClickConfirm();
}

void DrawResultUICtrl::OnClickDoAgain() {
  if (ShopData* shop = OpenShop()) shop->ClickDoAgain();
}

void DrawResultUICtrl::OnClickOneResult(engine::PointerEventData& data, UI_Event& hub) {
  (void)data;
  const int index = hub.GetData<int>("Idx");
  // The copy may hold fewer rows than there are slots: with 4 rows, a tap on slot 6 is ignored.
  if (index >= 0 && static_cast<size_t>(index) < m_TenResultDatas.size())
    SetDetail(m_TenResultDatas[static_cast<size_t>(index)]);
}

void DrawResultUICtrl::OnClickDetailBG() {
  // Hides the detail page alone; the list beneath and its stored rows stay, so another entry can
  // be tapped.
  SetShown(DetailPage, false);
}
