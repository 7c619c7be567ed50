// The dialogue script: sections run their steps and report their end, events count as the screen finishes
// them, moods show and hide on the named portrait, and rich text types out well formed.
#include <gtest/gtest.h>

#include "app/dialogue/DialogueManager.h"
#include "app/dialogue/DialogueTyping.h"

namespace {

using Ev = ConfigLib::DialogueEventData;

// Records each call as a short string in one list, so a test can compare the order of calls across
// portraits, moods, background and text. Durations and positions are left out of the strings.
struct FakeView : DialogueView {
  std::vector<std::string> calls;
  void ResetScreen() override { calls.push_back("reset"); }
  void ShowCharacter(bool dim, int idx, const std::string& key, float, bool mirror) override {
    calls.push_back("char " + std::to_string(idx) + " " + key + (dim ? " dim" : "") +
                    (mirror ? " mirror" : ""));
  }
  void MoveCharacter(int idx, float, float, int mode) override {
    calls.push_back("move " + std::to_string(idx) + " " + std::to_string(mode));
  }
  void SetMood(int idx, bool show, const std::string& model, const std::string&) override {
    calls.push_back(std::string(show ? "mood+ " : "mood- ") + std::to_string(idx) +
                    (show ? " " + model : ""));
  }
  void HideAllMoods() override { calls.push_back("moods-"); }
  void SetBackground(bool show, const std::string& s) override {
    calls.push_back((show ? "bg+ " : "bg- ") + s);
  }
  bool BackgroundShown() const override { return false; }
  void ShowDialogue(const std::string& title, const std::string& key, float, int hop) override {
    calls.push_back("text " + title + " " + key + " hop" + std::to_string(hop));
  }
  void HideConfirm() override { calls.push_back("confirm-"); }
  void ShowMask() override { calls.push_back("mask"); }
};

// Builds one script event. Param1 is "0.5" for every event, and the columns a test does not name
// stay empty.
Ev E(int step, std::string target, std::string action, std::string content = "", std::string mode = "",
     std::string p2 = "", std::string p3 = "") {
  Ev e;
  e.Step = step;
  e.Target = std::move(target);
  e.Action = std::move(action);
  e.Content = std::move(content);
  e.Mode = std::move(mode);
  e.Param1 = "0.5";
  e.Param2 = std::move(p2);
  e.Param3 = std::move(p3);
  return e;
}

// Connects a manager to the fake view and collects what it reports. The callbacks capture `this`,
// so a Harness must stay where it was built and not be copied or moved.
struct Harness {
  DialogueManager m;
  FakeView view;
  std::vector<int> ends, finished;
  std::vector<std::string> errors;
  int cameraOff = 0, destroyed = 0;
  std::map<int, std::vector<Ev>> scripts;
  Harness() {
    m.CreateView = [this] { return &view; };
    m.DestroyView = [this] { ++destroyed; };
    // An id without a script yields an empty list of steps, because operator[] creates the entry.
    m.LoadSteps = [this](int id) { return scripts[id]; };
    m.SwitchMainCameraOff = [this] { ++cameraOff; };
    m.ReportDialogueEnd = [this](int s) { ends.push_back(s); };
    m.OnAllFinished = [this](int s) { finished.push_back(s); };
    m.LogError = [this](const std::string& s) { errors.push_back(s); };
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i)
      m.Update();
  }
};

TEST(DialogueManagerTest, SectionPlaysItsStepsAndReportsItsEnd) {
  Harness h;
  for (int s = 1; s <= 8; ++s)
    h.scripts[2].push_back(E(s, "TT", "Show", "txt" + std::to_string(s), "", "Ann"));
  // Plays steps 5 to 7 of dialogue 2 with no delay. The first step starts inside this call, so its
  // text is there before any tick.
  h.m.BeginSection(2, 5, 7, 0);
  EXPECT_EQ(h.m.State(), DialogueManager::eDlgState::InStep);
  EXPECT_EQ(h.m.CurTextContent(), "txt5");
  // A text waits for its tap: ticks alone do not advance.
  h.Tick(5);
  EXPECT_EQ(h.m.CurStep(), 5);
  for (int s = 6; s <= 7; ++s) {
    // FinishEvent stands for the player's tap. The next text is checked only after two further
    // updates, as the step moves on in Update.
    h.m.FinishEvent();
    h.Tick(2);
    EXPECT_EQ(h.m.CurTextContent(), "txt" + std::to_string(s));
  }
  h.m.FinishEvent();
  h.Tick(2);
  // The number reported is the last step of the section, 7, and not the dialogue's id.
  EXPECT_EQ(h.ends, std::vector<int>{7});
  EXPECT_EQ(h.finished, std::vector<int>{7});
  EXPECT_EQ(h.m.State(), DialogueManager::eDlgState::Idle);
  EXPECT_EQ(h.destroyed, 1);
  EXPECT_EQ(h.cameraOff, 0);
}

TEST(DialogueManagerTest, DelayCountsFramesBeforeTheFirstStep) {
  Harness h;
  h.scripts[2] = {E(1, "EF", "Show")};
  h.m.BeginSection(2, 1, 1, 3);
  EXPECT_EQ(h.m.State(), DialogueManager::eDlgState::StepBegin);
  // A delay of 3 holds the section in StepBegin for three updates, and the fourth starts the step.
  h.Tick(3);
  EXPECT_EQ(h.m.State(), DialogueManager::eDlgState::StepBegin);
  h.Tick(1);
  EXPECT_EQ(h.m.State(), DialogueManager::eDlgState::InStep);
  // This event needs no tap, so two more updates are enough to end the section.
  h.Tick(2);
  EXPECT_EQ(h.ends, std::vector<int>{1});
}

TEST(DialogueManagerTest, CameraGoesOffAtStepFourOfTheTutorialDialogueOnly) {
  struct Case {
    int id, end;
    bool skip;
    int cameraOff;
  };
  // Dialogue 1 switches the camera off when its section ends at step 3. A section running on to
  // step 5 passes step 4 without doing so, and dialogue 2 leaves the camera on.
  for (Case c : {Case{1, 3, false, 1}, Case{2, 3, false, 0}, Case{1, 5, false, 0}}) {
    Harness h;
    for (int s = 1; s <= 5; ++s)
      h.scripts[c.id].push_back(E(s, "EF", "Show"));
    h.m.BeginSection(c.id, 1, c.end, 0);
    h.Tick(10);
    EXPECT_EQ(h.ends, std::vector<int>{c.end});
    EXPECT_EQ(h.cameraOff, c.cameraOff) << "dialogue " << c.id << " to " << c.end;
  }
  // The skip button at step 4 of the tutorial dialogue, and of another.
  for (int id : {1, 3}) {
    Harness h;
    for (int s = 1; s <= 6; ++s)
      h.scripts[id].push_back(E(s, "TT", "Show", "t"));
    h.m.BeginSection(id, 4, 6, 0);
    // Skipping at step 4 reports 6, the section's last step, just as playing it through would. The
    // skip is also logged through LogError, which is why the error list is not empty.
    h.m.EndDialogue();
    EXPECT_EQ(h.ends, std::vector<int>{6});
    EXPECT_EQ(h.cameraOff, id == 1 ? 1 : 0);
    EXPECT_EQ(h.errors.front(), "EndDialogue");
  }
}

TEST(DialogueManagerTest, EventsDispatchAndMoodsHideOnTheNamedPortrait) {
  Harness h;
  // Portrait numbers in targets start at 1 and reach the view from 0, so C2 becomes index 1 and M3
  // index 2. Inactive shows the portrait dimmed, "TRUE" in the last column mirrors it, and EaseOut
  // arrives as mode 3.
  h.scripts[2] = {
      E(1, "C2", "Inactive", "hero", "Instant", "", "TRUE"),
      E(1, "M3", "Show", "Angry"),
      E(1, "BG", "Show", "sky"),
      E(2, "M3", "Hide"),
      E(2, "C1", "Move", "", "EaseOut"),
      E(3, "C1", "Active", "hero"),  // no mode: fails and never counts
      E(3, "XX", "Show"),            // no such target
  };
  h.m.BeginSection(2, 1, 3, 0);
  h.Tick(2);  // step 1 counted all three at once
  EXPECT_EQ(h.m.CurStep(), 2);
  // The move counts only when it completes.
  h.Tick(3);
  // Hiding the mood is counted at once, but the step holds until the move is reported complete.
  EXPECT_EQ(h.m.CurStep(), 2);
  h.m.FinishEvent();
  h.Tick(2);
  EXPECT_EQ(h.m.CurStep(), 3);
  // A "moods-" stands between one step's calls and the next, so a mood does not carry over into
  // the following step.
  std::vector<std::string> want = {
      "reset", "char 1 hero dim mirror", "mood+ 2 Angry", "bg+ sky", "moods-", "mood- 2", "move 0 3",
      "moods-"};
  std::vector<std::string> got(h.view.calls.begin(), h.view.calls.end());
  // The mask calls are dropped so that the order of the remaining calls can be compared.
  got.erase(std::remove(got.begin(), got.end(), "mask"), got.end());
  // This has to stop the test when calls are missing, because the range built below would
  // otherwise read past the end of `got`.
  ASSERT_GE(got.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + want.size()), want);
  // Step 3's two failed events were logged; two taps count them up.
  ASSERT_EQ(h.errors.size(), 2u);
  // The message includes the failed event's own fields, so a bad script line can be found from the
  // log.
  EXPECT_NE(h.errors[0].find("ERROR in DialogueManager::ProcessOneEvent() on eventData={Step=3\nTarget=C1"),
            std::string::npos);
  h.m.FinishEvent();
  h.m.FinishEvent();
  h.Tick(2);
  EXPECT_EQ(h.ends, std::vector<int>{3});
}

TEST(DialogueManagerTest, PortraitPlacementClampsToHalfAPortraitPastTheEdges) {
  EXPECT_FLOAT_EQ(DialogueManager::PortraitX(1000, 200, 1.0f), 1000);
  // The result is the width times the fraction, limited to half a portrait beyond either edge:
  // 1200 is cut to 1000 + 100, and -500 in the next line is raised to -100.
  EXPECT_FLOAT_EQ(DialogueManager::PortraitX(1000, 200, 1.2f), 1100);
  EXPECT_FLOAT_EQ(DialogueManager::PortraitX(1000, 200, -0.5f), -100);
  EXPECT_FLOAT_EQ(DialogueManager::PortraitX(1000, 200, 0.25f), 250);
}

TEST(DialogueTypingTest, MarkersPauseAndTapsShowTheTextWithoutThem) {
  DialogueTyping t;
  t.Start("Hello|1.5|world", 0.05f);
  for (int i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(t.Step(), 0.05f);
  // Step returns the wait before the next character. The fifth step shows the "o" and returns the
  // marker's 1.5 in place of the usual 0.05, and the marker itself is never displayed.
  EXPECT_FLOAT_EQ(t.Step(), 1.5f);
  EXPECT_EQ(t.Display(), "Hello");
  EXPECT_FLOAT_EQ(t.Step(), 0.05f);
  EXPECT_EQ(t.Display(), "Hellow");
  while (!t.Done())
    t.Step();
  EXPECT_EQ(t.Display(), "Helloworld");
  EXPECT_EQ(DialogueTyping::WithoutMarkers("Hello|1.5|world"), "Helloworld");
  // Only a number between two bars is a marker: "x" is no number and the last bar has no partner,
  // so the text stays as it is.
  EXPECT_EQ(DialogueTyping::WithoutMarkers("a|x|b|2"), "a|x|b|2");
}

TEST(DialogueTypingTest, OpenTagsAreClosedAfterEachChunk) {
  DialogueTyping t;
  // Tags take no step of their own, so the three visible characters need exactly three steps. The
  // closing tag after "A" is added for display only, since the text's own comes after "B".
  t.Start("<b>AB</b>C", 0.1f);
  t.Step();
  EXPECT_EQ(t.Display(), "<b>A</b>");
  t.Step();
  EXPECT_EQ(t.Display(), "<b>AB</b>");
  t.Step();
  EXPECT_EQ(t.Display(), "<b>AB</b>C");
  EXPECT_TRUE(t.Done());
  // Malformed texts end without hanging or reading past the end.
  for (std::string bad : {"<b>A<", "x|1.", "<q>z", "<color=red><size=4>w"}) {
    DialogueTyping u;
    u.Start(bad, 0);
    int guard = 0;
    // The guard turns an endless loop into a failed check on Done.
    while (!u.Done() && guard++ < 100)
      u.Step();
    EXPECT_TRUE(u.Done()) << bad;
  }
  DialogueTyping u;
  u.Start("<color=red><size=4>w", 0);
  u.Step();
  // Tags still open are closed innermost first, and the closing tag drops the value, so
  // "color=red" closes as "color".
  EXPECT_EQ(u.Display(), "<color=red><size=4>w</size></color>");
}

}  // namespace
