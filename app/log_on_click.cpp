/*
 * Logs the message of a clicked object and, when quitAfter is set, then quits the app;
 * registration exposes both fields to scenes.
 */
#include "app/log_on_click.h"

#include "platform/log.h"
#include "platform/registry.h"
#include "platform/world.h"

void LogOnClick::Clicked() {
  eng::Debug::Log(message);
  if (quitAfter) world().app().Quit();
}

void RegisterAppTestClasses() {
  eng::Registry::Get()
      .Add<LogOnClick>("LogOnClick")
      .field("message", &LogOnClick::message)
      .field("quitAfter", &LogOnClick::quitAfter)
      .method("Clicked", &LogOnClick::Clicked);
}
