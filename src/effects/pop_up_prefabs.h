// PopUpPrefabs: the two world-space pop-up templates — an icon with a label ("+1" by a star) for the
// WorldUIImageAndText pool and a label alone for the WorldUIGameObject pool — sized in world units
// for the world canvas over the arena, with their runs read from popups.json.
#pragma once

namespace ka {

class ContentFile;

class PopUpPrefabs {
 public:
  /// Prefab names, as the pools' settings (pools.json) name them.
  static constexpr const char* kWorldUIImageAndText = "WorldUIImageAndText";
  static constexpr const char* kWorldUIGameObject = "WorldUIGameObject";

  /// Reads both templates' runs from `file` (popups.json: one object per prefab name) and
  /// registers the prefabs. Bad settings are reported to Content once, here.
  static void Register(ContentFile& file);
};

}  // namespace ka
