/*
 * Runs particle systems through timed steps and checks when they play, how many particles live and
 * what reaches the screen. Counts follow from emission rate, lifetime and the time stepped, so the
 * step lengths are part of each expectation. Tests on drawing use the render fixture's scale of 18
 * pixels per unit to know where a particle must appear.
 */
#include "platform/render/particle_system.h"

#include "platform/render/camera.h"
#include "platform/render/sdl_renderer.h"
#include "render_fixture.h"

namespace ka::test {
namespace {

class ParticleSystemTest : public RenderFixture {
 protected:
  // With 100 particles a second living 0.5 s, a system levels off at about 50. Without a parent
  // the object goes to the scene's root.
  ParticleSystem& AddSystem(const std::string& name, GameObject* parent = nullptr) {
    GameObject& go = parent ? parent->CreateChild(name) : scene().CreateObject(name);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.settings.rateOverTime = 100.0f;
    ps.settings.startLifetime = 0.5f;
    return ps;
  }
};

TEST_F(ParticleSystemTest, PlaysOnlyWhenToldAndWithItsChildren) {
  ParticleSystem& aura = AddSystem("Aura");
  ParticleSystem& sparks = AddSystem("Sparks", &aura.gameObject());
  Step(5);
  EXPECT_FALSE(aura.isPlaying());
  EXPECT_EQ(aura.particleCount(), 0);

  aura.Play();
  EXPECT_TRUE(aura.isPlaying());
  EXPECT_TRUE(sparks.isPlaying());
  // These 0.3 s emit about 30 particles and none is old enough to die; the bound of 20 leaves
  // slack for rounding.
  Step(6, 0.05f);
  EXPECT_GT(aura.particleCount(), 20);
  EXPECT_GT(sparks.particleCount(), 20);

  aura.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(aura.isPlaying());
  EXPECT_FALSE(sparks.isPlaying());
  EXPECT_EQ(aura.particleCount(), 0);
  EXPECT_EQ(sparks.particleCount(), 0);

  aura.Play(false);  // without children
  EXPECT_FALSE(sparks.isPlaying());
}

TEST_F(ParticleSystemTest, StopEmittingLetsLiveParticlesRunOut) {
  ParticleSystem& ps = AddSystem("Smoke");
  ps.Play();
  Step(4, 0.05f);
  const int alive = ps.particleCount();
  ASSERT_GT(alive, 0);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.IsAlive());
  Step(1, 0.05f);
  EXPECT_LE(ps.particleCount(), alive);
  EXPECT_GT(ps.particleCount(), 0);
  // Another 0.6 s outlasts the 0.5 s lifetime, so even the last particle emitted before Stop has
  // expired.
  Step(12, 0.05f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, PlayOnAwakeBurstsAndOneShotsEnd) {
  GameObject& go = scene().CreateObject("Pop");
  // The object stays off while the settings are filled in, so that playOnAwake and the bursts are
  // in place when it is switched on.
  go.SetActive(false);
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.settings.playOnAwake = true;
  ps.settings.loop = false;
  ps.settings.duration = 0.2f;
  ps.settings.rateOverTime = 0.0f;
  ps.settings.startLifetime = 0.3f;
  ps.settings.bursts = {{0.0f, 12}, {0.1f, 5}};
  ps.settings.maxParticles = 15;
  go.SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  Step(1, 0.05f);
  EXPECT_EQ(ps.particleCount(), 12);
  // At 0.15 s the second burst is due and the first, living 0.3 s, is still there: 12 + 5 = 17,
  // cut to the limit of 15.
  Step(2, 0.05f);
  EXPECT_EQ(ps.particleCount(), 15);  // capped
  Step(20, 0.05f);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);

  go.SetActive(false);  // switching off clears; back on plays again
  go.SetActive(true);
  Step(1, 0.05f);
  EXPECT_EQ(ps.particleCount(), 12);
}

TEST_F(ParticleSystemTest, ParticlesFallUnderGravityAndAreDrawn) {
  ParticleSystem& ps = AddSystem("Drops");
  ps.settings.rateOverTime = 0.0f;
  ps.settings.startSpeed = 0.0f;
  ps.settings.gravityModifier = 1.0f;
  ps.settings.startLifetime = 5.0f;
  ps.settings.startSize = 2.0f;
  ps.settings.startColor = ps.settings.endColor = Color::green();
  ps.transform().SetLocalPosition({0.0f, 4.0f, 0.0f});
  ps.Play();
  ps.Emit(1);
  PixelBuffer img = Frame();
  EXPECT_TRUE(Near(PixelUp(img, 160, 90 + 72), 0, 255, 0));
  Step(30, 1.0f / 30.0f);  // one second: about 4.9 units down
  img = Frame();
  EXPECT_TRUE(Near(PixelUp(img, 160, 90 - 18), 0, 255, 0));
  EXPECT_TRUE(Near(PixelUp(img, 160, 90 + 72), 0, 0, 0));
}

TEST_F(ParticleSystemTest, ParticlesThatShrinkAreCopiedFromPicturesOfTheirOwnSizeRasterisedAtTheStart) {
  ParticleSystem& ps = AddSystem("Sparks");
  ps.settings.sprite = Sprite::Load(SolidSvg("spark.svg", "#ffffff"), 64.0f);
  ps.settings.startSize = 1.0f;  // 18 pixels
  ps.settings.endSizeMultiplier = 0.25f;
  ps.settings.startLifetime = 1.0f;
  ps.Play();
  Frame();
  SdlRenderer& renderer = surface->renderer();
  const std::size_t textures = renderer.textureCount();
  // 18 pixels shrinking to 4.5: every size from 5 to 18 is there.
  for (int px : {5, 11, 18})
    EXPECT_EQ(renderer.TextureSize(renderer.LoadTextureExact((dir() / "spark.svg").string(), px, px)), (PixelSize{px, px}));
  // Asking for a size that did not exist would have made a new texture, so an unchanged count
  // proves that the sizes asked for were already there.
  EXPECT_EQ(renderer.textureCount(), textures);
  for (int i = 0; i < 60; ++i) Frame();  // a whole life of shrinking particles
  EXPECT_EQ(renderer.textureCount(), textures);
}

}  // namespace
}  // namespace ka::test
