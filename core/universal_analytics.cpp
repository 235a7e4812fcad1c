#include "core/universal_analytics.h"

#include "platform/runtime/object.h"
#include "platform/runtime/world.h"

namespace {
// Lasts for the run of the game (one per World).
struct AnalyticsState {
  eng::Ref<UniversalAnalytics> kept;
};
AnalyticsState& State(eng::World& w) { return w.ClassState<AnalyticsState>(typeid(UniversalAnalytics)); }
}  // namespace

UniversalAnalytics* UniversalAnalytics::Instance() {
  eng::World* w = eng::World::Current();
  return w ? State(*w).kept.get() : nullptr;
}

void UniversalAnalytics::OnCreated() {
  AnalyticsState& s = State(world());
  if (s.kept && s.kept.get() != this) {
    world().Destroy(object());  // a later scene's copy leaves; the first one stays
    return;
  }
  s.kept = this;
  world().KeepAcrossLoads(object());
}
