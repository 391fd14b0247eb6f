// SHA-256 digests for the batch manifest: of result files, and of a run's settings.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(std::string_view bytes);
    // The digest of everything added, as 64 lower-case hexadecimal digits.
    std::string HexDigest();

private:
    struct State;
    std::unique_ptr<State> state_;
};
