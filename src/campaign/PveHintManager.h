#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "simulation/core/SovoSingleton.h"

// A level's hint dialogue, shown once per player: the battle asks for it when its opening close-up ends,
// and the result screen marks the hints of the battle as shown only when it was won, so that a hint seen
// in a lost battle comes again on the next attempt.
class PveHintManager : public AILib::SovoSingleton<PveHintManager> {
 public:
  // The dialogue the hints are lines of.
  static constexpr int kHintDialogue = 3;

  struct Info {
    int32_t m_PlayerUid = 0;
    std::string m_LevelId;
    int32_t m_DialogueId = 0;
    int32_t m_DialogueEndId = 0;
  };

  // Shows the hint and returns true; otherwise calls `callback` with -1 at once and returns false. The
  // callback runs once, when the dialogue ends, and is not kept for a later dialogue.
  bool ShowHint(int32_t playerUid, const std::string& levelId, int32_t dialogueId, int32_t dialogueEndId,
                std::function<void(int)> callback);
  static bool IsHintDisplayed(int32_t playerUid, const std::string& levelId, int32_t dialogueId,
                              int32_t dialogueEndId);
  static void SetHintDisplayed(int32_t playerUid, const std::string& levelId, int32_t dialogueId,
                               int32_t dialogueEndId);
  // The settings key of a hint.
  static std::string HintKey(int32_t playerUid, const std::string& levelId, int32_t dialogueId,
                             int32_t dialogueEndId);
  // Marks the hints of the battle as shown and writes the settings out; after a won battle.
  void Save();
  // Forgets the hints of the battle unmarked; after a lost battle.
  void Clear();

  std::vector<Info> m_HintInfoList;
};
