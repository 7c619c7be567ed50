// The action-point gauges: the side's whole points from the start, a loss that lets the old number fall and
// fade while the new one fades in, and a gauge without a number that stays silent.

#include <gtest/gtest.h>

#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/screens/ActionPointsGauge.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

namespace {

class ActionPointsGauges : public ::testing::Test, protected agents::testing::AgentScene {
 protected:
  ActionPointsGauges() {
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    Frames(2);
  }
  ActionPointsGauge& Gauge(bool withText) {
    engine::SceneObject& object = m_Scene.Create("Gauge");
    if (withText) m_Scene.Create("Number", &object).AddComponent<engine::Label>();
    auto& gauge = object.AddComponent<AllyActionPointsGauge>();
    gauge.ShowDelay = 0.3f;
    return gauge;
  }
  ATBattleManager* m_Manager = nullptr;
};

TEST_F(ActionPointsGauges, ALossDropsTheOldNumberWhileTheNewOneFadesIn) {
  ASSERT_TRUE(m_Manager->Ally());
  m_Manager->Ally()->SetActionPtsCurrent(6.5f);
  ActionPointsGauge& gauge = Gauge(true);
  Frames(1);
  ASSERT_NE(gauge.Text(), nullptr);
  EXPECT_EQ(gauge.Text()->Text(), "6");

  m_Manager->Ally()->SetActionPtsCurrent(4.2f);
  EXPECT_EQ(gauge.Text()->Text(), "4");
  ASSERT_NE(gauge.FloatText(), nullptr);
  EXPECT_EQ(gauge.FloatText()->Text(), "6");
  EXPECT_EQ(gauge.Text()->GetColor().a, 0) << "the new number waits, transparent";
  Frames(int((0.3f + 0.45f) / kFrame));
  EXPECT_NEAR(gauge.Text()->GetColor().a, 1, 1e-3f);
  EXPECT_LT(gauge.FloatText()->Object().LocalPosition().y, -40) << "the old number has fallen";
  Frames(int(0.4f / kFrame));
  EXPECT_EQ(gauge.FloatText(), nullptr) << "the falling copy is gone";

  m_Manager->Ally()->SetActionPtsCurrent(4.9f);  // the same whole value: the text only
  EXPECT_EQ(gauge.FloatText(), nullptr);
}

TEST_F(ActionPointsGauges, AGaugeWithoutANumberIgnoresEveryValue) {
  ActionPointsGauge& gauge = Gauge(false);
  Frames(1);
  m_Manager->Ally()->SetActionPtsCurrent(3);
  EXPECT_EQ(gauge.LastValue(), 0);
}

}  // namespace
