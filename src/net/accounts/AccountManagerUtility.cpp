/*
 * Holds the stateless helpers behind the account forms. The three checks share one contract: the
 * result says whether the input passes and the message is overwritten either way, so a form can
 * hand that message straight to ShowInputMessage, which takes an empty one as the order to hide.
 * The hash, the dialog and the nickname lookup lean on engine services and stored preferences, and
 * the hash and the lookup fall back when these are absent.
 */
#include "net/accounts/AccountManagerUtility.h"

#include "base/Crypto.h"
#include "base/Strings.h"
#include "base/Utf.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Config.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PrefsManager.h"
#include "foundation/StringFormatter.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/boxes/MsgBox.h"

std::string AccountManagerUtility::ComputePasswordHash(std::string_view password) {
  const engine::Config* config = engine::Services::Installed().config;
  // Without a config service the built-in salt applies. A different salt gives a different hash
  // for the same password, so hashes stored earlier would no longer match.
  std::string salt =
      config ? config->GetString(kPasswordSaltKey, kDefaultPasswordSalt) : std::string(kDefaultPasswordSalt);
  return base::Md5Hex(std::string(password) + salt);
}

bool AccountManagerUtility::EmailCheck(std::string_view email, std::string& message) {
  if (base::LooksLikeEmail(email)) {
    message.clear();
    return true;
  }
  message = "Wrong email format";
  return false;
}

bool AccountManagerUtility::PasswordCheck(std::string_view password, std::string& message) {
  // Length counts UTF-16 units, not bytes: "abcde" gives 5 and fails, while three emoji of two
  // units each give 6 and pass.
  if (base::Utf16Length(password) >= size_t(kPasswordMinLength)) {
    message.clear();
    return true;
  }
  message = StringFormatter::Format("Password must be at least {0} characters.", kPasswordMinLength);
  return false;
}

bool AccountManagerUtility::Password2Check(std::string_view password, std::string_view password2,
                                           std::string& message) {
  // Two empty texts match too; it is PasswordCheck that turns an empty password down.
  if (password == password2) {
    message.clear();
    return true;
  }
  message = "Passwords do not match.";
  return false;
}

void AccountManagerUtility::ShowInputMessage(engine::Label* text, const std::string& message) {
  if (!text) return;
  CanvasGroupRevealer* panel = text->GetComponent<CanvasGroupRevealer>();
  // The text's own panel wins; the parent is asked only when the text has none.
  if (!panel && text->Object().Parent()) panel = text->Object().Parent()->GetComponent<CanvasGroupRevealer>();
  // An empty message leaves the old words in place while the panel hides.
  if (!message.empty()) text->SetText(message);
  if (!panel) return;
  if (message.empty())
    panel->HidePanel();
  else
    panel->ShowPanel();
}

void AccountManagerUtility::OpenLoginFailedDialog() {
  const std::string& text = TextManager::GetInstance().GetText("General_ConfirmationMSG_LoginFailed");
  MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, text, text, nullptr, nullptr);
}

std::string AccountManagerUtility::GetSocialNickName(std::string_view socialId) {
  engine::GamesService* games = engine::Services::Installed().games;
  if (games && games->HasLocalUser() && games->UserId() == socialId) return games->UserName();
  // Nicknames are stored one per player, under the prefix joined with the id.
  std::string stored = PrefsManager::getInst()->GetString(std::string(PrefsManager::ACCOUNT_SOCIAL_NICKNAME) +
                                                          std::string(socialId));
  return stored.empty() ? "UnKnown Name" : stored;
}
