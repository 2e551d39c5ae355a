// Assets: where the game's content lives (data, art, audio). From the source tree in development
// builds; `--assets DIR` or KA_ASSETS_DIR in the environment point elsewhere.
#pragma once
#include <string>
#include <string_view>

namespace ka {

class Assets {
 public:
  /// The content folder (with data/, art/, audio/ inside).
  static const std::string& Root();
  static void SetRoot(std::string root);
  /// Root() + "/" + relative.
  static std::string Path(std::string_view relative);
  /// A folder the build puts files in (the content, the built sounds, the shipped font): the
  /// environment variable `variable` when it is set and not empty (a packaged build keeps the files
  /// elsewhere), else `builtIn`.
  static std::string Folder(const char* variable, const char* builtIn);
};

}  // namespace ka
