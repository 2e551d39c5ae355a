// SaveGameController: owns the player's record in memory and its file "GameData.dat" in the data
// folder. The record is loaded once on creation; every change is saved by rewriting the whole file
// atomically. A save serialises the record on the main thread and hands the text to a writer
// thread (FileWriter), so no frame waits for the disk; saves that come faster than the disk
// coalesce into the newest. A save in flight is finished when the game goes to the background,
// before a load, and when the store goes (the process exits). The file carries a SHA-256 hash of its own text: a file that does not match it was
// edited, and from then on nothing is saved for the rest of the run.
//
// Beyond the plain store:
//   - a failed write is logged (once, until a save succeeds again) and the game goes on with the
//     record in memory;
//   - a file that cannot be read or parsed, or anything in its place that is not a file, is kept
//     aside as "GameData.dat.unreadable-<time>";
//   - values the game indexes with are made safe on load, and values out of the ranges the game
//     gives them brought into them (the tamper flag stays as the file says); a file that needed
//     this is kept as "GameData.dat.repaired-<time>" and the repaired record saved at once;
//   - members after the content hash count as tampering: the hash does not cover them;
//   - the file is read in a record's shape, one object of values and lists, and no longer than
//     a record could be: a huge file costs no more memory than a record (what is left out counts
//     as a repair);
//   - when the data folder cannot be written at all, a load erases at most once and then runs on
//     the fresh record in memory.
#pragma once
#include <string>
#include <string_view>

#include "platform/io/file_writer.h"
#include "platform/scene/component.h"
#include "progress/save_game_data.h"

namespace ka {

class SaveGameController : public Component {
 public:
  static SaveGameController* Instance;

  ~SaveGameController() override;

  /// Singleton rule, then LoadGame, so the record exists before anyone's first frame.
  void Awake() override;
  /// Reports what the writer thread's last write met (a failure is logged here).
  void Update() override;
  /// Going to the background finishes the save in flight: the system may end the app there.
  void OnApplicationPause(bool paused) override;

  /// The record of the store of the moment; null while there is none.
  static ka::SaveGameData* Record();
  /// The record in memory; change its fields, then call SaveGame.
  ka::SaveGameData& SaveGameData() { return _saveGameData; }
  const ka::SaveGameData& SaveGameData() const { return _saveGameData; }
  /// True once a tampered file has been seen; never cleared while the program runs.
  bool Hacked() const { return _hacked; }

  /// Writes the whole record to the file (nothing when Hacked): serialised now, written by the
  /// writer thread.
  void SaveGame();
  /// Returns once the newest record handed to the writer is on disk, or its write failed (and
  /// was reported).
  void FlushSave();
  /// Reads the file into a new record; a missing or unreadable file leads to EraseGame.
  void LoadGame();
  /// Replaces the record with a new one, saves it and loads it again.
  void EraseGame();

  /// Whether the last SaveGame reached the disk (false after a failed write or while Hacked);
  /// finishes the save in flight to know.
  bool LastSaveWritten() {
    FlushSave();
    return _lastSaveWritten;
  }
  /// The writer thread (benchmarks and tests read its counts).
  const FileWriter& Writer() const { return _writer; }

  /// The file: the data folder + "/GameData.dat".
  static std::string FilePath();
  static constexpr const char* kFileName = "/GameData.dat";
  /// The content hash: SHA-256 of the text up to and including the last "HashOfContents" (the
  /// whole text when it is missing or at the very start), as 64 lower-case hex digits.
  static std::string ContentHash(std::string_view text);
  /// ContentHash written into `out` (its storage reused).
  static void ContentHashInto(std::string_view text, std::string& out);

  const char* TypeName() const override { return "SaveGameController"; }

 private:
  /// Keeps the file as it is beside itself, as "<path>.<kind>-<time>", so the player's data is
  /// never thrown away unseen: moved (a new record takes its place) or copied (the repaired
  /// record overwrites it next). False, and logged, when that fails.
  enum class Keep { Move, Copy };
  static bool KeepAside(const std::string& path, std::string_view kind, Keep how);
  /// Takes the writer's newest result and reports it as a save failure or success.
  void CollectWrite();

  bool _hacked = false;
  ka::SaveGameData _saveGameData;
  bool _lastSaveWritten = false;
  bool _writeFailureReported = false;  // the failing streak of saves has been logged
  bool _erasing = false;  // inside EraseGame: its load must not erase again
  std::string _saveText;  // kept between saves, with the file path
  std::string _savePath;
  std::string _writtenPath;  // the path of the writer's result
  FileWriter _writer;  // last: it finishes its writes before the buffers above go
};

}  // namespace ka
