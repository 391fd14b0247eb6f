// The key of the scrambled container. It only hides the content of project and picture files
// from casual eyes; it is obfuscation, not security.
//
// The key in effect is, in this order: the key the host set, the environment variable
// DEZ_FILE_KEY, the built-in default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kDefaultFileKey = "dez-file-key-1";
inline constexpr std::size_t kMaxFileKeyLength = 88;

// Empty when the key can be used (1 to 88 bytes, no NUL), otherwise the reason it cannot.
std::string FileKeyProblem(std::string_view key);

// Sets the host's key; a key that cannot be used is refused with its reason and changes
// nothing. An empty optional goes back to the environment and the default.
bool SetHostFileKey(std::optional<std::string> key, std::string* error = nullptr);

// The key in effect, or nothing with the reason in `error` when DEZ_FILE_KEY is set to a key
// that cannot be used (falling back to the default would scramble with the wrong key).
std::optional<std::string> CurrentFileKey(std::string* error = nullptr);
