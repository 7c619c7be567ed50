/*
 * Runs small scenes at a fixed step and checks where clips, state controllers and camera paths
 * have got to after a known number of frames. Objects come from XML templates or are put together
 * by hand, and many results are read back from a Lamp that clips drive and call. Time moves on
 * through the fixture's Frames, so an expected value follows from the frames run so far, put into
 * the curve.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/CameraPath.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"

namespace engine {
namespace {

// Ten frames make one second, so frame counts read as tenths of a second on the curves.
constexpr float kStep = 0.1f;

// A lamp with a described glow and tint, and an action that clip events call.
class Lamp : public Component {
 public:
  float m_Glow = 0;
  Color m_Tint = Color::White();
  std::vector<std::string> calls;

  // The names given here are what clips address: the property Lamp.m_Tint.g reaches one channel of
  // the tint, and an event with the action Flash lands in calls with its argument.
  void Describe(Fields& fields) override {
    fields.Add("m_Glow", m_Glow).Add("m_Tint", m_Tint);
    fields.Action("Flash", this, &Lamp::Flash);
  }
  void Flash(std::string what) { calls.push_back(what); }
};
TORV_COMPONENT(Lamp);

// Curve keys are pairs of time and value: glow climbs to 1 at half a second and is back at 0 after
// one. Off sets neither wrap nor length; the cross-fade test relies on it stopping after its last
// key.
constexpr const char* kBeacon = R"xml(
<Object with="Lamp Animation" m_DefaultClip="Pulse">
  <Field name="m_Clips[]" m_Name="Pulse" m_Wrap="eLoop" m_Length="1">
    <Field name="m_Curves[]" m_Path="Top" m_Property="localPosition.y" m_Curve="0 0; 1 2"/>
    <Field name="m_Curves[]" m_Property="Lamp.m_Glow" m_Curve="0 0; 0.5 1; 1 0"/>
    <Field name="m_Curves[]" m_Property="Lamp.m_Tint.g" m_Curve="0 1; 1 0"/>
    <Field name="m_Events[]" m_Time="0.25" m_Action="Flash" m_Argument="bright"/>
  </Field>
  <Field name="m_Clips[]" m_Name="Off">
    <Field name="m_Curves[]" m_Property="Lamp.m_Glow" m_Curve="0 0; 1 0"/>
  </Field>
  <Object name="Top"/>
</Object>)xml";

class AnimationTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      scene.Frame(kStep);
  }
  Scene scene;
  TemplateLibrary library;
};

// Half a second into Pulse the curves give y = 2 * 0.5 = 1, glow at its peak of 1 and green 1 -
// 0.5 = 0.5, and the event at 0.25 has fired once.
TEST_F(AnimationTest, ClipFromATemplateMovesTintsSetsFieldsAndCallsActions) {
  library.AddSource("Beacon", kBeacon);
  SceneObject& beacon = library.Instantiate(scene, "Beacon");
  Lamp& lamp = *beacon.GetComponent<Lamp>();
  Animation& animation = *beacon.GetComponent<Animation>();
  EXPECT_TRUE(animation.IsPlaying("Pulse"));
  EXPECT_EQ(animation.ClipLength("Pulse"), 1.0f);
  EXPECT_FALSE(animation.ClipLength("Walk"));
  Frames(5);
  EXPECT_NEAR(beacon.Find("Top")->LocalPosition().y, 1, 1e-4f);
  EXPECT_NEAR(lamp.m_Glow, 1, 1e-4f);
  EXPECT_NEAR(lamp.m_Tint.g, 0.5f, 1e-4f);
  EXPECT_EQ(lamp.calls, std::vector<std::string>{"bright"});
  // The clip reaches 1.5 s, which wraps to 0.5: the same pose as before, with the event fired
  // again at 1.25.
  Frames(10);  // once more round the loop
  EXPECT_EQ(lamp.calls.size(), 2u);
  EXPECT_NEAR(beacon.Find("Top")->LocalPosition().y, 1, 1e-3f);

  animation.SetSpeed(0);
  Frames(3);
  EXPECT_NEAR(beacon.Find("Top")->LocalPosition().y, 1, 1e-3f);
}

// Clip time runs on through the whole test: 0.3 s after the first frames, 0.4 when seen, 0.7 when
// turned away and 1.3 at the end. The event at 0.25 fires in the first stretch and again at 1.25,
// both times unseen. The pose is written in the one visible frame and then stays at 2 * 0.4 = 0.8.
TEST_F(AnimationTest, CulledAnimationKeepsTimeAndEventsAndPosesOnlyWhileSeen) {
  Screen::SetWindowPixels(1280, 720);
  Screen::SetResolution(1280, 720, false);
  scene.Create("Camera").AddComponent<Camera>();  // at the origin, looking along +z
  library.AddSource("Beacon", kBeacon);
  SceneObject& beacon = library.Instantiate(scene, "Beacon");
  SceneObject& top = *beacon.Find("Top");
  Animation& animation = *beacon.GetComponent<Animation>();
  Lamp& lamp = *beacon.GetComponent<Lamp>();
  animation.SetCullingType(AnimationCulling::eBasedOnRenderers);
  beacon.SetPosition({0, 0, 10});

  // Nothing to be seen by: the pose stays, time and events go on.
  Frames(3);
  EXPECT_TRUE(animation.Culled());
  EXPECT_EQ(top.LocalPosition().y, 0.0f);
  EXPECT_EQ(lamp.calls, std::vector<std::string>{"bright"});

  // A renderer added below it, and a list that sees it: the next frame poses where the clip has got to.
  top.AddComponent<MeshFilter>().SetSharedMesh(MakeBox({1, 1, 1}));
  top.AddComponent<MeshRenderer>().SetSharedMaterial(DefaultMaterial());
  // Visibility comes from the list made by Build, so it runs after the scene changes and before
  // the frame that has to notice them.
  RenderPipeline::Build();
  Frames(1);
  EXPECT_FALSE(animation.Culled());
  EXPECT_NEAR(top.LocalPosition().y, 0.8f, 1e-4f);
  EXPECT_NEAR(lamp.m_Glow, 0.8f, 1e-4f);

  // Turned away from the camera: it rests again, and the clip plays on unseen.
  beacon.SetPosition({0, 0, -10});
  RenderPipeline::Build();
  Frames(3);
  EXPECT_TRUE(animation.Culled());
  EXPECT_NEAR(top.LocalPosition().y, 0.8f, 1e-4f);
  EXPECT_NEAR(animation.ClipTime(), 0.7f, 1e-4f);
  EXPECT_EQ(lamp.calls.size(), 1u);
  Frames(6);
  EXPECT_EQ(lamp.calls.size(), 2u) << "events fire unseen";
}

// A player keeps where its clip's curves land: it poses exactly as a clip looking its parts up by name every
// frame (a twin, changed alike), and follows a part that is renamed, destroyed or made anew.
TEST_F(AnimationTest, ClipPosesAsByNameAndFollowsPartsRenamedDestroyedAndMadeAgain) {
  AnimationClip wave;
  wave.name = "Wave";
  wave.wrap = WrapMode::eLoop;
  wave.length = 1;
  for (const char* property : {"localEulerAngles.z", "localEulerAngles.y", "localPosition.x", "localScale.y"})
    wave.curves.push_back({"Arm/Hand", property, AnimationCurve::Linear(0, 10, 1, 80)});
  wave.curves.push_back({"", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2)});
  SceneObject* figures[2];
  for (SceneObject*& root : figures) {
    root = &scene.Create("Figure");
    scene.Create("Hand", &scene.Create("Arm", root));
  }
  SceneObject& player = *figures[0];
  SceneObject& twin = *figures[1];
  Animation& animation = player.AddComponent<Animation>();
  animation.AddClip(wave);
  ASSERT_TRUE(animation.Play("Wave"));
  wave.Sample(twin, 0);
  // The scene goes first, since the twin is sampled at the time the player has just reached.
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      wave.Sample(twin, wave.WrappedTime(animation.ClipTime()));
    }
  };
  // ASSERT_TRUE leaves only this lambda when a hand is missing: the dereferences below are
  // skipped, but the test itself goes on.
  auto posedAlike = [&](const char* when) {
    SceneObject* hand = player.Find("Arm/Hand");
    SceneObject* twinHand = twin.Find("Arm/Hand");
    ASSERT_TRUE(hand && twinHand) << when;
    // To the bit, not within the vectors' own tolerance.
    auto bits = [](const SceneObject& part) {
      const Quat r = part.LocalRotation();
      const Vec3 p = part.LocalPosition();
      const Vec3 s = part.LocalScale();
      return std::vector<float>{r.x, r.y, r.z, r.w, p.x, p.y, p.z, s.x, s.y, s.z};
    };
    EXPECT_EQ(bits(*hand), bits(*twinHand)) << when;
    EXPECT_EQ(bits(player), bits(twin)) << when;
  };
  play(3);
  posedAlike("playing");
  EXPECT_NE(player.Find("Arm/Hand")->LocalPosition().x, 0);

  SceneObject& hand = *player.Find("Arm/Hand");
  for (SceneObject* root : figures)
    root->Find("Arm/Hand")->SetName("OldHand");
  // Position x stands at 10 + 70 * 0.3 = 31 here; two more frames would bring it to 45 if the
  // player still drove the renamed part.
  const Vec3 left = hand.LocalPosition();
  play(2);
  EXPECT_EQ(hand.LocalPosition(), left) << "a renamed part is no longer the clip's";
  // The new part lives through a frame under a name the clip does not use, then takes the clip's
  // name. The player has to notice a mere renaming, not just a newly made child.
  for (SceneObject* root : figures)
    scene.Create("Other", root->Find("Arm"));
  play(1);
  for (SceneObject* root : figures)
    root->Find("Arm/Other")->SetName("Hand");
  play(1);
  posedAlike("another part given the name");

  // The frame between destroying and making anew separates losing the old part from gaining the
  // new one, so the player must let go of its kept target and later find another.
  for (SceneObject* root : figures)
    scene.Destroy(*root->Find("Arm/Hand"));
  play(1);
  for (SceneObject* root : figures)
    scene.Create("Hand", root->Find("Arm"));
  play(2);
  posedAlike("a part made anew");
}

// Two frames into a 0.4 s fade both clips weigh one half: 0.5 * 0.6 + 0.5 * 0 = 0.3. Nine frames
// more put Off at 1.1 s, past its last key at 1, so nothing plays any longer.
TEST_F(AnimationTest, CrossFadeBlendsAndOnceStops) {
  library.AddSource("Beacon", kBeacon);
  SceneObject& beacon = library.Instantiate(scene, "Beacon");
  Lamp& lamp = *beacon.GetComponent<Lamp>();
  Animation& animation = *beacon.GetComponent<Animation>();
  Frames(5);  // glow 1 at the middle of the pulse
  ASSERT_TRUE(animation.CrossFade("Off", 0.4f));
  Frames(2);  // the pulse has moved on to 0.7 (glow 0.6), faded half way to 0
  EXPECT_NEAR(lamp.m_Glow, 0.3f, 1e-3f);
  EXPECT_TRUE(animation.IsPlaying("Off"));
  Frames(9);
  EXPECT_NEAR(lamp.m_Glow, 0, 1e-4f);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_FALSE(animation.Play("Missing"));
}

TEST_F(AnimationTest, ClipFadesASpriteThroughItsSetter) {
  SceneObject& coin = scene.Create("Coin");
  SpriteRenderer& sprite = coin.AddComponent<SpriteRenderer>();
  Animation& animation = coin.AddComponent<Animation>();
  // The length is given as 0, yet the clip follows its curve: five frames in, alpha is 1 - 0.5.
  // The empty path means the object that carries the Animation.
  animation.AddClip({"Fade", 0, WrapMode::eOnce, {{"", "color.a", AnimationCurve::Linear(0, 1, 1, 0)}}, {}});
  animation.Play("Fade");
  Frames(5);
  EXPECT_NEAR(sprite.GetColor().a, 0.5f, 1e-4f);
  // A property that is not found would become -1 here and fail the comparison. The two names below
  // have no target: a color has no q, and this object has no Lamp.
  EXPECT_NEAR(GetClipProperty(coin, "color.a").value_or(-1), 0.5f, 1e-4f);
  EXPECT_FALSE(GetClipProperty(coin, "color.q"));
  EXPECT_FALSE(GetClipProperty(coin, "Lamp.m_Glow"));
}

// The event at 0.2 destroys the object, and with it the Animation that is firing the event. Four
// frames also run past the second event at 0.3, when there is no object left to call. The Ref can
// still be asked afterwards, whereas the plain references are dangling by then.
TEST_F(AnimationTest, ClipEventThatDestroysItsObjectRunsOn) {
  struct Bomb : Component {
    void Describe(Fields& fields) override { fields.Action("Explode", this, &Bomb::Explode); }
    void Explode() { DestroyImmediate(Object()); }
  };
  SceneObject& bomb = scene.Create("Bomb");
  bomb.AddComponent<Bomb>();
  AnimationClip fuse{"Fuse", 1, WrapMode::eLoop, {}, {{0.2f, "Explode", ""}, {0.3f, "Explode", ""}}};
  Animation& animation = bomb.AddComponent<Animation>();
  animation.AddClip(fuse);
  animation.Play("Fuse");
  Ref<SceneObject> ref(&bomb);
  Frames(4);
  EXPECT_FALSE(ref);
}

TEST_F(AnimationTest, StateControllerFollowsParametersAndExitTimes) {
  SceneObject& monster = scene.Create("Monster");
  Lamp& lamp = monster.AddComponent<Lamp>();
  Animation& animation = monster.AddComponent<Animation>();
  // Glow is constant within a clip, so the lamp tells which clip is posing at whatever time it is
  // read: 0 for Idle, 1 for Strike, 2 for Fall.
  auto clip = [](const char* name, float glow, WrapMode wrap) {
    return AnimationClip{
        name, 0.5f, wrap, {{"", "Lamp.m_Glow", AnimationCurve::Linear(0, glow, 0.5f, glow)}}, {}};
  };
  animation.AddClip(clip("Idle", 0, WrapMode::eLoop));
  animation.AddClip(clip("Strike", 1, WrapMode::eOnce));
  animation.AddClip(clip("Fall", 2, WrapMode::eClampForever));
  Animator& animator = monster.AddComponent<Animator>();
  animator.AddParameter({"Anim", AnimatorParameterType::eInt, 0});
  animator.AddParameter({"Play", AnimatorParameterType::eTrigger, 0});
  animator.AddState({"Idle", "Idle", 1});
  animator.AddState({"Strike", "Strike", 1});
  animator.AddState({"Fall", "Fall", 1});
  using Mode = AnimatorConditionMode;
  // An empty source name lets a transition start from whatever state is current, and its
  // conditions must hold together. Strike returns to Idle with no condition, on an exit time of 1.
  // That counts plays of the clip, not seconds: the clip lasts 0.5 s, and the state is left within
  // 0.8 s of being entered.
  animator.AddTransition({"", "Strike", {{"Play", Mode::eIf, 0}, {"Anim", Mode::eEquals, 1}}, false, 1, 0});
  animator.AddTransition({"", "Fall", {{"Play", Mode::eIf, 0}, {"Anim", Mode::eEquals, 6}}, false, 1, 0});
  animator.AddTransition({"Strike", "Idle", {}, true, 1, 0});
  animator.Play("Idle");

  animator.SetInteger("Anim", 1);
  Frames(2);
  EXPECT_EQ(animator.CurrentState(), "Idle");  // a number alone does not move it
  animator.SetTrigger("Play");
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Strike");
  Frames(2);
  EXPECT_FLOAT_EQ(lamp.m_Glow, 1);
  EXPECT_EQ(animator.CurrentState(), "Strike");  // the trigger was used up
  Frames(5);
  EXPECT_EQ(animator.CurrentState(), "Idle");  // after its clip played through
  animator.SetInteger("Anim", 6);
  animator.SetTrigger("Play");
  Frames(3);
  EXPECT_EQ(animator.CurrentState(), "Fall");
  EXPECT_FLOAT_EQ(lamp.m_Glow, 2);

  // Anim was declared as an integer and Speed was never added, so the two calls give two warnings,
  // and the mismatched one leaves Anim at 6. The capture has to exist before the calls to count
  // them.
  LogCapture log;
  animator.SetBool("Anim", true);
  animator.SetFloat("Speed", 1);
  EXPECT_EQ(log.Count(LogLevel::eWarning), 2);
  EXPECT_EQ(animator.GetInteger("Anim"), 6);
}

// The transition names no source state. Walk holds glow at 3 and runs at speed 2, which gives the
// test two signs, besides the state's name, that it was entered.
constexpr const char* kMonster = R"xml(
<Object with="Lamp Animation Animator" m_PlayAutomatically="false" m_DefaultState="Idle">
  <Field name="m_Clips[]" m_Name="Idle" m_Wrap="eLoop" m_Length="1"/>
  <Field name="m_Clips[]" m_Name="Walk" m_Wrap="eLoop">
    <Field name="m_Curves[]" m_Property="Lamp.m_Glow" m_Curve="0 3; 1 3"/>
  </Field>
  <Field name="m_Parameters[]" m_Name="Anim" m_Type="eInt"/>
  <Field name="m_States[]" m_Name="Idle" m_Clip="Idle"/>
  <Field name="m_States[]" m_Name="Walk" m_Clip="Walk" m_Speed="2"/>
  <Field name="m_Transitions[]" m_To="Walk" m_Fade="0">
    <Field name="m_Conditions[]" m_Parameter="Anim" m_Mode="eEquals" m_Threshold="5"/>
  </Field>
</Object>)xml";

TEST_F(AnimationTest, StateControllerFromATemplate) {
  library.AddSource("Monster", kMonster);
  SceneObject& monster = library.Instantiate(scene, "Monster");
  Animator& animator = *monster.GetComponent<Animator>();
  Animation& animation = *monster.GetComponent<Animation>();
  EXPECT_EQ(animator.CurrentState(), "Idle");
  animator.SetInteger("Anim", 5);
  Frames(2);
  EXPECT_EQ(animator.CurrentState(), "Walk");
  EXPECT_FLOAT_EQ(animation.Speed(), 2);
  EXPECT_FLOAT_EQ(monster.GetComponent<Lamp>()->m_Glow, 3);
  animator.SetSpeed(0);
  EXPECT_FLOAT_EQ(animation.Speed(), 0);
}

// The sweep's two legs are 10 long apiece, so with linear ease its halfway point is the middle
// child. Ten frames use up its one second, and five more finish the half-second dive. The dive is
// never given a camera; it gets the sweep's through the chain. The counter listens to the sweep
// alone, so it stays at 1 when the dive ends.
TEST_F(AnimationTest, CameraPathPassesItsChildrenFinishesAndChains) {
  SceneObject& camera = scene.Create("Camera");
  SceneObject& first = scene.Create("Sweep");
  for (Vec3 p : {Vec3(0, 10, 0), Vec3(10, 10, 0), Vec3(10, 10, 10)})
    scene.Create("Point", &first).SetPosition(p);
  SceneObject& second = scene.Create("Dive");
  for (Vec3 p : {Vec3(10, 10, 10), Vec3(10, 2, 10)})
    scene.Create("Point", &second).SetPosition(p);
  CameraPath& sweep = first.AddComponent<CameraPath>();
  CameraPath& dive = second.AddComponent<CameraPath>();
  sweep.SetCamera(Ref<SceneObject>(&camera));
  sweep.SetDuration(1);
  sweep.SetEase(Ease::eLinear);
  sweep.SetNext(Ref<CameraPath>(&dive));
  dive.SetDuration(0.5f);
  int finished = 0;
  struct Counter : Component {
    int* count;
    void Count() { ++*count; }
  };
  Counter& counter = first.AddComponent<Counter>();
  counter.count = &finished;
  sweep.OnFinished.Add(&counter, &Counter::Count);

  EXPECT_EQ(sweep.PointAt(0.5f), Vec3(10, 10, 0));  // through the middle child
  sweep.Play();
  EXPECT_EQ(camera.Position(), Vec3(0, 10, 0));
  Frames(2);
  EXPECT_GT(Dot(camera.Forward(), Vec3(1, 0, 0)), 0.9f);  // looks along the way
  Frames(8);
  // The sweep ended at its last child, and the dive took over in the same frame, straight down from there.
  EXPECT_NEAR(camera.Position().x, 10, 1e-4f);
  EXPECT_NEAR(camera.Position().z, 10, 1e-4f);
  EXPECT_LT(camera.Position().y, 10);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(sweep.IsPlaying());
  EXPECT_TRUE(dive.IsPlaying());
  EXPECT_EQ(dive.CameraObject().Get(), &camera);
  Frames(5);
  EXPECT_EQ(camera.Position(), Vec3(10, 2, 10));
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace engine
