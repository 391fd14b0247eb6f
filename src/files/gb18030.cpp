#include "files/gb18030.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace {

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";
constexpr std::string_view kGb18030Replacement = "\x84\x31\xA4\x37";

// One iconv conversion descriptor, opened for the call and closed afterwards.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from);
    }
    ~Converter() { ::iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in`; an invalid or incomplete sequence is skipped one byte at a time
    // and `replacement` is written in its place.
    std::string Convert(std::string_view in, std::string_view replacement) {
        std::string out;
        out.reserve(in.size() * 2);
        char buffer[4096];
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        while (left > 0) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t result = ::iconv(cd_, &src, &left, &dst, &room);
            const int error = errno;
            out.append(buffer, std::size_t(dst - buffer));
            if (result != std::size_t(-1) || error == E2BIG)
                continue;
            out += replacement;
            ++src;
            --left;
            ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string Utf8ToGb18030(std::string_view utf8) {
    return Converter("GB18030", "UTF-8").Convert(utf8, kGb18030Replacement);
}

std::string Gb18030ToUtf8(std::string_view gb18030) {
    return Converter("UTF-8", "GB18030").Convert(gb18030, kUtf8Replacement);
}
