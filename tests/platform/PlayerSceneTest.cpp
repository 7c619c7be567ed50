#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "HarbourUi.h"
#include "TempFolder.h"
#include "TestTown.h"
#include "base/Files.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture.h"
#include "engine/play/Player.h"
#include "engine/ui/UIAtlas.h"
#include "platform/Window.h"

namespace platform {
namespace {

using namespace engine;

// The player on the real window and device: it reads and taps the test scene's window and takes its picture.
TEST(PlayerScene, PlaysTheTestWindowAndTakesItsPicture) {
  UIAtlas::Clear();
  std::unique_ptr<Window> window = OpenHidden(1280, 720);
  ASSERT_NE(GraphicsDevice::Current(), nullptr);
  Town town;
  HarbourUi ui(town.scene, *town.canvas);
  Player player(town.scene);

  player.Tap("\"Set sail\"");
  player.Tap("Harbour/OK");
  player.Tap("Berths/Content/Berth 3");
  player.DragBy("Berth 1", {0, 200});  // the grid scrolls; the tile is not pressed
  EXPECT_EQ(ui.clicks, 2);
  std::string tree = player.Tree();
  EXPECT_NE(tree.find("OK  button  tap"), std::string::npos) << tree;
  EXPECT_NE(tree.find("\"Set sail\""), std::string::npos) << tree;

  TempFolder folder;
  std::filesystem::path file = folder.Path() / "harbour.png";
  ASSERT_TRUE(player.Picture(file));
  std::optional<std::string> bytes = base::ReadFile(file);
  ASSERT_TRUE(bytes);
  std::optional<Image> image = DecodeImage(std::vector<uint8_t>(bytes->begin(), bytes->end()));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  if (const char* shots = std::getenv("TORV_SHOT_DIR"))
    player.Picture(std::filesystem::path(shots) / "player.png");
}

}  // namespace
}  // namespace platform
