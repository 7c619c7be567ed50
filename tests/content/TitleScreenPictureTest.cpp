// The title screen as the player first sees it, with the shipped texts, at 1280 x 720 and at the narrowest
// and widest screens: the pictures are written for people to look at, and the town, the name and Start must
// be where a finger and an eye expect them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/TownShot.h"
#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/assets/Resources.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/services/Config.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIAtlas.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/NewGameWarningController.h"
#include "net/accounts/ScreenHandler_TitleUI.h"
#include "pack/Pack.h"
#include "platform/CredentialFile.h"
#include "platform/TestTown.h"
#include "support/SourceTree.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

namespace {

using namespace engine;

using testsupport::SourceDir;

// The packaged resources the packer makes of the shipped content, held in memory.
class PackedResources : public Resources {
 public:
  // The packer runs once, here, and its files stay in m_Files, so later reads do not go back to
  // the disk.
  PackedResources() {
    pack::PackOptions options;
    options.content = SourceDir() / "content";
    options.out = std::filesystem::temp_directory_path() / "torv-title-content";
    options.followReferences = false;
    m_Files = pack::Collect(options).Resources();
  }
  // The map is keyed by std::string with the default order, which cannot look up a string_view,
  // hence the copy.
  bool Exists(std::string_view path) const override { return m_Files.count(std::string(path)) > 0; }
  std::optional<std::string> Read(std::string_view path) const override {
    auto found = m_Files.find(std::string(path));
    if (found == m_Files.end()) return std::nullopt;
    return found->second;
  }
  // Always empty: code that finds its files by listing a folder gets nothing from these resources,
  // only code that asks for a path by name.
  std::vector<std::string> List(std::string_view) const override { return {}; }

 private:
  std::map<std::string, std::string> m_Files;
};

using townshot::Save;

struct TitlePicture {
  // Declared first so that it opens before the town and the library are built and closes after
  // both are gone.
  std::unique_ptr<platform::Window> window;
  platform::Town town;
  TemplateLibrary library;
  ScreenHandler_TitleUI* title = nullptr;

  TitlePicture(int width, int height) : window(platform::OpenHidden(width, height)) {
    UIAtlas::Clear();
    library.AddContentFolders(SourceDir() / "content");
    town.scene.SetTemplates(&library);
    // The menu manager is a singleton that outlives this object. Its old menus are dropped first,
    // so that the title is made anew for this town and these templates.
    MenuManagerTorv::Instance()->Destroy();
    title = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_TitleUI>(true);
  }
  // The body runs before the members are destroyed, so the menus go while the scene, the library
  // and the window still exist.
  ~TitlePicture() { MenuManagerTorv::Instance()->Destroy(); }

  // Steps the scene by thirtieths of a second, rounding up: 0.05 s runs two frames, and 0 runs
  // none.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30)
      town.scene.Frame(1.0f / 30);
  }
  // Renders without advancing time, so the picture shows the state that the last Run() left.
  Image Shot() {
    RenderPipeline::Render();
    std::optional<Image> picture = RenderPipeline::CaptureScreen();
    if (!picture) throw std::runtime_error("no picture");
    return *picture;
  }
  // Where a piece's middle is drawn, in pixels from the bottom left.
  Vec2 Middle(SceneObject& piece) {
    auto corners = piece.GetComponent<RectTransform>()->WorldCorners();
    // The title screen has a canvas of its own, so its pieces are converted with that one and not
    // with the town's.
    Canvas* canvas = title->Object().GetComponent<Canvas>();
    Vec2 min = canvas->WorldToScreen(corners[0]), max = canvas->WorldToScreen(corners[2]);
    return {(min.x + max.x) / 2, (min.y + max.y) / 2};
  }
};

// The packed content is shared by the whole suite, while settings, credentials and services are
// new for each test. gtest calls SetUpTestSuite before it builds the first fixture, so s_Resources
// is already set when Set() reads it.
class TitleScreenPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_Resources = new PackedResources(); }
  static void TearDownTestSuite() {
    delete s_Resources;
    s_Resources = nullptr;
  }
  // Set() may take the addresses of m_Config, m_Settings and m_Credentials because they are
  // declared before m_Services and so already built. The body then drops any account manager left
  // from before, with this test's services in place.
  TitleScreenPicture() : m_Services(Set()) {
    AccountManager::ReleaseInstance();
    TextManager::GetInstance().LoadLanguage(TextManager::EN);
  }
  // Runs before m_Services is destroyed, so the account manager goes while the services are still
  // installed.
  ~TitleScreenPicture() override { AccountManager::ReleaseInstance(); }

  // The set holds bare pointers into this fixture and is valid no longer than the fixture.
  ServiceSet Set() {
    ServiceSet set;
    set.resources = s_Resources;
    set.config = &m_Config;
    set.settings = &m_Settings;
    set.credentials = &m_Credentials;
    return set;
  }

  static inline PackedResources* s_Resources = nullptr;
  Config m_Config;
  SettingsStore m_Settings;
  platform::MemoryCredentials m_Credentials;
  // Keep this last: it is built after the objects it points to and destroyed before them.
  ScopedServices m_Services;
};

TEST_F(TitleScreenPicture, AFreshPlayerSeesTheTownTheNameAndStart) {
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{1680, 720}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    TitlePicture picture(width, height);
    ASSERT_NE(picture.title, nullptr);
    // This does not hide Start and Existing user, which are both asserted to be active below. Nor
    // may the small progress set next bring up the bar, as the last check of the round shows.
    picture.title->ShowButtons(false);
    picture.title->SetProgress(0.05f);
    picture.title->ShowScreen();
    picture.Run(1.0f);
    Image shot = picture.Shot();
    Save(shot, width == 1280 ? "title.png" : "title-" + std::to_string(width) + ".png");

    SceneObject& start = picture.title->m_StartBtn->Object();
    ASSERT_TRUE(start.ActiveInHierarchy());
    Vec2 at = picture.Middle(start);
    SceneObject& existing = picture.title->m_ExistingUserBtn->Object();
    ASSERT_TRUE(existing.ActiveInHierarchy());
    Vec2 beside = picture.Middle(existing);
    // The mean of the two middles has to be half the width, within 2 pixels: at 1280 wide, middles
    // at 540 and 740 give 640.
    EXPECT_NEAR((at.x + beside.x) / 2.0f, width / 2.0f, 2)
        << "Start and Existing user stand as a pair in the middle";
    EXPECT_LT(at.x, beside.x) << "Start on the left";
    EXPECT_NEAR(at.y, beside.y, 1) << "on one line";
    // Heights count from the bottom, so on a screen 720 high the middle of Start has to lie below
    // 252.
    EXPECT_LT(at.y, height * 0.35f) << "Start sits low, under a thumb";
    // The offset moves the sample from the middle of the button to its bare face. It is in fixed
    // pixels and does not scale with the window, so Start must reach more than 90 pixels left of
    // its middle at every size tested.
    Color32 face = shot.Pixel(int(at.x) - 90, int(at.y) - 8);
    EXPECT_NEAR(face.r, 0x4C, 40) << "green Start";
    EXPECT_NEAR(face.g, 0xB9, 40);
    EXPECT_NEAR(face.b, 0x44, 40);
    // 40 pixels in from the left and 120 below the top edge, since y counts from the bottom.
    Color32 sky = shot.Pixel(40, height - 120);
    EXPECT_GT(sky.b, 170) << "a blue sky over the town";
    EXPECT_FALSE(picture.title->SldProgress->Object().ActiveInHierarchy()) << "the bar waits for a login";
  }
}

TEST_F(TitleScreenPicture, WhileTheTownLoadsTheBarFillsUnderTheDownloadLine) {
  TitlePicture picture(1280, 720);
  ASSERT_NE(picture.title, nullptr);
  // The title is shown and run for a moment first, so the loading state arrives on a screen that
  // is already up, with its buttons to be taken away.
  picture.title->ShowScreen();
  picture.Run(0.2f);
  picture.title->ShowButtons(false);
  picture.title->SetProgress(0.6f);
  picture.title->SetDownloading(true);
  // The first number counts from 0 and the label from 1, so (1, 5) reads "(2/5)".
  picture.title->SetDownloading(1, 5);
  picture.Run(0.8f);
  Image shot = picture.Shot();
  Save(shot, "title-loading.png");
  EXPECT_EQ(picture.title->TxtDownloading->Text(), "Downloading the town (2/5)");
  auto corners = picture.title->SldProgress->GetComponent<RectTransform>()->WorldCorners();
  Canvas* canvas = picture.title->Object().GetComponent<Canvas>();
  // The edges are needed here and not just the middle, to take one sample on each side of the 60 %
  // fill. On a bar from 100 to 600 the fill ends at 400, and the samples lie at 300 and 500.
  Vec2 min = canvas->WorldToScreen(corners[0]), max = canvas->WorldToScreen(corners[2]);
  int y = int((min.y + max.y) / 2);
  Color32 filled = shot.Pixel(int(min.x + (max.x - min.x) * 0.4f), y);
  Color32 empty = shot.Pixel(int(min.x + (max.x - min.x) * 0.8f), y);
  EXPECT_GT(filled.g, 150) << "the bar is green up to 60 %";
  EXPECT_LT(empty.g, 90) << "and dark past it";
  // Looks at the alpha of the group that holds Start, because a group that has faded out can leave
  // its button active.
  EXPECT_FALSE(picture.title->m_StartBtn->Object().Parent()->GetComponent<CanvasGroup>()->Alpha() > 0.01f)
      << "Start is gone while the town loads";
}

TEST_F(TitleScreenPicture, TheWarningNamesTheGameThisDeviceAlreadyHas) {
  TitlePicture picture(1280, 720);
  ASSERT_NE(picture.title, nullptr);
  picture.title->ShowScreen();
  picture.Run(0.5f);
  NewGameWarningController& warning = *picture.title->m_NewGameWarningController;
  // Both expected lines below repeat the name given here, so a changed name has to be changed in
  // them too.
  warning.Display("Mirela", "guest", "", nullptr, nullptr);
  picture.Run(0.6f);
  Save(picture.Shot(), "title-warning.png");
  EXPECT_EQ(warning.m_SignInWithOldGameText->GetComponent<Label>()->Text(), "Continue as Mirela");
  EXPECT_EQ(warning.m_WarningText1->GetComponent<Label>()->Text(), "This device already plays as Mirela.");

  // Calls the button's handler directly, without a touch. The frames after it give the confirm
  // panel time to appear, since IsFullyShown() is expected to be true only once that is done.
  warning.BtnClick_SignInWithNewGame();
  picture.Run(0.6f);
  Save(picture.Shot(), "title-new-game.png");
  EXPECT_TRUE(warning.m_ConfirmPanel->IsFullyShown());
}

}  // namespace
