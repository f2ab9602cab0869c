#include "core/workflows/fleet.h"

namespace swz {

QString FleetFinding::text(const QString &devicesName) const
{
    QString out = devicesName + QLatin1Char(':') + QString::number(line) + QLatin1String(": ");
    if (!column.isEmpty())
        out += column + QLatin1String(": ");
    return out + message;
}

Result<FleetResult> rollOutFleet(const QString &, const QString &, const QString &,
                                 const FleetOptions &, const FleetProgress &)
{
    return FleetResult{};
}

} // namespace swz
