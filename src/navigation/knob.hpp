// A knob dragged along one axis: the drawer's handle and the scroll sliders.
#pragma once

#include <algorithm>

namespace navigation {

// While grabbed, or in the one update after its track was pressed, the knob
// stands at the pointer plus its grab offset, within its limits. Letting go
// of the button ends the grab.
inline void follow_drag(bool held, double pointer, double offset, double lo, double hi, double& grab,
                        double& clicked, double& position) {
  if (!held) grab = 0;
  if (grab == 0 && clicked == 0) return;
  position = std::clamp(pointer + offset, lo, hi);
  clicked = 0;
}

}  // namespace navigation
