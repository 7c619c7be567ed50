// The shipped story and hints played through the dialogue screen over the test town at 1280 x 720, ticked
// once a frame as the city scene ticks it and tapped through as a player would. The pictures are written for
// people to look at (dialogue-*.png); the portraits, moods, typing and taps are checked as they happen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/dialogue/DialogueHandler.h"
#include "app/dialogue/DialogueManager.h"
#include "app/tutorial/TutorialManager.h"
#include "content/PictureStage.h"
#include "content/ScreenPicture.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/play/Player.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "net/accounts/AccountManager.h"
#include "platform/TestTown.h"
#include "platform/standins/StandInNotifications.h"
#include "ui/MenuManager.h"

namespace {

using namespace engine;

// The shipped content, packed in memory once a process.
// Ticks the dialogue and asks the screens about the back key once a frame, as the city scene's driver does.
class CityTick : public Component {
 public:
  void OnFrame() override {
    DialogueManager::Instance()->Update();
    MenuManagerTorv::Instance()->Update();
  }
};

class DialoguePicture : public ::testing::Test, protected townshot::ScreenPicture {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    AccountManager::instance().AccountInfo().SetNickName(std::string("Ada"));
    town.scene.Create("Tick").AddComponent<CityTick>();
    DialogueManager::Instance()->OnAllFinished = [this](int last) { ends.push_back(last); };
  }
  void TearDown() override {
    DialogueManager::Instance()->OnAllFinished = nullptr;
    DialogueManager::Instance()->Reset();
    MenuManagerTorv::Instance()->Reset();
    AccountManager::ReleaseInstance();
    townshot::UseNoTables();
  }

  void Run(float seconds) { player.RunFrames(static_cast<int>(std::lround(seconds * 30))); }
  Image Shot(const std::string& name) { return townshot::Take("dialogue-" + name + ".png"); }

  DialogueHandler& Screen() {
    auto* screen = MenuManagerTorv::Instance()->FindMenu<DialogueHandler>();
    if (!screen) throw std::runtime_error("the dialogue screen is not open");
    return *screen;
  }
  std::string Words() { return Screen().TxtContent->Text(); }
  // Taps the text box until the line is all there, then once more to go on.
  void TapOn() {
    if (Screen().ContentInTyping()) player.Tap("TextBox");
    player.Tap("TextBox");
    Run(0.1f);
  }
  Vec2 At(int portrait) {
    return Screen().ImgChars.at(portrait)->Object().GetComponent<RectTransform>()->AnchoredPosition();
  }
  float Width() { return Screen().RectCanvas->Size().x; }
  bool Shown(int portrait) { return Screen().ImgChars.at(portrait)->Object().ActiveSelf(); }
  size_t Moods(int portrait) { return Screen().ImgHeads.at(portrait)->Object().Children().size(); }

  platform::Town& town = stage.Town();
  std::vector<int> ends;
};

TEST_F(DialoguePicture, TheStoryTypesItsLinesPlacesItsSpeakersAndEndsOnItsLastStep) {
  DialogueManager::Instance()->BeginSection(2, 1, 7, 0);
  Run(0.4f);
  Shot("typing");
  // Wren speaks in the light, the mayor listens dimmed and turned to face her; the harbour is behind them.
  EXPECT_TRUE(Screen().BackgroundShown());
  EXPECT_FALSE(Screen().ImgMask->Object().ActiveSelf()) << "no dimming over a background";
  EXPECT_NEAR(At(0).x, 0.24f * Width(), 0.5f);
  EXPECT_NEAR(At(1).x, 0.8f * Width(), 0.5f);
  EXPECT_FLOAT_EQ(At(0).y, 157 - DialogueHandler::kShownDrop);
  EXPECT_EQ(Screen().ImgChars[1]->GetColor(), Screen().m_DimColor);
  EXPECT_EQ(Screen().ImgHeads[1]->GetColor(), Screen().m_DimColor);
  EXPECT_NEAR(std::abs(Screen().ImgChars[1]->Object().LocalEulerAngles().y), 180, 0.01f);
  EXPECT_EQ(Screen().ImgHeads[0]->Object().GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{0, 100}));
  EXPECT_EQ(Screen().TxtName->Text(), "Wren");

  // Half typed, with its bold name closed; a tap shows it all, without the pause marker.
  EXPECT_TRUE(Screen().ContentInTyping());
  EXPECT_EQ(Words().rfind("Welcome to <b>T", 0), 0u) << Words();
  EXPECT_EQ(Words().substr(Words().size() - 4), "</b>") << Words();
  EXPECT_FALSE(Screen().ContinueAni->ActiveSelf());
  player.Tap("TextBox");
  EXPECT_EQ(Words(),
            "Welcome to <b>Torv</b>! I'm Wren of the Shore Rangers. Lovely day for a new mayor's helper, "
            "isn't it?");
  EXPECT_TRUE(Screen().ContinueAni->ActiveSelf());
  Run(1);
  EXPECT_EQ(DialogueManager::Instance()->CurStep(), 1) << "a finished line waits for its tap";

  // The mayor answers: the light moves to him, and his worry shows beside his head alone.
  player.Tap("TextBox");
  Run(0.1f);
  EXPECT_EQ(DialogueManager::Instance()->CurStep(), 2);
  EXPECT_EQ(Screen().ImgChars[0]->GetColor(), Screen().m_DimColor);
  EXPECT_EQ(Screen().ImgChars[1]->GetColor(), Color(1, 1, 1, 1));
  EXPECT_EQ(Moods(1), 1u);
  EXPECT_EQ(Moods(0), 0u);
  Run(4);
  EXPECT_FALSE(Screen().ContentInTyping()) << "typed out on its own";
  Shot("mood");

  // Gale comes in from past the right edge and the mayor makes room; the moods of the last step are gone.
  player.Tap("TextBox");
  Run(0.05f);
  EXPECT_EQ(DialogueManager::Instance()->CurStep(), 3);
  EXPECT_EQ(Moods(1), 0u);
  EXPECT_EQ(Moods(0), 1u);
  EXPECT_FALSE(Screen().TxtName->Object().Parent()->ActiveSelf()) << "a line without a speaker has no plate";
  float portraitWidth = Screen().ImgChars[2]->Object().GetComponent<RectTransform>()->Size().x;
  EXPECT_GT(At(2).x, 0.6f * Width());
  EXPECT_LE(At(2).x, Width() + portraitWidth / 2);
  Run(1);
  EXPECT_NEAR(At(2).x, 0.6f * Width(), 0.5f);
  EXPECT_NEAR(At(1).x, 0.88f * Width(), 0.5f);
  Shot("entrance");

  for (int step = 3; step < 7; ++step)
    TapOn();
  EXPECT_EQ(DialogueManager::Instance()->CurStep(), 7);
  EXPECT_FALSE(Screen().BackgroundShown()) << "the last step leaves the harbour";
  Run(1.5f);
  Shot("last");
  TapOn();
  EXPECT_EQ(ends, std::vector<int>{7});
  EXPECT_EQ(DialogueManager::Instance()->State(), DialogueManager::eDlgState::Idle);
  Run(0.1f);
  EXPECT_EQ(MenuManagerTorv::Instance()->FindMenu<DialogueHandler>(), nullptr)
      << "the screen goes at the end";
}

TEST_F(DialoguePicture, TheTutorialGreetsThePlayerByNameAndEndsAtItsStep) {
  DialogueManager::Instance()->BeginSection(1, 10, 10, 0);
  Run(0.1f);
  player.Tap("TextBox");
  EXPECT_EQ(Words(), "Welcome, Ada! Torv is small, but with your help it will grow into a fine town.");
  EXPECT_TRUE(Shown(0));
  EXPECT_NE(Screen().ImgChars[0]->GetSprite(), nullptr)
      << "the mayor's picture comes from the tutorial sprites";
  player.Tap("TextBox");
  Run(0.1f);
  EXPECT_EQ(ends, std::vector<int>{10});
  EXPECT_EQ(DialogueManager::Instance()->CurStep(), 0);
}

TEST_F(DialoguePicture, AScreenThatWentWithItsSceneIsMadeAgainForTheNextSection) {
  DialogueManager::Instance()->BeginSection(3, 1, 2, 0);
  Run(0.1f);
  // A scene change takes every screen with it, the dialogue's too.
  town.scene.Destroy(*Screen().Object().Parent());
  Run(0.1f);
  ASSERT_EQ(MenuManagerTorv::Instance()->FindMenu<DialogueHandler>(), nullptr);
  DialogueManager::Instance()->BeginSection(3, 2, 2, 0);
  Run(0.1f);
  EXPECT_TRUE(Shown(0));
  TapOn();
  EXPECT_EQ(ends, std::vector<int>{2});
}

TEST_F(DialoguePicture, AHintDimsTheGameAndTheSkipButtonEndsItForThoseWhoFinishedTheTutorial) {
  TutorialManager::Instance()->ParseDataFromServer(100);  // the main line's last step told: all finished
  ASSERT_TRUE(TutorialManager::Instance()->AllFinished());
  Run(0.1f);
  Color32 before = townshot::Take("dialogue-town.png").Pixel(1000, 420);
  DialogueManager::Instance()->BeginSection(3, 1, 2, 0);
  Run(2.5f);
  EXPECT_TRUE(Screen().ImgMask->Object().ActiveSelf());
  EXPECT_FALSE(Screen().BackgroundShown());
  Color32 after = Shot("hint").Pixel(1000, 420);
  EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) * 0.8f)
      << "the town is dimmed behind the speaker";
  // The back key leaves a conversation alone.
  player.PressKey(Key::eEscape);
  Run(0.1f);
  EXPECT_TRUE(ends.empty());
  player.Tap("Skip");
  EXPECT_EQ(ends, std::vector<int>{2}) << "a skipped section still reports its end step";
}

}  // namespace
