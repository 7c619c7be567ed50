#pragma once

#include <cstdint>

#include "city/economy/CityObjData.h"
#include "sandbox/Store.h"

namespace sandbox {

// An account's city as the economy library reads it: its building strings with the packed economy records
// stored for them.
CityObjDic CityOf(const Account& account);

// Whether the account's city holds packed economy records (a new city has none).
bool HasEconomyRecords(const Account& account);

// Runs the economy over the account's city at `now` and stores the renewed packed records under "ListData".
// Every handler that changes the city calls it after the change. A city without stored records (a new one)
// is computed twice, because the city hall and the shrines visit their houses only from the second
// computation on.
void RecomputeCity(Account& account, int32_t now);

// The population of the account's houses at `now`, as the client counts it from a city it has computed.
int32_t CityPopulation(const Account& account, int32_t now);

// The town's happiness in percent at now, as the client's counter shows it.
int32_t CityHappiness(const Account& account, int32_t now);

// Stores the city's packed records under "ListData", as a computation that changed them left them.
void StoreCityRecords(Account& account, const CityObjDic& city);

// Takes an object out of the account's city with its economy records; an unknown uid changes nothing.
void RemoveCityObject(Account& account, int32_t uid);

}  // namespace sandbox
