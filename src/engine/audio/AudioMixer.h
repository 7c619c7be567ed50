#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

// A named setting of every group's volume on a mixer ("Normal", "MuteMusic").
class AudioMixerSnapshot {
 public:
  const std::string& Name() const { return m_Name; }
  AudioMixer& Mixer() const { return *m_Mixer; }
  // Blends the mixer's groups from where they are now to this snapshot's volumes, linearly in decibels, over
  // the given seconds of unscaled time; 0 or less switches at once.
  void TransitionTo(float seconds);

 private:
  friend class AudioMixer;
  AudioMixer* m_Mixer = nullptr;
  std::string m_Name;
  std::vector<float> m_VolumesDb;  // one a group, in the mixer's group order
};

// Where sources send their sound: a tree of named groups ("Master" at the root) whose volumes multiply down
// the tree, and the snapshots that set them. Mixers are made in code or read from a small XML file,
// registered by name, and found by the sources that name them:
//
//   <Mixer name="Main">
//     <Group name="Music"/> <Group name="Effects"/>
//     <Snapshot name="Normal"/>
//     <Snapshot name="MuteMusic"><Volume group="Music" db="-80"/></Snapshot>
//   </Mixer>
//
// A snapshot leaves every group it does not name at 0 dB. The first snapshot is in force from the start.
class AudioMixer {
 public:
  static constexpr float kSilentDb = -80;

  explicit AudioMixer(std::string name);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& Name() const { return m_Name; }
  // Adds a group under a parent (the master group when empty); throws std::invalid_argument on a duplicate
  // name or an unknown parent.
  void AddGroup(const std::string& name, const std::string& parent = "");
  // Adds (or returns) a snapshot; `Set` gives its volumes.
  AudioMixerSnapshot& AddSnapshot(const std::string& name);
  void Set(AudioMixerSnapshot& snapshot, std::string_view group, float volumeDb);

  AudioMixerSnapshot* FindSnapshot(std::string_view name);
  bool HasGroup(std::string_view name) const { return GroupIndex(name) >= 0; }
  // A group's own volume now, in decibels (not including its parents).
  float GroupVolumeDb(std::string_view group) const;
  // What a source sending to the group is multiplied by: the group's and its parents' volumes, 0 to 1.
  float Gain(std::string_view group) const;
  // The snapshot the mixer is at or blending towards, null before any.
  const AudioMixerSnapshot* Target() const { return m_Target; }

  // Reads a mixer file; throws std::invalid_argument naming the problem.
  static std::unique_ptr<AudioMixer> FromXml(std::string_view text);

  // The registry. Registering a mixer of a name already known replaces it.
  static AudioMixer& Register(std::unique_ptr<AudioMixer> mixer);
  static AudioMixer* Find(std::string_view name);
  static void ClearAll();
  // Moves every blend on to this unscaled time; sources call it each frame, and a repeat is harmless.
  static void AdvanceAll(float unscaledNow);

 private:
  friend class AudioMixerSnapshot;
  struct Group {
    std::string name;
    int parent = -1;
    float fromDb = 0;
  };
  int GroupIndex(std::string_view name) const;
  float Blend() const;
  float VolumeDbAt(int group) const;
  void StartTransition(const AudioMixerSnapshot& snapshot, float seconds);
  void Advance(float now);

  std::string m_Name;
  std::vector<Group> m_Groups;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> m_Snapshots;
  const AudioMixerSnapshot* m_Target = nullptr;
  float m_Now = 0;
  float m_Start = 0;
  float m_Duration = 0;
};

}  // namespace engine
