// The decoders that read the ad service's data object and outside JSON: Base64, URL escapes,
// the banner cipher and the JSON reader must take any bytes without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/io/base64.h"
#include "platform/io/json.h"
#include "platform/io/rijndael256.h"
#include "platform/io/url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  if (const auto unescaped = ka::Url::Unescape(input, true)) {
    if (const auto bytes = ka::Base64::Decode(*unescaped)) {
      if (ka::Base64::Decode(ka::Base64::Encode(*bytes)) != bytes) std::abort();
      const std::vector<std::uint8_t> key(32, 0x11), iv(32, 0x22);
      (void)ka::Rijndael256::DecryptCbc(key, iv, *bytes);
    }
  }
  if (ka::Url::Unescape(ka::Url::Escape(input)) != std::string(input)) std::abort();

  if (const auto json = ka::Json::Parse(input)) {
    // What we write we read again, to the same text.
    const std::string text = ka::Json::Dump(*json);
    const auto again = ka::Json::Parse(text);
    if (!again || ka::Json::Dump(*again) != text) std::abort();
  }
  return 0;
}
