#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace TorvProtocol {

// A PvP battle report as raids upload it and the replay command returns it: the client's version text,
// ".", the data fingerprint, "$", then the replay text. Battle-log entries name their client in the same
// "version.fingerprint" form.

// "0.9.8.<fingerprint>": the form of a battle-log entry's "Version" and of a report's prefix.
std::string BattleReportOrigin(std::string_view version, std::string_view fingerprint);

std::string WriteBattleReport(std::string_view version, std::string_view fingerprint,
                              std::string_view replay);

// The replay of a report written by this very client and data: the piece after the first "$", up to a
// further "$" if any. Nothing for an empty report, one without "$", or one from another version or data.
std::optional<std::string> ReplayOfBattleReport(std::string_view report, std::string_view version,
                                                std::string_view fingerprint);

}  // namespace TorvProtocol
