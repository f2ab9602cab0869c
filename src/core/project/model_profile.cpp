#include "core/project/model_profile.h"

namespace swz::profile {

// SWZ8K20_VERSION comes from the build, which takes it from project()'s version.
const QString softwareVersion = QStringLiteral(SWZ8K20_VERSION);

} // namespace swz::profile
