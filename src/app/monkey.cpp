// Monkey: an input every fraction of a second, chosen at random among what a finger could work
// right now, with a lean towards controls it has not worked lately (a person mashing still tries
// everything in the end); and a watch that judges every frame.
#include "app/monkey.h"

#include <algorithm>
#include <cstdio>

#include "app/qa_script.h"
#include "app/touch_points.h"
#include "platform/device/application.h"
#include "platform/log/log.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/desktop_ads.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "services/ui_privacy_controller.h"
#include "ui/ui_animator.h"
#include "ui/ui_confirm.h"
#include "ui/ui_screen.h"

namespace ka {
namespace {

using UIType = UIController::UIType;
using RoundState = WorldController::GameStateType;

constexpr float kMinGap = 0.08f;       // seconds between inputs: a quick thumb...
constexpr float kMaxGap = 0.45f;       // ...and a slow one
constexpr float kBackKeyChance = 0.08f;
constexpr float kBackKeyChanceWhenHeld = 0.3f;  // once a screen has kept us a while
constexpr float kHeldAWhile = 8.0f;
constexpr float kAnywhereChance = 0.05f;  // a tap at a random point, on whatever is there
constexpr float kFreshChance = 0.7f;      // picking a control not worked lately
constexpr float kRoundInputChance = 0.99f;  // in a round: hands on the controls, now and then the screen's buttons (pause)
constexpr float kAdCloseAfter = 1.0f;
constexpr float kAdStuckAfter = 90.0f;    // longer than any video
constexpr std::size_t kLastInputs = 10;

const char* RoundName(RoundState s) {
  static constexpr const char* kNames[] = {"GameNotPlaying",      "GameStartAnimation", "GameStart",
                                           "GamePlaying",         "GameContinueAnimation", "GameContinue",
                                           "GameContinuePlaying", "GameOverAnimation",  "GameOver"};
  const auto i = static_cast<std::size_t>(s);
  return i < std::size(kNames) ? kNames[i] : "?";
}

bool RoundRuns(RoundState s) { return s == RoundState::GamePlaying || s == RoundState::GameContinuePlaying; }

std::string Name(UIType screen) { return QAScript::ScreenName(screen); }

std::string Pixel(Vector2 p) {
  char text[48];
  // As a screenshot shows it (origin top-left), so a failure can be replayed with tap_point.
  std::snprintf(text, sizeof text, "(%d, %d)", static_cast<int>(p.x), Screen::height() - 1 - static_cast<int>(p.y));
  return text;
}

bool CoversPixels(const Rect& r) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float x0 = std::max(r.xMin(), 0.0f), x1 = std::min(r.xMax(), w);
  const float y0 = std::max(r.yMin(), 0.0f), y1 = std::min(r.yMax(), h);
  return x1 - x0 >= 1.0f && y1 - y0 >= 1.0f;
}

// Whether a screen's card is on screen: its content moved in and not shrunk to nothing.
bool CardDrawn(const UIController& ui, UIType type) {
  if (type == UIType::Display) return false;
  if (type == UIType::Privacy) {
    const UIPrivacyController* privacy = ui.UIPrivacyController();
    if (!privacy) return false;
    for (const auto* layout : {&privacy->_portrait, &privacy->_landscape})
      if (layout->ContainerGameObject && layout->ContainerGameObject->activeInHierarchy()) return true;
    return false;
  }
  const UIScreen* screen = ui.ScreenOf(type);
  if (!screen || !screen->gameObject().activeInHierarchy() || !screen->UIAnimator()) return false;
  const RectTransform* card = screen->UIAnimator()->UIRectTransform();
  if (!card || !card->gameObject().activeInHierarchy()) return false;
  const std::optional<Rect> rect = ScreenRectOf(*card);
  return rect && CoversPixels(*rect);
}

}  // namespace

// ---- The watch ---------------------------------------------------------------------------------

std::string MonkeyWatch::StackText(const std::vector<UIType>& stack) {
  std::string text;
  for (UIType s : stack) text += (text.empty() ? "" : " > ") + Name(s);
  return text.empty() ? "(empty)" : text;
}

float MonkeyWatch::LongestHeld() const {
  float longest = 0.0f;
  for (const Place& p : _places) longest = std::max(longest, p.held);
  return longest;
}

std::optional<std::string> MonkeyWatch::See(const MonkeyLook& look, float dt) {
  if (!look.loggedError.empty()) return "the game logged an error: " + look.loggedError;
  const auto onStack = [&look](UIType s) { return std::find(look.stack.begin(), look.stack.end(), s) != look.stack.end(); };

  // What is drawn against what the stack says. The age gate covers the whole screen, with the
  // first screen waiting behind it, so only its own card counts while it is up.
  std::string disagreement;
  const UIType top = look.Top();
  if (top != UIType::Display && !look.Drawn(top)) disagreement = "the stack's top " + Name(top) + " is not drawn";
  if (top != UIType::Privacy)
    for (int i = 1; i < MonkeyLook::kScreens && disagreement.empty(); ++i) {
      const auto s = static_cast<UIType>(i);
      if (look.drawn[i] && !onStack(s)) disagreement = "the card of " + Name(s) + " is drawn, but it is not on the stack";
    }
  _disagree = disagreement.empty() ? 0.0f : _disagree + dt;
  if (_disagree > kSettleTime) return disagreement;

  // A round needs its screen: under the menus it must have ended, and on the game screen it must
  // play or move on.
  const bool gameOnStack = onStack(UIType::Game);
  _roundAlone = look.round != RoundState::GameNotPlaying && !gameOnStack ? _roundAlone + dt : 0.0f;
  if (_roundAlone > kSettleTime)
    return std::string("a round is in the state ") + RoundName(look.round) + " with no game screen on the stack";
  const bool stalled = top == UIType::Game && !RoundRuns(look.round) && !look.adShowing;
  _roundStalled = stalled && look.round == _lastRound ? _roundStalled + dt : 0.0f;
  _lastRound = look.round;
  if (_roundStalled > kRoundStallAfter)
    return std::string("the game screen has held the round in the state ") + RoundName(look.round) + " for " +
           std::to_string(static_cast<int>(kRoundStallAfter)) + " s";

  // Each place of the stack keeps its clock while the same screens lie beneath it. A dialog
  // opened and closed over a screen is no way out of it; the game screen under another screen,
  // or with a round running, is the round's and not a screen that holds us.
  std::size_t same = 0;
  while (same < _places.size() && same < look.stack.size() && _places[same].screen == look.stack[same]) ++same;
  _places.resize(same);
  for (std::size_t i = same; i < look.stack.size(); ++i) _places.push_back({look.stack[i]});
  for (std::size_t i = 0; i < _places.size(); ++i) {
    Place& place = _places[i];
    const bool roundsOwn = place.screen == UIType::Game && (i + 1 < _places.size() || RoundRuns(look.round));
    if (place.screen == UIType::Display || roundsOwn) {
      place.held = 0.0f;
      continue;
    }
    if (!look.adShowing) place.held += dt;
    if (place.held > kNoWayOutAfter)
      return "the screen " + Name(place.screen) + " has had no way out for " +
             std::to_string(static_cast<int>(kNoWayOutAfter)) + " s of input" +
             (i + 1 < _places.size() ? " (only dialogs over it came and went)" : "");
  }
  return std::nullopt;
}

// ---- The driver --------------------------------------------------------------------------------

Monkey::Monkey(std::uint64_t seed)
    : _random(seed * 0x9E3779B97F4A7C15ull ^ 0x4D6F6E6B6579ull), _visited(MonkeyLook::kScreens, false) {
  _logListener = Log::AddListener([this](const LogMessage& m) {
    if ((m.type == LogType::Error || m.type == LogType::Exception) && _loggedError.empty()) _loggedError = m.message;
  });
  // Links are noted, not followed: a monkey must not start a browser for every store button.
  Application::SetUrlOpenerForTesting([this](const std::string& url) {
    _links.push_back(url);
    return true;
  });
  Log::Info("MONKEY: the monkey takes the screen (seed " + std::to_string(seed) + ")");
}

Monkey::~Monkey() {
  Log::RemoveListener(_logListener);
  Application::SetUrlOpenerForTesting(nullptr);
  HoldSteer(0);
}

// The monkey's own stream, so it never shifts the game's shared one.
float Monkey::Random01() { return _random.Next01(); }

int Monkey::RandomInt(int below) { return _random.Below(below); }

bool Monkey::BackKeyOnPlatform() const { return Application::platform() != Application::PlatformType::IOS; }

void Monkey::Note(const std::string& input) {
  ++_inputs;
  char at[32];
  std::snprintf(at, sizeof at, "%8.2f s  ", _time);
  _lastInputs.push_back(at + input);
  Log::Info("MONKEY: " + _lastInputs.back());
  if (_lastInputs.size() > kLastInputs) _lastInputs.pop_front();
}

void Monkey::Tap(Vector2 p, const std::string& what) {
  InjectTap(p);
  Note("tap " + what + " at " + Pixel(p));
}

void Monkey::StartDrag(Vector2 from, Vector2 to, float seconds, const std::string& what) {
  DragPlan drag;
  while (Input::FingerIdInUse(drag.finger = RandomInt(4) + 1)) {}
  drag.from = from;
  drag.to = to;
  drag.seconds = seconds;
  Input::InjectTouchBegin(drag.finger, from);
  _drag = drag;
  Note("drag " + what + " from " + Pixel(from) + " to " + Pixel(to));
}

void Monkey::MoveDrag(float dt) {
  DragPlan& d = *_drag;
  d.elapsed += dt;
  const float t = d.seconds > 0.0f ? std::min(1.0f, d.elapsed / d.seconds) : 1.0f;
  const Vector2 at = Vector2::Lerp(d.from, d.to, t);
  Input::InjectTouchMove(d.finger, at);
  if (t >= 1.0f) {
    Input::InjectTouchEnd(d.finger, at);
    _drag.reset();
  }
}

void Monkey::PressKey(Input::KeyCode key, const std::string& what) {
  Input::InjectKeyDown(key);
  Input::InjectKeyUp(key);
  Note("key " + what);
}

void Monkey::HoldSteer(int steer) {
  if (steer == _steer) return;
  if (_steer < 0) Input::InjectKeyUp(KeyCode::LeftArrow);
  if (_steer > 0) Input::InjectKeyUp(KeyCode::RightArrow);
  if (steer < 0) Input::InjectKeyDown(KeyCode::LeftArrow);
  if (steer > 0) Input::InjectKeyDown(KeyCode::RightArrow);
  _steer = steer;
}

bool Monkey::Refused(const GameObject& object) const {
  // The one press the monkey holds back: yes to quitting, which would end the run, not test it.
  const UIController* ui = UIController::Instance;
  const UIConfirm* confirm = ui ? ui->UIConfirm() : nullptr;
  return confirm && confirm->Confirm() == UIConfirm::ConfirmType::QuitApplication &&
         object.name().find("Yes") != std::string::npos && IsInside(&object, &confirm->gameObject());
}

void Monkey::Collect(std::vector<Target>& out) const {
  out.clear();
  const UIController* ui = UIController::Instance;
  const Scene* scene = ui ? ui->gameObject().scene() : nullptr;
  if (!scene) return;
  Canvas::ForceUpdateCanvases();  // where things are now, not where the last drawn frame had them
  // A control counts when a finger at its centre would land on it, as the event system decides.
  const auto reachable = [](const GameObject& object, const RectTransform& rt, Target& t) {
    const std::optional<Rect> rect = ScreenRectOf(rt);
    if (!rect || !CoversPixels(*rect)) return false;
    t.rect = *rect;
    t.tap = rect->center();
    if (!OnScreen(t.tap)) return false;
    const GameObject* top = EventSystem::RaycastTop(t.tap);
    return top && IsInside(top, &object);
  };
  std::vector<Selectable*> selectables;
  std::vector<ScrollRect*> scrolls;
  for (int r = 0; r < scene->rootCount(); ++r) {
    scene->GetRoot(r).CollectInChildren(selectables, false);
    scene->GetRoot(r).CollectInChildren(scrolls, false);
  }
  for (Selectable* s : selectables) {
    auto* rt = dynamic_cast<RectTransform*>(&s->transform());
    if (!rt || !s->IsInteractable() || Refused(s->gameObject())) continue;
    Target t{Target::Kind::Tap, &s->gameObject(), {}, {}};
    if (dynamic_cast<InputField*>(s)) t.kind = Target::Kind::Type;
    if (dynamic_cast<Slider*>(s)) t.kind = Target::Kind::Slide;
    if (reachable(s->gameObject(), *rt, t)) out.push_back(t);
  }
  for (ScrollRect* s : scrolls) {
    if (!s->isActiveAndEnabled()) continue;
    const RectTransform* view = s->viewport() ? s->viewport() : dynamic_cast<RectTransform*>(&s->transform());
    if (!view) continue;
    Target t{Target::Kind::Scroll, &s->gameObject(), {}, {}, s->horizontal(), s->vertical()};
    if (reachable(s->gameObject(), *view, t)) out.push_back(t);
  }
}

void Monkey::TypeInto(const GameObject& field) {
  // Mostly what a person would type into the field, now and then nonsense.
  const std::string& name = field.name();
  const bool sensible = Random01() < 0.8f;
  int value = RandomInt(10000);
  if (sensible && name.find("Day") != std::string::npos) value = 1 + RandomInt(31);
  if (sensible && name.find("Year") != std::string::npos) value = 1930 + RandomInt(95);
  const std::string text = Random01() < 0.1f ? "-" + std::to_string(value) : std::to_string(value);
  Input::InjectText(text);
  Note("type \"" + text + "\"");
  if (Random01() < 0.7f) PressKey(KeyCode::Return, "Return");
}

void Monkey::Work(const Target& t) {
  const std::string what = "\"" + QAScriptRunner::PathOf(*t.object) + "\"";
  switch (t.kind) {
    case Target::Kind::Tap: Tap(t.tap, what); break;
    case Target::Kind::Type:
      Tap(t.tap, what);
      _typingInto = t.object;
      break;
    case Target::Kind::Slide: {
      const bool across = t.rect.width >= t.rect.height;
      auto at = [&](float f) {
        return across ? Vector2{t.rect.xMin() + f * t.rect.width, t.tap.y} : Vector2{t.tap.x, t.rect.yMin() + f * t.rect.height};
      };
      StartDrag(at(Random01()), at(Random01()), 0.1f + 0.4f * Random01(), what);
      break;
    }
    case Target::Kind::Scroll: {
      Vector2 by{};
      const float sign = Random01() < 0.5f ? -1.0f : 1.0f;
      if (t.horizontal) by.x = sign * (0.2f + 0.6f * Random01()) * t.rect.width;
      else if (t.vertical) by.y = sign * (0.2f + 0.6f * Random01()) * t.rect.height;
      const auto clamp = [](Vector2 p) {
        return Vector2{std::clamp(p.x, 0.0f, static_cast<float>(Screen::width() - 1)),
                       std::clamp(p.y, 0.0f, static_cast<float>(Screen::height() - 1))};
      };
      StartDrag(t.tap, clamp(t.tap + by), 0.1f + 0.5f * Random01(), what);
      break;
    }
  }
  // Remembered by when, so the controls not worked lately come first.
  auto it = std::find(_tried.begin(), _tried.end(), t.object);
  if (it != _tried.end()) _tried.erase(it);
  _tried.push_back(t.object);
}

void Monkey::WorkAd() {
  // A full-screen ad: a look at it, then its close button, or a thumb somewhere on it.
  if (_adTime < kAdCloseAfter) return;
  const PixelSize screen{Screen::width(), Screen::height()};
  if (Random01() < 0.7f) {
    Tap(DesktopAds::CloseButtonRect(screen).center(), "the ad's close button");
  } else {
    Tap({Random01() * static_cast<float>(screen.width - 1), Random01() * static_cast<float>(screen.height - 1)},
        "the ad");
  }
}

void Monkey::PlayRound() {
  const float roll = Random01();
  if (roll < 0.45f) {
    const int steer = RandomInt(3) - 1;
    HoldSteer(steer);
    Note(steer < 0 ? "hold Left" : steer > 0 ? "hold Right" : "let go of the arrows");
  } else if (roll < 0.7f) {
    PressKey(KeyCode::Space, "Space (jump)");
  } else if (roll < 0.92f) {
    PressKey(KeyCode::K, "K (kick)");
  } else {
    // The on-screen stick: a thumb pushed from the lower left.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector2 from{w * (0.08f + 0.15f * Random01()), h * (0.1f + 0.25f * Random01())};
    const Vector2 to{std::clamp(from.x + (Random01() - 0.5f) * 0.3f * w, 0.0f, w - 1.0f), from.y};
    StartDrag(from, to, 0.2f + 0.8f * Random01(), "the stick");
  }
}

void Monkey::Act() {
  const UIController* ui = UIController::Instance;
  const UIType top = ui->ActiveUI();
  const WorldController* world = WorldController::Instance;
  if (top != UIType::Game) HoldSteer(0);

  if (_typingInto) {
    const GameObject* field = _typingInto;
    _typingInto = nullptr;
    const EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() == field && field->activeInHierarchy()) {
      TypeInto(*field);
      return;
    }
  }
  if (top == UIType::Game && world && RoundRuns(world->CurrentGameState()) && Random01() < kRoundInputChance) {
    PlayRound();
    return;
  }
  const float backChance = _watch.LongestHeld() > kHeldAWhile ? kBackKeyChanceWhenHeld : kBackKeyChance;
  if (BackKeyOnPlatform() && Random01() < backChance) {
    PressKey(KeyCode::Escape, "Escape (back)");
    return;
  }
  std::vector<Target> targets;
  Collect(targets);
  if (targets.empty() || Random01() < kAnywhereChance) {
    Tap({Random01() * static_cast<float>(Screen::width() - 1), Random01() * static_cast<float>(Screen::height() - 1)},
        "anywhere");
    return;
  }
  // Lean towards what has not been worked lately: those at the front of _tried, or not in it.
  std::vector<const Target*> fresh;
  const std::size_t recent = _tried.size() > 12 ? _tried.size() - 12 : 0;
  for (const Target& t : targets)
    if (std::find(_tried.begin() + static_cast<std::ptrdiff_t>(recent), _tried.end(), t.object) == _tried.end())
      fresh.push_back(&t);
  if (!fresh.empty() && Random01() < kFreshChance) Work(*fresh[static_cast<std::size_t>(RandomInt(static_cast<int>(fresh.size())))]);
  else Work(targets[static_cast<std::size_t>(RandomInt(static_cast<int>(targets.size())))]);
}

void Monkey::Tick(float dt) {
  _time += dt;
  const UIController* ui = UIController::Instance;
  if (!ui || failed()) return;  // still loading
  if (_drag) {
    MoveDrag(dt);
    return;
  }
  if (_time < _nextInputAt) return;
  _nextInputAt = static_cast<float>(_time) + kMinGap + (kMaxGap - kMinGap) * Random01();
  if (AdsSdk::Current().showingFullScreen()) {
    HoldSteer(0);
    WorkAd();
    return;
  }
  Act();
}

MonkeyLook Monkey::Look() {
  MonkeyLook look;
  const UIController* ui = UIController::Instance;
  look.stack = ui->UIStack();
  Canvas::ForceUpdateCanvases();
  for (int i = 0; i < MonkeyLook::kScreens; ++i) look.drawn[i] = CardDrawn(*ui, static_cast<UIType>(i));
  if (const WorldController* world = WorldController::Instance) look.round = world->CurrentGameState();
  look.adShowing = AdsSdk::Current().showingFullScreen() != nullptr;
  look.loggedError = std::move(_loggedError);
  _loggedError.clear();
  return look;
}

bool Monkey::FrameDone(float dt) {
  if (failed()) return false;
  const UIController* ui = UIController::Instance;
  if (!ui) {
    if (!_loggedError.empty()) Fail("the game logged an error: " + _loggedError);
    return !failed();
  }
  const MonkeyLook look = Look();
  _visited[static_cast<std::size_t>(look.Top())] = true;
  if (look.round == RoundState::GamePlaying && _lastRound != RoundState::GamePlaying) ++_rounds;
  _lastRound = look.round;
  _adTime = look.adShowing ? _adTime + dt : 0.0f;

  if (std::optional<std::string> fault = _watch.See(look, dt)) Fail(*fault);
  else if (_adTime > kAdStuckAfter) Fail("a full-screen ad has not closed for " + std::to_string(static_cast<int>(kAdStuckAfter)) + " s");
  else if (Application::quitRequested()) Fail("the game quit by itself");
  return !failed();
}

void Monkey::Fail(const std::string& why) {
  HoldSteer(0);
  const UIController* ui = UIController::Instance;
  char at[48];
  std::snprintf(at, sizeof at, "%.2f", _time);
  _failure = "monkey: FAILED after " + std::string(at) + " s: " + why + "\n";
  _failure += "  screen stack: " + (ui ? MonkeyWatch::StackText(ui->UIStack()) : std::string("(no UI yet)")) + "\n";
  const WorldController* world = WorldController::Instance;
  _failure += std::string("  round: ") + (world ? RoundName(world->CurrentGameState()) : "(no world yet)") + "\n";
  _failure += "  last inputs:\n";
  for (const std::string& input : _lastInputs) _failure += "    " + input + "\n";
  Log::Warning("MONKEY: " + why);
}

std::string Monkey::Summary() const {
  std::string screens;
  for (int i = 1; i < MonkeyLook::kScreens; ++i)
    if (_visited[static_cast<std::size_t>(i)]) screens += (screens.empty() ? "" : ", ") + Name(static_cast<UIType>(i));
  return "monkey: " + std::to_string(_inputs) + " inputs, screens visited: " + (screens.empty() ? "none" : screens) +
         ", rounds: " + std::to_string(_rounds) + ", stuck: " + (failed() ? "1" : "0");
}

}  // namespace ka
