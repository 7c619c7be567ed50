// The sandbox's readers of the JSON lists in table cells take any text, and what they read is granted or
// paid soundly on a player's account:
//   - a reward list ([{"id": "62", "num": "500"}, ...]) reads or gives none, and each reward granted leaves
//     every count a 32-bit integer, no count below zero, and a reward of no fewer than none lowers nothing;
//   - a requirement list reads or is refused, and a price that the account can pay leaves the paid counts
//     lowered by exactly what was asked and none below zero; one it cannot pay changes nothing.
// The first byte picks the list (even: rewards, odd: requirements); the rest is the cell's text. The account
// is the shipped starter account's.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/Files.h"
#include "base/Json.h"
#include "fuzz/FuzzCheck.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Collection.h"
#include "sandbox/handlers/Grants.h"
#include "support/battle/ContentBattle.h"

namespace {

namespace fs = std::filesystem;
using base::Json;

struct World {
  std::unique_ptr<battletest::PackedContent> Content;
  Json Starter;
};

World* s_World = nullptr;

const Json& Member(const Json& object, const char* key) {
  static const Json none;
  if (!object.is_object()) return none;
  auto found = object.find(key);
  return found == object.end() ? none : *found;
}

// Every count the account holds is a 32-bit integer, not below 0.
void CheckCounts(const Json& state) {
  auto check = [](const Json& value) {
    if (value.is_null()) return;
    Check(value.is_number_integer());
    if (value.is_number_unsigned()) {
      Check(value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max()));
    } else {
      const int64_t number = value.get<int64_t>();
      Check(number >= 0 && number <= std::numeric_limits<int32_t>::max());
    }
  };
  const Json& resources = Member(state, "Resources");
  for (const char* key : {"Gold", "Faith", "Diamond", "Medals"})
    check(Member(resources, key));
  for (const char* section : {"Stamina", "Keys"})
    check(Member(Member(state, section), "Points"));
  const Json& stacks = Member(Member(state, "Cards"), "Cards");
  if (stacks.is_array())
    for (const Json& stack : stacks)
      check(Member(stack, "Num"));
}

void Rewards(const std::string& cell) {
  sandbox::Account account;
  account.State = s_World->Starter;
  for (const TorvProtocol::GeneralCardData& reward : sandbox::RewardList(cell)) {
    const int32_t before = sandbox::HeldOf(account, reward.Id);
    sandbox::Grant(account, reward.Id, reward.Num);
    CheckCounts(account.State);
    if (reward.Num >= 0) Check(sandbox::HeldOf(account, reward.Id) >= before);
  }
}

void Requirements(const std::string& cell) {
  sandbox::Items items;
  try {
    items = sandbox::ItemsOf(cell);
  } catch (const std::exception&) {
    return;  // a cell that is no requirement list: the handler refuses the command
  }
  sandbox::Account account;
  account.State = s_World->Starter;
  std::map<int32_t, int64_t> asked;
  for (const auto& [id, num] : items)
    asked[id] += num;
  std::map<int32_t, int32_t> held;
  for (const auto& [id, num] : asked)
    held[id] = sandbox::HeldOf(account, id);
  const bool payable = sandbox::CanPay(account, items);
  try {
    sandbox::Pay(account, items);
    Check(payable);
  } catch (const sandbox::Refusal&) {
    Check(!payable);
    Check(account.State == s_World->Starter);
    return;
  }
  CheckCounts(account.State);
  for (const auto& [id, num] : asked)
    Check(sandbox::HeldOf(account, id) == held[id] - num);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  s_World = new World;
  const fs::path content = battletest::PackedContent::Folder();
  s_World->Content = std::make_unique<battletest::PackedContent>(content);
  std::optional<std::string> starter =
      base::ReadFile(content.parent_path() / "sandbox" / "accounts" / "starter.json");
  Check(starter.has_value());
  s_World->Starter = base::ParseJson(*starter);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string cell(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    Rewards(cell);
  } else {
    Requirements(cell);
  }
  return 0;
}
