/*
 * Maps the numeric dispatch ids of the automation interface to member names and, through
 * AutomationMethod, to the control's meta-methods. The table is a fixed array searched linearly
 * from its start, so the first row with a matching id wins.
 */
#include "control/dispatch_ids.h"

#include <array>

#include "control/automation_caller.h"

namespace {

// The array's size must equal the number of rows: with fewer rows, the remaining entries are
// filled with id 0 and a null name.
constexpr std::array<DispatchEntry, 53> kTable = {{
    {1, "ActiveLayer"},
    {2, "OpenProject"},
    {3, "SaveIniFile"},
    {4, "SaveImageFile"},
    {5, "CreateNewProject"},
    {6, "AddImage"},
    {7, "AddPhoto"},
    {8, "AddText"},
    {9, "AddEffect"},
    {10, "Copy"},
    {11, "Paste"},
    {12, "Delete"},
    {13, "MoveItem"},
    {14, "ChangeDisplayOrder"},
    {15, "AlignItems"},
    {16, "SetMode"},
    {17, "SetImageFile"},
    {18, "SetMaskFile"},
    {19, "SetBorderFile"},
    {20, "ShowPropDlg"},
    {21, "SetBorderProp"},
    {22, "GetBorderProp"},
    {23, "CloseProject"},
    {24, "ShowFramePropDlg"},
    {25, "AddSmallPic"},
    {26, "SetFrameFile"},
    {27, "AddMultiPhoto"},
    {28, "ItemProp"},
    {29, "MultiPhotoProp"},
    {30, "Rotate"},
    {31, "Zoom"},
    {32, "SaveAll"},
    {33, "GetImageFile"},
    {34, "AddGeoGrphic"},
    {35, "SetDIBToSelItem"},
    {36, "SelectItem"},
    {37, "ShowImgProcessDlg"},
    {38, "DoBatchProcess"},
    {39, "Print"},
    {40, "PrintPreview"},
    {41, "FullScreenPreview"},
    {42, "ShowToolsDlg"},
    {43, "AddNewLayer"},
    {44, "SwitchToLayer"},
    {45, "GetLayerCount"},
    {46, "Undo"},
    {47, "Redo"},
    {48, "ShowToolsPropDlg"},
    {49, "ShowComToolsDlg"},
    {50, "ClearSelFlags"},
    {51, "GetModifyFlag"},
    {52, "SetLan"},
    {-552, "AboutBox"},
}};

}  // namespace

std::span<const DispatchEntry> DispatchTable() {
    return kTable;
}

const char* DispatchName(int id) {
    for (const DispatchEntry& entry : kTable)
        if (entry.id == id)
            return entry.name;
    return nullptr;
}

std::optional<QMetaMethod> DispatchMethod(const QMetaObject& meta, int id) {
    const char* name = DispatchName(id);
    if (!name)
        return std::nullopt;
    // For example, id 30 gives "Rotate" and then the control's Rotate method; id 1 gives
    // "ActiveLayer", which no method carries, so the result is nothing.
    return AutomationMethod(meta, name);
}
