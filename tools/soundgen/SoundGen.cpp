// Synthesises the kit's sounds (menu and gameplay music loops, splash and the short effects) as
// 16-bit mono PCM WAVE files at 22050 Hz. The output is fully deterministic, so rebuilding never
// changes the files.
//
//   gc_soundgen <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

using Buffer = std::vector<float>;

Buffer Silence(double seconds) { return Buffer(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f); }

// Frequency of a note counted in semitones from A4 (440 Hz).
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

enum class Wave { Sine, Triangle, Square, Saw };

double Oscillator(Wave wave, double phase) {
  const double t = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTau * t);
    case Wave::Triangle:
      return 4.0 * std::fabs(t - 0.5) - 1.0;
    case Wave::Square:
      return t < 0.5 ? 1.0 : -1.0;
    case Wave::Saw:
      return 2.0 * t - 1.0;
  }
  return 0.0;
}

// Attack, then an exponential decay towards silence; `release` fades the last moments to zero so
// that a note never clicks when it ends.
struct Envelope {
  double attack = 0.005;
  double decay = 0.3;  // time constant of the decay, seconds
  double release = 0.02;
  double At(double t, double length) const {
    if (t < 0.0 || t >= length) return 0.0;
    double a = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    if (const double left = length - t; left < release) a *= left / release;
    return a;
  }
};

struct Tone {
  double start;         // seconds
  double length;        // seconds
  double frequency;     // Hz at the start
  double endFrequency;  // Hz at the end (a glide when different)
  double gain;
  Wave wave = Wave::Sine;
  Envelope envelope{};
};

// A tone running past the end of the buffer is shortened, so that its release still ends in silence.
void Add(Buffer& out, Tone tone) {
  tone.length = std::min(tone.length, static_cast<double>(out.size()) / kRate - tone.start);
  if (tone.length <= 0.0) return;
  const auto first = static_cast<std::size_t>(std::lround(tone.start * kRate));
  const auto count = static_cast<std::size_t>(std::lround(tone.length * kRate));
  double phase = 0.0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = tone.frequency + (tone.endFrequency - tone.frequency) * (t / tone.length);
    phase += f / kRate;
    out[first + i] += static_cast<float>(tone.gain * tone.envelope.At(t, tone.length) * Oscillator(tone.wave, phase));
  }
}

void AddNote(Buffer& out, double start, double length, double frequency, double gain, Wave wave, Envelope env = {}) {
  Add(out, {start, length, frequency, frequency, gain, wave, env});
}

// Deterministic white noise (a small linear congruential generator).
void AddNoise(Buffer& out, double start, double length, double gain, Envelope env, std::uint32_t seed) {
  const auto first = static_cast<std::size_t>(std::lround(start * kRate));
  const auto count = static_cast<std::size_t>(std::lround(length * kRate));
  std::uint32_t state = seed;
  float previous = 0.0f;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    const float bright = white - previous;  // a first difference tilts it towards a hi-hat's hiss
    previous = white;
    out[first + i] += static_cast<float>(gain * env.At(static_cast<double>(i) / kRate, length)) * bright;
  }
}

void Normalize(Buffer& b, float peak) {
  float max = 0.0f;
  for (float s : b) max = std::max(max, std::fabs(s));
  if (max <= 0.0f) return;
  for (float& s : b) s *= peak / max;
}

// ----------------------------------------------------------------------------- the sounds

Buffer ButtonPress() {
  Buffer b = Silence(0.07);
  Add(b, {0.0, 0.07, 1400.0, 700.0, 1.0, Wave::Sine, {0.002, 0.018, 0.01}});
  Normalize(b, 0.7f);
  return b;
}

Buffer CountDown() {
  Buffer b = Silence(0.16);
  AddNote(b, 0.0, 0.16, Note(12), 0.8, Wave::Sine, {0.004, 0.08, 0.03});
  AddNote(b, 0.0, 0.16, Note(24), 0.15, Wave::Square, {0.004, 0.04, 0.03});
  Normalize(b, 0.75f);
  return b;
}

Buffer LevelComplete() {
  Buffer b = Silence(1.2);
  const int arpeggio[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) AddNote(b, 0.11 * i, 0.3, Note(arpeggio[i]), 0.6, Wave::Triangle, {0.005, 0.15, 0.05});
  for (int n : {3, 7, 10, 15}) AddNote(b, 0.44, 0.76, Note(n), 0.35, Wave::Triangle, {0.01, 0.35, 0.2});
  AddNote(b, 0.44, 0.76, Note(27), 0.12, Wave::Sine, {0.01, 0.2, 0.2});
  Normalize(b, 0.8f);
  return b;
}

// The simulated in-game audio ad: a short, bright jingle, twice.
Buffer AudioAd() {
  Buffer b = Silence(3.0);
  const int tune[] = {7, 12, 16, 19, 16, 12, 14, 19};
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 8; ++i)
      AddNote(b, round * 1.4 + 0.16 * i, 0.22, Note(tune[i]), 0.5, Wave::Square, {0.005, 0.12, 0.04});
  Normalize(b, 0.7f);
  return b;
}

Buffer LevelFailed() {
  Buffer b = Silence(1.3);
  const int fall[] = {-2, -3, -4};  // G4 F#4 F4, then a long sagging E4
  for (int i = 0; i < 3; ++i) AddNote(b, 0.25 * i, 0.24, Note(fall[i]), 0.6, Wave::Saw, {0.01, 0.2, 0.04});
  Add(b, {0.75, 0.55, Note(-5), Note(-6), 0.6, Wave::Saw, {0.01, 0.3, 0.15}});
  Add(b, {0.75, 0.55, Note(-17), Note(-18), 0.4, Wave::Triangle, {0.01, 0.3, 0.15}});
  Normalize(b, 0.7f);
  return b;
}

Buffer VirtualItemPurchase() {
  Buffer b = Silence(0.5);
  AddNote(b, 0.0, 0.08, Note(14), 0.5, Wave::Square, {0.002, 0.06, 0.01});   // B5
  AddNote(b, 0.08, 0.42, Note(19), 0.5, Wave::Square, {0.002, 0.12, 0.08});  // E6
  AddNote(b, 0.08, 0.42, Note(31), 0.15, Wave::Sine, {0.002, 0.1, 0.08});
  Normalize(b, 0.6f);
  return b;
}

Buffer GameSplash() {
  Buffer b = Silence(1.8);
  // A rising swell into a bright major chord.
  for (int n : {-9, -5, -2, 3}) AddNote(b, 0.0, 1.8, Note(n), 0.3, Wave::Triangle, {0.6, 0.8, 0.4});
  Add(b, {0.0, 0.6, Note(-21), Note(-9), 0.35, Wave::Sine, {0.05, 0.6, 0.1}});
  for (int i = 0; i < 6; ++i) AddNote(b, 0.6 + 0.07 * i, 0.5, Note(15 + 2 * i), 0.1, Wave::Sine, {0.003, 0.12, 0.1});
  Normalize(b, 0.75f);
  return b;
}

// Both loops: 120 beats per minute, four bars of four beats, 8 seconds. Every note ends inside the
// loop, so the end joins the start without a click.
constexpr double kBeat = 0.5;
constexpr double kLoopSeconds = 16 * kBeat;

Buffer MenusMusic() {
  Buffer b = Silence(kLoopSeconds);
  // C, A minor, F, G: a slow arpeggio over a soft bass.
  const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
  for (int bar = 0; bar < 4; ++bar) {
    const double barStart = bar * 4 * kBeat;
    AddNote(b, barStart, 4 * kBeat - 0.02, Note(chords[bar][0] - 12), 0.35, Wave::Sine, {0.05, 1.2, 0.2});
    for (int step = 0; step < 8; ++step) {
      const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      const int octave = step >= 4 ? 12 : 0;
      AddNote(b, barStart + step * kBeat / 2, kBeat * 0.9, Note(chords[bar][pattern[step]] + 12 + octave), 0.18,
              Wave::Triangle, {0.01, 0.25, 0.05});
    }
  }
  Normalize(b, 0.6f);
  return b;
}

Buffer GamePlayMusic() {
  Buffer b = Silence(kLoopSeconds);
  // A minor, F, C, G with a driving bass, a pulse lead, kick and hi-hat.
  const int roots[4] = {-24, -28, -21, -26};
  const int lead[16] = {0, 3, 7, 3, -4, 0, 5, 0, -9, -5, 3, -5, -2, 2, 5, 2};
  for (int bar = 0; bar < 4; ++bar) {
    const double barStart = bar * 4 * kBeat;
    for (int step = 0; step < 8; ++step)
      AddNote(b, barStart + step * kBeat / 2, kBeat / 2 - 0.01, Note(roots[bar] + (step % 2 ? 12 : 0)), 0.3, Wave::Saw,
              {0.004, 0.12, 0.02});
    for (int beat = 0; beat < 4; ++beat) {
      const double t = barStart + beat * kBeat;
      Add(b, {t, 0.18, 150.0, 45.0, 0.7, Wave::Sine, {0.002, 0.08, 0.03}});  // kick
      AddNoise(b, t + kBeat / 2, 0.06, 0.25, {0.001, 0.02, 0.01}, 17u + static_cast<std::uint32_t>(bar * 4 + beat));
      AddNote(b, t, kBeat * 0.8, Note(lead[bar * 4 + beat]), 0.14, Wave::Square, {0.005, 0.2, 0.05});
    }
  }
  Normalize(b, 0.6f);
  return b;
}

// ----------------------------------------------------------------------------- WAVE output

void PutU32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

std::string Wav(const Buffer& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  PutU32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  PutU32(s, 16);
  PutU16(s, 1);  // PCM
  PutU16(s, 1);  // mono
  PutU32(s, kRate);
  PutU32(s, kRate * 2);  // bytes per second
  PutU16(s, 2);          // block align
  PutU16(s, 16);         // bits per sample
  s += "data";
  PutU32(s, dataBytes);
  for (float v : samples) {
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    PutU16(s, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return s;
}

// Temporary file and rename, so that a reader never sees half a file.
bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gc_soundgen <output folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::cerr << "gc_soundgen: cannot create " << folder << ": " << ec.message() << "\n";
    return 1;
  }
  const std::pair<const char*, std::function<Buffer()>> sounds[] = {
      {"GameSplash", GameSplash},       {"MenusMusic", MenusMusic},
      {"GamePlayMusic", GamePlayMusic}, {"LevelComplete", LevelComplete},
      {"LevelFailed", LevelFailed},     {"ButtonPress", ButtonPress},
      {"CountDown", CountDown},         {"VirtualItemPurchase", VirtualItemPurchase},
      {"AudioAd", AudioAd},
  };
  for (const auto& [name, make] : sounds) {
    const auto file = folder / (std::string(name) + ".wav");
    if (!WriteFile(file, Wav(make()))) {
      std::cerr << "gc_soundgen: cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
