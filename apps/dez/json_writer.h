// A small JSON writer: objects one member per line, arrays on one line or one element per
// line, strings always valid UTF-8.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonWriter {
public:
    // Without a sink the text is kept whole (text()); with one it is written out in pieces as
    // it grows, so that no document is ever held whole in memory.
    explicit JsonWriter(std::FILE* sink = nullptr) : sink_(sink) {}

    void BeginObject(bool one_line = false) { Open('{', !one_line); }
    void EndObject() { Close('}'); }
    void BeginArray(bool one_line) { Open('[', !one_line); }
    void EndArray() { Close(']'); }
    void Key(std::string_view key);

    void String(std::string_view text);
    void Int(std::int64_t value);
    void Float(float value);  // shortest form that reads back; null when not finite
    void Bool(bool value);

    const std::string& text() const { return out_; }
    // Writes what is left to the sink and flushes it; false when any write failed.
    bool Finish();

private:
    struct Level {
        bool lines;
        bool empty = true;
    };
    void Separate();
    void Open(char bracket, bool lines);
    void Close(char bracket);
    void Quote(std::string_view text);

    void WriteOut();

    std::FILE* sink_;
    bool sink_failed_ = false;
    std::string out_;
    std::vector<Level> levels_;
    bool after_key_ = false;
};

// One JSON object on one line (no line end), the members given as key and text, in order.
std::string JsonLine(std::initializer_list<std::pair<std::string_view, std::string_view>> members);
