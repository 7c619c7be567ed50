#pragma once

#include <memory>
#include <optional>

#include "engine/graphics/Texture.h"

namespace engine {

struct DrawList;

// The draw calls of one frame by what they were for.
struct DrawCounts {
  int shadows = 0;  // casters into the shadow map
  int rims = 0;     // outlines drawn round objects
  int scene = 0;    // the scene's own meshes, opaque and transparent
  int canvas = 0;   // canvas batches, on screen or in the world
  int post = 0;     // full-screen steps after a camera
  int Total() const { return shadows + rims + scene + canvas + post; }
};

// What draws a frame's draw list. The platform layer installs one; with none (no display, no GL, tests) the
// scene still builds its list, lays out and picks the same, and nothing is drawn.
class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  virtual void Draw(const DrawList& list) = 0;
  // The last frame's pixels of the screen (null target) or of a render texture; none without a device.
  virtual std::optional<Image> ReadPixels(const RenderTexture* target) = 0;
  // Draw calls issued by the last Draw, for budgets and benchmarks.
  int LastDrawCalls() const { return LastDrawCounts().Total(); }
  virtual DrawCounts LastDrawCounts() const = 0;

  static GraphicsDevice* Current();
  static void Install(std::unique_ptr<GraphicsDevice> device);
};

}  // namespace engine
