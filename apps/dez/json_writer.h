// A small JSON writer: objects one member per line, arrays on one line or one element per
// line, strings always valid UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    void BeginObject() { Open('{', true); }
    void EndObject() { Close('}'); }
    void BeginArray(bool one_line) { Open('[', !one_line); }
    void EndArray() { Close(']'); }
    void Key(std::string_view key);

    void String(std::string_view text);
    void Int(std::int64_t value);
    void Float(float value);  // shortest form that reads back; null when not finite
    void Bool(bool value);

    const std::string& text() const { return out_; }

private:
    struct Level {
        bool lines;
        bool empty = true;
    };
    void Separate();
    void Open(char bracket, bool lines);
    void Close(char bracket);
    void Quote(std::string_view text);

    std::string out_;
    std::vector<Level> levels_;
    bool after_key_ = false;
};
