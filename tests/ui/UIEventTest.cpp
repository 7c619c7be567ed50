/*
 * Plays taps, drags and raw pointer events on a 960 by 640 screen and checks what the button,
 * drag, slot and menu-link components do with them. Objects placed by Box directly on the canvas
 * sit at an offset from the screen's centre {480, 320}, so {300, 0} is touched at {780, 320}. Hub
 * adds listeners that append a word each to `seen`, which turns the order of events into one
 * string to compare. Neither `seen` nor a sound's played count resets by itself within a test, so
 * later checks count from what came before.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/PrefsManager.h"
#include "ui/ButtonComponents.h"
#include "ui/MenuManager.h"
#include "ui/UIDragable.h"
#include "ui/UI_Event.h"
#include "ui/UiFixture.h"

namespace uitest {
namespace {

class UIEventTest : public UiFixture {
 protected:
  void SetUp() override {
    // The base goes first: it resets input and the event system, sets the screen size and empties
    // the menu registry, and the canvas is then built on that state.
    UiFixture::SetUp();
    // The flag is static, so a value left by one test would still block input in the next;
    // TearDown clears it again.
    UI_Event::sDisableEvent = false;
    // 2 lets effects sound and 1 silences them. The prefs are a shared instance, so this also
    // undoes the 1 that the tap test leaves behind.
    PrefsManager::getInst()->SetInt("isSFX", 2);
    m_Canvas = &m_Scene.Create("Canvas");
    m_Canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    UI_Event::sDisableEvent = false;
    UiFixture::TearDown();
  }
  // A box with an image on the canvas, at a place from its centre.
  engine::SceneObject& Box(const char* name, engine::Vec2 at, engine::Vec2 size = {120, 60},
                           engine::SceneObject* parent = nullptr) {
    // With no parent given the object hangs on the canvas, so SetUp must have run; with one, `at`
    // counts from that parent.
    engine::SceneObject& object = m_Scene.Create(name, parent ? parent : m_Canvas);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    object.AddComponent<engine::UIImage>();
    return object;
  }
  // A hub that writes down what reaches it.
  UI_Event& Hub(engine::SceneObject& object, bool sound = true) {
    UI_Event& hub = UI_Event::Get(object, sound);
    auto note = [this](const char* what) {
      // Only the pointer is captured, so `what` must outlive the listeners; the string literals
      // passed below do.
      return [this, what](engine::PointerEventData&, UI_Event&) { seen += what; };
    };
    hub.onDown.Add(this, note("down;"));
    hub.onUp.Add(this, note("up;"));
    hub.onClick.Add(this, note("click;"));
    hub.onEnter.Add(this, note("enter;"));
    hub.onBeginDrag.Add(this, note("begin;"));
    hub.onEndDrag.Add(this, note("end;"));
    return hub;
  }
  engine::SettingsStore m_Store;
  // Declared after m_Store because it is given that store's address: members are destroyed in
  // reverse order, so the services go before the store.
  engine::ScopedServices m_Services{{.settings = &m_Store}};
  engine::SceneObject* m_Canvas = nullptr;
  std::string seen;
};

TEST_F(UIEventTest, ATapReachesTheHubAndPlaysItsSoundOnce) {
  engine::SceneObject& button = Box("Ok", {0, 0});
  auto& sound = button.AddComponent<UISound>();
  sound.m_SoundID = 5;
  button.AddComponent<engine::Button>();
  // The hub comes after the UISound, so it finds the sound and takes over the playing; with both
  // playing, one tap would count 2.
  Hub(button);
  EXPECT_FALSE(sound.UseSound) << "the hub plays the sound, not the button";
  m_Player.Tap("Ok");
  EXPECT_EQ(seen, "enter;down;up;click;");
  EXPECT_EQ(sound.PlayedCount(), 1);

  PrefsManager::getInst()->SetInt("isSFX", 1);
  m_Player.Tap("Ok");
  // The count runs on from the first tap, so an unchanged 1 means the second tap was silent.
  EXPECT_EQ(sound.PlayedCount(), 1) << "effects switched off";
}

TEST_F(UIEventTest, WhileInputIsBlockedOnlyTheExemptControlTakesPressesClicksAndDrags) {
  UI_Event& blocked = Hub(Box("Blocked", {-200, 0}));
  UI_Event& exempt = Hub(Box("Exempt", {200, 0}));
  // The exemption belongs to this one hub, while the flag set next holds for both.
  exempt.IgnoreDisable = true;
  UI_Event::sDisableEvent = true;
  m_Player.Tap("Blocked");
  EXPECT_EQ(seen, "");
  m_Player.Tap("Exempt");
  EXPECT_EQ(seen, "down;click;") << "no enter or up while blocked";
  seen.clear();
  m_Player.DragBy("Exempt", {0, 80});
  EXPECT_EQ(seen, "down;begin;end;");
  EXPECT_FALSE(exempt.mAnyMove);
  (void)blocked;
}

TEST_F(UIEventTest, ADragNeverClicksAndDisableClickKeepsTheSound) {
  engine::SceneObject& button = Box("Card", {0, 0});
  auto& sound = button.AddComponent<UISound>();
  sound.m_SoundID = 3;
  UI_Event& hub = Hub(button);
  // A press that turns into a drag must neither click nor sound, even though it starts and ends on
  // the card.
  m_Player.DragBy("Card", {30, 0});
  EXPECT_EQ(seen.find("click"), std::string::npos);
  EXPECT_EQ(sound.PlayedCount(), 0);

  // The hub's own guard, for a click that comes while a drag runs.
  engine::PointerEventData data;
  seen.clear();
  // The handlers are called directly, without the player, to put a click between begin and end.
  // "begin;end;" shows that the click was swallowed.
  hub.OnBeginDrag(data);
  hub.OnPointerClick(data);
  hub.OnEndDrag(data);
  EXPECT_EQ(seen, "begin;end;");

  hub.DisableClick = true;
  seen.clear();
  m_Player.Tap("Card");
  EXPECT_EQ(seen.find("click"), std::string::npos);
  // The drag and the swallowed click left the count at 0, so this 1 comes from the tap:
  // DisableClick holds back the listeners but not the sound.
  EXPECT_EQ(sound.PlayedCount(), 1);
}

// A pressable card in a scrolling row (its hub only scales it on a press) leaves drags to the row; a hub that
// listens to drags keeps them.
TEST_F(UIEventTest, ACardThatOnlyTakesPressesLetsItsListScroll) {
  engine::SceneObject& view = Box("View", {0, 0}, {300, 100});
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  // Only sideways movement is left, and without inertia the content stops with the finger, so the
  // positions read below are resting ones.
  scroll.SetVertical(false);
  scroll.SetInertia(false);
  // 900 wide in a view of 300 leaves 300 of travel to either side of the centre, enough for both
  // drags of 100.
  engine::SceneObject& content = Box("Content", {0, 0}, {900, 100}, &view);
  auto* contentRect = content.GetComponent<engine::RectTransform>();
  scroll.SetContent(contentRect);
  scroll.SetViewport(view.GetComponent<engine::RectTransform>());
  engine::SceneObject& card = Box("Card", {0, 0}, {120, 60}, &content);
  // Hub is not used here because it also listens to drags, and that alone would make the card keep
  // them from the row.
  UI_Event& hub = UI_Event::Get(card, false);
  hub.onDown.Add(this, [this](engine::PointerEventData&, UI_Event&) { seen += "down;"; });

  const float before = contentRect->AnchoredPosition().x;
  m_Player.DragBy("Card", {-100, 0});
  EXPECT_EQ(seen, "down;");
  // The bound asks for more than half of the 100 dragged, not the exact distance.
  EXPECT_LT(contentRect->AnchoredPosition().x, before - 50) << "the row followed the finger";

  // Listening to the start of a drag is enough to claim it, and a listener added late counts from
  // the next drag on.
  hub.onBeginDrag.Add(this, [this](engine::PointerEventData&, UI_Event&) { seen += "begin;"; });
  const float moved = contentRect->AnchoredPosition().x;
  seen.clear();
  m_Player.DragBy("Card", {-100, 0});
  EXPECT_EQ(seen, "down;begin;");
  EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().x, moved) << "a hub that takes drags keeps them";
}

TEST_F(UIEventTest, AHubKeepsItsSoundChoiceAndItsArguments) {
  engine::SceneObject& object = Box("Row", {0, 0});
  UI_Event& hub = UI_Event::Get(object, true);
  // A second Get returns the hub already there, and its `false` does not override the sound choice
  // made first.
  EXPECT_EQ(&UI_Event::Get(object, false), &hub);
  EXPECT_TRUE(hub.mPlaySound);
  EXPECT_EQ(UI_Event::Get(static_cast<engine::Component*>(nullptr)), nullptr);

  hub.SetData("index", 7);
  hub.SetData("name", std::string("Ember"));
  EXPECT_EQ(hub.GetData<int>("index"), 7);
  // A missing key reads as 0, the same as a stored 0, whereas a value of another type throws
  // instead of being converted.
  EXPECT_EQ(hub.GetData<int>("missing"), 0);
  EXPECT_THROW(hub.GetData<int>("name"), std::bad_any_cast);
  hub.SetData("index", 8);
  EXPECT_EQ(hub.GetData<int>("index"), 8);
  hub.RemoveData("index");
  // Removing a key that was never set does nothing.
  hub.RemoveData("never");
  EXPECT_EQ(hub.GetData<int>("index"), 0);
  // Equal addresses show that the second call found the first call's component and did not add
  // another.
  EXPECT_EQ(&UI_Event::Get<engine::CanvasGroup>(object), &UI_Event::Get<engine::CanvasGroup>(object));
}

TEST_F(UIEventTest, ADraggedItemSnapsIntoAnEmptySlotAndGoesBackFromAFullOne) {
  engine::SceneObject& home = Box("Home", {-300, 0}, {100, 100});
  engine::SceneObject& empty = Box("Empty", {0, 0}, {100, 100});
  engine::SceneObject& full = Box("Full", {300, 0}, {100, 100});
  empty.AddComponent<UISlot>();
  full.AddComponent<UISlot>();
  // The child is what makes this slot full. Its image takes no raycasts, so the drop reaches the
  // slot beneath it.
  Box("Held", {0, 0}, {40, 40}, &full).GetComponent<engine::UIImage>()->SetRaycastTarget(false);
  engine::SceneObject& gem = Box("Gem", {0, 0}, {60, 60}, &home);
  gem.AddComponent<UIDragable>();
  m_Canvas->GetComponent<engine::Canvas>()->Refresh();  // placed on the screen, as drawing would
  const engine::Vec3 start = gem.Position();

  m_Player.Drag("Gem", {780, 320});  // onto Full
  EXPECT_EQ(gem.Parent(), &home);
  // A refused drop must restore the position as well as the parent, or the gem would stay where
  // the finger left it.
  EXPECT_EQ(gem.Position(), start);
  EXPECT_FALSE(UIDragable::draggedItem);

  // Empty covers 430 to 530 across and 270 to 370 up, so this point hits it 20 and 10 off centre;
  // the equal positions below then prove the snap.
  m_Player.Drag("Gem", {500, 330});  // onto Empty, off its centre
  EXPECT_EQ(gem.Parent(), &empty);
  EXPECT_EQ(empty.GetComponent<UISlot>()->item(), &gem);
  EXPECT_EQ(gem.Position(), empty.Position());
  // With raycasts still off after the drop, the gem could not be picked up again.
  EXPECT_TRUE(gem.GetComponent<engine::CanvasGroup>()->BlocksRaycasts());
}

TEST_F(UIEventTest, PressScaleBorderAndAnimationListeners) {
  engine::SceneObject& button = Box("Big", {0, 0});
  auto& scale = button.AddComponent<ButtonScale>();
  scale.m_Time = 0.1f;
  m_Player.RunFrames(1);
  // The events are fed by hand because a tap would release at once, and the scale has to be read
  // while the finger is down.
  engine::Input::Feed(engine::input::PointerMove{engine::Player::kFingerId, {480, 320}});
  engine::Input::Feed(engine::input::PointerDown{engine::Player::kFingerId, {480, 320}, 0});
  // Twice m_Time, so the scaling has ended and the exact comparison holds.
  Run(0.2f);
  EXPECT_EQ(button.LocalScale(), (engine::Vec3{1.05f, 1.05f, 1.05f}));
  engine::Input::Feed(engine::input::PointerUp{engine::Player::kFingerId, {480, 320}, 0});
  Run(0.2f);
  EXPECT_EQ(button.LocalScale(), (engine::Vec3{1, 1, 1}));

  engine::SceneObject& border = Box("Border", {100, 100}, {10, 10});
  border.SetActive(false);
  auto& frame = border.AddComponent<ButtonBorder>();
  // The second round moves the border to the button it is already on, which must change nothing.
  for (int i = 0; i < 2; ++i) {
    frame.MoveTo(button);
    EXPECT_EQ(border.Parent(), &button);
    EXPECT_EQ(border.SiblingIndex(), 0);
    EXPECT_EQ(border.LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(border.ActiveSelf());
  }

  auto& trigger = button.AddComponent<TriggerAnimEvent>();
  int heard = 0;
  trigger.myOstraEvent.emplace_back([&] { ++heard; });
  trigger.myOstraEvent.emplace_back([&] { heard += 10; });
  trigger.DoTriggerAnimEvent();
  // 1 + 10: each listener ran once. A skipped or repeated one would give another sum.
  EXPECT_EQ(heard, 11);
}

// A button behaviour that counts its clicks.
class ClickCounter : public SimpleButtonClick {
 public:
  void OnButtonClick() override { ++clicks; }
  void DoUpdate() override { ++frames; }
  int clicks = 0;
  int frames = 0;
};
TORV_COMPONENT(ClickCounter);

TEST_F(UIEventTest, ASimpleButtonBehaviourRegistersOnceAndNeedsAButton) {
  engine::SceneObject& object = Box("Counter", {0, 0});
  object.AddComponent<engine::Button>();
  auto& counter = object.AddComponent<ClickCounter>();
  // AddComponent has already run Init, so a second registration would make the single tap count 2.
  counter.Init();  // again: still registered once
  m_Player.Tap("Counter");
  EXPECT_EQ(counter.clicks, 1);
  EXPECT_GT(counter.frames, 0);

  // The capture must exist before the component is added, since the error is logged during that
  // call.
  engine::LogCapture log;
  Box("Plain", {200, 0}).AddComponent<ClickCounter>();
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "SimpleButtonClicker expects a Button component"), 1);
}

class LinkedScreen : public ScreenHandlerUI5 {};
TORV_COMPONENT(LinkedScreen);
// The name must match the template source that the test below adds to m_Library.
TORV_SCREEN(LinkedScreen, "LinkedUI");

TEST_F(UIEventTest, AGotoLinkClosesItsScreensOnceAndForgetsThem) {
  m_Library.AddSource("LinkedUI", R"(<Object with="RectTransform Canvas LinkedScreen"/>)");
  LinkedScreen* screen = Registry().CreateMenu<LinkedScreen>(true);
  auto& link = m_Scene.Create("Link").AddComponent<GotoLink>();
  link.AddScreenHandlerToCloseOnGoto(screen);
  link.AddScreenHandlerToCloseOnGoto(screen);
  link.AddScreenHandlerToCloseOnGoto(nullptr);
  // The repeated screen and the null are both dropped, so the screen is closed only once.
  EXPECT_EQ(link.m_Screens2Close.size(), 1u);
  link.OnTriggerGoto();
  EXPECT_TRUE(link.m_Screens2Close.empty());
  EXPECT_EQ(Registry().FindMenu<LinkedScreen>(), nullptr);
}

}  // namespace
}  // namespace uitest
