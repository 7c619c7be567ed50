/*
 * Checks how XML templates become scene objects: parameters, nested templates, bound references,
 * lists, actions, errors, live clones and whole scenes. Each component lists its fields in
 * Describe under the names used in markup, and loading, SetField and Clone all work through that
 * list. TemplateTest registers four small templates that build on each other, HarbourPanel using
 * the other three, and its tests instantiate them into a fresh Scene. Components create themselves
 * after their fields are bound, which Harbour records for the tests to see.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Sanitizers.h"
#include "engine/MemoryResources.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"

namespace engine {
namespace {

TORV_ENUM(eBerthKind, int, Small = 1, Large = 2);

// A plain record, not a component. It serves both as a field of PriceTag and as the element of a
// list in Harbour.
struct Cost {
  int gold = 0;
  int faith = 0;
  void Describe(Fields& fields) { fields.Add("gold", gold).Add("faith", faith); }
};

class PriceTag : public Component {
 public:
  std::string icon;
  Cost cost;
  // The names given here, not the member names, are what markup uses, so the record's parts are
  // reached as m_Cost.gold and m_Cost.faith.
  void Describe(Fields& fields) override { fields.Add("icon", icon).Add("m_Cost", cost); }
};
TORV_COMPONENT(PriceTag);

class ClickTarget : public Component {
 public:
  Action click;
  void Describe(Fields& fields) override { fields.Add("click", click); }
};
TORV_COMPONENT(ClickTarget);

class BerthSlot : public Component {
 public:
  eBerthKind kind = eBerthKind::Small;
  void Describe(Fields& fields) override { fields.Add("kind", kind); }
};
TORV_COMPONENT(BerthSlot);

class Caption : public Component {
 public:
  std::string text;
  Color colour;
  Vec2 size;
  void Describe(Fields& fields) override { fields.Add("text", text).Add("colour", colour).Add("size", size); }
};
TORV_COMPONENT(Caption);

// A record that holds a reference, bound through its path ("m_Sign.board").
struct Sign {
  Ref<SceneObject> board;
  void Describe(Fields& fields) { fields.Add("board", board); }
};

// Has a field of each kind that markup can bind: a number, references to an object and to a
// component, lists of both references and records, and a reference inside a record.
class Harbour : public Component {
 public:
  int priority = 0;
  Sign sign;
  Ref<SceneObject> mainPanel;
  Ref<PriceTag> fee;
  Ref<SceneObject> feeObject;
  std::vector<Ref<BerthSlot>> berths;
  std::vector<Cost> tolls;
  // Not listed in Describe, so it is not carried over to a clone, which starts with an empty list.
  std::vector<int> paid;
  // Stays -1 if OnCreate has not run and becomes -2 if it ran while fee was still unbound; another
  // value is the gold seen at that moment.
  int feeSeenInCreate = -1;

  void Describe(Fields& fields) override {
    fields.Add("m_UIPriority", priority)
        .Add("m_MainPanel", mainPanel)
        .Add("m_Fee", fee)
        .Add("m_FeeObject", feeObject)
        .Add("m_Berths", berths);
    fields.Add("m_Tolls", tolls).Add("m_Sign", sign);
    // The actions are tied to this instance, which lets a clone's buttons find the clone's own
    // methods.
    fields.Action("OnClickPay", this, &Harbour::OnClickPay).Action("OnPayTimes", this, &Harbour::OnPayTimes);
  }
  void OnCreate() override { feeSeenInCreate = fee ? fee->cost.gold : -2; }
  void OnClickPay() { paid.push_back(1); }
  void OnPayTimes(int times) { paid.push_back(times); }
};
TORV_COMPONENT(Harbour);

// title has no fallback, while size falls back to 400 by 300. What a user of this template nests
// inside it goes where Children stands, so it ends up below Body.
constexpr const char* kWindow =
    R"xml(<Object params="title; size=400 300" with="Caption" text="{title}" size="{size}">
  <Object name="Body">
    <Children/>
  </Object>
</Object>)xml";

// m_Cost.gold is not among the parameters, yet a user may set it: an attribute that is no
// parameter goes to the fields of the template's own component.
constexpr const char* kPrice = R"xml(<PriceTag params="icon=gold" icon="{icon}"/>)xml";

// The action name passes through the parameter and is looked up in the components that enclose the
// place of use.
constexpr const char* kButton = R"xml(<ClickTarget params="click" click="{click}"/>)xml";

// Brackets after a name append to a list: the repeated BerthSlot adds three references, and each
// Field element adds one record. The second toll gives no faith and keeps the default 0. A bind
// may name several fields, as for the Price, whose component goes to m_Fee and whose object goes
// to m_FeeObject.
constexpr const char* kHarbour = R"xml(<Object with="Harbour" m_UIPriority="20">
  <Window name="Main" bind="m_MainPanel" title="Harbour_Title" size="520 320">
    <Price bind="m_Fee m_FeeObject" m_Cost.gold="35"/>
    <Object name="Row">
      <BerthSlot bind="m_Berths[]" repeat="3" kind="Large"/>
    </Object>
    <Button name="Pay" click="OnClickPay"/>
    <Button name="PayTwice" click="OnPayTimes(2)"/>
    <Object name="Board" bind="m_Sign.board"/>
  </Window>
  <Field name="m_Tolls[]" gold="5" faith="1"/>
  <Field name="m_Tolls[]" gold="7"/>
</Object>)xml";

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library.AddSource("Window", kWindow);
    library.AddSource("Price", kPrice);
    library.AddSource("Button", kButton);
    library.AddSource("HarbourPanel", kHarbour);
  }
  // The message of the TemplateError that instantiating `xml` throws.
  std::string ErrorOf(const std::string& xml) {
    // Adding a source under a name already in use replaces it, so a test can call this repeatedly.
    // The last argument is the file name that errors report.
    library.AddSource("Broken", xml, "broken.xml");
    try {
      library.Instantiate(scene, "Broken");
    } catch (const TemplateError& error) {
      return error.what();
    }
    // Returned rather than failing here, so that the caller's search for the expected message
    // fails and prints this.
    return "no error";
  }

  Scene scene;
  TemplateLibrary library;
};

TEST_F(TemplateTest, NestedTemplatesListsActionsAndRecordsLoad) {
  SceneObject& root = library.Instantiate(scene, "HarbourPanel");
  EXPECT_EQ(root.Name(), "HarbourPanel(Clone)");
  auto* harbour = root.GetComponent<Harbour>();
  ASSERT_NE(harbour, nullptr);
  EXPECT_EQ(harbour->priority, 20);
  ASSERT_TRUE(harbour->mainPanel);
  EXPECT_EQ(harbour->mainPanel->Name(), "Main");
  auto* caption = harbour->mainPanel->GetComponent<Caption>();
  EXPECT_EQ(caption->text, "Harbour_Title");
  EXPECT_EQ(caption->size, Vec2(520, 320));
  ASSERT_TRUE(harbour->fee);
  EXPECT_EQ(harbour->fee->icon, "gold") << "a parameter's fallback";
  EXPECT_EQ(harbour->fee->cost.gold, 35);
  EXPECT_EQ(harbour->feeSeenInCreate, 35) << "OnCreate runs after every field is bound";
  EXPECT_EQ(harbour->feeObject.Get(), &harbour->fee->Object()) << "one element bound to two fields";
  // Price was given no name and takes that of its tag. Body does not appear in the harbour's
  // markup; it comes from the Window template.
  EXPECT_EQ(harbour->fee->Object().Path(), "HarbourPanel(Clone)/Main/Body/Price")
      << "children go to the slot";
  ASSERT_EQ(harbour->berths.size(), 3u);
  for (const auto& berth : harbour->berths)
    EXPECT_EQ(berth->kind, eBerthKind::Large);
  ASSERT_TRUE(harbour->sign.board) << "a reference inside a record, bound by its path";
  EXPECT_EQ(harbour->sign.board->Name(), "Board");
  ASSERT_EQ(harbour->tolls.size(), 2u);
  EXPECT_EQ(harbour->tolls[0].faith, 1);
  EXPECT_EQ(harbour->tolls[1].gold, 7);

  root.Find("Main/Body/Pay")->GetComponent<ClickTarget>()->click.Invoke();
  root.Find("Main/Body/PayTwice")->GetComponent<ClickTarget>()->click.Invoke();
  // The 2 is the argument written in "OnPayTimes(2)", not a number of calls.
  EXPECT_EQ(harbour->paid, (std::vector<int>{1, 2}));
}

TEST_F(TemplateTest, ATemplateIsParsedOnceHoweverOftenUsed) {
  for (int i = 0; i < 5; ++i)
    library.Instantiate(scene, "HarbourPanel");
  // One parse each for HarbourPanel, Window, Price and Button, however many instances are made.
  EXPECT_EQ(library.ParseCount(), 4);
  EXPECT_EQ(scene.Roots().size(), 5u);
}

TEST_F(TemplateTest, MistakesFailWithFileAndLine) {
  struct Case {
    const char* xml;
    const char* expected;
  };
  const Case cases[] = {
      {"<Object>\n  <Caption txet=\"x\"/>\n</Object>",
       "broken.xml:2: <Caption> has no parameter, field or attribute txet"},
      {"<Object with=\"Harbour\">\n\n  <Button click=\"OnClickPai\"/>\n</Object>",
       "broken.xml:3: click: no enclosing component has an action \"OnClickPai\""},
      {"<Object>\n  <Captoin/>\n</Object>", "broken.xml:2: unknown element <Captoin>"},
      {"<Object with=\"Harbour\">\n  <Object bind=\"m_Mainpanel\"/>\n</Object>",
       "broken.xml:2: bind: no enclosing component has a field m_Mainpanel"},
      {"<Object with=\"Harbour\">\n  <Object bind=\"m_Sign.bord\"/>\n</Object>",
       "broken.xml:2: bind: the record has no field bord"},
      {"<Object with=\"Harbour\">\n  <Object bind=\"m_UIPriority.board\"/>\n</Object>",
       "broken.xml:2: bind: board is inside a "},
      {"<Object>\n  <BerthSlot kind=\"Huge\"/>\n</Object>", "broken.xml:2: kind: \"Huge\" is not a member"},
      {"<Object with=\"Harbour\">\n  <Button click=\"OnPayTimes(lots)\"/>\n</Object>",
       "broken.xml:2: click: \"lots\" is not a whole number"},
      {"<Object>\n  <Caption text=\"{missing}\"/>\n</Object>",
       "broken.xml:2: the template Broken has no parameter"},
      {"<Object>\n  <Caption>\n</Object>", "broken.xml:3: "},
  };
  for (const Case& c : cases) {
    std::string message = ErrorOf(c.xml);
    // A search, not a comparison: an expected text may stop early, as "board is inside a " does
    // before the type.
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
  EXPECT_EQ(scene.ObjectCount(), 0) << "a failed instantiation leaves nothing behind";
}

// Templates may come from downloaded archives: hostile ones fail with an error and leave nothing behind.
TEST_F(TemplateTest, HostileTemplatesFailCleanly) {
  std::string deep;
  for (int i = 0; i < 1000; ++i)
    deep += "<Object>";
  for (int i = 0; i < 1000; ++i)
    deep += "</Object>";
  EXPECT_NE(ErrorOf(deep).find("nest deeper than"), std::string::npos);
  // The nested repeats ask for 100 + 10,000 + 1,000,000 objects from one short line, so the limit
  // has to count the objects made, not the elements written.
  std::string wide =
      R"(<Object><Object repeat="100"><Object repeat="100"><Object repeat="100"/></Object></Object></Object>)";
  EXPECT_NE(ErrorOf(wide).find("more than 100000 objects"), std::string::npos);
  // The length is given because the text holds a zero byte, at which a string built from the bare
  // literal would end.
  EXPECT_NE(ErrorOf(std::string("\xff\xfe<\0<<>", 7)).find("broken.xml:1: "), std::string::npos);
  // The template uses itself, so the load has to stop with an error instead of descending for
  // ever.
  library.AddSource("Self", "<Self/>");
  EXPECT_THROW(library.Instantiate(scene, "Self"), TemplateError);
  EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(TemplateTest, CloneOfALiveSubtreePointsAtItsOwnChildren) {
  SceneObject& outside = scene.Create("outside");
  SceneObject& original = library.Instantiate(scene, "HarbourPanel");
  auto* harbour = original.GetComponent<Harbour>();
  harbour->fee->cost.gold = 99;  // changed at run time: the clone copies the live value
  // Moves one reference out of the subtree, to tell it apart from those that the clone must turn
  // towards its own children.
  harbour->mainPanel = Ref<SceneObject>(outside);

  SceneObject& copy = Clone(original);
  EXPECT_EQ(copy.Name(), "HarbourPanel(Clone)(Clone)");
  auto* copied = copy.GetComponent<Harbour>();
  ASSERT_NE(copied, harbour);
  EXPECT_EQ(copied->priority, 20);
  EXPECT_EQ(copied->mainPanel.Get(), &outside) << "a reference outside the subtree stays";
  ASSERT_TRUE(copied->fee);
  EXPECT_TRUE(copied->fee->Object().IsChildOf(copy));
  EXPECT_EQ(copied->fee->cost.gold, 99);
  // The original saw 35 and this field is not described, so 99 cannot have been copied: the
  // clone's own OnCreate ran after its fields were filled and its references turned.
  EXPECT_EQ(copied->feeSeenInCreate, 99);
  ASSERT_EQ(copied->berths.size(), 3u);
  for (const auto& berth : copied->berths)
    EXPECT_TRUE(berth->Object().IsChildOf(copy));
  EXPECT_EQ(copied->tolls.size(), 2u);

  copy.Find("Main/Body/Pay")->GetComponent<ClickTarget>()->click.Invoke();
  // The clone's button called the clone's Harbour; the original's list is checked to be empty
  // below.
  EXPECT_EQ(copied->paid, (std::vector<int>{1}));
  EXPECT_TRUE(harbour->paid.empty()) << "the clone's button calls the clone";
}

// Not registered by name: clones still know how to make it.
class Tether : public Component {
 public:
  Ref<SceneObject> end;
  void Describe(Fields& fields) override { fields.Add("end", end); }
};

TEST_F(TemplateTest, CloneCopiesUnregisteredComponentsAndInactiveParts) {
  SceneObject& rope = scene.Create("rope");
  SceneObject& end = scene.Create("end", &rope);
  end.SetActive(false);
  rope.AddComponent<Tether>().end = Ref<SceneObject>(end);
  // The copy becomes a child of the object being copied. If children were read while the copy was
  // already attached, it would take in itself.
  SceneObject& copy = Clone(rope, &rope);
  EXPECT_EQ(copy.Path(), "rope/rope(Clone)");
  ASSERT_EQ(copy.ChildCount(), 1) << "cloning under the original copies the original's children only";
  // The end was inactive in the original, and the copy keeps that state.
  EXPECT_FALSE(copy.Child(0).ActiveSelf());
  EXPECT_EQ(copy.GetComponent<Tether>()->end.Get(), &copy.Child(0));
}

class Waker : public Component {
 public:
  // Shared by all instances and tests, so a test that reads it sets it to 0 first.
  static int s_Created;
  void OnCreate() override { ++s_Created; }
};
int Waker::s_Created = 0;
TORV_COMPONENT(Waker);

TEST_F(TemplateTest, InactivePartsWakeWhenActivated) {
  library.AddSource("Sleepy",
                    R"xml(<Object><Object name="Off" active="false"><Waker/></Object><Waker/></Object>)xml");
  Waker::s_Created = 0;
  SceneObject& root = library.Instantiate(scene, "Sleepy");
  // The Waker on the active root has been created; the one under Off waits until its object is
  // first activated.
  EXPECT_EQ(Waker::s_Created, 1);
  root.Find("Off")->SetActive(true);
  EXPECT_EQ(Waker::s_Created, 2);
}

TEST_F(TemplateTest, EnabledFalseStartsTheElementsComponentsDisabled) {
  // Covers enabled on a component named by with and on a component used as the tag itself. Unlike
  // active, it leaves the object active and switches off its components.
  library.AddSource("Quiet", R"xml(<Object><Object name="Still" with="Waker" enabled="false"/>
    <Waker name="Own" enabled="false"/><Object name="On" with="Waker"/></Object>)xml");
  SceneObject& root = library.Instantiate(scene, "Quiet");
  EXPECT_FALSE(root.Find("Still")->GetComponent<Waker>()->Enabled());
  EXPECT_FALSE(root.Find("Own")->GetComponent<Waker>()->Enabled()) << "the tag's own component too";
  EXPECT_TRUE(root.Find("On")->GetComponent<Waker>()->Enabled());
}

TEST_F(TemplateTest, ParametersFromCodeAndFieldTexts) {
  SceneObject& window = library.Instantiate(scene, "Window", nullptr, {{"title", "Hello"}});
  auto* caption = window.GetComponent<Caption>();
  EXPECT_EQ(caption->text, "Hello");
  EXPECT_EQ(caption->size, Vec2(400, 300));
  EXPECT_THROW(library.Instantiate(scene, "Window", nullptr, {{"titel", "x"}}), TemplateError);

  EXPECT_TRUE(SetField(*caption, "colour", "#FF000080"));
  // Two hexadecimal digits a channel, alpha last: 80 is 128, so alpha is 128 / 255, about 0.5.
  EXPECT_EQ(caption->colour, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_TRUE(SetField(*caption, "colour", "0 0.5 1 1"));
  EXPECT_EQ(caption->colour, Color(0, 0.5f, 1, 1));
  // A known field with a text of the wrong form throws, here three numbers for two, while an
  // unknown field name just returns false.
  EXPECT_THROW(SetField(*caption, "size", "1 2 3"), std::invalid_argument);
  EXPECT_FALSE(SetField(*caption, "nothing", "1"));
}

TEST(TemplateResourcesTest, TemplatesComeFromPackagedResources) {
  MemoryResources resources;
  // A template is named after its file without folder and extension, so this one is used as
  // "Badge".
  resources.files["theme/Badge.xml"] = R"xml(<Caption params="text" text="{text}"/>)xml";
  resources.files["theme/notes.txt"] = "not a template";
  // Adding this file succeeds despite the wrong attribute; the mistake shows when the template is
  // instantiated.
  resources.files["effects/Sparkle.xml"] = "<Object>\n  <Caption wrong=\"1\"/>\n</Object>";
  TemplateLibrary library;
  library.AddResources(resources);
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"Badge", "Sparkle"}));
  Scene scene;
  EXPECT_EQ(library.Instantiate(scene, "Badge", nullptr, {{"text", "hi"}}).GetComponent<Caption>()->text,
            "hi");
  try {
    library.Instantiate(scene, "Sparkle");
    ADD_FAILURE() << "a misspelt field must fail";
  } catch (const TemplateError& error) {
    // rfind with position 0 tests for a prefix. The error has to open with the resource's path,
    // not with the template's name.
    EXPECT_EQ(std::string(error.what()).rfind("effects/Sparkle.xml:2: ", 0), 0u) << error.what();
  }
}

// A Scene element may hold several root objects, here two.
constexpr const char* kTown = R"xml(<Scene>
  <Object name="Town" with="Caption" text="town"/>
  <Object name="Sea"/>
</Scene>)xml";

// Resident memory of this process in MiB, from the kernel's page count.
double ResidentMiB() {
  // The first number is the total size and the second the resident part, both in pages.
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the old scene freed goes back to the system once the new one stands, rather than staying resident:
// many small blocks, the last of which lives on, so that the freed ones lie inside the heap where the
// allocator would keep them. (A small block made after them could be served from a hole an earlier test
// left, leaving the freed ones at the heap's top, where a free alone hands them back.)
TEST_F(TemplateTest, LoadingASceneHandsTheOldScenesFreedMemoryBack) {
#if TORV_ADDRESS_SANITIZER || !defined(__GLIBC__)
  GTEST_SKIP() << "only the system's own allocator is asked to give memory back";
#endif
  library.AddSource("town", kTown);
  scene.SetTemplates(&library);
  // Held through a pointer so that all the blocks can be freed at a chosen moment, between two
  // measurements.
  auto blocks = std::make_unique<std::vector<std::string>>();
  for (int i = 0; i < 150'000; ++i)
    blocks->emplace_back(256, static_cast<char>('a' + i % 26));
  // Moving takes over the last string's heap block instead of copying it, so that block stays in
  // place when the others are freed.
  auto after = std::make_unique<std::string>(std::move(blocks->back()));
  double held = ResidentMiB();
  blocks.reset();
  scene.Frame(1.0f / 30);
  // The 8 MiB of slack leaves room for the vector's own array, a large block that the allocator
  // may hand back as soon as it is freed.
  EXPECT_GT(ResidentMiB(), held - 8) << "a frame without a scene change keeps what was freed";
  scene.LoadScene("town");
  scene.Frame(1.0f / 30);
  // 25 of the roughly 37 MiB must be gone, which allows for the new scene and for pages that are
  // still partly in use.
  EXPECT_LT(ResidentMiB(), held - 25) << "held " << held << " MiB";
  // Reads the surviving block after the last measurement, so it is certainly alive until then.
  EXPECT_EQ(after->size(), 256u);
}

TEST_F(TemplateTest, ScenesLoadAtTheFrameEndAndKeepPersistentObjects) {
  library.AddSource("town", kTown);
  scene.SetTemplates(&library);
  SceneObject& keeper = scene.Create("keeper");
  keeper.SetPersistent();
  Ref<SceneObject> old(scene.Create("old"));
  std::vector<std::string> loaded;
  scene.OnSceneLoaded.Add(this, [&](const std::string& name) { loaded.push_back(name); });

  scene.LoadScene("town");
  // LoadScene just notes the request: the old objects stay until the end of the frame, so code
  // running in this frame can still use them.
  EXPECT_TRUE(old);
  scene.Frame(0.1f);
  EXPECT_FALSE(old);
  EXPECT_NE(scene.Find("Town"), nullptr);
  EXPECT_NE(scene.Find("keeper"), nullptr);
  EXPECT_EQ(scene.ActiveSceneName(), "town");

  auto load = scene.LoadSceneAsync("town");
  Ref<SceneObject> firstTown(scene.Find("Town"));
  int frames = 0;
  // The limit of 10 frames turns a load that never finishes into a failed count instead of an
  // endless loop.
  while (!load->done && frames < 10) {
    scene.Frame(0.1f);
    ++frames;
    if (!load->done) {
      EXPECT_LT(load->progress, 1.0f);
    }
  }
  // The town has two root elements, so they take two frames and the third one switches the scenes.
  EXPECT_EQ(frames, 3) << "one root element a frame, then the switch";
  // The second load uses the same scene name and still replaces the earlier objects with new ones.
  EXPECT_FALSE(firstTown);
  EXPECT_EQ(scene.Find("Town")->GetComponent<Caption>()->text, "town");
  // The persistent keeper, Town and Sea. Anything left over from the first load would make it
  // more.
  EXPECT_EQ(scene.Roots().size(), 3u);
  // The listener is told once for each load, whether it was made at once or spread over frames.
  EXPECT_EQ(loaded, (std::vector<std::string>{"town", "town"}));
  EXPECT_EQ(scene.Instantiate("Window", scene.Find("Sea")).Path(), "Sea/Window(Clone)");
}

}  // namespace
}  // namespace engine
