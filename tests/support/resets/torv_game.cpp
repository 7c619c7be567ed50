// What the client keeps for the whole process: the per-account managers (emptied as at a change of
// account), the amounts, the request queue, the caches of sprites, templates and materials, and the sides
// of the next battle.
#include "app/caches/AssetCaches.h"
#include "battle/driver/TorvATBDemo.h"
#include "foundation/GameResetManager.h"
#include "net/transport/NetworkEngine.h"
#include "shop/currency/CurrencyManager.h"
#include "support/TestIsolation.h"

namespace {
const bool kRegistered = testsupport::ResetBeforeEachTest([] {
  // The first call comes before any test, while the sides are still the program's own.
  static const auto kAttackers = TorvATBDemo::s_MonsterAttackers;
  static const auto kDefenders = TorvATBDemo::s_MonsterDefenders;
  static const auto kLevelId = TorvATBDemo::s_LevelId;
  TorvATBDemo::s_MonsterAttackers = kAttackers;
  TorvATBDemo::s_MonsterDefenders = kDefenders;
  TorvATBDemo::s_LevelId = kLevelId;
  NetworkEngine::instance().ResetForTests();
  CurrencyManager::ResetForTests();
  SpriteCache::ResetForTests();
  GameResetManager::ClearData();
});
}  // namespace
