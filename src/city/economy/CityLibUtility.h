#pragma once

// The city's economy library: buffs along roads and in areas, happiness, population, production and
// storage, computed in integers from per-building records that travel to and from the server as packed
// lists. Everything is in CityLib::CityLibUtility and works on a Context handed in.
#include "city/economy/BuffPropagation.h"
#include "city/economy/BuffTable.h"
#include "city/economy/BuildingRecords.h"
#include "city/economy/BuildingTables.h"
#include "city/economy/CityReports.h"
#include "city/economy/Collections.h"
#include "city/economy/EconomyFrame.h"
#include "city/economy/EconomyQueries.h"
#include "city/economy/EconomyRecords.h"
#include "city/economy/EntryPoints.h"
#include "city/economy/PackedRecords.h"
#include "city/economy/ProductionFormulas.h"
#include "city/economy/RoadMaps.h"
#include "city/economy/RoadReach.h"
