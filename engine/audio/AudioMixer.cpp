/*
 * Keeps a tree of volume groups and a table of named parameters that can drive them. A write to a
 * parameter is clamped, stored and then passed by Apply to its group as decibels. Nothing is
 * cached on the way out: gain works through the parents at each call, so a change higher up takes
 * effect at once.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

// 20 dB gives 10 and -20 dB gives 0.1. The lowest level is cut to exact silence, where the formula
// would still leave 0.0001.
float AudioMixer::DecibelsToLinear(float db) {
  if (db <= kMinDb) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDecibels(float gain) {
  // 0.0001 is exactly -80 dB, and returning here also keeps zero and negative gains away from the
  // logarithm.
  if (gain <= 0.0001f) return kMinDb;
  return Mathf::Clamp(20.0f * std::log10(gain), kMinDb, kMaxDb);
}

float AudioMixerGroup::gain() const {
  const float own = AudioMixer::DecibelsToLinear(volumeDb);
  // Gains multiply up the tree: -20 dB under a parent at -20 dB gives 0.01. A loop among the
  // parents would never end.
  return parent ? own * parent->gain() : own;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  auto m = std::make_shared<AudioMixer>();
  m->name = std::move(name);
  auto master = std::make_shared<AudioMixerGroup>();
  master->name = "Master";
  // Must be the first group, since master() returns the front of the list.
  m->groups_.push_back(master);
  return m;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& groupName,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
  auto g = std::make_shared<AudioMixerGroup>();
  g->name = groupName;
  g->parent = parent ? std::move(parent) : master();
  groups_.push_back(g);
  return g;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& groupName) const {
  for (const auto& g : groups_)
    if (g->name == groupName) return g;
  return nullptr;
}

void AudioMixer::Apply(Parameter& p) {
  if (!p.group) return;
  p.group->volumeDb =
      p.mapping == ParameterMapping::LinearGain ? LinearToDecibels(p.value) : Mathf::Clamp(p.value, kMinDb, kMaxDb);
}

void AudioMixer::ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group,
                              ParameterMapping mapping) {
  Parameter p;
  p.group = std::move(group);
  p.mapping = mapping;
  const float db = p.group ? p.group->volumeDb : 0.0f;
  // Takes over the volume the group has now, so exposing changes nothing audible: a group at -20
  // dB reads 0.1 as LinearGain.
  p.value = p.initial = mapping == ParameterMapping::LinearGain ? DecibelsToLinear(db) : db;
  parameters_[parameter] = p;
}

void AudioMixer::ExposeParameter(const std::string& parameter, float initialValue) {
  Parameter p;
  p.value = p.initial = initialValue;
  parameters_[parameter] = p;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) {
    Debug::LogWarning("AudioMixer '" + name + "': no exposed parameter '" + parameter + "'");
    return false;
  }
  Parameter& p = it->second;
  // Clamped before storing so that GetFloat reports what is in effect; a LinearGain value may go
  // up to 10. Free parameters have no group and keep any value.
  if (p.group) {
    value = p.mapping == ParameterMapping::LinearGain ? Mathf::Clamp(value, 0.0f, DecibelsToLinear(kMaxDb))
                                                      : Mathf::Clamp(value, kMinDb, kMaxDb);
  }
  p.value = value;
  Apply(p);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  value = it->second.value;
  return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  it->second.value = it->second.initial;
  Apply(it->second);
  return true;
}

}  // namespace engine
