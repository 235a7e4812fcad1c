/*
 * Decides which language is played. The languages table is copied once into a list whose order
 * gives the setting's values, and locale names are reduced to a code the caller's test accepts.
 * The final choice tries each source in turn and returns the code together with the source that
 * supplied it.
 */
#include "core/language.h"

#include <cctype>

#include "core/content_tables.h"

// The languages table (content/languages.json).
const std::vector<Language>& Languages() {
  static const std::vector<Language> all = [] {
    std::vector<Language> out;
    for (const content::Language& l : content::Languages()) out.push_back({l.code, l.name});
    return out;
  }();
  return all;
}

// The value is the index plus one, which leaves 0 free for "no language": the first entry is 1,
// the second 2. LanguageOfSetting undoes this and answers "" outside 1 to the list's size.
int32_t LanguageSetting(std::string_view code) {
  const auto& all = Languages();
  for (size_t i = 0; i < all.size(); ++i)
    if (code == all[i].code) return static_cast<int32_t>(i + 1);
  return 0;
}

std::string LanguageOfSetting(int32_t setting) {
  const auto& all = Languages();
  return setting >= 1 && static_cast<size_t>(setting) <= all.size() ? all[setting - 1].code : "";
}

std::string MatchLocale(std::string_view locale, const std::function<bool(const std::string&)>& has) {
  // "ll_CC.codeset@modifier" or a browser's "ll-CC": the language and its country.
  locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
  if (locale.empty()) return "";
  if (locale == "C" || locale == "POSIX") return has("en") ? "en" : "";
  std::string lang, country;
  size_t sep = locale.find_first_of("_-");
  for (char c : locale.substr(0, sep)) lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (sep != std::string_view::npos)
    for (char c : locale.substr(sep + 1)) country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // With the case already evened out, "PT-br" arrives here as "pt" and "BR". A language part that
  // isn't two or three characters long is no match.
  if (lang.size() < 2 || lang.size() > 3) return "";
  if (!country.empty() && has(lang + "_" + country)) return lang + "_" + country;
  if (has(lang)) return lang;
  // The language without its country: the game's one catalogue of it (pt -> pt_BR).
  for (const Language& l : Languages()) {
    std::string code = l.code;
    // The underscore is part of the prefix, so "pt" finds "pt_BR" but not a longer code that
    // merely starts with the same letters.
    if (code.rfind(lang + "_", 0) == 0 && has(code)) return code;
  }
  return "";
}

LanguageChoice ChooseLanguage(const std::string& option, int32_t setting,
                              const std::function<const char*(const char*)>& getenv,
                              const std::function<bool(const std::string&)>& has) {
  // An option that matches nothing doesn't end the search; the setting is asked next.
  if (!option.empty())
    if (std::string m = MatchLocale(option, has); !m.empty()) return {m, "--lang"};
  if (std::string m = LanguageOfSetting(setting); !m.empty() && has(m)) return {m, "the setting"};
  if (const char* list = getenv("LANGUAGE"); list && *list) {
    std::string_view rest = list;
    while (!rest.empty()) {
      size_t colon = rest.find(':');
      if (std::string m = MatchLocale(rest.substr(0, colon), has); !m.empty()) return {m, "LANGUAGE"};
      // With "xx:de", a failed "xx" leaves "de" for the next round; after the last item the rest
      // is empty and the loop ends.
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = getenv(name);
    if (!v || !*v) continue;
    // The first of them that is set decides, as for any program; one the game lacks means English.
    std::string m = MatchLocale(v, has);
    return {m.empty() ? "en" : m, name};
  }
  return {"en", "the default"};
}
