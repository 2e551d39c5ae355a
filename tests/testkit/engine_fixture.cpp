#include "testkit/engine_fixture.h"

#include "platform/math/random.h"

namespace ka::test {

EngineFixture::EngineFixture() : _engine(std::make_unique<Engine>()) {
  Random::InitState(12345);
  _tweens = std::make_unique<TweenManager>(_engine.get());
  _scene = &_engine->scenes().CreateScene("Test");
  _listener = Log::AddListener([this](const LogMessage& m) { _log.push_back(m); });
}

EngineFixture::~EngineFixture() {
  Log::RemoveListener(_listener);
  _engine.reset();  // the tweens outlive the scenes' objects, as those may kill their tweens
  _tweens.reset();
}

void EngineFixture::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) _engine->Frame(dt, dt);
}

void EngineFixture::RunFor(float seconds, float dt) {
  const double end = _engine->realTime() + seconds - 1e-6;
  while (_engine->realTime() < end) _engine->Frame(dt, dt);
}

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
