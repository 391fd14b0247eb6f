/*
 * Builds and undoes the scrambled container laid out in the header. ScrambleBytes puts the marker
 * and a head block carrying the key in front of the content, then XORs the content with the key.
 * UnscrambleBytes requires the marker and a head that decodes to the same key before XORing the
 * body back. The file versions go through ConvertFile, which checks the key, reads the whole file
 * up to the size limit, converts it and writes it atomically only when it was converted. Head
 * numbers come from a generator installed on this thread by ScopedContainerNumbers, or else from
 * the shared one under a lock.
 */
#include "files/scrambled_container.h"

#include <cstdio>
#include <mutex>

#include "files/file_io.h"
#include "files/file_key.h"
#include "imaging/rand15.h"

namespace {

// 200 − 10 = 190 bytes follow the marker.
constexpr std::size_t kHeadBlockSize = kContainerHeadSize - kContainerMarker.size();
constexpr std::size_t kHeadKeyBytes = 5;

// Body byte i is XORed with key byte i % key length.
void XorBody(std::string& bytes, std::size_t from, std::string_view key) {
    // The key index counts from `from`, so key byte 0 meets the first body byte. Callers check
    // FileKeyProblem first, which refuses an empty key, so the modulo never divides by zero.
    for (std::size_t i = from; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ key[(i - from) % key.size()]);
}

// Head byte j is XORed with key byte j % 5; a key shorter than five bytes counts as padded
// with zero bytes (the C string's terminator and beyond).
char HeadKeyByte(std::string_view key, std::size_t j) {
    const std::size_t k = j % kHeadKeyBytes;
    // With key "abc", j = 3 and j = 4 give '\0', so those bytes stay as they were.
    return k < key.size() ? key[k] : '\0';
}

// Null unless a ScopedContainerNumbers is alive on this thread.
thread_local Rand15* thread_numbers = nullptr;

std::string FourNumbers(Rand15& generator) {
    std::string numbers;
    // The four numbers are written in decimal with no separator between them.
    for (int i = 0; i < 4; ++i)
        numbers += std::to_string(generator.Next());
    return numbers;
}

// Four numbers of this thread's sequence, or of the shared one; the lock keeps concurrent
// savers from racing on the shared one.
std::string HeadNumbers() {
    if (thread_numbers)
        return FourNumbers(*thread_numbers);
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    return FourNumbers(SharedRand15());
}

std::string HeadBlock(std::string_view key) {
    // Two length digits: a 14-byte key gives "14" and a 7-byte key gives "07".
    std::string block = std::to_string(key.size() / 10) + std::to_string(key.size() % 10);
    block += key;
    block += HeadNumbers();
    // Cuts the block to 190 bytes or pads it with NUL bytes. After the XOR, padding byte j reads
    // as key byte j % 5.
    block.resize(kHeadBlockSize, '\0');
    for (std::size_t j = 0; j < block.size(); ++j)
        block[j] = char(block[j] ^ HeadKeyByte(key, j));
    return block;
}

// The key stored in the head matches `key`. Only the length digits and the key itself are
// looked at: at most the first 100 bytes of the file.
bool HeadCarriesKey(std::string_view bytes, std::string_view key) {
    // Undoes the head XOR for byte j. The caller has made sure the input holds the full 200-byte
    // head, so every index used here is in range.
    auto plain = [&](std::size_t j) {
        return char(bytes[kContainerMarker.size() + j] ^ HeadKeyByte(key, j));
    };
    const char tens = plain(0), ones = plain(1);
    // If either byte does not decode to a digit, the head was made with another key or the file
    // only starts with the marker.
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return false;
    if (std::size_t((tens - '0') * 10 + (ones - '0')) != key.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (plain(2 + i) != key[i])
            return false;
    return true;
}

void SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

ContainerStatus ConvertFile(const std::string& path, std::string_view key, std::string* error,
                            ContainerStatus (*convert)(std::string_view, std::string_view,
                                                       std::string&)) {
    // The key is checked before the file is read, so a refused key never touches the file.
    const std::string key_problem = FileKeyProblem(key);
    if (!key_problem.empty()) {
        SetError(error, key_problem);
        return ContainerStatus::kKeyRefused;
    }
    std::string bytes;
    if (!ReadFileBytes(path, kMaxContainerFileSize, bytes, error))
        return ContainerStatus::kFailed;
    std::string converted;
    const ContainerStatus status = convert(bytes, key, converted);
    // A head shorter than 200 bytes is reported as incomplete; any other refusal is reported as
    // another key.
    if (status == ContainerStatus::kKeyRefused)
        SetError(error, bytes.size() < kContainerHeadSize
                            ? path + " has an incomplete container head"
                            : path + " is scrambled with another key");
    // kAlreadyInForm and kKeyRefused return here without writing anything.
    if (status != ContainerStatus::kConverted)
        return status;
    // A failed write turns kConverted into kFailed.
    return WriteFileAtomically(path, converted, error) ? status : ContainerStatus::kFailed;
}

}  // namespace

// The previous generator is kept so that nested scopes restore it when they end.
ScopedContainerNumbers::ScopedContainerNumbers(Rand15& numbers) : previous_(thread_numbers) {
    thread_numbers = &numbers;
}

ScopedContainerNumbers::~ScopedContainerNumbers() {
    thread_numbers = previous_;
}

bool HasContainerMarker(std::string_view bytes) {
    return bytes.substr(0, kContainerMarker.size()) == kContainerMarker;
}

ContainerStatus ScrambleBytes(std::string_view plain, std::string_view key, std::string& out) {
    out.clear();
    if (!FileKeyProblem(key).empty())
        return ContainerStatus::kKeyRefused;
    // Content that already starts with the marker is copied out unchanged, so scrambling twice
    // does nothing.
    if (HasContainerMarker(plain)) {
        out.assign(plain);
        return ContainerStatus::kAlreadyInForm;
    }
    // Marker, head and content are appended in that order, and only the bytes from offset 200 are
    // XORed.
    out.reserve(kContainerHeadSize + plain.size());
    out.assign(kContainerMarker);
    out += HeadBlock(key);
    out += plain;
    XorBody(out, kContainerHeadSize, key);
    return ContainerStatus::kConverted;
}

ContainerStatus UnscrambleBytes(std::string_view bytes, std::string_view key, std::string& out) {
    out.clear();
    if (!FileKeyProblem(key).empty())
        return ContainerStatus::kKeyRefused;
    if (!HasContainerMarker(bytes)) {
        out.assign(bytes);
        return ContainerStatus::kAlreadyInForm;
    }
    // The input is refused when it is shorter than the head or when the head holds another key.
    if (bytes.size() < kContainerHeadSize || !HeadCarriesKey(bytes, key))
        return ContainerStatus::kKeyRefused;
    // The body is copied first, so the XOR starts at key byte 0.
    out.assign(bytes.substr(kContainerHeadSize));
    XorBody(out, 0, key);
    return ContainerStatus::kConverted;
}

ContainerStatus ScrambleFileDetailed(const std::string& path, std::string_view key,
                                     std::string* error) {
    return ConvertFile(path, key, error, ScrambleBytes);
}

ContainerStatus UnscrambleFileDetailed(const std::string& path, std::string_view key,
                                       std::string* error) {
    return ConvertFile(path, key, error, UnscrambleBytes);
}

bool ScrambleFile(const std::string& path, std::string_view key) {
    // kFailed and kAlreadyInForm also give true.
    return ScrambleFileDetailed(path, key) != ContainerStatus::kKeyRefused;
}

bool UnscrambleFile(const std::string& path, std::string_view key) {
    return UnscrambleFileDetailed(path, key) != ContainerStatus::kKeyRefused;
}
