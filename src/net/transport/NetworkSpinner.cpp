/*
 * Derives the opacity of each bar in a ring from a single running clock, so no bar keeps state of
 * its own and a hidden panel simply stops the clock.
 */
#include "net/transport/NetworkSpinner.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

#include "ui/CanvasGroupRevealer.h"

namespace {
constexpr float kRestartAfterSeconds = 1000000.0f;
}

TORV_COMPONENT(NetworkSpinner);

void NetworkSpinner::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("bars", bars);
}

void NetworkSpinner::OnCreate() {
  // With 7 bars this is 8 steps a second, or 0.125 seconds per bar. The added one keeps the rate
  // above zero for an empty list, so the division below stays defined.
  barsPerSec = BARS_PERCENT_PER_SEC * float(bars.size() + 1);
  timePerBar = 1.0f / barsPerSec;
  fadePerSec = 1.0f / FADE_TIME;
  revealer = engine::Ref<CanvasGroupRevealer>(Object().GetComponent<CanvasGroupRevealer>());
}

void NetworkSpinner::OnFirstFrame() {
  timeElapsed = 0;
}

void NetworkSpinner::OnFrame() {
  if (CanvasGroupRevealer* panel = revealer.Get(); panel && panel->IsFullyHidden()) return;
  Advance(GetTime().UnscaledDeltaTime());
}

void NetworkSpinner::Advance(float seconds) {
  timeElapsed += seconds;
  if (timeElapsed > kRestartAfterSeconds) timeElapsed = 0;
  auto count = int64_t(bars.size());
  if (count == 0) return;
  auto steps = int64_t(std::trunc(timeElapsed / timePerBar));
  int64_t lit = steps % count;
  for (int64_t k = 0; k < count; ++k) {
    // Walks backwards from the lit bar. The second modulo folds negative results into range: with
    // 8 bars, lit 2 and k 5, -3 becomes 5.
    int64_t index = ((lit - k) % count + count) % count;
    // The bracket is the time since this bar was lit. With 7 bars, k 2 and 0.05 seconds into the
    // step, it is 0.3 seconds, which leaves an opacity of 0.4.
    float opacity = 1.0f - (timeElapsed - float(steps - k) * timePerBar) * fadePerSec;
    engine::UIImage* bar = bars[size_t(index)].Get();
    if (!bar) continue;
    engine::Color colour = bar->GetColor();
    colour.a = opacity < 0 ? 0 : opacity;
    bar->SetColor(colour);
  }
}
