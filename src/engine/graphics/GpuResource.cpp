#include "engine/graphics/GpuResource.h"

namespace engine {
namespace {

uint64_t s_NextId = 1;
bool s_KeepReleased = false;

// Never destroyed: meshes and textures held in statics are destroyed after it would be.
std::vector<uint64_t>& Released() {
  static auto* s_Released = new std::vector<uint64_t>();
  return *s_Released;
}

}  // namespace

GpuResource::GpuResource() : m_GpuId(s_NextId++) {}

// A copy is a new resource with its own device copy.
GpuResource::GpuResource(const GpuResource&) : m_GpuId(s_NextId++) {}

GpuResource& GpuResource::operator=(const GpuResource&) {
  Touch();
  return *this;
}

GpuResource::~GpuResource() {
  if (s_KeepReleased) Released().push_back(m_GpuId);
}

std::vector<uint64_t> GpuResource::TakeReleased() {
  std::vector<uint64_t> ids;
  ids.swap(Released());
  return ids;
}

void GpuResource::KeepReleased(bool keep) {
  s_KeepReleased = keep;
  if (!keep) std::vector<uint64_t>().swap(Released());
}

}  // namespace engine
