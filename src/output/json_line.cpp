#include "output/json_line.h"

#include <charconv>

namespace {

constexpr int kMaxDepth = 16;

// The length of the UTF-8 sequence `text` starts with, or 0 when it starts with no valid one
// (overlong forms and surrogates included).
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // text must not be empty; AppendJsonString calls this only while bytes remain.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;
    // C0 and C1 could only encode overlong two-byte forms, so they are refused along with F5 to
    // FF.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // E0 needs a second byte of A0 or more to avoid overlong forms; ED stops at 9F so that
        // surrogates D800..DFFF are refused.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // F0 from 90 refuses overlong forms, and F4 up to 8F stops at U+10FFFF.
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The size is checked before the second byte is read, so the later bytes then lie within it.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    return length;
}

void AppendEscape(std::string& out, unsigned code) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(code >> shift) & 0xf];
}

// Escape passes no surrogates here; for example, U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xc0 | code >> 6);
        out += char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += char(0xe0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3f));
        out += char(0x80 | (code & 0x3f));
    } else {
        out += char(0xf0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3f));
        out += char(0x80 | (code >> 6 & 0x3f));
        out += char(0x80 | (code & 0x3f));
    }
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // The whole input must be one value, with only blanks after it.
    std::optional<JsonValue> Document() {
        JsonValue value;
        if (!Value(value, 0))
            return std::nullopt;
        SkipBlanks();
        if (at_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Take skips blanks before its character, but Word and String do not, so callers skip blanks
    // first wherever they may come.
    bool Take(char c) {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    bool Value(JsonValue& value, int depth) {
        // Each container adds one level, so a value inside more than 16 containers fails, which
        // bounds the recursion.
        if (depth > kMaxDepth)
            return false;
        SkipBlanks();
        if (at_ >= text_.size())
            return false;
        const char c = text_[at_];
        if (c == '{')
            return Object(value, depth);
        if (c == '[')
            return Array(value, depth);
        if (c == '"') {
            value.kind = JsonValue::Kind::kString;
            return String(value.text);
        }
        if (c == 't' || c == 'f') {
            value.kind = JsonValue::Kind::kBool;
            value.boolean = c == 't';
            return Word(c == 't' ? "true" : "false");
        }
        // Nothing sets a kind for null, so the value keeps the kind it was created with.
        if (c == 'n')
            return Word("null");
        // Any other first character is read as a number by from_chars, and the value fails when no
        // number parses there.
        value.kind = JsonValue::Kind::kNumber;
        const auto result =
            std::from_chars(text_.data() + at_, text_.data() + text_.size(), value.number);
        if (result.ec != std::errc())
            return false;
        at_ = std::size_t(result.ptr - text_.data());
        return true;
    }

    bool Object(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::kObject;
        // Skips the brace Value already saw.
        ++at_;
        if (Take('}'))
            return true;
        do {
            std::string key;
            JsonValue member;
            SkipBlanks();
            if (!String(key) || !Take(':') || !Value(member, depth + 1))
                return false;
            // Members keep their order and all duplicates are kept; Find returns the first.
            value.members.emplace_back(std::move(key), std::move(member));
        } while (Take(','));
        return Take('}');
    }

    bool Array(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::kArray;
        ++at_;
        if (Take(']'))
            return true;
        do {
            // The item is appended first and parsed in place; a trailing comma fails because ]
            // does not parse as a number.
            value.items.emplace_back();
            if (!Value(value.items.back(), depth + 1))
                return false;
        } while (Take(','));
        return Take(']');
    }

    bool Hex4(std::uint32_t& code) {
        if (at_ + 4 > text_.size())
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return false;
            code = code << 4 | std::uint32_t(digit);
        }
        return true;
    }

    // After "\u": a character, a surrogate pair, or a byte escaped as \udc80..\udcff.
    bool Escape(std::string& out) {
        std::uint32_t code = 0;
        if (!Hex4(code))
            return false;
        if (code >= 0xdc80 && code <= 0xdcff) {
            out += char(code - 0xdc00);
            return true;
        }
        if (code >= 0xd800 && code <= 0xdbff) {
            std::uint32_t low = 0;
            if (!Word("\\u") || !Hex4(low) || low < 0xdc00 || low > 0xdfff)
                return false;
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        } else if (code >= 0xdc00 && code <= 0xdfff) {
            return false;
        }
        AppendUtf8(out, code);
        return true;
    }

    bool String(std::string& out) {
        if (at_ >= text_.size() || text_[at_] != '"')
            return false;
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return true;
            // Raw control characters must be escaped, while bytes from 0x80 up are copied
            // unchecked.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size())
                return false;
            const char e = text_[at_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    if (!Escape(out))
                        return false;
                    break;
                default:
                    return false;
            }
        }
        // The input ended before the closing quote.
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    // A linear scan that returns the first match.
    for (const auto& [name, value] : members)
        if (name == key)
            return &value;
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text) {
    return Parser(text).Document();
}

void AppendJsonString(std::string& out, std::string_view bytes) {
    out += '"';
    while (!bytes.empty()) {
        const std::size_t length = Utf8Length(bytes);
        const auto c = static_cast<unsigned char>(bytes[0]);
        if (length == 0) {
            AppendEscape(out, 0xdc00u + c);
            bytes.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7f) {
            AppendEscape(out, c);
        } else {
            // A whole valid sequence is copied as it is.
            out.append(bytes.substr(0, length));
        }
        bytes.remove_prefix(length);
    }
    out += '"';
}
