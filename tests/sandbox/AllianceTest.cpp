/*
 * Sends alliance commands to a sandbox and checks the status codes and the state they leave:
 * founding, joining, applying, roles, leaving, editing, recruiting and ranking. The fixture logs
 * in four players before each test, and its helpers send one command through Ask, handing back
 * either the answered command or just its status. The tests run as sequences where accepted steps
 * set up later refusals, so the order of lines matters. Roles travel as numbers: 1 leader, 2
 * officer, 3 member.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Players.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/social/AllianceCommands.h"
#include "protocol/social/LeaderboardCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// Four players of one sandbox: a (large town, reputation 900) founds an alliance; b, c and d (starters,
// reputation 0) join it or stay out.
class Alliances : public SandboxPlayers {
 protected:
  void SetUp() override { LogIn(4, {{'a', "large"}}); }

  // Hands back the whole answered command, since callers need the new id as well as the status.
  // The defaults, type 1 and reputation 0, make an alliance that anyone not yet in one can join at
  // once.
  std::unique_ptr<R_AllianceCreate> Create(WireClient& client, std::string name, int32_t type = 1,
                                           int32_t rep = 0, std::string desc = "") {
    return CreateAlliance(client, std::move(name), type, rep, std::move(desc));
  }
  // Serves the commands that name their target player by cAUid, and keeps only the status. The
  // numbers belong to each command: naming oneself is 4 for a promotion but 3 for a leader
  // transfer.
  template <class C>
  int32_t On(WireClient& sender, const WireClient& target) {
    return Ask<C>(sender, [&](C& command) { command.cAUid = target.Uid; })->sStatus;
  }
  int32_t Join(WireClient& client, int32_t aid) { return JoinAlliance(client, aid); }
  // The command carries no id: the answer depends on the sender's session, and sAId 0 means the
  // sender is in no alliance.
  std::unique_ptr<R_AllianceGetInfo> Own(WireClient& client) {
    return Ask<R_AllianceGetInfo>(client, [](auto&) {});
  }
  // Reads the role from the viewer's own alliance, so the viewer must belong to the same one. A
  // result of 0 means the member is not listed there, or that no list came back.
  int32_t RoleOf(WireClient& viewer, const WireClient& member) {
    auto info = Own(viewer);
    for (const AllianceMembersData& record : info->sMem.value_or(std::vector<AllianceMembersData>{}))
      if (record.Uid == member.Uid) return record.Permission;
    return 0;
  }
  // a leads a free-join alliance of a, b (officer) and c (member).
  int32_t FoundWithThree() {
    // The joins must come before the promotion, which refuses a player who is not a member. The
    // checks are EXPECT because gtest's ASSERT macros only work in functions returning void.
    const int32_t aid = Create(a, "Riverwatch")->sAId;
    EXPECT_EQ(Join(b, aid), 1);
    EXPECT_EQ(Join(c, aid), 1);
    EXPECT_EQ(On<R_AlliancePromoteOfficer>(a, b), 1);
    return aid;
  }
};

// The founder leads an alliance of one; its details, the search and the player's details all name it.
TEST_F(Alliances, TheFounderLeadsAndTheAllianceIsFoundEverywhere) {
  EXPECT_EQ(Own(a)->sAId, 0) << "no alliance yet";
  auto created = Create(a, "Riverwatch", 2, 0, "By the river");
  ASSERT_EQ(created->sStatus, 1);
  ASSERT_GT(created->sAId, 0);

  auto own = Own(a);
  EXPECT_EQ(own->sAId, created->sAId);
  EXPECT_EQ(own->sAName, "Riverwatch");
  EXPECT_EQ(own->sASymbol, 7);
  EXPECT_EQ(own->sAType, 2);
  EXPECT_EQ(own->sADesc, "By the river");
  EXPECT_EQ(own->sMembers, 1);
  EXPECT_EQ(own->sTotalMembers, 20);
  // The alliance's reputation is the sum over its members, here a's 900 alone.
  EXPECT_EQ(own->sAReputation, 900);
  ASSERT_TRUE(own->sMem);
  ASSERT_EQ(own->sMem->size(), 1u);
  EXPECT_EQ((*own->sMem)[0].Uid, a.Uid);
  EXPECT_EQ((*own->sMem)[0].Permission, 1);

  auto byId = Ask<R_AllianceGetInfoByID>(b, [&](auto& command) { command.cAId = created->sAId; });
  EXPECT_EQ(byId->sAName, "Riverwatch");
  EXPECT_EQ(Own(b)->sAId, 0) << "looking at an alliance does not join it";
  EXPECT_EQ(Ask<R_AllianceGetInfoByID>(b, [&](auto& command) { command.cAId = 999; })->sAId, 0);

  auto details = Ask<R_GetUserInfoInDetail>(b, [&](auto& command) { command.cUid = a.Uid; });
  EXPECT_EQ(details->sAId, created->sAId);
  EXPECT_EQ(details->sAName, "Riverwatch");

  struct Search {
    std::string Name;
    std::string Language;
    int32_t RepEligible;
    size_t Found;
  };
  // The required 500 is above c's own reputation of 0: the founder is not held to the limit. It
  // also gives the search below an alliance that b cannot qualify for.
  Create(c, "Hilltop", 1, 500);
  // With RepEligible 1, b's reputation of 0 rules out Hilltop, which asks 500, and leaves
  // Riverwatch. "RIVER" shows that case is ignored, and "top" that a match may sit at the end of a
  // name.
  for (const Search& search : {Search{"", "ALL", 0, 2}, Search{"RIVER", "ALL", 0, 1}, Search{"", "FR", 0, 0},
                               Search{"", "EN", 1, 1}, Search{"top", "ALL", 0, 1}}) {
    auto found = Ask<R_AllianceSearch>(b, [&](R_AllianceSearch& command) {
      command.cKAname = search.Name;
      command.cALanguage = search.Language;
      command.cRepEligible = search.RepEligible;
    });
    ASSERT_TRUE(found->sResult);
    EXPECT_EQ(found->sResult->size(), search.Found) << search.Name << " " << search.Language;
  }
}

// Names: 1 to 16 characters, unique ignoring case; descriptions at most 140; one alliance a player.
TEST_F(Alliances, CreateRefusesBadNamesTakenNamesAndMembers) {
  ASSERT_EQ(Create(a, "Riverwatch")->sStatus, 1);
  EXPECT_EQ(Create(a, "Second")->sStatus, 3) << "already in an alliance";
  struct Case {
    std::string Name;
    std::string Desc;
    int32_t Status;
  };
  // The accented name has 16 characters but 19 bytes, so its acceptance shows that the limit
  // counts characters. It must stay last: once it succeeds b is in an alliance, and any further
  // try would answer 3.
  for (const Case& test :
       {Case{"RIVERWATCH", "", 2}, Case{"", "", 4}, Case{"   ", "", 4}, Case{"Seventeen chars!!", "", 4},
        Case{"Line\nbreak", "", 4}, Case{"Sixteen chars!!!", std::string(141, 'x'), 5},
        Case{"\xC3\x89toile d'or \xC3\xA9t\xC3\xA9!", std::string(140, 'x'), 1}}) {
    EXPECT_EQ(Create(b, test.Name, 1, 0, test.Desc)->sStatus, test.Status) << test.Name;
  }
  EXPECT_EQ(Create(c, "\xC3\xA9TOILE D'OR \xC3\x89T\xC3\x89!")->sStatus, 2) << "accented letters fold too";
}

// Free joins: 2 full, 3 in an alliance already, 4 no such alliance, 5 not open or too little reputation.
TEST_F(Alliances, FreeJoinChecksTheAllianceAndThePlayer) {
  const int32_t open = Create(a, "Open")->sAId;
  // Open to free joins, but b's reputation of 0 is below the required 100, hence the 5 further
  // down.
  const int32_t picky = Create(c, "Picky", 1, 100)->sAId;
  EXPECT_EQ(Join(b, 999), 4);
  EXPECT_EQ(Join(b, picky), 5);
  EXPECT_EQ(Join(b, open), 1);
  EXPECT_EQ(Join(b, open), 3);
  EXPECT_EQ(Own(b)->sAId, open);
  EXPECT_EQ(Own(a)->sMembers, 2);

  // a and b are in already, so 18 more fill the 20 places. Each device name is new and so brings a
  // new account, whose membership outlasts the client object.
  for (int i = 0; i < 18; ++i) {
    WireClient extra{sandbox};
    ASSERT_EQ(extra.LogIn("filler-" + std::to_string(i)), 200);
    ASSERT_EQ(Join(extra, open), 1);
  }
  EXPECT_EQ(Own(a)->sMembers, 20);
  EXPECT_EQ(Join(d, open), 2) << "twenty is full";
}

// Applications wait for an officer: the leader or an officer accepts or refuses, a member cannot.
TEST_F(Alliances, ApplicationsAreAnsweredByOfficersOnly) {
  // Type 2 takes members by application only, and type 3 takes neither applications nor free
  // joins.
  const int32_t aid = Create(a, "Riverwatch", 2)->sAId;
  const int32_t closed = Create(c, "Closed", 3)->sAId;
  auto apply = [&](WireClient& client, int32_t target) {
    return Ask<R_AllianceSendRequest>(client,
                                      [&](R_AllianceSendRequest& command) {
                                        command.cAId = target;
                                        command.cDesc = "Let me in";
                                      })
        ->sStatus;
  };
  EXPECT_EQ(apply(b, 999), 3);
  EXPECT_EQ(apply(b, closed), 2);
  EXPECT_EQ(Join(b, aid), 5) << "no free joins";
  EXPECT_EQ(apply(b, aid), 1);
  EXPECT_EQ(apply(b, aid), 4) << "one waiting application";
  EXPECT_EQ(apply(d, aid), 1);

  // Accepting tells a sender without an alliance (5) from one without the rank (7), while refusing
  // answers 2 to both.
  EXPECT_EQ(On<R_AllianceAcceptRequest>(d, b), 5) << "the sender has no alliance";
  EXPECT_EQ(On<R_AllianceRefuseRequest>(d, b), 2);
  EXPECT_EQ(On<R_AllianceAcceptRequest>(a, b), 1);
  EXPECT_EQ(On<R_AllianceAcceptRequest>(a, b), 6) << "a member already";
  EXPECT_EQ(On<R_AllianceAcceptRequest>(b, d), 7) << "a plain member accepts nobody";
  EXPECT_EQ(On<R_AllianceRefuseRequest>(b, d), 2);
  // c never applied here, so the 2 shows that membership elsewhere is reported ahead of the
  // missing application, which would be 3.
  EXPECT_EQ(On<R_AllianceAcceptRequest>(a, c), 2) << "c leads another alliance";
  EXPECT_EQ(On<R_AllianceRefuseRequest>(a, d), 1);
  EXPECT_EQ(On<R_AllianceAcceptRequest>(a, d), 3) << "the application is gone";
  EXPECT_EQ(Own(a)->sMembers, 2);
}

// The roles: the leader makes and demotes officers and hands over his place; a higher rank kicks a lower.
TEST_F(Alliances, RoleChangesFollowRank) {
  FoundWithThree();
  EXPECT_EQ(RoleOf(a, b), 2);
  EXPECT_EQ(On<R_AlliancePromoteOfficer>(b, c), 2) << "an officer is not the leader";
  EXPECT_EQ(On<R_AlliancePromoteOfficer>(a, b), 3);
  EXPECT_EQ(On<R_AlliancePromoteOfficer>(a, a), 4);
  EXPECT_EQ(On<R_AlliancePromoteOfficer>(a, d), 5) << "not a member";
  EXPECT_EQ(On<R_AllianceDemoteOfficer>(d, b), 2);
  // An officer naming himself gets 4, not the 2 that d gets for lacking the rank.
  EXPECT_EQ(On<R_AllianceDemoteOfficer>(b, b), 4);
  EXPECT_EQ(On<R_AllianceDemoteOfficer>(a, c), 3) << "c is no officer";
  EXPECT_EQ(On<R_AllianceDemoteOfficer>(a, d), 5);
  EXPECT_EQ(On<R_AllianceLeaderTransfer>(b, c), 2);
  EXPECT_EQ(On<R_AllianceLeaderTransfer>(a, a), 3);
  EXPECT_EQ(On<R_AllianceLeaderTransfer>(a, d), 5);

  EXPECT_EQ(On<R_AllianceKickOut>(c, b), 2) << "a member kicks nobody";
  EXPECT_EQ(On<R_AllianceKickOut>(b, a), 2) << "an officer cannot kick the leader";
  EXPECT_EQ(On<R_AllianceKickOut>(a, d), 3);
  // b goes down to member and up again, which checks both changes and leaves him the officer's
  // rank he needs to kick c below.
  EXPECT_EQ(On<R_AllianceDemoteOfficer>(a, b), 1);
  EXPECT_EQ(RoleOf(a, b), 3);
  EXPECT_EQ(On<R_AlliancePromoteOfficer>(a, b), 1);
  EXPECT_EQ(On<R_AllianceKickOut>(b, c), 1) << "an officer kicks a member";
  EXPECT_EQ(Own(c)->sAId, 0);

  EXPECT_EQ(On<R_AllianceLeaderTransfer>(a, b), 1);
  EXPECT_EQ(RoleOf(a, a), 2) << "the old leader becomes an officer";
  EXPECT_EQ(RoleOf(a, b), 1);
  // c was kicked out above, yet the answer is 2 and not 5: the sender's rank is checked before the
  // target's membership.
  EXPECT_EQ(On<R_AlliancePromoteOfficer>(a, c), 2) << "no longer the leader";
}

// A leader with members cannot leave; a member can, and a leader alone takes the alliance with him. An edit
// is the leader's alone; war frequency 0 keeps the stored one.
TEST_F(Alliances, LeavingEditingAndRecruiting) {
  const int32_t aid = FoundWithThree();
  auto leave = [&](WireClient& client) { return Ask<R_AllianceLeave>(client, [](auto&) {})->sStatus; };
  auto edit = [&](WireClient& client, int32_t target, int32_t warFre, std::string desc) {
    return Ask<R_AllianceEdit>(client,
                               [&](R_AllianceEdit& command) {
                                 command.cAId = target;
                                 command.cASymbol = 12;
                                 command.cAType = 2;
                                 command.cALanguage = "FR";
                                 command.cARep = 300;
                                 command.cAWarFre = warFre;
                                 // Capturing desc by reference is sound because Ask runs the
                                 // filler before it returns.
                                 command.cADesc = desc;
                               })
        ->sStatus;
  };
  EXPECT_EQ(edit(b, aid, 0, "officer"), 2);
  // The leader's rank counts in his own alliance only; another id gets the same 2 as an officer's
  // attempt.
  EXPECT_EQ(edit(a, aid + 1, 0, "other"), 2);
  EXPECT_EQ(edit(a, aid, 0, std::string(141, 'x')), 5);
  EXPECT_EQ(edit(a, aid, 0, "New words"), 1);
  // Read through c, so the edit is seen to reach the other members and not just the leader who
  // sent it.
  auto own = Own(c);
  EXPECT_EQ(own->sASymbol, 12);
  EXPECT_EQ(own->sALanguage, "FR");
  EXPECT_EQ(own->sARep, 300);
  EXPECT_EQ(own->sADesc, "New words");
  EXPECT_EQ(own->sAWarFre, 1) << "kept";

  auto recruit = [&](WireClient& client) {
    return Ask<R_AllianceRecruit>(client, [](R_AllianceRecruit& command) { command.cMsg = "Join us"; })
        ->sStatus;
  };
  EXPECT_EQ(recruit(c), 3) << "members do not recruit";
  EXPECT_EQ(recruit(d), 3);
  // The officer's message uses up the hour for everyone, so the leader's own try right after it is
  // refused.
  EXPECT_EQ(recruit(b), 1);
  EXPECT_EQ(recruit(a), 2) << "once an hour for the alliance";
  // 3,600,000 ms is exactly one hour, enough to lift the recruiting limit but also longer than an
  // idle session lasts. The players must log in again, with the same device names to get the same
  // accounts, before sending anything else.
  sandbox.Control("clock", "skip=3600000");
  for (auto [client, device] : {std::pair{&a, "phone-a"}, {&b, "phone-b"}, {&c, "phone-c"}, {&d, "phone-d"}})
    ASSERT_EQ(client->LogIn(device), 200) << "an hour ends the sessions";
  EXPECT_EQ(recruit(a), 1);

  EXPECT_EQ(leave(d), 3);
  // The leader is refused while b and c remain, so they have to leave first. His own departure
  // then removes the alliance, which the lookup by id and the reused name confirm.
  EXPECT_EQ(leave(a), 2) << "the leader has members";
  EXPECT_EQ(leave(c), 1);
  EXPECT_EQ(leave(b), 1);
  EXPECT_EQ(leave(a), 1) << "alone he may go";
  EXPECT_EQ(Ask<R_AllianceGetInfoByID>(d, [&](auto& command) { command.cAId = aid; })->sAId, 0);
  EXPECT_EQ(Create(d, "Riverwatch")->sStatus, 1) << "the name is free again";
}

// The alliance ranking orders alliances by their members' reputation together, then by id.
TEST_F(Alliances, TheRankingOrdersAlliancesByTheirMembersReputation) {
  // First is founded earlier and has more members, two against one, so only reputation can put
  // Second on top: 900 against 0 + 0.
  const int32_t first = Create(b, "First")->sAId;
  const int32_t second = Create(a, "Second")->sAId;
  EXPECT_EQ(Join(c, first), 1);
  auto page = Ask<R_GetLeaderboardAlliance>(d, [](R_GetLeaderboardAlliance& command) {
    command.cRankType = int32_t(eRankType::Alliance);
    command.cPage = 1;
  });
  ASSERT_TRUE(page->sTopAlliance);
  ASSERT_EQ(page->sTopAlliance->size(), 2u);
  const LeaderboardTopAlliance& top = (*page->sTopAlliance)[0];
  EXPECT_EQ(top.AId, second) << "900 reputation before 0";
  EXPECT_EQ(top.Rank, 1);
  EXPECT_EQ(top.AName, "Second");
  EXPECT_EQ(top.ASymbol, 7);
  EXPECT_EQ(top.ARep, 900);
  EXPECT_EQ((*page->sTopAlliance)[1].AId, first);
  EXPECT_EQ((*page->sTopAlliance)[1].Members, 2);
  // Pages count from 1. A page past the end still carries a list, but an empty one.
  auto past = Ask<R_GetLeaderboardAlliance>(d, [](R_GetLeaderboardAlliance& command) {
    command.cRankType = int32_t(eRankType::Alliance);
    command.cPage = 2;
  });
  ASSERT_TRUE(past->sTopAlliance);
  EXPECT_TRUE(past->sTopAlliance->empty());
}

}  // namespace
}  // namespace sandbox_test
