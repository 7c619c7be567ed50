/*
 * Fills a name label and an avatar picture from either the signed-in account or a raid opponent.
 * Both sources go through SetName and SetIcon, which skip a part the layout lacks.
 */
#include "battle/screens/PlayerSlotBase.h"

#include "app/archives/SovoAssetBundleType.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountInfo.h"
#include "protocol/records/PvpRecords.h"

TORV_COMPONENT(PlayerSlotBase);

namespace {

constexpr const char* kAvatarPrefix = "avatar_";

}  // namespace

void PlayerSlotBase::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_NickName", m_NickName).Add("m_Icon", m_Icon);
}

void PlayerSlotBase::SetName(const std::string& text) {
  if (m_NickName) m_NickName->SetText(text);
}

void PlayerSlotBase::SetIcon(const std::string& text) {
  if (!m_Icon) return;
  if (auto sprite = UIUtility::Sprite(text, int(SovoAssetBundleType::SpriteAvatar)))
    m_Icon->SetSprite(std::move(sprite));
}

void PlayerSlotBase::SetAccountData(const AccountInfo* account) {
  if (!account) return;
  SetName(account->mNickName());
  // The record holds only the end of the picture's name: an avatar "07" is looked up as
  // "avatar_07".
  SetIcon(kAvatarPrefix + account->mAvatar);
}

void PlayerSlotBase::SetPVPData(const TorvProtocol::OpponentData* opponent) {
  if (!opponent) return;
  // A missing nickname blanks the label, so no earlier player's name stays.
  SetName(opponent->NickName.value_or(""));
  SetIcon(kAvatarPrefix + opponent->Avatar.value_or(""));
}
