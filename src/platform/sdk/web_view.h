// WebView: a web page shown in a rectangle over the game (the web banner). This component holds
// what the game set: the frame, the switches, the page address, shown or hidden with an optional
// fade or slide. Its kinds do the rest: DesktopWebView fetches and draws the page, FakeWebView
// records calls for tests.
//
// The frame follows a reference (the banner element's rectangle, read every time it is needed)
// or a fixed rectangle, in screen pixels with the origin at the bottom-left. While the component
// is disabled nothing is drawn and nothing takes clicks; a page still loads.
#pragma once
#include <functional>
#include <string>

#include "platform/math/rect.h"
#include "platform/scene/component.h"

namespace ka {

class RectTransform;

class WebView : public Component {
 public:
  /// Where a show slides in from (or a hide slides out to); None does not slide.
  enum class TransitionEdge { None, Top, Left, Bottom, Right };

  struct Switches {
    bool showHorizontalScrollBar = true;
    bool showVerticalScrollBar = true;
    bool allowHTTPAuthPopUpWindow = true;
    bool calloutEnabled = true;           // long-press menus on links and pictures
    bool bouncesEnabled = true;
    bool windowUserResizeEnabled = false;
    bool dragInteractionEnabled = true;
    bool backButtonEnabled = true;        // the device back key goes to the page
    bool openLinksInExternalBrowser = false;
  };

  // ---- Frame ------------------------------------------------------------------------------------
  /// The frame follows `screenRect` (called whenever the frame is needed).
  void SetReferenceFrame(std::function<Rect()> screenRect) { _reference = std::move(screenRect); }
  /// The frame follows a UI element of a screen-space canvas (it reads empty once the element
  /// is gone).
  void SetReferenceRectTransform(RectTransform* element);
  /// A fixed frame; drops the reference.
  void SetFrame(Rect screenRect);
  Rect frame() const { return _reference ? _reference() : _frame; }

  // ---- Switches ---------------------------------------------------------------------------------
  void SetShowHorizontalScrollBar(bool on) { _switches.showHorizontalScrollBar = on; }
  void SetShowVerticalScrollBar(bool on) { _switches.showVerticalScrollBar = on; }
  void SetAllowHTTPAuthPopUpWindow(bool on) { _switches.allowHTTPAuthPopUpWindow = on; }
  void SetCalloutEnabled(bool on) { _switches.calloutEnabled = on; }
  void SetBouncesEnabled(bool on) { _switches.bouncesEnabled = on; }
  void SetWindowUserResizeEnabled(bool on) { _switches.windowUserResizeEnabled = on; }
  void SetDragInteractionEnabled(bool on) { _switches.dragInteractionEnabled = on; }
  void SetBackButtonEnabled(bool on) { _switches.backButtonEnabled = on; }
  void SetOpenLinksInExternalBrowser(bool on) { _switches.openLinksInExternalBrowser = on; }
  const Switches& switches() const { return _switches; }

  // ---- Content ----------------------------------------------------------------------------------
  /// Loads a page (replacing the one before).
  void Load(std::string url);
  const std::string& url() const { return _url; }

  // ---- Visibility -------------------------------------------------------------------------------
  /// Shows the view, fading and/or sliding in over `duration` seconds of real time. False when
  /// it was already shown.
  bool Show(bool fade = false, TransitionEdge edge = TransitionEdge::None, float duration = 0.4f);
  /// Hides it the same way. False when it was already hidden.
  bool Hide(bool fade = false, TransitionEdge edge = TransitionEdge::None, float duration = 0.4f);
  /// What the last Show or Hide asked for (hidden at first).
  bool shown() const { return _shown; }
  /// How far the view is in, 0 (gone) to 1 (fully shown), with the transition under way.
  float visibleAmount() const;
  /// Where the view is drawn now: the frame, moved by a slide under way.
  Rect drawnFrame() const;
  /// Opacity now: below 1 during a fade.
  float drawnAlpha() const;

  const char* TypeName() const override { return "WebView"; }

 protected:
  virtual void OnLoad(const std::string& /*url*/) {}
  virtual void OnShow() {}
  virtual void OnHide() {}

 private:
  void BeginTransition(bool fade, TransitionEdge edge, float duration);

  std::function<Rect()> _reference;
  Rect _frame{};
  Switches _switches{};
  std::string _url;
  bool _shown = false;
  bool _fade = false;
  TransitionEdge _edge = TransitionEdge::None;
  float _duration = 0.0f;
  double _transitionStart = -1.0;
};

}  // namespace ka
