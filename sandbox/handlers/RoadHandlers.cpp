// The road commands of the city module. The client sends the cells it changed with their new road texts
// (four side levels, up, left, down, right); the sandbox checks each against the stored city, prices the
// change by the level differences (a join between two cells is two sides, so a segment's price is counted
// once from its two ends) and stores the roads with the city's other objects.

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Parse.h"
#include "base/Strings.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/city/CityCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
#include "sandbox/handlers/CityGrid.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

constexpr int32_t kGridCells = kCityGridCells;
constexpr int32_t kMaxRoadLevel = 3;
constexpr size_t kSides = 4;

using Levels = std::array<int32_t, kSides>;

std::optional<int32_t> Number(const std::string& text) {
  return base::ParseNumber<int32_t>(text);
}

std::optional<Levels> LevelsOf(const std::string& code) {
  if (code.size() != kSides) return std::nullopt;
  Levels levels{};
  for (size_t i = 0; i < kSides; ++i) {
    if (code[i] < '0' || code[i] > '0' + kMaxRoadLevel) return std::nullopt;
    levels[i] = code[i] - '0';
  }
  return levels;
}

int32_t LowestLevel(const Levels& levels) {
  int32_t lowest = 0;
  for (int32_t level : levels) {
    if (level > 0 && (lowest == 0 || level < lowest)) lowest = level;
  }
  return lowest;
}

bool Empty(const Levels& levels) {
  return LowestLevel(levels) == 0;
}

// The gold of the levels above `from` up to `to` on one side.
int32_t SidePrice(int32_t from, int32_t to) {
  int32_t price = 0;
  for (int32_t level = from + 1; level <= to; ++level)
    price += ConfigLib::ConfigLibInterface::Instance().GetRoadCost(level);
  return price;
}

// The account's road strings, "uid|100|level|x|y|facing|variant|code", by uid, with the rest of the city
// kept in its order.
class RoadCity {
 public:
  // Uids are never given twice, so the highest one handed out is kept beside the city.
  explicit RoadCity(const Account& account) : m_MaxUid(IntOf(account.State, "LastUId")) {
    for (const Text& entry : TextListOf(account, "Buildings")) {
      const std::string text = entry.value_or("");
      m_Strings.push_back(text);
      const std::vector<std::string> fields = base::Split(text, '|');
      const std::optional<int32_t> uid = fields.size() > 0 ? Number(fields[0]) : std::nullopt;
      if (uid) m_MaxUid = std::max(m_MaxUid, *uid);
      if (fields.size() >= 6 && Number(fields[1]) != kRoadBid) {
        Occupy(text);
        continue;
      }
      if (fields.size() < 8) continue;
      const std::optional<int32_t> x = Number(fields[3]), y = Number(fields[4]);
      const std::optional<Levels> levels = LevelsOf(fields[7]);
      if (!uid || !x || !y || !levels) continue;
      m_Roads[*uid] = Road{*uid, m_Strings.size() - 1, *x, *y, *levels};
      m_Cells[{*x, *y}] = *uid;
    }
  }

  struct Road {
    int32_t uid = 0;
    size_t index = 0;
    int32_t x = 0, y = 0;
    Levels levels{};
  };

  Road* Find(int32_t uid) {
    auto found = m_Roads.find(uid);
    return found == m_Roads.end() ? nullptr : &found->second;
  }
  bool HasRoadAt(int32_t x, int32_t y) const { return m_Cells.count({x, y}) > 0; }
  bool HasBuildingAt(int32_t x, int32_t y) const { return m_Occupied.count({x, y}) > 0; }
  int32_t NextUid() { return ++m_MaxUid; }

  void Set(int32_t uid, int32_t x, int32_t y, const Levels& levels) {
    std::string code;
    for (int32_t level : levels)
      code += char('0' + level);
    const std::string text = std::to_string(uid) + "|" + std::to_string(kRoadBid) + "|" +
                             std::to_string(LowestLevel(levels)) + "|" + std::to_string(x) + "|" +
                             std::to_string(y) + "|1|0|" + code;
    if (Road* road = Find(uid)) {
      road->levels = levels;
      m_Strings[road->index] = text;
    } else {
      m_Strings.push_back(text);
      m_Roads[uid] = Road{uid, m_Strings.size() - 1, x, y, levels};
      m_Cells[{x, y}] = uid;
    }
  }
  void Remove(int32_t uid) {
    if (Road* road = Find(uid)) m_Removed.push_back(road->index);
  }

  void Store(Account& account) const {
    Json list = Json::array();
    for (size_t i = 0; i < m_Strings.size(); ++i) {
      if (std::find(m_Removed.begin(), m_Removed.end(), i) == m_Removed.end()) list.push_back(m_Strings[i]);
    }
    account.State["Buildings"] = std::move(list);
    account.State["LastUId"] = m_MaxUid;
  }

 private:
  // A building "uid|bid|level|x|y|facing|...": its footprint from its corner, as placing and moving count it.
  void Occupy(const std::string& text) {
    const std::optional<Placed> placed = PlacedOf(text);
    if (!placed) return;
    const Footprint& cells = placed->cells;
    for (int32_t dx = 0; dx < cells.sizeX; ++dx) {
      for (int32_t dy = 0; dy < cells.sizeY; ++dy)
        m_Occupied.insert({cells.x + dx, cells.y + dy});
    }
  }

  std::vector<std::string> m_Strings;
  std::map<int32_t, Road> m_Roads;
  std::map<std::pair<int32_t, int32_t>, int32_t> m_Cells;
  std::set<std::pair<int32_t, int32_t>> m_Occupied;
  std::vector<size_t> m_Removed;
  int32_t m_MaxUid = 0;
};

// A changed road "uid|code" of the player's own roads.
std::pair<RoadCity::Road*, Levels> ChangedRoad(RoadCity& city, const std::string& entry) {
  const std::vector<std::string> fields = base::Split(entry, '|');
  const std::optional<int32_t> uid = fields.size() == 2 ? Number(fields[0]) : std::nullopt;
  const std::optional<Levels> levels = fields.size() == 2 ? LevelsOf(fields[1]) : std::nullopt;
  if (!uid || !levels) throw Refusal("road change \"" + entry + "\" is malformed");
  RoadCity::Road* road = city.Find(*uid);
  if (!road) throw Refusal("road " + std::to_string(*uid) + " is not one of the player's roads");
  return {road, *levels};
}

// The changed roads of one command. Each side that changes must fit the command (`fits(from, to)`), or the
// whole command is refused as no `kind`; the price is every level between the old and the new side.
struct ChangedRoads {
  std::vector<std::pair<RoadCity::Road*, Levels>> roads;
  int32_t price = 0;
};

template <class Fits>
ChangedRoads ReadChanges(RoadCity& city, const std::vector<std::string>& entries, Fits fits,
                         const std::string& kind) {
  ChangedRoads changed;
  for (const std::string& entry : entries) {
    auto change = ChangedRoad(city, entry);
    for (size_t i = 0; i < kSides; ++i) {
      const int32_t from = change.first->levels[i], to = change.second[i];
      if (to == from) continue;
      if (!fits(from, to)) throw Refusal("road change \"" + entry + "\" is no " + kind);
      changed.price += SidePrice(std::min(from, to), std::max(from, to));
    }
    changed.roads.push_back(change);
  }
  return changed;
}

void Charge(Account& account, int32_t price) {
  Json& resources = account.State["Resources"];
  const int32_t gold = IntOf(resources, "Gold");
  if (price > gold)
    throw Refusal("the roads cost " + std::to_string(price) + " gold, the player has " +
                  std::to_string(gold));
  resources["Gold"] = gold - price;
}

void Finish(HandlerContext& context, const RoadCity& city) {
  Account& player = context.Player();
  // A construction that ended since the last computation is computed first with the roads as they were.
  SettleCity(player, context.Time.NowMs());
  city.Store(player);
  RecomputeCity(player, context.Time);
}

// New cells "x|y|code" and new joins of existing roads, all at level 1.
void AnswerCreateRoad(HandlerContext& context, R_CreateRoad& command) {
  Account& player = context.Player();
  RoadCity city(player);
  const ChangedRoads changed = ReadChanges(
      city, command.cModify, [](int32_t from, int32_t to) { return from == 0 && to == 1; }, "new join");
  int32_t price = changed.price;
  struct NewRoad {
    int32_t x, y;
    Levels levels;
  };
  std::vector<NewRoad> created;
  for (const std::string& entry : command.cCreate) {
    const std::vector<std::string> fields = base::Split(entry, '|');
    const std::optional<int32_t> x = fields.size() == 3 ? Number(fields[0]) : std::nullopt;
    const std::optional<int32_t> y = fields.size() == 3 ? Number(fields[1]) : std::nullopt;
    const std::optional<Levels> levels = fields.size() == 3 ? LevelsOf(fields[2]) : std::nullopt;
    if (!x || !y || !levels || *x < 0 || *y < 0 || *x >= kGridCells || *y >= kGridCells || Empty(*levels))
      throw Refusal("new road \"" + entry + "\" is malformed");
    for (int32_t level : *levels) {
      if (level > 1) throw Refusal("new road \"" + entry + "\" is above level 1");
      price += SidePrice(0, level);
    }
    bool taken = city.HasRoadAt(*x, *y);
    for (const NewRoad& other : created)
      taken = taken || (other.x == *x && other.y == *y);
    if (taken) throw Refusal("the cell of new road \"" + entry + "\" holds a road");
    if (city.HasBuildingAt(*x, *y)) throw Refusal("the cell of new road \"" + entry + "\" holds a building");
    if (!InOpenRegion(player, *x, *y))
      throw Refusal("the cell of new road \"" + entry + "\" lies in a locked region");
    created.push_back({*x, *y, *levels});
  }
  Charge(player, price / 2);
  for (const auto& [road, levels] : changed.roads)
    city.Set(road->uid, road->x, road->y, levels);
  command.sBUId.emplace();
  for (const NewRoad& road : created) {
    const int32_t uid = city.NextUid();
    city.Set(uid, road.x, road.y, road.levels);
    command.sBUId->emplace_back(std::to_string(road.x) + "|" + std::to_string(road.y) + "|" +
                                std::to_string(uid));
  }
  Finish(context, city);
  command.sRes = TotalsOf(player);
}

// A demolished line: every changed side goes to 0, refunded by its levels; a road left without joins goes.
void AnswerRemoveRoad(HandlerContext& context, R_RemoveRoad& command) {
  Account& player = context.Player();
  RoadCity city(player);
  const ChangedRoads changed = ReadChanges(
      city, command.cModify, [](int32_t, int32_t to) { return to == 0; }, "demolish");
  for (const auto& [road, levels] : changed.roads) {
    if (Empty(levels)) {
      city.Remove(road->uid);
    } else {
      city.Set(road->uid, road->x, road->y, levels);
    }
  }
  Grant(player, kGold, changed.price / 2);
  Finish(context, city);
  command.sRes = TotalsOf(player);
}

// An upgraded line: every changed side one level up.
void AnswerUpgradeRoad(HandlerContext& context, R_UpgradeRoad& command) {
  Account& player = context.Player();
  RoadCity city(player);
  const ChangedRoads changed = ReadChanges(
      city, command.cModify, [](int32_t from, int32_t to) { return from > 0 && to == from + 1; }, "upgrade");
  Charge(player, changed.price / 2);
  for (const auto& [road, levels] : changed.roads)
    city.Set(road->uid, road->x, road->y, levels);
  Finish(context, city);
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_CreateRoad, AnswerCreateRoad);
TORV_SANDBOX_HANDLER(R_RemoveRoad, AnswerRemoveRoad);
TORV_SANDBOX_HANDLER(R_UpgradeRoad, AnswerUpgradeRoad);

}  // namespace sandbox
