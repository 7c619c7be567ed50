/*
 * Drives small scene components with frames of chosen length and checks what they have done after
 * each, beside direct checks of layer lookup and bit flags. Components do their work inside
 * Scene::Frame, so each test first sets their fields and then steps time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "foundation/FlagSet.h"
#include "foundation/FrameComponents.h"
#include "foundation/SovoLayerManager.h"

namespace {

TEST(SovoLayerManagerTest, NamedLayersAndAMissingOne) {
  auto& layers = SovoLayerManager::Instance();
  EXPECT_EQ(layers.CityLayer(), engine::LayerIndex("cityLayer"));
  EXPECT_EQ(layers.VehicleLayerMask(), 1 << engine::LayerIndex("vehicleLayer"));
  auto missing = SovoLayerManager::Lookup("noSuchLayer");
  EXPECT_EQ(missing.index, -1);
  // With no layer the index is -1, and a shift count of -1 kept to its low five bits is 31.
  EXPECT_EQ(static_cast<unsigned>(missing.mask), 1u << 31);
}

TEST(FlagSetTest, PositionsWrapAndUnlockingAClearBitChangesNothing) {
  FlagSet flags;
  EXPECT_TRUE(flags.IsClear());
  // 33 wraps to position 1, whose bit has the value 2.
  flags.Lock(33);
  EXPECT_EQ(flags.Flags(), 2u);
  flags.Unlock(4);
  EXPECT_EQ(flags.Flags(), 2u);
  flags.Lock(FlagSet::eRegions);
  flags.Unlock(1);
  EXPECT_EQ(flags.Flags(), 64u);
  flags.Clear();
  EXPECT_TRUE(flags.IsClear());
}

TEST(EndOfFrameTest, CallbacksRunOnceInTheNextFrameByOrder) {
  engine::Scene scene;
  EndOfFrame::CreateInstance(scene);
  EndOfFrame::CreateInstance(scene);
  EndOfFrame* eof = EndOfFrame::Instance();
  ASSERT_NE(eof, nullptr);
  EXPECT_TRUE(eof->Object().IsPersistent());

  std::string order;
  eof->AddEndOfFrameCallback(2, [&] { order += "b"; });
  eof->AddEndOfFrameCallback(1, [&] {
    order += "a";
    // Added to order 1 while that order is running, so it still runs in this frame, after "c" and
    // before order 2.
    eof->AddEndOfFrameCallback(1, [&] { order += "late"; });
  });
  eof->AddEndOfFrameCallback(3, [&] { order += "ignored"; });
  eof->AddEndOfFrameCallback(1, [&] { order += "c"; });
  scene.Frame(0.1f);
  EXPECT_EQ(order, "aclateb");
  scene.Frame(0.1f);
  EXPECT_EQ(order, "aclateb") << "each runs once";
}

TEST(TimedComponentsTest, DelayShowsLaterTimerActsAfterItsTimeDestroyRemoves) {
  // Steps of 0.125 are exact in binary, so the sums of time compare exactly at the limits.
  engine::Scene scene;
  auto& delayed = scene.Create("delayed");
  delayed.AddComponent<Delay>().delayTime = 0.25f;
  auto& timed = scene.Create("timed");
  auto& timer = timed.AddComponent<SovoObjectTimer>();
  timer.m_Action = SovoObjectTimer::Action::Disable;
  timer.m_During = 0.5f;
  engine::Ref<engine::SceneObject> doomed(scene.Create("doomed"));
  doomed->AddComponent<DestroyInTime>().DestroyTime = 0.3f;

  scene.Frame(0.125f);  // t = 0.125
  EXPECT_FALSE(delayed.ActiveSelf());
  scene.Frame(0.125f);  // 0.25
  scene.Frame(0.125f);  // 0.375
  EXPECT_TRUE(delayed.ActiveSelf());
  EXPECT_TRUE(doomed) << "its time counts from its first frame, 0.125";
  // The doomed object is due at 0.125 + 0.3 = 0.425, so this frame removes it.
  scene.Frame(0.125f);  // 0.5: exactly the timer's time
  EXPECT_FALSE(doomed);
  EXPECT_TRUE(timed.ActiveSelf());
  scene.Frame(0.125f);
  EXPECT_FALSE(timed.ActiveSelf());
}

TEST(GCTest, CollectsEveryFrequencyPlusOneFrames) {
  engine::Scene scene;
  auto& gc = scene.Create("gc").AddComponent<GC>();
  gc.gcFrequence = 3;
  // A frequency of 3 collects on one frame in four, so eight frames give two.
  for (int i = 0; i < 8; ++i)
    scene.Frame(0.1f);
  EXPECT_EQ(gc.Collections(), 2);
}

}  // namespace
