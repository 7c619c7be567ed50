/*
 * Keeps the current device in one function-local static; Install destroys the device it replaces,
 * and installing null leaves none.
 */
#include "engine/graphics/GraphicsDevice.h"

namespace engine {
namespace {

std::unique_ptr<GraphicsDevice>& Slot() {
  static std::unique_ptr<GraphicsDevice> s_Device;
  return s_Device;
}

}  // namespace

GraphicsDevice* GraphicsDevice::Current() {
  return Slot().get();
}

void GraphicsDevice::Install(std::unique_ptr<GraphicsDevice> device) {
  Slot() = std::move(device);
}

}  // namespace engine
