/*
 * Sends events through one link set shared process-wide.
 */
#include "progress/progress_links.h"

namespace ka {

ProgressLinks& ProgressLinks::Shared() {
  static ProgressLinks links;
  return links;
}

void ProgressLinks::CustomEvent(const std::string& name) {
  // Calling an empty std::function would throw.
  if (Shared().customEvent) Shared().customEvent(name);
}

}  // namespace ka
