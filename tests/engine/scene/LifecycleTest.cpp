/*
 * Pins down when a scene calls a component's hooks, and what stays usable while objects are
 * destroyed, put to sleep or moved from inside those hooks. Recorder components append each hook
 * they get to one shared list; tests run frames by hand and compare the list, which checks order
 * as well as calls that must not happen. Other small components change the scene from within a
 * hook, to show that the walk over the tree survives it. Refs tell whether a target still lives,
 * even while its memory is still held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Being global, it outlives the fixture's scene, so hooks that run while the scene is torn down
// still have a list to write to. SetUp drops whatever an earlier test left.
std::vector<std::string> g_Calls;

// Records every hook it gets, tagged with its object's name.
class Recorder : public Component {
 public:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) { g_Calls.push_back(Name() + "." + hook); }
};

// Overrides no hook, so a frame has nothing to call on it.
class Quiet : public Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_Calls.clear(); }
  Scene scene;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  SceneObject& a = scene.Create("a");
  a.AddComponent<Recorder>();
  // Both hooks run inside AddComponent, before any frame; OnFirstFrame waits for the next one.
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.create", "a.enable"}));
  g_Calls.clear();
  scene.Frame(1 / 30.f);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.first", "a.frame", "a.late"}));
  g_Calls.clear();
  scene.Frame(1 / 30.f);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.frame", "a.late"}));
  g_Calls.clear();
  scene.Destroy(a);
  EXPECT_TRUE(g_Calls.empty()) << "destruction waits for the frame's end";
  scene.Frame(1 / 30.f);
  // The object still gets its full last frame, and only then the two closing hooks.
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.frame", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, CreationOrderHoldsAcrossReenabling) {
  SceneObject& a = scene.Create("a");
  SceneObject& b = scene.Create("b");
  auto& first = a.AddComponent<Recorder>();
  b.AddComponent<Recorder>();
  scene.Frame(0.1f);
  // Switching off and on must not send a to the back of the line: it keeps its turn before b. The
  // list also shows that all frame hooks run before the first late hook.
  first.SetEnabled(false);
  first.SetEnabled(true);
  g_Calls.clear();
  scene.Frame(0.1f);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.frame", "b.frame", "a.late", "b.late"}));
}

TEST_F(LifecycleTest, InactiveObjectsPostponeCreationAndSkipFrames) {
  SceneObject& parent = scene.Create("parent");
  parent.SetActive(false);
  SceneObject& child = scene.Create("child", &parent);
  // On an inactive object even OnCreate is held back. It runs inside the SetActive call that first
  // makes the object active, not in a later frame.
  child.AddComponent<Recorder>();
  EXPECT_TRUE(g_Calls.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child's own switch is still on; only its parent keeps it inactive.
  EXPECT_TRUE(child.ActiveSelf());
  scene.Frame(0.1f);
  EXPECT_TRUE(g_Calls.empty());
  parent.SetActive(true);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"child.create", "child.enable"}));
  g_Calls.clear();
  parent.SetActive(false);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"child.disable"}));
}

TEST_F(LifecycleTest, RefReadsAbsentAfterDestructionAndThrowsWhenUsed) {
  SceneObject& object = scene.Create("thing");
  Ref<SceneObject> ref(object);
  Ref<Recorder> component(object.AddComponent<Recorder>());
  EXPECT_TRUE(ref);
  scene.Destroy(object);
  EXPECT_TRUE(ref) << "a queued destruction keeps the target until the frame ends";
  scene.Frame(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(component);
  // WasSet stays true after the target is gone, though the Ref itself reads as absent.
  EXPECT_TRUE(ref.WasSet());
  EXPECT_THROW(ref->Name(), MissingReference);
  EXPECT_THROW((void)*component, MissingReference);
  Ref<SceneObject> never;
  EXPECT_THROW(never->Name(), MissingReference);
  EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(LifecycleTest, RefTakenAfterDestructionReadsAbsent) {
  // Code still holding the plain pointer (its own `this`, say) takes a Ref after an immediate destruction,
  // before the memory goes at the frame's end.
  for (bool refBefore : {false, true}) {
    SceneObject& object = scene.Create("gone");
    Recorder& component = object.AddComponent<Recorder>();
    // Runs once with a Ref already taken and once without, since a Ref taken after the destruction
    // must read absent in either case.
    Ref<SceneObject> early = refBefore ? Ref<SceneObject>(object) : Ref<SceneObject>();
    scene.DestroyImmediate(object);
    Ref<SceneObject> late(object);
    Ref<Recorder> lateComponent(component);
    EXPECT_FALSE(late);
    EXPECT_FALSE(lateComponent);
    EXPECT_TRUE(late.WasSet());
    EXPECT_THROW(late->Name(), MissingReference);
    EXPECT_FALSE(early);
    scene.Frame(0.1f);
    EXPECT_FALSE(late);
  }
}

// Destroys its own object from inside OnFrame, then keeps using itself.
class SelfDestroyer : public Component {
 public:
  bool immediate = false;
  std::string after;
  void OnFrame() override {
    if (immediate) {
      GetScene().DestroyImmediate(Object());
    } else {
      GetScene().Destroy(Object());
    }
    // Name() is read after the destruction, so even the immediate kind has to keep the component
    // and its object in memory until the hook returns.
    after = Name() + " still readable";
  }
};

TEST_F(LifecycleTest, ComponentDestroysItsOwnObjectMidHook) {
  for (bool immediate : {false, true}) {
    SceneObject& object = scene.Create("self");
    SceneObject& child = scene.Create("child", &object);
    child.AddComponent<Recorder>();
    auto& destroyer = object.AddComponent<SelfDestroyer>();
    destroyer.immediate = immediate;
    Ref<SelfDestroyer> ref(destroyer);
    // The child is never destroyed by name: it goes along with its parent.
    Ref<SceneObject> childRef(child);
    scene.Frame(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.Roots().size(), 0u);
  }
}

class Thrower : public Component {
 public:
  void OnFrame() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInOneHookIsLoggedAndOthersStillRun) {
  LogCapture log;
  scene.Create("bad").AddComponent<Thrower>();
  scene.Create("good").AddComponent<Recorder>();
  scene.Frame(0.1f);
  // A logged hook failure names the component's type, the hook, the object and the message, in
  // that order.
  EXPECT_EQ(log.Count(LogLevel::eError, "Thrower.OnFrame on bad: boom"), 1);
  // The good object was created second and so has its turn after the throwing one; an exception
  // that escaped would have cost it its frame.
  EXPECT_NE(std::find(g_Calls.begin(), g_Calls.end(), "good.frame"), g_Calls.end());
}

// An exception with no message is known by its type, not by an empty line.
class SilentThrower : public Component {
 public:
  void OnFrame() override { throw std::runtime_error(""); }
};

TEST_F(LifecycleTest, AnExceptionWithNoMessageIsLoggedByItsType) {
  LogCapture log;
  scene.Create("quiet").AddComponent<SilentThrower>();
  scene.Frame(0.1f);
  EXPECT_EQ(log.Count(LogLevel::eError, "SilentThrower.OnFrame on quiet: std::runtime_error (no message)"),
            1);
}

TEST_F(LifecycleTest, AFrameStepThrowingAnythingIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  // Nor does a listener that throws in turn stop the frame.
  int brokenListener = Log::AddListener([](LogLevel, std::string_view) { throw std::runtime_error("deaf"); });
  // An int is no std::exception, so a handler for that type alone would let it through.
  scene.AddFrameStep(FramePhase::eBeforeFrame, [] { throw 42; });
  scene.AddFrameStep(FramePhase::eAfterFrame, [] { throw std::runtime_error("adrift"); });
  scene.Create("good").AddComponent<Recorder>();
  g_Calls.clear();
  scene.Frame(0.1f);
  // Both steps are logged under this wording, but only the second has a message to show.
  EXPECT_EQ(log.Count(LogLevel::eError, "Exception in a frame step"), 2);
  EXPECT_EQ(log.Count(LogLevel::eError, "adrift"), 1);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"good.first", "good.frame", "good.late"}));
  // Listeners are registered with Log and not with the scene, so this one would go on throwing in
  // later tests if it stayed.
  Log::RemoveListener(brokenListener);
}

TEST_F(LifecycleTest, OnlyComponentsWithFrameHooksAreScheduled) {
  for (int i = 0; i < 100; ++i)
    scene.Create("quiet").AddComponent<Quiet>();
  scene.Create("busy").AddComponent<Recorder>();
  // The recorder overrides OnFrame and OnLateFrame, which makes two entries; the hundred quiet
  // components add none.
  EXPECT_EQ(scene.ScheduledCount(), 2) << "one entry a per-frame list of the recorder";
}

// Overrides its hook privately: it still runs every frame.
class PrivateTicker : public Component {
 public:
  int ticks = 0;

 private:
  void OnFrame() override { ++ticks; }
};

TEST_F(LifecycleTest, PrivatelyOverriddenHooksStillRun) {
  auto& ticker = scene.Create("ticker").AddComponent<PrivateTicker>();
  scene.Frame(0.1f);
  scene.Frame(0.1f);
  EXPECT_EQ(ticker.ticks, 2);
}

// Destroys its own object at once and then goes on using it as if nothing had happened.
class Mover : public Component {
 public:
  Ref<SceneObject> elsewhere;
  void OnFrame() override {
    DestroyImmediate(Object());
    Object().SetParent(elsewhere.Get());
    Object().SetAsLastSibling();
    Object().SetLocalPosition({1, 2, 3});
  }
};

// Leaves something behind on its own object as it goes.
class Heir : public Component {
 public:
  void OnDestroy() override { GetScene().Create("will", &Object()).AddComponent<Recorder>(); }
};

TEST_F(LifecycleTest, ADestroyedObjectCannotBeMovedBackIntoTheTree) {
  SceneObject& home = scene.Create("home");
  scene.Create("neighbour", &home);
  SceneObject& wanderer = scene.Create("wanderer", &home);
  wanderer.AddComponent<Mover>().elsewhere = Ref<SceneObject>(home);
  // The Mover acts in the first frame. The second one would stumble over the wanderer if home
  // still held it after its memory was released.
  scene.Frame(0.1f);
  scene.Frame(0.1f);
  EXPECT_EQ(home.ChildCount(), 1);
  EXPECT_EQ(home.Child(0).Name(), "neighbour");

  // Its destruction hooks may still add to the dying tree, which takes what they add along; afterwards it
  // takes nothing.
  SceneObject& gone = scene.Create("gone");
  gone.AddComponent<Heir>();
  SceneObject& stray = scene.Create("stray");
  // The "will" that the Heir creates under its dying object is destroyed with it, so it is missing
  // from the count below: home, neighbour and stray make 3.
  scene.DestroyImmediate(gone);
  EXPECT_THROW(stray.SetParent(&gone), std::invalid_argument);
  EXPECT_EQ(stray.Parent(), nullptr);
  // A refused creation must leave nothing half made behind, which the unchanged count confirms.
  EXPECT_THROW(scene.Create("late", &gone), std::invalid_argument);
  EXPECT_THROW(gone.AddComponent<Recorder>(), std::invalid_argument);
  EXPECT_EQ(scene.ObjectCount(), 3);
  scene.Frame(0.1f);
  EXPECT_EQ(scene.ObjectCount(), 3);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  SceneObject& object = scene.Create("holder");
  Ref<Recorder> queued(object.AddComponent<Recorder>());
  Ref<Recorder> immediate(object.AddComponent<Recorder>());
  scene.Frame(0.1f);
  g_Calls.clear();
  // The closing hooks run before this call returns, and only for this one of the two recorders;
  // the other stays until the end of the next frame.
  scene.DestroyImmediate(*immediate);
  EXPECT_FALSE(immediate);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"holder.disable", "holder.destroy"}));
  scene.Destroy(*queued);
  EXPECT_TRUE(queued);
  scene.Frame(0.1f);
  EXPECT_FALSE(queued);
  EXPECT_EQ(object.Components().size(), 0u);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
}

// Re-enters the scene from its hooks: destroys a neighbour and deactivates its own object mid-OnEnable.
class Meddler : public Component {
 public:
  Ref<SceneObject> victim;
  void OnEnable() override {
    // The victim is the next sibling, which the activation walk has not reached yet, so the walk
    // must cope with its list shrinking under it.
    if (victim) GetScene().DestroyImmediate(*victim);
    Object().SetActive(false);
  }
};

TEST_F(LifecycleTest, HooksThatChangeTheTreeWhileItIsWalked) {
  SceneObject& parent = scene.Create("parent");
  parent.SetActive(false);
  SceneObject& first = scene.Create("first", &parent);
  SceneObject& second = scene.Create("second", &parent);
  second.AddComponent<Recorder>();
  // The victim is set only after AddComponent returns. This works because the inactive parent
  // holds OnEnable back; on an active object it would already have run without a victim.
  first.AddComponent<Meddler>().victim = Ref<SceneObject>(second);
  parent.SetActive(true);
  EXPECT_FALSE(first.ActiveInHierarchy());
  EXPECT_EQ(parent.ChildCount(), 1);
  scene.Frame(0.1f);
  EXPECT_TRUE(std::find(g_Calls.begin(), g_Calls.end(), "second.frame") == g_Calls.end());
}

// Listens to an event; the first listener to hear it destroys the other's object and its own.
class Listener : public Component {
 public:
  Ref<SceneObject> other;
  int heard = 0;
  void Hear(int) {
    ++heard;
    if (other) DestroyImmediate(*other);
    DestroyImmediate(Object());
    // Only the listener named "first" adds 10, so one call leaves it at 1 + 10 = 11.
    heard += Name() == "first" ? 10 : 0;  // still readable after destroying itself
  }
};

TEST_F(LifecycleTest, EventHandlerDestroysItsOwnObjectAndANeighbour) {
  base::Event<int> event;
  auto& first = scene.Create("first").AddComponent<Listener>();
  auto& second = scene.Create("second").AddComponent<Listener>();
  first.other = Ref<SceneObject>(second.Object());
  // The listener is handed over as the handler's owner, which lets the event skip the handler once
  // that owner is destroyed.
  event.Add(&first, &Listener::Hear);
  event.Add(&second, &Listener::Hear);
  event.Raise(1);
  // These counts are read before the next frame, while the destroyed listeners are still in
  // memory.
  EXPECT_EQ(first.heard, 11);
  EXPECT_EQ(second.heard, 0) << "a destroyed owner's handler is skipped";
  EXPECT_EQ(scene.ObjectCount(), 0);
  scene.Frame(0.1f);
  // After the frame the listeners' memory is gone, so this raise must not reach either of them,
  // and no handler may remain.
  event.Raise(2);
  EXPECT_EQ(event.Count(), 0);
}

// Makes another of itself whenever it is destroyed, and starts a task that would outlive the scene.
class Phoenix : public Component {
 public:
  static int s_Made;
  void OnCreate() override {
    ++s_Made;
    // The task waits far longer than the 0.1 seconds the test runs, so it is still suspended when
    // the scene is torn down.
    StartTask(Wait());
  }
  // Each destruction creates a successor, so a teardown that simply repeated until the scene was
  // empty would never end.
  void OnDestroy() override { GetScene().Create("phoenix").AddComponent<Phoenix>(); }
  Task Wait() { co_await Seconds(100); }
};
int Phoenix::s_Made = 0;

TEST(SceneTeardownTest, EndsEvenWhenDestructionMakesNewObjects) {
  Phoenix::s_Made = 0;
  {
    // The inner scope makes the scene's destructor run before the counts are checked.
    Scene scene;
    scene.Create("phoenix").AddComponent<Phoenix>();
    scene.Frame(0.1f);
  }
  // More than one shows that teardown still runs OnDestroy and that it could create; fewer than
  // ten shows that it stops following the chain.
  EXPECT_GT(Phoenix::s_Made, 1);
  EXPECT_LT(Phoenix::s_Made, 10);
}

// Wakes or puts to sleep other components from its own OnFrame.
class Alarm : public Component {
 public:
  // Plain pointers: what they name has to be alive when the alarm has its turn.
  std::vector<Component*> wake;
  std::vector<Component*> sleep;
  void OnFrame() override {
    g_Calls.push_back(Name() + ".frame");
    for (Component* other : wake)
      other->Wake();
    for (Component* other : sleep)
      other->Sleep();
    // Emptied after use, so that each order is carried out in one frame only.
    wake.clear();
    sleep.clear();
  }
};

TEST_F(LifecycleTest, ASleepingComponentMissesItsFrameHooksUntilWokenAndKeepsItsPlace) {
  auto& a = scene.Create("a").AddComponent<Recorder>();
  auto& b = scene.Create("b").AddComponent<Recorder>();
  scene.Create("c").AddComponent<Recorder>();
  a.Sleep();
  g_Calls.clear();
  scene.Frame(0.1f);
  EXPECT_EQ(g_Calls,
            (std::vector<std::string>{"b.first", "c.first", "b.frame", "c.frame", "b.late", "c.late"}))
      << "asleep before its first frame: not even OnFirstFrame";
  // b and c take two entries each, for frame and late hooks; the sleeping a takes none.
  EXPECT_EQ(scene.ScheduledCount(), 4);

  b.Sleep();
  // Sleep is kept apart from the enabled switch: going off and on again does not wake b, only Wake
  // does.
  b.SetEnabled(false);
  b.SetEnabled(true);
  a.Wake();
  g_Calls.clear();
  scene.Frame(0.1f);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.first", "a.frame", "c.frame", "a.late", "c.late"}))
      << "woken, it has its first frame first and its turn in creation order; disabled and enabled, b sleeps "
         "on";

  b.Wake();
  a.Sleep();
  // A second Sleep in a row changes nothing.
  a.Sleep();
  g_Calls.clear();
  scene.Frame(0.1f);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"b.frame", "c.frame", "b.late", "c.late"}));
  EXPECT_TRUE(a.Asleep());
  EXPECT_FALSE(b.Asleep());
}

TEST_F(LifecycleTest, AComponentWokenDuringTheWalkRunsAtItsTurnIfThatIsStillToCome) {
  auto& early = scene.Create("early").AddComponent<Recorder>();
  auto& alarm = scene.Create("alarm").AddComponent<Alarm>();
  auto& late = scene.Create("late").AddComponent<Recorder>();
  auto& later = scene.Create("later").AddComponent<Recorder>();
  // Gets the first-frame hooks out of the way, so that the lists below hold only frame and late
  // hooks.
  scene.Frame(0.1f);
  early.Sleep();
  late.Sleep();
  later.Sleep();
  alarm.wake = {&early, &late, &later};
  g_Calls.clear();
  scene.Frame(0.1f);
  // The alarm has the second turn. When it wakes the others, early's turn for OnFrame has passed
  // but those of late and later have not; all three are awake in time for the late hooks.
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"alarm.frame", "late.frame", "later.frame", "early.late",
                                               "late.late", "later.late"}))
      << "the one whose turn had passed comes back from its late hook on";
  alarm.sleep = {&later};
  g_Calls.clear();
  scene.Frame(0.1f);
  EXPECT_EQ(g_Calls,
            (std::vector<std::string>{"early.frame", "alarm.frame", "late.frame", "early.late", "late.late"}))
      << "put to sleep ahead of its turn, it misses it";
}

// Notes what its object tells it.
class Watcher : public Component {
 public:
  int told = 0;
  void OnObjectChanged() override { ++told; }
};

TEST_F(LifecycleTest, AWatcherIsToldOfMovesLayersAndItsQueuedDestructionOncePerReadPlacement) {
  SceneObject& parent = scene.Create("parent");
  SceneObject& child = scene.Create("child", &parent);
  auto& watcher = child.AddComponent<Watcher>();
  // Never asks to watch, so it must hear nothing although it sits on the same object.
  auto& deaf = child.AddComponent<Watcher>();
  watcher.WatchObject(true);
  // A move is told only if the placement was read since the last one. So the parent's first move
  // makes 1, its second and the rescaling are silent, and reading the position lets the rotation
  // make 2.
  child.Position();  // read: the next change is told
  parent.SetPosition({1, 0, 0});
  EXPECT_EQ(watcher.told, 1);
  parent.SetPosition({2, 0, 0});
  child.SetLocalScale({2, 2, 2});
  EXPECT_EQ(watcher.told, 1) << "not read since: not told again";
  EXPECT_EQ(child.Position(), Vec3(2, 0, 0));
  child.SetLocalRotation(Quat::Euler({0, 90, 0}));
  EXPECT_EQ(watcher.told, 2);
  // Layer changes do not depend on a read: none came after the rotation, and this is told all the
  // same.
  child.SetLayer(3);
  child.SetLayer(3);
  EXPECT_EQ(watcher.told, 3) << "a layer change is told, the same layer again is none";
  child.Position();
  SceneObject& other = scene.Create("other");
  child.SetParent(&other);
  EXPECT_EQ(watcher.told, 4) << "a new parent";
  // Told at once, without waiting for the frame's end and without a read since the new parent was
  // set.
  scene.Destroy(watcher);
  EXPECT_EQ(watcher.told, 5) << "queued for destruction";
  EXPECT_EQ(deaf.told, 0);

  // With no frame run since, the queued watcher is still in memory. The read before the move would
  // let it be told, so the unchanged count comes from the watching being off.
  watcher.WatchObject(false);
  child.Position();
  child.SetPosition({5, 5, 5});
  EXPECT_EQ(watcher.told, 5);
}

}  // namespace
}  // namespace engine
