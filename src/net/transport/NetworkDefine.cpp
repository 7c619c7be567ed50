/*
 * Picks the gateway list for the current environment and keeps one table of service addresses,
 * shared by the whole process. Address hands out a mutable entry whose host name and IP number
 * callers fill in; sURL then builds the group from them on first use and returns the stored one
 * afterwards. The two RegroupURLWith... methods rebuild every group in place and so decide which
 * form a request tries first.
 */
#include "net/transport/NetworkDefine.h"

#include "engine/services/Config.h"
#include "engine/services/Services.h"

#include "foundation/Constants.h"
#include "net/transport/GatewayAddress.h"

namespace {

using Service = NetworkDefine::eService;

constexpr size_t kServiceCount = size_t(Service::Count);

// A function-local static is constructed on first call, so the table is ready even when another
// static initializer asks for it.
std::array<NetworkDefine::ServiceAddress, kServiceCount>& Addresses() {
  static std::array<NetworkDefine::ServiceAddress, kServiceCount> addresses;
  return addresses;
}

std::vector<std::string> Deployment(std::string_view key) {
  return {GatewayAddress::FromSetting(key)};
}

// The order in which a regrouping rebuilds the groups.
constexpr std::array<Service, kServiceCount> kRegroupOrder = {
    Service::Game,    Service::Chat,    Service::Friend, Service::Stat, Service::Account,
    Service::Upgrade, Service::Achieve, Service::Mail,   Service::Rank, Service::DistFromServer};

}  // namespace

std::vector<std::string> NetworkDefine::sURL_Dev() {
  return Deployment("gateway_dev");
}
std::vector<std::string> NetworkDefine::sURL_Release() {
  return Deployment("gateway_release");
}
std::vector<std::string> NetworkDefine::sURL_DistRelease() {
  return Deployment("gateway_release");
}
std::vector<std::string> NetworkDefine::sURL_AWS_Development() {
  return Deployment("gateway_development");
}
std::vector<std::string> NetworkDefine::sURL_AWS_Alt() {
  return Deployment("gateway_development_alt");
}
std::vector<std::string> NetworkDefine::sURL_Distribution() {
  return Deployment("gateway");
}

std::vector<std::string> NetworkDefine::sURL_Dist() {
  switch (Constants::NETWORK_ENV) {
    case Constants::EEnviroment::eInternalTest:
      return sURL_Dev();
    case Constants::EEnviroment::ePublicTest:
      return sURL_Release();
    case Constants::EEnviroment::eReleaseAudit:
      return sURL_DistRelease();
    case Constants::EEnviroment::eOperation:
      // The operation environment leaves the switch and shares the return below with any value
      // outside the cases.
      break;
  }
  return sURL_Distribution();
}

NetworkDefine::ServiceAddress& NetworkDefine::Address(eService service) {
  // at() checks the range: passing Count, which is one past the last entry, throws
  // std::out_of_range.
  return Addresses().at(size_t(service));
}

const std::optional<std::vector<std::string>>& NetworkDefine::sURL(eService service) {
  ServiceAddress& address = Address(service);
  // A group that is already set is kept, so a later change to IP or URL shows up after a
  // regrouping. With both texts empty the group stays unset and the next call tries again.
  if (!address.Group) Regroup(address.Group, address.IP, address.URL);
  return address.Group;
}

void NetworkDefine::Regroup(std::optional<std::vector<std::string>>& group, const std::string& first,
                            const std::string& second) {
  if (!first.empty() && !second.empty()) {
    group = std::vector<std::string>{first, second};
  } else if (!first.empty()) {
    group = std::vector<std::string>{first};
  } else if (!second.empty()) {
    group = std::vector<std::string>{second};
  } else {
    // Drops an earlier group too, so addresses that were cleared since do not linger.
    group.reset();
  }
}

void NetworkDefine::RegroupURLWithIPFirst() {
  for (Service service : kRegroupOrder) {
    ServiceAddress& address = Address(service);
    Regroup(address.Group, address.IP, address.URL);
  }
}

void NetworkDefine::RegroupURLWithURLFirst() {
  for (Service service : kRegroupOrder) {
    ServiceAddress& address = Address(service);
    Regroup(address.Group, address.URL, address.IP);
  }
}
