/*
 * Runs a window against a real X server and feeds it input from a separate xdotool process.
 * std::system blocks until xdotool has finished, so the click, Escape and the typed letters are
 * already waiting when the loop starts to pump events. Each frame then pumps, opens an input frame
 * and reads the static engine::Input, which is why Reset comes before the window opens.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "VirtualDisplay.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "platform/Window.h"

namespace platform {
namespace {

TEST(RealWindow, OpensOnAnXDisplayAndTurnsClicksKeysAndTypingIntoInput) {
  if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool")) {
    GTEST_SKIP() << "Xvfb and xdotool are not installed";
  }
  VirtualDisplay display;
  ASSERT_TRUE(display.Ready());
  setenv("SDL_VIDEODRIVER", "x11", 1);
  engine::Input::Reset();
  WindowOptions options;
  options.title = "Torv Window Test";
  std::unique_ptr<Window> window = Window::Open(options);
  EXPECT_EQ(engine::Screen::WindowWidth(), 1280);
  EXPECT_EQ(engine::Screen::WindowHeight(), 720);
  for (int i = 0; i < 5; ++i)
    window->PumpEvents();

  int status = std::system(
      "xdotool search --sync --name '^Torv Window Test$' windowfocus --sync %1 mousemove --window %1 100 200 "
      "click 1 key Escape type hi 2>&1");
  ASSERT_EQ(status, 0);

  bool clicked = false, back = false;
  // Starts off the window, so a click that never arrives also fails the position checks.
  glm::vec2 at{-1};
  std::string typed;
  // Input may be spread over several frames, so the results accumulate; 200 frames with 10 ms
  // sleeps give up after about two seconds.
  for (int frame = 0; frame < 200 && !(clicked && back && typed == "hi"); ++frame) {
    window->PumpEvents();
    engine::Input::BeginFrame();
    if (engine::Input::GetMouseButtonDown(0)) {
      clicked = true;
      at = engine::Input::MousePosition();
    }
    back = back || engine::Input::BackPressed();
    typed += engine::Input::InputString();
    window->Present();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(clicked);
  EXPECT_NEAR(at.x, 100, 1);
  // xdotool counts y down from the top, so 200 becomes 520 here.
  EXPECT_NEAR(at.y, 720 - 200, 1);  // from the bottom left
  EXPECT_TRUE(back);
  EXPECT_EQ(typed, "hi");
}

}  // namespace
}  // namespace platform
