/*
 * Runs the whole debug overlay in a simulated UI: containers at six screen anchors, a frame-rate
 * block, an on-screen log and the log file behind it. Tests build the overlay from settings, step
 * frames so that its text fills in, then inspect the object tree and the text or inject taps and
 * keys. The controller has a single static instance, so a test that builds several overlays in
 * turn must destroy each one before building the next. Device and application state is static too
 * and is reset around the tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "debug/debug_controller.h"
#include "debug/debug_exception.h"
#include "debug/debug_file.h"
#include "debug/debug_fps.h"
#include "debug/debug_object.h"
#include "debug/debug_screen.h"
#include "platform/io/content.h"
#include "platform/device/application.h"
#include "platform/device/device.h"
#include "platform/io/files.h"
#include "platform/scene/prefab.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "testkit/ui_fixture.h"
#include "testkit/data_folder.h"

namespace ka {
namespace {

namespace fs = std::filesystem;
using Anchor = DebugController::AnchorType;

// Throws on every update, so the number of frames stepped is also the number of exceptions raised.
class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
  const char* TypeName() const override { return "Thrower"; }
};

class DebugOverlayTest : public test::UITestKit {
 protected:
  void SetUp() override {
    Device::Reset();
    Log::SetEcho(false);
  }
  void TearDown() override {
    Log::SetEcho(true);
    Device::Reset();
    Application::Reset();
  }

  // Points the fixture at the components of the newest overlay. The pointers dangle once that
  // object is destroyed, so loops call this again in each round before using them.
  GameObject& Build(DebugObject::Settings settings = {}) {
    GameObject& go = DebugObject::Build(scene(), settings);
    controller = go.GetComponent<DebugController>();
    fps = go.GetComponent<DebugFPS>();
    screen = go.GetComponent<DebugScreen>();
    return go;
  }
  /// Frames of 1/60 s until the frame-rate block has refreshed once.
  void PastFirstInterval() { Step(62); }

  static std::string ParentName(const GameObject* go) {
    return go && go->parent() ? go->parent()->name() : std::string("(none)");
  }
  static Vector2 CentreOf(const GameObject& go) {
    // The cast holds only for UI objects, whose transform is a RectTransform. The centre is the
    // origin plus half the size: x 1000 with width 100 gives 1050.
    const Rect r = static_cast<RectTransform&>(go.transform()).WorldBounds();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  std::vector<std::string> FileLines() const {
    return Files::ReadAllLines(_dir + "/Debug.dat").value_or(std::vector<std::string>{});
  }

  test::TempDataFolder _data;
  const std::string _dir = _data.path();
  DebugController* controller = nullptr;
  DebugFPS* fps = nullptr;
  DebugScreen* screen = nullptr;
};

TEST_F(DebugOverlayTest, SixContainersShowOnlyWhileTheyHoldABlock) {
  DebugObject::Settings settings;
  // Two different anchors, so exactly two of the six containers hold a block and should be active.
  settings.fpsAnchor = Anchor::TopRight;
  settings.screenAnchor = Anchor::BottomCenter;
  Build(settings);

  struct Expect {
    Anchor anchor;
    const char* name;
    Vector2 anchorPoint, pivot;
    bool active;
  };
  const Expect expected[] = {
      {Anchor::TopLeft, "Top Left", {0, 1}, {0, 1}, false},
      {Anchor::TopCenter, "Top Center", {0.5f, 1}, {0.5f, 1}, false},
      {Anchor::TopRight, "Top Right", {1, 1}, {1, 1}, true},
      {Anchor::BottomLeft, "Bottom Left", {0, 0}, {0, 0}, false},
      {Anchor::BottomCenter, "Bottom Center", {0.5f, 0}, {0.5f, 0}, true},
      {Anchor::BottomRight, "Bottom Right", {1, 0}, {1, 0}, false},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    GameObject* c = controller->Container(e.anchor);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), e.name);
    EXPECT_EQ(c->activeSelf(), e.active);
    const RectTransform* rt = controller->ContainerRectTransform(e.anchor);
    // Equal minimum and maximum anchors tie the container to one point instead of stretching it.
    // With the pivot on the same point it grows inwards, so the top right one extends left and
    // down.
    EXPECT_EQ(rt->anchorMin(), e.anchorPoint);
    EXPECT_EQ(rt->anchorMax(), e.anchorPoint);
    EXPECT_EQ(rt->pivot(), e.pivot);
    const Color bg = controller->ContainerImage(e.anchor)->color();
    EXPECT_FLOAT_EQ(bg.a, 0.35f);
    // The sum is zero only for black, as long as no channel is negative.
    EXPECT_FLOAT_EQ(bg.r + bg.g + bg.b, 0.0f);
  }
  // The right-hand container right-aligns its text, the bottom centre left-aligns.
  EXPECT_EQ(fps->Text()->alignment(), TextAnchor::UpperRight);
  EXPECT_EQ(screen->Text()->alignment(), TextAnchor::UpperLeft);

  // The corner container sits in the screen's corner and grows with its block.
  PastFirstInterval();
  // Text arrives with the first refresh, and layout must then be brought up to date before the
  // bounds are measured.
  Canvas::ForceUpdateCanvases();
  const Rect r = controller->ContainerRectTransform(Anchor::TopRight)->WorldBounds();
  // The test screen is 1280 by 720, so the right and top edges of this container must land on
  // those values.
  EXPECT_NEAR(r.x + r.width, 1280.0f, 0.5f);
  EXPECT_NEAR(r.y + r.height, 720.0f, 0.5f);
  EXPECT_GT(r.width, 20.0f);
}

TEST_F(DebugOverlayTest, BackgroundsCanBeSwitchedOff) {
  DebugObject::Settings settings;
  settings.displayBackgrounds = false;
  Build(settings);
  // The loop relies on the anchor enum running from 0 to 5 without gaps.
  for (int a = 0; a < 6; ++a) EXPECT_FALSE(controller->ContainerImage(static_cast<Anchor>(a))->enabled());
}

TEST_F(DebugOverlayTest, ASecondDebugObjectAddsNothingAndGoes) {
  Build();
  DebugController* first = controller;
  // Calls the builder directly instead of the fixture's Build, so controller and screen keep
  // pointing at the first overlay.
  DebugObject::Build(scene());  // removes itself at the end of the frame
  // Logged before the frame ends, while both objects still exist. If the second had also hooked
  // into the log, the overlay would hold four lines instead of two.
  Log::Exception("once", "here");
  Step();
  EXPECT_EQ(DebugController::Instance, first);
  EXPECT_EQ(first->Container(Anchor::TopLeft)->childCount(), 1);
  EXPECT_EQ(first->Container(Anchor::BottomLeft)->childCount(), 1);
  EXPECT_EQ(screen->TextArray().size(), 2u);  // the message and where, not twice
  EXPECT_EQ(scene().Find("Debug"), nullptr) << "only the first survives, in the persistent scene";
}

TEST_F(DebugOverlayTest, TappingTheFrameRateBlockSwapsSidesButTheCentresStay) {
  // Left and right swap within the same row, while a centre anchor maps to itself.
  const struct {
    Anchor from;
    const char* to;
  } cases[] = {
      {Anchor::TopLeft, "Top Right"},        {Anchor::TopCenter, "Top Center"},
      {Anchor::TopRight, "Top Left"},        {Anchor::BottomLeft, "Bottom Right"},
      {Anchor::BottomCenter, "Bottom Center"}, {Anchor::BottomRight, "Bottom Left"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from));
    DebugObject::Settings settings;
    settings.fpsAnchor = c.from;
    // Keeps the two blocks in separate containers, because the check that the emptied container
    // goes off needs the frame-rate block to be alone in its own.
    settings.screenAnchor = c.from == Anchor::BottomLeft ? Anchor::TopLeft : Anchor::BottomLeft;
    GameObject& go = Build(settings);
    PastFirstInterval();
    // The tap aims at the block's centre, so the layout must already reflect the text that the
    // first refresh wrote.
    Canvas::ForceUpdateCanvases();
    GameObject* block = fps->Element();
    GameObject* before = block->parent();

    Tap(CentreOf(*block));
    Step();
    EXPECT_EQ(ParentName(block), c.to);
    // From a centre anchor the parent does not change, so there is no emptied container to check.
    if (block->parent() != before) {
      EXPECT_FALSE(before->activeSelf()) << "the emptied container goes off";
    }
    // Destroyed at once, because the next round's overlay would otherwise count as a second one
    // and remove itself.
    DestroyImmediate(&go);
  }
}

TEST_F(DebugOverlayTest, SharedContainerKeepsTheFrameRateBlockOnTheOutside) {
  for (Anchor anchor : {Anchor::TopCenter, Anchor::BottomRight}) {
    SCOPED_TRACE(static_cast<int>(anchor));
    DebugObject::Settings settings;
    settings.fpsAnchor = anchor;
    settings.screenAnchor = anchor;
    GameObject& go = Build(settings);
    Step();
    GameObject* container = controller->Container(anchor);
    ASSERT_EQ(container->childCount(), 2);
    // The outside is the side nearest the screen edge: the frame-rate block is child 0 in a top
    // container and child 1 in a bottom one.
    const bool bottom = DebugController::IsBottom(anchor);
    EXPECT_EQ(&container->GetChild(bottom ? 1 : 0), fps->Element());
    EXPECT_EQ(&container->GetChild(bottom ? 0 : 1), screen->Element());
    DestroyImmediate(&go);
  }
}

TEST_F(DebugOverlayTest, FrameRateTextIsGradedByRate) {
  // Steps of 1/32, 1/16 and 1/8 s are exact in binary, so the printed figures are exact too: 1000
  // / 32 = 31.25 ms. The three rates fall into three grades, each with its own colour tag.
  const struct {
    float dt;
    const char* line;
  } cases[] = {
      {1.0f / 32.0f, "<#5BF96FFF>FPS: 32 [31.25 MS]\n<#5BF96FFF>AVG: 32 [31.25 MS]\n"},
      {1.0f / 16.0f, "<#ECE058FF>FPS: 16 [62.5 MS]\n<#ECE058FF>AVG: 16 [62.5 MS]\n"},
      {1.0f / 8.0f, "<#F95B5BFF>FPS: 8 [125 MS]\n<#F95B5BFF>AVG: 8 [125 MS]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    DebugObject::Settings settings;
    settings.deviceFacts = false;
    GameObject& go = Build(settings);
    // One frame more than a second's worth, such as 33 frames of 1/32 s, carries the block past
    // its first refresh.
    const int frames = static_cast<int>(1.0f / c.dt) + 1;
    Step(frames, c.dt);
    const std::string& text = fps->Text()->text();
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    EXPECT_EQ(text.rfind("<b>", 0), 0u) << text;
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    EXPECT_NE(text.find("MEM TOTAL: "), std::string::npos) << text;
    EXPECT_NE(text.find("\n<#C3C3C3FF><size=4.5></b>"), std::string::npos) << text;
    DestroyImmediate(&go);
  }
}

TEST_F(DebugOverlayTest, ShaderLevelAndMissingGraphicsFactsRead) {
  // The level is read as two digits, major then minor, so 45 gives 4.5 and 10 gives 1.0. Values
  // below 10 or above 99 do not fit that form and read "N/A", as does a memory size of zero or
  // less.
  const struct {
    int shaderLevel, memory;
    const char* line;
  } cases[] = {
      {45, 0, "GPU: SM: 4.5, VRAM: N/A\n"},
      {10, 2048, "GPU: SM: 1.0, VRAM: 2048 MB\n"},
      {99, -1, "GPU: SM: 9.9, VRAM: N/A\n"},
      {5, 512, "GPU: SM: N/A, VRAM: 512 MB\n"},
      {100, 0, "GPU: SM: N/A, VRAM: N/A\n"},
      {0, 0, "GPU: SM: N/A, VRAM: N/A\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shaderLevel);
    Device::GraphicsInfo info;
    info.shaderLevel = c.shaderLevel;
    info.memorySize = c.memory;
    // Set before the overlay is built, so the facts are in place whenever it reads them.
    Device::SetGraphics(info);
    GameObject& go = Build();
    PastFirstInterval();
    const std::string& text = fps->Text()->text();
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    // Unknown names read "N/A" rather than empty.
    EXPECT_NE(text.find("GPU: N/A\nGPU: N/A [N/A]\n"), std::string::npos) << text;
    DestroyImmediate(&go);
  }
}

TEST_F(DebugOverlayTest, CustomNumberFormat) {
  // Trailing zeros go (50.00 becomes "50"), and so does a leading zero before the point (".5"),
  // which leaves nothing at all for 0. Halves round away from zero: -1.25 at one decimal gives
  // -1.3, where rounding to even would give -1.2.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {16.6666, 2, "16.67"}, {50.0, 2, "50"}, {0.5, 2, ".5"}, {0.0, 0, ""},
      {59.5, 0, "60"},       {2.005, 1, "2"}, {-1.25, 1, "-1.3"}, {123456.789, 2, "123456.79"},
  };
  for (const auto& c : cases) EXPECT_EQ(DebugFPS::FormatNumber(c.value, c.decimals), c.text) << c.value;
  // A megabyte here is 1024 * 1024 bytes: 88040325 / 1048576 is about 83.96, where dividing by a
  // million would give 88.04.
  EXPECT_EQ(DebugFPS::Megabytes(88040325), "83.96 MB");
  EXPECT_EQ(DebugFPS::Megabytes(0), "N/A");  // the allocator does not say
}

TEST_F(DebugOverlayTest, OnScreenLogKeepsTheNewestLinesInTheirColours) {
  Build();
  screen->Log("one");
  screen->LogWarning("two");
  screen->LogError("three");
  screen->LogException("four");
  screen->Log("five");
  // Five messages were logged and the overlay keeps four, so "one" has gone. Each level has its
  // own colour, and the tag is closed on every line.
  const std::vector<std::string> expected = {
      "<#ECE058FF>two</color>\n",
      "<#F95B5BFF>three</color>\n",
      "<#E35BF9FF>four</color>\n",
      "<#FFFFFFFF>five</color>\n",
  };
  EXPECT_EQ(screen->TextArray(), expected);
  EXPECT_EQ(screen->Text()->text(), expected[0] + expected[1] + expected[2] + expected[3]);
}

TEST_F(DebugOverlayTest, AThrownHookReachesTheScreenAndTheFileAndTheGameGoesOn) {
  Build();
  scene().CreateObject("Bad").AddComponent<Thrower>();
  Step(3);
  ASSERT_GE(screen->TextArray().size(), 2u);
  // Three frames give six lines, of which the newest four remain: the message and place from frame
  // two, then those from frame three. An even number per exception is why index 0 is a message.
  EXPECT_EQ(screen->TextArray()[0], "<#E35BF9FF>boom</color>\n");
  EXPECT_EQ(screen->TextArray()[1], "<#E35BF9FF>Thrower on 'Bad' in Update</color>\n");
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 6u);  // two lines for each of the three frames
  // Compares from the separator onwards, since this fixture does not fix the clock for the time
  // stamp.
  EXPECT_NE(lines[0].find(" - LogException: boom"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(" - LogException: Thrower on 'Bad' in Update"), std::string::npos) << lines[1];

  // Only the first frame of a trace is kept; other kinds of message stay off the overlay.
  const std::size_t before = FileLines().size();
  Log::Warning("just a warning");
  Log::Error("an error");
  EXPECT_EQ(FileLines().size(), before);
  // Of this two-frame trace only "at Ball.Kick()" survives: the second frame is dropped and the
  // source position after it is cut off.
  Log::Exception("bad cast", "at Ball.Kick() in ball.cpp:12\nat World.Update()");
  EXPECT_EQ(screen->TextArray().back(), "<#E35BF9FF>at Ball.Kick()</color>\n");
  EXPECT_NE(FileLines().back().find(" - LogException: at Ball.Kick()"), std::string::npos);
}

TEST_F(DebugOverlayTest, BuildTypeDecidesWhetherTheOverlayShowsAndF3TogglesIt) {
  const struct {
    GameController::BuildType build;
    bool visible;
  } cases[] = {
      {GameController::BuildType::DebugBuild, true},
      {GameController::BuildType::QABuild, true},
      {GameController::BuildType::PublishBuild, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.build));
    GameObject& gameGO = scene().CreateObject("Game");
    // The build type is set before the overlay is built, so its first visibility already depends
    // on it.
    gameGO.AddComponent<GameController>().SetBuild(c.build);
    GameObject& go = Build();
    PastFirstInterval();
    EXPECT_EQ(controller->OverlayVisible(), c.visible);

    // A hidden overlay cannot be tapped.
    Canvas::ForceUpdateCanvases();
    GameObject* block = fps->Element();
    Tap(CentreOf(*block));
    Step();
    // The block starts in the top left by default. A tap moves it to the right only when the
    // overlay is visible, so the hidden publish build leaves it in place.
    EXPECT_EQ(ParentName(block), c.visible ? "Top Right" : "Top Left");

    Input::InjectKeyDown(Input::KeyCode::F3);
    Input::InjectKeyUp(Input::KeyCode::F3);
    Step(2);
    // The key flips whatever state the build type chose, so a publish build can still bring the
    // overlay up.
    EXPECT_EQ(controller->OverlayVisible(), !c.visible);
    DestroyImmediate(&go);
    DestroyImmediate(&gameGO);
  }
}

TEST_F(DebugOverlayTest, CommandLineBuildWinsOverTheGameSetting) {
  GameObject& gameGO = scene().CreateObject("Game");
  GameController& game = gameGO.AddComponent<GameController>();
  Content::Clear();
  ContentFile file("game.json");  // says PublishBuild
  // The override must be in place while the settings load, and it is static, so it is cleared
  // straight afterwards. The game object still reports QABuild then, which shows that the value
  // was stored in it.
  GameController::SetBuildOverride(GameController::BuildType::QABuild);
  GameController::Load(file, game);
  GameController::SetBuildOverride(std::nullopt);
  EXPECT_TRUE(Content::Ok());
  EXPECT_EQ(game.Build(), GameController::BuildType::QABuild);
  Build();
  Step();
  // The PublishBuild named in the file would have kept the overlay hidden.
  EXPECT_TRUE(controller->OverlayVisible());
  DestroyImmediate(&gameGO);
}

}  // namespace
}  // namespace ka
