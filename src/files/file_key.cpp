/*
 * Checks whether a file key is usable and picks the key in effect: the key the host set, then
 * DEZ_FILE_KEY, then the built-in default. The host key is a global guarded by a mutex, so it can
 * be set and read from different threads. The environment is read again on every call and is never
 * cached.
 */
#include "files/file_key.h"

#include <cstdlib>
#include <mutex>

namespace {

std::mutex host_key_mutex;
std::optional<std::string> host_key;

}  // namespace

std::string FileKeyProblem(std::string_view key) {
    if (key.empty())
        return "the file key is empty";
    if (key.size() > kMaxFileKeyLength)
        return "the file key is longer than 88 characters";
    if (key.find('\0') != std::string_view::npos)
        return "the file key contains a NUL character";
    return {};
}

bool SetHostFileKey(std::optional<std::string> key, std::string* error) {
    if (key) {
        const std::string problem = FileKeyProblem(*key);
        if (!problem.empty()) {
            if (error)
                *error = problem;
            return false;
        }
    }
    const std::lock_guard lock(host_key_mutex);
    host_key = std::move(key);
    return true;
}

std::optional<std::string> CurrentFileKey(std::string* error) {
    {
        const std::lock_guard lock(host_key_mutex);
        if (host_key)
            return host_key;
    }
    // An unusable environment key is reported as an error instead of falling through to the
    // default.
    if (const char* env = std::getenv("DEZ_FILE_KEY")) {
        const std::string problem = FileKeyProblem(env);
        if (!problem.empty()) {
            if (error)
                *error = "DEZ_FILE_KEY: " + problem;
            return std::nullopt;
        }
        return std::string(env);
    }
    return std::string(kDefaultFileKey);
}
