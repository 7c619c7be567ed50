/*
 * Posts, lists and removes entries of the global and alliance chats, and lets other handlers post
 * membership notices, applications, recruitment, reinforcement requests and replays there. Entries
 * start in EntryBy, which stamps the author and the time; the caller then adds the channel, a
 * language for global chat or an alliance id for alliance chat, and stores the entry through
 * Db.AddChat. Reads turn stored entries into protocol records. What TargetId names depends on the
 * entry's type, and IsSettled relies on what the posting functions wrote there.
 */
#include <algorithm>

#include "base/Parse.h"
#include "base/Utf.h"
#include "protocol/social/ChatCommands.h"
#include "sandbox/handlers/ChatPosts.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// Players' own messages leave Type and Color at the defaults of StoredChat; the Post functions
// below set the type themselves.
constexpr int32_t kMessage = 1;
constexpr int32_t kRecruitment = 2;
constexpr int32_t kReinforcement = 3;
constexpr int32_t kReplay = 4;
constexpr int32_t kApplication = 5;

constexpr int32_t kPlayerColor = 1;
constexpr int32_t kJoinedColor = 2;
constexpr int32_t kLeftColor = 3;

// kOpen is the status stored in a request entry, while kSent and kNoAlliance are reply statuses,
// so the equal values of the first two are unrelated.
constexpr int32_t kOpen = 1;
constexpr int32_t kSent = 1;
constexpr int32_t kNoAlliance = 2;
constexpr int kFetchLimit = 50;
constexpr const char* kChatLanguages[] = {"EN", "FR", "IT", "SP", "PT", "GM", "RU", "JP", "KR", "CN", "TW"};

// An entry posted now under the player.
StoredChat EntryBy(HandlerContext& context, const Account& player) {
  StoredChat chat;
  chat.Uid = player.Uid;
  chat.NickName = player.NickName;
  chat.Avatar = std::to_string(IntOf(Section(player, "Profile"), "AvatarId"));
  chat.Level = PlayerLevelOf(player);
  chat.Time = context.Time.NowSeconds();
  return chat;
}

// Asks the database rather than the account, and gives nullopt for a player in no alliance.
std::optional<int32_t> AllianceOf(HandlerContext& context, int32_t uid) {
  std::optional<StoredMember> member = context.Db.MembershipOf(uid);
  if (!member) return std::nullopt;
  return member->AllianceId;
}

// A player's own message: refused when empty, kept cut to its first 140 characters.
std::string MessageOf(const Text& text) {
  // A missing text counts as empty, and emptiness is tested on the cleaned and cut text, the form
  // that is stored.
  std::string message = ChatTextOf(text.value_or(""));
  if (message.empty()) throw Refusal("an empty chat message");
  return message;
}

// The match is exact, so "en" is refused, and so is the empty string the callers pass for a
// missing language.
void CheckLanguage(std::string_view language) {
  if (std::find(std::begin(kChatLanguages), std::end(kChatLanguages), language) == std::end(kChatLanguages))
    throw Refusal("no such chat language");
}

// The global record's TargetId is a number, so the stored text is parsed: "17" becomes 17, and
// text that does not parse becomes 0.
GlobalChatData GlobalRecordOf(const StoredChat& chat) {
  return GlobalChatData{.Chat_id = chat.Id,
                        .Type = chat.Type,
                        .Color = chat.Color,
                        .Uid = chat.Uid,
                        .NickName = chat.NickName,
                        .Avatar = chat.Avatar,
                        .Level = chat.Level,
                        .Msg = chat.Message,
                        .TargetId = int32_t(base::ParseNumber<int64_t>(chat.TargetId).value_or(0)),
                        .Time = int32_t(chat.Time)};
}

// Unlike the global record, this one keeps TargetId as text, the form in which PostReplay stores a
// replay id, and adds the status, expiry and booth level of requests.
AllianceChatData AllianceRecordOf(const StoredChat& chat) {
  return AllianceChatData{.Chat_id = chat.Id,
                          .Aid = chat.AllianceId,
                          .Type = chat.Type,
                          .Color = chat.Color,
                          .Uid = chat.Uid,
                          .NickName = chat.NickName,
                          .Avatar = chat.Avatar,
                          .Level = chat.Level,
                          .Msg = chat.Message,
                          .TargetId = chat.TargetId,
                          .Time = int32_t(chat.Time),
                          .Status = chat.Status,
                          .SenderUid = chat.SenderUid,
                          .SenderName = chat.SenderName,
                          .MId = chat.MonsterId,
                          .MExpired = int32_t(chat.Expires),
                          .MonsterBoothLv = chat.BoothLevel};
}

void AnswerSendGlobalChat(HandlerContext& context, R_SendGlobalChat& command) {
  const std::string language = command.cLn.value_or("");
  CheckLanguage(language);
  StoredChat chat = EntryBy(context, context.Player());
  chat.Language = language;
  chat.Message = MessageOf(command.cMsg);
  command.sChat_id = context.Db.AddChat(chat);
  command.sStatus = kSent;
}

void AnswerGetGlobalChat(HandlerContext& context, R_GetGlobalChat& command) {
  const std::string language = command.cLn.value_or("");
  CheckLanguage(language);
  // Created before the loop so that a fetch with nothing new answers with an empty list, not a
  // missing one.
  command.sChats.emplace();
  for (const StoredChat& chat : context.Db.GlobalChatsAbove(language, command.cMaxId, kFetchLimit))
    command.sChats->push_back(GlobalRecordOf(chat));
}

// Only a member posts to his alliance's chat: 2 in none.
void AnswerSendAllianceChat(HandlerContext& context, R_SendAllianceChat& command) {
  // Checked before membership, so an empty message is refused even from a player in no alliance,
  // who would otherwise get status 2.
  const std::string message = MessageOf(command.cMsg);
  std::optional<int32_t> alliance = AllianceOf(context, context.Uid);
  if (!alliance) {
    command.sStatus = kNoAlliance;
    return;
  }
  StoredChat chat = EntryBy(context, context.Player());
  chat.AllianceId = *alliance;
  chat.Message = message;
  command.sChat_id = context.Db.AddChat(chat);
  command.sStatus = kSent;
}

// An alliance's chat is read by its members only: anyone else gets an empty list.
void AnswerGetAllianceChat(HandlerContext& context, R_GetAllianceChat& command) {
  command.sChats.emplace();
  // A player in no alliance yields nullopt, which differs from every id, so this one comparison
  // turns away both him and members of another alliance.
  if (AllianceOf(context, context.Uid) != command.cAId) return;
  for (const StoredChat& chat : context.Db.AllianceChatsAbove(command.cAId, command.cMaxId, kFetchLimit))
    command.sChats->push_back(AllianceRecordOf(chat));
}

// A request whose answer is in: a reinforcement request fulfilled or run out, an application accepted or
// refused. Messages and posts are no requests.
bool IsSettled(HandlerContext& context, const StoredChat& chat) {
  // Expires 0 means the request does not run out. The limit itself still counts as open: with
  // Expires 1000 it is unsettled at 1000 and settled at 1001.
  if (chat.Type == kReinforcement)
    return chat.Status != kOpen || (chat.Expires != 0 && context.Time.NowSeconds() > chat.Expires);
  if (chat.Type == kApplication) {
    // PostApplication stored the applicant's uid as TargetId. The entry's own Status is not
    // consulted: the application is settled once the database no longer holds it.
    const int32_t applicant = int32_t(base::ParseNumber<int64_t>(chat.TargetId).value_or(0));
    return !context.Db.ApplicationOf(chat.AllianceId, applicant);
  }
  return false;
}

// A member removes a settled request of his alliance's chat, named by the entry's id.
void AnswerCheckAllianceChatDelete(HandlerContext& context, R_CheckAllianceChatDelete& command) {
  command.sIsDelete = 0;
  std::optional<int32_t> alliance = AllianceOf(context, context.Uid);
  if (!alliance || *alliance != command.cAId) return;
  std::optional<StoredChat> chat = context.Db.LoadChat(command.cChatId);
  // The entry's own alliance is compared too, so an id from another alliance's chat cannot be used
  // here. Every failed check leaves sIsDelete at 0 instead of throwing.
  if (!chat || chat->AllianceId != *alliance || !IsSettled(context, *chat)) return;
  command.sIsDelete = context.Db.DeleteChat(chat->Id) ? 1 : 0;
}

void PostNotice(HandlerContext& context, int32_t allianceId, const Account& about, int32_t color,
                const char* text) {
  // The notice is posted under the member it tells about, and its text is appended straight to the
  // nickname, so it has to begin with a space.
  StoredChat chat = EntryBy(context, about);
  chat.AllianceId = allianceId;
  chat.Type = kMessage;
  chat.Color = color;
  chat.Message = about.NickName + text;
  context.Db.AddChat(chat);
}

}  // namespace

std::string ChatTextOf(std::string_view text) {
  // Cleaning comes first, so the cut by characters works on valid UTF-8 and does not split a
  // character.
  const std::string valid = base::SanitizeUtf8(text);
  return std::string(base::Utf8Prefix(valid, kMaxChatCharacters));
}

void PostMemberJoined(HandlerContext& context, int32_t allianceId, const Account& member) {
  PostNotice(context, allianceId, member, kJoinedColor, " joined the alliance.");
}

// The alliance id comes from the caller and membership is not looked up, so this also works once
// the member has been removed.
void PostMemberLeft(HandlerContext& context, int32_t allianceId, const Account& member) {
  PostNotice(context, allianceId, member, kLeftColor, " left the alliance.");
}

void PostApplication(HandlerContext& context, int32_t allianceId, const Account& applicant,
                     std::string_view message) {
  StoredChat chat = EntryBy(context, applicant);
  chat.AllianceId = allianceId;
  chat.Type = kApplication;
  chat.Color = kPlayerColor;
  // Goes through ChatTextOf and not MessageOf, so an application without a message is still
  // posted.
  chat.Message = ChatTextOf(message);
  chat.TargetId = std::to_string(applicant.Uid);
  chat.Status = kOpen;
  context.Db.AddChat(chat);
}

void PostRecruitment(HandlerContext& context, const StoredAlliance& alliance, const Account& poster,
                     std::string_view message) {
  StoredChat chat = EntryBy(context, poster);
  chat.Type = kRecruitment;
  chat.Message = ChatTextOf(message);
  chat.TargetId = std::to_string(alliance.Id);
  chat.Language = alliance.Language;
  context.Db.AddChat(chat);
  // The same entry is posted twice: first to global chat under the alliance's language, then to
  // the alliance's own chat. Clearing the language keeps the second copy from carrying both
  // channels.
  chat.Language.clear();
  chat.AllianceId = alliance.Id;
  context.Db.AddChat(chat);
}

int32_t PostReinforcementRequest(HandlerContext& context, int32_t allianceId, const Account& requester,
                                 std::string_view message, int32_t requestId, int64_t expires,
                                 int32_t boothLevel) {
  StoredChat chat = EntryBy(context, requester);
  chat.AllianceId = allianceId;
  chat.Type = kReinforcement;
  chat.Message = ChatTextOf(message);
  chat.TargetId = std::to_string(requestId);
  chat.Status = kOpen;
  chat.Expires = expires;
  chat.BoothLevel = boothLevel;
  chat.Id = context.Db.AddChat(chat);
  // Request id 0 means the entry is its own request. Its id is known only after AddChat, hence the
  // second write: an entry stored as 57 gets TargetId "57".
  if (requestId == 0) {
    chat.TargetId = std::to_string(chat.Id);
    context.Db.SaveChat(chat);
  }
  return chat.Id;
}

void PostReplay(HandlerContext& context, int32_t allianceId, const Account& poster, std::string_view replayId,
                std::string_view message) {
  StoredChat chat = EntryBy(context, poster);
  chat.AllianceId = allianceId;
  chat.Type = kReplay;
  chat.Message = ChatTextOf(message);
  chat.TargetId = std::string(replayId);
  context.Db.AddChat(chat);
}

TORV_SANDBOX_HANDLER(R_SendGlobalChat, AnswerSendGlobalChat);
TORV_SANDBOX_HANDLER(R_GetGlobalChat, AnswerGetGlobalChat, {.Repeatable = true});
TORV_SANDBOX_HANDLER(R_SendAllianceChat, AnswerSendAllianceChat);
TORV_SANDBOX_HANDLER(R_GetAllianceChat, AnswerGetAllianceChat, {.Repeatable = true});
TORV_SANDBOX_HANDLER(R_CheckAllianceChatDelete, AnswerCheckAllianceChatDelete);

}  // namespace sandbox
