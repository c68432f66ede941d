#pragma once

#include <string>

/// Categories of the analytic reports; each text equals its constant's name.
namespace AnalyticCategory {
inline const std::string TUTORIAL = "TUTORIAL";
inline const std::string LEVEL = "LEVEL";
inline const std::string BONUS = "BONUS";
inline const std::string MODAL = "MODAL";
inline const std::string BUTTON = "BUTTON";
inline const std::string SOCIAL = "SOCIAL";
inline const std::string ACHIEVEMENT = "ACHIEVEMENT";
}  // namespace AnalyticCategory
