#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Base of everything the graphics device keeps a copy of (meshes, textures). The device caches its copy by
// `GpuId()` and uploads again when `Version()` moves; a destroyed resource leaves its id in a queue that the
// device empties before each frame it draws, so the engine never calls into the device from a destructor.
// Without a device nothing empties the queue and nothing needs its ids: it is kept only while a device is.
class GpuResource {
 public:
  GpuResource();
  GpuResource(const GpuResource& other);
  GpuResource& operator=(const GpuResource& other);
  virtual ~GpuResource();

  uint64_t GpuId() const { return m_GpuId; }
  uint64_t Version() const { return m_Version; }

  // The ids of resources destroyed since the last call (while ids were kept).
  static std::vector<uint64_t> TakeReleased();
  // A device that keeps copies turns the queue on while it lives; turning it off drops what it held.
  static void KeepReleased(bool keep);

 protected:
  void Touch() { ++m_Version; }

 private:
  uint64_t m_GpuId;
  uint64_t m_Version = 1;
};

}  // namespace engine
