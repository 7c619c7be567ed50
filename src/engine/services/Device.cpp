/*
 * Judges an address in three steps: its scheme, then every character, then what follows the
 * scheme, where mail needs a recipient part and web addresses need a host.
 */
#include "engine/services/Device.h"

#include <algorithm>

namespace engine {

bool IsOpenableUrl(std::string_view url) {
  std::string_view rest;
  // Ignores ASCII case in the address, so `scheme` must be given in lower case. Only a match sets
  // `rest`.
  const auto startsWith = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
      const char c = url[i];
      const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      if (lower != scheme[i]) return false;
    }
    rest = url.substr(scheme.size());
    return true;
  };
  const bool mail = startsWith("mailto:");
  if (!mail && !startsWith("https://") && !startsWith("http://")) return false;
  const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would compare as negative without the cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7F && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\' &&
           c != '`';
  });
  if (!printable) return false;
  // An e-mail to write: its parts come escaped, so it holds nothing a launcher could read as an option.
  if (mail) return !rest.empty() && rest.front() != '-';
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // Skips user information: for "me@host:80/x" the host is "me@host:80" and hostName "host:80". A
  // leading ':' means a port with no host before it.
  const std::string_view hostName =
      host.substr(host.find('@') == std::string_view::npos ? 0 : host.find('@') + 1);
  return !hostName.empty() && hostName.front() != ':';
}

}  // namespace engine
