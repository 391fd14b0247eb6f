// User-interface texts by numeric id. The Chinese table is built in; another language is a
// table of the same ids loaded at run time.
#pragma once

#include <map>
#include <string>

enum StringId : int {
    IDS_TYPE_NAME = 1,
    IDS_PROPPAGE_CAPTION = 2,
    IDS_DASH_STYLES = 215,  // entries separated by '\n'
    IDS_LINE_CAPS = 216,    // entries separated by '\n'
    IDS_FILL_TYPES = 219,   // entries separated by '\n'
    IDS_BAD_ANGLE = 222,
    IDS_BAD_SOURCE_FOLDER = 223,
    IDS_BAD_DEST_FOLDER = 224,
    IDS_CHOOSE_TEMPLATE = 225,
    IDS_NO_PLACEHOLDERS = 226,
    IDS_NO_GROUP_SIZE = 227,
    IDS_BAD_GROUP = 231,
    IDS_BAD_FILE_FORMAT = 232,
    IDS_AUTO = 233,
    IDS_BATCH_PROGRESS = 234,
    IDS_BATCH_DONE = 235,
    IDS_BATCH_STEP_DONE = 236,
    IDS_CHOOSE_FOLDER = 237,
    IDS_BATCH_START = 238,
    IDS_BATCH_READY = 239,
    IDS_BATCH_ENDED = 240,
    IDS_DEFAULT_FACE = 241,
    IDS_PLACEHOLDER_LABEL = 242,
    IDS_LABEL_PICTURE = 244,
    IDS_LABEL_PHOTO = 245,
    IDS_LABEL_TEXT = 246,
    IDS_LABEL_STICKER = 247,
    IDS_LABEL_RECTANGLE = 248,  // 248..255: rectangle, ellipse, arc, pie, line, polyline,
                                // curve, polygon
    IDS_LABEL_EFFECT = 256,
    IDS_EFFECT_FLIP_TOP_BOTTOM = 257,  // 257..267: the eleven filter names
    IDS_EFFECT_BLUR = 266,
    IDS_EFFECT_NOISE = 267,
    IDS_EFFECT_NONE = 268,
    IDS_PREVIEW_HINT = 269,
    IDS_ELEMENT_LIST_HEADER = 270,
    IDS_ADJUST_BRIGHTNESS = 271,  // 271..277: the seven adjustment kinds of effect items
    IDS_MENU_UNDO = 0x8000,       // 0x8000..0x8005: the context menu, by command id
    IDS_MENU_REDO = 0x8001,
    IDS_MENU_COPY = 0x8002,
    IDS_MENU_PASTE = 0x8003,
    IDS_MENU_DELETE = 0x8004,
    IDS_MENU_PROPERTIES = 0x8005,
};

class StringTable {
public:
    StringTable() = default;
    explicit StringTable(std::map<int, std::string> entries) : entries_(std::move(entries)) {}

    // The control's own texts.
    static const StringTable& Chinese();

    // The entry, or the empty string when the table has none.
    const std::string& Get(int id) const;
    const std::map<int, std::string>& Entries() const { return entries_; }

private:
    std::map<int, std::string> entries_;
};
