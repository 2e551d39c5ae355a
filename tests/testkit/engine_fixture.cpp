/*
 * Steps an engine frame by frame and gives each test a seeded engine with one scene. Messages
 * reach the log queries through a listener that lives from the constructor's end to the
 * destructor's start.
 */
#include "testkit/engine_fixture.h"

#include <chrono>
#include <thread>

#include "platform/math/random.h"

namespace ka::test {

void StepFrames(Engine& engine, int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine.Frame(dt, dt);
}

void RunFor(Engine& engine, float seconds, float dt) {
  // The microsecond off absorbs rounding in the summed deltas, which could otherwise cost an extra
  // frame. Whole frames may overshoot: 1 s at 0.3 s a frame takes four.
  const double end = engine.realTime() + seconds - 1e-6;
  while (engine.realTime() < end) engine.Frame(dt, dt);
}

bool StepUntil(Engine& engine, const std::function<bool()>& done, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Tested before the deadline, so a condition that already holds succeeds without a frame, even
  // with zero seconds.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    StepFrames(engine, 1, 1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

EngineFixture::EngineFixture() : _engine(std::make_unique<Engine>()) {
  Random::InitState(12345);
  _tweens = std::make_unique<TweenManager>(_engine.get());
  _scene = &_engine->scenes().CreateScene("Test");
  _listener = Log::AddListener([this](const LogMessage& m) { _log.push_back(m); });
}

EngineFixture::~EngineFixture() {
  // The listener captures this fixture and appends to _log, so it must go before the members do.
  Log::RemoveListener(_listener);
  _engine.reset();  // the tweens outlive the scenes' objects, as those may kill their tweens
  _tweens.reset();
}

void EngineFixture::Step(int frames, float dt) { StepFrames(*_engine, frames, dt); }

void EngineFixture::RunFor(float seconds, float dt) { test::RunFor(*_engine, seconds, dt); }

std::vector<std::string> EngineFixture::Logged(LogType type) const {
  std::vector<std::string> out;
  for (const auto& m : _log)
    if (m.type == type) out.push_back(m.message);
  return out;
}

bool EngineFixture::LoggedContains(const std::string& text) const {
  for (const auto& m : _log)
    if (m.message.find(text) != std::string::npos || m.stackTrace.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace ka::test
