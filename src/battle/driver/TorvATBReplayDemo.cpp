/*
 * Restarts the monster name suffixes when created, then passes the frame time to the host's
 * platform on every frame in which the city is preloaded and a platform exists.
 */
#include "battle/driver/TorvATBReplayDemo.h"

#include "battle/control/ATBMonsterInfo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "city/scene/CityManager.h"
#include "engine/scene/Time.h"

void TorvATBReplayDemo::OnCreate() {
  MonoSingleton<TorvATBReplayDemo>::OnCreate();
  // A replay is a battle of its own: the duplicate-kind letters start again.
  ATBMonsterInfo::ClearNameSuffixes();
}

void TorvATBReplayDemo::OnFrame() {
  CityManager* city = CityManager::Instance();
  if (!city || !city->Preloaded()) return;
  if (SovoPlatform* platform = SovoOstraLibInterface::Instance().Platform())
    platform->Update(GetTime().DeltaTime());
}

TORV_COMPONENT(TorvATBReplayDemo);
