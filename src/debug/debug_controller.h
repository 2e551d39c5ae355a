// DebugController: the developer overlay's frame. On creation it stretches the overlay root over
// its canvas and builds six containers, one per screen corner and edge centre, that stack what is
// placed in them and size themselves to it. A container shows only while it holds something.
//
// The overlay shows in debug and QA builds and starts hidden in publish builds; F3 toggles it.
// Hidden, it still collects (the frame-rate block keeps counting, the on-screen log keeps lines).
#pragma once
#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace ka {

class Canvas;
class DebugFPS;
class DebugScreen;
class GameObject;
class Image;
class RectTransform;
class Text;

class DebugController : public Component {
 public:
  enum class AnchorType { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight };

  static DebugController* Instance;

  // ---- Settings (scene builder) ----------------------------------------------------------------
  bool _displayBackgrounds = true;
  float _backgroundAlpha = 0.35f;
  /// The overlay root element, a UI object under the overlay canvas.
  GameObject* _debugGO = nullptr;

  ~DebugController() override;

  // ---- Hooks -----------------------------------------------------------------------------------
  /// Singleton rule, then builds the containers.
  void Awake() override;
  /// Shows or hides the overlay by the build type.
  void Start() override;
  /// F3 toggles the overlay.
  void Update() override;

  // ---- Operations ------------------------------------------------------------------------------
  /// Puts `element` into the anchor's container (keeping its local layout), switching the
  /// container on; every container left empty goes off.
  void SetAnchorPosition(AnchorType anchor, GameObject& element);
  /// The same, and aligns `text` to the top-left or top-right by the anchor's side.
  void SetAnchorPosition(AnchorType anchor, GameObject& element, Text& text);

  /// A tappable text block under the overlay root, to be placed with SetAnchorPosition: "name"
  /// with a Text (the given font family, or the default when empty; no wrapping) and a Button
  /// that calls `onTap`. Nullptr when the overlay was not built.
  GameObject* CreateBlock(const std::string& name, const std::string& font, float fontSize,
                          std::function<void()> onTap, Text*& text);

  /// Whether the overlay is drawn (and can be tapped).
  bool OverlayVisible() const;
  void SetOverlayVisible(bool visible);

  // ---- Properties ------------------------------------------------------------------------------
  /// The anchor's container ("Top Left" …), its rect and its background image.
  GameObject* Container(AnchorType anchor) const;
  RectTransform* ContainerRectTransform(AnchorType anchor) const;
  Image* ContainerImage(AnchorType anchor) const;
  Canvas* DebugCanvas() const { return _debugCanvas; }
  ka::DebugScreen* DebugScreen() const { return _debugScreen; }
  ka::DebugFPS* DebugFPS() const { return _debugFPS; }

  /// Whether `debugObject` is a second debug object, removing itself because one is in charge.
  static bool IsDuplicate(const GameObject& debugObject);
  static bool IsBottom(AnchorType anchor) { return static_cast<int>(anchor) >= static_cast<int>(AnchorType::BottomLeft); }
  /// The anchor a tap on a block moves it to: left and right swap, the centres stay.
  static AnchorType Toggled(AnchorType anchor);

  const char* TypeName() const override { return "DebugController"; }

 private:
  void FillParent();
  void BuildContainers();
  void SwitchOffEmptyContainers();

  GameObject* _topLeftGO = nullptr;
  GameObject* _topCenterGO = nullptr;
  GameObject* _topRightGO = nullptr;
  GameObject* _bottomLeftGO = nullptr;
  GameObject* _bottomCenterGO = nullptr;
  GameObject* _bottomRightGO = nullptr;
  RectTransform* _topLeftRectTransform = nullptr;
  RectTransform* _topCenterRectTransform = nullptr;
  RectTransform* _topRightRectTransform = nullptr;
  RectTransform* _bottomLeftRectTransform = nullptr;
  RectTransform* _bottomCenterRectTransform = nullptr;
  RectTransform* _bottomRightRectTransform = nullptr;
  Image* _topLeftImage = nullptr;
  Image* _topCenterImage = nullptr;
  Image* _topRightImage = nullptr;
  Image* _bottomLeftImage = nullptr;
  Image* _bottomCenterImage = nullptr;
  Image* _bottomRightImage = nullptr;
  Canvas* _debugCanvas = nullptr;
  ka::DebugScreen* _debugScreen = nullptr;
  ka::DebugFPS* _debugFPS = nullptr;
};

}  // namespace ka
