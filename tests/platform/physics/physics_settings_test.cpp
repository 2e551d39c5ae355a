/*
 * Feeds JSON text to the settings parser and checks the place and reason in the errors it returns,
 * then loads the game's own table and checks which layers meet. Parsing fills a local
 * PhysicsSettings and reports through a returned string. Loading goes through the static
 * Physics2D, whose table LayerMask then uses to turn names into indices and bits. That table is
 * shared by the whole process and these tests have no fixture, so the test that loads it also
 * resets it.
 */
#include "platform/physics/physics_settings.h"

#include <gtest/gtest.h>

#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"

namespace ka {
namespace {

// Each row breaks one rule and names the start of the message it must produce, in the form "file:
// key: reason". List entries are counted from 0, so the 3 in ["Default", 3] is reported as
// layers[1].
TEST(PhysicsSettingsTest, BadContentNamesTheFileTheKeyAndTheReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"{", "physics.json: (document): not valid JSON"},
      {"[]", "physics.json: (document): must be an object"},
      {R"({"collisions": {}})", "physics.json: layers: missing"},
      {R"({"layers": [], "collisions": {}})", "physics.json: layers: must be a non-empty list"},
      {R"({"layers": ["Default", 3], "collisions": {}})", "physics.json: layers[1]: must be a non-empty name"},
      {R"({"layers": ["Default", ""], "collisions": {}})", "physics.json: layers[1]: must be a non-empty name"},
      {R"({"layers": ["Default", "Ball", "Ball"], "collisions": {}})", "physics.json: layers[2]: \"Ball\" is named twice"},
      {R"({"layers": ["Ball"], "collisions": {}})", "physics.json: layers[0]: must be \"Default\""},
      {R"({"layers": ["Default"]})", "physics.json: collisions: missing"},
      {R"({"layers": ["Default"], "collisions": []})", "physics.json: collisions: must map"},
      {R"({"layers": ["Default"], "collisions": {"Flor": []}})", "physics.json: collisions.Flor: unknown layer \"Flor\""},
      {R"({"layers": ["Default"], "collisions": {"Default": "Default"}})", "physics.json: collisions.Default: must be a list"},
      {R"({"layers": ["Default"], "collisions": {"Default": ["Default", "Wal"]}})",
       "physics.json: collisions.Default[1]: unknown layer \"Wal\""},
      {R"({"layers": ["Default"], "collisions": {"Default": [1]}})", "physics.json: collisions.Default[0]: must be a layer name"},
      {R"({"layers": ["Default"], "collisions": {}, "gravity": [0]})", "physics.json: gravity: must be [x, y]"},
      {R"({"layers": ["Default"], "collisions": {}, "gravity": [0, "down"]})", "physics.json: gravity: must hold two finite"},
      {R"({"layers": ["Default"], "collisions": {}, "velocityIterations": 0})", "physics.json: velocityIterations: must be an integer"},
      {R"({"layers": ["Default"], "collisions": {}, "positionIterations": 2.5})", "physics.json: positionIterations: must be an integer"},
      {R"({"layers": ["Default"], "collisions": {}, "queriesHitTriggers": 1})", "physics.json: queriesHitTriggers: must be true or false"},
      {R"({"layers": ["Default"], "collisions": {}, "gravty": [0, 1]})", "physics.json: gravty: unknown setting"},
      {R"({"layers": ["Default"], "collisions": {}, "touchOnly": []})", "physics.json: touchOnly: must map"},
      {R"({"layers": ["Default"], "collisions": {}, "touchOnly": {"Default": ["Ghost"]}})",
       "physics.json: touchOnly.Default[0]: unknown layer \"Ghost\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PhysicsSettings s = PhysicsSettings::Defaults();
    // The 42 marks the target as already in use. A parse that reset the target first, or stored
    // the rejected velocityIterations of 0, would replace it.
    s.velocityIterations = 42;
    const std::string error = PhysicsSettings::Parse(c.text, "physics.json", s);
    // Finding the expected text at position 0 makes this a prefix test, so the wording after it
    // may change without breaking the row.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_EQ(s.velocityIterations, 42) << "bad content leaves the settings alone";
  }
  // The layers list is left open on purpose: the loop adds L1 to L32 after "Default", which makes
  // 33 names, one over the limit, and the "]}" appended below closes the JSON.
  std::string tooMany = R"({"collisions": {}, "layers": ["Default")";
  for (int i = 1; i < 33; ++i) tooMany += ", \"L" + std::to_string(i) + "\"";
  PhysicsSettings s;
  EXPECT_EQ(PhysicsSettings::Parse(tooMany + "]}", "f", s), "f: layers: at most 32 layers");
  EXPECT_EQ(PhysicsSettings::Load("/nonexistent/physics.json", s), "/nonexistent/physics.json: (file): cannot be opened");
}

TEST(PhysicsSettingsTest, TheGamesTableLoadsAndKeepsTheActorsApart) {
  ASSERT_EQ(Physics2D::LoadSettings(std::string(KA_ASSETS_DIR) + "/data/physics.json"), "");
  // An unknown name is recorded as a failure under that name, but the test carries on with the -1
  // it got back.
  auto layer = [](const char* name) {
    const int l = LayerMask::NameToLayer(name);
    EXPECT_GE(l, 0) << name;
    return l;
  };
  // The engine stores which pairs are ignored, so the answer is turned round here to let the
  // checks read as "these two collide".
  auto collide = [&](const char* a, const char* b) { return !Physics2D::GetIgnoreLayerCollision(layer(a), layer(b)); };
  EXPECT_EQ(layer("Default"), 0);
  // Symmetric, and the rules the actors rely on.
  for (int a = 0; a < LayerMask::kMaxLayers; ++a)
    for (int b = 0; b < LayerMask::kMaxLayers; ++b)
      EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(a, b), Physics2D::GetIgnoreLayerCollision(b, a));
  EXPECT_TRUE(collide("Active Ball", "Enemy"));
  EXPECT_FALSE(collide("Ball", "Enemy"));
  EXPECT_TRUE(collide("Ball", "Default")) << "regular stars";
  EXPECT_TRUE(collide("Active Ball", "Default"));
  // A mask of 0 means that no layer at all has its bit set, which is stronger than checking single
  // pairs.
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(layer("Tutorial Star")), 0u) << "nothing collects it during its delay";
  EXPECT_FALSE(collide("Dead Enemy", "Player"));
  // An enemy hurts by touch and never pushes the player (so it cannot pin him to a wall).
  EXPECT_TRUE(collide("Enemy", "Player"));
  // Touch-only must hold in both orders, because either layer may come first in a contact. The
  // next two checks show that it stays with this pair and does not spread to the enemy's other
  // contacts.
  EXPECT_TRUE(Physics2D::GetLayerTouchOnly(layer("Enemy"), layer("Player")));
  EXPECT_TRUE(Physics2D::GetLayerTouchOnly(layer("Player"), layer("Enemy")));
  EXPECT_FALSE(Physics2D::GetLayerTouchOnly(layer("Enemy"), layer("Wall")));
  EXPECT_FALSE(Physics2D::GetLayerTouchOnly(layer("Active Ball"), layer("Enemy"))) << "the ball bounces off";
  EXPECT_FALSE(collide("Dead Enemy", "Active Ball"));
  for (const char* surface : {"Floor", "Ceiling", "Wall"}) {
    EXPECT_TRUE(collide("Ball", surface));
    EXPECT_TRUE(collide("Enemy", surface));
    EXPECT_TRUE(collide("Player", surface));
    EXPECT_FALSE(collide(surface, surface)) << "static pieces never meet";
  }
  // A mask has one bit per layer index, so layers 3 and 5 would give 8 | 32 = 40.
  EXPECT_EQ(LayerMask::GetMask("Floor", "Wall"), (1 << layer("Floor")) | (1 << layer("Wall")));
  EXPECT_EQ(LayerMask::LayerToName(layer("Active Ball")), "Active Ball");
  // Puts back the global table for whichever test runs next, and also shows that names from the
  // loaded file stop resolving.
  Physics2D::ResetSettings();
  EXPECT_EQ(LayerMask::NameToLayer("Ball"), -1);
  EXPECT_EQ(LayerMask::GetMask("Ball"), 0) << "unknown names add nothing";
}

}  // namespace
}  // namespace ka
