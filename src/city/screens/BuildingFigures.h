#pragma once

#include <string>

#include "city/economy/CityObjData.h"

// Small pieces that the building information and upgrade screens both show their figures with.
namespace building_figures {

// The rows that show a class building's buffs.
inline constexpr int kFirstClassBuffRow = 1;
inline constexpr int kLastClassBuffRow = 3;

// value / whole, or 0 when there is no whole: a slider's fill.
float Ratio(float value, float whole);

// The service buildings show only their area's size, never an area buff's value.
bool IsAreaSizeOnly(eBuildingID id);

// A row's title: the text and ": ".
std::string Title(int textIdx);

// The title of a class building's buff by its key (1 hit points ... 6 critical); another key keeps the
// title before it.
std::string ClassBuffTitle(int key, const std::string& previous);

}  // namespace building_figures
