#include "effects/pop_up_prefabs.h"

#include <memory>
#include <string>

#include "effects/pool_world_ui_game_object_animator.h"
#include "effects/pool_world_ui_image_and_text_animator.h"
#include "platform/io/content.h"
#include "platform/render/sprite.h"
#include "platform/scene/prefab.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ka {
namespace {

constexpr Color kLabelColor{1.0f, 0.88f, 0.3f, 1.0f};

RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

RectTransform& Child(GameObject& parent, const char* name, Vector2 size, Vector2 at) {
  RectTransform& r = RectOf(parent.CreateChildAs<RectTransform>(name));
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(at);
  return r;
}

Text& Label(RectTransform& r, TextAnchor alignment) {
  Text& text = r.gameObject().AddComponent<Text>();
  text.SetText("+1");
  text.SetFontSize(0.5f);
  text.SetFontStyle(Text::FontStyle::Bold);
  text.SetAlignment(alignment);
  text.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  text.SetColor(kLabelColor);
  text.SetRaycastTarget(false);
  return text;
}

/// Settings read once; every copy of a template takes them.
std::shared_ptr<PoolWorldUIImageAndTextAnimator> gImageAndText;
std::shared_ptr<PoolWorldUIGameObjectAnimator> gGameObject;

void BuildImageAndText(GameObject& root) {
  RectOf(root).SetSizeDelta({1.4f, 0.6f});
  Image& icon = Child(root, "Image", {0.45f, 0.45f}, {-0.35f, 0.0f}).gameObject().AddComponent<Image>();
  icon.SetSprite(Sprite::Load("star.svg"));
  icon.SetPreserveAspect(true);
  icon.SetRaycastTarget(false);
  Label(Child(root, "Text", {0.8f, 0.6f}, {0.3f, 0.0f}), TextAnchor::MiddleLeft);
  auto& animator = root.AddComponent<PoolWorldUIImageAndTextAnimator>();
  if (gImageAndText) animator.CopySettingsFrom(*gImageAndText);
}

void BuildGameObject(GameObject& root) {
  RectOf(root).SetSizeDelta({1.2f, 0.6f});
  Label(Child(root, "Text", {1.2f, 0.6f}, {0.0f, 0.0f}), TextAnchor::MiddleCenter);
  auto& animator = root.AddComponent<PoolWorldUIGameObjectAnimator>();
  if (gGameObject) animator.CopySettingsFrom(*gGameObject);
}

std::unique_ptr<Transform> MakeRectTransform() { return std::make_unique<RectTransform>(); }

}  // namespace

void PopUpPrefabs::Register(ContentFile& file) {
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
  Prefabs::Register(kWorldUIImageAndText, BuildImageAndText, MakeRectTransform);
  Prefabs::Register(kWorldUIGameObject, BuildGameObject, MakeRectTransform);
}

}  // namespace ka
