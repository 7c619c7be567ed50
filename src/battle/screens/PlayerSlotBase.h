#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine
namespace TorvProtocol {
struct OpponentData;
}
class AccountInfo;

// A player's name and picture, as the opening close-up of a raid shows each side's player.
class PlayerSlotBase : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void SetName(const std::string& text);
  // The picture of that name from the avatar pictures; a name without one keeps the picture shown.
  void SetIcon(const std::string& text);
  // The signed-in player; nothing without one.
  void SetAccountData(const AccountInfo* account);
  // A raid's opponent; nothing without one.
  void SetPVPData(const TorvProtocol::OpponentData* opponent);

  engine::Ref<engine::Label> m_NickName;
  engine::Ref<engine::UIImage> m_Icon;
};
