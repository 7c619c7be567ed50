/*
 * Turns numbers, building ids and buff keys into what the building screens show.
 */
#include "city/screens/BuildingFigures.h"

#include "datatables/texts/TextManager.h"
#include "textidx/Collection.h"

namespace building_figures {

// Only a whole of exactly zero is caught and nothing is clamped: 5 of 20 gives 0.25, 30 of 20
// gives 1.5.
float Ratio(float value, float whole) {
  return whole != 0 ? value / whole : 0.0f;
}

bool IsAreaSizeOnly(eBuildingID id) {
  return id == eBuildingID::PoliceStation || id == eBuildingID::FireStation || id == eBuildingID::Hospital ||
         id == eBuildingID::University;
}

std::string Title(int textIdx) {
  return TextManager::GetInstance().GetText(textIdx) + ": ";
}

std::string ClassBuffTitle(int key, const std::string& previous) {
  switch (key) {
    case 1:
      return Title(TextIdx::Monster_Stats_HitPoint);
    case 2:
      return Title(TextIdx::Monster_Stats_Attack);
    case 3:
      return Title(TextIdx::Monster_Stats_PhysicalDefence);
    case 4:
      return Title(TextIdx::Monster_Stats_Agility);
    case 5:
      return Title(TextIdx::Monster_Stats_Speed);
    case 6:
      return Title(TextIdx::Monster_Stats_Crital);
    default:
      // Handed back as it stands, so a title that already ends in ": " does not get a second one.
      return previous;
  }
}

}  // namespace building_figures
