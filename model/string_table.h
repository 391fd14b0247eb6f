// User-interface texts by numeric id. The Chinese table is built in; another language is a
// table of the same ids loaded at run time.
#pragma once

#include <map>
#include <string>

// Values are the numeric keys of StringTable; gaps in the numbering are ids that have no entry
// here. The context-menu ids equal the command ids that CDivIvuv::RunCommand takes, so a menu
// entry's text and its command share one number.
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
    // The flip is the first and the noise the last of the eleven, so the range runs contiguously
    // from 257 to 257 + 10 = 267, with blur tenth.
    IDS_EFFECT_FLIP_TOP_BOTTOM = 257,  // 257..267: the eleven filter names
    IDS_EFFECT_BLUR = 266,
    IDS_EFFECT_NOISE = 267,
    // One past the last filter name.
    IDS_EFFECT_NONE = 268,
    IDS_PREVIEW_HINT = 269,
    IDS_ELEMENT_LIST_HEADER = 270,
    IDS_ADJUST_BRIGHTNESS = 271,  // 271..277: the seven adjustment kinds of effect items
    // 0x8000 is 32768, far above every other id of both enums, so these never collide with the
    // window texts that begin at 1000.
    IDS_MENU_UNDO = 0x8000,       // 0x8000..0x8005: the context menu, by command id
    IDS_MENU_REDO = 0x8001,
    IDS_MENU_COPY = 0x8002,
    IDS_MENU_PASTE = 0x8003,
    IDS_MENU_DELETE = 0x8004,
    IDS_MENU_PROPERTIES = 0x8005,
};

// Window texts: captions, field labels and buttons of the tool windows and dialogs.
enum UiStringId : int {
    // Starts at 1000, above the highest StringId below the menu range (277), so one table holds
    // both enums without a key collision. New ids of either enum must keep the ranges apart.
    IDS_UI_OK = 1000,
    IDS_UI_CANCEL = 1001,
    IDS_UI_BROWSE = 1002,
    IDS_UI_MESSAGE_CAPTION = 1003,
    IDS_UI_TOOLS_CAPTION = 1004,
    IDS_UI_TOOL_SELECT = 1005,
    IDS_UI_TOOL_LINE = 1006,
    IDS_UI_TOOL_RECTANGLE = 1007,
    IDS_UI_TOOL_CIRCLE = 1008,
    IDS_UI_TOOL_CURVE = 1009,
    IDS_UI_TOOL_POLYLINE = 1010,
    IDS_UI_TOOL_ARC = 1011,
    IDS_UI_TOOL_PIE = 1012,
    IDS_UI_TOOL_POLYGON = 1013,
    IDS_UI_TOOL_TEXT = 1014,
    IDS_UI_TOOL_STICKER = 1015,
    IDS_UI_TOOL_PICTURE = 1016,
    IDS_UI_TOOL_PHOTO = 1017,
    IDS_UI_TOOL_EFFECT = 1018,
    IDS_UI_TOOL_GROUP = 1019,
    IDS_UI_LIST_CAPTION = 1020,
    IDS_UI_LIST_COPY = 1021,
    IDS_UI_LIST_PASTE = 1022,
    IDS_UI_LIST_DELETE = 1023,
    IDS_UI_LIST_SELECT_ALL = 1024,
    IDS_UI_LIST_INVERT = 1025,
    IDS_UI_LIST_MOVE_TO_ZERO = 1026,
    IDS_UI_LIST_PROPERTIES = 1027,
    IDS_UI_LIST_NO_REDRAW = 1028,
    IDS_UI_PICTURE_CAPTION = 1029,
    IDS_UI_PHOTO_CAPTION = 1030,
    IDS_UI_TEXT_CAPTION = 1031,
    IDS_UI_EFFECT_CAPTION = 1032,
    IDS_UI_STICKER_CAPTION = 1033,
    IDS_UI_SHAPE_CAPTION = 1034,
    IDS_UI_BORDER_CAPTION = 1035,
    IDS_UI_GROUP_CAPTION = 1036,
    IDS_UI_ANGLE_CAPTION = 1037,
    IDS_UI_IMAGE_PROCESS_CAPTION = 1038,
    IDS_UI_IMAGE_FILE = 1039,
    IDS_UI_MASK_FILE = 1040,
    IDS_UI_DROP_COLOR = 1041,
    IDS_UI_ANGLE = 1042,
    IDS_UI_TRANSLUCENCY = 1043,
    IDS_UI_X = 1044,
    IDS_UI_Y = 1045,
    IDS_UI_WIDTH = 1046,
    IDS_UI_HEIGHT = 1047,
    IDS_UI_SHADOW = 1048,
    IDS_UI_SHADOW_WIDTH = 1049,
    IDS_UI_FRAME = 1050,
    IDS_UI_FRAME_WIDTH = 1051,
    IDS_UI_FRAME_COLOR = 1052,
    IDS_UI_KEEP_PROPORTIONS = 1053,
    IDS_UI_DIG_IMAGE = 1054,
    IDS_UI_KEYING_TUNE = 1055,
    IDS_UI_FIT_CANVAS = 1056,
    IDS_UI_POSITION = 1057,
    IDS_UI_TEXT = 1058,
    IDS_UI_FONT = 1059,
    IDS_UI_FONT_SIZE = 1060,
    IDS_UI_BOLD = 1061,
    IDS_UI_ITALIC = 1062,
    IDS_UI_UNDERLINE = 1063,
    IDS_UI_STRIKEOUT = 1064,
    IDS_UI_TEXT_COLOR = 1065,
    IDS_UI_ALIGN = 1066,
    IDS_UI_ALIGNMENTS = 1067,
    IDS_UI_UNSCALED_FONT = 1068,
    IDS_UI_DATE = 1069,
    IDS_UI_TIME = 1070,
    IDS_UI_IMPORT_TEXT = 1071,
    IDS_UI_EFFECT_KIND = 1072,
    IDS_UI_STRENGTH = 1073,
    IDS_UI_DEFAULT = 1074,
    IDS_UI_PEN_WIDTH = 1075,
    IDS_UI_FROM_ARC = 1076,
    IDS_UI_TO_ARC = 1077,
    IDS_UI_TENSION = 1078,
    IDS_UI_COLOR1 = 1079,
    IDS_UI_COLOR2 = 1080,
    IDS_UI_LINE_STYLE = 1081,
    IDS_UI_LINE_CAP = 1082,
    IDS_UI_FILL = 1083,
    IDS_UI_HATCH = 1084,
    IDS_UI_BORDER_ON = 1085,
    IDS_UI_BORDER_PICTURE = 1086,
    IDS_UI_BORDER_SOLID = 1087,
    IDS_UI_BORDER_FILE = 1088,
    IDS_UI_BORDER_KIND = 1089,
    IDS_UI_BORDER_KINDS = 1090,
    IDS_UI_BORDER_COLOR = 1091,
    IDS_UI_BORDER_WIDTH = 1092,
    IDS_UI_GROUP_COLS = 1093,
    IDS_UI_GROUP_ROWS = 1094,
    IDS_UI_GROUP_XGAP = 1095,
    IDS_UI_GROUP_YGAP = 1096,
    IDS_UI_BRIGHTNESS = 1097,
    IDS_UI_CONTRAST = 1098,
    IDS_UI_HUE = 1099,
    IDS_UI_SATURATION = 1100,
    IDS_UI_RED = 1101,
    IDS_UI_GREEN = 1102,
    IDS_UI_BLUE = 1103,
    IDS_UI_PHOTO_EFFECT = 1104,
    IDS_UI_RESET_VALUE = 1105,
    IDS_UI_PLUS_FIVE = 1106,
    IDS_UI_MINUS_FIVE = 1107,
};

// Once built, a table is a fixed id-to-text map, since no member changes its entries after
// construction. A reference from Get into the map therefore stays valid for as long as the table
// lives.
class StringTable {
public:
    // An empty table, so every Get returns the empty string.
    StringTable() = default;
    // Takes over the given map, as for a language table loaded at run time. Ids absent from it
    // read as the empty string through Get, not as the built-in text.
    explicit StringTable(std::map<int, std::string> entries) : entries_(std::move(entries)) {}

    // The control's own texts.
    static const StringTable& Chinese();

    // The entry, or the empty string when the table has none.
    const std::string& Get(int id) const;
    // Yields the entries in ascending id order, since std::map keeps its keys sorted.
    const std::map<int, std::string>& Entries() const { return entries_; }

private:
    // Keyed by plain int rather than either enum, so StringId and UiStringId values both index it.
    std::map<int, std::string> entries_;
};
