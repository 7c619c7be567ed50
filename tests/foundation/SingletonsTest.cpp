/*
 * Checks how components, managers and data managers come to have one instance, and when that
 * instance is dropped. Each manager test has a class of its own, because an instance once made
 * stays for the rest of the run and would spoil the counts of another test. Static counters record
 * the constructions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/scene/Scene.h"
#include "foundation/Singletons.h"

namespace {

class Radar : public MonoSingleton<Radar> {};
TORV_COMPONENT(Radar);

TEST(MonoSingletonTest, FirstToWakeIsRegisteredAndOnlyItClearsTheRegistration) {
  engine::Scene scene;
  EXPECT_EQ(Radar::Instance(), nullptr);
  auto& first = scene.Create("a").AddComponent<Radar>();
  auto& second = scene.Create("b").AddComponent<Radar>();
  EXPECT_EQ(Radar::Instance(), &first);

  scene.Destroy(second.Object());
  // The frame lets the destruction take effect before the registration is read.
  scene.Frame(0.1f);
  EXPECT_EQ(Radar::Instance(), &first) << "an unregistered duplicate leaves the live one registered";

  scene.Destroy(first.Object());
  scene.Frame(0.1f);
  EXPECT_EQ(Radar::Instance(), nullptr);
  auto& third = scene.Create("c").AddComponent<Radar>();
  EXPECT_EQ(Radar::Instance(), &third);
}

int g_made = 0;
class Ledger : public ManagerBase<Ledger> {
 public:
  Ledger() { ++g_made; }
  void Clear() override {}
};

TEST(ManagerBaseTest, MadeOnceOnFirstRequest) {
  EXPECT_EQ(g_made, 0);
  Ledger* a = Ledger::getInst();
  Ledger* b = ManagerBase<Ledger>::getInst();
  EXPECT_EQ(a, b);
  EXPECT_EQ(g_made, 1);
}

std::atomic<int> g_slowMade = 0;
class SlowLedger : public ManagerBase<SlowLedger> {
 public:
  SlowLedger() {
    ++g_slowMade;
    // Keeps the first construction running long enough for the other threads to ask while it is
    // unfinished.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  void Clear() override {}
};

TEST(ManagerBaseTest, RequestsFromSeveralThreadsAtOnceMakeOneInstance) {
  // Each thread writes only its own slot, so the vector needs no lock; the joins come before the
  // slots are read.
  std::vector<SlowLedger*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = SlowLedger::getInst(); });
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(g_slowMade.load(), 1);
  EXPECT_NE(seen[0], nullptr);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), seen[0]), static_cast<long>(seen.size()));
}

int g_failures = 1;
class Fussy : public ManagerBase<Fussy> {
 public:
  Fussy() {
    // The first construction finds 1 and throws, leaving 0; the second finds 0 and succeeds.
    if (g_failures-- > 0) throw std::runtime_error("not yet");
  }
  void Clear() override {}
};

TEST(ManagerBaseTest, AFailedConstructionLeavesNoInstanceAndTheLockFree) {
  EXPECT_THROW(Fussy::getInst(), std::runtime_error);
  // A lock still held after the exception would block this second request.
  EXPECT_NE(Fussy::getInst(), nullptr);
}

class Mailbag : public DataManagerBase {
 public:
  // Starts filled, so that the reset done by Make shows. A base constructor could not do it, since
  // a virtual call there does not reach this class's Reset.
  std::vector<int> letters{1, 2};
  int resets = 0;
  void Reset() override {
    letters.clear();
    ++resets;
  }
};

TEST(DataManagerBaseTest, ResetsOnceWhenMadeAndJoinsTheResetListOnce) {
  Mailbag* bag = DataManagerBase::Make<Mailbag>();
  EXPECT_EQ(bag->resets, 1);
  EXPECT_TRUE(bag->letters.empty());
  GameResetManager::AddToClearList(bag);
  // Held by reference, so the check after the delete sees the live list.
  auto& list = GameResetManager::ClearList();
  EXPECT_EQ(std::count(list.begin(), list.end(), bag), 1);

  bag->letters.push_back(7);
  GameResetManager::ClearData();
  EXPECT_EQ(bag->resets, 2);
  EXPECT_TRUE(bag->letters.empty());

  delete bag;
  EXPECT_EQ(std::count(list.begin(), list.end(), bag), 0) << "a destroyed manager leaves the list";
}

}  // namespace
