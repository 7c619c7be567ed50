/*
 * Keeps credentials in the desktop keyring through libsecret, each filed under two attributes, the
 * profile and the key. Connect is the only way to obtain a store and hands one out only after a
 * trial value has been stored and read back. The later calls use the same schema and attributes,
 * so they find the items that Write made. All keyring calls are synchronous and block until the
 * service answers.
 */
#include "platform/KeyringCredentials.h"

#include <libsecret/secret.h>

#include "engine/scene/Log.h"
#include "platform/Folders.h"

namespace platform {

namespace {

// Shares the namespace of real keys within a profile, so a credential of this name would be
// overwritten and cleared by Connect.
constexpr const char* kProbeKey = "keyring-check";

const SecretSchema* Schema() {
  // The entry with a null name ends the attribute list. Changing the schema name or the attributes
  // would leave stored items out of reach.
  static const SecretSchema schema = {"torv.Credential",
                                      SECRET_SCHEMA_NONE,
                                      {
                                          {"profile", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      },
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

// Logs the keyring's complaint (never a value) and frees it; true when there was one.
bool Failed(GError* error, const char* action) {
  if (!error) return false;
  engine::LogWarning("The keyring could not {} a credential: {}", action, error->message);
  g_error_free(error);
  return true;
}

}  // namespace

std::unique_ptr<KeyringCredentials> KeyringCredentials::Connect(std::string profile) {
  // Without a session bus libsecret would try to launch one; a desktop session always has it.
  const auto bus = GetEnvironment("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || bus->empty()) return nullptr;
  // A keyring may answer look-ups and still have nowhere to store (no default collection): only one that
  // keeps and gives back a value is used.
  std::unique_ptr<KeyringCredentials> store(new KeyringCredentials(std::move(profile)));
  GError* error = nullptr;
  // The attributes are variadic name and value pairs, closed by the final nullptr; without it
  // libsecret would read past the arguments.
  secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Torv keyring check", "check", nullptr,
                             &error, "profile", store->m_Profile.c_str(), "key", kProbeKey, nullptr);
  // After a failed store the look-up is skipped, since a GError must be null when it is handed to
  // another call.
  gchar* probe = error ? nullptr
                       : secret_password_lookup_sync(Schema(), nullptr, &error, "profile",
                                                     store->m_Profile.c_str(), "key", kProbeKey, nullptr);
  const bool works = probe && std::string_view(probe) == "check";
  if (probe) secret_password_free(probe);
  if (!works) {
    // The message belongs to the error, so it is logged before the error is freed.
    engine::LogInfo("No keyring keeps credentials here ({}); they go to a file",
                    error ? error->message : "no answer");
    if (error) g_error_free(error);
    return nullptr;
  }
  // Removes the trial value. A failure here is ignored, as the keyring has already proved that it
  // works.
  secret_password_clear_sync(Schema(), nullptr, nullptr, "profile", store->m_Profile.c_str(), "key",
                             kProbeKey, nullptr);
  return store;
}

std::optional<std::string> KeyringCredentials::Read(std::string_view key) {
  GError* error = nullptr;
  // A string_view need not end in a null character, which the C interface requires, hence the
  // copy.
  const std::string name(key);
  gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "profile", m_Profile.c_str(), "key",
                                              name.c_str(), nullptr);
  if (Failed(error, "read")) return std::nullopt;
  // Null without an error means that no such credential is stored, which is not worth a log line.
  if (!secret) return std::nullopt;
  // Copied first, because the keyring's own buffer is released on the next line.
  std::string value(secret);
  secret_password_free(secret);
  return value;
}

bool KeyringCredentials::Write(std::string_view key, std::string_view value) {
  GError* error = nullptr;
  const std::string name(key);
  const std::string text(value);
  // The label is what keyring managers display; look-ups go by the attributes. It contains the key
  // but not the value.
  const std::string label = "Torv login (" + name + ")";
  secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(), nullptr,
                             &error, "profile", m_Profile.c_str(), "key", name.c_str(), nullptr);
  return !Failed(error, "store");
}

void KeyringCredentials::Erase(std::string_view key) {
  GError* error = nullptr;
  const std::string name(key);
  secret_password_clear_sync(Schema(), nullptr, &error, "profile", m_Profile.c_str(), "key", name.c_str(),
                             nullptr);
  // Erasing a credential that is not there sets no error, so it passes silently.
  Failed(error, "erase");
}

}  // namespace platform
