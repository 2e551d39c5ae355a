// sfx: synthesises the game's sound effects and music into a folder of WAV files.
//
//   sfx <folder>            writes every sound
//   sfx <folder> <name>...  writes only the named ones (e.g. kick_ball)
//
// Effects are mono, music is stereo; all 16-bit at 44.1 kHz. The output is the same on every run.
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "effects.h"
#include "music.h"

namespace {

using ka::sfx::Stereo;

struct Sound {
  const char* file;
  Stereo (*make)();
  bool stereo;
};

constexpr Sound kSounds[] = {
    {"button_click", &ka::sfx::ButtonClick, false},
    {"mission_complete", &ka::sfx::MissionComplete, false},
    {"mission_claim", &ka::sfx::MissionClaim, false},
    {"collect_star", &ka::sfx::CollectStar, false},
    {"kick_ball", &ka::sfx::KickBall, false},
    {"hit_enemy", &ka::sfx::HitEnemy, false},
    {"lose_heart", &ka::sfx::LoseHeart, false},
    {"background_music_1", &ka::sfx::BackgroundMusic1, true},
    {"background_music_2", &ka::sfx::BackgroundMusic2, true},
};

bool Write(const std::filesystem::path& path, const Stereo& s, bool stereo) {
  SF_INFO info{};
  info.samplerate = ka::sfx::kRate;
  info.channels = stereo ? 2 : 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  // Written to a temporary name first, so an interrupted build never leaves half a file.
  const std::filesystem::path tmp = path.string() + ".tmp";
  SNDFILE* f = sf_open(tmp.c_str(), SFM_WRITE, &info);
  if (!f) {
    std::fprintf(stderr, "sfx: cannot write %s: %s\n", tmp.c_str(), sf_strerror(nullptr));
    return false;
  }
  sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  std::vector<float> frames(static_cast<std::size_t>(s.frames()) * (stereo ? 2u : 1u));
  for (std::size_t i = 0; i < static_cast<std::size_t>(s.frames()); ++i) {
    if (stereo) {
      frames[2 * i] = s.l[i];
      frames[2 * i + 1] = s.r[i];
    } else {
      frames[i] = 0.5f * (s.l[i] + s.r[i]);
    }
  }
  const sf_count_t n = sf_writef_float(f, frames.data(), s.frames());
  sf_close(f);
  if (n != s.frames()) {
    std::fprintf(stderr, "sfx: short write to %s\n", tmp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::fprintf(stderr, "sfx: cannot rename %s: %s\n", tmp.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sfx <folder> [name...]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::vector<std::string> only(argv + 2, argv + argc);

  const auto begin = std::chrono::steady_clock::now();
  int written = 0;
  for (const Sound& sound : kSounds) {
    if (!only.empty() && std::find(only.begin(), only.end(), sound.file) == only.end()) continue;
    const Stereo s = sound.make();
    const auto path = folder / (std::string(sound.file) + ".wav");
    if (!Write(path, s, sound.stereo)) return 1;
    std::printf("sfx: %-20s %6.2f s\n", sound.file, static_cast<double>(s.frames()) / ka::sfx::kRate);
    ++written;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  std::printf("sfx: %d sounds in %.0f ms\n", written, ms);
  return written > 0 ? 0 : 1;
}
