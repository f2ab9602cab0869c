#pragma once
// Moved; kept for one change while the last users move over.
#include "project/project.h"
