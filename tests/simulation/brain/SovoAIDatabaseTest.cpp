/*
 * Tests the store of brains: how it sorts them into lists by type, finds them by id, visits and
 * updates them, and lets them go. Make builds a counting brain and hands its ownership to the
 * database; Add also enters it in the list for its type, from which lookups, walks and updates
 * work. Buildings, battle brains and projectiles sit in separate lists. Type and id range have to
 * agree, so the tests give battle brains ids above 2000000 and projectiles ids above 5000000.
 */
#include "simulation/brain/SovoAIDatabase.h"

#include <gtest/gtest.h>

#include "simulation/brain/SimulationFixture.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask.h"

namespace AILib::testing {
namespace {

// The smallest brain: Init and Idle states; it counts its updates.
class CountingBrain : public SovoAIBrain {
 public:
  using SovoAIBrain::SovoAIBrain;
  void Update() override {
    // Counted before the base update runs, so the number is that of calls received, whatever the
    // state machine does with them.
    ++updates;
    SovoAIBrain::Update();
  }
  void PostUpdate() override { ++postUpdates; }
  int updates = 0;
  int postUpdates = 0;

 protected:
  void ConstructFSM() override {
    m_FSM->AddState(eSovoAIState::Init,
                    std::make_shared<SovoAIState_Init>(*this, *m_FSM, eSovoAIState::Init));
    m_FSM->AddState(eSovoAIState::Idle,
                    std::make_shared<SovoAIState_Idle>(*this, *m_FSM, eSovoAIState::Idle));
  }
  SovoAITaskPtr PickupATask() override {
    return std::make_shared<SovoAITask_Idle>(*this, eTaskSource::FromPipeline);
  }
};

class BrainDatabase : public SimulationFixture {
 protected:
  // A brain of the type with the id given, owned by the database but not in its lists.
  CountingBrain& Make(eSovoAIType type, int32_t id, bool defense = false) {
    auto info = std::make_shared<CSpawningInfo>(Spawn(type, 0, 0.0f, 0.0f));
    info->m_SpawningInfo.m_BrainId = id;
    info->m_SpawningInfo.m_IsDefense = defense;
    auto brain =
        std::make_unique<CountingBrain>(Context(), nullptr, std::make_shared<CInputParam>(Unit(type)), info);
    brain->Initialise();
    brain->AddPathInfo();
    // The cast holds because the object just moved in is a CountingBrain. The database owns it
    // from here on, so callers keep only a reference.
    return static_cast<CountingBrain&>(Database().Adopt(std::move(brain)));
  }
  CountingBrain& Add(eSovoAIType type, int32_t id, bool defense = false) {
    CountingBrain& brain = Make(type, id, defense);
    Database().AddBrain(&brain, type);
    return brain;
  }
  static std::vector<int32_t> Ids(const SovoAIDatabase::BrainList& list) {
    std::vector<int32_t> ids;
    for (const SovoAIBrain* brain : list)
      ids.push_back(brain->BrainId());
    return ids;
  }
};

TEST_F(BrainDatabase, KeepsEachListInIdOrderAndFindsByRange) {
  SovoAIDatabase& database = Database();
  // Added as 3, 1, 2 so that the sorted order differs from the order of arrival.
  for (int32_t id : {3, 1, 2})
    Add(eSovoAIType::Building, id);
  EXPECT_EQ(Ids(database.Brains()), (std::vector<int32_t>{1, 2, 3}));
  for (int32_t id : {1, 2, 3})
    EXPECT_EQ(database.GetBrain(id)->BrainId(), id);
  EXPECT_EQ(database.GetBrain(4), nullptr);

  Add(eSovoAIType::Building, 2);
  EXPECT_EQ(errors, (std::vector<std::string>{"Same brain id! 2"}));
  // A repeated id is logged but still inserted, so the list holds 2 twice.
  EXPECT_EQ(Ids(database.Brains()), (std::vector<int32_t>{1, 2, 2, 3}));

  Add(eSovoAIType::ATBMonster, 2000007);
  Add(eSovoAIType::Preview, 2000003);
  Add(eSovoAIType::Ammo, 5000001);
  EXPECT_EQ(Ids(database.ATBBrains()), (std::vector<int32_t>{2000003, 2000007}));
  // Only the four buildings count; the two battle brains and the projectile are in other lists.
  EXPECT_EQ(database.BrainListSize(), 4);
  EXPECT_EQ(database.GetBrain(5000001)->AIType(), eSovoAIType::Ammo);
  EXPECT_EQ(database.GetBrain(2000003)->AIType(), eSovoAIType::Preview);

  // Lookup goes by id range, so a battle brain numbered 1500 would be sought in the wrong list;
  // adding it asserts instead.
  EXPECT_EQ(AssertionText([&] { Add(eSovoAIType::ATBMonster, 1500); }), "atb brain id");
  EXPECT_EQ(AssertionText([&] { Add(eSovoAIType::Ammo, 2000001); }), "ammo brain id");

  // A removed preview leaves the battle list, and the brain itself stays readable.
  SovoAIBrain* preview = database.GetBrain(2000003);
  database.DelBrain(preview);
  EXPECT_EQ(database.GetBrain(2000003), nullptr);
  // Removal takes the brain out of its list without destroying it, which is why the pointer may
  // still be used.
  EXPECT_EQ(preview->BrainId(), 2000003);

  database.Clear(AITypeFromBits(AITypeBits(eSovoAIType::Ammo) | AITypeBits(eSovoAIType::Building)));
  EXPECT_TRUE(database.AmmoBrains().empty());
  EXPECT_TRUE(database.Brains().empty());
  EXPECT_EQ(Ids(database.ATBBrains()), (std::vector<int32_t>{2000007}));
}

TEST_F(BrainDatabase, VisitsBattleBrainsFirstAndStopsOnBreak) {
  Add(eSovoAIType::Building, 1);
  Add(eSovoAIType::ATBMonster, 2000001);
  Add(eSovoAIType::ATBMonster, 2000002, true);
  Add(eSovoAIType::ATBMonster, 2000003);
  std::vector<int32_t> visited;
  auto record = [&](SovoAIBrain& brain) {
    visited.push_back(brain.BrainId());
    return eBrainHandlerReturnValue::Continue;
  };
  const auto mixed = AITypeFromBits(AITypeBits(eSovoAIType::ATBMonster) | AITypeBits(eSovoAIType::Building));
  Database().IterateAliveBrain_AIType(mixed, record);
  // Building 1 was added first and has the lowest id, yet comes last, because the battle list is
  // walked before the ordinary one.
  EXPECT_EQ(visited, (std::vector<int32_t>{2000001, 2000002, 2000003, 1}));

  visited.clear();
  Database().IterateAliveBrain_AIType(mixed, [&](SovoAIBrain& brain) {
    visited.push_back(brain.BrainId());
    // The brain that answers Break has itself been visited, so two ids are recorded, not one.
    return visited.size() == 2 ? eBrainHandlerReturnValue::Break : eBrainHandlerReturnValue::Continue;
  });
  EXPECT_EQ(visited, (std::vector<int32_t>{2000001, 2000002}));

  visited.clear();
  Database().IterateAliveBrain_AIType_Defense(eSovoAIType::ATBMonster, false, record);
  EXPECT_EQ(visited, (std::vector<int32_t>{2000001, 2000003}));

  SovoAIBrain* brain = nullptr;
  // An index of -1 asks for the first brain. The returned index goes into the next call, and a
  // negative one marks the end, with brain set to null.
  int32_t index = Database().GetBrainAfterThisIndex(eSovoAIType::ATBMonster, -1, brain);
  std::vector<int32_t> stepped;
  while (index >= 0) {
    stepped.push_back(brain->BrainId());
    index = Database().GetBrainAfterThisIndex(eSovoAIType::ATBMonster, index, brain);
  }
  EXPECT_EQ(stepped, (std::vector<int32_t>{2000001, 2000002, 2000003}));
  EXPECT_EQ(brain, nullptr);
}

TEST_F(BrainDatabase, UpdatesListByListAndSkipsPausedBrains) {
  CountingBrain& building = Add(eSovoAIType::Building, 1);
  CountingBrain& monster = Add(eSovoAIType::ATBMonster, 2000001);
  CountingBrain& paused = Add(eSovoAIType::ATBMonster, 2000002);
  CountingBrain& ammo = Add(eSovoAIType::Ammo, 5000003);
  paused.SetAIPaused(true);
  // Buildings pause when they go idle, so this one is counted for its first two ticks only.
  for (int i = 0; i < 150; ++i)
    Facade().UpdateAI(Object());
  // 150 ticks of 0.02 s make 3 s, just enough to reach the clean-up time checked below.
  EXPECT_EQ(monster.updates, 150);
  EXPECT_EQ(monster.postUpdates, 150);
  EXPECT_EQ(paused.updates + paused.postUpdates, 0);
  EXPECT_EQ(building.updates, 2);
  EXPECT_EQ(ammo.updates, 150);
  // The clean-up pass ran at 3 s and removed nothing.
  EXPECT_EQ(Database().CleanTime(), SovoFloat(3.0f));
  EXPECT_EQ(Database().AmmoBrains().size(), 1u);
}

TEST_F(BrainDatabase, TheIteratorYieldsTheLowestTypeFirst) {
  Add(eSovoAIType::ATBMonster, 2000002);
  Add(eSovoAIType::Monster, 5);
  Add(eSovoAIType::ATBMonster, 2000004);
  Add(eSovoAIType::Monster, 3);
  auto walk = [&](int32_t mask) {
    // The mask selects types by bit: 64 gives the battle monsters, and 65 adds the plain monsters
    // through bit 1. Those come first as the lower bit, whereas IterateAliveBrain_AIType starts
    // with the battle list.
    SovoAIBrainIterator iterator(Object(), AITypeFromBits(mask));
    Param param;
    std::vector<int32_t> ids;
    // A successful call overwrites param, so the id is stored before the next one.
    while (iterator.GetNext(param))
      ids.push_back(param.m_Info.m_BrainId);
    return ids;
  };
  EXPECT_EQ(walk(64), (std::vector<int32_t>{2000002, 2000004}));
  EXPECT_EQ(walk(65), (std::vector<int32_t>{3, 5, 2000002, 2000004}));
  EXPECT_TRUE(walk(0).empty());
}

}  // namespace
}  // namespace AILib::testing
