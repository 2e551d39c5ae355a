// QA scripts are files people write by hand: any text must parse or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/qa_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto actions = ka::QAScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!actions && error.empty()) __builtin_trap();  // a refusal always says why
  if (actions) {
    double last = 0.0;
    for (const auto& a : *actions) {
      if (a.at < last) __builtin_trap();  // kept in time order
      last = a.at;
    }
  }
  return 0;
}
