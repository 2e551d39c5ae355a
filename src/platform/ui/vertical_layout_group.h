// VerticalLayoutGroup: children in a column, top to bottom.
#pragma once
#include "platform/ui/layout_group.h"

namespace ka {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  const char* TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace ka
