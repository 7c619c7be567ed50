/*
 * Joins and splits report text at "$", with writer and reader sharing BattleReportOrigin so their
 * prefixes agree.
 */
#include "protocol/battle/BattleReport.h"

namespace TorvProtocol {

std::string BattleReportOrigin(std::string_view version, std::string_view fingerprint) {
  std::string origin(version);
  origin += '.';
  origin += fingerprint;
  return origin;
}

std::string WriteBattleReport(std::string_view version, std::string_view fingerprint,
                              std::string_view replay) {
  std::string report = BattleReportOrigin(version, fingerprint);
  report += '$';
  report += replay;
  return report;
}

std::optional<std::string> ReplayOfBattleReport(std::string_view report, std::string_view version,
                                                std::string_view fingerprint) {
  size_t first = report.find('$');
  if (first == std::string_view::npos) return std::nullopt;
  // The whole prefix must match exactly, so a "$" inside the version or fingerprint would make
  // every report fail here.
  if (report.substr(0, first) != BattleReportOrigin(version, fingerprint)) return std::nullopt;
  std::string_view rest = report.substr(first + 1);
  // Without a second "$", find gives npos and substr keeps everything: "abc$x" yields "abc", "abc"
  // stays whole, and an empty rest yields an empty string, not nullopt.
  return std::string(rest.substr(0, rest.find('$')));
}

}  // namespace TorvProtocol
