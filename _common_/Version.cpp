/*
 * Returns the suite version that the build's PM_VERSION sets.
 */
#include "Version.h"

std::string GetSuiteVersion() { return PM_VERSION; }
