/*
 * Fills the rows of the ranking screen's lists from LeaderboardData. A list gives a row its index
 * through OnUpdateInfo; the row finds the data component, checks the index against the list held
 * at that moment and copies the record's texts and sprites into its own widgets. A row keeps only
 * what a later press needs, so it shows the old values until OnUpdateInfo runs again. Presses go
 * back to LeaderboardData, which decides what opens.
 */
#include "social/leaderboard/LeaderboardRows.h"

#include "collection/model/Cards.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "social/leaderboard/ScreenHandler_LeaderboardUI.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScrollListItemLeaderboardPlayer);
TORV_COMPONENT(ScrollListItemLeaderboardReward);
TORV_COMPONENT(ScrollListItemLeaderboardRewardPlayer);
TORV_COMPONENT(ScrollListItemLeaderboardRewardAlliance);
TORV_COMPONENT(ScrollListItemLeague);
TORV_COMPONENT(ScrollListItemLeaderboardAlliance);
TORV_COMPONENT(ScrollListItemLeaderboardFriend);

namespace {

// The ranking screen's data; a row made with the screen, before the registry knows it, finds it above itself.
LeaderboardData* Data(const engine::Component& row) {
  auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeaderboardUI>();
  // A registered screen has this field only once its OnScreenInit has run; before that the search
  // through the parents answers. Both ways can end in null, so callers test the result.
  if (screen && screen->m_LeaderboardData) return screen->m_LeaderboardData.Get();
  return row.Object().GetComponentInParent<LeaderboardData>();
}

// Widgets are optional: a row whose template leaves a label out skips that text and still fills
// the rest.
void Write(engine::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Null stands for no list yet, a negative index or one past the end: with 50 entries, 49 gives the
// last and 50 gives null. The pointer leads into the list itself, so use it at once and don't keep
// it across a new reply.
template <class T>
const T* At(const std::optional<std::vector<T>>& list, int index) {
  if (!list || index < 0 || size_t(index) >= list->size()) return nullptr;
  return &(*list)[size_t(index)];
}

// The arrow of a rank's movement: up from 1, down below 0, the grey one at 0.
void SetRiseArrow(engine::UIImage* arrow, const LeaderboardData& data, int32_t rise) {
  if (!arrow) return;
  // A sprite is set for 0 too, because a row is filled again for another page and would otherwise
  // keep the previous entry's arrow.
  arrow->SetSprite(rise >= 1 ? data.riseIconUp : rise < 0 ? data.riseIconDown : data.riseDisabledIcon);
}

}  // namespace

// --- a player ----------------------------------------------------------------------------------------------

void ScrollListItemLeaderboardPlayer::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("itemRank", itemRank)
      .Add("itemRise", itemRise)
      .Add("itemUid", itemUid)
      .Add("itemLogo", itemLogo);
  fields.Add("itemPlayerName", itemPlayerName).Add("itemAllianceName", itemAllianceName);
  fields.Add("itemAllianceLogo", itemAllianceLogo).Add("itemResource1Name", itemResource1Name);
  fields.Add("itemResource2Name", itemResource2Name).Add("itemRiseArrow", itemRiseArrow);
  fields.Action("OnClickItem", this, &ScrollListItemLeaderboardPlayer::OnClickItem);
}

// Takes the list's length at the moment the row is made; before the first reply that is 0. Nothing
// in this class raises it when a page arrives later.
void ScrollListItemLeaderboardPlayer::OnCreate() {
  if (LeaderboardData* data = Data(*this))
    parentListCapacity = data->availableTopPlayers ? int32_t(data->availableTopPlayers->size()) : 0;
}

void ScrollListItemLeaderboardPlayer::OnUpdateInfo(int index) {
  LeaderboardData* data = Data(*this);
  const LeaderboardData::TopPlayerData* player = data ? At(data->availableTopPlayers, index) : nullptr;
  // An index without a record leaves the row as it was; it is neither cleared nor hidden here.
  if (!player) return;
  Write(itemRank.Get(), player->itemRank);
  // The sign stays in the text: a fall of two places reads "-2" beside the down arrow.
  Write(itemRise.Get(), std::to_string(player->itemRise));
  // Kept on the row because OnClickItem hands over the row itself, not the record it was filled
  // from.
  itemUid = player->itemUid;
  if (itemLogo) itemLogo->SetSprite(player->itemLogo);
  Write(itemPlayerName.Get(), player->itemPlayerName);
  Write(itemResource1Name.Get(), player->itemResource1Name);
  Write(itemResource2Name.Get(), player->itemResource2Name);
  SetRiseArrow(itemRiseArrow.Get(), *data, player->itemRise);
  // The alliance's name and logo are switched off on each fill, whatever the record holds or the
  // template had them set to.
  Show(itemAllianceName ? &itemAllianceName->Object() : nullptr, false);
  Show(itemAllianceLogo ? &itemAllianceLogo->Object() : nullptr, false);
}

void ScrollListItemLeaderboardPlayer::OnClickItem() {
  if (LeaderboardData* data = Data(*this)) data->OnDisplayPlayerDetails(*this);
}

// --- a prize -----------------------------------------------------------------------------------------------

void ScrollListItemLeaderboardReward::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("medalImage", medalImage).Add("txtPlayerOrder", txtPlayerOrder);
  fields.Add("spriteOrder_1", spriteOrder_1)
      .Add("spriteOrder_2", spriteOrder_2)
      .Add("spriteOrder_3", spriteOrder_3);
  fields.Add("rewardsIcons", rewardsIcons).Add("rewardsValues", rewardsValues);
}

// Shared by the player and alliance prizes: the virtual GetRewardList picks the list, and the rest
// is the same for both. The base class returns no list, so a plain row of this type stays as it
// is.
void ScrollListItemLeaderboardReward::OnUpdateInfo(int index) {
  auto [list, start] = GetRewardList();
  if (!list || index < 0 || size_t(index) >= list->size()) return;
  // The index counts within the page and start is the page's offset in the full list, both from 0,
  // hence the 1. The first row of the second page has index 0 and start 50, which makes place 51.
  OnSetOrder(index + start + 1);
  const LeaderboardData::RewardList& prize = (*list)[size_t(index)];
  // Slots past this prize show nothing, neither an icon nor an earlier prize's amount.
  for (const engine::Ref<engine::UIImage>& icon : rewardsIcons)
    Show(icon ? &icon->Object() : nullptr, false);
  for (const engine::Ref<engine::Label>& value : rewardsValues)
    Show(value ? &value->Object() : nullptr, false);
  // Items go into the slots in order, and those beyond the last icon are dropped: five items in a
  // row with four icons show the first four.
  for (size_t j = 0; j < prize.size() && j < rewardsIcons.size(); ++j) {
    // An empty icon slot leaves out its amount as well, so no number stands without a picture.
    if (!rewardsIcons[j]) continue;
    rewardsIcons[j]->Object().SetActive(true);
    rewardsIcons[j]->SetSprite(Consumable(prize[j].Id).Icon());
    // There may be fewer labels than icons; the icons past the last label show without an amount.
    if (j < rewardsValues.size() && rewardsValues[j]) {
      rewardsValues[j]->Object().SetActive(true);
      rewardsValues[j]->SetText(std::to_string(prize[j].Num));
    }
  }
}

// Place counts from 1. Places 1 to 3 show a medal and hide the number; place 4 and on do the
// reverse, so the two never show together.
void ScrollListItemLeaderboardReward::OnSetOrder(int32_t place) {
  const std::shared_ptr<engine::Sprite> medals[] = {spriteOrder_1, spriteOrder_2, spriteOrder_3};
  const bool podium = place >= 1 && place <= 3;
  if (medalImage) {
    medalImage->Object().SetActive(podium);
    // Place 1 reads entry 0 and place 3 entry 2; the podium test keeps the index inside the three
    // medals.
    if (podium) medalImage->SetSprite(medals[place - 1]);
  }
  Show(txtPlayerOrder ? &txtPlayerOrder->Object() : nullptr, !podium);
  if (!podium) Write(txtPlayerOrder.Get(), std::to_string(place));
}

// Gives the current page, not the full list, with that page's offset. The pointer holds only until
// the page is replaced, so OnUpdateInfo asks for it anew on each fill.
std::pair<const std::vector<LeaderboardData::RewardList>*, int32_t>
ScrollListItemLeaderboardRewardPlayer::GetRewardList() const {
  LeaderboardData* data = Data(*this);
  if (!data || !data->PlayerRewardList()) return {nullptr, 0};
  return {&*data->PlayerRewardList(), data->PlayerRewardListStart()};
}

// The alliance prizes are not paged, so the offset is 0 and index 0 is place 1.
std::pair<const std::vector<LeaderboardData::RewardList>*, int32_t>
ScrollListItemLeaderboardRewardAlliance::GetRewardList() const {
  LeaderboardData* data = Data(*this);
  if (!data || !data->AllianceRewardList()) return {nullptr, 0};
  return {&*data->AllianceRewardList(), 0};
}

// --- a league rung -----------------------------------------------------------------------------------------

void ScrollListItemLeague::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("itemTier", itemTier)
      .Add("itemLogo", itemLogo)
      .Add("itemRep", itemRep)
      .Add("itemTitle", itemTitle);
  fields.Add("itemGold", itemGold).Add("itemSupplies", itemSupplies).Add("itemFaith", itemFaith);
  fields.Add("selectionBox", selectionBox);
  fields.Action("OnClickItem", this, &ScrollListItemLeague::OnClickItem);
}

// The ladder comes from the template and not from a reply, so its length does not depend on any
// request.
void ScrollListItemLeague::OnCreate() {
  if (LeaderboardData* data = Data(*this)) parentListCapacity = int32_t(data->availableLeaguesData.size());
}

void ScrollListItemLeague::OnUpdateInfo(int index) {
  LeaderboardData* data = Data(*this);
  if (!data || index < 0 || size_t(index) >= data->availableLeaguesData.size()) return;
  // The index and the data are remembered for the press. A row that was never filled has no
  // m_Data, and pressing it does nothing.
  m_Index = index;
  m_Data = data;
  const LeaderboardData::LeagueData& rung = data->availableLeaguesData[size_t(index)];
  const TextManager& texts = TextManager::GetInstance();
  // The tier and the title are text keys and go through the text table; the other values are
  // written as plain numbers.
  Write(itemTier.Get(), texts.GetText(rung.leagueTier));
  if (itemLogo) itemLogo->SetSprite(rung.itemIcon);
  // The plus marks a lower bound: a rung that requires 1000 reads "1000+".
  Write(itemRep.Get(), std::to_string(rung.requiredReputation) + "+");
  Write(itemTitle.Get(), texts.GetText(rung.titel));
  Write(itemGold.Get(), std::to_string(rung.bonusGold));
  Write(itemSupplies.Get(), std::to_string(rung.bonusSupplies));
  Write(itemFaith.Get(), std::to_string(rung.bonusFaith));
}

void ScrollListItemLeague::OnClickItem() {
  if (m_Data) m_Data->ClickLeagueItem(m_Index);
}

// --- an alliance and a friend ------------------------------------------------------------------------------

void ScrollListItemLeaderboardAlliance::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("itemIndex", itemIndex).Add("itemNumber", itemNumber).Add("itemLogo", itemLogo);
  fields.Add("itemName", itemName).Add("itemMembers", itemMembers).Add("itemScore", itemScore);
  fields.Add("itemAId", itemAId).Add("itemRiseArrow", itemRiseArrow);
}

// Works like the player row, on the alliance list: 0 until that list has arrived.
void ScrollListItemLeaderboardAlliance::OnCreate() {
  if (LeaderboardData* data = Data(*this))
    parentListCapacity = data->availableTopAlliances ? int32_t(data->availableTopAlliances->size()) : 0;
}

void ScrollListItemLeaderboardAlliance::OnUpdateInfo(int index) {
  LeaderboardData* data = Data(*this);
  const LeaderboardData::TopAllianceData* alliance = data ? At(data->availableTopAlliances, index) : nullptr;
  if (!alliance) return;
  Write(itemIndex.Get(), alliance->itemIndex);
  // The label named itemNumber carries the rise, the same value that picks the arrow below.
  Write(itemNumber.Get(), std::to_string(alliance->itemRise));
  if (itemLogo) itemLogo->SetSprite(alliance->itemLogo);
  Write(itemName.Get(), alliance->itemName);
  // Both counts are already texts, so "12" and "50" are simply joined to "12/50".
  Write(itemMembers.Get(), alliance->itemCurrentMembers + "/" + alliance->itemAllMembers);
  Write(itemScore.Get(), alliance->itemScore);
  // Stored so that whoever is handed this row can tell which alliance it shows.
  itemAId = alliance->itemAId;
  SetRiseArrow(itemRiseArrow.Get(), *data, alliance->itemRise);
}

void ScrollListItemLeaderboardFriend::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("itemIndex", itemIndex).Add("itemLogo", itemLogo).Add("itemFriendName", itemFriendName);
  fields.Add("itemAllianceName", itemAllianceName).Add("itemFriendLevel", itemFriendLevel);
  fields.Add("itemResource1Name", itemResource1Name).Add("itemResource1Logo", itemResource1Logo);
  fields.Add("itemResource2Name", itemResource2Name).Add("itemResource2Logo", itemResource2Logo);
}

// The length comes from the friends list, whose field is spelled avliableTopFriends; 0 while it is
// absent.
void ScrollListItemLeaderboardFriend::OnCreate() {
  if (LeaderboardData* data = Data(*this))
    parentListCapacity = data->avliableTopFriends ? int32_t(data->avliableTopFriends->size()) : 0;
}

// Unlike the player row, this one writes the alliance's name and takes both resource logos from
// the record. It has no arrow, so the record's rise is not shown.
void ScrollListItemLeaderboardFriend::OnUpdateInfo(int index) {
  LeaderboardData* data = Data(*this);
  const LeaderboardData::TopFriendData* friendRow = data ? At(data->avliableTopFriends, index) : nullptr;
  if (!friendRow) return;
  Write(itemIndex.Get(), friendRow->itemIndex);
  if (itemLogo) itemLogo->SetSprite(friendRow->itemLogo);
  Write(itemFriendName.Get(), friendRow->itemFriendName);
  Write(itemAllianceName.Get(), friendRow->itemAllianceName);
  Write(itemFriendLevel.Get(), friendRow->itemFriendLevel);
  Write(itemResource1Name.Get(), friendRow->itemResource1Name);
  if (itemResource1Logo) itemResource1Logo->SetSprite(friendRow->itemResource1Logo);
  Write(itemResource2Name.Get(), friendRow->itemResource2Name);
  if (itemResource2Logo) itemResource2Logo->SetSprite(friendRow->itemResource2Logo);
}
