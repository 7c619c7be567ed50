#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "protocol/records/MailRecords.h"

// Whether collecting a gift would take the player past a limit: a currency over its store, an item over the
// stock the property table allows, or a trainer card that the rune research lab has no room for. A sum equal
// to a limit still fits.
struct GiftLimits {
  int32_t gold = 0;
  int32_t goldLimit = 0;
  int32_t faith = 0;
  int32_t faithLimit = 0;
  int32_t keys = 0;
  int32_t keyLimit = 0;
  int32_t consumableLimit = 0;
  // How many of an item the player holds.
  std::function<int32_t(int32_t id)> itemCount;
  // The trainer cards the player holds.
  int32_t trainerCards = 0;
  // The room of the one functioning rune research lab; none when there is no such lab, or more than one, or
  // its level has no research-lab data.
  std::optional<int32_t> trainerCardRoom;

  // What the running game holds now.
  static GiftLimits Current();

  bool Exceeds(const TorvProtocol::MailData& gift) const;
};
