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
};

}  // namespace ka
