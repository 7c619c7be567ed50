/*
 * Turns a start and a destination into a list of points, then answers where the monster is at a
 * given time. InitPathFinding runs the stages in order: cells from the path map, straightened
 * points, a cut at the target's range, a snapshot of map values, and segment lengths with the
 * walking time. The stages share m_Points, and each needs the one before it to be complete. During
 * the walk GetPosition turns time into distance along the points, while SnapShotInfoOk compares
 * the live map with the snapshot.
 */
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/core/SovoTime.h"
#include "simulation/math/SovoCell.h"
#include "simulation/math/SovoMath.h"
#include "simulation/path/SovoPathManager.h"
#include "simulation/task/SovoAITask_ATB.h"

// The path of an action-ready task: planned on the path map when the task starts, walked by time.
namespace AILib {

namespace {

// A monster plans at most one path in this much smooth battle time.
constexpr SovoFloat kPathFindingInterval = SovoFloat::FromRaw(1200);
// A snapshot cell holding this much or more is taken as blocked.
constexpr int32_t kBlockedCellValue = 240;

// The key is built from the raw coordinates, so a lookup needs exactly the position that was
// stored. Raw x 2 and raw z 5 give 4294967299. The unsigned arithmetic wraps on overflow and for
// negative coordinates, where signed overflow would be undefined.
int64_t SnapShotKey(SovoVector2 pos) {
  return static_cast<int64_t>(static_cast<uint64_t>(pos.x.v) * 2147483647u + static_cast<uint64_t>(pos.z.v));
}

int32_t MapValue(SovoContext& context, SovoVector2 pos) {
  SovoPathManager& map = context.SovoPathManagerInstance();
  const SovoMapPoint cell = map.GetMapPointFromPosition(pos, 0, 0);
  return map.GetMapId(cell.x, cell.z);
}

}  // namespace

void SovoAITask_ATB_Action_Ready::InitPathFinding() {
  // InitWithPoints sets m_Distance only for a path of two or more points, so a finished plan is
  // kept while a task without one can be planned again.
  if (m_Distance) return;
  ProcessFullPointsNotReverted(GetFullPointsNotReverted());
  ProcessPointsForRange();
  ProcessPathFindingSnapShot();
  InitWithPoints();
}

std::optional<std::vector<Point>> SovoAITask_ATB_Action_Ready::GetFullPointsNotReverted() {
  SovoContext& context = m_MyBrain.Context();
  if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&m_MyBrain)) {
    const SovoFloat now = context.SovoTimeInstance().Time_Smooth();
    const SovoFloat wait = monster->PathFindingTime() + kPathFindingInterval - now;
    if (wait > SovoFloat::ZERO) {
      // The task may last only for what is left of the interval: planned a third of an interval
      // ago, it gets the other two thirds.
      m_DurationMax = wait;
      return std::nullopt;
    }
    // Stamped before the range test, so a monster already in range uses up its turn to plan as
    // well.
    monster->SetPathFindingTime(now);
  }
  if (IsDistanceOkFromTarget(m_PositionWhenTaskStarted)) return std::nullopt;
  SovoPathManager& map = context.SovoPathManagerInstance();
  SovoMapPoint start = map.GetMapPointFromPosition(m_PositionWhenTaskStarted, 0, 0);
  SovoMapPoint end = map.GetMapPointFromPosition(Dst(), 0, 0);
  const int32_t maxX = context.ATB_MAP_SIZE_X() - 1;
  const int32_t maxZ = context.ATB_MAP_SIZE_Z() - 1;
  // Positions on or over the edge are pulled to the nearest cell of the map: with 40 cells along
  // x, 40 becomes 39 and -1 becomes 0.
  start = {SovoMath::Clamp(start.x, 0, maxX), SovoMath::Clamp(start.z, 0, maxZ)};
  end = {SovoMath::Clamp(end.x, 0, maxX), SovoMath::Clamp(end.z, 0, maxZ)};
  return map.CalculatePath(start.x, start.z, end.x, end.z);
}

void SovoAITask_ATB_Action_Ready::ProcessFullPointsNotReverted(
    const std::optional<std::vector<Point>>& cells) {
  // m_Points is set in either case; no path gives an empty list, which the later stages pass over.
  m_Points = cells && !cells->empty() ? RevertPoints(*cells) : std::vector<SovoVector2>{};
}

// The cells run from the destination back to the start, so point i of the walk is cell n - 1 - i.
// The first h steps are replaced by a straight line. With 6 cells and h = 3 the result is the
// start, two points at one and two thirds of the line, cell point 3, then points 4 and 5, the last
// one moved to m_Dst.
std::vector<SovoVector2> SovoAITask_ATB_Action_Ready::RevertPoints(const std::vector<Point>& cells) {
  SovoPathManager& map = m_MyBrain.Context().SovoPathManagerInstance();
  const int32_t n = static_cast<int32_t>(cells.size());
  auto position = [&](int32_t index) {
    const Point& cell = cells[static_cast<size_t>(index)];
    return map.GetPositionFromMapPoint(cell.mPosX, cell.mPosY, 0, 0);
  };
  const SovoVector2 src = m_PositionWhenTaskStarted;
  std::vector<SovoVector2> result{src};
  const int32_t h = GetLastPointWithoutMonsterInBetween(cells, src);
  int32_t next = h;
  if (h >= 2) {
    const SovoVector2 p = position(n - 1 - h);
    // The line keeps its intermediate points, so the range cut can stop at one of them and each
    // one kept gets its own snapshot value.
    for (int32_t i = 1; i < h; ++i)
      result.push_back(src + (p - src) * SovoWhole(i) / SovoWhole(h));
    result.push_back(p);
    next = h + 1;
  }
  for (int32_t i = next; i < n; ++i)
    result.push_back(position(n - 1 - i));
  // The walk ends on the exact destination and not on its cell's position. A path of one cell
  // leaves only the start, so the destination is appended if it differs.
  if (result.size() >= 2)
    result.back() = m_Dst;
  else if (result.front() != m_Dst)
    result.push_back(m_Dst);
  return result;
}

// Binary search for the furthest point that a clear straight line reaches from src; it takes for
// granted that points past a blocked one are blocked too. Here lo is the upper bound and hi the
// lower one. With 6 cells and every line clear, hi goes 1, 3, 4 and the result is 4: the last
// point is never tested. A result of 1 is also the fallback and does not prove that line clear.
int32_t SovoAITask_ATB_Action_Ready::GetLastPointWithoutMonsterInBetween(const std::vector<Point>& cells,
                                                                         SovoVector2 src) {
  SovoPathManager& map = m_MyBrain.Context().SovoPathManagerInstance();
  const int32_t n = static_cast<int32_t>(cells.size());
  int32_t lo = n - 1;
  if (lo < 2) return 1;
  int32_t hi = 1;
  while (hi < lo) {
    const int32_t mid = (lo + hi) / 2;
    const Point& cell = cells[static_cast<size_t>(n - 1 - mid)];
    const SovoVector2 p = map.GetPositionFromMapPoint(cell.mPosX, cell.mPosY, 0, 0);
    if (!AnyMonsterStandingBetweenPoints(src, p)) {
      // With lo = hi + 1 the middle rounds down to hi, so without this step a clear line would
      // loop forever.
      if (mid == hi) --lo;
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return hi;
}

// Samples both ends as well as the points between, so a start cell that does not hold the default
// value blocks any line long enough to have n >= 1.
bool SovoAITask_ATB_Action_Ready::AnyMonsterStandingBetweenPoints(SovoVector2 p1, SovoVector2 p2) {
  SovoContext& context = m_MyBrain.Context();
  const int32_t free = context.SovoPathManagerInstance().GetDefaultMapValue();
  const SovoFloat steps = SovoFloat::Abs(p1.x - p2.x) + SovoFloat::Abs(p1.z - p2.z);
  // The number of steps grows with the sum of the x and z distances. A raw sum of 10000 gives n =
  // 2 and samples at the start, the middle and the end; below 4000 only p2 is looked at.
  const int32_t n = static_cast<int32_t>(steps.v / SovoFloat::FromRaw(4000).v);
  for (int32_t i = 0; i <= n; ++i) {
    const SovoVector2 sample = n >= 1 ? p1 + (p2 - p1) * SovoWhole(i) / SovoWhole(n) : p2;
    if (MapValue(context, sample) != free) return true;
  }
  return false;
}

// Drops what lies behind the first point in range, then refines that point. If point 3 of 6 is the
// first in range, points 0 to 3 stay and point 3 moves back towards point 2. If none is in range,
// the list keeps its length.
void SovoAITask_ATB_Action_Ready::ProcessPointsForRange() {
  if (!m_Points) return;
  std::vector<SovoVector2>& points = *m_Points;
  const size_t count = points.size();
  size_t index = 0;
  while (index < count && !IsDistanceOkFromTarget(points[index]))
    ++index;
  // Not expected, since planning returns no cells when the start is already in range.
  if (index == 0 && count > 0)
    SovoDebug::LogError("tobekept: " + points[0].x.ToString() + "  " + points[0].z.ToString());
  // The test of count comes first because count - 1 would wrap around for an empty list.
  if (count > 0 && index < count - 1) points.resize(index + 1);
  if (points.size() >= 2) {
    const size_t last = points.size() - 1;
    points[last] = LerpInRangeOutRange(points[last - 1], points[last]);
  }
}

// Five halvings narrow the edge of the range to 1/32 of the segment. If the range begins at 0.7 of
// the way, the middles 0.5, 0.75, 0.625, 0.6875 and 0.71875 are tried and 0.71875 is returned.
// Returning the inner end means a point that passed the test, or the original one if no middle
// did.
SovoVector2 SovoAITask_ATB_Action_Ready::LerpInRangeOutRange(SovoVector2 outRange, SovoVector2 inRange) {
  for (int i = 0; i < 5; ++i) {
    const SovoVector2 mid = (outRange + inRange) * SovoFloat::FromRaw(2000);
    if (IsDistanceOkFromTarget(mid))
      inRange = mid;
    else
      outRange = mid;
  }
  return inRange;
}

// Runs after the range cut, because that cut moves the last point and the keys must match the
// final positions.
void SovoAITask_ATB_Action_Ready::ProcessPathFindingSnapShot() {
  AddPathFindingSnapShotInfo(m_PositionWhenTaskStarted);
  AddPathFindingSnapShotInfo(Dst());
  if (m_Points)
    for (SovoVector2 point : *m_Points)
      AddPathFindingSnapShotInfo(point);
}

void SovoAITask_ATB_Action_Ready::AddPathFindingSnapShotInfo(SovoVector2 pos) {
  AddPathFindingSnapShotInfo(pos, MapValue(m_MyBrain.Context(), pos));
}

void SovoAITask_ATB_Action_Ready::AddPathFindingSnapShotInfo(SovoVector2 pos, int32_t info) {
  // A position recorded twice keeps its first value.
  m_PathFindingSnapShotTable.emplace(SnapShotKey(pos), info);
}

// Answers only for the start, Dst() and the path points, not for positions between them. The
// dereference at the end relies on Fail not returning.
int32_t SovoAITask_ATB_Action_Ready::GetPathFindingSnapShotInfo(SovoVector2 pos) const {
  auto found = m_PathFindingSnapShotTable.find(SnapShotKey(pos));
  // Asked every tick of a walk: the message is only made when the check fails.
  if (found == m_PathFindingSnapShotTable.end()) SovoDebug::Fail("no snapshot of " + pos.ToString());
  return found->second;
}

bool SovoAITask_ATB_Action_Ready::SnapShotInfoOk(SovoVector2 pos) {
  const int32_t current = MapValue(m_MyBrain.Context(), pos);
  const int32_t planned = GetPathFindingSnapShotInfo(pos);
  // A cell that has become dearer since planning is refused even below the blocked value: planned
  // at 5, it passes at 5 or 3 but not at 9.
  if (current > planned) return false;
  if (current < kBlockedCellValue) return true;
  // A strike's walk ends where the target first comes into reach, and for a target wider than the
  // striker's reach that spot lies on the rim of the target's own cells: it may be entered as long as
  // nothing else has stepped in since the walk was planned. Refused, the striker would stand and plan
  // the same walk again until its walking time ran out, and never strike.
  return pos == Dst() && InTargetFootprint(pos);
}

bool SovoAITask_ATB_Action_Ready::InTargetFootprint(SovoVector2 pos) const {
  if (!m_Target) return false;
  SovoContext& context = m_MyBrain.Context();
  SovoVector2 centre;
  SovoVector2 size;
  m_Target->GetPathInfoBattleGridPosition(centre, size);
  const SovoUtility::Corner corner = SovoUtility::GetCorner(context, centre, size);
  const SovoMapPoint cell = context.SovoPathManagerInstance().GetMapPointFromPosition(pos, 0, 0);
  // Both corners belong to the footprint: corners 4 and 6 take in cells 4, 5 and 6.
  return cell.x >= corner.cornerX1 && cell.x <= corner.cornerX2 && cell.z >= corner.cornerZ1 &&
         cell.z <= corner.cornerZ2;
}

void SovoAITask_ATB_Action_Ready::InitWithPoints() {
  // With fewer than two points there is nothing to walk, and m_Distance stays unset.
  if (!m_Points || m_Points->size() <= 1) return;
  const std::vector<SovoVector2>& points = *m_Points;
  std::vector<SovoFloat> lengths;
  SovoFloat total;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    lengths.push_back(SovoVector2::Distance(points[i], points[i + 1]));
    total += lengths.back();
  }
  m_Distance = std::move(lengths);
  SetDirection(points[1] - points[0]);
  // Segments of 2 and 4 at speed 2 give a walking time of 3. The test keeps a monster without
  // speed from dividing by zero.
  if (m_Speed > SovoFloat::ZERO) m_PathWalkingTime = total / m_Speed;
}

SovoFloat SovoAITask_ATB_Action_Ready::GetDistance(SovoFloat time) const {
  return m_Speed * (time - m_TimeWhenTaskStarted_Smooth);
}

// Finds the segment holding the distance and the share of it already covered. On segments of 2 and
// 4, distance 3 leaves 1 in the second segment, a quarter of the way along it. The next path point
// is the end of that segment.
void SovoAITask_ATB_Action_Ready::GetPositionAndDirectionByDistance(SovoFloat distance, SovoVector2& position,
                                                                    SovoVector2& nextPathFindingPoint,
                                                                    SovoVector2& direction) const {
  if (!m_Points || m_Points->size() < 2) {
    position = nextPathFindingPoint = m_PositionWhenTaskStarted;
    direction = SovoVector2();
    return;
  }
  const std::vector<SovoVector2>& points = *m_Points;
  if (distance == SovoFloat::ZERO) {
    direction = points[1] - points[0];
    position = nextPathFindingPoint = m_PositionWhenTaskStarted;
    return;
  }
  SovoFloat before;
  for (size_t k = 1; k < points.size(); ++k) {
    const SovoFloat length = SovoVector2::Distance(points[k - 1], points[k]);
    // The strict comparison puts a distance that falls exactly on a corner into the next segment.
    // It also skips segments of zero length, so the division by length is never by zero.
    if (before + length > distance) {
      const SovoFloat rest = distance - before;
      direction = points[k] - points[k - 1];
      position = points[k - 1] + direction * (rest / length);
      nextPathFindingPoint = points[k];
      return;
    }
    before += length;
  }
  direction = points.back() - points[points.size() - 2];
  position = nextPathFindingPoint = Dst();
}

// Besides returning the position it turns the monster to face along the current segment, so asking
// for a position has a side effect. lastPoint becomes true only once the walking time is over,
// with or without a path.
SovoVector2 SovoAITask_ATB_Action_Ready::GetPosition(SovoFloat time, SovoVector2& nextPathFindingPoint,
                                                     bool& lastPoint) {
  lastPoint = false;
  // A monster without speed stays at its start and never reports the last point here.
  if (time <= m_TimeWhenTaskStarted_Smooth || m_Speed == SovoFloat::ZERO) {
    nextPathFindingPoint = m_PositionWhenTaskStarted;
    return m_PositionWhenTaskStarted;
  }
  if (time >= m_TimeWhenTaskStarted_Smooth + m_PathWalkingTime) {
    lastPoint = true;
    if (m_Points && !m_Points->empty()) {
      const std::vector<SovoVector2>& points = *m_Points;
      if (points.size() >= 2) SetDirection(points.back() - points[points.size() - 2]);
      nextPathFindingPoint = Dst();
      return Dst();
    }
    nextPathFindingPoint = m_PositionWhenTaskStarted;
    return m_PositionWhenTaskStarted;
  }
  SovoVector2 position, direction;
  GetPositionAndDirectionByDistance(GetDistance(time), position, nextPathFindingPoint, direction);
  SetDirection(direction);
  return position;
}

SovoVector2 SovoAITask_ATB_Action_Ready::GetPosition(SovoFloat time) {
  SovoVector2 next;
  bool last = false;
  return GetPosition(time, next, last);
}

}  // namespace AILib
