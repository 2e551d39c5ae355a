// Building blocks of the sound synthesiser: oscillators, envelopes, filters, effects, buffers.
// Everything is deterministic (the noise has a fixed seed), so a build always makes the same files.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ka::sfx {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2.0f * kPi;

inline int Samples(float seconds) { return static_cast<int>(std::lround(seconds * static_cast<float>(kRate))); }
/// Equal temperament, A4 = MIDI 69 = 440 Hz.
inline float NoteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// ---- Buffers -----------------------------------------------------------------------------------

/// Stereo float audio; grows when something is written past its end.
struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(int frames = 0) : l(static_cast<std::size_t>(frames)), r(static_cast<std::size_t>(frames)) {}
  int frames() const { return static_cast<int>(l.size()); }
  void Reserve(int frames) {
    if (frames > this->frames()) {
      l.resize(static_cast<std::size_t>(frames));
      r.resize(static_cast<std::size_t>(frames));
    }
  }
  /// Adds a mono sample at `frame` with constant-power pan (-1 left, 0 centre, 1 right).
  void Add(int frame, float v, float panL, float panR) {
    l[static_cast<std::size_t>(frame)] += v * panL;
    r[static_cast<std::size_t>(frame)] += v * panR;
  }
  void Mix(const Stereo& other, float gain = 1.0f, int offset = 0) {
    Reserve(offset + other.frames());
    for (int i = 0; i < other.frames(); ++i) {
      l[static_cast<std::size_t>(offset + i)] += other.l[static_cast<std::size_t>(i)] * gain;
      r[static_cast<std::size_t>(offset + i)] += other.r[static_cast<std::size_t>(i)] * gain;
    }
  }
  float Peak() const {
    float p = 0.0f;
    for (std::size_t i = 0; i < l.size(); ++i) p = std::max({p, std::fabs(l[i]), std::fabs(r[i])});
    return p;
  }
  void Scale(float g) {
    for (auto& v : l) v *= g;
    for (auto& v : r) v *= g;
  }
};

struct Pan {
  float l, r;
  explicit Pan(float pan = 0.0f) {
    const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
    l = std::cos(a);
    r = std::sin(a);
  }
};

// ---- Sources -----------------------------------------------------------------------------------

/// White noise from a fixed-seed xorshift: the same samples every build.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x9E3779B9u) : _s(seed ? seed : 1u) {}
  float operator()() {
    _s ^= _s << 13;
    _s ^= _s >> 17;
    _s ^= _s << 5;
    return static_cast<float>(_s) * (2.0f / 4294967295.0f) - 1.0f;
  }

 private:
  std::uint32_t _s;
};

/// sin(2π·phase) for any phase, by a degree-9 polynomial on the folded quarter wave (error below
/// 4e-6, far under 16-bit noise) — libm's sinf is the synthesiser's hot spot otherwise.
inline float SinCycle(float phase) {
  float p = phase - std::floor(phase + 0.5f);  // [-0.5, 0.5)
  if (p > 0.25f) p = 0.5f - p;
  else if (p < -0.25f) p = -0.5f - p;
  const float x = p * kTau;
  const float x2 = x * x;
  return x * (1.0f + x2 * (-1.0f / 6.0f + x2 * (1.0f / 120.0f + x2 * (-1.0f / 5040.0f + x2 * (1.0f / 362880.0f)))));
}

/// Band-limited step correction for saw and pulse waves (polyBLEP).
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

/// A phase accumulator with the classic waveforms.
class Osc {
 public:
  explicit Osc(float phase = 0.0f) : _p(phase) {}
  /// Advances by `hz` and returns the phase before the step.
  float Step(float hz) {
    const float p = _p;
    _dt = hz / static_cast<float>(kRate);
    _p += _dt;
    _p -= std::floor(_p);
    return p;
  }
  float Sine(float hz) { return SinCycle(Step(hz)); }
  float Triangle(float hz) {
    const float p = Step(hz);
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
  }
  float Saw(float hz) {
    const float p = Step(hz);
    return 2.0f * p - 1.0f - PolyBlep(p, _dt);
  }
  float Pulse(float hz, float width = 0.5f) {
    const float p = Step(hz);
    float q = p + (1.0f - width);
    q -= std::floor(q);
    // Less the mean, so narrow pulses carry no DC (a thump at the start and a lopsided wave).
    return (p < width ? 1.0f : -1.0f) + PolyBlep(p, _dt) - PolyBlep(q, _dt) - (2.0f * width - 1.0f);
  }

 private:
  float _p = 0.0f;
  float _dt = 0.0f;
};

// ---- Envelopes ---------------------------------------------------------------------------------

/// ADSR stepped once per frame: linear attack, then exponential decay towards the sustain level,
/// and an exponential release once the note has been held for `held` seconds.
class Adsr {
 public:
  Adsr(float attack, float decay, float sustain, float release, float held)
      : _attack(std::max(1, Samples(attack))), _held(Samples(held)), _sustain(sustain),
        _decay(Coef(decay)), _release(Coef(release)), _releaseSeconds(release), _heldSeconds(held) {}
  float Next() {
    if (_i >= _held) _v *= _release;
    else if (_i < _attack) _v = static_cast<float>(_i + 1) / static_cast<float>(_attack);
    else _v = _sustain + (_v - _sustain) * _decay;
    ++_i;
    return _v;
  }
  /// Seconds after which the note is inaudible (-50 dB).
  float Length() const { return _heldSeconds + _releaseSeconds * 5.75f; }

 private:
  static float Coef(float tau) { return std::exp(-1.0f / (tau * static_cast<float>(kRate))); }
  int _i = 0, _attack, _held;
  float _sustain, _decay, _release, _releaseSeconds, _heldSeconds;
  float _v = 0.0f;
};

/// Exponential fall with time constant `tau` after a short linear attack, stepped per frame.
class Fall {
 public:
  explicit Fall(float tau, float attack = 0.001f)
      : _attack(std::max(1, Samples(attack))), _coef(std::exp(-1.0f / (tau * static_cast<float>(kRate)))) {}
  float Next() {
    const float v = _i < _attack ? _v * static_cast<float>(_i) / static_cast<float>(_attack) : _v;
    ++_i;
    _v *= _coef;
    return v;
  }

 private:
  int _i = 0, _attack;
  float _coef, _v = 1.0f;
};

/// The same fall as a function of time, for the few places that need it at arbitrary times.
inline float Decay(float t, float tau, float attack = 0.001f) {
  const float a = t < attack ? t / attack : 1.0f;
  return a * std::exp(-t / tau);
}

// ---- Filters -----------------------------------------------------------------------------------

/// Zero-delay state-variable filter (Zavalishin): low, band and high outputs at once.
class Svf {
 public:
  void Set(float cutoffHz, float q) {
    cutoffHz = std::clamp(cutoffHz, 20.0f, 0.45f * static_cast<float>(kRate));
    const float g = std::tan(kPi * cutoffHz / static_cast<float>(kRate));
    _k = 1.0f / q;
    _a1 = 1.0f / (1.0f + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
  }
  void Process(float x) {
    const float v3 = x - _ic2;
    const float v1 = _a1 * _ic1 + _a2 * v3;
    const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0f * v1 - _ic1;
    _ic2 = 2.0f * v2 - _ic2;
    low = v2;
    band = v1;
    high = x - _k * v1 - v2;
  }
  float Low(float x) { Process(x); return low; }
  float Band(float x) { Process(x); return band; }
  float High(float x) { Process(x); return high; }

  float low = 0.0f, band = 0.0f, high = 0.0f;

 private:
  float _k = 1.0f, _a1 = 0.0f, _a2 = 0.0f, _a3 = 0.0f, _ic1 = 0.0f, _ic2 = 0.0f;
};

/// One-pole low-pass, for smoothing and damping.
class OnePole {
 public:
  explicit OnePole(float cutoffHz = 1000.0f) { Set(cutoffHz); }
  void Set(float cutoffHz) { _a = 1.0f - std::exp(-kTau * cutoffHz / static_cast<float>(kRate)); }
  float operator()(float x) { return _z += _a * (x - _z); }

 private:
  float _a = 0.0f, _z = 0.0f;
};

// ---- Effects -----------------------------------------------------------------------------------

/// A Schroeder–Moorer plate in the Freeverb layout: eight damped combs and four all-passes per
/// side, the right side slightly longer for width.
class Reverb {
 public:
  Reverb(float room = 0.82f, float damp = 0.3f) {
    static constexpr int kComb[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAll[4] = {556, 441, 341, 225};
    for (int side = 0; side < 2; ++side) {
      for (int i = 0; i < 8; ++i) _comb[side][i].Init(kComb[i] + side * 23, room, damp);
      for (int i = 0; i < 4; ++i) _all[side][i].Init(kAll[i] + side * 23);
    }
  }
  /// Replaces `bus` by its reverberated signal (wet only), tail included.
  void Process(Stereo& bus, float tailSeconds) {
    bus.Reserve(bus.frames() + Samples(tailSeconds));
    for (int i = 0; i < bus.frames(); ++i) {
      const float in = (bus.l[static_cast<std::size_t>(i)] + bus.r[static_cast<std::size_t>(i)]) * 0.015f;
      for (int side = 0; side < 2; ++side) {
        float out = 0.0f;
        for (auto& c : _comb[side]) out += c(in);
        for (auto& a : _all[side]) out = a(out);
        (side == 0 ? bus.l : bus.r)[static_cast<std::size_t>(i)] = out;
      }
    }
  }

 private:
  struct Comb {
    std::vector<float> buf;
    std::size_t i = 0;
    float store = 0.0f, feedback = 0.0f, damp = 0.0f;
    void Init(int n, float fb, float d) {
      buf.assign(static_cast<std::size_t>(n), 0.0f);
      feedback = fb;
      damp = d;
    }
    float operator()(float x) {
      const float y = buf[i];
      store = y * (1.0f - damp) + store * damp;
      buf[i] = x + store * feedback;
      if (++i == buf.size()) i = 0;
      return y;
    }
  };
  struct AllPass {
    std::vector<float> buf;
    std::size_t i = 0;
    void Init(int n) { buf.assign(static_cast<std::size_t>(n), 0.0f); }
    float operator()(float x) {
      const float b = buf[i];
      buf[i] = x + b * 0.5f;
      if (++i == buf.size()) i = 0;
      return b - x;
    }
  };
  Comb _comb[2][8];
  AllPass _all[2][4];
};

/// Ping-pong echo: the left echo feeds the right one and back, each repeat a little darker.
inline void PingPong(Stereo& bus, float delaySeconds, float feedback, float tailSeconds) {
  const int d = Samples(delaySeconds);
  bus.Reserve(bus.frames() + Samples(tailSeconds));
  std::vector<float> dl(static_cast<std::size_t>(d), 0.0f), dr(static_cast<std::size_t>(d), 0.0f);
  OnePole darkL(3500.0f), darkR(3500.0f);
  std::size_t k = 0;
  for (int i = 0; i < bus.frames(); ++i) {
    const auto n = static_cast<std::size_t>(i);
    const float inL = bus.l[n], inR = bus.r[n];
    const float outL = dl[k], outR = dr[k];
    dl[k] = darkL((inL + inR) * 0.5f + outR * feedback);
    dr[k] = darkR(outL * feedback);
    if (++k == dl.size()) k = 0;
    bus.l[n] = outL;
    bus.r[n] = outR;
  }
}

/// Gentle saturation that keeps quiet parts linear and rounds off peaks (a rational tanh).
inline float SoftClip(float x) {
  if (x <= -3.0f) return -1.0f;
  if (x >= 3.0f) return 1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

/// Scales to `peak`, passing through a soft clip first so a few loud transients do not decide
/// the level of the whole piece.
inline void Master(Stereo& bus, float drive, float peak) {
  // A 15 Hz high-pass first: no DC or sub-sonic drift reaches the speaker.
  for (auto* ch : {&bus.l, &bus.r}) {
    const float a = std::exp(-kTau * 15.0f / static_cast<float>(kRate));
    float x1 = 0.0f, y1 = 0.0f;
    for (auto& v : *ch) {
      const float y = a * (y1 + v - x1);
      x1 = v;
      v = y1 = y;
    }
  }
  const float p = bus.Peak();
  if (p <= 0.0f) return;
  const float pre = drive / p;
  for (auto* ch : {&bus.l, &bus.r})
    for (auto& v : *ch) v = SoftClip(v * pre);
  const float q = bus.Peak();
  if (q > 0.0f) bus.Scale(peak / q);
}

/// Cuts the silent end off a sound: everything after the last sample above `floorDb` under its peak.
inline void TrimTail(Stereo& bus, float floorDb) {
  const float floor = bus.Peak() * DbToGain(floorDb);
  int end = bus.frames();
  while (end > 0 && std::fabs(bus.l[static_cast<std::size_t>(end - 1)]) < floor &&
         std::fabs(bus.r[static_cast<std::size_t>(end - 1)]) < floor)
    --end;
  bus.l.resize(static_cast<std::size_t>(end));
  bus.r.resize(static_cast<std::size_t>(end));
}

/// Short fades at both ends so a clip never starts or stops with a click.
inline void FadeEdges(Stereo& bus, float inSeconds, float outSeconds) {
  const int fi = std::min(Samples(inSeconds), bus.frames());
  const int fo = std::min(Samples(outSeconds), bus.frames());
  for (int i = 0; i < fi; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fi);
    bus.l[static_cast<std::size_t>(i)] *= g;
    bus.r[static_cast<std::size_t>(i)] *= g;
  }
  for (int i = 0; i < fo; ++i) {
    const auto n = static_cast<std::size_t>(bus.frames() - 1 - i);
    const float g = static_cast<float>(i) / static_cast<float>(fo);
    bus.l[n] *= g;
    bus.r[n] *= g;
  }
}

}  // namespace ka::sfx
