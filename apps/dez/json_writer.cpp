/*
 * Builds JSON text in a string buffer and, when a FILE sink is set, streams it out in pieces of at
 * least 64 KiB. Each value-writing call first runs Separate, which emits the comma and, in line
 * layout, a newline plus two spaces per depth, unless the value follows a Key. Open and Close push
 * and pop the levels that record layout and emptiness. Strings are escaped while they are quoted,
 * and each invalid UTF-8 byte is replaced on its own. Finish writes whatever remains and flushes;
 * a write failure is remembered and reported there.
 */
#include "json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // Precondition: text is non-empty, which Quote ensures.
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are excluded because they can only begin overlong two-byte forms; leads of
    // 0xF5 and above would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // Example: E0 80 80 decodes to 0 and is overlong; ED A0 80 decodes to U+D800, a surrogate; F4
    // 90 80 80 decodes to 0x110000, above the range.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

}  // namespace

void JsonWriter::Key(std::string_view key) {
    Separate();
    Quote(key);
    out_ += ": ";
    // The next value's Separate sees this flag and adds no comma or indent, so a key and its value
    // stay together.
    after_key_ = true;
}

void JsonWriter::String(std::string_view text) {
    Separate();
    Quote(text);
}

void JsonWriter::Int(std::int64_t value) {
    Separate();
    out_ += std::to_string(value);
}

void JsonWriter::Float(float value) {
    Separate();
    // NaN and infinities have no JSON form, so they become null.
    if (!std::isfinite(value)) {
        out_ += "null";
        return;
    }
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back as the same float, and 64
    // bytes is ample for that.
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
}

bool JsonWriter::Finish() {
    if (sink_) {
        WriteOut();
        // An earlier write failure stays recorded even if the flush succeeds.
        sink_failed_ = std::fflush(sink_) != 0 || sink_failed_;
    }
    return !sink_failed_;
}

void JsonWriter::WriteOut() {
    // After a failure nothing more is written, but the buffer is still cleared so that it does not
    // keep growing.
    if (!sink_failed_ && !out_.empty())
        sink_failed_ = std::fwrite(out_.data(), 1, out_.size(), sink_) != out_.size();
    out_.clear();
}

void JsonWriter::Separate() {
    constexpr std::size_t kPiece = 64 * 1024;
    // The buffer is written out only here, at the start of a value, which keeps it bounded while
    // text is streamed.
    if (sink_ && out_.size() >= kPiece)
        WriteOut();
    if (after_key_) {
        after_key_ = false;
        return;
    }
    // A top-level value needs no separator.
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    if (!level.empty)
        out_ += level.lines ? "," : ", ";
    // Example: the second member of a line-layout object at depth 1 gets a comma, then a newline
    // and two spaces.
    if (level.lines)
        out_ += "\n" + std::string(2 * levels_.size(), ' ');
    level.empty = false;
}

void JsonWriter::Open(char bracket, bool lines) {
    // A nested container counts as a value of its parent, so it gets the parent's separator first.
    Separate();
    out_ += bracket;
    levels_.push_back(Level{lines});
}

void JsonWriter::Close(char bracket) {
    const Level level = levels_.back();
    levels_.pop_back();
    // In line layout an empty container closes right after its opening bracket; otherwise the
    // closing bracket goes on its own line at the parent's indent. Each Close must match an
    // earlier Open.
    if (level.lines && !level.empty)
        out_ += "\n" + std::string(2 * levels_.size(), ' ');
    out_ += bracket;
}

void JsonWriter::Quote(std::string_view text) {
    out_ += '"';
    while (!text.empty()) {
        const char c = text[0];
        const std::size_t length = Utf8SequenceLength(text);
        // Each invalid byte becomes U+FFFD separately, so a bad three-byte run can yield up to
        // three replacements.
        if (length == 0) {
            out_ += "\\ufffd";
            text.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (c == '\n') {
            out_ += "\\n";
        } else if (c == '\r') {
            out_ += "\\r";
        } else if (c == '\t') {
            out_ += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out_ += escape;
        } else {
            // Valid multi-byte sequences are copied whole, without escaping.
            out_.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    out_ += '"';
}

// Members are written in the given order, every value is a string, and duplicate keys are written
// as given.
std::string JsonLine(std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
    JsonWriter json;
    json.BeginObject(true);
    for (const auto& [key, value] : members) {
        json.Key(key);
        json.String(value);
    }
    json.EndObject();
    return json.text();
}
