/*
 * Turns two songs, written as chord lists, short melody strings and bar-by-bar drum rules, into
 * finished stereo buffers. Each track function parses its text, registers named parts on an
 * Arrangement, then loops over the bars adding events; no sound is rendered until Mixdown at the
 * end. Mixdown renders the parts one after another, brings each to its target loudness, dips the
 * ducked ones under the recorded kicks, and adds echo, reverb and mastering. Parts have to be
 * added before notes are played on them, because notes find their part by name.
 */
#include "music.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "instruments.h"

namespace ka::sfx {
namespace {

using Instrument = void (*)(Stereo&, const Note&);

// ---- Harmony and notation ----------------------------------------------------------------------

/// "C#5" -> 73. Octave 4 holds middle C (60).
float Midi(const std::string& name) {
  // Indexed by letter from A, while octave numbers turn over at C: A4 is 12 * 5 + 9 = 69, and B3
  // (59) sits just below C4 (60). The name must start with a capital A to G.
  static constexpr int kPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int pc = kPitch[name[0] - 'A'];
  std::size_t i = 1;
  if (i < name.size() && name[i] == '#') ++pc, ++i;
  else if (i < name.size() && name[i] == 'b') --pc, ++i;
  // The rest of the name must be a number, since std::stoi throws when it finds no digits.
  const int octave = std::stoi(name.substr(i));
  // An accidental may carry the pitch over an octave edge without special handling: Cb4 has pc -1
  // and gives 60 - 1 = 59, the same as B3.
  return static_cast<float>(12 * (octave + 1) + pc);
}

struct Chord {
  int root = 0;  // pitch class
  bool minor = false;
  /// Chord tones (root, third, fifth) as pitch classes.
  int Tone(int degree) const { return (root + (degree == 0 ? 0 : degree == 1 ? (minor ? 3 : 4) : 7)) % 12; }
  /// The chord tones inside [low, low + 12), lowest first: a close voicing.
  std::vector<float> Voicing(int low) const {
    std::vector<float> v;
    for (int d = 0; d < 3; ++d) {
      // In C++ the remainder of a negative number is negative, so 12 is added and the remainder
      // taken again to get an offset of 0 to 11. For C major with low = 64, pitch class 0 gives
      // -64 % 12 = -4, then 8, so 72; E gives 64 and G gives 67.
      int m = low + ((Tone(d) - low) % 12 + 12) % 12;
      v.push_back(static_cast<float>(m));
    }
    // The wrap leaves the tones in root, third, fifth order (72, 64, 67 above). ArpBar and the
    // second track's arpeggio index the result as a rising run, so they need it sorted.
    std::sort(v.begin(), v.end());
    return v;
  }
  // Same wrap as in Voicing, for the root alone: with low = 36, C gives 36 and A gives 45.
  float Bass(int low) const { return static_cast<float>(low + ((root - low) % 12 + 12) % 12); }
};

/// "Am" "F#" "Bb"
Chord ParseChord(const std::string& name) {
  Chord c;
  // The appended "0" supplies the octave that Midi requires, and % 12 removes it again. "Bb"
  // becomes "Bb0", 12 + 10 = 22, so the root is 10. For a one-letter name, name[1] reads the
  // string's terminating null, which is neither accidental.
  c.root = static_cast<int>(Midi(name.substr(0, name[1] == '#' || name[1] == 'b' ? 2 : 1) + "0")) % 12;
  c.minor = name.back() == 'm';
  return c;
}

std::vector<Chord> Chords(const std::string& list) {
  std::vector<Chord> out;
  std::istringstream in(list);
  for (std::string c; in >> c;) out.push_back(ParseChord(c));
  return out;
}

/// A melody line: "E5:.5 G5:.5 C6:1 -:1" (note or rest, length in beats).
struct Phrase {
  struct Item {
    float beat, midi, beats;
  };
  // Rests leave no item here; they show up only as a gap between one item's end and the next
  // item's beat.
  std::vector<Item> items;
  // Doubles as the write position while parsing: the next note starts at the length so far.
  float length = 0.0f;
};

Phrase ParsePhrase(const std::string& text) {
  Phrase p;
  std::istringstream in(text);
  for (std::string token; in >> token;) {
    const auto colon = token.find(':');
    const float beats = std::stof(token.substr(colon + 1));
    const std::string note = token.substr(0, colon);
    // Stored before the length grows, so "E5:.5 G5:.5 C6:1" puts its notes at beats 0, 0.5 and 1.
    if (note != "-") p.items.push_back({p.length, Midi(note), beats});
    p.length += beats;
  }
  return p;
}

// ---- Arrangement -------------------------------------------------------------------------------

/// The parts of a piece and the notes they play, placed by bar and beat. Notes are only written
/// down while the piece is arranged; Mixdown renders one part at a time, so memory stays small.
class Arrangement {
 public:
  // The tail is in seconds, not beats. 32 bars at 120 BPM are 128 beats of 0.5 s, so a 4 s tail
  // makes 68 s in all.
  Arrangement(float bpm, int bars, float tail) : _beat(60.0f / bpm), _frames(Samples(Seconds(bars * 4.0f) + tail)) {}

  float Seconds(float beats) const { return beats * _beat; }
  int Frame(float beats) const { return Samples(Seconds(beats)); }

  /// `levelDb`: loudness the part is brought to (RMS of its sounding stretches); `reverb`, `echo`:
  /// sends; `ducked`: the part pumps with the kick.
  void AddPart(const std::string& name, float levelDb, float reverb, float echo, bool ducked) {
    _parts.push_back(Part{name, levelDb, reverb, echo, ducked, {}});
  }

  /// Plays one note at bar + beat for `beats`.
  void Play(const std::string& part, Instrument instrument, float bar, float beat, float midi, float beats,
            float velocity, float pan = 0.0f) {
    // The beat may run past 4, which lets a phrase spanning several bars be placed from its first
    // bar: bar 4, beat 5 is beat 21 of the piece, 10.5 s at 120 BPM.
    const int at = Frame(bar * 4.0f + beat);
    Find(part).events.push_back(Event{instrument, {midi}, Seconds(beats), velocity, pan, at});
    // Kicks are recognised by their function, not by the part's name, so a kick on any part drives
    // the ducking. Velocity is not recorded, so soft and loud kicks duck equally.
    if (instrument == &Kick) _kicks.push_back(at);
  }
  /// A whole chord on the pad.
  void PlayChord(const std::string& part, float bar, const std::vector<float>& midi, float beats, float velocity) {
    // The null instrument is the mark by which Render sends the event to PadChord with all its
    // tones.
    Find(part).events.push_back(Event{nullptr, midi, Seconds(beats), velocity, 0.0f, Frame(bar * 4.0f)});
  }
  void PlayPhrase(const std::string& part, Instrument instrument, float bar, const Phrase& phrase,
                  float transpose = 0.0f, float velocity = 0.9f, float legato = 0.92f) {
    for (const auto& it : phrase.items) {
      // Notes on the beat speak a little louder: a touch of phrasing.
      const float accent = std::fmod(it.beat, 1.0f) == 0.0f ? 1.0f : 0.9f;
      // Legato shortens only the sounding time, not the spacing: a one-beat note is held for 0.92
      // of a beat and the next still starts on time. The exact test for whole beats works because
      // the phrases use lengths in halves, which floats hold exactly.
      Play(part, instrument, bar, it.beat, it.midi + transpose, it.beats * legato, velocity * accent);
    }
  }

  Stereo Mixdown() {
    Stereo dry(_frames), verb(_frames), echo(_frames);
    const std::vector<float> duck = DuckCurve();
    for (const Part& p : _parts) {
      Stereo bus = Render(p);
      const float rms = ActiveRms(bus);
      // A part without audible notes has no loudness to scale from; skipping it avoids a division
      // by zero.
      if (rms <= 0.0f) continue;
      // The gain depends on the whole part, so velocities mainly set the balance between notes of
      // the same part. Adding loud notes to a part turns its other notes down. The level is
      // measured before ducking, so the dips come off the target level rather than being
      // compensated.
      const float g = DbToGain(p.levelDb) / rms;
      // The duck curve holds exactly _frames values, while a bus may be longer if a note rings
      // past the end; the second bound keeps the index inside the curve.
      if (p.ducked)
        for (int i = 0; i < bus.frames() && i < _frames; ++i) {
          bus.l[static_cast<std::size_t>(i)] *= duck[static_cast<std::size_t>(i)];
          bus.r[static_cast<std::size_t>(i)] *= duck[static_cast<std::size_t>(i)];
        }
      dry.Mix(bus, g);
      // Both sends take the bus after its gain and ducking, so they follow the part's level in the
      // mix.
      if (p.reverb > 0.0f) verb.Mix(bus, g * p.reverb);
      if (p.echo > 0.0f) echo.Mix(bus, g * p.echo);
    }
    // The delay time is three quarters of a beat, 0.375 s at 120 BPM, so it follows the tempo.
    PingPong(echo, Seconds(0.75f), 0.38f, 0.0f);
    // Has to come after the echo is made and before the reverb runs, so that the repeats get
    // reverb too.
    verb.Mix(echo, 0.3f);
    Reverb(0.84f, 0.35f).Process(verb, 0.0f);
    // Measured once, before either return is mixed in, so the echo does not raise the reference
    // for the reverb. A silent return is skipped, as it would divide by zero.
    const float dryRms = ActiveRms(dry);
    // Returns sit a fixed distance under the dry mix, whatever the parts sent.
    if (const float e = ActiveRms(echo); e > 0.0f) dry.Mix(echo, dryRms * DbToGain(-15.0f) / e);
    if (const float v = ActiveRms(verb); v > 0.0f) dry.Mix(verb, dryRms * DbToGain(-11.0f) / v);
    // Fixes the length before the fade, so that the fade falls on the real end of the track and
    // not on a part cut off afterwards.
    dry.l.resize(static_cast<std::size_t>(_frames));
    dry.r.resize(static_cast<std::size_t>(_frames));
    // Mastered a few dB under the effects, so at equal mixer settings the effects sit on top.
    Master(dry, 1.35f, 0.7f);
    FadeEdges(dry, 0.002f, 1.2f);
    return dry;
  }

 private:
  // One note or pad chord, already converted from bars and beats: held is in seconds and frame
  // counts from the start of the piece.
  struct Event {
    Instrument instrument;  // null: a pad chord
    std::vector<float> midi;
    float held, velocity, pan;
    int frame;
  };
  struct Part {
    std::string name;
    float levelDb, reverb, echo;
    bool ducked;
    std::vector<Event> events;
  };

  Part& Find(const std::string& name) {
    for (Part& p : _parts)
      if (p.name == name) return p;
    // A name that matches no part falls back to the first one added, so at least one part must
    // exist before anything is played.
    return _parts.front();
  }

  /// Every distinct note is rendered once and copied wherever it repeats: oscillators start at
  /// phase 0 and the noise has a fixed seed, so a repeat would come out sample for sample the same.
  Stereo Render(const Part& part) const {
    Stereo bus(_frames);
    // The keys point into part.events, which stays unchanged during the call. The cache lasts for
    // one part only, so its notes are freed before the next part is rendered.
    std::vector<std::pair<const Event*, Stereo>> done;
    for (const Event& e : part.events) {
      // Looked up afresh for each event and not kept, because emplace_back may move the stored
      // notes to new memory.
      const Stereo* note = nullptr;
      // The start frame is left out of the comparison, as it only decides where the copy goes.
      // Held time, velocity and pan must match exactly because they are part of the rendered
      // sound.
      for (const auto& [key, rendered] : done)
        if (key->instrument == e.instrument && key->midi == e.midi && key->held == e.held &&
            key->velocity == e.velocity && key->pan == e.pan) {
          note = &rendered;
          break;
        }
      if (!note) {
        Stereo out;
        // Rendered from frame 0, so the same copy can be mixed in at any event's frame.
        if (e.instrument) e.instrument(out, Note{0, e.midi.front(), e.held, e.velocity, e.pan});
        else PadChord(out, e.midi, Note{0, 0.0f, e.held, e.velocity, 0.0f});
        done.emplace_back(&e, std::move(out));
        note = &done.back().second;
      }
      bus.Mix(*note, 1.0f, e.frame);
    }
    return bus;
  }

  /// Loudness of the sounding parts of a bus: the power of its 50 ms windows above -60 dB.
  static float ActiveRms(const Stereo& s) {
    // Windows do not overlap, and a remainder shorter than 50 ms at the end is ignored.
    const int w = Samples(0.05f);
    double sum = 0.0;
    long count = 0;
    for (int start = 0; start + w <= s.frames(); start += w) {
      double e = 0.0;
      for (int i = start; i < start + w; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Averages the power of both sides. The sum is kept in double, since small squares would
        // lose precision in a float total.
        e += 0.5 * (static_cast<double>(s.l[n]) * s.l[n] + static_cast<double>(s.r[n]) * s.r[n]);
      }
      e /= w;
      // The limit is on power: a window steady at 0.1 has power 0.01 and counts, one at 0.0005 has
      // 0.00000025 and does not. Leaving out the gaps lets a crash heard a few times be levelled
      // by its own sound instead of by the silence around it.
      if (e > 1e-6) {
        sum += e;
        ++count;
      }
    }
    return count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
  }

  /// The sidechain: every kick dips the ducked parts and lets them swell back.
  std::vector<float> DuckCurve() const {
    std::vector<float> g(static_cast<std::size_t>(_frames), 1.0f);
    const int len = Samples(0.3f);
    for (int k : _kicks)
      for (int i = 0; i < len && k + i < _frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        // Falls over 4 ms to avoid a click, then recovers exponentially. The gain is 1 at the
        // kick, about 0.57 after 4 ms, 0.83 after 90 ms and 0.98 when the curve ends at 0.3 s.
        const float dip = 1.0f - 0.45f * std::min(1.0f, t / 0.004f) * std::exp(-t / 0.09f);
        auto& v = g[static_cast<std::size_t>(k + i)];
        // Where two kicks overlap, the deeper dip wins; multiplying them would push the parts down
        // further than a single kick does.
        v = std::min(v, dip);
      }
    return g;
  }

  // Must stay declared before _frames: members are initialised in declaration order, and the
  // constructor computes _frames through Seconds, which reads _beat.
  float _beat;
  int _frames;
  std::vector<Part> _parts;
  std::vector<int> _kicks;
};

// ---- Shared patterns ---------------------------------------------------------------------------

void PadBar(Arrangement& a, float bar, const Chord& c, float velocity, int low = 55, float beats = 4.0f) {
  a.PlayChord("pad", bar, c.Voicing(low), beats, velocity);
}

/// Sixteenth-note arpeggio over the chord: up through two octaves and back.
void ArpBar(Arrangement& a, float bar, const Chord& c, float velocity, int low = 64) {
  std::vector<float> tones = c.Voicing(low);
  for (float m : c.Voicing(low + 12)) tones.push_back(m);
  // Indices into the six tones, three from each octave. C major from 64 gives 64, 67, 72, 76, 79,
  // 84, and the pattern reaches the top note twice a bar.
  static constexpr int kOrder[16] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 5, 4, 2};
  for (int s = 0; s < 16; ++s) {
    const float accent = s % 4 == 0 ? 1.0f : (s % 2 == 0 ? 0.8f : 0.65f);
    const float pan = (s % 2 == 0 ? -0.35f : 0.35f);
    a.Play("arp", &Pluck, bar, 0.25f * static_cast<float>(s), tones[static_cast<std::size_t>(kOrder[s])], 0.2f,
           velocity * accent, pan);
  }
}

// Four sixteenth snares filling one beat, rising in velocity from 0.55 to 0.91.
void FillBeat(Arrangement& a, float bar, float fromBeat) {
  for (int s = 0; s < 4; ++s)
    a.Play("snare", &Snare, bar, fromBeat + 0.25f * static_cast<float>(s), 0.0f, 0.1f, 0.55f + 0.12f * static_cast<float>(s));
}

}  // namespace

// ---- Track 1 -----------------------------------------------------------------------------------

Stereo BackgroundMusic1() {
  constexpr int kBars = 32;
  Arrangement a(120.0f, kBars, 4.0f);
  a.AddPart("pad", -23.0f, 0.5f, 0.0f, true);
  a.AddPart("arp", -24.0f, 0.25f, 0.45f, true);
  a.AddPart("bass", -17.0f, 0.0f, 0.0f, true);
  a.AddPart("lead", -17.0f, 0.35f, 0.3f, false);
  a.AddPart("bell", -25.0f, 0.6f, 0.4f, false);
  a.AddPart("kick", -16.0f, 0.0f, 0.0f, false);
  a.AddPart("snare", -20.0f, 0.25f, 0.0f, false);
  a.AddPart("hats", -27.0f, 0.05f, 0.0f, false);
  a.AddPart("fx", -26.0f, 0.4f, 0.0f, false);

  // One chord per bar, looked up by bar number, so the list must cover kBars: 4 + 8 + 8 + 4 + 8 =
  // 32. The bar tests in the loop repeat these section borders and must change along with them.
  const std::vector<Chord> chords = Chords(
      "C G Am F "                  // intro
      "C G Am F C G Am F "         // verse
      "F G Em Am Dm G C C "        // chorus
      "Am F C G "                  // break
      "F G Em Am Dm G C C");       // chorus
  // Each line of the string adds up to four beats, one bar, so this phrase fills bars 4 to 7 and
  // verseB follows at bar 8.
  const Phrase verseA = ParsePhrase(
      "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1 "
      "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1 "
      "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:.5 E5:.5 "
      "F5:1 E5:.5 D5:.5 C5:1.5 -:.5");
  const Phrase verseB = ParsePhrase(
      "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1 "
      "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1 "
      "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:.5 E5:.5 "
      "A5:1 G5:.5 F5:.5 G5:2");
  const Phrase chorus = ParsePhrase(
      "A5:1.5 G5:.5 A5:1 C6:1 "
      "B5:1.5 A5:.5 G5:1 D5:1 "
      "E5:.5 G5:.5 B5:1 C6:.5 B5:.5 G5:1 "
      "A5:3 -:1 "
      "F5:.5 A5:.5 D6:1 C6:.5 A5:.5 F5:1 "
      "G5:.5 B5:.5 D6:1 C6:.5 B5:.5 A5:.5 B5:.5 "
      "C6:2 G5:1 E5:1 "
      "C6:3 -:1");
  const Phrase bellMotif = ParsePhrase("E6:.5 G6:.5 C7:1 B6:.5 G6:.5 E6:1");

  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar)];
    const auto b = static_cast<float>(bar);
    const bool intro = bar < 4, breakdown = bar >= 20 && bar < 24;
    const bool chorusBar = (bar >= 12 && bar < 20) || bar >= 24;

    PadBar(a, b, c, breakdown ? 0.95f : 0.8f);
    // The intro fades the arpeggio in over its bars at 0.45, 0.6, 0.75 and 0.9. In the chorus the
    // lowest allowed note moves up from 64 to 67.
    ArpBar(a, b, c, intro ? 0.45f + 0.15f * b : (breakdown ? 0.7f : 0.85f), chorusBar ? 67 : 64);

    // Bass: driving eighths with an octave lift; whole notes in the break.
    const float root = c.Bass(36);
    if (breakdown) {
      a.Play("bass", &Bass, b, 0.0f, root, 3.8f, 0.8f);
    } else if (!intro) {
      // Semitones above the root: 12 is the octave, 7 the fifth.
      static constexpr float kStep[8] = {0, 0, 12, 0, 0, 0, 7, 12};
      for (int e = 0; e < 8; ++e)
        a.Play("bass", &Bass, b, 0.5f * static_cast<float>(e), root + kStep[e], 0.42f, e % 2 == 0 ? 0.95f : 0.75f);
    }

    // Drums.
    if (intro) {
      if (bar >= 2)
        for (int e = 0; e < 8; ++e) a.Play("hats", &HatClosed, b, 0.5f * static_cast<float>(e), 0, 0.1f, e % 2 ? 0.8f : 0.5f);
      // Four beats long, so it ends where the crash of bar 4 begins.
      if (bar == 3) a.Play("fx", &Riser, b, 0.0f, 0, 4.0f, 0.9f);
    } else if (breakdown) {
      a.Play("kick", &Kick, b, 0.0f, 0, 0.1f, 0.8f);
      for (int s = 0; s < 16; ++s) a.Play("hats", &Shaker, b, 0.25f * static_cast<float>(s), 0, 0.1f, s % 2 ? 0.5f : 0.8f);
      if (bar == 23) {
        a.Play("fx", &Riser, b, 0.0f, 0, 4.0f, 1.0f);
        FillBeat(a, b, 3.0f);
      }
    } else {
      const bool fourOnFloor = chorusBar;
      for (int q = 0; q < 4; ++q)
        if (fourOnFloor || q % 2 == 0) a.Play("kick", &Kick, b, static_cast<float>(q), 0, 0.1f, q == 0 ? 1.0f : 0.9f);
      // Verse bars have kicks on beats 0 and 2; odd ones add a soft one half a beat after the
      // second.
      if (!fourOnFloor && bar % 2 == 1) a.Play("kick", &Kick, b, 2.5f, 0, 0.1f, 0.7f);
      const bool fill = bar == 11 || bar == 19 || bar == 31;
      for (int q : {1, 3}) {
        // FillBeat starts its own snare on beat 3, so the regular one is left out to avoid a
        // double hit.
        if (fill && q == 3) continue;
        a.Play("snare", &Snare, b, static_cast<float>(q), 0, 0.1f, 0.95f);
        // The clap shares the snare's part, so the two are levelled together and keep the balance
        // their velocities give.
        if (chorusBar) a.Play("snare", &Clap, b, static_cast<float>(q), 0, 0.1f, 0.7f);
      }
      if (fill) FillBeat(a, b, 3.0f);
      for (int e = 0; e < 8; ++e) {
        if (chorusBar && e % 2 == 1) a.Play("hats", &HatOpen, b, 0.5f * static_cast<float>(e), 0, 0.1f, 0.55f);
        else a.Play("hats", &HatClosed, b, 0.5f * static_cast<float>(e), 0, 0.1f, e % 2 ? 0.85f : 0.55f);
      }
      if (bar == 4 || bar == 12 || bar == 24) a.Play("fx", &Crash, b, 0.0f, 0, 0.1f, 0.9f);
    }
  }

  // Melody.
  a.PlayPhrase("lead", &Lead, 4, verseA);
  a.PlayPhrase("lead", &Lead, 8, verseB);
  a.PlayPhrase("lead", &Lead, 12, chorus);
  a.PlayPhrase("bell", &Bell, 20, bellMotif, 0.0f, 0.8f);
  a.PlayPhrase("bell", &Bell, 22, bellMotif, -3.0f, 0.8f);  // the motif a third lower, over C and G
  a.PlayPhrase("lead", &Lead, 24, chorus);
  a.PlayPhrase("bell", &Bell, 28, ParsePhrase("C6:2 G5:1 E5:1 C6:4"), 12.0f, 0.6f);

  // The last chord rings out.
  const Chord home = ParseChord("C");
  // Bar kBars lies just past the last full bar, so the closing chord sounds in the 4 s tail. At
  // 120 BPM it is held for 1.5 s, leaving the rest for the release and the fade.
  PadBar(a, kBars, home, 0.9f, 55, 3.0f);
  a.Play("bass", &Bass, kBars, 0.0f, 36.0f, 2.0f, 1.0f);
  a.Play("kick", &Kick, kBars, 0.0f, 0, 0.1f, 1.0f);
  a.Play("fx", &Crash, kBars, 0.0f, 0, 0.1f, 1.0f);
  a.Play("bell", &Bell, kBars, 0.0f, 84.0f, 3.0f, 0.8f);
  return a.Mixdown();
}

// ---- Track 2 -----------------------------------------------------------------------------------

Stereo BackgroundMusic2() {
  constexpr int kBars = 28;
  Arrangement a(105.0f, kBars, 4.0f);
  a.AddPart("pad", -25.0f, 0.5f, 0.0f, true);
  a.AddPart("keys", -21.0f, 0.3f, 0.25f, true);
  a.AddPart("bass", -17.0f, 0.0f, 0.0f, true);
  a.AddPart("lead", -17.0f, 0.3f, 0.35f, false);
  a.AddPart("arp", -25.0f, 0.3f, 0.4f, true);
  a.AddPart("kick", -16.0f, 0.0f, 0.0f, false);
  a.AddPart("snare", -20.0f, 0.3f, 0.0f, false);
  a.AddPart("hats", -27.0f, 0.05f, 0.0f, false);
  a.AddPart("fx", -27.0f, 0.4f, 0.0f, false);

  // Again one chord per bar: 4 + 8 + 8 + 8 = 28, matching kBars and the section tests below.
  const std::vector<Chord> chords = Chords(
      "G Em C D "                   // intro
      "G Em C D G Em C D "          // A
      "C D Bm Em C D G G "          // B
      "G Em C D G Em C D");         // A again
  const Phrase hook = ParsePhrase(
      "B4:.5 D5:.5 G5:.5 D5:.5 B4:.5 D5:.5 G5:1 "
      "G5:.5 E5:.5 B4:.5 E5:.5 G5:1 F#5:.5 E5:.5 "
      "E5:.5 G5:.5 C6:.5 G5:.5 E5:1 D5:.5 C5:.5 "
      "D5:1.5 A4:.5 D5:.5 F#5:.5 A5:1");
  const Phrase hookEnd = ParsePhrase(
      "B4:.5 D5:.5 G5:.5 D5:.5 B4:.5 D5:.5 G5:1 "
      "G5:.5 E5:.5 B4:.5 E5:.5 G5:1 F#5:.5 E5:.5 "
      "E5:.5 G5:.5 C6:.5 G5:.5 E5:1 D5:.5 C5:.5 "
      "A5:.5 F#5:.5 D5:.5 F#5:.5 A5:2");
  const Phrase bridge = ParsePhrase(
      "G5:1 E5:.5 G5:.5 C6:1 B5:1 "
      "A5:1 F#5:.5 A5:.5 D6:2 "
      "D6:.5 B5:.5 A5:.5 F#5:.5 D5:1 F#5:1 "
      "G5:1.5 F#5:.5 E5:2 "
      "E5:.5 G5:.5 C6:1 E6:1 D6:.5 C6:.5 "
      "D6:1 A5:.5 F#5:.5 A5:1 C6:1 "
      "B5:1.5 A5:.5 G5:1 D5:1 "
      "G5:3 -:1");

  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar)];
    const auto b = static_cast<float>(bar);
    const bool intro = bar < 4, bSection = bar >= 12 && bar < 20, last = bar >= 20;

    PadBar(a, b, c, intro ? 0.9f : 0.75f, 52);

    // Keys: off-beat stabs, the classic lift of a happy groove.
    if (!intro)
      for (float beat : {0.5f, 1.5f, 2.75f, 3.5f})
        for (float m : c.Voicing(60)) a.Play("keys", &EPiano, b, beat, m, 0.3f, beat == 2.75f ? 0.7f : 0.85f);

    // Bass: syncopated, round.
    if (!intro) {
      const float root = c.Bass(40);
      struct Hit { float beat, step, beats, vel; };
      // Each hit is released before the next starts: the first is held until beat 0.7 and the
      // second comes at 0.75.
      static constexpr Hit kBass[6] = {{0.0f, 0, 0.7f, 1.0f}, {0.75f, 0, 0.2f, 0.7f}, {1.5f, 12, 0.45f, 0.85f},
                                       {2.5f, 7, 0.45f, 0.85f}, {3.0f, 0, 0.45f, 0.9f}, {3.5f, 12, 0.4f, 0.75f}};
      for (const Hit& h : kBass) a.Play("bass", &Bass, b, h.beat, root + h.step, h.beats, h.vel);
    }

    // Arpeggio of eighths in the B section.
    if (bSection) {
      std::vector<float> tones = c.Voicing(67);
      // Plays the three tones, the same three an octave up, then the first two again. For G that
      // is 67, 71, 74, 79, 83, 86, 67, 71.
      for (int e = 0; e < 8; ++e)
        a.Play("arp", &Pluck, b, 0.5f * static_cast<float>(e), tones[static_cast<std::size_t>(e % 3)] + (e >= 3 && e < 6 ? 12.0f : 0.0f),
               0.35f, e % 2 ? 0.6f : 0.8f, e % 2 ? 0.4f : -0.4f);
    }

    // Drums, with a light swing on the off sixteenths.
    for (int s = 0; s < 16; ++s) {
      // Odd sixteenths come 0.04 of a beat late, about 23 ms at 105 BPM. Only the shaker swings;
      // the other parts stay on the straight grid.
      const float at = 0.25f * static_cast<float>(s) + (s % 2 ? 0.04f : 0.0f);
      a.Play("hats", &Shaker, b, at, 0, 0.1f, s % 4 == 2 ? 0.9f : (s % 2 ? 0.45f : 0.65f), 0.3f);
    }
    if (!intro) {
      for (float k : {0.0f, 1.5f, 2.5f}) a.Play("kick", &Kick, b, k, 0, 0.1f, k == 0.0f ? 1.0f : 0.85f);
      // A soft pickup kick leading into the next group of four bars.
      if (bar % 4 == 3) a.Play("kick", &Kick, b, 3.75f, 0, 0.1f, 0.6f);
      const bool fill = bar == 11 || bar == 19;
      for (int q : {1, 3}) {
        if (fill && q == 3) continue;
        a.Play("snare", &Snare, b, static_cast<float>(q), 0, 0.1f, 0.9f);
        if (last) a.Play("snare", &Clap, b, static_cast<float>(q), 0, 0.1f, 0.6f);
      }
      if (fill) FillBeat(a, b, 3.0f);
      for (int e = 0; e < 8; ++e)
        a.Play("hats", e == 7 && last ? &HatOpen : &HatClosed, b, 0.5f * static_cast<float>(e), 0, 0.1f, e % 2 ? 0.7f : 0.4f, -0.25f);
      if (bar == 4 || bar == 12 || bar == 20) a.Play("fx", &Crash, b, 0.0f, 0, 0.1f, 0.85f);
    } else if (bar == 3) {
      a.Play("fx", &Riser, b, 0.0f, 0, 4.0f, 0.8f);
    }
  }

  // Melody: the hook on marimba, answered an octave up in the last section.
  a.PlayPhrase("lead", &Marimba, 0, hook, 0.0f, 0.7f);
  a.PlayPhrase("lead", &Marimba, 4, hook);
  a.PlayPhrase("lead", &Marimba, 8, hookEnd);
  a.PlayPhrase("lead", &Marimba, 12, bridge);
  a.PlayPhrase("lead", &Marimba, 20, hook);
  a.PlayPhrase("lead", &Marimba, 24, hookEnd);
  // Reuses the arp part, whose plucks stop after bar 19, so the bell takes that part's sends and
  // ducking. The low velocity sets it against those plucks, since both share one gain.
  a.PlayPhrase("arp", &Bell, 24, hookEnd, 12.0f, 0.35f);

  const Chord home = ParseChord("G");
  PadBar(a, kBars, home, 0.9f, 52, 3.0f);
  for (float m : home.Voicing(60)) a.Play("keys", &EPiano, kBars, 0.0f, m, 2.5f, 0.9f);
  // 43 is what home.Bass(40) would give for G, so the bass ends in the register it used
  // throughout.
  a.Play("bass", &Bass, kBars, 0.0f, 43.0f, 2.0f, 1.0f);
  a.Play("kick", &Kick, kBars, 0.0f, 0, 0.1f, 1.0f);
  a.Play("fx", &Crash, kBars, 0.0f, 0, 0.1f, 1.0f);
  a.Play("lead", &Marimba, kBars, 0.0f, 79.0f, 1.0f, 0.9f);
  return a.Mixdown();
}

}  // namespace ka::sfx
