// QA scripts are files people write by hand: any text must parse or be refused, never crash.
#include <algorithm>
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
      // Typed text is characters only: keys such as Return have their own action.
      const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
      if (a.type == ka::QAScript::ActionType::Text &&
          (a.text.empty() || a.text.size() > 1024 || std::any_of(a.text.begin(), a.text.end(), control)))
        __builtin_trap();
    }
  }
  return 0;
}
