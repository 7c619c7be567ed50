/*
 * Drives the leaderboard: it asks the server for ranking pages and rank prizes, keeps the replies
 * as display rows, and tells the leaderboard screen to rebuild its lists. Requests go through one
 * helper that ties a reply to its handler, so data arrives later than the call, and the shared
 * reward times and prize window hold what the last replies left in them. The league tab works
 * without the server, from the player's reputation, the league rows held by the component and the
 * config table. The remaining methods answer presses by opening the player details, alliance or
 * message screens, mostly through the menu manager.
 */
#include "social/leaderboard/LeaderboardData.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Format.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/model/Cards.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/LeaderboardCommands.h"
#include "social/alliance/AllianceMemberRows.h"
#include "social/alliance/ScreenHandler_AllianceUI.h"
#include "social/alliance/UIAllianceData.h"
#include "social/details/PlayerDetailsUI.h"
#include "social/leaderboard/LeaderboardRows.h"
#include "social/leaderboard/LeagueCells.h"
#include "social/leaderboard/ScreenHandler_LeaderboardUI.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Tabs.h"

TORV_COMPONENT(LeaderboardData);
TORV_COMPONENT(LeaderboardBonusItem);

namespace {

// The units of the time left, by text id.
constexpr int32_t kTextDays = 399;
constexpr int32_t kTextHours = 400;
constexpr int32_t kTextMinutes = 401;
constexpr int32_t kTextRewardInfo = 572;

// The time texts divide by these from the largest down, taking the remainder by the larger unit
// before dividing by the next one.
constexpr int32_t kDay = 24 * 60 * 60;
constexpr int32_t kHour = 60 * 60;
constexpr int32_t kMinute = 60;

// An index into the tab strip's AvaliableTabs, so it holds only while the alliance tab stays first
// in that list.
constexpr size_t kTabAlliances = 0;

// Queues a command whose reply goes to the component while it exists.
template <class C, class Handler>
void Send(std::shared_ptr<C> command, LeaderboardData& data, Handler handler) {
  // The callback runs after this function has returned, so it captures a Ref, which can be tested,
  // instead of the bare address of the component.
  engine::Ref<LeaderboardData> self(&data);
  command->m_pFunc = [self, handler](TorvRequest& reply) {
    // The reply is cast to the type of the command that was sent. The cast is to a reference, so a
    // reply of another type throws std::bad_cast and does not reach the handler.
    if (self) (self.Get()->*handler)(dynamic_cast<C&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(command, true);
}

ScreenHandler_LeaderboardUI* Screen() {
  return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeaderboardUI>();
}

}  // namespace

// --- a bonus cell ------------------------------------------------------------------------------------------

void LeaderboardBonusItem::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("ImageIcon", ImageIcon).Add("TextNum", TextNum);
}

// Either part of the cell may be left unset; the other is still filled.
void LeaderboardBonusItem::SetInfo(std::shared_ptr<engine::Sprite> sprite, int32_t value) {
  if (ImageIcon) ImageIcon->SetSprite(std::move(sprite));
  if (TextNum) TextNum->SetText(std::to_string(value));
}

// --- the data ----------------------------------------------------------------------------------------------

void LeaderboardData::LeagueData::Describe(engine::Fields& fields) {
  fields.Add("leagueTier", leagueTier).Add("requiredReputation", requiredReputation).Add("titel", titel);
  fields.Add("bonusGold", bonusGold).Add("bonusSupplies", bonusSupplies).Add("bonusFaith", bonusFaith);
  fields.Add("itemIcon", itemIcon);
}

// The strings are the keys under which the members and actions are registered. They are separate
// from the C++ names, so renaming a member leaves its key as it was, and changing a string changes
// the key.
void LeaderboardData::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("riseIconUp", riseIconUp)
      .Add("riseIconDown", riseIconDown)
      .Add("riseDisabledIcon", riseDisabledIcon);
  fields.Add("topPlayerList", topPlayerList).Add("topPlayerRewards", topPlayerRewards);
  fields.Add("availableLeaguesData", availableLeaguesData);
  fields.Add("leaguePanelMyRep", leaguePanelMyRep).Add("leaguePanelLeagueValue", leaguePanelLeagueValue);
  fields.Add("leagueList", leagueList);
  fields.Add("gold_ID62", gold_ID62).Add("faith_ID63", faith_ID63).Add("medal_ID66", medal_ID66);
  fields.Add("panelTabs", panelTabs).Add("playerRewardsDescription", playerRewardsDescription);
  fields.Add("PvpWinBnous", PvpWinBnous);
  fields.Add("m_SeasonBonusRoot", m_SeasonBonusRoot).Add("m_SeasonBonusTemplate", m_SeasonBonusTemplate);
  fields.Action("OnClickTopPlayerRewardInfo", this, &LeaderboardData::OnClickTopPlayerRewardInfo);
  fields.Action("OnUpdateLeagueInfo", this, &LeaderboardData::OnUpdateLeagueInfo);
  fields.Action("OnSwitchToTopAlliance", this, &LeaderboardData::OnSwitchToTopAlliance);
  fields.Action("OnRunAlliancePanel", this, &LeaderboardData::OnRunAlliancePanel);
  fields.Action("OnDisplayAlliancePanel", this, &LeaderboardData::OnDisplayAlliancePanel);
}

void LeaderboardData::OnCreate() {
  // The tab strip may sit on the data's own object.
  if (!panelTabs) panelTabs = GetComponent<MultitabPanel>();
  // The template only serves to be copied. ClickLeagueItem relies on it being off: it clears
  // active cells and switches its own copies on.
  if (m_SeasonBonusTemplate) m_SeasonBonusTemplate->Object().SetActive(false);
}

// An index past the last tab, or a missing tab strip, leaves the current tab as it is.
void LeaderboardData::ActivateTab(size_t index) {
  if (panelTabs && index < panelTabs->AvaliableTabs.size())
    panelTabs->OnSetActiveTab(panelTabs->AvaliableTabs[index].Get());
}

// --- pages of the rankings ---------------------------------------------------------------------------------

void LeaderboardData::RequestGetLeaderboardDataPlayer(int32_t pageIndex) {
  // Raised together with the waiting hint; both are undone at the top of the matching response
  // handler, before it looks at the data.
  m_Requesting = true;
  MsgBox::Instance().OpenWaitingHint();
  engine::LogInfo("Leaderboard::Getting All Data -> {}", pageIndex);
  auto command = std::make_shared<TorvProtocol::R_GetLeaderboardPlayer>();
  command->cRankType = int32_t(TorvProtocol::eRankType::Player);
  command->cPage = pageIndex;
  Send(command, *this, &LeaderboardData::Response_GetLeaderboardDataPlayer);
}

void LeaderboardData::RequestGetLeaderboardDataAlliance(int32_t pageIndex) {
  m_Requesting = true;
  MsgBox::Instance().OpenWaitingHint();
  engine::LogInfo("Leaderboard::Getting All Data -> {}", pageIndex);
  auto command = std::make_shared<TorvProtocol::R_GetLeaderboardAlliance>();
  command->cRankType = int32_t(TorvProtocol::eRankType::Alliance);
  command->cPage = pageIndex;
  Send(command, *this, &LeaderboardData::Response_GetLeaderboardDataAlliance);
}

void LeaderboardData::Response_GetLeaderboardDataPlayer(TorvProtocol::R_GetLeaderboardPlayer& reply) {
  m_Requesting = false;
  MsgBox::Instance().CloseWaitingHint();
  engine::LogInfo("Leaderboard::Success getting data for Rank Type -> {}", reply.cRankType);
  // Taken before the check for rows, so an empty page still updates the time left.
  playerRewardTime = reply.sRewardTime;
  const size_t count = reply.sTopPlayers ? reply.sTopPlayers->size() : 0;
  engine::LogInfo("Leaderboard::-> {}", count);
  // An empty page stops here: the rows of the page before stay in place and the screen is not
  // rebuilt.
  if (count == 0) return;
  // The page number is read back from the reply, not from a member, so the rows go with the page
  // that was asked for even if another request has been made since.
  OnUpdateTopPlayers(*reply.sTopPlayers, reply.cPage);
}

void LeaderboardData::Response_GetLeaderboardDataAlliance(TorvProtocol::R_GetLeaderboardAlliance& reply) {
  m_Requesting = false;
  MsgBox::Instance().CloseWaitingHint();
  engine::LogInfo("Leaderboard::Success getting data for Rank Type -> {}", reply.cRankType);
  allianceRewardTime = reply.sRewardTime;
  engine::LogInfo("Leaderboard::-> {}", reply.sTopAlliance ? reply.sTopAlliance->size() : 0);
}

void LeaderboardData::OnUpdateTopPlayers(const std::vector<TorvProtocol::LeaderboardTopPlayer>& data,
                                         int32_t pageIndex) {
  // Starts a new list, so availableTopPlayers holds one page at a time and not all pages fetched
  // so far. The screen is told the page number below because the rows themselves do not carry it.
  std::vector<TopPlayerData>& rows = availableTopPlayers.emplace();
  rows.reserve(data.size());
  for (const TorvProtocol::LeaderboardTopPlayer& player : data) {
    TopPlayerData& row = rows.emplace_back();
    row.itemRank = std::to_string(player.Rank);
    row.itemNumber = std::to_string(player.Level);
    row.itemUid = player.Uid;
    row.itemRise = player.Rise;
    // Optional strings fall back to empty text. A player with no avatar therefore looks up the
    // bare name "avatar_".
    row.itemLogo =
        UIUtility::Sprite("avatar_" + player.Avatar.value_or(""), int(SovoAssetBundleType::SpriteAvatar));
    row.itemPlayerName = player.NickName.value_or("");
    row.itemAllianceName = player.AName.value_or("");
    // A player of no alliance has no emblem to look for.
    if (player.AId != 0)
      row.itemAllianceLogo = UIUtility::Sprite("alliance_" + std::to_string(player.ASymbol),
                                               int(SovoAssetBundleType::SpriteAlliance));
    row.itemResource1Name = std::to_string(player.Level);
    row.itemResource2Name = std::to_string(player.Rep);
  }
  // Called last, when the whole page is in place. With no leaderboard screen to be found the rows
  // are simply kept.
  if (ScreenHandler_LeaderboardUI* screen = Screen()) screen->ConstructTopPlayerList(pageIndex);
}

// --- the rank prizes ---------------------------------------------------------------------------------------

void LeaderboardData::RequestGetLeaderboardAwardsData() {
  engine::LogInfo("Leaderboard::Getting All Awards data -> ");
  Send(std::make_shared<TorvProtocol::R_GetLeaderboardAwardsConfig>(), *this,
       &LeaderboardData::Response_GetLeaderboardAwardsData);
}

void LeaderboardData::Response_GetLeaderboardAwardsData(TorvProtocol::R_GetLeaderboardAwardsConfig& reply) {
  engine::LogInfo("Leaderboard::Success getting awards data");
  // A reply without prizes is handled as an empty list, so the screen is still told to rebuild.
  OnBuildPlayerReward(reply.sTopUserAwards.value_or(std::vector<TorvProtocol::LeaderboardAwardsData>{}));
  OnUpdateRewardTimes();
}

void LeaderboardData::OnBuildPlayerReward(
    const std::vector<TorvProtocol::LeaderboardAwardsData>& playerAwardsData) {
  // Position i holds the prize of place i + 1, whatever rank the record names.
  m_PlayerRewardFullList.clear();
  // A place without awards still adds an empty entry. Skipping it would move the prizes of all
  // later places up by one.
  for (const TorvProtocol::LeaderboardAwardsData& place : playerAwardsData)
    m_PlayerRewardFullList.push_back(place.Awards.value_or(RewardList{}));
  // The visible page is emptied before the move, because the move leaves the page alone when it
  // has nothing to load. Without this, an empty reply would keep the old page on show.
  m_PlayerRewardList.emplace();
  MoveForwardPlayerRewardList();
  if (ScreenHandler_LeaderboardUI* screen = Screen()) screen->ConstructTopPlayerRewardList();
}

// Loads the next page of prizes into m_PlayerRewardList. m_PlayerRewardListIndex points one past
// the last prize shown, so it is both the end of this page and the start of the next. At the end
// of the full list it returns false and leaves the current page and the index untouched.
bool LeaderboardData::MoveForwardPlayerRewardList() {
  if (!m_PlayerRewardList) m_PlayerRewardList.emplace();
  if (m_PlayerRewardListIndex >= m_PlayerRewardFullList.size()) return false;
  m_PlayerRewardList->clear();
  // Stops at a full page or at the end of the prizes, so the last page may be short. If a page
  // held 10 and there were 25 prizes, the pages would start at 0, 10 and 20, and the last would
  // hold 5.
  while (m_PlayerRewardList->size() < kRewardPageSize &&
         m_PlayerRewardListIndex < m_PlayerRewardFullList.size())
    m_PlayerRewardList->push_back(m_PlayerRewardFullList[m_PlayerRewardListIndex++]);
  return true;
}

// Steps back by rewinding the index and loading forward again. If a page held 10 and the short
// last page of 25 prizes was showing, the index would be 25 and the start 25 - 5 = 20; the index
// is set to 10, and the forward move loads 10 to 19 and leaves it at 20.
bool LeaderboardData::MoveBackwardPlayerRewardList() {
  if (!m_PlayerRewardList) m_PlayerRewardList.emplace();
  const int32_t start = PlayerRewardListStart();
  // A start of 0 is the first page, so there is nothing before it.
  if (start < 1) return false;
  // The page before the current one, also when the current one is a short last page.
  m_PlayerRewardListIndex = size_t(std::max<int32_t>(0, start - int32_t(kRewardPageSize)));
  MoveForwardPlayerRewardList();
  return true;
}

// The position of the first prize shown, found from the end of the page and its real length, which
// keeps it right for a short page. Both sizes are made signed before the subtraction, so it cannot
// wrap around as unsigned values would.
int32_t LeaderboardData::PlayerRewardListStart() const {
  const size_t shown = m_PlayerRewardList ? m_PlayerRewardList->size() : 0;
  return int32_t(m_PlayerRewardListIndex) - int32_t(shown);
}

// --- the time left -----------------------------------------------------------------------------------------

std::string LeaderboardData::RewardTimeText(int32_t seconds) {
  const TextManager& texts = TextManager::GetInstance();
  // Times below the floor, zero and negative ones included, are shown as kMinRewardSeconds.
  const int32_t left = std::max(seconds, kMinRewardSeconds);
  const int32_t days = left / kDay;
  const int32_t hours = left % kDay / kHour;
  const int32_t minutes = left % kHour / kMinute;
  std::string text;
  // Units that are zero are left out and seconds are not shown. Above the floor, 93784 seconds
  // gives 1 day, 2 hours and 3 minutes, while 86700 gives 1 day and 5 minutes.
  if (days > 0) text += std::to_string(days) + texts.GetText(kTextDays) + " ";
  if (hours > 0) text += std::to_string(hours) + texts.GetText(kTextHours) + " ";
  if (minutes > 0) text += std::to_string(minutes) + texts.GetText(kTextMinutes);
  return text;
}

// Shows at most two units, chosen by size, and unlike RewardTimeText applies no floor. 93784
// seconds gives just 1 day, 7384 gives 2 hours 3 minutes, and 125 gives 2 minutes 5 seconds. The
// second unit is shown even when it is zero: 3600 gives 1 hour 0 minutes.
std::string LeaderboardData::RewardInfoTimeText(int32_t seconds) {
  const TextManager& texts = TextManager::GetInstance();
  if (seconds >= kDay) return std::to_string(seconds / kDay) + texts.GetText("BuildUI_Times_Day");
  if (seconds >= kHour) {
    return std::to_string(seconds / kHour) + texts.GetText("BuildUI_Times_Hour") + " " +
           std::to_string(seconds % kHour / kMinute) + texts.GetText("BuildUI_Times_Miuntes");
  }
  if (seconds >= kMinute) {
    return std::to_string(seconds / kMinute) + texts.GetText("BuildUI_Times_Miuntes") + " " +
           std::to_string(seconds % kMinute) + texts.GetText("BuildUI_Times_Seconds");
  }
  return std::to_string(seconds) + texts.GetText("BuildUI_Times_Seconds");
}

void LeaderboardData::OnUpdateRewardTimes() {
  if (!playerRewardsDescription) return;
  playerRewardsDescription->SetText(
      base::Format(TextManager::GetInstance().GetText("Leaderboards_Label_PlayerRankingEndsIn"),
                   RewardTimeText(playerRewardTime)));
}

void LeaderboardData::OnClickTopPlayerRewardInfo() {
  const std::string text =
      base::Format(TextManager::GetInstance().GetText(kTextRewardInfo), RewardInfoTimeText(playerRewardTime));
  // The text is set before the box is shown; if no box can be made the press does nothing.
  if (auto* box = MenuManagerTorv::Instance()->CreateMenu<SimpleMsgUI>(true)) {
    box->RefreshUI(text, nullptr);
    box->ShowScreen();
  }
}

// --- the league tab ----------------------------------------------------------------------------------------

void LeaderboardData::OnUpdateLeagueInfo() {
  const int32_t reputation = CityStatsManager::getInst()->Reputation();
  const std::string repText = std::to_string(reputation);
  if (leaguePanelMyRep) leaguePanelMyRep->SetText(repText);
  int reached = -1;
  // Searches from the top down and stops at the first league whose requirement is met, which is
  // the highest one only if the list runs from low to high. With requirements 0, 100 and 300, a
  // reputation of 150 fails at index 2 and stops at index 1.
  for (int i = int(availableLeaguesData.size()) - 1; i >= 0; --i) {
    if (availableLeaguesData[size_t(i)].requiredReputation <= reputation) {
      reached = i;
      break;
    }
  }
  if (reached >= 0) {
    ClickLeagueItem(reached);
    const std::vector<engine::Ref<ScrollListItem>>* rows = leagueList ? &leagueList->itemsList : nullptr;
    // The ladder moves only from kLadderScrollFrom upwards, and only if a row exists at that
    // index; the list of rows and the league data are separate and may differ in length.
    if (reached >= kLadderScrollFrom && rows && size_t(reached) < rows->size() && (*rows)[size_t(reached)] &&
        leagueList->scrollContentGroup) {
      const float width = (*rows)[size_t(reached)]->Object().GetComponent<engine::RectTransform>()->Size().x;
      engine::RectTransform& content = *leagueList->scrollContentGroup;
      engine::Vec3 at = content.Object().LocalPosition();
      // Each league higher moves the content one row width to the left. With 10 rows of width 200,
      // index 6 gives 200 * (10 - 6 - 3) = 200 and index 7 gives 0. Only x changes; y and z keep
      // their values.
      at.x = width * float(int(rows->size()) - reached - 3);
      content.Object().SetLocalPosition(at);
    }
    if (leaguePanelLeagueValue)
      leaguePanelLeagueValue->SetText(
          TextManager::GetInstance().GetText(availableLeaguesData[size_t(reached)].leagueTier));
  } else {
    // Below the lowest requirement the first league is shown as a preview, and the league label is
    // not given its name. With no leagues at all the call returns at once.
    ClickLeagueItem(0);
  }
  // Comes after the branch above because it must win over it: a reputation of 0 shows "--" even
  // when a league requires 0.
  if (leaguePanelLeagueValue && repText == "0") leaguePanelLeagueValue->SetText("--");
}

// Selects a league and shows its bonuses. It serves both a chosen row and OnUpdateLeagueInfo, so
// it works from the index alone and does not look at the player's own reputation.
void LeaderboardData::ClickLeagueItem(int idx) {
  if (idx < 0 || size_t(idx) >= availableLeaguesData.size()) return;
  if (leagueList) {
    for (size_t i = 0; i < leagueList->itemsList.size(); ++i) {
      auto* row = dynamic_cast<ScrollListItemLeague*>(leagueList->itemsList[i].Get());
      // Each row is set either on or off, which clears the previous selection without having to
      // remember it.
      if (row && row->selectionBox) row->selectionBox->SetActive(int(i) == idx);
    }
  }
  // The bonuses come from the config table, found by the row's required reputation, and not from
  // the bonus fields of the row itself.
  const ConfigLib::LeagueData* league = ConfigLib::ConfigLibInterface::Instance().GetLeagueDataByRep(
      availableLeaguesData[size_t(idx)].requiredReputation);
  if (!league) return;  // an empty league table has nothing to show
  // The two arrays are matched by position with each other and with PvpWinBnous, so a change of
  // order must be made in all three. The loop accepts fewer than three cells and ignores extra
  // ones.
  const std::shared_ptr<engine::Sprite> icons[] = {gold_ID62, faith_ID63, medal_ID66};
  const int32_t values[] = {league->BonusGold, league->BonusFaith, league->AttackWinBonusesMedal};
  for (size_t i = 0; i < PvpWinBnous.size() && i < 3; ++i) {
    if (PvpWinBnous[i]) PvpWinBnous[i]->SetInfo(icons[i], values[i]);
  }

  std::optional<std::vector<leaguecells::Bonus>> bonus = leaguecells::PeriodBonus(league->PeriodBonus);
  if (league->PeriodBonus.empty() || !bonus || !m_SeasonBonusRoot) return;
  std::vector<engine::SceneObject*> old;
  for (engine::SceneObject* cell : m_SeasonBonusRoot->Children()) {
    // The template is left out by address as well as by its inactive state, since destroying it
    // would leave nothing to copy. Other inactive children stay too.
    if (cell->ActiveSelf() && (!m_SeasonBonusTemplate || cell != &m_SeasonBonusTemplate->Object()))
      old.push_back(cell);
  }
  // The cells are gathered first and destroyed afterwards, so nothing is removed while the child
  // list is being walked.
  for (engine::SceneObject* cell : old)
    engine::Destroy(*cell);
  if (!m_SeasonBonusTemplate) return;
  for (const leaguecells::Bonus& entry : *bonus) {
    engine::SceneObject& cell = engine::Clone(m_SeasonBonusTemplate->Object(), m_SeasonBonusRoot.Get());
    if (auto* item = cell.GetComponent<LeaderboardBonusItem>())
      item->SetInfo(Consumable(entry.id).Icon(), entry.num);
    // The cell is switched on only after its icon and number are set, as it is copied from a
    // template that OnCreate switched off.
    cell.SetActive(true);
  }
}

// --- row presses -------------------------------------------------------------------------------------------

void LeaderboardData::OnDisplayPlayerDetails() {
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>())
    main->OnDisplayPlayerDetailsPanel();
}

void LeaderboardData::OnDisplayPlayerDetails(ScrollListItemLeaderboardPlayer& item) {
  // Opens the panel first, so that the lookup below can find it.
  OnDisplayPlayerDetails();
  if (auto* details = MenuManagerTorv::Instance()->FindMenu<PlayerDetailsUI>()) {
    // Set before the update, so the details screen already knows it was opened from the
    // leaderboard when it takes in the player. The overload for reinforcement rows leaves this
    // mark alone.
    details->isLeaderboardInheritance = true;
    details->OnUpdatePlayerInfo(item.itemUid, false);
  }
}

void LeaderboardData::OnDisplayPlayerDetails(ScrollListItemAnAllianceReinforcement& item) {
  OnDisplayPlayerDetails();
  if (auto* details = MenuManagerTorv::Instance()->FindMenu<PlayerDetailsUI>())
    details->OnUpdatePlayerInfo(item.itemUID, false);
}

void LeaderboardData::OnPressAllianceToBrowse(ScrollListItemLeaderboardAlliance& item) {
  lastPressedAllianceToBrowse = &item;
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_AllianceUI>(true);
  if (!screen) return;
  screen->ShowScreen();
  screen->ShowAllianceByUID(item.itemAId);
  // The ranking is only switched off, not closed, and only once the alliance screen exists; if
  // that could not be made, the ranking stays visible.
  if (auto* ranking = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeaderboardUI>())
    ranking->Object().SetActive(false);
}

void LeaderboardData::OnSwitchToTopAlliance() {
  ActivateTab(kTabAlliances);
}

void LeaderboardData::OnRunAlliancePanel() {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_AllianceUI>(true);
  if (!screen) return;
  MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_LeaderboardUI>(true);
  screen->ShowScreen();
  // The screen's first tab asks for nothing by itself: the player's alliance is asked for here, so that he
  // sees it, or the offer to find or found one.
  screen->ShowMyAlliance();
}

void LeaderboardData::OnDisplayAlliancePanel() {
  auto* ranking = Object().GetComponentInParent<ScreenHandler_LeaderboardUI>();
  if (!ranking) return;
  engine::SceneObject* screen = &ranking->Object();
  // Set before the panel is looked up or made, so it already points here when a new panel is
  // created.
  UIAllianceData::leaderboardInstance = this;
  UIAllianceData* panel = screen->GetComponentInChildren<UIAllianceData>(true);
  // The panel is instantiated under the leaderboard screen on first need; later calls find that
  // one and reuse it.
  if (!panel) {
    engine::SceneObject& made = GetScene().Instantiate("AlliancePanel", screen);
    made.SetName("AlliancePanel");
    panel = made.GetComponent<UIAllianceData>();
  }
  if (!panel) return;
  // Switched on before OnDisplay, so the panel is active when it starts to fill itself.
  panel->Object().SetActive(true);
  panel->OnDisplay(*this);
}
