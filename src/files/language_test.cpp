/*
 * Checks how the locale variables choose the language, and checks that a language chosen for the
 * process wins over them.
 */
#include <gtest/gtest.h>

#include <map>

#include "files/language.h"

namespace {

// The environment of the case: variables that are not listed are unset.
Language LanguageOf(const std::map<std::string, std::string>& environment) {
    // A variable not in the map reads as null, as getenv answers for an unset one.
    return LocaleLanguage([&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

TEST(LocaleLanguage, TheFirstSetVariableOfLcAllLcMessagesAndLangDecides) {
    constexpr Language zh = Language::kChinese, en = Language::kEnglish;
    // Each case lists its variables and the language expected: the first non-empty of LC_ALL,
    // LC_MESSAGES and LANG decides, and only a zh prefix gives Chinese, so C, POSIX and de_DE all
    // give English.
    const struct {
        std::map<std::string, std::string> environment;
        Language language;
    } cases[] = {
        {{}, en},
        {{{"LANG", "zh_CN.UTF-8"}}, zh},
        {{{"LANG", "zh_TW.Big5"}}, zh},
        {{{"LANG", "zh"}}, zh},
        {{{"LANG", "C.UTF-8"}}, en},
        {{{"LANG", "en_US.UTF-8"}}, en},
        {{{"LANG", "de_DE.UTF-8"}}, en},
        {{{"LANG", "POSIX"}}, en},
        {{{"LANG", "C.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, zh},
        {{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, en},
        {{{"LC_ALL", "zh_CN.GB18030"}, {"LC_MESSAGES", "en_US.UTF-8"}}, zh},
        {{{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}, en},
        // An empty variable counts as unset.
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_CN.UTF-8"}}, zh},
        // Other categories say nothing about messages.
        {{{"LC_CTYPE", "zh_CN.UTF-8"}, {"LC_NUMERIC", "zh_CN.UTF-8"}}, en},
    };
    // Each failure prints the case's variables as name=value pairs, so the failing case can be
    // found.
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.environment)
            shown += name + "=" + value + " ";
        EXPECT_EQ(LanguageOf(c.environment), c.language) << shown;
    }
}

TEST(ParseLanguageName, TakesEnAndZhOnly) {
    EXPECT_EQ(ParseLanguageName("en"), Language::kEnglish);
    EXPECT_EQ(ParseLanguageName("zh"), Language::kChinese);
    for (const char* other : {"", "EN", "english", "zh_CN", "fr"})
        EXPECT_FALSE(ParseLanguageName(other)) << other;
}

TEST(ProcessLanguage, AChoiceOverridesTheLocale) {
    // Nothing sets the choice back to unset, so it stays for the rest of the test process; the
    // Chinese choice must hand out the built-in table itself, compared by address.
    ChooseProcessLanguage(Language::kChinese);
    EXPECT_EQ(ProcessLanguage(), Language::kChinese);
    EXPECT_EQ(&ProcessStrings(), &StringTable::Chinese());
    ChooseProcessLanguage(Language::kEnglish);
    EXPECT_EQ(ProcessLanguage(), Language::kEnglish);
}

}  // namespace
