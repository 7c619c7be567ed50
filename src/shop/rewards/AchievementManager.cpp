/*
 * Holds the level each achievement chain stands at, applies the server's replies to it and passes
 * some game events on to the games service. ParseDataFromServer fills the chains and the rewarded
 * list, UpdateDataFromServer changes a chain's value and status, and GetRewardFromServer moves a
 * claimed chain on, opens the chains that waited for it and credits the reward. GetOnGoingAchList
 * and HasCompletedAch answer from the same chains. UpdateAchievement is a separate path that
 * reports to the games service and leaves the chains alone.
 */
#include "shop/rewards/AchievementManager.h"
#include "collection/model/CardManager.h"

#include <algorithm>

#include "base/Format.h"

#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "foundation/DebugUtils.h"
#include "net/accounts/SocialManager.h"
#include "net/facade/NetworkGame.h"
#include "shop/ShopCells.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/AchievementsUI.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

namespace {

constexpr int kCityHall = 1;
constexpr int32_t kProgressCap = 100;
// The amount that makes 100 percent, used for faith as well as gold.
constexpr double kGoldForFull = 5'000'000;
constexpr int kMaxStars = 5;
constexpr int kMaxTrainerLevel = 30;

// The games service's identifier of each forwarded kind.
struct ForwardedKind {
  eAchId kind;
  const char* id;
};
constexpr ForwardedKind kServiceIds[] = {
    {eAchId::UpgradeBuilding, "torv_city_hall"},     {eAchId::PlayerRank, "torv_player_rank"},
    {eAchId::CollectGold, "torv_collect_gold"},      {eAchId::CollectFaith, "torv_collect_faith"},
    {eAchId::BattleCount, "torv_battles"},           {eAchId::MonsterCount, "torv_monsters"},
    {eAchId::MonsterEvo, "torv_five_star_monsters"}, {eAchId::MaxTrainers, "torv_max_trainers"},
};

const char* ServiceId(eAchId kind) {
  for (const ForwardedKind& entry : kServiceIds) {
    if (entry.kind == kind) return entry.id;
  }
  // A kind without an entry has no counterpart at the service, and updateSocialAchievement then
  // reports nothing.
  return nullptr;
}

// A level's reward: {"Id": consumable, "Num": count}, each read through its text form.
struct Reward {
  int32_t id = 0;
  int32_t num = 0;
};
Reward RewardOf(const ConfigLib::AchievementData& row) {
  const shopcells::Reward reward = shopcells::AchievementReward(row.Rewards);
  return {reward.id, reward.num};
}

// The number of levels the table has for an id.
int LevelsOf(int32_t id) {
  const auto& all = ConfigLib::ConfigLibInterface::Instance().GetAchievementDatas();
  auto found = all.find(id);
  // An unknown id counts as having no levels, so a claim on it never moves the chain to a next
  // level.
  return found == all.end() ? 0 : int(found->second.size());
}

engine::GamesService* Games() {
  return engine::Services::Installed().games;
}

}  // namespace

AchievementManager* AchievementManager::Instance() {
  static AchievementManager* instance = DataManagerBase::Make<AchievementManager>();
  return instance;
}

void AchievementManager::Reset() {
  m_AllAchDic.clear();
  m_RewardedAchDic.clear();
}

void AchievementManager::ParseDataFromServer(const std::vector<TorvProtocol::AchDataNet>& current,
                                             const std::vector<TorvProtocol::AchDataNetSimple>& rewarded) {
  // A record replaces the held chain of the same id, while the rewarded records below are appended
  // without looking for duplicates. Call Reset before parsing a full list again, or the rewarded
  // entries repeat.
  for (const TorvProtocol::AchDataNet& record : current)
    m_AllAchDic[record.Id] = AchData{record.Id, record.Level, record.CurrentValue, record.Status};
  for (const TorvProtocol::AchDataNetSimple& record : rewarded)
    m_RewardedAchDic.push_back(AchData{record.Id, record.Level, 0, int(eAchStatus::Rewarded)});
}

void AchievementManager::ReportAchievement(int32_t id, int32_t value) {
  // Only sends the request; the held chain keeps its value and status until UpdateDataFromServer
  // is called.
  NetworkGame::RequestUpdateAchievementData(id, value);
}

void AchievementManager::UpdateDataFromServer(int32_t success, int32_t id, int32_t currentValue,
                                              int32_t status) {
  if (success != 1) {
    DebugUtils::Log("Update Achievement error! Id:" + std::to_string(id) +
                    " Value:" + std::to_string(currentValue) + " Status:" + std::to_string(status));
  }
  auto found = m_AllAchDic.find(id);
  if (found == m_AllAchDic.end()) return;  // the server names only chains it listed
  found->second.CurValue = currentValue;
  found->second.Status = status;
  if (status == int(eAchStatus::Completed)) {
    // The notification is raised only while the main screen is enabled. At other times
    // HasCompletedAch still finds the completed chain.
    if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>(); main && main->UIEnabled())
      main->ShowAchNotification(true);
  }
}

void AchievementManager::GetRewardFromServer(int32_t success, int32_t id, int32_t level) {
  // Closed before the result is looked at, so that a refused claim does not leave the waiting hint
  // on screen.
  MsgBox::Instance().CloseWaitingHint();
  if (success != 1) {
    // A refused claim grants nothing: the chain stays completed and the totals come from the reply.
    DebugUtils::Log("Get Achievement reward error! Error:" + std::to_string(success) +
                    " Id:" + std::to_string(id) + " Level:" + std::to_string(level));
    return;
  }
  auto found = m_AllAchDic.find(id);
  // The chain moves only when the reply names the level it stands at; a reply for another level
  // leaves its level and status alone.
  if (found != m_AllAchDic.end() && found->second.Level == level) {
    AchData& entry = found->second;
    entry.Status = int(eAchStatus::Rewarded);
    // Levels count from 1. In a chain of 3, claiming level 2 moves it to level 3, locked until the
    // check below; claiming level 3 leaves it there as rewarded. CurValue carries over to the next
    // level.
    if (LevelsOf(id) > level) {
      entry.Level = level + 1;
      entry.Status = int(eAchStatus::Locked);
    }
    // The claim may satisfy the prerequisite of any chain, the claimed one's next level included,
    // so all are checked, after the claimed entry has its new level and status. One pass is
    // enough: IsUnlocked looks at levels and at the rewarded status, and turning a locked chain
    // into an ongoing one changes neither for the others.
    for (auto& [heldId, held] : m_AllAchDic) {
      if (held.Status == int(eAchStatus::Locked) && IsUnlocked(held)) held.Status = int(eAchStatus::OnGoing);
    }
  }
  // New claims go to the front, ahead of those parsed from the server.
  m_RewardedAchDic.insert(m_RewardedAchDic.begin(), AchData{id, level, 0, int(eAchStatus::Rewarded)});
  CreditReward(id, level);
  // Refreshed last, when the chains, the rewarded list and the totals are all up to date.
  if (auto* screen = MenuManagerTorv::Instance()->FindMenu<AchievementsUI>(); screen && screen->UIEnabled())
    screen->RefreshList();
}

void AchievementManager::CreditReward(int32_t id, int32_t level) {
  const ConfigLib::AchievementData* row =
      ConfigLib::ConfigLibInterface::Instance().GetAchievementData(id, level);
  // A level the table does not have credits nothing and opens no box.
  if (!row) return;
  Reward reward = RewardOf(*row);
  // Only the message box depends on the consumables row; the totals below are raised with or
  // without it.
  if (const ConfigLib::TableConsumablesData* item =
          ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(reward.id)) {
    const TextManager& texts = TextManager::GetInstance();
    MsgBox::Instance().OpenMsgBoxWithIcon(eMsgStyle::OK, item->m_IconSubpath,
                                          texts.GetText("ACHV_Label_Rewards"),
                                          base::Format(texts.GetText("General_ConfirmationMSG_YouGet"),
                                                       reward.num, texts.GetText(item->m_Name)),
                                          {}, {}, 0, 0);
  }
  CurrencyManager* currencies = CurrencyManager::Instance();
  // A reward id doubles as a resource type. The listed ones are added to their currency total, and
  // any other id is handed to the card manager with its count.
  switch (eResourceType(reward.id)) {
    case eResourceType::Diamond:
      currencies->SetDiamonds(currencies->Diamonds() + reward.num);
      break;
    case eResourceType::Gold:
      currencies->SetGold(currencies->Gold() + reward.num);
      break;
    case eResourceType::Faith:
      currencies->SetFaith(currencies->Faith() + reward.num);
      break;
    case eResourceType::Supplies:
      currencies->SetSupplies(currencies->Supplies() + reward.num);
      break;
    case eResourceType::Stamina:
      currencies->CurStaminaInfo().SetPoints(currencies->CurStaminaInfo().Points() + reward.num);
      break;
    case eResourceType::Medal:
      currencies->SetMedals(currencies->Medals() + reward.num);
      break;
    case eResourceType::Key:
      currencies->SetKeys(currencies->Keys() + reward.num);
      break;
    default:
      CardManager::Instance().AddCards({reward.id, reward.num});
      break;
  }
}

std::vector<AchData> AchievementManager::GetOnGoingAchList() const {
  std::vector<AchData> list;
  // Both the number of completed chains placed so far and the position for the next one. Chains
  // met as ongoing A, completed B, ongoing C, completed D come out as B, D, A, C, so claimable
  // ones lead and each group keeps its order. Locked and rewarded chains are left out.
  size_t completed = 0;
  for (const auto& [id, entry] : m_AllAchDic) {
    if (entry.Status == int(eAchStatus::Completed))
      list.insert(list.begin() + std::ptrdiff_t(completed++), entry);
    else if (entry.Status == int(eAchStatus::OnGoing))
      list.push_back(entry);
  }
  return list;
}

bool AchievementManager::HasCompletedAch() const {
  for (const auto& [id, entry] : m_AllAchDic) {
    if (entry.Status == int(eAchStatus::Completed)) return true;
  }
  return false;
}

bool AchievementManager::IsUnlocked(const AchData& entry) const {
  const ConfigLib::AchievementData* row =
      ConfigLib::ConfigLibInterface::Instance().GetAchievementData(entry.Id, entry.Level);
  // A level without a table row, or with no positive prerequisite id and level, waits for nothing.
  if (!row || row->PrerequisiteId <= 0 || row->PrerequisiteLevel <= 0) return true;
  auto found = m_AllAchDic.find(row->PrerequisiteId);
  // A prerequisite chain that is not held cannot be judged, so the entry stays locked and the
  // mismatch is logged.
  if (found == m_AllAchDic.end()) {
    DebugUtils::Log("Achievement Prerequisite error! AchId:" + std::to_string(entry.Id) +
                    " prId:" + std::to_string(row->PrerequisiteId) +
                    " prLevel:" + std::to_string(row->PrerequisiteLevel));
    return false;
  }
  const AchData& prerequisite = found->second;
  // Claiming moves a chain past its level, so a higher level proves the required one was claimed;
  // the last level has no successor and shows it by its status. For a required level 2, a chain at
  // level 3 passes in any status, but one at level 2 passes only once rewarded, not when merely
  // completed.
  return row->PrerequisiteLevel < prerequisite.Level ||
         (row->PrerequisiteLevel == prerequisite.Level && prerequisite.Status == int(eAchStatus::Rewarded));
}

void AchievementManager::UpdateAchievement(eAchId kind, int32_t value1, int32_t value2) {
  updateSocialAchievement(kind, value1, value2);
}

void AchievementManager::updateSocialAchievement(eAchId kind, int32_t value1, int32_t value2) {
  engine::GamesService* games = Games();
  const char* id = ServiceId(kind);
  // Nothing is reported without an installed games service or for a kind that is not forwarded.
  if (!games || !id) return;
  switch (kind) {
    case eAchId::UpgradeBuilding:
      // For the city hall value2 is itself the percentage, so 7 reports 7 percent and anything
      // above 100 reports 100. Other buildings are not reported.
      if (value1 == kCityHall) games->ReportProgress(id, std::min(value2, kProgressCap), nullptr);
      break;
    case eAchId::PlayerRank:
      // The division is in floating point and keeps fractions: 250 reports 2.5.
      games->ReportProgress(id, value1 / 100.0, nullptr);
      break;
    case eAchId::CollectGold:
    case eAchId::CollectFaith:
      if (SocialManager* social = SocialManager::Instance()) {
        // Progress is reported as a total, not as a gain, so the gain is added to the percentage
        // already loaded. With 40 percent loaded, 250,000 gold adds 5 and reports 45. An
        // achievement that is not loaded or is hidden is skipped, as there is no base to add to.
        const engine::GamesAchievement* loaded = social->GetAchByID(id);
        if (loaded && !loaded->hidden) {
          const double percent = loaded->percentCompleted + value1 / kGoldForFull * 100.0;
          games->ReportProgress(id, std::min(percent, double{kProgressCap}), nullptr);
        }
      }
      break;
    case eAchId::BattleCount:
      // Counted kinds send only the increase: one for each battle, and value1 at once for
      // monsters.
      games->IncrementAchievement(id, 1, nullptr);
      break;
    case eAchId::MonsterCount:
      games->IncrementAchievement(id, value1, nullptr);
      break;
    case eAchId::MonsterEvo:
      // Counts a monster only at exactly five stars, so lower evolutions add nothing.
      if (value1 == kMaxStars) games->IncrementAchievement(id, 1, nullptr);
      break;
    case eAchId::MaxTrainers:
      // Both limits must be met together: level 30 with four stars does not count, nor do five
      // stars at level 29.
      if (value1 == kMaxTrainerLevel && value2 == kMaxStars) games->IncrementAchievement(id, 1, nullptr);
      break;
  }
}
