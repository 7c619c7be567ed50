/*
 * Checks an event that calls its handlers in the order they were added, each tied to an owner.
 * Raise has to stay correct while handlers add, remove or destroy things, and must skip owners
 * whose lifetime has ended. Handlers record their calls in a log or counter, which the tests
 * compare after the raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnValue(int now, int before) {
    log->push_back(name + ":" + std::to_string(now) + "/" + std::to_string(before));
  }
  void OnOther(int, int) { log->push_back(name + ":other"); }
};

struct SceneThing : base::Lifetime {
  int calls = 0;
  void OnValue(int, int) { ++calls; }
};

TEST(Event, CallsInOrderAndRemovesByOwnerAndMethod) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  Listener b{&log, "b"};
  base::Event<int, int> changed;
  changed.Add(&a, &Listener::OnValue);
  changed.Add(&b, &Listener::OnValue);
  changed.Add(&a, &Listener::OnOther);
  changed.Raise(2, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:2/1", "b:2/1", "a:other"}));

  // Removal needs both owner and method to match. Afterwards a still has OnOther, and b was only
  // ever added with OnValue, so the next two calls find nothing.
  EXPECT_TRUE(changed.Remove(&a, &Listener::OnValue));
  EXPECT_FALSE(changed.Remove(&a, &Listener::OnValue));  // only that pair was there
  EXPECT_FALSE(changed.Remove(&b, &Listener::OnOther));
  log.clear();
  changed.Raise(3, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"b:3/2", "a:other"}));
  EXPECT_EQ(changed.Count(), 2u);
}

TEST(Event, RaisingOverACopyToleratesChangesFromHandlers) {
  std::vector<std::string> log;
  base::Event<> fired;
  int owner1 = 0, owner2 = 0, owner3 = 0;
  fired.Add(&owner1, [&] {
    log.push_back("first");
    fired.RemoveAll(&owner2);                            // removed before its turn: not called
    fired.Add(&owner3, [&] { log.push_back("late"); });  // added during the raise: next time
  });
  fired.Add(&owner2, [&] { log.push_back("second"); });
  fired.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  // Without this, the next raise would run the first handler again and log more than the late one.
  fired.RemoveAll(&owner1);
  fired.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST(Event, SkipsOwnersThatHaveEnded) {
  base::Event<int, int> changed;
  SceneThing alive;
  SceneThing ended;
  changed.Add(&alive, &SceneThing::OnValue);
  changed.Add(&ended, &SceneThing::OnValue);
  // Ends the lifetime while the object still exists, so its counter can be read afterwards to show
  // that no handler ran.
  ended.EndLifetime();
  changed.Raise(1, 0);
  EXPECT_EQ(alive.calls, 1);
  EXPECT_EQ(ended.calls, 0);
  EXPECT_EQ(changed.Count(), 1u);
  // An owner that ended before it was added is never called.
  changed.Add(&ended, &SceneThing::OnValue);
  changed.Raise(1, 0);
  EXPECT_EQ(ended.calls, 0);
  EXPECT_TRUE(ended.IsLifetimeOver());
  EXPECT_FALSE(alive.IsLifetimeOver());

  auto shared = std::make_shared<SceneThing>();
  std::weak_ptr<SceneThing> watch = shared;
  changed.Add(shared, &SceneThing::OnValue);
  changed.Raise(2, 1);
  EXPECT_EQ(shared->calls, 1);
  // No EndLifetime call comes before this: the destruction of the object alone must be enough for
  // the next raise to skip it.
  shared.reset();
  EXPECT_TRUE(watch.expired());  // the event does not keep it alive
  changed.Raise(3, 2);
  EXPECT_EQ(alive.calls, 4);
}

TEST(Event, AHandlerMayDestroyTheObjectHoldingTheEvent) {
  struct Owner {
    base::Event<> done;
  };
  auto holder = std::make_unique<Owner>();
  int after = 0;
  // Destroys the event in the middle of its own raise. Raise must not touch the event's members
  // after that, yet the second handler still has to run, so after becomes 1.
  holder->done.Add(&after, [&] { holder.reset(); });
  holder->done.Add(&after, [&] { ++after; });
  holder->done.Raise();
  EXPECT_EQ(holder, nullptr);
  EXPECT_EQ(after, 1);
}

}  // namespace
