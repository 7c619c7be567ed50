/*
 * Drives the simulation through its facade as a host would: ticking and recording, laying and
 * removing roads, asking about units, and reading decision rows. The fixture provides the facade,
 * the context object passed to the calls and the list of logged errors. Results are checked partly
 * through return values and partly in the context's own clock and map.
 */
#include "simulation/facade/SovoAILibInterface.h"

#include <gtest/gtest.h>

#include "simulation/brain/SimulationFixture.h"

namespace AILib::testing {
namespace {

class FacadeCalls : public SimulationFixture {};

TEST_F(FacadeCalls, APausedContextRecordsItsTicksButRunsNone) {
  Facade().StartRecord(Object());
  // Paused before the first tick, so the clock stays at zero through all ten calls although the
  // recording still gets an entry for them.
  Context().SovoTimeInstance().SetPause(true);
  for (int i = 0; i < 10; ++i)
    Facade().UpdateAI(Object());
  EXPECT_EQ(Context().SovoTimeInstance().TickCount(), 0);
  EXPECT_EQ(Context().SovoTimeInstance().Time_Smooth(), SovoFloat::ZERO);
  EXPECT_EQ(Facade().EndRecord(Object()), "4#0#10#17#0");
  EXPECT_TRUE(Facade().GetPause(Object()));
}

TEST_F(FacadeCalls, RoadsAreLaidCellByCellAndLiftedByArea) {
  std::vector<int32_t> laid;
  Facade().SetAILibCreateRoadHandler(std::make_shared<SovoAICreateRoadHandler>(
      [&](const RoadSpawningInfo& road) { laid.push_back(road.m_PosX); }));
  // Five roads side by side at z 7; the handler is told of each as it is laid.
  for (int32_t x = 8; x <= 12; ++x)
    Facade().CreateRoad(Object(), RoadSpawningInfo(x, 1, x, 7, 3, 3, "EW"));
  EXPECT_EQ(laid, (std::vector<int32_t>{8, 9, 10, 11, 12}));
  const SovoMapManager& map = Context().SovoMapManagerInstance();
  EXPECT_EQ(map.GetMapId(10, 8), 0) << "a road takes one cell, whatever its record's size";
  // The area is given by its centre: 10.5 with a width of 3 runs from 9 to 12, which lifts cells
  // 9, 10 and 11 and leaves 8 and 12.
  Facade().RemoveRoad(Object(), SovoFloat(10.5f), SovoFloat(7.0f), 3, 1);
  std::vector<bool> road;
  for (int32_t x = 8; x <= 12; ++x)
    road.push_back(map.GetMapId(x, 7) == SOVO_ROAD_MARKER);
  EXPECT_EQ(road, (std::vector<bool>{true, false, false, false, true}));
}

TEST_F(FacadeCalls, AnswersForUnitsThatDoNotExist) {
  // An unknown id counts as driven by the AI.
  EXPECT_TRUE(Facade().GetIsAIDriven(Object(), 2000001));
  SpawningInfo info = Spawn(eSovoAIType::Building, 5, 1.0f, 1.0f);
  EXPECT_FALSE(Facade().GetSpawningInfo(Object(), 3, info));
  // A failed lookup still overwrites the caller's record: the id was 5 before the call.
  EXPECT_EQ(info.m_IdAI, 0);
  EXPECT_EQ(Facade().GetStateStepTimer(Object(), 3), SovoFloat::ZERO);
  EXPECT_EQ(Facade().ATB_MAP_SIZE_X(Object()), 64);
  EXPECT_EQ(Facade().GetPositionProgressionOffset(Object()), SovoVector2());
}

TEST_F(FacadeCalls, DecisionEntriesOfAnActionComeBeforeItsParents) {
  Facade().SetAILibDecisionParamReadHandler(
      [](eATBActionType type, eDecisionTarget) -> std::optional<SovoDecisionParamAnswer> {
        if (type == eATBActionType::Combo2x)
          return SovoDecisionParamAnswer{eATBActionType::Combo, {{"close", SovoFloat(2.0f)}}};
        if (type == eATBActionType::Combo)
          return SovoDecisionParamAnswer{eATBActionType::None,
                                         {{"weak", SovoFloat(1.0f)}, {"any", SovoFloat(0.5f)}}};
        if (type == eATBActionType::Block)
          return SovoDecisionParamAnswer{eATBActionType::Block, {{"self", {}}}};
        return std::nullopt;
      });
  // Combo2x names Combo as its parent, so its own "close" comes first and Combo's two entries
  // follow in row order.
  auto entries = Facade().ConstructDecisionParams(eATBActionType::Combo2x, eDecisionTarget::Monster);
  ASSERT_TRUE(entries.has_value());
  std::vector<std::string> names;
  for (const DecisionParam& entry : *entries)
    names.push_back(entry.m_Entry);
  EXPECT_EQ(names, (std::vector<std::string>{"close", "weak", "any"}));

  // A missing row gives an empty optional and a logged error, not an empty list.
  EXPECT_FALSE(Facade().ConstructDecisionParams(eATBActionType::Steal, eDecisionTarget::Wall).has_value());
  EXPECT_EQ(errors.back(), "ConstructDecision Error: Steal");
  // An action that names itself as its parent is read once.
  EXPECT_EQ(Facade().ConstructDecisionParams(eATBActionType::Block, eDecisionTarget::Spot)->size(), 1u);
}

}  // namespace
}  // namespace AILib::testing
