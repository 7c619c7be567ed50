#include "sandbox/handlers/DefenceNotices.h"

#include "protocol/battle/PvpCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The raids since the last notice, oldest first, in the reply's record shape.
constexpr const char* kNoticeKey = "DefenseNotice";
// A city nobody plays (a stand-in) is never asked: its list keeps only the latest raids, as its logs do.
constexpr size_t kRaidsKept = 20;

// The raids on the player's city since the last notice; answering empties the list. "Defenes" is always
// sent, empty when nobody came.
void AnswerPvpGetDefenseNotice(HandlerContext& context, R_PvpGetDefenseNotice& command) {
  Account& player = context.Player();
  command.sDefenes.emplace();
  auto found = player.State.find(kNoticeKey);
  if (found != player.State.end() && found->is_array()) {
    for (const Json& raid : *found) {
      if (!raid.is_object()) continue;
      StateReader reader(raid);
      command.sDefenes->emplace_back().Fields(reader);
    }
  }
  player.State.erase(kNoticeKey);
}

}  // namespace

void NoteRaid(Account& defender, const Account& attacker, const RaidOnCity& raid) {
  Json& list = defender.State[kNoticeKey];
  if (!list.is_array()) list = Json::array();
  list.push_back(Json{{"UId", attacker.Uid},
                      {"NickName", attacker.NickName},
                      {"Level", IntOf(Section(attacker, "Profile"), "Level", 1)},
                      {"GChange", raid.Gold},
                      {"SChange", raid.Supplies},
                      {"FChange", raid.Faith},
                      {"MChange", raid.Medals},
                      {"RepChange", raid.Reputation},
                      {"Time", raid.Time}});
  while (list.size() > kRaidsKept)
    list.erase(list.begin());
}

TORV_SANDBOX_HANDLER(R_PvpGetDefenseNotice, AnswerPvpGetDefenseNotice);

}  // namespace sandbox
