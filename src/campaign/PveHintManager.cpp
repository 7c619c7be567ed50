/*
 * Plays a level's hint dialogue and records which hints a player has had. ShowHint only queues the
 * hint in m_HintInfoList; Save turns the queue into stored flags, while Clear drops it. One of the
 * two has to follow each battle, or its hints stay queued and are marked by a later Save.
 */
#include "campaign/PveHintManager.h"

#include <utility>

#include "app/dialogue/DialogueManager.h"
#include "foundation/PrefsManager.h"

std::string PveHintManager::HintKey(int32_t playerUid, const std::string& levelId, int32_t dialogueId,
                                    int32_t dialogueEndId) {
  return std::string(PrefsManager::PVE_HINT) + std::to_string(playerUid) + "_" + levelId + "_" +
         std::to_string(dialogueId) + "_" + std::to_string(dialogueEndId);
}

bool PveHintManager::IsHintDisplayed(int32_t playerUid, const std::string& levelId, int32_t dialogueId,
                                     int32_t dialogueEndId) {
  return PrefsManager::getInst()->GetInt(HintKey(playerUid, levelId, dialogueId, dialogueEndId)) != 0;
}

void PveHintManager::SetHintDisplayed(int32_t playerUid, const std::string& levelId, int32_t dialogueId,
                                      int32_t dialogueEndId) {
  PrefsManager::getInst()->SetInt(HintKey(playerUid, levelId, dialogueId, dialogueEndId), 1);
}

bool PveHintManager::ShowHint(int32_t playerUid, const std::string& levelId, int32_t dialogueId,
                              int32_t dialogueEndId, std::function<void(int)> callback) {
  DialogueManager* dialogue = DialogueManager::Instance();
  // A zero at either end of the line range, or an empty level id, means there is no hint to play.
  if (dialogue && dialogueId != 0 && dialogueEndId != 0 && !levelId.empty() &&
      !IsHintDisplayed(playerUid, levelId, dialogueId, dialogueEndId)) {
    m_HintInfoList.push_back({playerUid, levelId, dialogueId, dialogueEndId});
    dialogue->OnAllFinished = [callback = std::move(callback)](int lastStep) mutable {
      // The dialogue player keeps its finished callback: left in place, a later dialogue would run the
      // continuation of a battle that is long over.
      std::function<void(int)> done = std::move(callback);
      // Clearing the handler may destroy this very lambda, so the callback was moved to a local
      // first and no capture is used from here on.
      DialogueManager::Instance()->OnAllFinished = nullptr;
      if (done) done(lastStep);
    };
    // Started after the handler is set, so even a section that ends at once finds it.
    dialogue->BeginSection(kHintDialogue, dialogueId, dialogueEndId, 0);
    return true;
  }
  if (callback) callback(-1);
  return false;
}

void PveHintManager::Save() {
  for (const Info& hint : m_HintInfoList)
    SetHintDisplayed(hint.m_PlayerUid, hint.m_LevelId, hint.m_DialogueId, hint.m_DialogueEndId);
  PrefsManager::getInst()->Save();
  m_HintInfoList.clear();
}

void PveHintManager::Clear() {
  m_HintInfoList.clear();
}
