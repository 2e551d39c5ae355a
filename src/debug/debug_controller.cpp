/*
 * Builds the frame that holds the debug text blocks and switches it on and off as a whole. Awake
 * prepares the root and the six containers, and placement depends on that: when it stops early the
 * container fields stay null and placing a block does nothing. A block starts directly under the
 * root through CreateBlock and is then moved into a container by SetAnchorPosition, which also
 * decides which containers are active. Visibility of the whole overlay is separate state, kept in
 * the canvas's enabled flag.
 */
#include "debug/debug_controller.h"

#include "core/game_controller.h"
#include "debug/debug_fps.h"
#include "debug/debug_log.h"
#include "debug/debug_screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/singleton.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "util/rect_transform_extension.h"

namespace ka {

DebugController* DebugController::Instance = nullptr;

DebugController::~DebugController() { ReleaseInstance(this, Instance); }

// ---- Hooks -----------------------------------------------------------------------------------

void DebugController::Awake() {
  if (!ClaimInstance(this, Instance)) return;
  _debugScreen = GetComponent<ka::DebugScreen>();
  _debugFPS = GetComponent<ka::DebugFPS>();

  _debugCanvas = GetComponentInChildren<Canvas>(true);
  if (_debugCanvas) _debugCanvas->SetWorldCamera(Camera::main().get());
  // A root assigned beforehand is kept; one is made only when the field is empty and a canvas was
  // found.
  if (!_debugGO && _debugCanvas) _debugGO = &_debugCanvas->gameObject().CreateChildAs<RectTransform>("Debug Root");
  // FillParent and BuildContainers cast the root's transform to RectTransform without a check of
  // their own, so the type is tested here. Clearing _debugGO on failure makes CreateBlock return
  // nullptr as well.
  if (!_debugGO || !dynamic_cast<RectTransform*>(&_debugGO->transform())) {
    Debug::LogError("DEBUG: [DebugController] the overlay root is missing or not a UI element");
    _debugGO = nullptr;
    return;
  }
  FillParent();
  BuildContainers();
}

void DebugController::Start() {
  // With no GameController the build counts as a debug build, so the overlay shows.
  const GameController::BuildType build =
      GameController::Instance ? GameController::Instance->Build() : GameController::BuildType::DebugBuild;
  SetOverlayVisible(build != GameController::BuildType::PublishBuild);
}

void DebugController::Update() {
  if (Input::GetKeyDown(Input::KeyCode::F3)) SetOverlayVisible(!OverlayVisible());
}

// ---- Building --------------------------------------------------------------------------------

void DebugController::FillParent() {
  auto& rt = static_cast<RectTransform&>(_debugGO->transform());
  // Zero offset and zero size delta leave no margin once the anchors are stretched to the parent's
  // edges.
  rt.SetAnchoredPosition({0.0f, 0.0f});
  rt.SetSizeDelta({0.0f, 0.0f});
  RectTransformExtension::SetStretchStretchAnchor(rt);
  rt.SetPivot({0.5f, 0.5f});
  rt.SetLocalScale(Vector3::one());
}

void DebugController::BuildContainers() {
  // Each row points at the three member fields it fills, so one loop can build every container.
  // The pivot sits on the anchor's own corner or edge, which makes a container grow inward: Top
  // Right, with pivot (1, 1), extends left and down from its corner.
  struct Layout {
    const char* name;
    void (*anchor)(RectTransform&);
    Vector2 pivot;
    GameObject** go;
    RectTransform** rect;
    Image** image;
  };
  const Layout layouts[] = {
      {"Top Left", &RectTransformExtension::SetTopLeftAnchor, {0.0f, 1.0f}, &_topLeftGO, &_topLeftRectTransform, &_topLeftImage},
      {"Top Center", &RectTransformExtension::SetTopCenterAnchor, {0.5f, 1.0f}, &_topCenterGO, &_topCenterRectTransform, &_topCenterImage},
      {"Top Right", &RectTransformExtension::SetTopRightAnchor, {1.0f, 1.0f}, &_topRightGO, &_topRightRectTransform, &_topRightImage},
      {"Bottom Left", &RectTransformExtension::SetBottomLeftAnchor, {0.0f, 0.0f}, &_bottomLeftGO, &_bottomLeftRectTransform, &_bottomLeftImage},
      {"Bottom Center", &RectTransformExtension::SetBottomCenterAnchor, {0.5f, 0.0f}, &_bottomCenterGO, &_bottomCenterRectTransform, &_bottomCenterImage},
      {"Bottom Right", &RectTransformExtension::SetBottomRightAnchor, {1.0f, 0.0f}, &_bottomRightGO, &_bottomRightRectTransform, &_bottomRightImage},
  };
  for (const Layout& l : layouts) {
    GameObject& go = _debugGO->CreateChildAs<RectTransform>(l.name);
    auto& rt = static_cast<RectTransform&>(go.transform());
    l.anchor(rt);
    rt.SetPivot(l.pivot);
    rt.SetAnchoredPosition({0.0f, 0.0f});

    auto& group = go.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({2.0f, 2.0f, 2.0f, 2.0f});
    group.SetSpacing(1.0f);
    group.SetChildAlignment(TextAnchor::UpperLeft);
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(true);
    group.SetChildForceExpandHeight(true);
    auto& fitter = go.AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    auto& image = go.AddComponent<Image>();
    image.SetColor({0.0f, 0.0f, 0.0f, _backgroundAlpha});
    // The backdrop only shades: taps beside the blocks still reach the game below.
    image.SetRaycastTarget(false);
    if (!_displayBackgrounds) image.SetEnabled(false);

    *l.go = &go;
    *l.rect = &rt;
    *l.image = &image;
  }
  for (const Layout& l : layouts) (*l.go)->SetActive(false);  // on once something is placed
}

// ---- Operations ------------------------------------------------------------------------------

void DebugController::SetAnchorPosition(AnchorType anchor, GameObject& element) {
  GameObject* container = Container(anchor);
  if (!container) return;  // nothing was built
  if (!container->activeSelf()) container->SetActive(true);
  element.SetParent(container, false);
  // The sweep has to follow the reparenting, because only then is the container the element came
  // from empty. Moving the sole block from Top Left to Top Right switches Top Left off, while Top
  // Right now has a child and stays on.
  SwitchOffEmptyContainers();
}

void DebugController::SetAnchorPosition(AnchorType anchor, GameObject& element, Text& text) {
  SetAnchorPosition(anchor, element);
  const bool left = anchor == AnchorType::TopLeft || anchor == AnchorType::BottomLeft || anchor == AnchorType::BottomCenter;
  text.SetAlignment(left ? TextAnchor::UpperLeft : TextAnchor::UpperRight);
}

void DebugController::SwitchOffEmptyContainers() {
  for (GameObject* go : {_topLeftGO, _topCenterGO, _topRightGO, _bottomLeftGO, _bottomCenterGO, _bottomRightGO})
    if (go && go->childCount() == 0 && go->activeSelf()) go->SetActive(false);
}

GameObject* DebugController::CreateBlock(const std::string& name, const std::string& font, float fontSize,
                                         std::function<void()> onTap, Text*& text) {
  // Cleared first, so the caller is not left with a stale pointer when nullptr is returned.
  text = nullptr;
  if (!_debugGO) return nullptr;
  GameObject& go = _debugGO->CreateChildAs<RectTransform>(name);
  Text& t = go.AddComponent<Text>();
  if (!font.empty()) t.SetFont(font);
  t.SetFontSize(fontSize);
  t.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  t.SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
  Button& button = go.AddComponent<Button>();
  // The block gets no Image, so the text itself serves as the button's graphic.
  button.SetTargetGraphic(&t);
  button.onClick().AddListener(std::move(onTap));
  text = &t;
  return &go;
}

bool DebugController::OverlayVisible() const { return _debugCanvas && _debugCanvas->enabled(); }

// Containers and blocks keep their own active state, so a block can be placed while the overlay is
// hidden and appears in its place later.
void DebugController::SetOverlayVisible(bool visible) {
  if (_debugCanvas) _debugCanvas->SetEnabled(visible);
}

GameObject* DebugController::Container(AnchorType anchor) const {
  // Indexed by the enum's value, so the order here must match AnchorType: BottomLeft is 3 and
  // picks _bottomLeftGO. The entries are null until BuildContainers has run.
  GameObject* const all[] = {_topLeftGO, _topCenterGO, _topRightGO, _bottomLeftGO, _bottomCenterGO, _bottomRightGO};
  return all[static_cast<int>(anchor)];
}

RectTransform* DebugController::ContainerRectTransform(AnchorType anchor) const {
  // Follows the AnchorType order too; a new anchor needs an entry in all three lookup arrays.
  RectTransform* const all[] = {_topLeftRectTransform, _topCenterRectTransform, _topRightRectTransform,
                                _bottomLeftRectTransform, _bottomCenterRectTransform, _bottomRightRectTransform};
  return all[static_cast<int>(anchor)];
}

Image* DebugController::ContainerImage(AnchorType anchor) const {
  Image* const all[] = {_topLeftImage, _topCenterImage, _topRightImage, _bottomLeftImage, _bottomCenterImage, _bottomRightImage};
  return all[static_cast<int>(anchor)];
}

// An object without a DebugController is not a duplicate. The answer relies on Instance being
// claimed already: while it is null, an object that has a controller is reported as a duplicate,
// so the controller's Awake must come first.
bool DebugController::IsDuplicate(const GameObject& debugObject) {
  const DebugController* own = debugObject.GetComponent<DebugController>();
  return own && own != Instance;
}

// Applying it twice gives back the starting anchor: BottomLeft becomes BottomRight, then
// BottomLeft again.
DebugController::AnchorType DebugController::Toggled(AnchorType anchor) {
  switch (anchor) {
    case AnchorType::TopLeft: return AnchorType::TopRight;
    case AnchorType::TopRight: return AnchorType::TopLeft;
    case AnchorType::BottomLeft: return AnchorType::BottomRight;
    case AnchorType::BottomRight: return AnchorType::BottomLeft;
    default: return anchor;
  }
}

}  // namespace ka
