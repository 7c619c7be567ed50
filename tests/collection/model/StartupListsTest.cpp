// The start-up answers of a new starter account, as the sandbox gives them, read by the facade's response
// operations in the order the launcher asks: the cards first, then the monsters, whose trainer slots name
// the cards.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "collection/model/CardManager.h"
#include "collection/model/CollectionFixture.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/CardCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "support/battle/ContentBattle.h"

namespace {

using Json = nlohmann::ordered_json;

// A missing file leaves the text empty, and parsing that throws, so the test fails here rather
// than running on an empty account.
Json StarterAccount() {
  std::ifstream file(battletest::PackedContent::Folder().parent_path() / "sandbox/accounts/starter.json");
  std::stringstream text;
  text << file.rdbuf();
  return Json::parse(text.str());
}

// The account file holds plain JSON numbers; on the wire every number travels as text.
Json AsWire(const Json& value) {
  // A number turns into its text, so 25 becomes "25".
  if (value.is_number()) return value.dump();
  Json copy = value;
  // Objects and arrays are walked to any depth; strings, booleans and nulls come back as they are.
  if (value.is_structured())
    for (auto& element : copy)
      element = AsWire(element);
  return copy;
}

// Plays one server answer through a facade operation. The request is answered by hand and must be
// done as soon as Respond returns. A failed assertion leaves just this function, not the calling
// test.
template <class Command>
void Answer(NetworkGame::ResponseFunc response, const Json& data) {
  auto command = NetworkGame::MakeRequest<Command>(response);
  command->Respond(Json{{"o", 1}, {"r", 0}, {"d", AsWire(data)}});
  ASSERT_TRUE(command->IsDone);
}

class StartupLists : public collectiontest::CollectionFixture {};

TEST_F(StartupLists, TheStarterAccountsMonstersArriveWithTheirStatsAndFilledTrainerSlots) {
  const Json account = StarterAccount();
  bool listed = false;
  // Added before the answers, because the event is raised while the monsters' answer is handled.
  NetworkGame::OnResponseGetMonsterListData.Add(this,
                                                [&listed](bool ok, const std::string&) { listed = ok; });

  Answer<TorvProtocol::R_GetMyCards>(&NetworkGame::RespondGetMyCards, account["Cards"]);
  Answer<TorvProtocol::R_GetMyMonsters>(&NetworkGame::RespondGetMyMonsters, account["Monsters"]);

  EXPECT_TRUE(listed);
  CardManager& cards = CardManager::Instance();
  EXPECT_EQ(cards.GetTrainerCards().size(), account["Cards"]["TrainerCards"].size());
  EXPECT_EQ(cards.GetConsumableCards().size(), account["Cards"]["Cards"].size());

  const auto& monsters = MonsterInfoLibrary::instance().GetMyMonsters();
  ASSERT_TRUE(monsters);
  ASSERT_EQ(monsters->size(), account["Monsters"]["Monsters"].size());
  // Pairs the library's order with the order of the account file, so the comparison needs both to
  // list the monsters alike.
  size_t index = 0;
  int equippedSlots = 0;
  for (const auto& [id, monster] : *monsters) {
    const Json& sent = account["Monsters"]["Monsters"][index++];
    EXPECT_EQ(id, sent["Id"].get<int>());
    EXPECT_EQ(monster->Level(), sent["Level"].get<int>());
    EXPECT_GT(monster->Power(), 0.0f) << id;
    EXPECT_GT(monster->Hp(), 0.0f) << id;
    EXPECT_GT(monster->ATBSpeed(), 0.0f) << id;
    const char* slots[] = {"TCS1", "TCS2", "TCS3", "TCS4"};
    for (int slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(monster->GetTrainerCardUId(slot), sent[slots[slot]].get<int>()) << id << " slot " << slot;
      // Counts the filled slots. The check after the loop demands at least one, or the comparison
      // with and without cards could pass without a single card.
      equippedSlots += monster->GetTrainerCardUId(slot) != 0;
    }

    // The cards count: the same monster without them is weaker.
    MonsterInfo bare(monster->Id, monster->Level(), monster->Stars(), 0, 0, "", false);
    // The passive level is copied too, so that the cards are the difference left between the two.
    // The stats are then computed again with it.
    bare.SetSkill2Level(monster->Skill2Level());
    bare.RecalcAttributes();
    if (monster->GetTrainerCardNum() > 0)
      EXPECT_GT(monster->Power() + monster->Hp(), bare.Power() + bare.Hp());
    else
      EXPECT_EQ(monster->Power(), bare.Power());
  }
  EXPECT_GT(equippedSlots, 0);
  // The event reports one entry for each monster in the library.
  EXPECT_EQ(LastEvent("All_Monsters").size(), monsters->size());
  EXPECT_FALSE(LastEvent("All_TrainerCards").empty());
}

}  // namespace
