// The analytics endpoint: one per game, kept across scene loads. Logging does nothing in this game.
#pragma once
#include <string>

#include "platform/runtime/component.h"

class UniversalAnalytics : public eng::Behaviour {
 public:
  // The kept endpoint, or none.
  static UniversalAnalytics* Instance();

  void OnCreated() override;

  void LogScreenView(const std::string& /*screenName*/) {}
  void LogEvent(const std::string& /*category*/, const std::string& /*action*/, const std::string& /*label*/,
                long /*value*/) {}
  void LogDebug(const std::string& /*message*/) {}
};
