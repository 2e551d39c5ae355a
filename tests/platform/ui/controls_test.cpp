/*
 * Drives the slider, input field, toggle and dropdown with injected touches, text and keys, then
 * checks the value, the listeners' calls and the visuals that show the value. The fixture builds
 * each test on one canvas where a unit is a pixel and the centre is (640, 360), so tap positions
 * follow directly from the offsets given to the rects. Injected input takes effect only when a
 * step runs, so steps separate the actions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

class ControlsTest : public test::UITestKit {
 protected:
  ControlsTest() : canvas(MakeCanvas()) {}

  // A 200-wide slider centred on the screen: its track runs from x = 540 to 740.
  Slider& MakeSlider() {
    RectTransform& root = MakeRect(canvas, "Slider", {200, 20});
    root.gameObject().AddComponent<Image>();
    RectTransform& fillArea = MakeRect(root.gameObject(), "Fill Area", {});
    // Corner-to-corner anchors with a zero size delta make the area match the root, so values from
    // 0 to 1 span the full 200 pixels.
    fillArea.SetAnchors({0, 0}, {1, 1});
    fillArea.SetSizeDelta({0, 0});
    RectTransform& fill = MakeRect(fillArea.gameObject(), "Fill", {0, 0});
    fill.gameObject().AddComponent<Image>();
    RectTransform& handleArea = MakeRect(root.gameObject(), "Handle Slide Area", {});
    handleArea.SetAnchors({0, 0}, {1, 1});
    handleArea.SetSizeDelta({0, 0});
    RectTransform& handle = MakeRect(handleArea.gameObject(), "Handle", {20, 0});
    handle.gameObject().AddComponent<Image>();
    Slider& s = root.gameObject().AddComponent<Slider>();
    s.SetFillRect(&fill);
    s.SetHandleRect(&handle);
    return s;
  }

  // Builds a 160 x 40 field at an offset from the canvas centre, with separate texts for the
  // content and the placeholder, both stretched over the root.
  InputField& MakeInputField(const std::string& name, Vector2 at) {
    RectTransform& root = MakeRect(canvas, name, {160, 40}, at);
    root.gameObject().AddComponent<Image>();
    InputField& field = root.gameObject().AddComponent<InputField>();
    RectTransform& text = MakeRect(root.gameObject(), "Text", {});
    text.SetAnchors({0, 0}, {1, 1});
    text.SetSizeDelta({0, 0});
    field.SetTextComponent(&text.gameObject().AddComponent<Text>());
    RectTransform& hint = MakeRect(root.gameObject(), "Placeholder", {});
    hint.SetAnchors({0, 0}, {1, 1});
    hint.SetSizeDelta({0, 0});
    field.SetPlaceholder(&hint.gameObject().AddComponent<Text>());
    return field;
  }

  // The whole string arrives in one step, which is why several accepted characters can give a
  // single change report.
  void Type(const std::string& text) {
    Input::InjectText(text);
    Step();
  }
  // Press and release fall in separate steps, so the key is seen going down and is up again before
  // the next call.
  void Key(KeyCode key) {
    Input::InjectKeyDown(key);
    Step();
    Input::InjectKeyUp(key);
    Step();
  }

  GameObject& canvas;
};

TEST_F(ControlsTest, ASliderFollowsPressesAndDragsAndShowsItsValue) {
  Slider& s = MakeSlider();
  std::vector<float> changes;
  s.onValueChanged().AddListener([&](float v) { changes.push_back(v); });
  const auto& fill = *s.fillRect();
  const auto& handle = *s.handleRect();

  // (590 - 540) / 200 = 0.25; the move below gives (692 - 540) / 200 = 0.76.
  Input::InjectTouchBegin(0, {590, 360});  // a quarter along: jumps there
  Step();
  EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
  Input::InjectTouchMove(0, {692, 360});  // drags follow without a threshold
  Step();
  EXPECT_NEAR(s.value(), 0.76f, 1e-4f);
  Input::InjectTouchMove(0, {900, 360});  // past the end: clamped
  Step();
  Input::InjectTouchEnd(0, {900, 360});
  Step();
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  // One report for the press and one for each move. The release at the same spot leaves the value
  // at 1, so it adds none.
  ASSERT_EQ(changes.size(), 3u);
  // The visuals follow through their anchors: the fill's right edge and the handle both sit at the
  // value's fraction of the range.
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 1.0f);
  EXPECT_FLOAT_EQ(handle.anchorMin().x, 1.0f);

  // Whole numbers over a range.
  s.SetMaxValue(5.0f);
  s.SetWholeNumbers(true);
  // Rounds to 2, and 2 / 5 puts the fill's edge at 0.4.
  s.SetValue(2.4f);
  EXPECT_FLOAT_EQ(s.value(), 2.0f);
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.4f);
  // Emptied first because the ordinary setters above may have reported; anything found afterwards
  // would come from the silent one.
  changes.clear();
  s.SetValueWithoutNotify(3.0f);
  EXPECT_TRUE(changes.empty());
}

TEST_F(ControlsTest, AnIntegerFieldTakesDigitsAndEndsEditingOnEnterOrWhenFocusLeaves) {
  InputField& day = MakeInputField("Day", {0, 100});
  InputField& year = MakeInputField("Year", {0, -100});
  day.SetContentType(InputField::ContentType::IntegerNumber);
  day.SetCharacterLimit(2);
  std::vector<std::string> changed, ended;
  day.onValueChanged().AddListener([&](const std::string& t) { changed.push_back(t); });
  day.onEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });
  // The placeholder comes back as a more general type; the cast holds because MakeInputField gave
  // it a Text.
  Text& hint = *dynamic_cast<Text*>(day.placeholder());
  EXPECT_TRUE(hint.enabled());

  Tap({640, 360 + 100});
  EXPECT_TRUE(day.isFocused());
  Type("3a-x1");  // the letters and the late minus sign are refused
  Type("7");      // past the limit of two
  EXPECT_EQ(day.text(), "31");
  EXPECT_EQ(day.textComponent()->text(), "31");
  EXPECT_FALSE(hint.enabled());
  // One entry only: "3" and "1" were accepted in the same step, and the refused "7" reported
  // nothing.
  EXPECT_EQ(changed, (std::vector<std::string>{"31"}));
  Key(KeyCode::Backspace);
  EXPECT_EQ(day.text(), "3");
  Key(KeyCode::Return);
  EXPECT_FALSE(day.isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"3"}));

  // Focus again, then press the other field: editing ends with the text as it is.
  Tap({640, 360 + 100});
  // Added to the "3" left from before, so focusing again neither clears nor replaces the text.
  Type("0");
  Tap({640, 360 - 100});
  EXPECT_EQ(ended, (std::vector<std::string>{"3", "30"}));
  EXPECT_TRUE(year.isFocused());
  // A set text is cut to the field's rules and reported.
  day.SetText("-12x");
  EXPECT_EQ(day.text(), "-1");
  EXPECT_EQ(changed.back(), "-1");
}

TEST_F(ControlsTest, AToggleFlipsOnClickAndShowsItsCheckMark) {
  RectTransform& root = MakeRect(canvas, "Toggle", {40, 40});
  root.gameObject().AddComponent<Image>();
  Toggle& toggle = root.gameObject().AddComponent<Toggle>();
  Image& check = MakeRect(root.gameObject(), "Checkmark", {30, 30}).gameObject().AddComponent<Image>();
  // The mark covers most of the toggle; without this it would be the image hit at the centre
  // instead of the root's.
  check.SetRaycastTarget(false);
  toggle.SetGraphic(&check);
  std::vector<bool> values;
  toggle.onValueChanged().AddListener([&](bool v) { values.push_back(v); });
  Tap({640, 360});
  // The first tap turns it off, so a new toggle starts on.
  EXPECT_FALSE(toggle.isOn());
  // The mark is hidden by drawing it with zero alpha; its object stays active.
  EXPECT_FLOAT_EQ(check.drawColor().a, 0.0f);
  Tap({640, 360});
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
  EXPECT_FLOAT_EQ(check.drawColor().a, 1.0f);
}

TEST_F(ControlsTest, ADropdownOpensItsListAndAChoiceSetsTheValue) {
  RectTransform& root = MakeRect(canvas, "Month", {200, 40}, {0, 100});
  root.gameObject().AddComponent<Image>();
  Dropdown& months = root.gameObject().AddComponent<Dropdown>();
  Text& caption = MakeRect(root.gameObject(), "Label", {200, 40}).gameObject().AddComponent<Text>();
  months.SetCaptionText(&caption);
  months.AddOptions({"January", "February", "March"});
  // Adding options to an empty dropdown shows the first one at once, before anything is picked.
  EXPECT_EQ(caption.text(), "January");
  std::vector<int> picked;
  months.onValueChanged().AddListener([&](int v) { picked.push_back(v); });

  Tap({640, 460});
  ASSERT_TRUE(months.isExpanded());
  // Items hang below the dropdown, one dropdown-height each: "March" is the third.
  Tap({640, 460 - 20 - 40 * 2 - 20});
  EXPECT_FALSE(months.isExpanded());
  // Listeners get the zero-based index. The dropdown's lower edge is at 460 - 20 = 440, so the
  // third item spans 360 down to 320 and the tap at 340 hits its middle.
  EXPECT_EQ(picked, std::vector<int>{2});
  EXPECT_EQ(caption.text(), "March");

  // A press beside the open list closes it without a choice.
  Tap({640, 460});
  ASSERT_TRUE(months.isExpanded());
  // Far from the list, which hangs under a dropdown spanning x = 540 to 740.
  Tap({100, 100});
  EXPECT_FALSE(months.isExpanded());
  EXPECT_EQ(picked, std::vector<int>{2});
}

}  // namespace
}  // namespace ka
