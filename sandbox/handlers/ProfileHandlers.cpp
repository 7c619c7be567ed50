#include <algorithm>

#include "base/Json.h"
#include "base/Parse.h"
#include "base/Utf.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/session/ProfileCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
#include "sandbox/handlers/Collection.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The player's own profile. The level is the one the experience reaches and the population the city's own
// count, as in the details reply, so that no stored figure gone stale disagrees with them. What the request
// tells of the device is not kept.
void AnswerGetUserInfo(HandlerContext& context, R_GetUserInfo& command) {
  Account& player = context.Player();
  const Json& profile = Section(player, "Profile");
  command.sCHName = TextOf(profile, "CHName");
  command.sLevel = std::to_string(PlayerLevelOf(player));
  command.sExp = std::to_string(IntOf(profile, "Exp"));
  command.sReputation = std::to_string(IntOf(profile, "Reputation"));
  command.sPopulation = std::to_string(CityPopulation(player, context.Time));
  command.sRegtime = std::to_string(player.Created);
  command.sNickName = player.NickName;
  command.sGuideStep = IntOf(profile, "GuideStep");
  command.sAvatar = IntOf(profile, "AvatarId");
  command.sIsFirstPvpSearch = IntOf(profile, "IsFirstPvpSearch");
}

// The trainer population band the population lies in, as the client reckons it; 0 below the first band.
int32_t PopulationLevelOf(int32_t population) {
  int32_t level = 0;
  for (const ConfigLib::TrainerUnlockInfo& rule :
       ConfigLib::ConfigLibInterface::Instance().GetAllTrainerUnlockInfo()) {
    if (rule.PopMin <= population && population <= rule.PopMax) level = rule.PopLv;
  }
  return level;
}

// A player's details: the own profile or another player's. An unknown player answers an empty record.
void AnswerGetUserInfoInDetail(HandlerContext& context, R_GetUserInfoInDetail& command) {
  std::optional<Account> other;
  if (command.cUid != context.Player().Uid) other = context.Db.LoadAccount(command.cUid);
  if (command.cUid != context.Player().Uid && !other) return;
  const Account& player = other ? *other : context.Player();
  const Json& profile = Section(player, "Profile");
  command.sUid = player.Uid;
  command.sNickName = player.NickName;
  command.sAvatar = IntOf(profile, "AvatarId");
  command.sLevel = PlayerLevelOf(player);
  command.sDescription = TextOf(profile, "Description");
  command.sReputation = IntOf(profile, "Reputation");
  command.sPopulation = CityPopulation(player, context.Time);
  command.sHappiness = CityHappiness(player, context.Time);
  if (std::optional<StoredMember> member = context.Db.MembershipOf(player.Uid)) {
    if (std::optional<StoredAlliance> alliance = context.Db.LoadAlliance(member->AllianceId)) {
      command.sAId = alliance->Id;
      command.sAName = alliance->Name;
    }
  }
  command.sCityName = TextOf(profile, "CHName");
  command.sCityLevel = HighestBuildingLevel(player, kCityHall);
  command.sMaxPopLv = PopulationLevelOf(command.sPopulation);
}

// The device's push token: this server sends no pushes, so there is nothing to keep and nothing to answer.
// A device may hand its token over before the player has logged in.
void AnswerSetPushToken(HandlerContext&, R_SetPushToken&) {}

Json& ProfileOf(Account& player) {
  Json& profile = player.State["Profile"];
  if (!profile.is_object()) profile = Json::object();
  return profile;
}

// The tutorial step the player reached, kept for the next login.
void AnswerSetTutorialStep(HandlerContext& context, R_SetTutorialStep& command) {
  Account& player = context.Player();
  ProfileOf(player)["GuideStep"] = command.cStep;
  command.sStatus = 1;
  command.sRes = TotalsOf(player);
}

// A new name: any text of 1 to kLongestName characters.
constexpr size_t kLongestName = 24;
void AnswerSetUserName(HandlerContext& context, R_SetUserName& command) {
  std::string name = command.cNickName.value_or("");
  if (name.empty() || !base::IsValidUtf8(name) || base::Utf8Length(name) > kLongestName) return;
  context.Player().NickName = name;
  command.sStatus = 1;
}

constexpr int32_t kSaved = 1;

// The profile's words: the sender's own only, valid text of at most kLongestDescription characters.
constexpr size_t kLongestDescription = 100;
void AnswerSetUserDescription(HandlerContext& context, R_SetUserDescription& command) {
  Account& player = context.Player();
  const std::string text = command.cDescription.value_or("");
  if (command.cUid != player.Uid || !base::IsValidUtf8(text) ||
      base::Utf8Length(text) > kLongestDescription) {
    command.sStatus = kStatusRefused;
    return;
  }
  ProfileOf(player)["Description"] = text;
  command.sStatus = kSaved;
}

// The player's picture: one of the avatars the client draws, avatar_0 to avatar_<kAvatarCount - 1>.
constexpr int32_t kAvatarCount = 12;
void AnswerSetUserAvatar(HandlerContext& context, R_SetUserAvatar& command) {
  if (command.cAvatar < 0 || command.cAvatar >= kAvatarCount) {
    command.sStatus = kStatusRefused;
    return;
  }
  ProfileOf(context.Player())["AvatarId"] = command.cAvatar;
  command.sStatus = kSaved;
}

// The rewards of every level reached since the last ask: their resources and items, credited once.
void AnswerGetUpgradeRewards(HandlerContext& context, R_GetUpgradeRewards& command) {
  Account& player = context.Player();
  Json& profile = ProfileOf(player);
  int32_t reached = PlayerLevelAt(IntOf(profile, "Exp") +
                                  ExperienceOfFinishedConstructions(player, context.Time.NowSeconds()));
  // Without a record of what was paid, the stored level counts as paid, but never above what the experience
  // reaches: a stored level ahead of the experience would swallow the next level's rewards.
  int32_t rewarded =
      IntOf(profile, "RewardedLevel", std::min(IntOf(profile, "Level", 1), PlayerLevelOf(player)));
  ResData gained;
  std::vector<GeneralCardData> cards;
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  for (int32_t level = rewarded + 1; level <= reached; ++level) {
    for (const GeneralCardData& reward : RewardList(tables.GetPlayerLevelData(level).LevelUpReward)) {
      int32_t id = reward.Id;
      int32_t num = reward.Num;
      Grant(player, id, num);
      switch (id) {
        case 61:
          gained.Diamond += num;
          break;
        case 62:
          gained.Gold += num;
          break;
        case 63:
          gained.Faith += num;
          break;
        case 66:
          gained.Medals += num;
          break;
        default:
          if (id > 67) cards.push_back({id, num});
      }
    }
  }
  profile["RewardedLevel"] = std::max(rewarded, reached);
  profile["Level"] = reached;
  command.sAddSource = gained;
  command.sCards = std::move(cards);
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetUserInfo, AnswerGetUserInfo);
TORV_SANDBOX_HANDLER(R_GetUserInfoInDetail, AnswerGetUserInfoInDetail);
TORV_SANDBOX_HANDLER(R_SetTutorialStep, AnswerSetTutorialStep);
TORV_SANDBOX_HANDLER(R_SetUserName, AnswerSetUserName);
TORV_SANDBOX_HANDLER(R_SetUserDescription, AnswerSetUserDescription);
TORV_SANDBOX_HANDLER(R_SetUserAvatar, AnswerSetUserAvatar);
TORV_SANDBOX_HANDLER(R_GetUpgradeRewards, AnswerGetUpgradeRewards);
TORV_SANDBOX_HANDLER(R_SetPushToken, AnswerSetPushToken, {.BeforeLogin = true});

}  // namespace sandbox
