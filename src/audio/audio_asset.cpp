#include "audio/audio_asset.h"

#include <string>

#include "game/content.h"
#include "platform/audio/audio_folder.h"

namespace ka {
namespace {

std::string NameList(const std::vector<std::string_view>& names) {
  std::string all;
  for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
  return all;
}

int IndexOf(const std::vector<std::string_view>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

/// Reads a required value; true when it was read without a problem.
template <class T>
bool ReadOk(ContentFile& entry, std::string_view key, T& out) {
  const std::size_t before = Content::Errors().size();
  entry.Read(key, out);
  return Content::Errors().size() == before;
}

/// The fields shared by track and effect records.
template <class Record>
void ReadRecord(ContentFile& entry, Record& record, const AudioMixer& mixer, const std::string& clipFolder) {
  std::string clip;
  if (ReadOk(entry, "clip", clip)) {
    std::string why;
    if (clip.empty())
      entry.Error("clip", "is empty");
    else if (!(record.AudioClip = AudioClip::Load(clipFolder + "/" + clip, &why)))
      entry.Error("clip", "'" + clip + "' cannot be loaded: " + why);
  }
  if (entry.Has("volume")) entry.Read("volume", record.Volume, ContentFile::UnitInterval);
  if (entry.Has("pitchRange")) {
    Vector2 range = record.PitchRange;
    if (ReadOk(entry, "pitchRange", range)) {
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
}

void ReadMixer(ContentFile& file, AudioMixer& mixer) {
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
  ContentFile exposed = section.Object("exposedParameters");
  for (const auto& [parameter, value] : exposed.json().items()) {
    AudioMixerGroup* group = value.is_string() ? mixer.FindGroup(value.get<std::string>()) : nullptr;
    if (!group)
      exposed.Error(parameter, "expected the name of a group of the mixer");
    else
      mixer.ExposeParameter(parameter, *group);
  }
  float unused = 0.0f;
  for (const char* parameter : {AudioController::kBackgroundMusicParameter, AudioController::kSoundEffectsParameter})
    if (!mixer.GetFloat(parameter, unused)) exposed.Error(parameter, "must be exposed (the controller's volume)");
}

}  // namespace

const std::vector<std::string_view>& AudioAsset::BackgroundMusicTypeNames() {
  static const std::vector<std::string_view> names{"BackgroundMusic1", "BackgroundMusic2"};
  return names;
}

const std::vector<std::string_view>& AudioAsset::SoundEffectTypeNames() {
  static const std::vector<std::string_view> names{"ButtonClick", "MissionComplete", "MissionClaim",
                                                   "CollectStar", "KickBall",        "HitEnemy"};
  return names;
}

std::unique_ptr<AudioAsset> AudioAsset::Load(ContentFile& file, const std::string& clipFolder) {
  const std::size_t errorsBefore = Content::Errors().size();
  auto asset = std::make_unique<AudioAsset>();
  asset->AudioMixer = std::make_unique<ka::AudioMixer>("AudioMixer");
  ReadMixer(file, *asset->AudioMixer);

  // Tracks: any of the known keys, but they must run 0, 1, … without a gap (the playlist walks
  // them by index).
  const auto& trackNames = BackgroundMusicTypeNames();
  ContentFile music = file.Object("backgroundMusic");
  for (const auto& [key, value] : music.json().items()) {
    const int index = IndexOf(trackNames, key);
    if (index < 0) {
      music.Error(key, "is not one of " + NameList(trackNames));
      continue;
    }
    ContentFile entry = music.Object(key);
    ReadRecord(entry, asset->BackgroundMusicDictionary[static_cast<AudioController::BackgroundMusicType>(index)],
               *asset->AudioMixer, clipFolder);
  }
  const auto& tracks = asset->BackgroundMusicDictionary;
  if (tracks.empty()) {
    music.Error(trackNames.front(), "is missing: the playlist needs at least one track");
  } else {
    const int last = static_cast<int>(tracks.rbegin()->first);
    for (int k = 0; k < last; ++k)
      if (!tracks.contains(static_cast<AudioController::BackgroundMusicType>(k)))
        music.Error(trackNames[static_cast<std::size_t>(k)], "is missing: track keys run from " +
                                                                 std::string(trackNames.front()) + " without gaps");
  }

  // Effects: every kind the game plays needs its entry.
  const auto& effectNames = SoundEffectTypeNames();
  ContentFile effects = file.Object("soundEffects");
  for (const auto& [key, value] : effects.json().items())
    if (IndexOf(effectNames, key) < 0) effects.Error(key, "is not one of " + NameList(effectNames));
  for (std::size_t i = 0; i < effectNames.size(); ++i) {
    const std::string key(effectNames[i]);
    if (!effects.Has(key)) {
      effects.Error(key, "is missing");
      continue;
    }
    ContentFile entry = effects.Object(key);
    ReadRecord(entry, asset->SoundEffectDictionary[static_cast<AudioController::SoundEffectType>(i)],
               *asset->AudioMixer, clipFolder);
  }

  if (Content::Errors().size() != errorsBefore) return nullptr;
  return asset;
}

std::unique_ptr<AudioAsset> AudioAsset::Load() {
  ContentFile file(kFileName);
  return Load(file, AudioFolder());
}

}  // namespace ka
