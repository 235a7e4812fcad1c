#include "app/game_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/game_manager_vellin.h"
#include "core/game_state.h"
#include "core/language.h"
#include "core/play_settings.h"
#include "game/register_classes.h"
#include "platform/services/album_file.h"
#include "platform/services/settings_store.h"


namespace {
constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;
}  // namespace

GameSession::GameSession(const Options& options, const GameFolders& folders) : options_(options), folders_(folders) {
  eng::Log::SetSink([this](eng::LogLevel level, const std::string& text) {
    std::lock_guard<std::recursive_mutex> hold(logLock_);
    if (!runner_ && loadingThread_ == std::this_thread::get_id()) {
      held_.push_back({level, text});
      return;
    }
    Print(level, text);
    if (runner_) runner_->OnLogLine(text);
  });
  // A file at the settings path that is not ours is left alone, and the game does not start.
  std::string error;
  settings_ = eng::SettingsStore::Open(folders_.settingsFile, &error);
  if (!settings_) {
    std::fprintf(stderr, "ERROR: %s\n", error.c_str());
    status_ = kExitBadInput;
  }
}

GameSession::~GameSession() {
  runner_.reset();
  eng::Log::SetSink({});
}

void GameSession::Print(eng::LogLevel level, const std::string& text) {
  const char* prefix = level == eng::LogLevel::Info ? "" : level == eng::LogLevel::Warning ? "WARNING: " : "ERROR: ";
  std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

void GameSession::LoadScene() {
  if (status_ != 0) return;
  {
    std::lock_guard<std::recursive_mutex> hold(logLock_);
    loadingThread_ = std::this_thread::get_id();
  }
  RegisterGameClasses();
  if (options_.seed) world_.random.Seed(*options_.seed);
  world_.resources.SetRoot(folders_.assets);
  world_.SetSceneFolder(folders_.scenes);
  if (folders_.settingsFile.empty()) eng::Log::Warning("No folder for the settings: they are kept until the game ends");
  world_.SetSettings(std::move(settings_));
  // The child's album lies beside the settings (in memory only when they are).
  eng::SetAlbum(world_, std::make_unique<eng::AlbumFile>(eng::AlbumFile::PathBeside(folders_.settingsFile)));
  PlaySettings::Of(world_);  // read now: a bad value is reported as the game starts
  ChooseLanguage();
  if (options_.reducedMotion) PlaySettings::WishCalmMotion(world_);
  // The sound device is opened once the first frame is on screen: reaching the sound server
  // takes longer than drawing it.
  if (options_.mute) {
    world_.SetAudio(std::make_unique<eng::MutedAudio>());
  } else {
    auto audio = std::make_unique<eng::LateAudio>();
    lateAudio_ = audio.get();
    world_.SetAudio(std::move(audio));
  }
  if (!world_.OpenSceneNow(options_.scene)) return;  // the loader said why
  loaded_ = true;
  // One line per screen change, so a replay (and a parent's bug report) can follow the road.
  if (world_.FindFirstOf<GameManagerVellin>()) {
    if (auto* gm = GameManagerVellin::Instance())
      gm->SubscribeGameStateChanged([](GameState g) { eng::Log::Info("Game state: " + GameStateName(g)); });
  }
}

// The texts and the voices of one language, never one without the other: a language plays only
// when its catalogue reads and its voice folder is there.
void GameSession::ChooseLanguage() {
  const std::string voices = folders_.assets + "/audio/voices/";
  auto has = [&](const std::string& code) {
    std::error_code ec;
    if (!std::filesystem::is_directory(voices + code, ec)) return false;
    return code == "en" || std::filesystem::is_regular_file(folders_.locale + "/" + code + ".mo", ec);
  };
  LanguageChoice choice = ::ChooseLanguage(options_.language, PlaySettings::Of(world_).language,
                                           [](const char* name) { return std::getenv(name); }, has);
  if (choice.from == "--lang") {
    choice.from = options_.languageFrom;
  } else if (!options_.language.empty()) {
    eng::Log::Warning(options_.languageFrom + ": the game has no language " + options_.language);
  }
  std::string why;
  if (choice.code != "en" && !world_.texts.Load(folders_.locale + "/" + choice.code + ".mo", choice.code, &why)) {
    eng::Log::Warning("Cannot read the texts of " + choice.code + " (" + why + "): the game plays in English");
    choice = {"en", "the default"};
  }
  world_.resources.SetLanguageFolder("voices/" + choice.code);
  // English as the system asks is the game as it always was: only another choice is named.
  if (choice.code != "en" || (!options_.language.empty() && choice.from == "--lang"))
    eng::Log::Info("Language: " + choice.code + " (from " + choice.from + ")");
}

bool GameSession::Attach(eng::Frontend& frontend, std::optional<eng::InputScript> replay) {
  if (status_ != 0) return false;
  eng::SetPhotos(world_, frontend.OpenPhotos());
  eng::RunOptions run{options_.frames, options_.kiosk};
  // PRINCESS_SPA_IDLE_REPLAY=1: a replay that stops touching is paced as an idle player (the
  // benchmarks' idle CPU on screens a script walks to).
  const char* idleReplay = std::getenv("PRINCESS_SPA_IDLE_REPLAY");
  run.idleUnderReplay = idleReplay && std::strcmp(idleReplay, "1") == 0;
  auto runner = std::make_unique<eng::Runner>(world_, frontend, run);
  if (eng::LateAudio* late = lateAudio_) {
    runner->AfterFirstFrame([late, &frontend] {
      std::string why;
      auto device = frontend.OpenAudio(&why);
      if (!device && !why.empty()) eng::Log::Warning("No audio device (" + why + "): the game runs silent");
      late->Attach(std::move(device));
    });
  }
  if (replay) runner->Replay(std::move(*replay), options_.replay);
  {
    // The loading thread's lines, in their order, as if the scene had loaded now.
    std::lock_guard<std::recursive_mutex> hold(logLock_);
    runner_ = std::move(runner);
    loadingThread_ = {};
    for (auto& line : held_) {
      Print(line.level, line.text);
      runner_->OnLogLine(line.text);
    }
    held_.clear();
  }
  if (!loaded_) {
    status_ = kExitBadInput;
    return false;
  }
  // Opened (and emptied) only now that the run surely starts: a refused start leaves the file.
  if (!options_.record.empty()) {
    recordFile_ = std::make_unique<std::ofstream>(options_.record);
    if (!*recordFile_) {
      std::fprintf(stderr, "ERROR: cannot write the recording %s\n", options_.record.c_str());
      recordFile_.reset();
      status_ = kExitBadInput;
      return false;
    }
    runner_->Record(*recordFile_);
  }
  return true;
}

int GameSession::Finish() {
  if (!runner_) return status_;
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
