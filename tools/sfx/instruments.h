// The synthesiser's instruments. Each renders one note into a stereo bus, starting at a frame,
// for a held time in seconds, at a velocity in [0, 1]; the note's tail is added past the hold.
#pragma once
#include <vector>

#include "dsp.h"

namespace ka::sfx {

struct Note {
  int start = 0;          // frame
  float midi = 60.0f;
  float held = 0.25f;     // seconds
  float velocity = 1.0f;
  float pan = 0.0f;
};

// Tonal.
void Pad(Stereo& out, const Note& n);        // detuned saws, soft low-pass, slow attack
/// A whole chord on the pad at once (one filter per side instead of one per note).
void PadChord(Stereo& out, const std::vector<float>& midi, const Note& n);
void Pluck(Stereo& out, const Note& n);      // bright pulse with a closing filter: arpeggios
void Bass(Stereo& out, const Note& n);       // saw and sub sine, punchy filter envelope
void Lead(Stereo& out, const Note& n);       // square and triangle with delayed vibrato
void Marimba(Stereo& out, const Note& n);    // two-operator FM mallet
void EPiano(Stereo& out, const Note& n);     // FM electric piano for chord stabs
void Bell(Stereo& out, const Note& n);       // glockenspiel partials
void Brass(Stereo& out, const Note& n);      // saw stack with a swelling filter: fanfares
void Coin(Stereo& out, const Note& n);       // narrow pulse, fast decay: coins

// Drums (n.midi ignored unless said).
void Kick(Stereo& out, const Note& n);
void Snare(Stereo& out, const Note& n);
void Clap(Stereo& out, const Note& n);
void HatClosed(Stereo& out, const Note& n);
void HatOpen(Stereo& out, const Note& n);
void Shaker(Stereo& out, const Note& n);
void Crash(Stereo& out, const Note& n);
/// Rising filtered noise over n.held seconds, into a section.
void Riser(Stereo& out, const Note& n);

}  // namespace ka::sfx
