/*
 * Puts real counter components into a bare scene and compares their label text with the amounts
 * held by CurrencyManager. A test sets the amounts, builds one counter through Make, then moves on
 * by clock and by frames. The two are separate: SetNow changes the server time, and Frames gives
 * the counter the chance to act on it. CurrencyManager is a shared singleton reached through c, so
 * the tests see the refills that a counter triggers.
 */
#include "shop/currency/CurrencyCounters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/scene/CityStatsManager.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "shop/ShopFixture.h"

namespace {

// Counters on a bare scene, on the fixture's server clock, with a key table of 5 keys an hour and a level-1
// stamina row of 10 points every 300 s.
class Counters : public shoptest::ShopFixture {
 protected:
  Counters() {
    tables.Put("tKey", {{"1", "5", "3600", "3"}});
    tables.Put("tStamina", {{"1", "10", "300"}});
    tables.Put("tPlayerLevel", {{"1", "100", "0", ""}});
    CityStatsManager::getInst()->SetPlayerExp(0);
    SetNow(kStart);
  }

  template <class T>
  T& Make(bool timerFace = false) {
    engine::SceneObject& object = m_Scene.Create("Counter");
    // The object stays inactive until the label and the timer face are assigned, so the counter is
    // first enabled with its references in place.
    object.SetActive(false);
    m_Text = &object.AddComponent<engine::Label>();
    T& counter = object.AddComponent<T>();
    counter.m_DisplayText = m_Text;
    // Decided at compile time: for a counter type without m_CanvasGroup the block is dropped, and
    // timerFace then has no effect.
    if constexpr (requires { counter.m_CanvasGroup; }) {
      if (timerFace) {
        engine::SceneObject& face = m_Scene.Create("Timer");
        m_Face = &face.AddComponent<engine::CanvasGroup>();
        m_Time = &face.AddComponent<engine::Label>();
        counter.m_CanvasGroup = m_Face;
        counter.m_time = m_Time;
      }
    }
    object.SetActive(true);
    return counter;
  }
  void Frames(int count) { m_Player.RunFrames(count); }

  static constexpr int64_t kStart = 2'000'000;
  engine::Scene m_Scene;
  engine::Player m_Player{m_Scene};
  engine::Label* m_Text = nullptr;
  engine::Label* m_Time = nullptr;
  engine::CanvasGroup* m_Face = nullptr;
  CurrencyManager& c = *CurrencyManager::Instance();
};

TEST_F(Counters, AGoldCounterStartsAtTheAmountHeldAndRunsToEachNewOne) {
  // The limit must come before the amount, because SetGold clamps to it; with a limit of 0 the
  // counter would start at 0.
  c.GoldLimit = 5000;
  c.SetGold(1200);
  Make<GoldCountDisplayer>();
  Frames(1);
  EXPECT_EQ(m_Text->Text(), "1200");

  c.SetGold(2200);
  std::vector<int> shown;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    shown.push_back(std::stoi(m_Text->Text()));
  }
  EXPECT_GT(shown[0], 1200);
  EXPECT_LT(shown[15], 2200) << "about a second to get there";
  EXPECT_EQ(shown.back(), 2200);
  for (size_t i = 1; i < shown.size(); ++i)
    EXPECT_LE(shown[i - 1], shown[i]);

  m_Scene.Destroy(m_Text->Object());
  Frames(1);
  c.SetGold(100);  // a destroyed counter has stopped listening
  EXPECT_EQ(c.Gold(), 100);
}

TEST_F(Counters, KeysRefillOnlyWhileTheTimerFaceShows) {
  c.SetKeys(2);
  c.KeysUpTime = int32_t(kStart);
  KeysCountDisplayer& keys = Make<KeysCountDisplayer>(true);
  Frames(1);
  EXPECT_EQ(m_Text->Text(), "2/5");
  EXPECT_EQ(m_Face->Alpha(), 0);

  // 11400 s is three whole periods of 3600 s plus 600 s. The refill gives 2 + 3 = 5 keys and moves
  // KeysUpTime on by 10800 s, keeping the 600 s already served.
  SetNow(kStart + 3 * 3600 + 600);
  Frames(5);
  EXPECT_EQ(c.Keys(), 2) << "a hidden face refills nothing";

  keys.ToggleDisplayerTimer();
  Frames(2);
  EXPECT_EQ(c.Keys(), 5) << "three periods passed, up to the limit";
  EXPECT_EQ(c.KeysUpTime, kStart + 3 * 3600);
  EXPECT_EQ(m_Text->Text(), " 5/5") << "the key event's own text, until the next frame";
  Frames(1);
  EXPECT_EQ(m_Text->Text(), "5/5");
  EXPECT_EQ(m_Time->Text(), "00:00") << "full: no countdown";
  EXPECT_TRUE(m_Text->Enabled()) << "only opacities change: the amount stays under the face";

  // The running period began at kStart + 10800 and the clock stands at kStart + 11400, so 3600 -
  // 600 = 3000 s remain, shown as 50:00.
  c.SetKeys(4);
  Frames(1);
  EXPECT_EQ(m_Time->Text(), "50:00") << "the next key an hour after the period began";

  Frames(15);
  EXPECT_EQ(m_Face->Alpha(), 1);
  EXPECT_EQ(m_Text->GetColor().a, 0) << "the amount fades out under the face, or the two texts mix";
  keys.ToggleDisplayerTimer();
  Frames(15);
  EXPECT_EQ(m_Face->Alpha(), 0) << "a second flip fades the face out";
  EXPECT_EQ(m_Text->GetColor().a, 1) << "and the amount back in";
}

TEST_F(Counters, TheStaminaCounterShowsPointsOverTheLevelsMost) {
  StaminaInfo& stamina = c.CurStaminaInfo();
  stamina.points = 12;
  stamina.UpTime = int32_t(kStart);
  SuppliesCountDisplayer& counter = Make<SuppliesCountDisplayer>(true);
  Frames(2);
  EXPECT_EQ(m_Text->Text(), "12/10");
  counter.ToggleDisplayerTimer();
  Frames(2);
  EXPECT_EQ(m_Time->Text(), "00:00");

  stamina.points = 4;
  // 650 s holds two periods of 300 s, which takes 4 points to 6. The 50 s left over count towards
  // the next point, due in 250 s, or 04:10.
  SetNow(kStart + 650);
  Frames(2);
  EXPECT_EQ(stamina.Points(), 6) << "two whole periods";
  EXPECT_EQ(m_Text->Text(), "6/10");
  EXPECT_EQ(m_Time->Text(), "04:10");
}

}  // namespace
