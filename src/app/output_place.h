// OutputPlace: whether the files a run was asked to write (--screenshot, --screenshot-every,
// --audio-out, a script's screenshots) can be written, asked before the run starts, so a wrong
// place is said at once instead of after a minute of play.
//
// Each check really tries: it opens the file for writing (a new one is removed again) or creates
// a file in the folder, so a read-only file system or a refused folder is found as the write at
// the end would find it.
#pragma once
#include <string>

namespace ka {

class OutputPlace {
 public:
  /// Why a file cannot be written at `path` ("" when it can): it is a folder, its folder is
  /// missing or not a folder, or the folder refuses it.
  static std::string FileProblem(const std::string& path);
  /// Why files cannot be written into `folder` ("" when they can), after creating it and its
  /// parents if they are missing.
  static std::string FolderProblem(const std::string& folder);
};

}  // namespace ka
