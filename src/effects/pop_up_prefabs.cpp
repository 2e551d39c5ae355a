/*
 * Builds the two pop-up templates and gives them their settings from content. Register reads the
 * settings into two animators that belong to no scene object, then registers a build function for
 * each kind. When a template is built, that function makes the visible parts, adds an animator and
 * copies the stored settings into it.
 */
#include "effects/pop_up_prefabs.h"

#include <memory>
#include <string>

#include "effects/pool_world_ui_game_object_animator.h"
#include "effects/pool_world_ui_image_and_text_animator.h"
#include "platform/io/content.h"
#include "platform/scene/prefab.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ui_build.h"

namespace ka {
namespace {

constexpr Color kLabelColor{1.0f, 0.88f, 0.3f, 1.0f};
constexpr const char* kLabel = "+1";
constexpr float kLabelSize = 0.5f;

// In world units; the label runs on past its rect rather than wrapping.
constexpr UiBuild kit(1.0f, UiBuild::WrapMode::Overflow);

/// Settings read once; every copy of a template takes them.
std::shared_ptr<PoolWorldUIImageAndTextAnimator> gImageAndText;
std::shared_ptr<PoolWorldUIGameObjectAnimator> gGameObject;

void BuildImageAndText(GameObject& root) {
  UiBuild::RectOf(root).SetSizeDelta({1.4f, 0.6f});
  // The picture spans -0.575 to -0.125 and the label -0.1 to 0.7, so they stand side by side
  // within the 1.4 wide root.
  UiBuild::Picture(kit.Centred(root, "Image", {0.45f, 0.45f}, {-0.35f, 0.0f}), "star.svg").SetPreserveAspect(true);
  kit.Label(kit.Centred(root, "Text", {0.8f, 0.6f}, {0.3f, 0.0f}), kLabel, kLabelSize, kLabelColor, /*bold=*/true,
           TextAnchor::MiddleLeft);
  // Added after the picture and the label, because the animator's Awake looks for them among the
  // children.
  auto& animator = root.AddComponent<PoolWorldUIImageAndTextAnimator>();
  if (gImageAndText) animator.CopySettingsFrom(*gImageAndText);
}

void BuildGameObject(GameObject& root) {
  UiBuild::RectOf(root).SetSizeDelta({1.2f, 0.6f});
  kit.Label(kit.Centred(root, "Text", {1.2f, 0.6f}), kLabel, kLabelSize, kLabelColor, /*bold=*/true);
  auto& animator = root.AddComponent<PoolWorldUIGameObjectAnimator>();
  if (gGameObject) animator.CopySettingsFrom(*gGameObject);
}

}  // namespace

void PopUpPrefabs::Register(ContentFile& file) {
  // Fresh objects on each call, so a key missing from the file means the default and not a value
  // read earlier.
  gImageAndText = std::make_shared<PoolWorldUIImageAndTextAnimator>();
  gGameObject = std::make_shared<PoolWorldUIGameObjectAnimator>();
  if (file.Has(kWorldUIImageAndText)) {
    ContentFile settings = file.Object(kWorldUIImageAndText);
    PoolWorldUIAnimator::Load(settings, *gImageAndText);
  }
  if (file.Has(kWorldUIGameObject)) {
    ContentFile settings = file.Object(kWorldUIGameObject);
    PoolWorldUIAnimator::Load(settings, *gGameObject);
  }
  // Registered once the settings are in place, so whatever is built from here on finds them.
  Prefabs::Register(kWorldUIImageAndText, BuildImageAndText, UiBuild::PrefabRoot);
  Prefabs::Register(kWorldUIGameObject, BuildGameObject, UiBuild::PrefabRoot);
}

}  // namespace ka
