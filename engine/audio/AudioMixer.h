#pragma once
// A mixer: a tree of groups under "Master", each with a volume in decibels, and named parameters
// exposed for code (SetFloat / GetFloat). A parameter bound to a group's volume takes decibels
// as the usual engine does (0 full, -80 silent), or, when exposed as LinearGain, a 0..1 loudness
// that is turned into decibels (so a volume slider can drive it directly).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  std::string name;
  float volumeDb = 0.0f;
  std::shared_ptr<AudioMixerGroup> parent;

  // Linear gain of this group and all above it.
  float gain() const;
};

class AudioMixer {
 public:
  enum class ParameterMapping { Decibels, LinearGain };
  static constexpr float kMinDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  std::string name;

  static std::shared_ptr<AudioMixer> Create(std::string name);

  std::shared_ptr<AudioMixerGroup> master() const { return groups_.front(); }
  // A group under `parent` (the master group when null).
  std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;

  // Exposes `parameter` as the volume of `group`.
  void ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group,
                    ParameterMapping mapping = ParameterMapping::Decibels);
  // A free parameter that code can store and read back.
  void ExposeParameter(const std::string& parameter, float initialValue);

  // false (and nothing changes) for a parameter that is not exposed.
  bool SetFloat(const std::string& parameter, float value);
  bool GetFloat(const std::string& parameter, float& value) const;
  // Back to the value it had when exposed.
  bool ClearFloat(const std::string& parameter);

  static float DecibelsToLinear(float db);
  static float LinearToDecibels(float gain);

 private:
  struct Parameter {
    float value = 0.0f;
    float initial = 0.0f;
    std::shared_ptr<AudioMixerGroup> group;
    ParameterMapping mapping = ParameterMapping::Decibels;
  };
  void Apply(Parameter& p);
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, Parameter> parameters_;
};

}  // namespace engine
