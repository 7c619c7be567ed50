#pragma once

#include <functional>
#include <optional>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Texture.h"

namespace engine {

class Camera;

// Turns the scene into the frame's draw list: for each camera by depth, the live renderers of its layers
// whose bounds it can see, the lights and the ambient colour, sorted; then whatever the canvas adds. The
// device draws the list, if there is one; without one everything up to the list still happens.
class RenderPipeline {
 public:
  static DrawList Build();
  // One camera's pass (what Build makes for it, without the overlay).
  static DrawPass BuildPass(const Camera& camera);
  // Builds and draws; returns the list it drew (empty of items without a device is not special).
  static const DrawList& Render();
  // Render in its two halves, for a meter that times the building of the list apart from the device's
  // drawing: BuildFrame builds the list, joins what can be drawn together (DrawBatcher) and keeps it as the
  // last; DrawLast has the device draw it.
  static const DrawList& BuildFrame();
  static void DrawLast();
  static const DrawList& LastList();
  // How many lists Build has made: a renderer that a pass of the latest one saw is visible
  // (Renderer::IsVisible).
  static uint64_t ListsBuilt();

  // The canvas joins here: per camera, after the renderers and before sorting; and once at the end, for
  // screen overlays drawn after every camera. Returns an id for RemoveContributor.
  static int AddCameraContributor(std::function<void(const Camera& camera, DrawPass& pass)> contributor);
  static int AddOverlayContributor(std::function<void(DrawList& list)> contributor);
  static void RemoveContributor(int id);
  // An empty pass over the whole screen in pixels from the bottom left, drawn over what is there: where
  // screen overlays put their items.
  static DrawPass OverlayPass(int screenWidth, int screenHeight);

  // The screen as last drawn; none without a device.
  static std::optional<Image> CaptureScreen();
};

}  // namespace engine
