// One game on a front end: the world with every class, the assets, the scenes, the settings,
// the sound and the first scene, driven by the shared run loop. A native main runs it to the
// end; the browser steps runner() from its animation frames.
#pragma once
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/options.h"
#include "platform/contract/frontend.h"
#include "platform/contract/input_script.h"
#include "platform/contract/log.h"
#include "platform/services/late_audio.h"
#include "platform/contract/run_loop.h"
#include "platform/services/settings_store.h"
#include "platform/runtime/world.h"

struct GameFolders {
  std::string assets;
  std::string scenes;
  std::string settingsFile;  // "" : the settings last until the game ends
  std::string locale;        // the compiled catalogues, LANG.mo
};

// In two steps, so that the first scene can load while the front end opens (a window waits
// tens of milliseconds on the display server): LoadScene, on any one thread, then Attach.
class GameSession {
 public:
  // Every log line goes to stderr from here on, one a line. Opens the settings (a file there
  // that is not ours stops the game: ok() is false).
  GameSession(const Options& options, const GameFolders& folders);
  ~GameSession();

  // False when the game cannot start whatever happens next (the settings file is not ours);
  // the reason is on stderr, Finish gives the status.
  bool ok() const { return status_ == 0; }
  // Makes the world (its classes, folders, settings, sound) and loads the first scene. It
  // touches no front end, so it may run on a thread of its own while one opens. The log lines
  // of that thread wait for Attach: they come after the front end's, as when the scene loaded
  // after it, and reach the replay.
  void LoadScene();
  // After LoadScene: puts the world on `frontend` and readies the run (`replay`: a script to
  // play instead of the player), opening the recording, if any. False when the game cannot
  // start (the scene did not load, the recording cannot be written).
  bool Attach(eng::Frontend& frontend, std::optional<eng::InputScript> replay);
  eng::Runner& runner() { return *runner_; }
  // Ends the run: the exit status (0, or why the run failed, said in one line on stderr).
  int Finish();

 private:
  void ChooseLanguage();
  void Print(eng::LogLevel level, const std::string& text);

  Options options_;
  GameFolders folders_;
  eng::World world_;
  eng::LateAudio* lateAudio_ = nullptr;  // the world's sound until a device opens (not muted)
  std::unique_ptr<eng::Runner> runner_;
  std::unique_ptr<std::ofstream> recordFile_;
  std::unique_ptr<eng::SettingsStore> settings_;  // until LoadScene gives it to the world
  bool loaded_ = false;
  int status_ = 0;
  // Log lines of the loading thread, held until Attach.
  std::recursive_mutex logLock_;
  std::thread::id loadingThread_;
  std::vector<eng::LogLine> held_;
};
