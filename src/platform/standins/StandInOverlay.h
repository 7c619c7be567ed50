#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace platform {

// What a stand-in's overlay holds: a title, a line that says whose screen this is, and rows of a name and
// its state (or one line in their place when there are none).
struct OverlayPage {
  struct Row {
    std::string name;
    std::string state;
    bool done = false;  // shown in the colour of a thing achieved
  };
  std::string title;
  std::string note;
  std::vector<Row> rows;
  std::string empty;
};

// The screen a phone's own service would put over the game, drawn plainly by the engine's UI for a stand-in
// that has none: a panel over a dimmed game, which takes no finger or key while it is up, and a Close
// button. The back key closes it as well and is not seen by the game beneath. It lives over scene changes;
// a scene that is replaced whole gets it drawn again. Its texts are shown as written, never as markup.
class StandInOverlay {
 public:
  StandInOverlay() = default;
  ~StandInOverlay();
  StandInOverlay(const StandInOverlay&) = delete;
  StandInOverlay& operator=(const StandInOverlay&) = delete;

  // Shows the page, over whatever this overlay showed before; `onClosed` runs once the player closes it.
  void Show(OverlayPage page, std::function<void()> onClosed);
  // Takes it down without calling `onClosed`, as when the service itself ends its screen.
  void Hide();
  bool IsShowing() const { return m_Showing; }
  // From the stand-in's Update, once a frame before the game's components: the back key closes the overlay,
  // and one whose scene went is drawn again in the current one.
  void Update();

  const OverlayPage& Page() const { return m_Page; }
  // The overlay's objects in the scene while it is drawn (its root is named kRootName), else null.
  engine::SceneObject* Root() const;

  static constexpr const char* kRootName = "StandInOverlay";
  // Above every canvas of the game, message boxes and the loading screen included.
  static constexpr int kSortOrder = 30000;

 private:
  void Build();
  void Close();
  void Unbuild();

  OverlayPage m_Page;
  std::function<void()> m_OnClosed;
  bool m_Showing = false;
  engine::Ref<engine::SceneObject> m_Root;
};

}  // namespace platform
