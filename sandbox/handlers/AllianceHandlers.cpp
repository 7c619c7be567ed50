#include <algorithm>

#include "base/Utf.h"
#include "protocol/social/AllianceCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/ChatPosts.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// Roles, a lower number the higher rank.
constexpr int32_t kLeader = 1;
constexpr int32_t kOfficer = 2;
constexpr int32_t kMember = 3;

constexpr int32_t kFreeJoin = 1;
constexpr int32_t kClosed = 3;

constexpr size_t kMaxNameCharacters = 16;
constexpr size_t kMaxTextCharacters = 140;
constexpr int32_t kMaxMembers = 20;
constexpr int32_t kEmblems = 40;
constexpr int32_t kAllianceLevel = 1;  // alliances do not grow in levels here
constexpr int64_t kRecruitEverySeconds = 60 * 60;
// Heartbeat notices: an application waits, an application was answered, the player's place changed.
constexpr int32_t kNoticeApplication = 3;
constexpr int32_t kNoticeAnswer = 4;
constexpr int32_t kNoticeChanged = 5;
constexpr const char* kLanguages[] = {"EN", "FR", "IT", "SP", "PT", "GM", "RU", "JP", "KR", "CN", "TW"};

int32_t ReputationOf(const Account& player) {
  return IntOf(Section(player, "Profile"), "Reputation");
}

// A name of 1 to 16 characters with something to read in it: no control characters, not only spaces.
bool IsAcceptableName(std::string_view name) {
  if (!base::IsValidUtf8(name)) return false;
  const std::u32string points = base::DecodeUtf8(name);
  if (points.empty() || points.size() > kMaxNameCharacters) return false;
  if (std::any_of(points.begin(), points.end(), [](char32_t point) { return point < 0x20 || point == 0x7F; }))
    return false;
  return std::any_of(points.begin(), points.end(), [](char32_t point) { return point != U' '; });
}

bool IsAcceptableText(std::string_view text) {
  return base::IsValidUtf8(text) && base::Utf8Length(text) <= kMaxTextCharacters;
}

// The settings a create or edit may send; anything else is a request no screen makes.
void CheckSettings(int32_t symbol, int32_t type, std::string_view language, int32_t requiredRep) {
  if (symbol < 1 || symbol > kEmblems) throw Refusal("no such alliance emblem");
  if (type < kFreeJoin || type > kClosed) throw Refusal("no such joining rule");
  if (std::find(std::begin(kLanguages), std::end(kLanguages), language) == std::end(kLanguages))
    throw Refusal("no such alliance language");
  if (requiredRep < 0) throw Refusal("a negative required reputation");
}

// Tells another player by his next heartbeat; the sender learns from his own reply.
void Notify(HandlerContext& context, int32_t uid, int32_t notice) {
  if (uid != context.Uid) context.Db.AddNotice(uid, notice, 0);
}

// The alliance's own reputation: what its members have together.
int32_t AllianceReputationOf(HandlerContext& context, const std::vector<StoredMember>& members) {
  int64_t total = 0;
  for (const StoredMember& member : members) {
    if (member.Uid == context.Uid) {
      total += ReputationOf(context.Player());
    } else if (std::optional<Account> account = context.Db.LoadAccount(member.Uid)) {
      total += ReputationOf(*account);
    }
  }
  return int32_t(std::min<int64_t>(total, INT32_MAX));
}

AllianceData SummaryOf(HandlerContext& context, const StoredAlliance& alliance) {
  const std::vector<StoredMember> members = context.Db.MembersOf(alliance.Id);
  return AllianceData{.AId = alliance.Id,
                      .AName = alliance.Name,
                      .ASymbol = alliance.Symbol,
                      .ALevel = kAllianceLevel,
                      .AType = alliance.Type,
                      .ALanguage = alliance.Language,
                      .ARep = alliance.RequiredRep,
                      .AReputation = AllianceReputationOf(context, members),
                      .AWarFre = alliance.WarFrequency,
                      .ADesc = alliance.Description,
                      .Members = int32_t(members.size()),
                      .TotalMembers = kMaxMembers};
}

AllianceMembersData MemberRecordOf(const Account& player, const StoredMember& member) {
  return AllianceMembersData{.Uid = player.Uid,
                             .NickName = player.NickName,
                             .Avatar = std::to_string(IntOf(Section(player, "Profile"), "AvatarId")),
                             .Level = PlayerLevelOf(player),
                             .Reputation = ReputationOf(player),
                             .RFOffered = member.RFOffered,
                             .RFReceived = member.RFReceived,
                             .Permission = member.Permission};
}

template <class C>
void FillDetails(HandlerContext& context, int32_t allianceId, C& command) {
  std::optional<StoredAlliance> alliance = context.Db.LoadAlliance(allianceId);
  if (!alliance) return;  // "AId" stays 0: no such alliance
  const AllianceData summary = SummaryOf(context, *alliance);
  command.sAId = summary.AId;
  command.sAName = summary.AName;
  command.sASymbol = summary.ASymbol;
  command.sAType = summary.AType;
  command.sALevel = summary.ALevel;
  command.sALanguage = summary.ALanguage;
  command.sARep = summary.ARep;
  command.sAReputation = summary.AReputation;
  command.sAWarFre = summary.AWarFre;
  command.sADesc = summary.ADesc;
  command.sMembers = summary.Members;
  command.sTotalMembers = summary.TotalMembers;
  std::vector<AllianceMembersData>& records = command.sMem.emplace();
  for (const StoredMember& member : context.Db.MembersOf(allianceId)) {
    if (member.Uid == context.Uid) {
      records.push_back(MemberRecordOf(context.Player(), member));
    } else if (std::optional<Account> account = context.Db.LoadAccount(member.Uid)) {
      records.push_back(MemberRecordOf(*account, member));
    }
  }
}

void AnswerAllianceGetInfo(HandlerContext& context, R_AllianceGetInfo& command) {
  if (std::optional<StoredMember> own = context.Db.MembershipOf(context.Uid))
    FillDetails(context, own->AllianceId, command);
}

void AnswerAllianceGetInfoByID(HandlerContext& context, R_AllianceGetInfoByID& command) {
  FillDetails(context, command.cAId, command);
}

// Statuses of a create: 2 the name is taken, 3 the player is in an alliance, 4 an unacceptable name, 5 an
// unacceptable description.
void AnswerAllianceCreate(HandlerContext& context, R_AllianceCreate& command) {
  const std::string name = command.cAName.value_or("");
  const std::string description = command.cADesc.value_or("");
  const std::string language = command.cALanguage.value_or("");
  CheckSettings(command.cASymbol, command.cAType, language, command.cARep);
  if (context.Db.MembershipOf(context.Uid)) {
    command.sStatus = 3;
  } else if (!IsAcceptableName(name)) {
    command.sStatus = 4;
  } else if (context.Db.FindAllianceByName(name)) {
    command.sStatus = 2;
  } else if (!IsAcceptableText(description)) {
    command.sStatus = 5;
  } else {
    const int64_t now = context.Time.NowSeconds();
    command.sAId = context.Db.CreateAlliance(StoredAlliance{.Name = name,
                                                            .Symbol = command.cASymbol,
                                                            .Type = command.cAType,
                                                            .Language = language,
                                                            .RequiredRep = command.cARep,
                                                            .WarFrequency = std::max(command.cAWarFre, 1),
                                                            .Description = description,
                                                            .Created = now});
    context.Db.AddMember(command.sAId, context.Uid, kLeader, now);
    command.sStatus = kStatusDone;
  }
}

// Only the leader edits, and only his own alliance (else 2); a description past 140 characters is 5. A war
// frequency of 0 keeps the stored one.
void AnswerAllianceEdit(HandlerContext& context, R_AllianceEdit& command) {
  const std::string description = command.cADesc.value_or("");
  const std::string language = command.cALanguage.value_or("");
  CheckSettings(command.cASymbol, command.cAType, language, command.cARep);
  std::optional<StoredMember> own = context.Db.MembershipOf(context.Uid);
  std::optional<StoredAlliance> alliance = context.Db.LoadAlliance(command.cAId);
  if (!own || !alliance || own->AllianceId != command.cAId || own->Permission != kLeader) {
    command.sStatus = 2;
    return;
  }
  if (!IsAcceptableText(description)) {
    command.sStatus = 5;
    return;
  }
  alliance->Symbol = command.cASymbol;
  alliance->Type = command.cAType;
  alliance->Language = language;
  alliance->RequiredRep = command.cARep;
  if (command.cAWarFre > 0) alliance->WarFrequency = command.cAWarFre;
  alliance->Description = description;
  context.Db.SaveAlliance(*alliance);
  command.sStatus = kStatusDone;
}

// Alliances whose name holds the search text (ignoring case), of the language asked for ("ALL" for any),
// and with "RepEligible" 1 only those the player may join by his reputation; oldest first.
void AnswerAllianceSearch(HandlerContext& context, R_AllianceSearch& command) {
  constexpr size_t kMaxResults = 50;
  const std::string wanted = AllianceNameKey(command.cKAname.value_or(""));
  const std::string language = command.cALanguage.value_or("ALL");
  const int32_t reputation = ReputationOf(context.Player());
  std::vector<AllianceData>& result = command.sResult.emplace();
  for (const StoredAlliance& alliance : context.Db.Alliances()) {
    if (result.size() == kMaxResults) break;
    if (AllianceNameKey(alliance.Name).find(wanted) == std::string::npos) continue;
    if (language != "ALL" && alliance.Language != language) continue;
    if (command.cRepEligible == 1 && alliance.RequiredRep > reputation) continue;
    result.push_back(SummaryOf(context, alliance));
  }
}

// Statuses of a free join: 2 the alliance is full, 3 the player is in an alliance, 4 no such alliance, 5 it
// takes no free joins or asks more reputation than the player has.
void AnswerAllianceJoinFree(HandlerContext& context, R_AllianceJoinFree& command) {
  std::optional<StoredAlliance> alliance = context.Db.LoadAlliance(command.cAId);
  if (context.Db.MembershipOf(context.Uid)) {
    command.sStatus = 3;
  } else if (!alliance) {
    command.sStatus = 4;
  } else if (alliance->Type != kFreeJoin || ReputationOf(context.Player()) < alliance->RequiredRep) {
    command.sStatus = 5;
  } else if (context.Db.MemberCount(alliance->Id) >= kMaxMembers) {
    command.sStatus = 2;
  } else {
    context.Db.AddMember(alliance->Id, context.Uid, kMember, context.Time.NowSeconds());
    PostMemberJoined(context, alliance->Id, context.Player());
    command.sStatus = kStatusDone;
  }
}

// Statuses of an application: 2 the alliance is closed to the player (closed, or asking more reputation),
// 3 no such alliance, 4 his application there still waits. A member of an alliance cannot apply.
void AnswerAllianceSendRequest(HandlerContext& context, R_AllianceSendRequest& command) {
  if (context.Db.MembershipOf(context.Uid)) throw Refusal("a member of an alliance applies to another");
  std::optional<StoredAlliance> alliance = context.Db.LoadAlliance(command.cAId);
  if (!alliance) {
    command.sStatus = 3;
  } else if (alliance->Type == kClosed || ReputationOf(context.Player()) < alliance->RequiredRep) {
    command.sStatus = 2;
  } else if (context.Db.ApplicationOf(alliance->Id, context.Uid)) {
    command.sStatus = 4;
  } else {
    const std::string message = base::SanitizeUtf8(command.cDesc.value_or(""));
    context.Db.AddApplication(
        StoredApplication{.AllianceId = alliance->Id,
                          .Uid = context.Uid,
                          .Message = std::string(base::Utf8Prefix(message, kMaxTextCharacters)),
                          .At = context.Time.NowSeconds()});
    PostApplication(context, alliance->Id, context.Player(), message);
    for (const StoredMember& member : context.Db.MembersOf(alliance->Id))
      if (member.Permission <= kOfficer) Notify(context, member.Uid, kNoticeApplication);
    command.sStatus = kStatusDone;
  }
}

// Statuses of an accept: 2 the applicant is in another alliance, 3 his application is gone, 4 the alliance
// is full, 5 the sender has no alliance, 6 the applicant is a member already, 7 the sender is no officer.
void AnswerAllianceAcceptRequest(HandlerContext& context, R_AllianceAcceptRequest& command) {
  std::optional<StoredMember> own = context.Db.MembershipOf(context.Uid);
  std::optional<StoredMember> applicant = context.Db.MembershipOf(command.cAUid);
  std::optional<Account> applicantAccount = context.Db.LoadAccount(command.cAUid);
  if (!own) {
    command.sStatus = 5;
  } else if (own->Permission > kOfficer) {
    command.sStatus = 7;
  } else if (applicant && applicant->AllianceId == own->AllianceId) {
    command.sStatus = 6;
  } else if (applicant) {
    command.sStatus = 2;
  } else if (!context.Db.ApplicationOf(own->AllianceId, command.cAUid) || !applicantAccount) {
    command.sStatus = 3;
  } else if (context.Db.MemberCount(own->AllianceId) >= kMaxMembers) {
    command.sStatus = 4;
  } else {
    context.Db.AddMember(own->AllianceId, command.cAUid, kMember, context.Time.NowSeconds());
    PostMemberJoined(context, own->AllianceId, *applicantAccount);
    Notify(context, command.cAUid, kNoticeAnswer);
    command.sStatus = kStatusDone;
  }
}

// Only an officer or the leader refuses (else 2); an application that is gone already is refused all the
// same.
void AnswerAllianceRefuseRequest(HandlerContext& context, R_AllianceRefuseRequest& command) {
  std::optional<StoredMember> own = context.Db.MembershipOf(context.Uid);
  if (!own || own->Permission > kOfficer) {
    command.sStatus = 2;
    return;
  }
  if (context.Db.RemoveApplication(own->AllianceId, command.cAUid))
    Notify(context, command.cAUid, kNoticeAnswer);
  command.sStatus = kStatusDone;
}

// The named player's membership when he is in the sender's alliance.
std::optional<StoredMember> FellowOf(HandlerContext& context, const StoredMember& own, int32_t uid) {
  std::optional<StoredMember> other = context.Db.MembershipOf(uid);
  if (!other || other->AllianceId != own.AllianceId) return std::nullopt;
  return other;
}

// A member is kicked only by a higher rank of his own alliance: 2 no permission, 3 no such member.
void AnswerAllianceKickOut(HandlerContext& context, R_AllianceKickOut& command) {
  std::optional<StoredMember> own = context.Db.MembershipOf(context.Uid);
  std::optional<StoredMember> target = own ? FellowOf(context, *own, command.cAUid) : std::nullopt;
  if (!target) {
    command.sStatus = 3;
  } else if (own->Permission >= target->Permission) {
    command.sStatus = 2;
  } else {
    context.Db.RemoveMember(target->Uid);
    if (std::optional<Account> kicked = context.Db.LoadAccount(target->Uid))
      PostMemberLeft(context, own->AllianceId, *kicked);
    Notify(context, target->Uid, kNoticeChanged);
    command.sStatus = kStatusDone;
  }
}

// Statuses of a promotion: 2 the sender is not the leader, 3 the member is an officer already, 4 the leader
// named himself, 5 no such member.
void AnswerAlliancePromoteOfficer(HandlerContext& context, R_AlliancePromoteOfficer& command) {
  std::optional<StoredMember> own = context.Db.MembershipOf(context.Uid);
  std::optional<StoredMember> target = own ? FellowOf(context, *own, command.cAUid) : std::nullopt;
  if (!own || own->Permission != kLeader) {
    command.sStatus = 2;
  } else if (!target) {
    command.sStatus = 5;
  } else if (target->Permission == kLeader) {
    command.sStatus = 4;
  } else if (target->Permission == kOfficer) {
    command.sStatus = 3;
  } else {
    context.Db.SetPermission(target->Uid, kOfficer);
    Notify(context, target->Uid, kNoticeChanged);
    command.sStatus = kStatusDone;
  }
}

// Statuses of a demotion: 2 the sender has no alliance, 3 the member is no officer, 4 the sender is not the
// leader, 5 no such member.
void AnswerAllianceDemoteOfficer(HandlerContext& context, R_AllianceDemoteOfficer& command) {
  std::optional<StoredMember> own = context.Db.MembershipOf(context.Uid);
  std::optional<StoredMember> target = own ? FellowOf(context, *own, command.cAUid) : std::nullopt;
  if (!own) {
    command.sStatus = 2;
  } else if (own->Permission != kLeader) {
    command.sStatus = 4;
  } else if (!target) {
    command.sStatus = 5;
  } else if (target->Permission != kOfficer) {
    command.sStatus = 3;
  } else {
    context.Db.SetPermission(target->Uid, kMember);
    Notify(context, target->Uid, kNoticeChanged);
    command.sStatus = kStatusDone;
  }
}

// The leader hands his place to a member, and becomes an officer. Statuses: 2 the sender is not the
// leader, 3 he named himself, 5 no such member.
void AnswerAllianceLeaderTransfer(HandlerContext& context, R_AllianceLeaderTransfer& command) {
  std::optional<StoredMember> own = context.Db.MembershipOf(context.Uid);
  std::optional<StoredMember> target = own ? FellowOf(context, *own, command.cAUid) : std::nullopt;
  if (!own || own->Permission != kLeader) {
    command.sStatus = 2;
  } else if (!target) {
    command.sStatus = 5;
  } else if (target->Permission == kLeader) {
    command.sStatus = 3;
  } else {
    context.Db.SetPermission(target->Uid, kLeader);
    context.Db.SetPermission(own->Uid, kOfficer);
    Notify(context, target->Uid, kNoticeChanged);
    command.sStatus = kStatusDone;
  }
}

// A leader with members cannot leave (2); alone, he leaves and the alliance goes. 3: in no alliance.
void AnswerAllianceLeave(HandlerContext& context, R_AllianceLeave& command) {
  std::optional<StoredMember> own = context.Db.MembershipOf(context.Uid);
  if (!own) {
    command.sStatus = 3;
    return;
  }
  if (own->Permission == kLeader) {
    if (context.Db.MemberCount(own->AllianceId) > 1) {
      command.sStatus = 2;
      return;
    }
    context.Db.DeleteAlliance(own->AllianceId);
  } else {
    context.Db.RemoveMember(context.Uid);
    PostMemberLeft(context, own->AllianceId, context.Player());
  }
  command.sStatus = kStatusDone;
}

// Officers and the leader post a recruitment message once an hour: 2 too soon, 3 no permission.
void AnswerAllianceRecruit(HandlerContext& context, R_AllianceRecruit& command) {
  const std::string message = base::SanitizeUtf8(command.cMsg.value_or(""));
  if (message.empty()) throw Refusal("an empty recruitment message");
  std::optional<StoredMember> own = context.Db.MembershipOf(context.Uid);
  std::optional<StoredAlliance> alliance = own ? context.Db.LoadAlliance(own->AllianceId) : std::nullopt;
  const int64_t now = context.Time.NowSeconds();
  if (!alliance || own->Permission > kOfficer) {
    command.sStatus = 3;
  } else if (alliance->LastRecruit != 0 && now - alliance->LastRecruit < kRecruitEverySeconds) {
    command.sStatus = 2;
  } else {
    alliance->LastRecruit = now;
    context.Db.SaveAlliance(*alliance);
    PostRecruitment(context, *alliance, context.Player(), message);
    command.sStatus = kStatusDone;
  }
}

}  // namespace

TORV_SANDBOX_HANDLER(R_AllianceCreate, AnswerAllianceCreate);
TORV_SANDBOX_HANDLER(R_AllianceEdit, AnswerAllianceEdit);
TORV_SANDBOX_HANDLER(R_AllianceSearch, AnswerAllianceSearch, {.Repeatable = true});
TORV_SANDBOX_HANDLER(R_AllianceJoinFree, AnswerAllianceJoinFree);
TORV_SANDBOX_HANDLER(R_AllianceSendRequest, AnswerAllianceSendRequest);
TORV_SANDBOX_HANDLER(R_AllianceAcceptRequest, AnswerAllianceAcceptRequest);
TORV_SANDBOX_HANDLER(R_AllianceRefuseRequest, AnswerAllianceRefuseRequest);
TORV_SANDBOX_HANDLER(R_AllianceKickOut, AnswerAllianceKickOut);
TORV_SANDBOX_HANDLER(R_AlliancePromoteOfficer, AnswerAlliancePromoteOfficer);
TORV_SANDBOX_HANDLER(R_AllianceDemoteOfficer, AnswerAllianceDemoteOfficer);
TORV_SANDBOX_HANDLER(R_AllianceLeaderTransfer, AnswerAllianceLeaderTransfer);
TORV_SANDBOX_HANDLER(R_AllianceLeave, AnswerAllianceLeave);
TORV_SANDBOX_HANDLER(R_AllianceGetInfo, AnswerAllianceGetInfo, {.Repeatable = true});
TORV_SANDBOX_HANDLER(R_AllianceGetInfoByID, AnswerAllianceGetInfoByID, {.Repeatable = true});
TORV_SANDBOX_HANDLER(R_AllianceRecruit, AnswerAllianceRecruit);

}  // namespace sandbox
