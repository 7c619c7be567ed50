#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sandbox/Handlers.h"

namespace sandbox {

// The entries that the sandbox's own commands post to the chats, each under the player it is about.

inline constexpr size_t kMaxChatCharacters = 140;

// The text of a player's post as it is kept: valid UTF-8, at most 140 characters.
std::string ChatTextOf(std::string_view text);

// "joined" (colour 2) or "left" (colour 3) the alliance.
void PostMemberJoined(HandlerContext& context, int32_t allianceId, const Account& member);
void PostMemberLeft(HandlerContext& context, int32_t allianceId, const Account& member);
// An application (kind 5), open, naming the applicant.
void PostApplication(HandlerContext& context, int32_t allianceId, const Account& applicant,
                     std::string_view message);
// A recruitment post (kind 2) naming the alliance, in the global chat of the alliance's language and in the
// alliance's own.
void PostRecruitment(HandlerContext& context, const StoredAlliance& alliance, const Account& poster,
                     std::string_view message);
// A reinforcement request (kind 3), open until `expires`; its target is requestId, or the entry's own id when
// that is 0. Returns the entry's id.
int32_t PostReinforcementRequest(HandlerContext& context, int32_t allianceId, const Account& requester,
                                 std::string_view message, int32_t requestId, int64_t expires,
                                 int32_t boothLevel);
// A shared battle replay (kind 4).
void PostReplay(HandlerContext& context, int32_t allianceId, const Account& poster, std::string_view replayId,
                std::string_view message);

}  // namespace sandbox
