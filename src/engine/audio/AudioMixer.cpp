/*
 * Keeps mixers by name and works out how loud each group is at the current time. A snapshot holds
 * one decibel value per group, at the same index as the group itself; a transition stores the
 * present volumes as the starting point and blends from them to the target snapshot. Gain then
 * turns the blended values into factors and multiplies them up to the root. Time comes in through
 * AdvanceAll, so a blend stands still until that is called.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "base/Parse.h"

namespace engine {
namespace {

std::vector<std::unique_ptr<AudioMixer>>& Registry() {
  static std::vector<std::unique_ptr<AudioMixer>> mixers;
  return mixers;
}

float DbToGain(float db) {
  // The floor is cut to a true 0, as the formula would still give 0.0001 at -80 dB.
  if (db <= AudioMixer::kSilentDb) return 0;
  return std::pow(10.0f, db / 20.0f);
}

}  // namespace

void AudioMixerSnapshot::TransitionTo(float seconds) {
  m_Mixer->StartTransition(*this, seconds);
}

AudioMixer::AudioMixer(std::string name) : m_Name(std::move(name)) {
  // The root sits at index 0, which stands for an empty group name, and its parent of -1 ends the
  // walk in Gain.
  m_Groups.push_back({"Master", -1, 0});
}

int AudioMixer::GroupIndex(std::string_view name) const {
  for (size_t i = 0; i < m_Groups.size(); ++i)
    if (m_Groups[i].name == name) return static_cast<int>(i);
  return -1;
}

void AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
  if (name.empty() || GroupIndex(name) >= 0)
    throw std::invalid_argument(fmt::format("mixer {}: group \"{}\" is empty or given twice", m_Name, name));
  // A parent has to exist before its child, so parent indices always point backwards and the tree
  // can have no cycle.
  int parentIndex = parent.empty() ? 0 : GroupIndex(parent);
  if (parentIndex < 0) throw std::invalid_argument(fmt::format("mixer {}: no group \"{}\"", m_Name, parent));
  m_Groups.push_back({name, parentIndex, 0});
  // Snapshots made earlier get a 0 dB entry for the new group, or their indices would no longer
  // match the groups.
  for (auto& snapshot : m_Snapshots)
    snapshot->m_VolumesDb.push_back(0);
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(const std::string& name) {
  if (AudioMixerSnapshot* found = FindSnapshot(name)) return *found;
  auto snapshot = std::make_unique<AudioMixerSnapshot>();
  snapshot->m_Mixer = this;
  snapshot->m_Name = name;
  snapshot->m_VolumesDb.assign(m_Groups.size(), 0);
  m_Snapshots.push_back(std::move(snapshot));
  // The first snapshot becomes the target with a duration of 0, which Blend reports as complete,
  // so it applies without a transition.
  if (!m_Target) m_Target = m_Snapshots.back().get();
  return *m_Snapshots.back();
}

void AudioMixer::Set(AudioMixerSnapshot& snapshot, std::string_view group, float volumeDb) {
  int index = GroupIndex(group);
  // A snapshot of another mixer is refused too, since its volumes are indexed by that mixer's
  // groups.
  if (index < 0 || &snapshot.Mixer() != this)
    throw std::invalid_argument(fmt::format("mixer {}: no group \"{}\"", m_Name, group));
  snapshot.m_VolumesDb[index] = std::clamp(volumeDb, kSilentDb, 20.0f);
  if (m_Target == &snapshot && m_Duration <= 0) m_Groups[index].fromDb = snapshot.m_VolumesDb[index];
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) {
  for (auto& snapshot : m_Snapshots)
    if (snapshot->m_Name == name) return snapshot.get();
  return nullptr;
}

float AudioMixer::Blend() const {
  if (m_Duration <= 0) return 1;
  return std::clamp((m_Now - m_Start) / m_Duration, 0.0f, 1.0f);
}

float AudioMixer::VolumeDbAt(int group) const {
  float from = m_Groups[group].fromDb;
  if (!m_Target) return from;
  float to = m_Target->m_VolumesDb[group];
  // From 0 to -80 dB over 2 seconds, the volume after 1 second is -40 dB, a gain of 0.01.
  return from + (to - from) * Blend();
}

float AudioMixer::GroupVolumeDb(std::string_view group) const {
  int index = GroupIndex(group);
  return index < 0 ? 0 : VolumeDbAt(index);
}

float AudioMixer::Gain(std::string_view group) const {
  int index = group.empty() ? 0 : GroupIndex(group);
  // An unknown group leaves the sound unchanged instead of silencing it.
  if (index < 0) return 1;
  float gain = 1;
  // A group at -20 dB under a master at -20 dB gives 0.1 * 0.1 = 0.01; one silent ancestor makes
  // the result 0.
  for (; index >= 0; index = m_Groups[index].parent)
    gain *= DbToGain(VolumeDbAt(index));
  return gain;
}

void AudioMixer::StartTransition(const AudioMixerSnapshot& snapshot, float seconds) {
  // This must run before the target, start and duration change, because VolumeDbAt reads all
  // three. A blend interrupted at -40 dB thus goes on from -40 dB without a jump.
  for (size_t i = 0; i < m_Groups.size(); ++i)
    m_Groups[i].fromDb = VolumeDbAt(static_cast<int>(i));
  m_Target = &snapshot;
  m_Start = m_Now;
  m_Duration = std::max(seconds, 0.0f);
}

void AudioMixer::Advance(float now) {
  // Time never runs backwards here, so an older or repeated value changes nothing.
  m_Now = std::max(m_Now, now);
}

std::unique_ptr<AudioMixer> AudioMixer::FromXml(std::string_view text) {
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) throw std::invalid_argument(fmt::format("mixer file: {}", parsed.description()));
  pugi::xml_node root = document.child("Mixer");
  std::string name = root.attribute("name").as_string();
  if (!root || name.empty()) throw std::invalid_argument("mixer file: no <Mixer name=...>");
  auto mixer = std::make_unique<AudioMixer>(name);
  // All groups are added before any snapshot is read, so a snapshot may stand above the groups it
  // names. Among the groups themselves, a parent must come before its children.
  for (pugi::xml_node group : root.children("Group"))
    mixer->AddGroup(group.attribute("name").as_string(), group.attribute("parent").as_string());
  for (pugi::xml_node node : root.children("Snapshot")) {
    std::string snapshotName = node.attribute("name").as_string();
    if (snapshotName.empty()) throw std::invalid_argument("mixer file: a snapshot without a name");
    AudioMixerSnapshot& snapshot = mixer->AddSnapshot(snapshotName);
    for (pugi::xml_node volume : node.children("Volume")) {
      auto db = base::ParseNumber<float>(volume.attribute("db").as_string());
      if (!db) throw std::invalid_argument(fmt::format("mixer file: snapshot {}: bad volume", snapshotName));
      mixer->Set(snapshot, volume.attribute("group").as_string(), *db);
    }
  }
  for (pugi::xml_node child : root.children())
    if (std::string_view(child.name()) != "Group" && std::string_view(child.name()) != "Snapshot")
      throw std::invalid_argument(fmt::format("mixer file: unknown element <{}>", child.name()));
  return mixer;
}

AudioMixer& AudioMixer::Register(std::unique_ptr<AudioMixer> mixer) {
  auto& mixers = Registry();
  for (auto& known : mixers)
    if (known->Name() == mixer->Name()) {
      // The old mixer is destroyed here together with its snapshots, so pointers to either must be
      // looked up again by name.
      known = std::move(mixer);
      return *known;
    }
  mixers.push_back(std::move(mixer));
  return *mixers.back();
}

AudioMixer* AudioMixer::Find(std::string_view name) {
  for (auto& mixer : Registry())
    if (mixer->Name() == name) return mixer.get();
  return nullptr;
}

void AudioMixer::ClearAll() {
  Registry().clear();
}

void AudioMixer::AdvanceAll(float unscaledNow) {
  for (auto& mixer : Registry())
    mixer->Advance(unscaledNow);
}

}  // namespace engine
