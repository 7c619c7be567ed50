/*
 * Fills the detail panel for the opponent picked on the raid globe. RefreshPanel takes the
 * selected marker from PvpListController and keeps it in m_CurInfo, writes the plain texts itself,
 * then passes the marker's opponent record to helpers for the alliance, the rewards and the
 * defence. The marker has to be selected on the list before RefreshPanel runs, since the panel is
 * handed no opponent. A list item for one defender and the countdown of the player's own shield
 * stand beside it and share no state with the panel.
 */
#include "campaign/pvp/PvpPlayerDetailPanel.h"

#include <algorithm>
#include <cmath>

#include "app/archives/SovoAssetBundleType.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "campaign/pvp/PlayerInfoUIForGlobe.h"
#include "campaign/pvp/PvpListController.h"
#include "city/scene/CityStatsManager.h"
#include "collection/ui/ItemSlotBase.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/UIText.h"
#include "ui/lists/UpdateGridContent.h"

TORV_COMPONENT(PvpPlayerDetailPanel);
TORV_COMPONENT(ScrollListItemPvpDefMon);
TORV_COMPONENT(ShieldTimerCountDisplayer);

namespace {

// Card ids for the reward amounts that arrive as plain numbers. They all lie at or below
// kLastResourceId, so ShowRewards skips them among the cards and draws them from the amounts
// instead, which keeps a resource from showing twice.
enum eRewardResource : int32_t { kDiamond = 61, kGold = 62, kFaith = 63, kMedal = 66 };

std::string Decimal(int32_t value) {
  return base::Format("{0}", value);
}

}  // namespace

void PvpPlayerDetailPanel::Describe(engine::Fields& fields) {
  fields.Add("TxtName", TxtName).Add("TxtLevel", TxtLevel).Add("TxtAName", TxtAName);
  fields.Add("ImgIcon", ImgIcon).Add("ImgAIcon", ImgAIcon);
  fields.Add("TxtGoldLoot", TxtGoldLoot)
      .Add("TxtSuppliesLoot", TxtSuppliesLoot)
      .Add("TxtFaithLoot", TxtFaithLoot);
  fields.Add("TxtTotalRep", TxtTotalRep)
      .Add("TextWinMedal", TextWinMedal)
      .Add("m_PlayerTitle", m_PlayerTitle);
  fields.Add("m_AllianceRoot", m_AllianceRoot).Add("MedalHighLight", MedalHighLight);
  fields.Add("m_ItemsGroup", m_ItemsGroup).Add("m_ItemSlotBase", m_ItemSlotBase);
  fields.Add("m_SlotGroup", m_SlotGroup)
      .Add("m_MonsterSlotBase", m_MonsterSlotBase)
      .Add("BtnAttack", BtnAttack);
  fields.Add("DefMonsters", DefMonsters);
  fields.Action("OnOpen", this, &PvpPlayerDetailPanel::OnOpen);
}

void PvpPlayerDetailPanel::OnCreate() {
  Instance = this;
  m_MonsterUIs = Object().GetComponentsInChildren<MonsterSlotBase>(true);
}

void PvpPlayerDetailPanel::OnFirstFrame() {
  if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
  // Hidden until OnFrame finds the tutorial at the medal lesson.
  if (MedalHighLight) MedalHighLight->SetActive(false);
}

void PvpPlayerDetailPanel::OnDestroy() {
  // A newer panel may already have taken Instance; an older one being destroyed must not clear it.
  if (Instance == this) Instance = nullptr;
}

void PvpPlayerDetailPanel::OnFrame() {
  if (!MedalHighLight) return;
  // The tutorial step is polled each frame, and SetActive is called only when the state differs
  // from the one wanted.
  const bool lesson = TutorialManager::Instance()->CurSubStep() == kMedalLessonSubStep;
  if (MedalHighLight->ActiveSelf() != lesson) MedalHighLight->SetActive(lesson);
}

// Returns a copy, empty when no opponent is held or the record carries no cards. Resource cards
// stay in it, whereas ShowRewards filters them out.
std::vector<TorvProtocol::GeneralCardData> PvpPlayerDetailPanel::GetLootList() const {
  if (!m_CurInfo) return {};
  return m_CurInfo->OppInfo.Cards.value_or(std::vector<TorvProtocol::GeneralCardData>{});
}

void PvpPlayerDetailPanel::RefreshPanel() {
  const PvpListController* list = PvpListController::Instance();
  m_CurInfo = list ? list->PlayerInfoUISelected() : nullptr;
  // With no list or no selection the texts stay as they were, but m_CurInfo is now empty, so
  // GetLootList returns nothing.
  if (!m_CurInfo) return;
  const TorvProtocol::OpponentData& opponent = m_CurInfo->OppInfo;
  // Another player's words are shown as they stand.
  if (TxtName) TxtName->SetRichText(false);
  ShowText(TxtName.Get(), opponent.NickName.value_or(""));
  // The portrait is the sprite already on the globe marker, so no picture is looked up here.
  if (ImgIcon && m_CurInfo->m_PlayerIcon) ImgIcon->SetSprite(m_CurInfo->m_PlayerIcon->GetSprite());
  ShowAlliance(opponent);
  ShowText(TxtLevel.Get(), Decimal(opponent.Level));
  ShowText(TxtGoldLoot.Get(), Decimal(opponent.LootGold));
  ShowText(TxtSuppliesLoot.Get(), Decimal(opponent.LootSupplies));
  ShowText(TxtFaithLoot.Get(), Decimal(opponent.LootFaith));
  ShowText(TxtTotalRep.Get(), Decimal(opponent.Reputation));
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  // The league follows from the opponent's reputation, the title below from its level. A league
  // bonus of 30 reads "+30"; a reputation without a league reads "+0".
  const ConfigLib::LeagueData* league = tables.GetLeagueDataByRep(opponent.Reputation);
  ShowText(TextWinMedal.Get(), "+" + Decimal(league ? league->AttackWinBonusesMedal : 0));
  ShowText(m_PlayerTitle.Get(),
           TextManager::GetInstance().GetText(tables.GetPlayerTitleByLevel(opponent.Level)));
  ShowRewards(opponent);
  ShowDefence(opponent);
}

void PvpPlayerDetailPanel::ShowAlliance(const TorvProtocol::OpponentData& opponent) {
  const std::string name = opponent.AName.value_or("");
  // A missing name and an empty one both mean no alliance. The panel serves one opponent after
  // another, so the name and icon of the previous alliance have to be hidden here.
  if (name.empty()) {
    if (m_AllianceRoot) m_AllianceRoot->SetActive(false);
    ShowText(TxtAName.Get(), "");
    if (ImgAIcon) ImgAIcon->Object().SetActive(false);
    return;
  }
  // The symbol completes the sprite's name: symbol "7" looks up "alliance_7" among the alliance
  // sprites.
  if (auto sprite = UIUtility::Sprite("alliance_" + opponent.ASymbol.value_or(""),
                                      static_cast<int>(SovoAssetBundleType::SpriteAlliance));
      sprite && ImgAIcon) {
    ImgAIcon->Object().SetActive(true);
    ImgAIcon->SetSprite(sprite);
  }
  if (m_AllianceRoot) m_AllianceRoot->SetActive(true);
  if (TxtAName) TxtAName->SetRichText(false);
  ShowText(TxtAName.Get(), name);
}

void PvpPlayerDetailPanel::ShowRewards(const TorvProtocol::OpponentData& opponent) {
  if (!m_ItemsGroup) return;
  ClientUtils::ClearTransformChidren(m_ItemsGroup.Get(), false);
  // The next free cell, moved on only when a cell was obtained and filled, so cards and amounts
  // share one run without gaps. Cards 62, 120 and 130 with 200 gold and no other amount give 120
  // in cell 0, 130 in cell 1 and gold 62 with 200 in cell 2.
  int slot = 0;
  auto place = [&](const TorvProtocol::GeneralCardData& card) {
    if (auto* item = ClientUtils::GetSlot<ItemSlotBase>(m_ItemsGroup.Get(), m_ItemSlotBase.Get(), slot)) {
      item->SetBaseData(card);
      ++slot;
    }
  };
  for (const TorvProtocol::GeneralCardData& card :
       opponent.Cards.value_or(std::vector<TorvProtocol::GeneralCardData>{}))
    if (card.Id > kLastResourceId) place(card);
  // The order here is the order on screen, after the cards: gold, faith, diamonds, medals. Amounts
  // of zero or less take no cell.
  const std::pair<int32_t, int32_t> amounts[] = {{kGold, opponent.RewardGold},
                                                 {kFaith, opponent.RewardFaith},
                                                 {kDiamond, opponent.RewardDiamond},
                                                 {kMedal, opponent.RewardMedals}};
  for (const auto& [id, amount] : amounts)
    if (amount > 0) place(TorvProtocol::GeneralCardData{id, amount});
  if (auto* grid = m_ItemsGroup->GetComponent<UpdateGridContent>()) grid->ResetPosition();
}

void PvpPlayerDetailPanel::ShowDefence(const TorvProtocol::OpponentData& opponent) {
  const std::vector<TorvProtocol::MonsterDataSimple> defence =
      opponent.Defense.value_or(std::vector<TorvProtocol::MonsterDataSimple>{});
  // Goes over the fixed number of slots, not the defenders. With two defenders, slots 0 and 1 are
  // filled and slot 2 turns grey without a border; defenders past the third are not shown.
  for (size_t i = 0; i < kDefenceSlots; ++i) {
    auto* slot = ClientUtils::GetSlot<MonsterSlotBase>(m_SlotGroup.Get(), m_MonsterSlotBase.Get(),
                                                       static_cast<int>(i));
    if (!slot) continue;
    if (i < defence.size()) {
      slot->SetButBorderVisible(true);
      slot->SetData(&defence.at(i));
    } else {
      slot->SetIconBgGray(true);
      slot->SetButBorderVisible(false);
      // The slots are reused: an empty one must not keep the portrait of the last town's defender.
      if (slot->m_Icon) slot->m_Icon->Object().SetActive(false);
    }
  }
}

// --- a defending monster ---------------------------------------------------------------------------------

void ScrollListItemPvpDefMon::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("ImgIcon", ImgIcon).Add("TxtLevel", TxtLevel).Add("m_ClassImg", m_ClassImg);
  fields.Add("m_StarQualityController", m_StarQualityController);
}

// Icon and class come from the monster table by id; level and stars come from the opponent's own
// record.
void ScrollListItemPvpDefMon::SetData(const TorvProtocol::MonsterDataSimple& monster) {
  const ConfigLib::TableMonsterListData& row =
      ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(monster.Id);
  if (ImgIcon)
    ImgIcon->SetSprite(UIUtility::Sprite(row.m_Icon, static_cast<int>(SovoAssetBundleType::SpriteMonster)));
  ShowText(TxtLevel.Get(), Decimal(monster.Level));
  if (m_StarQualityController) m_StarQualityController->SetStarCount(monster.Star);
  if (m_ClassImg) m_ClassImg->SetSprite(UIUtility::GetMonsterClassSp(row.m_MonsterClass));
}

// --- the shield's countdown ------------------------------------------------------------------------------

void ShieldTimerCountDisplayer::OnCreate() {
  TimerCountDisplayer::OnCreate();
  // No clamped second count can equal -1, so the first UpdateDisplayText always writes the text.
  m_LastShown = -1;
  CityStatsManager& city = *CityStatsManager::getInst();
  city.OnShieldTimerChanged.Add(this, &ShieldTimerCountDisplayer::OnValueChanged);
  // Writes the timer's present value back after subscribing, so that a change event raised by it
  // reaches this displayer too.
  city.SetShieldTimer(city.ShieldTimer());
}

void ShieldTimerCountDisplayer::OnDestroy() {
  // Without this a later shield change would call into a destroyed displayer.
  CityStatsManager::getInst()->OnShieldTimerChanged.RemoveAll(this);
}

void ShieldTimerCountDisplayer::UpdateDisplayText() {
  // Time left is the count last set less the time since it was set: 90 set 25.4 seconds ago leaves
  // 64.6, shown as 64. Once the count has run out the clamp holds it at 0, which selects the
  // no-shield text. The upper bound keeps the cast within int32_t.
  const float left = m_CurrCount - (Now() - valueChangedTimestamp);
  const auto seconds =
      static_cast<int32_t>(std::clamp<double>(std::trunc(static_cast<double>(left)), 0, 2147483647));
  // The text is built again only when the whole second changes, not at every call.
  if (seconds == m_LastShown) return;
  if (m_DisplayText)
    m_DisplayText->SetText(seconds > 0 ? GameTime::SecondToString(seconds)
                                       : TextManager::GetInstance().GetText(kNoShieldText));
  m_LastShown = seconds;
}
