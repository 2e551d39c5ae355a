// The run as a whole (App): what it does with broken content, with outputs it cannot write, and
// with the signals that end it. Each test starts the game binary itself.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_process_fixture.h"
#include "platform/audio/audio_clip.h"

namespace ka {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::GameRun;
using test::ReadFile;

// Text the game prints once its scene is up. Tests look for it to prove that the game got that
// far, or for its absence to prove that it did not.
constexpr const char* kFirstFrame = "the game scene's first frame";

// Adds two ways to spoil a run to the process fixture: a damaged copy of the assets, and a limit
// on the size of the files the game may write.
class AppTest : public test::GameProcessTest {
 protected:
  /// A copy of the game's assets for a test to break; returns the environment that points the
  /// game at it.
  std::vector<std::string> BrokenAssets(const std::string& file, const std::function<void(json&)>& edit) {
    const fs::path assets = _dir / "assets";
    // Each call starts from a fresh copy in the same folder, so the damage of one case does not
    // carry over into the next.
    fs::remove_all(assets);
    fs::copy(KA_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path path = assets / "data" / file;
    json content = json::parse(ReadFile(path));
    edit(content);
    // The temporary stream is closed at the end of this statement, so the edited file is complete
    // on disk before the game reads it.
    std::ofstream(path, std::ios::trunc) << content.dump(2);
    return {"KA_ASSETS_DIR=" + assets.string()};
  }

  /// Starts the game with every file it writes capped at `bytes`, as a full disk would stop it.
  Child StartOnAFullDisk(const std::vector<std::string>& args, rlim_t bytes) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. With the hard limit kept, the process may raise its own
    // limit again afterwards without special rights.
    const rlimit small{bytes, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    auto* handler = signal(SIGXFSZ, SIG_IGN);  // a write past the cap then fails instead of killing
    Child game = Start(args);                    // both are inherited
    // Must come after Start, since the child takes over the limit in force when it is created.
    // Without it the cap would also hold for the files the test process writes itself.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, handler);
    return game;
  }

  // The raw text of the save, for comparing it before and after a run.
  std::string SaveText() const { return ReadFile(_dir / "data" / "GameData.dat"); }
};

// The loudest sample as a fraction of full scale: 0 for an empty or silent clip, 0.5 for a sample
// of 16384 and 1.0 for -32768. Samples are widened to int first, because -32768 has no positive
// counterpart in 16 bits.
float Peak(const AudioClip& clip) {
  int peak = 0;
  for (std::int16_t v : clip.data()) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return static_cast<float>(peak) / 32768.0f;
}

// ---- Content -----------------------------------------------------------------------------------

TEST_F(AppTest, ContentTheGameCannotRunWithoutEndsStartUpNamingFileKeyAndReason) {
  // Every edit leaves valid JSON behind, so it is the check of the content that fails and not the
  // parser. Indexes count from 0, which is why erasing entry 3 is reported as Mission4.
  const struct {
    const char* file;
    void (*edit)(json&);
    const char* error;
  } cases[] = {
      {"pools.json", [](json& j) { j["pools"].erase(0); }, "pools.json: key 'pools': has no entry for"},
      {"world.json", [](json& j) { j["spawnPoints"] = json::array(); },
       "world.json: key 'spawnPoints': must list at least one [x, y] point"},
      {"physics.json", [](json& j) { j.erase("layers"); }, "physics.json: layers: missing"},
      {"missions.json", [](json& j) { j["missions"].erase(3); }, "missions.json: key 'missions': Mission4 is missing"},
      {"shop.json", [](json& j) { j["shopItems"][0]["price"] = 5; },
       "shop.json/shopItems[0]: key 'price': the first skin is owned from the start and must be free"},
  };
  const std::string saved = SaveText();
  for (const auto& c : cases) {
    // The five seconds are a limit for the case that goes wrong: a game that starts in spite of
    // its content still ends, and then fails the check on the status.
    const GameRun run = Run(Headless({"--build-type", "qa", "--seconds", "5"}), BrokenAssets(c.file, c.edit));
    EXPECT_EQ(run.status, 1) << c.file << "\n" << run.output;
    EXPECT_NE(run.output.find("kickarena: the game cannot start: its content lacks what it cannot run without\n"),
              std::string::npos)
        << run.output;
    // The line break and the indent are part of the match, so the error has to stand at the start
    // of a line of its own.
    EXPECT_NE(run.output.find(std::string("\n  ") + c.error), std::string::npos) << c.error << "\n" << run.output;
    EXPECT_EQ(run.output.find(kFirstFrame), std::string::npos) << c.file << ": the game scene never woke";
    EXPECT_EQ(SaveText(), saved) << c.file << ": nothing touched the save";
  }
}

TEST_F(AppTest, ABadSoundCostsOnlyThatSoundAndTheGamePlaysWithTheRest) {
  // The game records its sound into this file, which is loaded again below to measure what was
  // really heard.
  const std::string wav = (_dir / "heard.wav").string();
  const GameRun run =
      Run(Headless({"--build-type", "qa", "--seconds", "4", "--audio-out", wav}),
          BrokenAssets("audio.json", [](json& j) { j["soundEffects"]["KickBall"]["clip"] = "no_such_sound.wav"; }));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("CONTENT: [audio.json] key 'soundEffects/KickBall/clip': 'no_such_sound.wav' cannot be loaded"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(kFirstFrame), std::string::npos) << run.output;
  const auto heard = AudioClip::Load(wav);
  ASSERT_TRUE(heard) << run.output;
  // 0.01 of full scale is a sample value of about 328, enough to tell music from silence.
  EXPECT_GT(Peak(*heard), 0.01f) << "the music still plays";
}

// ---- Outputs -----------------------------------------------------------------------------------

TEST_F(AppTest, AnOutputThatCannotBeWrittenEndsTheRunBeforeItStartsSayingWhy) {
  fs::create_directories(_dir / "folder.png");
  fs::create_directories(_dir / "folder.wav");
  // An ordinary file, used below where a path needs a folder.
  std::ofstream(_dir / "file") << "not a folder";
  // Root may write into a folder without write permission, but not into sysfs.
  fs::create_directories(_dir / "locked");
  fs::permissions(_dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const std::string locked = geteuid() == 0 ? "/sys" : (_dir / "locked").string();
  const std::string script = (_dir / "play.jsonl").string();
  // The path in the script is relative, and the expected error names it as a path under `d`.
  std::ofstream(script) << "{\"at\": 1, \"screenshot\": \"missing/menu.png\"}\n";
  const std::string d = _dir.string();
  // Messages that end in a colon and a space leave out the system's own reason, which is not the
  // same for every case: a locked folder and /sys can fail in different ways.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--screenshot", d + "/missing/shot.png"}, "--screenshot " + d + "/missing/shot.png: its folder " + d + "/missing does not exist"},
      {{"--screenshot", d + "/folder.png"}, "--screenshot " + d + "/folder.png: is a folder"},
      {{"--screenshot", d + "/file/shot.png"}, "--screenshot " + d + "/file/shot.png: " + d + "/file is not a folder"},
      {{"--screenshot", locked + "/shot.png"}, "--screenshot " + locked + "/shot.png: cannot be written: "},
      {{"--screenshot-every", "1", d + "/file/shots"}, "--screenshot-every " + d + "/file/shots: cannot be created: "},
      {{"--screenshot-every", "1", locked + "/shots"}, "--screenshot-every " + locked + "/shots: cannot be created: "},
      {{"--audio-out", d + "/missing/heard.wav"}, "--audio-out " + d + "/missing/heard.wav: its folder " + d + "/missing does not exist"},
      {{"--audio-out", d + "/folder.wav"}, "--audio-out " + d + "/folder.wav: is a folder"},
      {{"--script", script}, script + ": line 1: screenshot " + d + "/missing/menu.png: its folder " + d + "/missing does not exist"},
  };
  for (const auto& c : cases) {
    // A run that is refused ends long before these 60 seconds, and the missing audio line below
    // shows that it never got going.
    std::vector<std::string> args{"--seconds", "60"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const GameRun run = Run(Headless(args));
    EXPECT_EQ(run.status, 1) << c.message << "\n" << run.output;
    EXPECT_NE(run.output.find("kickarena: " + c.message), std::string::npos) << c.message << "\n" << run.output;
    EXPECT_EQ(run.output.find("AUDIO: headless run"), std::string::npos) << "nothing started: " << run.output;
  }
  // The game must report the missing folder and not create it.
  EXPECT_FALSE(fs::exists(_dir / "missing"));
  // Gives the owner full rights again, so that clean-up can remove the folder along with anything
  // in it.
  fs::permissions(_dir / "locked", fs::perms::owner_all);
}

TEST_F(AppTest, AnOutputWhoseWriteFailsAtTheEndFailsTheRunSayingWhy) {
  // Every file the game writes is capped: the save (3 kB) fits, a 1280x720 picture and a second
  // of sound do not.
  const struct {
    // The `--screenshot-every` row expects no number of pictures, since how many are tried depends
    // on the length of the run.
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--screenshot", (_dir / "shot.png").string()}, "kickarena: 1 screenshot could not be written (" +
                                                           (_dir / "shot.png").string() + ": "},
      {{"--screenshot-every", "1", (_dir / "shots").string()}, "screenshots could not be written ("},
      {{"--audio-out", (_dir / "heard.wav").string()},
       "kickarena: --audio-out " + (_dir / "heard.wav").string() + ": recording failed: "},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--window", "1280x720", "--seconds", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The cap is 16 << 10 = 16384 bytes for each file, not for all of them together.
    Child game = StartOnAFullDisk(Headless(args), 16 << 10);
    const GameRun run = Finish(game);
    // The game plays its three seconds to the end, yet the lost output alone must turn the status
    // into 1.
    EXPECT_EQ(run.status, 1) << c.message << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.message << "\n" << run.output;
  }
}

// ---- Signals -----------------------------------------------------------------------------------

TEST_F(AppTest, SigtermAndSigintEndAHeadlessRunAsClosingTheWindowEndsOne) {
  // The demo plays (and saves) while the signal comes; the run ends through its usual end: the
  // frame finishes, the screenshot at exit is written, the status is a closed window's.
  for (const int sig : {SIGTERM, SIGINT}) {
    // Each signal has its own file name, so the picture left by the first run cannot pass for that
    // of the second.
    const fs::path shot = _dir / ("exit_" + std::to_string(sig) + ".png");
    // The run is given far more time than the test waits, so only the signal can end it.
    Child game = Start(Headless({"--build-type", "qa", "--demo", "--seconds", "100000", "--screenshot", shot.string()}));
    // Waits for the scene to be up, so that the signal reaches a game in play and not one still
    // starting.
    ASSERT_TRUE(ReadUntil(game, kFirstFrame)) << game.output;
    kill(game.pid, sig);
    const GameRun run = Finish(game, std::chrono::seconds(60));
    EXPECT_EQ(run.status, 0) << "signal " << sig << "\n" << run.output;
    EXPECT_TRUE(fs::exists(shot)) << "signal " << sig;
    const SaveRead save = ReadSave();
    // A save cut off halfway by the signal would show here.
    EXPECT_TRUE(save.intact) << "signal " << sig;
    EXPECT_FALSE(save.record.TutorialEnabled) << "signal " << sig << ": the save is the player's";
  }
}

}  // namespace
}  // namespace ka
