#include "value_text.h"

#include <cmath>

#include <QStringList>

#include <hostkit/property_text.h>

namespace viewer {

QString NumberText(double value) {
    return QString::fromStdString(hostkit::FormatNumber(value));
}

QString ColorText(const ORSDK2015::FBColorAndAlpha& color) {
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        const double rounded = std::round(color[i] * 1000.0) / 1000.0;
        // -0.0004 rounds to -0, which reads as a fault where there is none.
        parts.append(NumberText(rounded == 0.0 ? 0.0 : rounded));
    }
    return parts.join(", ");
}

} // namespace viewer
