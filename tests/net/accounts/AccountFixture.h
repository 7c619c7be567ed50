#pragma once

#include <string>

#include "../../platform/TempFolder.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "net/NetTestSupport.h"
#include "net/accounts/AccountManager.h"
#include "platform/CredentialFile.h"
#include "support/SandboxProcess.h"

namespace account_test {

using net_test::TestDevice;

// The network fixture with what the accounts also need: settings, protected credentials and a device; a
// fresh account manager for each test.
class AccountFixture : public net_test::NetFixture {
 protected:
  AccountFixture() : m_More(Full()) { AccountManager::ReleaseInstance(); }
  ~AccountFixture() override { AccountManager::ReleaseInstance(); }

  AccountManager& Accounts() { return AccountManager::instance(); }
  // What the app's reboot does to the network and the accounts: empty queues, serials going on, and a
  // fresh manager on the next use.
  void Reboot() {
    engine.Start();
    AccountManager::ReleaseInstance();
  }
  // The queued command of a type, or null: tests that play the server's part fill its reply by hand.
  template <class Command>
  std::shared_ptr<Command> Queued() const {
    for (const auto& request : engine.TorvRequests()) {
      if (auto command = std::dynamic_pointer_cast<Command>(request)) return command;
    }
    return nullptr;
  }
  // Answers a queued command as a server would, without sending it.
  template <class Command>
  void Answer(Command& command) {
    command.m_pFunc(command);
  }
  // Whether any log line, analytics event or the sandbox's bug reports hold a text.
  bool Leaks(const std::string& secret) const {
    if (secret.empty()) return false;
    for (const auto& line : log.Lines()) {
      if (line.text.find(secret) != std::string::npos) return true;
    }
    for (const auto& event : analytics.Events()) {
      for (const auto& [key, value] : event.fields) {
        if (const auto* text = std::get_if<std::string>(&value);
            text && text->find(secret) != std::string::npos)
          return true;
      }
    }
    return false;
  }

  engine::SettingsStore settings;
  platform::MemoryCredentials credentials;
  TestDevice device;
  TempFolder dataRoot;  // the save folder's
  engine::DataFolder data{dataRoot.Path()};

 private:
  engine::ServiceSet Full() {
    engine::ServiceSet set = engine::Services::Installed();
    set.settings = &settings;
    set.credentials = &credentials;
    set.device = &device;
    set.data = &data;
    return set;
  }

  engine::ScopedServices m_More;
};

}  // namespace account_test
