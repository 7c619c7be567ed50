// Any bytes in the stored sign-in award configuration are read or refused; what was read writes back to a
// text that reads the same, and writing that again gives the same text.
// Runs in CI: 50000
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "shop/rewards/AwardConfigFile.h"

namespace {

bool SameAwards(const TorvProtocol::R_GetAwardConfig& a, const TorvProtocol::R_GetAwardConfig& b) {
  const auto same = [](const auto& x, const auto& y) {
    if (x.has_value() != y.has_value()) return false;
    if (!x) return true;
    if (x->size() != y->size()) return false;
    for (size_t i = 0; i < x->size(); ++i) {
      const auto& p = (*x)[i];
      const auto& q = (*y)[i];
      if (p.m_Day != q.m_Day || p.style != q.style || p.DayList.has_value() != q.DayList.has_value())
        return false;
      if (!p.DayList) continue;
      if (p.DayList->size() != q.DayList->size()) return false;
      for (size_t j = 0; j < p.DayList->size(); ++j)
        if ((*p.DayList)[j].Id != (*q.DayList)[j].Id || (*p.DayList)[j].Num != (*q.DayList)[j].Num)
          return false;
    }
    return true;
  };
  return a.SerialId == b.SerialId && a.cVer == b.cVer && a.sServerVer == b.sServerVer &&
         same(a.sCarnivalAwards, b.sCarnivalAwards) && same(a.sDailyAwards, b.sDailyAwards) &&
         same(a.sAccumulativeAwards, b.sAccumulativeAwards);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = awardconfig::Read(text);
  if (!read) return 0;
  const std::string written = awardconfig::Write(*read);
  const auto again = awardconfig::Read(written);
  Check(again && SameAwards(*read, *again));
  Check(awardconfig::Write(*again) == written);
  return 0;
}
