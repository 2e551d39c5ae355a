// App: start-up, the frame loop of the window and of headless runs, and shut-down.
#include "app/app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/demo_player.h"
#include "app/monkey.h"
#include "app/output_place.h"
#include "app/qa_script.h"
#include "core/game_controller.h"
#include "game/game_runtime.h"
#include "platform/device/application.h"
#include "platform/device/sdl_device.h"
#include "platform/input/sdl_input.h"
#include "platform/io/content.h"
#include "platform/io/files.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/render/headless_surface.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_window.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"
#include "platform/time/real_clock.h"
#include "services/ad_controller.h"

namespace ka {

namespace {

constexpr int kDefaultPacedRate = 60;       // when the display gives no vsync
constexpr double kDefaultHeadlessSeconds = 10.0;
constexpr int kFailedStatus = 1;  // the run could not do what it was asked (start, or write an output)

void ApplySettings(const CommandLineOptions& o) {
  if (o.seed) Random::InitState(*o.seed);
  if (auto p = Application::ParsePlatform(o.platform)) Application::SetPlatform(*p);
  Application::SetOffline(o.offline);
  Screen::SetSafeAreaInsets(o.safeArea);
  if (!o.dataDir.empty()) Files::SetDataFolder(o.dataDir);
  // Every part that asks for the build reads it from the game controller's settings.
  using Build = GameController::BuildType;
  if (o.buildType == "debug") GameController::SetBuildOverride(Build::DebugBuild);
  if (o.buildType == "qa") GameController::SetBuildOverride(Build::QABuild);
  if (o.buildType == "publish") GameController::SetBuildOverride(Build::PublishBuild);
  if (!o.adService.empty()) AdController::SetAdServiceOverride(o.adService);
}

// Screenshots every `every` seconds into `dir` (made before the run), named by their number and time.
class ShotTimer {
 public:
  ShotTimer(double every, std::string dir) : _every(every), _dir(std::move(dir)), _next(every) {}
  bool enabled() const { return _every > 0.0; }
  /// The path of the next shot if it is due at `time`, else empty.
  std::string Due(double time) {
    if (!enabled() || time + 1e-9 < _next) return {};
    char name[64];
    std::snprintf(name, sizeof name, "shot_%03d_%07.2fs.png", ++_count, _next);
    while (_next <= time + 1e-9) _next += _every;
    return (std::filesystem::path(_dir) / name).string();
  }
  int count() const { return _count; }

 private:
  double _every;
  std::string _dir;
  double _next;
  int _count = 0;
};

// The end of start-up: the game scene built with everything the game cannot run without, then
// the first frame that runs with it active from its start.
class GameSceneWatch {
 public:
  explicit GameSceneWatch(const CommandLineOptions& o) : _exit(o.exitAtGameScene) {}
  /// The game scene is built and about to wake: its content is judged now, before anything in it
  /// runs (or touches the save).
  void GameSceneBuilt() { _contentFailed = !Content::EssentialErrors().empty(); }
  /// Call after each frame; true when the run should end here: the content failed (see
  /// failed()), or --exit-at-game-scene.
  bool FrameDone(Engine& engine) {
    if (_contentFailed) return true;
    if (_seen) return false;
    const bool wasGame = _gameActive;
    const Scene* active = engine.scenes().GetActiveScene();
    _gameActive = active && active->name() == "Game";
    if (!wasGame) return false;
    _seen = true;
    const double ms = RealClock::Now() * 1000.0;
    char text[96];
    std::snprintf(text, sizeof text, "the game scene's first frame, %.1f ms after start", ms);
    Log::Info(std::string("APP: ") + text);
    if (_exit) {
      std::printf("kickarena: %s\n", text);
      std::fflush(stdout);
    }
    return _exit;
  }
  /// Start-up ended on bad content: says what is missing and gives the run's status.
  int ReportContentFailure() const {
    std::fprintf(stderr, "kickarena: the game cannot start: its content lacks what it cannot run without\n");
    for (const std::string& error : Content::EssentialErrors()) std::fprintf(stderr, "  %s\n", error.c_str());
    return kFailedStatus;
  }
  bool failed() const { return _contentFailed; }

 private:
  bool _exit;
  bool _contentFailed = false;
  bool _seen = false;
  bool _gameActive = false;
};

// --frame-times: the wall-clock interval between frame starts, written out at the end with a summary.
class FrameTimes {
 public:
  explicit FrameTimes(std::string path) : _path(std::move(path)) {
    if (enabled()) _ms.reserve(1 << 16);
  }
  bool enabled() const { return !_path.empty(); }
  /// A frame starts at `now` (RealClock seconds).
  void Mark(double now) {
    if (!enabled()) return;
    if (_marked) _ms.push_back(static_cast<float>((now - _last) * 1000.0));
    _last = now;
    _marked = true;
  }
  /// Writes the file and prints the summary; false when the file could not be written.
  bool Write() const {
    if (!enabled()) return true;
    bool written = false;
    if (std::FILE* f = std::fopen(_path.c_str(), "w")) {
      std::fputs("frame,interval_ms\n", f);
      for (std::size_t i = 0; i < _ms.size(); ++i) std::fprintf(f, "%zu,%.3f\n", i + 1, _ms[i]);
      written = std::fclose(f) == 0;
    }
    if (!written) {
      Log::Error("APP: [" + _path + "] Failed to write the frame times");
      std::fprintf(stderr, "kickarena: --frame-times %s: could not be written\n", _path.c_str());
    }
    if (_ms.empty()) return written;
    std::vector<float> sorted = _ms;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&sorted](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    std::printf("kickarena: %zu frame intervals: p50 %.2f ms, p99 %.2f ms, max %.2f ms (%s)\n", sorted.size(),
                at(0.50), at(0.99), sorted.back(), _path.c_str());
    return written;
  }

 private:
  std::string _path;
  std::vector<float> _ms;
  double _last = 0.0;
  bool _marked = false;
};

// The window's size reaches input (touch positions) and the device facts.
void FollowWindowSize(SdlWindow& window) {
  const PixelSize s = window.drawableSize();
  const PixelSize w = window.windowSize();
  SdlInput::SetScreenSize(s.width, s.height, w.width, w.height);
  SdlDevice::ReadDisplay(window.sdlWindow());
}

bool Shoot(Renderer& renderer, const std::string& path) {
  if (!renderer.SaveScreenshot(path)) return false;
  Log::Info("APP: [" + path + "] screenshot written");
  return true;
}

// A failed QA check ends the run with its message.
int ScriptFailed(const CommandLineOptions& o, const QAScriptRunner& script) {
  std::fprintf(stderr, "kickarena: %s: %s\n", o.script.c_str(), script.error().c_str());
  Log::Error("APP: [" + o.script + "] QA script failed: " + script.error());
  return QAScript::kFailedStatus;
}

// Every place the run was asked to write into, checked before it starts; the first problem
// ("--audio-out out/a.wav: its folder out does not exist"), or "".
std::string OutputProblem(const CommandLineOptions& o, const std::vector<QAScript::Action>* script) {
  auto file = [](const std::string& what, const std::string& path) {
    const std::string why = OutputPlace::FileProblem(path);
    return why.empty() ? why : what + " " + path + ": " + why;
  };
  std::string problem;
  if (!o.screenshot.empty() && !(problem = file("--screenshot", o.screenshot)).empty()) return problem;
  if (o.screenshotEvery > 0.0)
    if (const std::string why = OutputPlace::FolderProblem(o.screenshotDir); !why.empty())
      return "--screenshot-every " + o.screenshotDir + ": " + why;
  if (!o.audioOut.empty() && !(problem = file("--audio-out", o.audioOut)).empty()) return problem;
  if (!o.frameTimes.empty() && !(problem = file("--frame-times", o.frameTimes)).empty()) return problem;
  if (script)
    for (const QAScript::Action& a : *script)
      if (a.type == QAScript::ActionType::Screenshot &&
          !(problem = file(o.script + ": line " + std::to_string(a.line) + ": screenshot", a.text)).empty())
        return problem;
  return {};
}

// The outputs written at the end of the run: a failed one makes the run fail, saying why.
int OutputsWritten(int status, const SdlRenderer& renderer, bool frameTimesWritten) {
  if (renderer.failedScreenshots() > 0) {
    std::fprintf(stderr, "kickarena: %d screenshot%s could not be written (%s)\n", renderer.failedScreenshots(),
                 renderer.failedScreenshots() == 1 ? "" : "s", renderer.firstScreenshotError().c_str());
    if (status == 0) status = kFailedStatus;
  }
  if (!frameTimesWritten && status == 0) status = kFailedStatus;
  return status;
}

// Both frame loops end the same way: asked to quit (the window closed, SIGTERM or SIGINT, the
// game's own quit), out of time, a failed script check, or bad content; then the end-of-run
// outputs are written, and App::Run unloads the scenes.
int RunHeadless(const CommandLineOptions& o, Engine& engine, HeadlessSurface& surface, GameSceneWatch& gameScene,
                QAScriptRunner* script, DemoPlayer* demo, Monkey* monkey) {
  const double dt = o.dt;
  std::int64_t frames = o.frames ? *o.frames : 0;
  if (!o.frames) {
    const double seconds = o.seconds ? *o.seconds : kDefaultHeadlessSeconds;
    frames = static_cast<std::int64_t>(std::ceil(seconds / dt - 1e-9));
  }
  ShotTimer shots(o.screenshotEvery, o.screenshotDir);
  double time = 0.0;
  int status = 0;
  FrameTimes frameTimes(o.frameTimes);
  for (std::int64_t i = 0; i < frames && !Application::quitRequested(); ++i) {
    frameTimes.Mark(RealClock::Now());
    if (script && !script->Tick(time)) {
      status = ScriptFailed(o, *script);
      break;
    }
    if (demo) demo->Tick(static_cast<float>(dt));
    if (monkey) monkey->Tick(static_cast<float>(dt));
    if (!SdlInput::PumpEvents()) break;  // SIGTERM or SIGINT: SDL turns them into a quit event
    engine.Frame(static_cast<float>(dt), static_cast<float>(dt));
    time += dt;
    if (gameScene.FrameDone(engine)) break;
    if (monkey && !monkey->FrameDone(static_cast<float>(dt))) {
      status = kFailedStatus;
      break;
    }
    // The surface keeps the frame just drawn, so a shot taken now is this frame.
    const std::string due = shots.Due(time);
    if (!due.empty()) Shoot(surface.renderer(), due);
  }
  if (gameScene.failed()) return gameScene.ReportContentFailure();
  const bool frameTimesWritten = frameTimes.Write();
  if (!o.screenshot.empty()) Shoot(surface.renderer(), o.screenshot);
  if (shots.count() > 0)
    std::printf("kickarena: %d screenshots in %s\n", shots.count(),
                std::filesystem::absolute(o.screenshotDir).string().c_str());
  return OutputsWritten(status, surface.renderer(), frameTimesWritten);
}

int RunWindow(const CommandLineOptions& o, Engine& engine, SdlWindow& window, RenderSystem& render,
              GameSceneWatch& gameScene, QAScriptRunner* script, DemoPlayer* demo, Monkey* monkey) {
  ShotTimer shots(o.screenshotEvery, o.screenshotDir);
  const double start = RealClock::Now();
  double last = start;
  std::int64_t frame = 0;
  int status = 0;
  FrameTimes frameTimes(o.frameTimes);
  const auto windowEvent = [&window](const auto& event) {
    if (window.HandleEvent(event)) FollowWindowSize(window);
  };
  while (SdlInput::PumpEvents(windowEvent) && !Application::quitRequested()) {
    const double now = RealClock::Now();
    frameTimes.Mark(now);
    const float real = static_cast<float>(now - last);
    last = now;
    const double elapsed = now - start;
    // A shot asked for now is read from the next frame, just before it is shown.
    const std::string due = shots.Due(elapsed);
    if (!due.empty()) Shoot(window.renderer(), due);
    if (script && !script->Tick(elapsed)) {
      status = ScriptFailed(o, *script);
      break;
    }
    if (demo) demo->Tick(real);
    if (monkey) monkey->Tick(real);
    engine.Frame(real, real);
    ++frame;
    if (gameScene.FrameDone(engine)) break;
    if (monkey && !monkey->FrameDone(real)) {
      status = kFailedStatus;
      break;
    }
    if ((o.frames && frame >= *o.frames) || (o.seconds && elapsed >= *o.seconds)) break;
    int rate = Application::targetFrameRate();
    if (rate <= 0 && !window.vsync()) rate = kDefaultPacedRate;
    window.PaceFrame(rate);
  }
  if (gameScene.failed()) return gameScene.ReportContentFailure();
  const bool frameTimesWritten = frameTimes.Write();
  if (!o.screenshot.empty()) {
    Shoot(window.renderer(), o.screenshot);
    render.Render();  // draws the frame the shot is read from
  }
  return OutputsWritten(status, window.renderer(), frameTimesWritten);
}

}  // namespace

int App::Run(const CommandLineOptions& o) {
  // A malformed script, or an output that cannot be written, stops us before anything starts.
  std::optional<std::vector<QAScript::Action>> scriptActions;
  if (!o.script.empty()) {
    std::string error;
    scriptActions = QAScript::Load(o.script, error);
    if (!scriptActions) {
      std::fprintf(stderr, "kickarena: %s: %s\n", o.script.c_str(), error.c_str());
      return QAScript::kMalformedStatus;
    }
  }
  if (const std::string problem = OutputProblem(o, scriptActions ? &*scriptActions : nullptr); !problem.empty()) {
    std::fprintf(stderr, "kickarena: %s\n", problem.c_str());
    return kFailedStatus;
  }
  ApplySettings(o);
  std::string videoError;
  const std::unique_ptr<SdlVideo> video = SdlVideo::Start(o.headless, videoError);
  if (!video) {
    std::fprintf(stderr, "kickarena: cannot start SDL video (%s)%s\n", videoError.c_str(),
                 o.headless ? "" : "; without a display, run with --headless");
    return kFailedStatus;
  }

  // The display first: a window, or a surface in memory for a headless run.
  std::unique_ptr<HeadlessSurface> surface;
  std::unique_ptr<SdlWindow> window;
  Renderer* renderer = nullptr;
  if (o.headless) {
    surface = HeadlessSurface::Create(o.windowWidth, o.windowHeight);
    if (surface) {
      renderer = &surface->renderer();
      SdlInput::SetScreenSize(o.windowWidth, o.windowHeight);
      SdlDevice::SetHeadlessDisplay(o.windowWidth, o.windowHeight);
      SdlDevice::ReadRenderer(surface->sdlRenderer());
    }
  } else {
    SdlWindow::Options wo;
    wo.width = o.windowWidth;
    wo.height = o.windowHeight;
    wo.vsync = Application::vSyncCount() != 0 || Application::targetFrameRate() <= 0;
    window = SdlWindow::Open(wo);
    if (window) {
      renderer = &window->renderer();
      FollowWindowSize(*window);
      SdlDevice::ReadRenderer(window->sdlRenderer());
    }
  }
  if (!renderer) {
    std::fprintf(stderr, "kickarena: cannot open %s\n", o.headless ? "the headless surface" : "a window");
    return kFailedStatus;
  }

  GameSceneWatch gameScene(o);
  GameRuntime::Options gameOptions;
  gameOptions.renderer = renderer;
  // Recording needs the loopback device: what it mixes is what the player would hear.
  gameOptions.audio.loopback = o.headless || !o.audioOut.empty();
  gameOptions.desktopAds.fill = o.adsFill;  // test ads drawn over the game
  GameRuntime game(gameOptions);
  int status = 0;
  if (!o.audioOut.empty()) {
    std::string error;
    if (!game.audio().StartRecording(o.audioOut, &error)) {
      std::fprintf(stderr, "kickarena: --audio-out %s: %s\n", o.audioOut.c_str(), error.c_str());
      status = kFailedStatus;
    }
  }
  if (status == 0) {
    GameSceneOptions sceneOptions;
    if (o.logoSeconds) sceneOptions.logoMinimumTime = static_cast<float>(*o.logoSeconds);
    sceneOptions.beforeActivation = [&gameScene](Scene&) { gameScene.GameSceneBuilt(); };
    game.Play(sceneOptions);

    std::unique_ptr<QAScriptRunner> script;
    if (scriptActions) {
      QAScriptRunner::Hooks hooks;
      hooks.screenshot = [renderer](const std::string& path) { return Shoot(*renderer, path); };
      script = std::make_unique<QAScriptRunner>(std::move(*scriptActions), std::move(hooks));
    }
    std::unique_ptr<DemoPlayer> demo;
    if (o.demo) demo = std::make_unique<DemoPlayer>(o.seed ? *o.seed : 1);
    std::unique_ptr<Monkey> monkey;
    if (o.monkey) monkey = std::make_unique<Monkey>(o.seed ? *o.seed : 1);
    status = o.headless ? RunHeadless(o, game.engine(), *surface, gameScene, script.get(), demo.get(), monkey.get())
                        : RunWindow(o, game.engine(), *window, game.render(), gameScene, script.get(), demo.get(),
                                    monkey.get());
    if (monkey) {
      if (monkey->failed()) std::fputs(monkey->failure().c_str(), stderr);
      std::printf("%s\n", monkey->Summary().c_str());
      std::fflush(stdout);
    }
  }
  if (!game.audio().StopRecording() && status == 0) {  // finishes the WAV header
    std::fprintf(stderr, "kickarena: --audio-out %s: %s\n", o.audioOut.c_str(), game.audio().recordingError().c_str());
    status = kFailedStatus;
  }
  return status;
}

}  // namespace ka
