/*
 * Sets the account's alliance id and flag together, and builds emblem names and member counts:
 * symbol 7 asks for "alliance_7", and an id of 0 or -1 clears hasAlliance.
 */
#include "social/alliance/AllianceShared.h"

#include "app/archives/SovoAssetBundleType.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"

void SetAccountAlliance(int32_t aid) {
  AccountInfo& account = AccountManager::instance().AccountInfo();
  account.mAId = aid;
  account.hasAlliance = aid > 0;
}

std::shared_ptr<engine::Sprite> AllianceEmblemSprite(int32_t symbol) {
  return UIUtility::Sprite("alliance_" + std::to_string(symbol), int(SovoAssetBundleType::SpriteAlliance));
}

std::string AllianceMembersText(int32_t members, int32_t total) {
  return std::to_string(members) + "/" + std::to_string(total);
}
