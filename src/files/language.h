// The language of the programs' texts: the user's choice, else the locale's. The control keeps
// a language of its own, which its host sets with SetLan; a program hands it this one.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "model/string_table.h"

enum class Language { kChinese, kEnglish };

// The language the locale asks for messages in: the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty decides, as it does for the C library. Chinese for a locale whose name
// starts with "zh", English for any other and when none is set.
Language LocaleLanguage(const std::function<const char*(const char*)>& variable);

// "en" or "zh", as a --lang option names them.
std::optional<Language> ParseLanguageName(std::string_view name);

// The control's SetLan value: 0 for its own Chinese texts, 1 for the English pack.
int LanTypeOf(Language language);

// The language of this process's messages: the one chosen with ChooseProcessLanguage (a --lang
// option), else the locale's, read from the environment.
Language ProcessLanguage();
void ChooseProcessLanguage(Language language);

// The texts in the process's language: the built-in Chinese table, or the English pack of the
// default application folder. Without a usable pack the texts stay Chinese, as the control's do.
const StringTable& ProcessStrings();
