#include "app/game_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game_manager_vellin.h"
#include "core/game_state.h"
#include "platform/late_audio.h"
#include "platform/log.h"
#include "platform/settings_store.h"

void RegisterGameClasses();

namespace {
constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;
}  // namespace

GameSession::GameSession(const Options& options, eng::Frontend& frontend, const GameFolders& folders)
    : options_(options), frontend_(frontend) {
  eng::Log::SetSink([this](eng::LogLevel level, const std::string& text) {
    const char* prefix = level == eng::LogLevel::Info ? "" : level == eng::LogLevel::Warning ? "WARNING: " : "ERROR: ";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    if (runner_) runner_->OnLogLine(text);
  });
  RegisterGameClasses();
  if (options.seed) world_.random.Seed(*options.seed);
  world_.resources.SetRoot(folders.assets);
  world_.SetSceneFolder(folders.scenes);
  if (folders.settingsFile.empty()) eng::Log::Warning("No folder for the settings: they are kept until the game ends");
  world_.SetSettings(std::make_unique<eng::SettingsStore>(folders.settingsFile));

  // The sound device is opened once the first frame is on screen: reaching the sound server
  // takes longer than drawing it.
  eng::LateAudio* late = nullptr;
  if (options.mute) {
    world_.SetAudio(std::make_unique<eng::SilentAudio>());
  } else {
    auto audio = std::make_unique<eng::LateAudio>();
    late = audio.get();
    world_.SetAudio(std::move(audio));
  }
  eng::SetPhotos(world_, frontend.OpenPhotos());

  eng::RunOptions run{options.frames, options.kiosk};
  // PRINCESS_SPA_IDLE_REPLAY=1: a replay that stops touching is paced as an idle player (the
  // benchmarks' idle CPU on screens a script walks to).
  const char* idleReplay = std::getenv("PRINCESS_SPA_IDLE_REPLAY");
  run.idleUnderReplay = idleReplay && std::strcmp(idleReplay, "1") == 0;
  runner_ = std::make_unique<eng::Runner>(world_, frontend, run);
  if (late) {
    runner_->AfterFirstFrame([late, &frontend] {
      std::string why;
      auto device = frontend.OpenAudio(&why);
      if (!device && !why.empty()) eng::Log::Warning("No audio device (" + why + "): the game runs silent");
      late->Attach(std::move(device));
    });
  }
}

GameSession::~GameSession() {
  runner_.reset();
  eng::Log::SetSink({});
}

bool GameSession::Start(std::optional<eng::InputScript> replay) {
  if (replay) runner_->Replay(std::move(*replay), options_.replay);
  if (!options_.record.empty()) {
    recordFile_ = std::make_unique<std::ofstream>(options_.record);
    if (!*recordFile_) {
      std::fprintf(stderr, "ERROR: cannot write the recording %s\n", options_.record.c_str());
      status_ = kExitBadInput;
      return false;
    }
    runner_->Record(*recordFile_);
  }
  if (!world_.OpenSceneNow(options_.scene)) {  // the loader said why
    status_ = kExitBadInput;
    return false;
  }
  // One line per screen change, so a replay (and a parent's bug report) can follow the road.
  if (world_.FindFirstOf<GameManagerVellin>()) {
    if (auto* gm = GameManagerVellin::Instance())
      gm->SubscribeGameStateChanged([](GameState g) { eng::Log::Info("Game state: " + GameStateName(g)); });
  }
  return true;
}

int GameSession::Finish() {
  // PRINCESS_SPA_COUNT_FRAMES=1: how many frames drew (and showed) anything.
  if (const char* count = std::getenv("PRINCESS_SPA_COUNT_FRAMES"); count && std::strcmp(count, "1") == 0)
    eng::Log::Info("Frames drawn: " + std::to_string(runner_->framesDrawn()) + " of " +
                    std::to_string(runner_->framesRun()));
  if (status_ == 0 && runner_->exitStatus() != 0) {
    std::fprintf(stderr, "ERROR: %s\n", runner_->failure().c_str());
    status_ = runner_->exitStatus();
  }
  if (recordFile_ && recordFile_->is_open()) {
    // A recording that did not reach the disk (a full disk) is a failure, not a silent loss.
    recordFile_->flush();
    bool written = !recordFile_->fail();
    recordFile_->close();
    if (!(written && !recordFile_->fail()) && status_ == 0) {
      std::fprintf(stderr, "ERROR: cannot write the recording %s\n", options_.record.c_str());
      status_ = kExitFailure;
    }
  }
  return status_;
}
