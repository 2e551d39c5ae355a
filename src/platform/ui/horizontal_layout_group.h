// HorizontalLayoutGroup: children in a row, left to right.
#pragma once
#include "platform/ui/layout_group.h"

namespace ka {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  const char* TypeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace ka
