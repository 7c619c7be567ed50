#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Base of everything the graphics device keeps a copy of (meshes, textures). The device caches its copy by
// `GpuId()` and uploads again when `Version()` moves; a destroyed resource leaves its id in a queue that the
// device empties after each frame, so the engine never calls into the device from a destructor.
class GpuResource {
 public:
  GpuResource();
  GpuResource(const GpuResource& other);
  GpuResource& operator=(const GpuResource& other);
  virtual ~GpuResource();

  uint64_t GpuId() const { return m_GpuId; }
  uint64_t Version() const { return m_Version; }

  // The ids of resources destroyed since the last call.
  static std::vector<uint64_t> TakeReleased();

 protected:
  void Touch() { ++m_Version; }

 private:
  uint64_t m_GpuId;
  uint64_t m_Version = 1;
};

}  // namespace engine
