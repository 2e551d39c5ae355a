/*
 * Turns the audio content file into an AudioAsset. The mixer is filled first, because each track
 * and effect record then looks its group up in it by name. Problems are reported through
 * ContentFile and reading goes on, so one load can name many of them. A record counts as good only
 * if the shared error count did not move while it was read; a bad one is dropped and the rest are
 * kept. A mixer that lacks a controller volume is what makes the load return null.
 */
#include "audio/audio_asset.h"

#include <string>
#include <type_traits>

#include "platform/io/content.h"
#include "platform/audio/audio_folder.h"
#include "platform/log/log.h"

namespace ka {
namespace {

// Joins names for messages: "KickBall" and "HitEnemy" give "KickBall, HitEnemy".
std::string NameList(const std::vector<std::string_view>& names) {
  std::string all;
  for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
  return all;
}

// The position of the name in the list, or -1 when it is not there.
int IndexOf(const std::vector<std::string_view>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

/// Whether everything `read` does goes without a reported problem.
template <class Read>
bool WithoutErrors(Read&& read) {
  // The error list is shared, so success is judged by its length: 3 errors before and 3 after is a
  // pass, 4 after is a failure. Calls can nest, since an error inside an inner call also lengthens
  // the list for the outer one.
  const std::size_t before = Content::Errors().size();
  read();
  return Content::Errors().size() == before;
}

/// Reads a required value; true when it was read without a problem.
template <class T>
bool ReadOk(ContentFile& entry, std::string_view key, T& out) {
  return WithoutErrors([&] { entry.Read(key, out); });
}

/// The fields shared by track and effect records; false when any of them is bad.
template <class Record>
bool ReadRecord(ContentFile& entry, Record& record, const AudioMixer& mixer, const std::string& clipFolder) {
  // A track is minutes long: it streams from its file instead of being held decoded.
  constexpr bool kStreamed = std::is_same_v<Record, BackgroundMusicData>;
  // No field returns early, so a record with a bad clip still has its volume, pitch range and
  // group checked in the same load.
  return WithoutErrors([&] {
    std::string clip;
    if (ReadOk(entry, "clip", clip)) {
      std::string why;
      if (clip.empty())
        entry.Error("clip", "is empty");
      else if (!(record.AudioClip = kStreamed ? AudioClip::Stream(clipFolder + "/" + clip, &why)
                                                : AudioClip::Load(clipFolder + "/" + clip, &why)))
        entry.Error("clip", "'" + clip + "' cannot be loaded: " + why);
    }
    if (entry.Has("volume")) entry.Read("volume", record.Volume, ContentFile::UnitInterval);
    if (entry.Has("pitchRange")) {
      // Read into a copy, so a rejected range leaves the record's default in place.
      Vector2 range = record.PitchRange;
      if (ReadOk(entry, "pitchRange", range)) {
        // With the minimum not above the maximum, checking the minimum against 0 covers both ends:
        // (0.9, 1.1) passes, (1.1, 0.9) fails here and (0, 1) fails the next check.
        if (range.x > range.y)
          entry.Error("pitchRange", "minimum " + std::to_string(range.x) + " is above maximum " + std::to_string(range.y));
        else if (range.x <= 0.0f)
          entry.Error("pitchRange", "must be above 0");
        else
          record.PitchRange = range;
      }
    }
    std::string group;
    if (ReadOk(entry, "mixerGroup", group) && !(record.AudioMixerGroup = mixer.FindGroup(group)))
      entry.Error("mixerGroup", "'" + group + "' is not a group of the mixer");
  });
}

/// A bad group or parameter is left out; false when a controller volume is not exposed.
bool ReadMixer(ContentFile& file, AudioMixer& mixer) {
  ContentFile section = file.Object("mixer");
  std::vector<std::string> groups;
  section.Read("groups", groups);
  for (const std::string& name : groups) {
    if (name.empty() || name.find('/') != std::string::npos)
      section.Error("groups", "'" + name + "' is not a group name");
    else if (mixer.FindGroup(name))
      section.Error("groups", "'" + name + "' is listed twice");
    else
      mixer.AddGroup(name);
  }
  // Must follow the groups above, because each parameter is tied to a group that the mixer already
  // has.
  ContentFile exposed = section.Object("exposedParameters");
  for (const auto& [parameter, value] : exposed.json().items()) {
    // The type is tested first so that a number or object in the file becomes a reported error
    // instead of a failed string conversion.
    AudioMixerGroup* group = value.is_string() ? mixer.FindGroup(value.get<std::string>()) : nullptr;
    if (!group)
      exposed.Error(parameter, "expected the name of a group of the mixer");
    else
      mixer.ExposeParameter(parameter, *group);
  }
  bool usable = true;
  float unused = 0.0f;
  // GetFloat serves only to probe whether the parameter is exposed; the value is thrown away. Both
  // are probed even if the first fails, so both get reported.
  for (const char* parameter : {AudioController::kBackgroundMusicParameter, AudioController::kSoundEffectsParameter})
    if (!mixer.GetFloat(parameter, unused)) {
      exposed.Error(parameter, "must be exposed (the controller's volume); the game plays no sound");
      usable = false;
    }
  return usable;
}

}  // namespace

const std::vector<std::string_view>& AudioAsset::BackgroundMusicTypeNames() {
  static const std::vector<std::string_view> names{"BackgroundMusic1", "BackgroundMusic2"};
  return names;
}

// The order matters: Load casts a name's position straight to SoundEffectType, so "KickBall" at
// position 4 becomes value 4. A new name has to go where its enum value is.
const std::vector<std::string_view>& AudioAsset::SoundEffectTypeNames() {
  static const std::vector<std::string_view> names{"ButtonClick", "MissionComplete", "MissionClaim", "CollectStar",
                                                   "KickBall",    "HitEnemy",        "LoseHeart"};
  return names;
}

std::unique_ptr<AudioAsset> AudioAsset::Load(ContentFile& file, const std::string& clipFolder) {
  auto asset = std::make_unique<AudioAsset>();
  asset->AudioMixer = std::make_unique<ka::AudioMixer>("AudioMixer");
  const bool mixerUsable = ReadMixer(file, *asset->AudioMixer);
  // Holds copies, since the effect loop's key is gone after each pass while the names are needed
  // for the warning at the end.
  std::vector<std::string> dropped;

  // Tracks: any of the known keys, but they must run 0, 1, … without a gap (the playlist walks
  // them by index). The good ones close up over a missing or bad one, so the rest still play.
  const auto& trackNames = BackgroundMusicTypeNames();
  ContentFile music = file.Object("backgroundMusic");
  // Sorted by index, so the tracks are numbered in the order of the name list whatever their order
  // in the file.
  std::map<int, BackgroundMusicData> tracks;
  for (const auto& [key, value] : music.json().items()) {
    const int index = IndexOf(trackNames, key);
    if (index < 0) {
      music.Error(key, "is not one of " + NameList(trackNames));
      continue;
    }
    ContentFile entry = music.Object(key);
    BackgroundMusicData track;
    if (ReadRecord(entry, track, *asset->AudioMixer, clipFolder))
      tracks.emplace(index, std::move(track));
    else
      dropped.push_back(key);
  }
  // Unknown keys do not count here. A known track that was present but bad has its own error
  // already, so it does not get this one as well.
  if (tracks.empty() && dropped.empty())
    music.Error(trackNames.front(), "is missing: the playlist needs at least one track");
  // Looks only below the last good track. With BackgroundMusic2 alone, last is 1 and
  // BackgroundMusic1 is reported missing; the track is then stored as number 0. A bad entry is
  // still in the file, so it is not reported as a gap.
  for (int k = 0, last = tracks.empty() ? -1 : tracks.rbegin()->first; k < last; ++k)
    if (!music.Has(trackNames[static_cast<std::size_t>(k)]))
      music.Error(trackNames[static_cast<std::size_t>(k)],
                  "is missing: track keys run from " + std::string(trackNames.front()) + " without gaps");
  for (auto& [index, track] : tracks) {
    // The size before the insertion is the next free number, which keeps the keys at 0, 1, …
    // without holes.
    const auto number = static_cast<AudioController::BackgroundMusicType>(asset->BackgroundMusicDictionary.size());
    asset->BackgroundMusicDictionary.emplace(number, std::move(track));
  }

  // Effects: every kind the game plays should have its entry; one without plays no sound.
  const auto& effectNames = SoundEffectTypeNames();
  ContentFile effects = file.Object("soundEffects");
  for (const auto& [key, value] : effects.json().items())
    if (IndexOf(effectNames, key) < 0) effects.Error(key, "is not one of " + NameList(effectNames));
  // Walks the known names, not the file's keys, so that an absent effect is noticed too.
  for (std::size_t i = 0; i < effectNames.size(); ++i) {
    const std::string key(effectNames[i]);
    if (!effects.Has(key)) {
      effects.Error(key, "is missing");
      dropped.push_back(key);
      continue;
    }
    ContentFile entry = effects.Object(key);
    SoundEffectData effect;
    if (ReadRecord(entry, effect, *asset->AudioMixer, clipFolder))
      asset->SoundEffectDictionary.emplace(static_cast<AudioController::SoundEffectType>(i), std::move(effect));
    else
      dropped.push_back(key);
  }

  // Tested only now, so the errors in tracks and effects have been reported as well.
  if (!mixerUsable) return nullptr;  // its errors say so
  if (!dropped.empty())
    Log::Warning("AUDIO: [" + file.name() + "] plays without " + NameList({dropped.begin(), dropped.end()}) +
                 " (see the errors above); the rest of the sound plays");
  return asset;
}

std::unique_ptr<AudioAsset> AudioAsset::Load() {
  ContentFile file(kFileName);
  return Load(file, AudioFolder());
}

}  // namespace ka
