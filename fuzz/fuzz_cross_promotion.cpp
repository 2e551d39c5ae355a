// The cross-promotion list comes from the network: any body must either read as a list of at
// most kMaxGames games or be refused with a reason, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/cross_promotion_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto parsed = ka::CrossPromotionData::Parse(text, &error);
  if (parsed) {
    if (parsed->CrossPromotionGameDataList.size() > ka::CrossPromotionData::kMaxGames) std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
