#pragma once

#include <cstdint>

#include "city/economy/CityObjData.h"
#include "sandbox/Clock.h"
#include "sandbox/Store.h"

namespace sandbox {

// An account's city as the economy library reads it: its building strings with the packed economy records
// stored for them.
CityObjDic CityOf(const Account& account);

// The city as the client's records hold it at `nowMs`, which is what its economy computes with: a building
// whose construction time is over (more than its time has passed since its start, in milliseconds, as the
// client counts it) already counts at its next level, waiting to be unveiled (a new one then takes no part
// yet), as the client raises its record when the time is up or when a speed-up or an instant upgrade ends
// it; one still under construction is Building. The stored level rises only at the unveiling.
CityObjDic CityAt(const Account& account, int64_t nowMs);

// Whether the account's city holds packed economy records (a new city has none).
bool HasEconomyRecords(const Account& account);

// Brings the stored records up to `nowMs` as the client's own computations brought its records: the client
// computes its city again on the frame a construction's time runs out, so each construction that ended since
// the records were last computed is computed at its own end second, in order. A store without the instant of
// its last computation (older than it) is left as it is until its next computation.
void SettleCity(Account& account, int64_t nowMs);

// Runs the economy over the account's city at the clock's now and stores the renewed packed records under
// "ListData", settled first (above), with the instant under "EconomyAt". Every handler that changes the city
// settles the records before the change and calls this after it. A city without stored records (a
// new one) is computed twice, because the city hall and the shrines visit their houses only from the second
// computation on.
void RecomputeCity(Account& account, const Clock& clock);

// The population of the account's houses now, as the client counts it from a city it has computed.
int32_t CityPopulation(const Account& account, const Clock& clock);

// The town's happiness in percent now, as the client's counter shows it.
int32_t CityHappiness(const Account& account, const Clock& clock);

// Stores the city's packed records under "ListData", as a computation that changed them left them.
void StoreCityRecords(Account& account, const CityObjDic& city);

// The second at which a collection that the client computed at `named` is computed here, at `now`: the
// client's second when the stored records allow it, never before the second the stored records were last
// computed at (the library counts from there). A second after now (nothing is paid before it is made) or
// further back than a post can arrive late is taken as now, as is any second for a store without the instant
// of its last computation.
int32_t CollectionSecond(const Account& account, int32_t named, int32_t now);

// Stores the city's packed records after a collection computed at `second`, which becomes the instant of
// the last computation when it is later than the one stored.
void StoreCollectedRecords(Account& account, const CityObjDic& city, int32_t second);

// Takes an object out of the account's city with its economy records; an unknown uid changes nothing.
void RemoveCityObject(Account& account, int32_t uid);

}  // namespace sandbox
