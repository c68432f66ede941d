#pragma once

#include <string>

/// Names of the game-state parameters that go with most analytic reports.
namespace AnalyticParameter {
inline const std::string LEVEL_NUMBER = "LEVEL_NUMBER";
inline const std::string POWER_COUNT = "POWER_COUNT";
inline const std::string POWER_BOOSTED = "POWER_BOOSTED";
inline const std::string POWER_REDUCED = "POWER_REDUCED";
inline const std::string ERROR_CODE = "ERROR_CODE";
}  // namespace AnalyticParameter
