/*
 * Joins paths onto one content root, taken from the environment or the built-in folder on first
 * use and kept until SetRoot replaces it.
 */
#include "platform/io/assets.h"

#include <cstdlib>

#ifndef KA_ASSETS_DIR
#define KA_ASSETS_DIR "assets"
#endif

namespace ka {
namespace {

std::string& RootRef() {
  static std::string root = Assets::Folder("KA_ASSETS_DIR", KA_ASSETS_DIR);
  return root;
}

}  // namespace

const std::string& Assets::Root() { return RootRef(); }
void Assets::SetRoot(std::string root) { RootRef() = std::move(root); }

std::string Assets::Folder(const char* variable, const char* builtIn) {
  const char* env = std::getenv(variable);
  return env && *env ? env : builtIn;
}

std::string Assets::Path(std::string_view relative) {
  std::string p = Root();
  // "assets" and "assets/" both give "assets/data/x.json"; an empty root leaves the path relative.
  if (!p.empty() && p.back() != '/') p += '/';
  p += relative;
  return p;
}

}  // namespace ka
