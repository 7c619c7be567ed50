#include "city/economy/CityObjData.h"

std::string FacingName(eFacing facing) {
  switch (facing) {
    case eFacing::None:
      return "None";
    case eFacing::East:
      return "East";
    case eFacing::South:
      return "South";
    case eFacing::West:
      return "West";
    case eFacing::North:
      return "North";
    case eFacing::Count:
      return "Count";
  }
  return std::to_string(static_cast<int32_t>(facing));
}

std::string Dimension2D::ToString() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

std::string CityObjData::ToString() const {
  return "CityObjData{UID=" + std::to_string(UId) + " BID=" + std::to_string(BId) + " LVL=" + std::to_string(Level) +
         " POS=" + Pos.ToString() + " SIZE=" + Size.ToString() + " ORI=" + FacingName(Ori) + " VAR=" + Var + "}";
}
