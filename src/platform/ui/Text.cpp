#include "platform/ui/Text.h"

namespace eng {

float Text::horizontalAlign() const { return float(int(alignment) % 3) * 0.5f; }
float Text::verticalAlign() const { return float(int(alignment) / 3) * 0.5f; }

}  // namespace eng
