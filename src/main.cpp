// The desktop client: the platform services, a window with its GL ES context, the speakers, and the game.

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/GameApp.h"
#include "base/CommandLine.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "platform/Desktop.h"
#include "platform/ImageCodec.h"
#include "platform/SdlAudioDevice.h"
#include "platform/TextRaster.h"
#include "platform/Window.h"

// Reads the options, sets up the platform services, opens the window and the audio, then hands the
// thread to the game loop until it returns. The loop gets its input pump and its presenting step
// from the window as two callbacks, so the game itself needs no window. The exit code is 0 after a
// normal end, 1 after a caught exception, or whatever the option parser asks for.
int main(int argc, char** argv) {
  base::CommandLine cli{"torv: the game"};
  platform::DesktopOptions desktopOptions;
  platform::AddDesktopOptions(cli, desktopOptions);
  std::optional<std::string> gateway;
  cli.Add("--gateway", gateway, "The game server's address, such as http://127.0.0.1:8400");
  platform::WindowOptions windowOptions;
  cli.Add("--width", windowOptions.width, "The window's width")
      .Checked(base::CommandLine::InRange(320, 7680));
  cli.Add("--height", windowOptions.height, "The window's height")
      .Checked(base::CommandLine::InRange(240, 4320));
  if (std::optional<int> exitCode = cli.Parse(argc, argv)) return *exitCode;
  // This has to follow Parse, which fills the option, and precede the Desktop, which is built from
  // these settings.
  if (gateway) desktopOptions.settings.push_back("gateway=" + *gateway);

  try {
    platform::Desktop desktop(desktopOptions);
    platform::InstallImageCodec();
    platform::InstallTextRaster();
    std::unique_ptr<platform::Window> window;
    try {
      window = platform::Window::Open(windowOptions);
    } catch (const platform::WindowError& error) {
      std::fprintf(stderr, "torv: %s\n", error.what());
      return 1;
    }
    platform::ScopedAudio audio;

    // Locals are destroyed in reverse order, so the game goes before the audio, the window and the
    // desktop services.
    GameApp game;
    window->onFocusChanged = [&game](bool focused) { game.GetScene().SetFocus(focused); };
    engine::SteadyClock clock;
    game.Run(
        clock, [&window] { return window->PumpEvents(); }, [&window] { window->Present(); });
  } catch (const std::exception& error) {
    engine::LogError("The game stopped: {}", error.what());
    std::fprintf(stderr, "torv: %s\n", error.what());
    return 1;
  }
  return 0;
}
