/*
 * Creates the one shared PathBuffManager on the first call.
 */
#include "city/scene/PathBuffManager.h"

PathBuffManager& PathBuffManager::Instance() {
  static PathBuffManager made;
  return made;
}
