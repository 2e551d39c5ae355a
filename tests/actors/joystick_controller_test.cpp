/*
 * Drives a JoystickController with injected touches, mouse presses and key presses, and checks the
 * axes, direction, knob and base position that come out. Each test builds its joystick through
 * Make, injects input, then runs Step so that the frame reads it. Axis values are the finger's
 * offset from the base over the knob's travel, so 15 px of 30 reads 0.5. The keyboard tests reuse
 * the same fixture with a character added, and check the whole path from key to held touch to
 * joystick to run speed.
 */
#include "actors/joystick_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "actor_fixture.h"
#include "actors/keyboard_controls.h"
#include "actors/player_controller.h"
#include "platform/ui/canvas.h"

namespace ka {
namespace {

using Type = JoystickController::JoystickType;
using Direction = JoystickController::JoystickDirection;

/// A joystick whose base sits at (200, 200) on a screen-space layer of scale 1: with the default
/// sizes the knob travels 30 px, a drag lives within 90 px and a restricted start within 90 px.
class JoystickTest : public test::ActorFixture {
 protected:
  static constexpr Vector2 kBase{200.0f, 200.0f};

  // Replaces the joystick of an earlier call, so a reference or pointer from that call dangles
  // afterwards. The old object is destroyed at once and not at the end of the frame, which leaves
  // no second joystick to react to the next touch.
  JoystickController& Make(JoystickController::Settings s) {
    if (_object) DestroyImmediate(_object);
    _object = &scene().CreateObjectAs<RectTransform>("Joystick");
    // The object stays inactive until settings and knob are in place, so the component first goes
    // live fully configured.
    _object->SetActive(false);
    _object->transform().SetPosition(kBase);
    GameObject& knob = _object->CreateChildAs<RectTransform>("Knob");
    knobRect = static_cast<RectTransform*>(&knob.transform());
    auto& j = _object->AddComponent<JoystickController>();
    j.ApplySettings(s);
    j.SetKnob(knobRect);
    _object->SetActive(true);
    Step(1);  // before the first frame: the radii in pixels
    return j;
  }
  static JoystickController::Settings Of(Type type) {
    JoystickController::Settings s;
    s.joystickType = type;
    return s;
  }

  RectTransform* knobRect = nullptr;

 private:
  GameObject* _object = nullptr;
};

// Each row gets a fresh joystick and one touch. The offset is shaped before the type drops or
// snaps an axis: (48, 64) has length 80, past the 30 px travel, so it becomes (48/80, 64/80) =
// (0.6, 0.8). For Horizontal, (30, 30) has length 42.4 and becomes (0.707, 0.707), and only then
// loses its y, which is why x reads 0.707 and not 1.
TEST_F(JoystickTest, ShapingAndDirectionForOneTouch) {
  struct Case {
    Type type;
    Vector2 offset;  // of the touch from the base
    bool dragging;
    float x, y;
    Direction direction;
  } cases[] = {
      {Type::Basic, {15, 0}, true, 0.5f, 0.0f, Direction::None},
      {Type::Basic, {48, 64}, true, 0.6f, 0.8f, Direction::None},       // past the knob: a unit vector
      {Type::Basic, {30, 0}, true, 1.0f, 0.0f, Direction::None},        // not a pad: never a direction
      {Type::Basic, {0, 100}, false, 0.0f, 0.0f, Direction::None},      // outside the input area
      {Type::BasicBoundless, {0, 300}, true, 0.0f, 1.0f, Direction::None},
      {Type::Horizontal, {30, 30}, true, 0.70710677f, 0.0f, Direction::None},
      {Type::VerticalBoundless, {30, 30}, true, 0.0f, 0.70710677f, Direction::None},
      {Type::DPad, {20, 20}, true, 0.0f, 1.0f, Direction::Up},           // a tie goes vertical
      {Type::DPad, {0, 0}, true, 0.0f, -1.0f, Direction::Down},          // dead centre
      {Type::DPadBoundless, {-25, 10}, true, -1.0f, 0.0f, Direction::Left},
      {Type::XPad, {0, 20}, true, -0.7f, 0.7f, Direction::DiagonalUpLeft},  // an exact 0 counts as negative
      {Type::XPadBoundless, {10, -20}, true, 0.7f, -0.7f, Direction::DiagonalDownRight},
      {Type::DPadAndXPad, {20, 5}, true, 1.0f, 0.0f, Direction::Right},   // one axis within 0.2: four-way
      {Type::DPadAndXPad, {20, 20}, true, 0.7f, 0.7f, Direction::DiagonalUpRight},
      {Type::DPadAndXpadBoundless, {-200, -200}, true, -0.7f, -0.7f, Direction::DiagonalDownLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.offset.x) + "," +
                 std::to_string(c.offset.y));
    JoystickController& j = Make(Of(c.type));
    Input::InjectTouchBegin(0, kBase + c.offset);
    Step(1);
    EXPECT_EQ(j.HasInput(), c.dragging);
    EXPECT_NEAR(j.GetXAxis(), c.x, 1e-5f);
    EXPECT_NEAR(j.GetYAxis(), c.y, 1e-5f);
    EXPECT_EQ(j.GetJoystickDirection(), c.direction);
    // The knob follows the shaped axes and not the finger. For the offset (48, 64) the finger is
    // at (248, 264), but the knob stops at (218, 224), 30 px from the base.
    const Vector3 knob = knobRect->position();
    EXPECT_NEAR(knob.x, kBase.x + c.x * 30.0f, 1e-3f);
    EXPECT_NEAR(knob.y, kBase.y + c.y * 30.0f, 1e-3f);
    // Finger 0 is used again by the next row, so it has to be up before another joystick is made.
    Input::InjectTouchEnd(0, kBase + c.offset);
    Step(2);
    EXPECT_FALSE(j.HasInput());
    EXPECT_EQ(j.GetJoystickDirection(), Direction::None);
  }
}

// Runs the same drag on a bounded and a boundless joystick, which must agree until the finger
// leaves the 90 px input area.
TEST_F(JoystickTest, ARestrictedStartNeedsATapOnTheBaseThenTheDragRunsOn) {
  for (Type type : {Type::Basic, Type::BasicBoundless}) {
    SCOPED_TRACE(static_cast<int>(type));
    JoystickController::Settings s = Of(type);
    s.restrictInputStartToTap = true;
    s.tapRadius = 100.0f;  // 50 px
    JoystickController& j = Make(s);

    // 70 px lies between the 50 px tap radius and the 90 px input area, so only the tap rule can
    // refuse this touch.
    Input::InjectTouchBegin(0, kBase + Vector2{70, 0});  // outside the tap area
    Step(1);
    Input::InjectTouchMove(0, kBase + Vector2{10, 0});  // and brought in: still no start
    Step(2);
    EXPECT_FALSE(j.HasInput());
    Input::InjectTouchEnd(0, kBase);
    Step(2);

    Input::InjectTouchBegin(0, kBase + Vector2{10, 0});
    Step(1);
    EXPECT_TRUE(j.HasInput());
    // 80 px is past the knob's travel, so the axis is held at 1 and does not read 80/30.
    Input::InjectTouchMove(0, kBase + Vector2{80, 0});  // out of the tap area, inside the input area
    Step(1);
    EXPECT_TRUE(j.HasInput());
    EXPECT_FLOAT_EQ(j.GetXAxis(), 1.0f);
    Input::InjectTouchMove(0, kBase + Vector2{400, 0});  // only a boundless one follows this far
    Step(1);
    EXPECT_EQ(j.HasInput(), type == Type::BasicBoundless);
    Input::InjectTouchEnd(0, kBase);
    Step(2);
  }
}

// Distance from the base decides, not the order of arrival. Finger 1 is about 900 px away and
// changes nothing, while finger 2 at 6 px beats finger 0 at 15 px and gives y = -6/30 = -0.2.
TEST_F(JoystickTest, TheTouchNearestTheBaseDrivesIt) {
  JoystickController& j = Make(Of(Type::Basic));
  Input::InjectTouchBegin(0, kBase + Vector2{15, 0});
  Step(1);
  Input::InjectTouchBegin(1, {1100.0f, 150.0f});  // a second finger on an action button
  Step(1);
  EXPECT_TRUE(j.HasInput());
  EXPECT_FLOAT_EQ(j.GetXAxis(), 0.5f);
  Input::InjectTouchBegin(2, kBase + Vector2{0, -6});  // a third finger nearer still takes over
  Step(1);
  EXPECT_FLOAT_EQ(j.GetXAxis(), 0.0f);
  EXPECT_FLOAT_EQ(j.GetYAxis(), -0.2f);
}

TEST_F(JoystickTest, ASnappingBaseJumpsToTheFirstTouchAndGoesHomeAfter) {
  JoystickController::Settings s = Of(Type::Basic);
  s.restrictInputStartToTap = true;  // snapping only applies with a restricted start (or boundless)
  s.snapJoystickBaseToFirstTouch = true;
  JoystickController& j = Make(s);
  ASSERT_TRUE(j.SnapJoystickBaseToFirstTouch());

  // The touch is about 45 px from the base, inside the 90 px in which a restricted start is
  // accepted by default.
  Input::InjectTouchBegin(0, kBase + Vector2{40, 20});
  Step(1);
  EXPECT_TRUE(j.HasInput());
  EXPECT_EQ(j.XAxis, 0.0f) << "the first frame of a snapped drag reads centred";
  EXPECT_EQ(j.YAxis, 0.0f);
  EXPECT_EQ(j.BasePosition(), (Vector3{240.0f, 220.0f, 0.0f}));
  // The offset is now measured from the moved base at (240, 220): the finger at (255, 220) is 15
  // px to its right, hence 0.5. From the old base it would read about 0.94.
  Input::InjectTouchMove(0, kBase + Vector2{55, 20});
  Step(1);
  EXPECT_FLOAT_EQ(j.GetXAxis(), 0.5f);
  Input::InjectTouchEnd(0, kBase);
  Step(2);
  EXPECT_FALSE(j.HasInput());
  EXPECT_EQ(j.BasePosition(), (Vector3{kBase.x, kBase.y, 0.0f}));
}

TEST_F(JoystickTest, AxesHoldStillWhileTheWorldIsStoppedOrTheRoundIsNotPlaying) {
  JoystickController& j = Make(Of(Type::Basic));
  Input::InjectTouchBegin(0, kBase + Vector2{15, 0});
  Step(1);
  ASSERT_FLOAT_EQ(j.GetXAxis(), 0.5f);

  Time::SetTimeScale(0.0f);  // a hit pause or the pause screen
  // Were this move read, the axis would turn to -0.5, so the unchanged 0.5 shows that the stopped
  // frames skip the input.
  Input::InjectTouchMove(0, kBase + Vector2{-15, 0});
  Step(2);
  EXPECT_FLOAT_EQ(j.GetXAxis(), 0.5f);
  Time::SetTimeScale(1.0f);

  // No frame runs between restoring the time scale and this call. A Step here would let the
  // joystick read the finger at -15 and spoil the 0.5 expected below.
  StopPlaying();
  Input::InjectTouchEnd(0, kBase);
  Step(3);
  EXPECT_TRUE(j.HasInput()) << "not reset either";
  EXPECT_FLOAT_EQ(j.GetXAxis(), 0.5f);

  Play();
  Step(1);
  EXPECT_FALSE(j.HasInput());
  EXPECT_EQ(j.XAxis, 0.0f);
}

TEST_F(JoystickTest, WithoutTouchesTheMouseDrivesIt) {
  Input::SetSimulateMouseWithTouches(false);
  JoystickController& j = Make(Of(Type::Basic));
  Input::InjectMouse(0, true, kBase + Vector2{15, 0});
  Step(1);
  EXPECT_FLOAT_EQ(j.GetXAxis(), 0.5f);
  Input::InjectMouseMove(kBase + Vector2{-30, 0});
  Step(1);
  EXPECT_FLOAT_EQ(j.GetXAxis(), -1.0f);
  Input::InjectMouse(0, false, kBase);
  Step(2);
  EXPECT_FALSE(j.HasInput());

  // A restricted start takes a press on the base, not a button held from elsewhere.
  JoystickController::Settings s = Of(Type::Basic);
  s.restrictInputStartToTap = true;
  // Destroys the first joystick, so `j` must not be used from here on.
  JoystickController& r = Make(s);
  Input::InjectMouse(0, true, {900.0f, 500.0f});
  Step(1);
  Input::InjectMouseMove(kBase + Vector2{15, 0});
  Step(2);
  EXPECT_FALSE(r.HasInput());
}

TEST_F(JoystickTest, DisablingResetsAndSilencesIt) {
  JoystickController& j = Make(Of(Type::DPad));
  Input::InjectTouchBegin(0, kBase + Vector2{30, 0});
  Step(1);
  ASSERT_EQ(j.GetJoystickDirection(), Direction::Right);
  // The direction is checked before any Step, so the reset has to happen inside the call itself
  // and not in the next frame.
  j.DisableJoystick();
  EXPECT_EQ(j.GetJoystickDirection(), Direction::None);
  Step(2);
  EXPECT_FALSE(j.HasInput());
  EXPECT_EQ(j.GetXAxis(), 0.0f);
  j.EnableJoystick();
  Step(1);
  EXPECT_EQ(j.GetJoystickDirection(), Direction::Right) << "the finger still down drives it again";
}

TEST_F(JoystickTest, ItsRadiiFollowTheCanvasWhenTheWindowIsResized) {
  GameObject& canvasObject = scene().CreateObjectAs<RectTransform>("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvas.SetScaleFactor(1.0f);
  JoystickController& j = Make(Of(Type::Basic));
  j.transform().SetParent(&canvasObject.transform());
  // The position is set again after the change of parent, so that the joystick is at kBase under
  // the canvas whatever the new parent did to it.
  j.transform().SetPosition(kBase);
  Step(1);
  EXPECT_FLOAT_EQ(j.KnobMovementRadiusInPixels(), 30.0f);

  canvas.SetScaleFactor(2.0f);  // the window doubled in size, and the drawn joystick with it
  Canvas::ForceUpdateCanvases();
  // The base is read back after the rescale because its place on the screen may have changed with
  // the canvas. The touch is then 30 px from wherever it is drawn, half of the doubled 60 px
  // travel.
  const Vector3 base = j.BasePosition();
  Input::InjectTouchBegin(0, Vector2{base.x + 30.0f, base.y});
  Step(1);
  EXPECT_FLOAT_EQ(j.KnobMovementRadiusInPixels(), 60.0f);
  EXPECT_FLOAT_EQ(j.InputRadiusInPixels(), 180.0f);
  EXPECT_FLOAT_EQ(j.GetXAxis(), 0.5f) << "half the knob's travel, as drawn";
}

// ---- Keyboard --------------------------------------------------------------------------------------

class KeyboardTest : public JoystickTest {
 protected:
  // Make runs a frame of its own, so the arena and the character have already stepped once when
  // the keyboard controls are built.
  KeyboardTest() {
    BuildArena();
    BuildRig({-6.0f, 2.0f});
    joystick = &Make(Of(Type::Basic));
    keys = &ActorPrefabs::BuildKeyboardControls(scene().CreateObject("Keyboard"));
  }
  // Points at the joystick from the constructor's Make. Another call to Make in a test would leave
  // it dangling.
  JoystickController* joystick = nullptr;
  KeyboardControls* keys = nullptr;
};

// Follows one finger through four key changes: right puts it down, left added lifts it, right
// released puts it down on the left side, and left released lifts it for good. The touch count is
// checked along with the axis, since a finger left behind would go on steering.
TEST_F(KeyboardTest, ArrowKeysSteerThroughAHeldTouchOnTheJoystick) {
  Input::InjectKeyDown(KeyCode::RightArrow);
  Step(3);
  EXPECT_EQ(Input::touchCount(), 1) << "a finger on the joystick, as a drag would be";
  EXPECT_EQ(joystick->GetXAxis(), 1.0f);
  FixedSteps(20);
  EXPECT_FLOAT_EQ(player->CurrentXSpeed(), settings.player.maxRunSpeed);

  Input::InjectKeyDown(KeyCode::LeftArrow);  // both held: they cancel out
  Step(3);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(joystick->HasInput());
  Input::InjectKeyUp(KeyCode::RightArrow);
  Step(3);
  EXPECT_EQ(joystick->GetXAxis(), -1.0f);
  Input::InjectKeyUp(KeyCode::LeftArrow);
  Step(3);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(joystick->HasInput());
}

TEST_F(KeyboardTest, JumpAndKickKeys) {
  // Lets the character settle on the ground, without which the jump would be refused.
  FixedSteps(5);
  Input::InjectKeyDown(KeyCode::Space);
  Step(1, Time::kFixedStep);
  EXPECT_FALSE(player->OnGround());
  Input::InjectKeyUp(KeyCode::Space);
  // He is still rising from the jump here, so this also shows that a kick can start in the air.
  Input::InjectKeyDown(KeyCode::K);
  Step(1, Time::kFixedStep);
  EXPECT_TRUE(player->Kicking());
}

TEST_F(KeyboardTest, AKeyHeldWhenTheAppIsPausedLeavesNoFingerBehind) {
  Input::InjectKeyDown(KeyCode::D);
  Step(3);
  ASSERT_TRUE(keys->Steering());
  Input::InjectApplicationPause(true);  // releases every key and finger
  Step(2);
  Input::InjectApplicationPause(false);
  Step(3);
  EXPECT_FALSE(keys->Steering());
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(joystick->HasInput());
  // No key-up for D was injected. The pause has already released the key, so this counts as a new
  // press and steering works again.
  Input::InjectKeyDown(KeyCode::D);
  Step(3);
  EXPECT_EQ(joystick->GetXAxis(), 1.0f);
}

TEST_F(KeyboardTest, NoFingerGoesDownWhileTheRoundIsNotPlaying) {
  StopPlaying();
  Input::InjectKeyDown(KeyCode::A);
  Step(3);
  EXPECT_EQ(Input::touchCount(), 0);
  // A is still held from before, so the start of play alone must put the finger down, with no new
  // press.
  Play();
  Step(3);
  EXPECT_EQ(joystick->GetXAxis(), -1.0f);
}

}  // namespace
}  // namespace ka
