#include "engine/scene/Ref.h"

#include <string>

#include "engine/scene/Component.h"

namespace engine {

namespace detail {

void Release(LifeBlock* block) {
  if (block && --block->holders == 0) delete block;
}

void ThrowMissing(const std::type_info& info, bool wasSet) {
  std::string type = TypeNameOf(info);
  throw MissingReference(wasSet ? "The " + type + " this refers to has been destroyed"
                                : "A reference to a " + type + " was used before it was set");
}

}  // namespace detail

Trackable::~Trackable() {
  MarkGone();
  detail::Release(m_Life);
}

void Trackable::MarkGone() {
  EndLifetime();
  if (m_Life) m_Life->target = nullptr;
}

detail::LifeBlock* Trackable::Life() {
  // A Ref taken from a destroyed target whose memory has not gone yet reads as absent too.
  if (!m_Life) m_Life = new detail::LifeBlock{IsLifetimeOver() ? nullptr : this, 1};
  return m_Life;
}

}  // namespace engine
