/*
 * Reads the clocks of whichever engine is current at the moment of the call; without one, the
 * clocks and frame deltas read 0, the time scale reads 1 and setting it does nothing.
 */
#include "platform/time/time.h"

#include "platform/scene/scene.h"
#include "platform/time/engine.h"

namespace ka {

float Time::DeltaTime() { Engine* e = Engine::Current(); return e ? e->deltaTime() : 0.0f; }
float Time::UnscaledDeltaTime() { Engine* e = Engine::Current(); return e ? e->unscaledDeltaTime() : 0.0f; }
// Must match Engine::kFixed, which the frame loop steps by.
float Time::FixedDeltaTime() { return kFixedStep; }
float Time::TimeScale() { Engine* e = Engine::Current(); return e ? e->timeScale() : 1.0f; }
void Time::SetTimeScale(float scale) { if (Engine* e = Engine::Current()) e->SetTimeScale(scale); }
double Time::GameTime() { Engine* e = Engine::Current(); return e ? e->gameTime() : 0.0; }
double Time::UnscaledTime() { Engine* e = Engine::Current(); return e ? e->unscaledTime() : 0.0; }
double Time::RealtimeSinceStartup() { Engine* e = Engine::Current(); return e ? e->realTime() : 0.0; }
std::uint64_t Time::FrameCount() { Engine* e = Engine::Current(); return e ? e->frameCount() : 0; }

double Time::TimeSinceLevelLoad() {
  Engine* e = Engine::Current();
  if (!e) return 0.0;
  Scene* s = e->scenes().GetActiveScene();
  // With a load time of 12.5 and a game time of 20, this gives 7.5.
  return e->gameTime() - (s ? s->loadTime() : 0.0);
}

}  // namespace ka
