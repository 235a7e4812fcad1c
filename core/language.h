// The language the game plays, chosen as desktop programs choose theirs: --lang, else the
// grown-ups' setting `language`, else the environment (LANGUAGE, a list; then LC_ALL,
// LC_MESSAGES, LANG), else English. Only a language the game has counts (its catalogue and its
// voices): pt_BR falls back to pt, then to English; a bare "pt" (or pt_PT) takes the one
// Portuguese the game has, pt_BR. Texts and voices always come in the same language.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Language {
  const char* code;  // as in po/LINGUAS: "de", "pt_BR"
  const char* name;  // in its own language, for the grown-ups' corner
};

// Every language of the game, English first, in the order of the setting's values (1 + index).
const std::vector<Language>& Languages();
// The setting's value for a language code (0 for an unknown one) and the code for a value
// ("" for 0: as the system says).
int32_t LanguageSetting(std::string_view code);
std::string LanguageOfSetting(int32_t setting);

// The game's language for one locale name ("de_DE.UTF-8", "pt_BR", "fr-CA", "C"), or "" when the
// game has none for it. `has` says whether a language code is there to be played.
std::string MatchLocale(std::string_view locale, const std::function<bool(const std::string&)>& has);

struct LanguageChoice {
  std::string code;  // what plays
  std::string from;  // where it came from: "--lang", "the setting", "LANGUAGE", ..., "the default"
};
LanguageChoice ChooseLanguage(const std::string& option, int32_t setting,
                              const std::function<const char*(const char*)>& getenv,
                              const std::function<bool(const std::string&)>& has);
