/*
 * Formats grid cells and city objects as log text; an object's place and size reuse the cell
 * format, and its facing prints by name.
 */
#include "city/economy/CityObjData.h"

std::string Dimension2D::ToString() const {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

std::string CityObjData::ToString() const {
  return "CityObjData{UID=" + std::to_string(UId) + " BID=" + std::to_string(BId) +
         " LVL=" + std::to_string(Level) + " POS=" + Pos.ToString() + " SIZE=" + Size.ToString() +
         " ORI=" + base::EnumToString(Ori) + " VAR=" + Var + "}";
}
