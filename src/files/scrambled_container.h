// The scrambled container of project and picture files: the marker "zzzzzzzzkk", a 190-byte
// head block that carries the key in disguise, then the plain content XORed with the
// repeating key. It hides content from casual eyes only; it is not encryption.
//
//   offset 0    10 bytes  the marker, in the clear
//   offset 10  190 bytes  "%d%d%s%d%d%d%d" of key length / 10, key length % 10, the key and
//                         four numbers of the shared 15-bit generator, NUL-padded, byte j
//                         XORed with key byte j % 5
//   offset 200  N bytes   plain byte i XORed with key byte i % key length
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view kContainerMarker = "zzzzzzzzkk";
inline constexpr std::size_t kContainerHeadSize = 200;
// Files converted in memory are refused beyond this size.
inline constexpr std::size_t kMaxContainerFileSize = std::size_t(1) << 30;

enum class ContainerStatus {
    kConverted,      // the bytes or the file were converted
    kAlreadyInForm,  // already scrambled (scramble) or not scrambled (unscramble): unchanged
    kKeyRefused,     // unusable key, another key in the head, or an incomplete head
    kFailed,         // the file could not be read or written (files only)
};

bool HasContainerMarker(std::string_view bytes);

class Rand15;
// While it lives, containers made on this thread draw their head numbers from `numbers`
// instead of the process-wide sequence. A batch run gives each group its own sequence, so a
// project result is the same whichever worker writes it and however many runs came before.
class ScopedContainerNumbers {
public:
    explicit ScopedContainerNumbers(Rand15& numbers);
    ~ScopedContainerNumbers();
    ScopedContainerNumbers(const ScopedContainerNumbers&) = delete;
    ScopedContainerNumbers& operator=(const ScopedContainerNumbers&) = delete;

private:
    Rand15* previous_;
};

// In memory. `out` receives the converted bytes, or a copy of the input when it is already in
// the wanted form; it is emptied when the key is refused.
ContainerStatus ScrambleBytes(std::string_view plain, std::string_view key, std::string& out);
ContainerStatus UnscrambleBytes(std::string_view bytes, std::string_view key, std::string& out);

// Converts a file through memory and writes the result beside it and renames it over it, so
// that the file is never half converted. Anything but kConverted leaves the file untouched;
// `error` says why for kKeyRefused and kFailed.
ContainerStatus ScrambleFileDetailed(const std::string& path, std::string_view key,
                                     std::string* error = nullptr);
ContainerStatus UnscrambleFileDetailed(const std::string& path, std::string_view key,
                                       std::string* error = nullptr);

// The classic results: ScrambleFile is false only for an unusable key; UnscrambleFile also
// for another key or an incomplete head. A file that cannot be read or written gives true.
bool ScrambleFile(const std::string& path, std::string_view key);
bool UnscrambleFile(const std::string& path, std::string_view key);
