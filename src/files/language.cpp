/*
 * Works out the process's language from a --lang choice held in an atomic, or else from the locale
 * variables, and hands out the matching string table; the English table is read once from the pack
 * in the default application folder.
 */
#include "files/language.h"

#include <atomic>
#include <cstdlib>

#include "platform/app_folder.h"
#include "files/language_pack.h"

namespace {

// -1 while no language has been chosen.
std::atomic<int> chosen_language{-1};

// Loaded on first use and kept for the rest of the process; a pack that is missing or does not
// parse leaves the built-in Chinese table in its place.
const StringTable& EnglishStrings() {
    static const StringTable table =
        LoadLanguagePack(DefaultAppFolder() + '/' + kLanguagePackFile)
            .value_or(StringTable::Chinese());
    return table;
}

}  // namespace

Language LocaleLanguage(const std::function<const char*(const char*)>& variable) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = variable(name);
        // A set but empty variable is passed over, so LC_ALL="" lets LC_MESSAGES or LANG decide.
        if (value && *value)
            return std::string_view(value).starts_with("zh") ? Language::kChinese
                                                             : Language::kEnglish;
    }
    return Language::kEnglish;
}

std::optional<Language> ParseLanguageName(std::string_view name) {
    if (name == "en")
        return Language::kEnglish;
    if (name == "zh")
        return Language::kChinese;
    return std::nullopt;
}

int LanTypeOf(Language language) {
    return language == Language::kEnglish ? 1 : 0;
}

Language ProcessLanguage() {
    const int chosen = chosen_language.load();
    if (chosen >= 0)
        return Language(chosen);
    return LocaleLanguage([](const char* name) { return std::getenv(name); });
}

void ChooseProcessLanguage(Language language) {
    chosen_language.store(int(language));
}

const StringTable& ProcessStrings() {
    return ProcessLanguage() == Language::kEnglish ? EnglishStrings() : StringTable::Chinese();
}
