// DrawnGameFixture: the whole game (GameFixture) drawn headless at a phone's shape, launched from a
// save of the test's choosing to its first menu, and the one layout check every screen of it passes:
// no two labels run into each other or into an icon, every label and button is on the screen and
// every label fits its box at the canvas's own scale, a screen's card is on the screen, clear of the
// coin counter and free of anything of another screen. Frames are drawn only for the pictures
// (layout_<screen>_<width>x<height>.png in the build folder, for a look by eye). For test programs
// that link the game (ka_game).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "game/game_scenes.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/render/headless_surface.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "testkit/data_folder.h"
#include "testkit/game_fixture.h"
#include "ui/ui_controller.h"
#include "ui/ui_screen.h"

namespace ka::test {

struct ScreenShape {
  int width, height;
};

/// The shapes the game is played at, from 16:9 and 19.5:9 to 21:9 and 4:3.
inline std::vector<ScreenShape> PhoneShapes() {
  return {{960, 540}, {1280, 720}, {2340, 1080}, {2560, 1080}, {1440, 1080}};
}
inline std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

namespace layout {

inline Rect BoundsOf(const GameObject& g) { return static_cast<const RectTransform&>(g.transform()).WorldBounds(); }

inline std::optional<Rect> Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

/// The part of `r` (screen pixels) that the enabled masks at and above `g` let through, or nothing.
inline std::optional<Rect> ClippedByMasks(const Rect& r, const GameObject& g) {
  std::optional<Rect> seen = Intersection(r, r);  // none when scaled to nothing
  for (const GameObject* p = &g; p && seen; p = p->parent())
    if (const auto* mask = p->GetComponent<RectMask2D>(); mask && mask->enabled()) seen = Intersection(*seen, BoundsOf(*p));
  return seen;
}
/// What of the element is drawn.
inline std::optional<Rect> Visible(const GameObject& g) { return ClippedByMasks(BoundsOf(g), g); }

/// What a label covers: its laid-out lines in screen pixels, cut to the masks above it. With
/// `letters`, from its tallest letters down to the baseline (or to the bottom of the line box when
/// some letters hang below); else the whole line boxes, the room the font asks for. Nothing when
/// it draws nothing or every mask hides it.
inline std::optional<Rect> InkOf(const Text& text, bool letters) {
  if (text.text().empty() || text.color().a <= 0.01f) return std::nullopt;
  const Text::Layout laid = text.LaidOut();
  float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
  for (const Text::Line& line : laid.lines)
    for (const Text::LineRun& run : line.runs) {
      if (run.text.find_first_not_of(' ') == std::string::npos) continue;
      left = std::min(left, run.x);
      right = std::max(right, run.x + run.width);
      const bool hangs = run.text.find_first_of("gjpqyQ,;()[]{}|/") != std::string::npos;
      top = std::max(top, letters ? run.top - 0.2f * line.ascent : run.top);
      bottom = std::min(bottom, run.top - (letters && !hangs ? line.ascent : line.height));
    }
  if (left > right) return std::nullopt;
  // Local units from the pivot to screen pixels, through the rect's corners (no rotation here).
  const RectTransform& rt = *text.rectTransform();
  const auto local = rt.GetLocalCorners();
  const auto world = rt.GetWorldCorners();
  const float lw = local[2].x - local[0].x;
  const float lh = local[2].y - local[0].y;
  if (lw <= 0.0f || lh <= 0.0f) return std::nullopt;
  const float sx = (world[2].x - world[0].x) / lw;
  const float sy = (world[2].y - world[0].y) / lh;
  auto X = [&](float x) { return world[0].x + (x - local[0].x) * sx; };
  auto Y = [&](float y) { return world[0].y + (y - local[0].y) * sy; };
  const float inkLeft = std::min(X(left), X(right));
  const float inkBottom = std::min(Y(bottom), Y(top));
  return ClippedByMasks(
      Rect{inkLeft, inkBottom, std::max(X(left), X(right)) - inkLeft, std::max(Y(bottom), Y(top)) - inkBottom},
      text.gameObject());
}

inline bool Overlap(const Rect& a, const Rect& b, float slack = 1.0f) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > slack &&
         std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > slack;
}

inline bool Inside(const Rect& r, const ScreenShape& shape, float slack = 0.5f) {
  return r.xMin() >= -slack && r.yMin() >= -slack && r.xMax() <= static_cast<float>(shape.width) + slack &&
         r.yMax() <= static_cast<float>(shape.height) + slack;
}

inline void ExpectFitsItsBox(const Text& text) {
  const Rect box = text.rectTransform()->rect();
  const Text::Layout laid = text.LaidOut();
  EXPECT_LE(laid.width, box.width + 1.0f) << "\"" << text.text() << "\" is too wide";
  EXPECT_LE(laid.height, box.height + 1.0f) << "\"" << text.text() << "\" is too tall";
}

inline bool IsUnder(const GameObject& g, const GameObject& ancestor) {
  for (const GameObject* p = &g; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

inline GameObject* FindNamed(GameObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (int i = 0; i < root.childCount(); ++i)
    if (GameObject* found = FindNamed(root.GetChild(i), name)) return found;
  return nullptr;
}

inline std::string PathOf(const GameObject& g) {
  std::string path = g.name();
  for (const GameObject* p = g.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

/// Whether `a` is drawn before (under) `b`: the UI draws depth first in hierarchy order.
inline bool DrawnBefore(const GameObject& a, const GameObject& b) {
  auto order = [](const GameObject& g) {
    std::vector<int> path;
    for (const GameObject* p = &g; p->parent(); p = p->parent()) path.insert(path.begin(), p->GetSiblingIndex());
    return path;
  };
  return order(a) < order(b);
}

}  // namespace layout

/// Rules of the layout check a screen does not pass yet, each named where the check is called.
struct LayoutWaivers {
  bool coinCounterOnCard = false;  // the card reaches up under the coin counter
  bool scaledText = false;         // the card is scaled as a whole to fit, its text with it
  bool sheet = false;              // a sheet over the whole screen, not a card
};

/// What a launch of a drawn game starts from.
struct DrawnLaunch {
  ScreenShape shape;
  Application::PlatformType platform = Application::PlatformType::Android;
  /// The save the launch reads (past the age gate unless it says otherwise).
  std::function<void(SaveGameData&)> save;
};

namespace detail {
// Made before the game (which draws into it) and gone after it.
class DrawnSurface {
 protected:
  explicit DrawnSurface(const ScreenShape& shape) : surface(HeadlessSurface::Create(shape.width, shape.height)) {}
  std::unique_ptr<HeadlessSurface> surface;
};
}  // namespace detail

class DrawnGameFixture : private TempDataFolder, protected detail::DrawnSurface, public GameFixture {
 protected:
  using UIType = UIController::UIType;

  explicit DrawnGameFixture(const DrawnLaunch& launch)
      : DrawnSurface(launch.shape), GameFixture(Drawn(surface.get())), _shape(launch.shape) {
    Input::Reset();
    Screen::SetSize(launch.shape.width, launch.shape.height);
    Application::SetPlatform(launch.platform);
    GameController::SetBuildOverride(GameController::BuildType::PublishBuild);
    if (!surface) return;
    WriteSave([&launch](SaveGameData& record) {
      record.AgeRangeType = 3;  // 18 and older: no age gate, and the rating prompt may show
      if (launch.save) launch.save(record);
    });
    GameSceneOptions options;
    options.logoMinimumTime = 0.0f;
    game().Play(options, "Game");
    game().render().SetRenderer(nullptr);  // drawn only for the pictures
    for (int i = 0; i < 600 && !(UIController::Instance && UIController::Instance->ActiveUI() == UIType::MainMenu); ++i)
      Step();
    Settle();
  }
  ~DrawnGameFixture() override {
    engine().scenes().UnloadEverything();  // while the data folder is still this test's
    GameController::SetBuildOverride(std::nullopt);
    Renderer::SetCurrent(nullptr);
    Application::Reset();
    Input::Reset();
  }

  /// False when SDL could make no surface (it logged why).
  bool drawn() const { return surface != nullptr; }
  const ScreenShape& shape() const { return _shape; }
  UIController& ui() { return *UIController::Instance; }
  /// Lets screen animations finish (real time).
  void Settle() { Step(30); }

  /// One frame drawn, saved as layout_<name>_<width>x<height>.png in the build folder.
  void SavePicture(const std::string& name) {
    const std::string path = std::string(KA_BINARY_DIR) + "/layout_" + name + "_" + std::to_string(_shape.width) +
                             "x" + std::to_string(_shape.height) + ".png";
    std::filesystem::remove(path);
    game().render().SetRenderer(&surface->renderer());
    Step();
    game().render().SetRenderer(nullptr);
    EXPECT_TRUE(surface->renderer().SaveScreenshot(path));
  }

  /// The screen on top once it has settled, with what shows over every screen (the coin counter,
  /// the cross-promotion card): labels and buttons on the screen and apart, each label inside its
  /// box at the canvas's scale and off the icons; the screen's card on the screen, clear of the
  /// coin counter and with nothing of another screen on it; then the picture. Returns how many
  /// labels of the screen's own it checked.
  int CheckLayout(UIScreen& screen, const std::string& name, const LayoutWaivers& waive = {}) {
    using namespace layout;
    SCOPED_TRACE(name);
    Settle();
    Canvas::ForceUpdateCanvases();
    GameObject* root = &screen.gameObject();
    while (root->parent()) root = root->parent();
    GameObject& canvas = ui().gameObject();
    const float canvasScale = BoundsOf(canvas).width / static_cast<const RectTransform&>(canvas.transform()).rect().width;
    auto shown = [&screen](const Component& c) {
      const UIScreen* owner = c.GetComponentInParent<UIScreen>();
      return owner == &screen || owner == nullptr;
    };

    struct Label {
      const Text* text;
      Rect box;   // two labels keep their lines' boxes apart
      Rect ink;   // an icon keeps off the letters
    };
    std::vector<Label> labels;
    int own = 0;
    for (const Text* text : root->GetComponentsInChildren<Text>()) {
      if (!shown(*text)) continue;
      const std::optional<Rect> box = InkOf(*text, false);
      const std::optional<Rect> ink = InkOf(*text, true);
      const std::optional<Rect> seen = Visible(text->gameObject());
      if (!box || !ink || !seen) continue;
      labels.push_back({text, *box, *ink});
      if (IsUnder(text->gameObject(), screen.gameObject())) ++own;
      const std::string what = "\"" + text->text() + "\" (" + PathOf(text->gameObject()) + ")";
      EXPECT_TRUE(Inside(*box, _shape)) << what << " leaves the screen";
      EXPECT_TRUE(Inside(*seen, _shape)) << what << "'s box leaves the screen";
      ExpectFitsItsBox(*text);
      // Drawn at the canvas's own scale, not scaled up as a whole (blurry), give or take a pulse.
      if (IsUnder(text->gameObject(), canvas) && !waive.scaledText) {
        EXPECT_NEAR(BoundsOf(text->gameObject()).width / text->rectTransform()->rect().width, canvasScale,
                    canvasScale * 0.09f)
            << what << " is scaled";
      }
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        const Label& a = labels[i];
        const Label& b = labels[j];
        if (a.text->text() == b.text->text()) continue;  // a label and its shadow
        EXPECT_FALSE(Overlap(a.box, b.box)) << "\"" << a.text->text() << "\" (" << PathOf(a.text->gameObject())
                                            << ") runs into \"" << b.text->text() << "\" ("
                                            << PathOf(b.text->gameObject()) << ")";
      }
    // Nor into an icon, a picture drawn at its own shape (a coin beside its count, a picture
    // beside a button's caption), unless the label is written on it.
    for (const Image* image : root->GetComponentsInChildren<Image>()) {
      if (!shown(*image) || !image->sprite() || !image->preserveAspect() || image->color().a <= 0.01f) continue;
      const std::optional<Rect> seen = Visible(image->gameObject());
      if (!seen) continue;
      const Rect icon{seen->x - seen->width * 0.1f, seen->y, seen->width * 1.2f, seen->height};  // and a little room
      for (const Label& label : labels) {
        if (IsUnder(label.text->gameObject(), image->gameObject())) continue;
        EXPECT_FALSE(Overlap(label.ink, icon)) << "\"" << label.text->text() << "\" runs into "
                                               << PathOf(image->gameObject());
      }
    }
    for (const Button* button : root->GetComponentsInChildren<Button>()) {
      if (!shown(*button) || button->gameObject().name() == "UI Background") continue;
      const std::optional<Rect> seen = Visible(button->gameObject());
      if (seen) {
        EXPECT_TRUE(Inside(*seen, _shape)) << PathOf(button->gameObject()) << " leaves the screen";
      }
    }

    if (GameObject* card = waive.sheet ? nullptr : FindNamed(screen.gameObject(), "Panel")) {
      const Rect cardBounds = BoundsOf(*card);
      EXPECT_TRUE(Inside(cardBounds, _shape)) << "the card runs off the screen";
      GameObject* coins = FindNamed(canvas, "Coins");
      EXPECT_TRUE(coins);
      if (coins && !waive.coinCounterOnCard) {
        EXPECT_FALSE(BoundsOf(*coins).Overlaps(cardBounds)) << "the coin counter sits on the card";
      }
      // Nothing of the other screens is drawn on the card (the coin counter is drawn over it);
      // what lies under a shown shared background is dimmed by it.
      const GameObject* background = ui().UIBackgroundGO();
      const bool dimmed = background && background->activeInHierarchy();
      for (const Graphic* g : canvas.GetComponentsInChildren<Graphic>()) {
        if (IsUnder(g->gameObject(), screen.gameObject()) || (coins && IsUnder(g->gameObject(), *coins)) ||
            g->color().a <= 0.0f)
          continue;
        if (dimmed && (IsUnder(g->gameObject(), *background) || DrawnBefore(g->gameObject(), *background))) continue;
        const std::optional<Rect> seen = Visible(g->gameObject());
        if (seen && seen->Overlaps(cardBounds)) ADD_FAILURE() << PathOf(g->gameObject()) << " shows on the card";
      }
    }

    SavePicture(name);
    return own;
  }

 private:
  static GameRuntime::Options Drawn(HeadlessSurface* surface) {
    GameRuntime::Options options = Headless();
    options.renderer = surface ? &surface->renderer() : nullptr;
    options.network = false;
    return options;
  }

  ScreenShape _shape;
};

}  // namespace ka::test
