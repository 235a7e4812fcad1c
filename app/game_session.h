// One game on a front end: the world with every class, the assets, the scenes, the settings,
// the sound and the first scene, driven by the shared run loop. A native main runs it to the
// end; the browser steps runner() from its animation frames.
#pragma once
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "platform/frontend.h"
#include "platform/input_script.h"
#include "platform/run_loop.h"
#include "platform/world.h"

struct GameFolders {
  std::string assets;
  std::string scenes;
  std::string settingsFile;  // "" : the settings last until the game ends
};

class GameSession {
 public:
  // Every log line goes to stderr from here on, one a line.
  GameSession(const Options& options, eng::Frontend& frontend, const GameFolders& folders);
  ~GameSession();

  // Loads the first scene and readies the run (`replay`: a script to play instead of the
  // player). False when the game cannot start; the reason is on stderr, Finish gives the status.
  bool Start(std::optional<eng::InputScript> replay);
  eng::Runner& runner() { return *runner_; }
  // Ends the run: the exit status (0, or why the run failed, said in one line on stderr).
  int Finish();

 private:
  Options options_;
  eng::Frontend& frontend_;
  eng::World world_;
  std::unique_ptr<eng::Runner> runner_;
  std::unique_ptr<std::ofstream> recordFile_;
  int status_ = 0;
};
