/*
 * Draws the shop's crate rows and sends their taps on to ShopData. The base class holds what both
 * kinds share: the turning card, the texts and a state that is read from the crate's record again
 * on each frame; the two subclasses say which record, which purchase and which guarantee text
 * apply. A row keeps only the id of its crate, set in OnUpdateInfo, and looks the record up each
 * time through Crate(). Taps on the buy and the free button meet in Purchase(), once ButtonsLive()
 * allows them.
 */
#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "campaign/PVEManager.h"
#include "collection/model/CardManager.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/MissionsManager.h"
#include "shop/screens/ShopData.h"
#include "shop/screens/ShopRows.h"
#include "shop/store/ShopManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(ScrollListItemMonsterCrate);
TORV_COMPONENT(ScrollListItemRuneChest);

using namespace shoprows;

namespace {

constexpr int32_t kDiamondId = 61;
constexpr int32_t kStockText = 645;
constexpr float kFlipSeconds = 0.6f;
constexpr float kQuarterTurn = 90;
// The tutorial's free crate and the sub-steps at which it points at it.
constexpr int32_t kTutorialCrateId = 2;
constexpr int32_t kTutorialCrateSubStep = 403;
constexpr int32_t kTutorialCrateLaterSubStep = 902;
constexpr float kBuyBlockSeconds = 2.0f;
// The click hint shows to new players only: the first sections of the campaign, after the town mission.
constexpr int32_t kHintHighestSection = 2;
constexpr int32_t kHintMissionId = 58;
constexpr int32_t kHintMissionLevel = 1;

}  // namespace

// The shop is found through the row's parents, so it is null for a row that does not stand under a
// ShopData; callers test it.
ShopData* ShopOf(const engine::Component& row) {
  return row.Object().GetComponentInParent<ShopData>();
}

void ShopCrateRowBase::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("m_Front", m_Front)
      .Add("m_Back", m_Back)
      .Add("TxtTitle", TxtTitle)
      .Add("TxtTitleBack", TxtTitleBack);
  fields.Add("ImgIcon", ImgIcon)
      .Add("TxtDesc", TxtDesc)
      .Add("TxtDescBack", TxtDescBack)
      .Add("BtnBuy", BtnBuy);
  fields.Add("ImgCostIcon", ImgCostIcon)
      .Add("TxtPrice", TxtPrice)
      .Add("BtnFree", BtnFree)
      .Add("BtnInfo", BtnInfo);
  fields.Add("BtnBack", BtnBack).Add("m_RefillBar", m_RefillBar).Add("m_RefillFill", m_RefillFill);
  fields.Add("TxtCountdown", TxtCountdown).Add("TxtFreeCount", TxtFreeCount).Add("TxtStock", TxtStock);
  fields.Add("m_ClickHint", m_ClickHint).Add("m_TutorialArrow", m_TutorialArrow);
  fields.Action("OnClickInfo", this, &ShopCrateRowBase::OnClickInfo);
  fields.Action("OnClickBack", this, &ShopCrateRowBase::OnClickBack);
  fields.Action("OnClickBuy", this, &ShopCrateRowBase::OnClickBuy);
  fields.Action("OnClickFree", this, &ShopCrateRowBase::OnClickFree);
}

void ShopCrateRowBase::OnCreate() {
  // The price and the cost icon are looked up by path under the buy button, so its children must
  // keep these names.
  if (BtnBuy) FindPart(TxtPrice, BtnBuy->Object(), "Cost/Amount");
  if (BtnBuy) FindPart(ImgCostIcon, BtnBuy->Object(), "Cost/Icon");
  if (m_RefillBar) FindPart(m_RefillFill, *m_RefillBar, "Fill");
}

void ShopCrateRowBase::OnEnable() {
  // A row shown again starts on its front.
  m_Flipping = false;
  // Flip compares its target with m_ShowingBack, so the flag must agree with the side made active
  // below.
  m_ShowingBack = false;
  if (m_Front) {
    m_Front->SetActive(true);
    m_Front->SetLocalRotation(engine::Quat::Identity());
  }
  if (m_Back) {
    m_Back->SetActive(false);
    m_Back->SetLocalRotation(engine::Quat::Identity());
  }
}

void ShopCrateRowBase::OnFrame() {
  UpdateState();
}

bool ShopCrateRowBase::ButtonsLive() const {
  return !m_Flipping;
}

// Turns both sides at once, each by a quarter. For toBack the front goes from 0 to -90 degrees
// while the back starts at 90 and comes to 0; the other way the signs swap. A call during a flip,
// or for the side already showing, does nothing.
void ShopCrateRowBase::Flip(bool toBack) {
  if (m_Flipping || toBack == m_ShowingBack || !m_Front || !m_Back) return;
  m_Flipping = true;
  engine::SceneObject& leaving = toBack ? *m_Front : *m_Back;
  engine::SceneObject& coming = toBack ? *m_Back : *m_Front;
  engine::Ref<ShopCrateRowBase> self(this);
  engine::Ref<engine::SceneObject> leavingRef(&leaving);
  engine::Ref<engine::SceneObject> comingRef(&coming);
  const float away = toBack ? -kQuarterTurn : kQuarterTurn;
  engine::LocalRotateTo(leaving, {0, away, 0}, kFlipSeconds)->SetEase(engine::Ease::eOutCubic);
  coming.SetActive(true);
  coming.SetLocalRotation(engine::Quat::Euler({0, -away, 0}));
  engine::LocalRotateTo(coming, {0, 0, 0}, kFlipSeconds)
      ->SetEase(engine::Ease::eOutBounce)
      .OnComplete([self, leavingRef, toBack] {
        // The side that left is hidden even when the row itself is gone. m_Flipping falls here, at
        // the end of the turn, so the buttons stay dead until then.
        if (leavingRef) leavingRef->SetActive(false);
        if (!self) return;
        self->m_Flipping = false;
        self->m_ShowingBack = toBack;
      });
}

void ShopCrateRowBase::OnClickInfo() {
  if (TutorialManager::Instance()->AllFinished() && !m_Flipping) Flip(true);
}

void ShopCrateRowBase::OnClickBack() {
  if (TutorialManager::Instance()->AllFinished() && !m_Flipping) Flip(false);
}

void ShopCrateRowBase::OnClickBuy() {
  if (ButtonsLive()) Purchase();
}

void ShopCrateRowBase::OnClickFree() {
  if (ButtonsLive()) Purchase();
}

void ShopCrateRowBase::Fill(GachaData* crate) {
  if (!crate) return;  // A row without a record stays empty.
  const std::string title = Words(crate->Title);
  const std::string description = Words(crate->Description);
  ShowText(TxtTitle.Get(), title);
  ShowText(TxtTitleBack.Get(), title);
  ShowText(TxtDesc.Get(), description);
  ShowText(TxtDescBack.Get(), description);
  // A DiamondsOnly row keeps a sprite it already has; the crate's icon fills in only when there is
  // none.
  if (ImgIcon && (!DiamondsOnly() || !ImgIcon->GetSprite())) ImgIcon->SetSprite(ShopSprite(crate->Icon));
  ShowText(TxtPrice.Get(), base::Format("{0}", crate->Price));
}

void ShopCrateRowBase::UpdateState() {
  GachaData* crate = Crate();
  if (!crate) return;
  const int32_t left = ShopManager::FreeChanceLeftTime(*crate, GameTime::GetMilSecTime());
  // A crate that never gives free chances shows its guarantee in the countdown's place.
  if (crate->MaxFreeChances < 1) {
    Show(m_RefillBar.Get(), false);
    ShowPart(TxtFreeCount.Get(), false);
    ShowText(TxtCountdown.Get(), GuaranteedText());
  } else {
    Show(m_RefillBar.Get(), true);
    ShowPart(TxtFreeCount.Get(), true);
    if (crate->CurFreeChances < crate->MaxFreeChances && crate->TimeInterval > 0) {
      // The bar fills as the wait runs down: with TimeInterval 3600 and 900 left it stands at
      // 0.75. The clamp holds it within 0 and 1 should left fall outside the interval, and the
      // test above keeps the divisor from being zero.
      const float share =
          static_cast<float>(crate->TimeInterval - left) / static_cast<float>(crate->TimeInterval);
      if (m_RefillFill) m_RefillFill->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
      ShowText(TxtCountdown.Get(), GameTime::SecondToString(left));
    } else {
      if (m_RefillFill) m_RefillFill->SetFillAmount(1);
      ShowText(TxtCountdown.Get(), "");
    }
    ShowText(TxtFreeCount.Get(), base::Format("{0}/{1}", crate->CurFreeChances, crate->MaxFreeChances));
  }
  // The buy and the free button exclude each other: below one free chance the price button shows,
  // otherwise the free one, which is set at the end.
  if (crate->CurFreeChances < 1) {
    ShowPart(BtnBuy.Get(), true);
    if (ImgCostIcon) ImgCostIcon->SetSprite(ConsumableSprite(crate->CostId));
    // Diamonds are counted by CurrencyManager, any other cost by the number of consumable cards
    // held, and only then is the stock label shown.
    if (crate->CostId == kDiamondId || DiamondsOnly()) {
      SetUsable(BtnBuy.Get(), CurrencyManager::Instance()->Diamonds() >= crate->Price);
      ShowPart(TxtStock.Get(), false);
    } else {
      const int32_t stock = CardManager::Instance().GetConsumableCardNum(crate->CostId);
      SetUsable(BtnBuy.Get(), stock >= crate->Price);
      ShowPart(TxtStock.Get(), true);
      ShowText(TxtStock.Get(), TextManager::GetInstance().GetText(kStockText) + base::Format("{0}", stock));
    }
    Show(m_ClickHint.Get(), false);
  } else {
    ShowPart(BtnBuy.Get(), false);
    // The hint needs a free chance and all three tests: with section 2 as the highest passed it
    // may show, with section 3 it does not.
    const bool newcomer = TutorialManager::Instance()->AllFinished() &&
                          PVEManager::getInst()->GetPassHighestSid() <= kHintHighestSection &&
                          MissionsManager::getInst()->IsMissionFinished(
                              kHintMissionId, kHintMissionLevel, int(MissionsManager::CATEGORY_TYPE::NORMAL));
    Show(m_ClickHint.Get(), newcomer);
  }
  ShowPart(BtnFree.Get(), crate->CurFreeChances > 0);
}

// --- monster crates
// ------------------------------------------------------------------------------------------------------

void ScrollListItemMonsterCrate::OnUpdateInfo(int index) {
  ShopData* shop = ShopOf(*this);
  // Cleared first, so that a row reused for an index outside the list does not keep its former
  // crate.
  m_CrateId = 0;
  if (shop && index >= 0 && static_cast<size_t>(index) < shop->avliableMonsterCrates.size())
    m_CrateId = shop->avliableMonsterCrates.at(static_cast<size_t>(index)).id;
  Fill(Crate());
}

GachaData* ScrollListItemMonsterCrate::Crate() const {
  return ShopManager::Instance()->GetMonsterGachaData(m_CrateId);
}

bool ScrollListItemMonsterCrate::ButtonsLive() const {
  return ShopCrateRowBase::ButtonsLive() && m_BuyBlockLeft <= 0;
}

void ScrollListItemMonsterCrate::Purchase() {
  // Until the tutorial is over only its crate takes a tap, and only at its step.
  if (!TutorialManager::Instance()->AllFinished()) {
    const int subStep = TutorialManager::Instance()->CurSubStep();
    // Crate 2 takes a tap at sub-step 403 or 902; any other pairing returns here before the block
    // is set, so a refused tap costs no wait.
    if (m_CrateId != kTutorialCrateId ||
        (subStep != kTutorialCrateSubStep && subStep != kTutorialCrateLaterSubStep))
      return;
  }
  ShopData* shop = ShopOf(*this);
  if (!shop) return;
  m_BuyBlockLeft = kBuyBlockSeconds;  // a second tap does not open the crate again meanwhile
  shop->OnPurchaseMonsterCrate(m_CrateId);
}

std::string ScrollListItemMonsterCrate::GuaranteedText() const {
  return "One monster guaranteed!";
}

void ScrollListItemMonsterCrate::OnFrame() {
  // Purchase sets this to 2 seconds, and each frame takes its own length off. AllowBuy runs once,
  // in the frame that brings it to zero or below, since the outer test then fails.
  if (m_BuyBlockLeft > 0) {
    m_BuyBlockLeft -= GetTime().DeltaTime();
    if (m_BuyBlockLeft <= 0) AllowBuy();
  }
  // UpdateTutorial must follow: UpdateState sets both buttons from the free chances on each frame
  // and would undo what the tutorial forces.
  ShopCrateRowBase::OnFrame();
  UpdateTutorial();
}

void ScrollListItemMonsterCrate::UpdateTutorial() {
  const int subStep = TutorialManager::Instance()->CurSubStep();
  const bool pointed = (subStep == kTutorialCrateSubStep || subStep == kTutorialCrateLaterSubStep) &&
                       m_CrateId == kTutorialCrateId;
  Show(m_TutorialArrow.Get(), pointed);
  if (!pointed) return;
  ShowPart(BtnFree.Get(), true);
  ShowPart(BtnBuy.Get(), false);
}

// --- card crates
// ------------------------------------------------------------------------------------------------------

void ScrollListItemRuneChest::OnUpdateInfo(int index) {
  ShopData* shop = ShopOf(*this);
  m_CrateId = 0;
  if (shop && index >= 0 && static_cast<size_t>(index) < shop->avliableRuneChests.size())
    m_CrateId = shop->avliableRuneChests.at(static_cast<size_t>(index)).id;
  Fill(Crate());
}

GachaData* ScrollListItemRuneChest::Crate() const {
  return ShopManager::Instance()->GetCardGachaData(m_CrateId);
}

// Repeats the base's flip test and adds the tutorial, so a card crate cannot be bought until the
// tutorial is over.
bool ScrollListItemRuneChest::ButtonsLive() const {
  return TutorialManager::Instance()->AllFinished() && !m_Flipping;
}

void ScrollListItemRuneChest::Purchase() {
  if (ShopData* shop = ShopOf(*this)) shop->OnPurchaseRuneChest(m_CrateId);
}

std::string ScrollListItemRuneChest::GuaranteedText() const {
  return "One trainer guaranteed!";
}
