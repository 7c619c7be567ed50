#pragma once

#include <cstdint>

namespace TorvProtocol {

// Gold, faith, diamonds and medals: the player's totals after a command ("Res"), or amounts gained
// ("AddSource", "StarAddSource" ...). The client also builds one as the snapshot a spending command keeps.
struct ResData {
  // A reply whose value here is null or no object carries no totals: the field stays absent.
  static constexpr bool kAbsentUnlessObject = true;

  int32_t Gold = 0;
  int32_t Faith = 0;
  int32_t Diamond = 0;
  int32_t Medals = 0;

  void Fields(auto& field) {
    field("Gold", Gold);
    field("Faith", Faith);
    field("Diamond", Diamond);
    field("Medals", Medals);
  }
  bool operator==(const ResData&) const = default;
};

// One stack of a general card or consumable: granted in a reward list, held in a holdings list. Ids up to
// 99 name resources (eResourceType).
struct GeneralCardData {
  int32_t Id = 0;
  int32_t Num = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Num", Num);
  }
  bool operator==(const GeneralCardData&) const = default;
};

// A crate draw paid out as cards in place of a monster the player already has.
struct MonsterToCardData {
  int32_t Id = 0;
  int32_t Num = 0;
  int32_t MonsterId = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Num", Num);
    field("MonsterId", MonsterId);
  }
  bool operator==(const MonsterToCardData&) const = default;
};

}  // namespace TorvProtocol
