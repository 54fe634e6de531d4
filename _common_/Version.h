#pragma once

#include <string>

// The version of the suite as the build sets it; shown in the version dialog and on reports.
std::string GetSuiteVersion();
