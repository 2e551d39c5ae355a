/*
 * Synthesises pitched voices and drum hits, adding each note into the caller's stereo buffer from
 * the note's start frame, so overlapping notes sum. Most voices build local oscillators, filters
 * and envelopes, then pass a lambda capturing them to Render, which sizes the buffer, calls it
 * frame by frame, fades the end and pans the result. PadChord runs its own loop instead, because
 * its three copies have separate pans. Nothing but the output buffer outlives a call, and noise
 * seeds come from the start frame, so the same note always renders the same samples.
 */
#include "instruments.h"

namespace ka::sfx {
namespace {

float Seconds(int frames) { return static_cast<float>(frames) / static_cast<float>(kRate); }

/// Calls `sample(t)` for every frame of the note and adds the result, panned.
template <class F>
void Render(Stereo& out, const Note& n, float length, F&& sample) {
  const int frames = Samples(length);
  // Add indexes the buffer without growing it, so the space must exist before the loop starts.
  out.Reserve(n.start + frames);
  const Pan pan(n.pan);
  // The last few milliseconds fade, so a tail that is cut never clicks.
  const int fade = std::min(frames, Samples(0.005f));
  for (int i = 0; i < frames; ++i) {
    // The lambdas advance phases, filters and envelopes as they run, so each frame needs exactly
    // one call, in time order.
    float v = sample(Seconds(i));
    // The gain runs from 1 at the first faded frame to 1/fade at the last. A zero-length note
    // never gets here, so fade is not zero when dividing.
    if (i >= frames - fade) v *= static_cast<float>(frames - i) / static_cast<float>(fade);
    out.Add(n.start + i, v, pan.l, pan.r);
  }
}

/// Ends a plucked note softly once its hold is over.
class Damper {
 public:
  Damper(float held, float tau) : _held(Samples(held)), _coef(std::exp(-1.0f / (tau * static_cast<float>(kRate)))) {}
  float Next() {
    // The gain stays at 1 for the first _held frames, then shrinks by _coef per frame, reaching
    // about 37% after tau seconds.
    if (_i++ >= _held) _v *= _coef;
    return _v;
  }

 private:
  int _i = 0, _held;
  float _coef, _v = 1.0f;
};

}  // namespace

void Pad(Stereo& out, const Note& n) { PadChord(out, {n.midi}, n); }

// Pitches come from `midi`; n.midi is not read here. An empty chord adds only silence but still
// extends the buffer.
void PadChord(Stereo& out, const std::vector<float>& midi, const Note& n) {
  // Three detuned copies of the chord (about ±7 cents), left, centre and right, each through its
  // own gently moving low-pass.
  static constexpr float kDetune[3] = {0.9962f, 1.0f, 1.0041f};
  static constexpr float kSpread[3] = {-0.6f, 0.0f, 0.6f};
  std::vector<Osc> osc;
  // Stored as three copies per chord note, which the m * 3 + v lookup below relies on. The
  // staggered phases keep the saw jumps from lining up at the start.
  for (std::size_t m = 0; m < midi.size(); ++m)
    for (int v = 0; v < 3; ++v) osc.emplace_back(0.31f * static_cast<float>(v) + 0.17f * static_cast<float>(m));
  std::vector<float> hz;
  for (float m : midi) hz.push_back(NoteHz(m));
  Svf lp[3];
  Pan pan[3] = {Pan(n.pan + kSpread[0]), Pan(n.pan + kSpread[1]), Pan(n.pan + kSpread[2])};
  Adsr env(0.35f, 0.6f, 0.75f, 0.5f, n.held);
  // The release adds 0.5 * 5.75 = 2.875 seconds after the hold.
  const int frames = Samples(env.Length());
  out.Reserve(n.start + frames);
  const float gain = n.velocity * 0.16f;
  for (int i = 0; i < frames; ++i) {
    // Set computes a tangent, so the cutoff moves only every 16 frames. Frame 0 must be included:
    // a new Svf has zero coefficients and its low output would stay silent.
    if ((i & 15) == 0) {
      const float t = static_cast<float>(i) / static_cast<float>(kRate);
      const float cutoff = 900.0f + 500.0f * SinCycle(0.15f * t);
      for (auto& f : lp) f.Set(cutoff, 0.7f);
    }
    // Stepped once per frame, outside the copy loop; inside it the envelope would run three times
    // too fast.
    const float e = env.Next() * gain;
    for (int v = 0; v < 3; ++v) {
      float s = 0.0f;
      for (std::size_t m = 0; m < hz.size(); ++m) s += osc[m * 3 + static_cast<std::size_t>(v)].Saw(hz[m] * kDetune[v]);
      out.Add(n.start + i, lp[v].Low(s) * e, pan[v].l, pan[v].r);
    }
  }
}

void Pluck(Stereo& out, const Note& n) {
  const float hz = NoteHz(n.midi);
  Osc osc;
  Svf lp;
  Fall amp(0.16f, 0.002f);
  Damper damper(n.held, 0.05f);
  int k = 0;
  // The extra 0.35 seconds is seven damper time constants, leaving under 0.1% of the level at the
  // cut.
  Render(out, n, n.held + 0.35f, [&](float t) {
    // Updates every eighth frame, starting with the first, as the cutoff falls from 4300 Hz
    // towards 500 Hz.
    if ((k++ & 7) == 0) lp.Set(500.0f + 3800.0f * std::exp(-t / 0.07f), 1.1f);
    return lp.Low(osc.Pulse(hz, 0.3f)) * amp.Next() * damper.Next() * n.velocity * 0.22f;
  });
}

void Bass(Stereo& out, const Note& n) {
  Adsr env(0.004f, 0.18f, 0.65f, 0.05f, n.held);
  const float hz = NoteHz(n.midi);
  Osc saw, sub;
  Svf lp;
  int k = 0;
  Render(out, n, env.Length(), [&](float t) {
    if ((k++ & 7) == 0) lp.Set(260.0f + 1100.0f * std::exp(-t / 0.06f), 1.3f);
    const float s = lp.Low(saw.Saw(hz)) * 0.55f + sub.Sine(hz) * 0.75f;
    // Clipping comes before the envelope, so the amount of saturation does not change as the note
    // fades or with velocity.
    return SoftClip(s * 1.3f) * env.Next() * n.velocity * 0.42f;
  });
}

void Lead(Stereo& out, const Note& n) {
  Adsr env(0.012f, 0.25f, 0.7f, 0.12f, n.held);
  const float hz = NoteHz(n.midi);
  Osc sq, tri, lfo;
  Svf lp;
  lp.Set(2600.0f, 0.8f);
  Render(out, n, env.Length(), [&](float t) {
    // Zero until 0.18 s and full at 0.43 s, where the pitch swings by 0.6%, about 10 cents each
    // way.
    const float depth = std::clamp((t - 0.18f) / 0.25f, 0.0f, 1.0f) * 0.006f;  // vibrato creeps in
    const float f = hz * (1.0f + depth * lfo.Sine(5.5f));
    const float s = sq.Pulse(f, 0.5f) * 0.45f + tri.Triangle(f) * 0.8f;
    return lp.Low(s) * env.Next() * n.velocity * 0.2f;
  });
}

void Marimba(Stereo& out, const Note& n) {
  const float hz = NoteHz(n.midi);
  Osc car, mod, hi;
  Fall index(0.025f, 0.0001f), body(0.28f), strike(0.012f, 0.0005f);
  Render(out, n, 1.3f, [&](float) {
    // The modulator shifts only the phase being read, not the carrier's accumulator, so the pitch
    // cannot drift. SinCycle accepts the out-of-range phases this produces.
    const float fm = SinCycle(car.Step(hz) + 0.35f * index.Next() * SinCycle(mod.Step(hz * 4.0f)));
    return (fm * body.Next() + hi.Sine(hz * 10.0f) * strike.Next() * 0.25f) * n.velocity * 0.33f;
  });
}

void EPiano(Stereo& out, const Note& n) {
  const float hz = NoteHz(n.midi);
  Osc car, mod, tine;
  Fall index(0.12f, 0.0001f), amp(1.1f, 0.002f), ping(0.03f);
  Damper damper(n.held, 0.25f);
  Render(out, n, n.held + 1.0f, [&](float) {
    // The modulation depth sinks from about 0.32 to 0.064 cycles but never to zero, so some
    // overtones last as long as the note.
    const float fm = SinCycle(car.Step(hz) + (0.064f + 0.255f * index.Next()) * SinCycle(mod.Step(hz)));
    const float bell = tine.Sine(hz * 14.0f) * ping.Next() * 0.12f;
    return (fm + bell) * amp.Next() * damper.Next() * n.velocity * 0.2f;
  });
}

void Bell(Stereo& out, const Note& n) {
  // Partials of a struck metal bar, the upper ones dying first.
  static constexpr float kRatio[4] = {1.0f, 2.76f, 5.40f, 8.93f};
  static constexpr float kGain[4] = {1.0f, 0.5f, 0.25f, 0.12f};
  const float hz = NoteHz(n.midi);
  Osc osc[4];
  Fall fall[4] = {Fall(0.55f, 0.0008f), Fall(0.35f, 0.0008f), Fall(0.16f, 0.0008f), Fall(0.08f, 0.0008f)};
  // A hold below 2.5 seconds has no effect; the partials ring out by their own falls.
  Render(out, n, std::max(n.held, 2.5f), [&](float) {
    float s = 0.0f;
    for (int p = 0; p < 4; ++p) s += osc[p].Sine(hz * kRatio[p]) * kGain[p] * fall[p].Next();
    return s * n.velocity * 0.28f;
  });
}

void Brass(Stereo& out, const Note& n) {
  Adsr env(0.03f, 0.3f, 0.8f, 0.25f, n.held);
  const float hz = NoteHz(n.midi);
  Osc a, b;
  Svf lp;
  int k = 0;
  Render(out, n, env.Length(), [&](float t) {
    // The cutoff opens from 1300 Hz to roughly 3575 Hz in 80 ms, then sinks back slowly.
    if ((k++ & 7) == 0) lp.Set(1300.0f + 2600.0f * std::min(1.0f, t / 0.08f) * std::exp(-t / 0.6f), 0.9f);
    return lp.Low(a.Saw(hz) + b.Saw(hz * 1.005f)) * env.Next() * n.velocity * 0.16f;
  });
}

void Coin(Stereo& out, const Note& n) {
  const float hz = NoteHz(n.midi);
  Osc osc;
  Svf lp;
  lp.Set(5000.0f, 0.7f);
  // With a ten-second time constant this is practically just a 2 ms attack; the damper ends the
  // note.
  Fall attack(10.0f, 0.002f);
  Damper damper(n.held, 0.09f);
  Render(out, n, n.held + 0.4f, [&](float) {
    return lp.Low(osc.Pulse(hz, 0.25f)) * attack.Next() * damper.Next() * n.velocity * 0.25f;
  });
}

// ---- Drums -------------------------------------------------------------------------------------

void Kick(Stereo& out, const Note& n) {
  Osc osc;
  // Seeding by start frame gives hits at different positions different noise while keeping renders
  // repeatable.
  Noise noise(0x1234567u + static_cast<std::uint32_t>(n.start));
  Svf click;
  click.Set(3000.0f, 0.8f);
  Fall body(0.16f, 0.0015f), tick(0.004f, 0.0003f);
  Render(out, n, 0.7f, [&](float t) {
    const float hz = 48.0f + 110.0f * std::exp(-t / 0.028f);
    const float s = osc.Sine(hz) * body.Next() + click.Band(noise()) * tick.Next() * 0.5f;
    // Here the clip follows the envelopes, so the loud start is squashed more than the tail.
    return SoftClip(s * 1.6f) * n.velocity * 0.7f;
  });
}

void Snare(Stereo& out, const Note& n) {
  Osc tone;
  Noise noise(0xBEEF01u + static_cast<std::uint32_t>(n.start));
  Svf bp, hp;
  bp.Set(1900.0f, 0.7f);
  hp.Set(600.0f, 0.7f);
  Fall body(0.05f), rattle(0.085f);
  Render(out, n, 0.4f, [&](float t) {
    const float s = tone.Sine(185.0f + 40.0f * std::exp(-t / 0.02f)) * body.Next() * 0.6f +
                    hp.High(bp.Band(noise()) * 1.5f) * rattle.Next();
    return s * n.velocity * 0.45f;
  });
}

void Clap(Stereo& out, const Note& n) {
  Noise noise(0xC1A9u + static_cast<std::uint32_t>(n.start));
  Svf bp;
  bp.Set(1300.0f, 1.2f);
  Render(out, n, 0.5f, [&](float t) {
    // Three quick hands, then the room.
    float env = 0.0f;
    // The hands start at 0, 11 and 22 ms. Taking the maximum instead of the sum keeps overlapping
    // bursts from exceeding full level.
    for (int h = 0; h < 3; ++h) {
      const float u = t - 0.011f * static_cast<float>(h);
      if (u >= 0.0f) env = std::max(env, Decay(u, 0.008f, 0.0005f));
    }
    // Starts with the third hand at 60% level and overtakes its faster decay about 4 ms later.
    if (t > 0.022f) env = std::max(env, Decay(t - 0.022f, 0.11f, 0.002f) * 0.6f);
    return bp.Band(noise()) * env * n.velocity * 0.7f;
  });
}

void HatClosed(Stereo& out, const Note& n) {
  Noise noise(0x4A7u + static_cast<std::uint32_t>(n.start));
  Svf hp;
  hp.Set(7500.0f, 0.9f);
  Fall env(0.018f, 0.0005f);
  Render(out, n, 0.08f, [&](float) { return hp.High(noise()) * env.Next() * n.velocity * 0.22f; });
}

void HatOpen(Stereo& out, const Note& n) {
  Noise noise(0x0FE7u + static_cast<std::uint32_t>(n.start));
  Svf hp;
  hp.Set(7000.0f, 0.8f);
  Fall env(0.12f);
  Render(out, n, 0.5f, [&](float) { return hp.High(noise()) * env.Next() * n.velocity * 0.16f; });
}

void Shaker(Stereo& out, const Note& n) {
  Noise noise(0x5A4Eu + static_cast<std::uint32_t>(n.start));
  Svf bp;
  bp.Set(6000.0f, 1.5f);
  // The fall already runs during the 12 ms attack, so the peak is near e^(-12/25), about 0.62,
  // rather than 1.
  Fall env(0.025f, 0.012f);
  Render(out, n, 0.09f, [&](float) { return bp.Band(noise()) * env.Next() * n.velocity * 0.3f; });
}

void Crash(Stereo& out, const Note& n) {
  Noise noise(0xC4A5u + static_cast<std::uint32_t>(n.start));
  Svf hp, lp;
  hp.Set(4500.0f, 0.7f);
  lp.Set(12000.0f, 0.7f);
  Fall env(0.55f, 0.002f);
  // Four time constants long, so about 2% of the level remains for Render's closing fade.
  Render(out, n, 2.2f, [&](float) { return lp.Low(hp.High(noise())) * env.Next() * n.velocity * 0.2f; });
}

void Riser(Stereo& out, const Note& n) {
  Noise noise(0x7153u + static_cast<std::uint32_t>(n.start));
  Svf bp;
  int k = 0;
  Render(out, n, n.held, [&](float t) {
    // Runs from 0 towards 1 over the hold. Halfway, the level is a quarter and the centre 2150 Hz.
    // A zero hold renders no frames, so the division is never reached.
    const float x = t / n.held;
    if ((k++ & 15) == 0) bp.Set(400.0f + 7000.0f * x * x, 1.4f);
    return bp.Band(noise()) * x * x * n.velocity * 0.35f;
  });
}

}  // namespace ka::sfx
