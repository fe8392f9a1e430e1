#include "platform/ui/Text.h"

namespace eng {

float Text::horizontalAlign() const { return float(int(alignment) % 3) * 0.5f; }
float Text::verticalAlign() const { return float(int(alignment) / 3) * 0.5f; }

const TextFit& Text::fitted() const {
    // Labels rarely change; the layout asks every frame, so the last fit is kept.
    const bool same = key_.box == box_ && key_.fontSize == fontSize && key_.minSize == resizeTextMinSize &&
                      key_.bold == bold() && key_.wrap == wrap && key_.bestFit == resizeTextForBestFit &&
                      key_.text == text;
    if (!same) {
        key_ = {text, box_, fontSize, resizeTextMinSize, bold(), wrap, resizeTextForBestFit};
        fit_ = TextMetrics::Fit(text, box_, float(fontSize), float(resizeTextMinSize), bold(), wrap,
                                resizeTextForBestFit);
    }
    return fit_;
}

}  // namespace eng
