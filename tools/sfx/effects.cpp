#include "effects.h"

#include "instruments.h"

namespace ka::sfx {
namespace {

float Seconds(int frames) { return static_cast<float>(frames) / static_cast<float>(kRate); }

/// Fills a mono sound from `sample(t)`.
template <class F>
Stereo Synth(float length, F&& sample) {
  Stereo out(Samples(length));
  for (int i = 0; i < out.frames(); ++i) {
    const float v = sample(Seconds(i));
    out.l[static_cast<std::size_t>(i)] = v;
    out.r[static_cast<std::size_t>(i)] = v;
  }
  return out;
}

/// Adds a short room to a sound, so it sits in the same space as the music.
void Room(Stereo& dry, float send, float tail) {
  Stereo wet = dry;
  Reverb(0.7f, 0.4f).Process(wet, tail);
  dry.Mix(wet, send);
}

/// Levels a sound and ends it by `maxSeconds` at the latest: effect players are few and a sound
/// holds its player until it ends, so tails stay short (the last stretch fades out).
Stereo Finish(Stereo s, float peak, float maxSeconds) {
  Master(s, 1.2f, peak * 0.9f);  // a little headroom for the music underneath
  TrimTail(s, -54.0f);
  if (s.frames() > Samples(maxSeconds)) {
    s.l.resize(static_cast<std::size_t>(Samples(maxSeconds)));
    s.r.resize(static_cast<std::size_t>(Samples(maxSeconds)));
  }
  FadeEdges(s, 0.0005f, std::min(0.25f, 0.3f * static_cast<float>(s.frames()) / static_cast<float>(kRate)));
  return s;
}

}  // namespace

// A soft, round "pop": a quick downward chirp with a breath of air on the attack.
Stereo ButtonClick() {
  Osc a, b;
  Noise noise(0xC11Cu);
  Svf hp;
  hp.Set(4000.0f, 0.7f);
  Fall body(0.022f, 0.0008f), ring(0.008f, 0.0008f), air(0.002f, 0.0002f);
  return Finish(Synth(0.12f, [&](float t) {
    const float hz = 620.0f + 900.0f * std::exp(-t / 0.012f);
    return a.Sine(hz) * body.Next() + b.Sine(hz * 2.01f) * ring.Next() * 0.3f + hp.High(noise()) * air.Next() * 0.15f;
  }), 0.7f, 0.12f);
}

// A foot on a ball: a low thump, the slap of leather and the ring of the rubber.
Stereo KickBall() {
  Osc thump, pock, pock2;
  Noise noise(0xB411u);
  Svf lp;
  lp.Set(1800.0f, 0.7f);
  Fall body(0.075f, 0.001f), slap(0.012f, 0.0003f), ring(0.018f, 0.0005f), ring2(0.01f, 0.0005f);
  return Finish(Synth(0.3f, [&](float t) {
    const float s = thump.Sine(65.0f + 180.0f * std::exp(-t / 0.022f)) * body.Next() +
                    lp.Low(noise()) * slap.Next() * 0.8f + pock.Sine(740.0f) * ring.Next() * 0.35f +
                    pock2.Sine(1110.0f) * ring2.Next() * 0.15f;
    return SoftClip(s * 1.5f);
  }), 0.9f, 0.3f);
}

// A cartoon "bonk": a falling square tone over a crunch and a sub hit.
Stereo HitEnemy() {
  Osc bonk, sub;
  Noise noise(0x417Eu);
  Svf lp, bp;
  bp.Set(2200.0f, 0.8f);
  Fall tone(0.13f, 0.001f), crunch(0.035f, 0.0005f), low(0.12f, 0.001f);
  int k = 0;
  return Finish(Synth(0.45f, [&](float t) {
    if ((k++ & 7) == 0) lp.Set(900.0f + 2400.0f * std::exp(-t / 0.1f), 1.0f);
    const float s = lp.Low(bonk.Pulse(110.0f + 520.0f * std::exp(-t / 0.07f), 0.5f)) * tone.Next() * 0.5f +
                    bp.Band(noise()) * crunch.Next() * 0.9f +
                    sub.Sine(70.0f + 60.0f * std::exp(-t / 0.03f)) * low.Next() * 0.8f;
    return SoftClip(s * 2.0f);
  }), 0.9f, 0.45f);
}

// A heart lost: a soft body thud under a falling "uh-oh" (E5 then a drooping B4), hollow and
// wobbly so it reads as a setback, not as a hit the player scored.
Stereo LoseHeart() {
  Osc thud, voice, voice2, wobble;
  Svf lp;
  lp.Set(2600.0f, 0.9f);
  Fall body(0.06f, 0.0008f);
  return Finish(Synth(0.55f, [&](float t) {
    const bool second = t >= 0.13f;
    // Each syllable swells in and dies away; the second one sags a semitone as it goes.
    const float start = second ? 0.13f : 0.0f;
    const float local = t - start;
    const float env = Decay(local, second ? 0.16f : 0.06f, 0.006f) * (second ? 1.0f : 0.8f);
    const float sag = second ? -1.0f * std::min(1.0f, local / 0.3f) : 0.0f;
    const float vibrato = second ? 0.25f * wobble.Sine(7.0f) : 0.0f;
    const float hz = NoteHz((second ? 71.0f : 76.0f) + sag + vibrato);
    const float tone = lp.Low(voice.Triangle(hz) * 0.8f + voice2.Pulse(hz, 0.3f) * 0.25f) * env;
    const float s = tone + thud.Sine(55.0f + 90.0f * std::exp(-t / 0.025f)) * body.Next() * 0.7f;
    return SoftClip(s * 1.4f);
  }), 0.85f, 0.55f);
}

// A rising glockenspiel arpeggio (E6 G6 C7) with a few glints of sparkle.
Stereo CollectStar() {
  Stereo s(Samples(1.2f));
  const float notes[3] = {88.0f, 91.0f, 96.0f};
  for (int i = 0; i < 3; ++i)
    Bell(s, Note{Samples(0.055f * static_cast<float>(i)), notes[i], 0.6f, 0.8f + 0.1f * static_cast<float>(i), 0.0f});
  Noise pick(0x57A2u);
  for (int g = 0; g < 6; ++g) {
    const float at = 0.08f + 0.05f * static_cast<float>(g);
    const float hz = 3500.0f + 2500.0f * (pick() * 0.5f + 0.5f);
    Osc osc;
    Fall env(0.02f, 0.0005f);
    const int start = Samples(at);
    for (int i = 0; i < Samples(0.12f); ++i) {
      const float v = osc.Sine(hz) * env.Next() * 0.06f * (1.0f - 0.12f * static_cast<float>(g));
      s.l[static_cast<std::size_t>(start + i)] += v;
      s.r[static_cast<std::size_t>(start + i)] += v;
    }
  }
  Room(s, 0.5f, 0.4f);
  return Finish(std::move(s), 0.85f, 0.9f);
}

// The classic coin: B5 then a ringing E6, bright and short enough to repeat quickly.
Stereo MissionClaim() {
  Stereo s(Samples(0.5f));
  Coin(s, Note{0, 83.0f, 0.06f, 0.9f, 0.0f});
  Coin(s, Note{Samples(0.06f), 88.0f, 0.12f, 1.0f, 0.0f});
  Bell(s, Note{Samples(0.06f), 100.0f, 0.3f, 0.2f, 0.0f});
  return Finish(std::move(s), 0.85f, 0.4f);
}

// A short brass fanfare: G4 C5 E5 leading into a ringing C major chord with bells and a crash.
Stereo MissionComplete() {
  Stereo s(Samples(2.6f));
  const float step = 0.12f;
  const float lead[3] = {67.0f, 72.0f, 76.0f};
  for (int i = 0; i < 3; ++i) Brass(s, Note{Samples(step * static_cast<float>(i)), lead[i], step * 0.9f, 0.85f, 0.0f});
  const int hit = Samples(step * 3.0f);
  for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) Brass(s, Note{hit, m, 0.95f, 0.8f, 0.0f});
  Bass(s, Note{hit, 48.0f, 0.9f, 0.9f, 0.0f});
  Kick(s, Note{hit, 0.0f, 0.1f, 0.8f, 0.0f});
  Crash(s, Note{hit, 0.0f, 0.1f, 0.6f, 0.0f});
  const float bells[4] = {84.0f, 88.0f, 91.0f, 96.0f};
  for (int i = 0; i < 4; ++i)
    Bell(s, Note{hit + Samples(0.06f * static_cast<float>(i)), bells[i], 0.5f, 0.55f, 0.0f});
  Room(s, 0.45f, 0.8f);
  return Finish(std::move(s), 0.9f, 2.2f);
}

}  // namespace ka::sfx
