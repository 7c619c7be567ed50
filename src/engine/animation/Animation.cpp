/*
 * Plays one clip at a time on an object, with at most one earlier clip fading out beneath it. Play
 * and CrossFade start a clip by name and fire its events at time zero; OnFrame then moves the play
 * time, fires the events it passed and poses the object through SampleClip. Play time is kept
 * unwrapped, so a loop's grows past its length. Event actions can stop, restart or destroy the
 * player, so state is stored before events fire and checked again afterwards.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Renderer.h"
#include "engine/scene/ExceptionText.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

namespace engine {

namespace {
// A loop never fires more than this many rounds of events in one frame.
constexpr int kMaxEventRounds = 8;
}  // namespace

void Animation::Describe(Fields& fields) {
  fields.Add("m_Clips", m_Clips).Add("m_DefaultClip", m_DefaultClip);
  fields.Add("m_PlayAutomatically", m_PlayAutomatically).Add("m_Speed", m_Speed);
  fields.Add("m_CullingType", m_CullingType);
}

// The list is gathered again only when the hierarchy version changes. Its entries are Refs, tested
// before use, as a renderer may be destroyed meanwhile. An object without renderers counts as
// unseen.
bool Animation::Seen() {
  const uint64_t hierarchy = Object().HierarchyVersion();
  if (!m_RenderersKnown || hierarchy != m_RenderersHierarchy) {
    m_Renderers.clear();
    for (Renderer* renderer : Object().GetComponentsInChildren<Renderer>(true))
      m_Renderers.emplace_back(renderer);
    m_RenderersHierarchy = hierarchy;
    m_RenderersKnown = true;
  }
  return std::any_of(m_Renderers.begin(), m_Renderers.end(),
                     [](const Ref<Renderer>& renderer) { return renderer && renderer->IsVisible(); });
}

void Animation::SampleClip(int index, float time, float weight) {
  // Bindings hold the clips' places: a clip added or replaced has them all found again.
  if (m_Bindings.size() != m_Clips.size()) m_Bindings.assign(m_Clips.size(), {});
  const AnimationClip& clip = m_Clips[static_cast<size_t>(index)];
  clip.Sample(Object(), clip.WrappedTime(time), weight, m_Bindings[static_cast<size_t>(index)]);
}

// A clip of the same name is replaced in its place, so the indices in m_Current and m_Fading stay
// right. The bindings are dropped because they point at the clips and into their path strings.
void Animation::AddClip(AnimationClip clip) {
  m_Bindings.clear();
  int existing = IndexOf(clip.name);
  if (existing >= 0) {
    m_Clips[static_cast<size_t>(existing)] = std::move(clip);
  } else {
    m_Clips.push_back(std::move(clip));
  }
}

int Animation::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < m_Clips.size(); ++i) {
    if (m_Clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  int index = IndexOf(name);
  return index < 0 ? nullptr : &m_Clips[static_cast<size_t>(index)];
}

std::optional<float> Animation::ClipLength(std::string_view name) const {
  const AnimationClip* clip = GetClip(name);
  if (!clip) return std::nullopt;
  return clip->Length();
}

// Starts over even when the clip already plays. Events are fired from -1, because a range leaves
// out its start: from 0, an event at 0 would be missed.
bool Animation::Play(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) return false;
  m_Current = {index, 0};
  m_Fading = {};
  m_FadeLength = 0;
  const AnimationClip& clip = m_Clips[static_cast<size_t>(index)];
  SampleClip(index, 0);
  FireEvents(clip, -1, 0);
  return true;
}

bool Animation::CrossFade(std::string_view name, float fadeSeconds) {
  int index = IndexOf(name);
  if (index < 0) return false;
  if (!IsPlaying() || fadeSeconds <= 0) return Play(name);
  if (m_Current.clip == index) return true;  // already playing: it goes on
  // A fade still in progress is cut short: its incoming clip becomes the outgoing one, and the
  // older clip is dropped.
  m_Fading = m_Current;
  m_Current = {index, 0};
  m_FadeLength = fadeSeconds;
  m_FadeTime = 0;
  FireEvents(m_Clips[static_cast<size_t>(index)], -1, 0);
  return true;
}

void Animation::Stop() {
  m_Current = {};
  m_Fading = {};
  m_FadeLength = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
  return IsPlaying() && m_Clips[static_cast<size_t>(m_Current.clip)].name == name;
}

std::string_view Animation::CurrentClip() const {
  return IsPlaying() ? std::string_view(m_Clips[static_cast<size_t>(m_Current.clip)].name)
                     : std::string_view();
}

void Animation::OnEnable() {
  if (m_PlayAutomatically && !IsPlaying() && !m_DefaultClip.empty()) {
    if (!Play(m_DefaultClip)) LogWarning("{} has no clip \"{}\" to play", Object().Path(), m_DefaultClip);
  }
}

// Finds the events in the stretch of unwrapped time just played. In a 2 second loop with an event
// at 0.5, going from 1.9 to 2.6 covers rounds 0 and 1, and only the event at 2.5 is passed.
void Animation::FireEvents(const AnimationClip& clip, float from, float to) {
  if (clip.events.empty() || from == to) return;
  const float span = clip.Length();
  // Event times along the unwrapped play time: a loop repeats them every span, ping-pong mirrors every
  // other round.
  const bool repeats = (clip.wrap == WrapMode::eLoop || clip.wrap == WrapMode::ePingPong) && span > 0;
  const float lo = std::min(from, to);
  const float hi = std::max(from, to);
  int firstRound = repeats ? static_cast<int>(std::floor(std::max(0.0f, lo) / span)) : 0;
  int lastRound = repeats ? static_cast<int>(std::floor(hi / span)) : 0;
  firstRound = std::max(firstRound, lastRound - kMaxEventRounds);
  Ref<Animation> self(this);
  for (int round = firstRound; round <= lastRound; ++round) {
    for (const ClipEvent& event : clip.events) {
      // Odd ping-pong rounds run backwards: with a span of 2, an event at 0.5 comes again at 2 +
      // 1.5 = 3.5.
      float within = clip.wrap == WrapMode::ePingPong && round % 2 == 1 ? span - event.time : event.time;
      float at = repeats ? static_cast<float>(round) * span + within : event.time;
      // The end counts and the start does not, so an event at 1.0 fires going from 0.9 to 1.0 and
      // not again from 1.0 to 1.1.
      bool passed = from < to ? (from < at && at <= to) : (to <= at && at < from);
      if (!passed) continue;
      bool handled = false;
      for (Component* component : Object().Components()) {
        try {
          if (CallAction(*component, event.action, event.argument)) {
            handled = true;
            break;
          }
        } catch (const std::exception& error) {
          handled = true;
          LogError("Exception in clip event {} of {}: {}", event.action, clip.name, ExceptionText(error));
          break;
        } catch (...) {
          handled = true;
          LogError("Exception in clip event {} of {}", event.action, clip.name);
          break;
        }
      }
      if (!self) return;  // the action destroyed the player
      if (!handled)
        LogWarning("Clip event {} of {} finds no such action on {}", event.action, clip.name,
                   Object().Path());
    }
  }
}

void Animation::Advance(Playing& playing, float delta, bool withEvents) {
  const AnimationClip& clip = m_Clips[static_cast<size_t>(playing.clip)];
  float before = playing.time;
  // Backward play halts at 0. The time is stored before events fire, so that a Play called by an
  // action keeps its reset.
  playing.time = std::max(0.0f, playing.time + delta);
  if (withEvents) FireEvents(clip, before, playing.time);
}

void Animation::OnFrame() {
  if (!IsPlaying()) return;
  const float delta = GetTime().DeltaTime() * m_Speed;
  Ref<Animation> self(this);
  Advance(m_Current, delta, true);
  // An action may have destroyed or stopped this player. It may also have changed the clip, which
  // is therefore looked up only below.
  if (!self || !IsPlaying()) return;
  if (m_Fading.clip >= 0) Advance(m_Fading, delta, false);

  const AnimationClip& clip = m_Clips[static_cast<size_t>(m_Current.clip)];
  m_Culled = m_CullingType == AnimationCulling::eBasedOnRenderers && !Seen();
  float weight = 1;
  if (m_Fading.clip >= 0) {
    // Fades ignore m_Speed, so they finish even when the clip is held at speed 0.
    m_FadeTime += GetTime().DeltaTime();
    weight = m_FadeLength > 0 ? std::min(1.0f, m_FadeTime / m_FadeLength) : 1;
    // The outgoing clip is set in full, then the incoming one is blended over it: 0.1 s into a 0.3
    // s fade, 3 and 6 give 4.
    if (!m_Culled) SampleClip(m_Fading.clip, m_Fading.time);
    if (weight >= 1) m_Fading = {};
  }
  if (!m_Culled) SampleClip(m_Current.clip, m_Current.time, weight);
  // Of the wrap modes only eOnce ends by itself, once any fade is over. Stopping after the
  // sampling leaves its last pose in place.
  if (clip.wrap == WrapMode::eOnce && m_Current.time >= clip.Length() && m_Fading.clip < 0) Stop();
}

TORV_ENGINE_COMPONENT(Animation);

}  // namespace engine
