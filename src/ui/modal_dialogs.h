// The modal dialogs the control shows for the project, as free functions that return the
// answer; the floating tool windows are held by ToolWindows.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "model/project.h"
#include "ui/tool_windows.h"

// The multi-photo group dialog; nothing when cancelled. OK is refused with message 231 until
// both counts are positive.
std::optional<GroupValues> RunGroupDialog(QWidget* parent, const StringTable& texts,
                                          const GroupValues& initial);
// The custom angle dialog; nothing when cancelled. OK is refused with message 222 until the
// angle lies within 0..360.
std::optional<int> RunAngleDialog(QWidget* parent, const StringTable& texts);
// The card border dialog of `layer`, edited in place; false when cancelled.
bool RunBorderDialog(QWidget* parent, const StringTable& texts, CLayer& layer);
// The modal property dialog of `item`, chosen by its kind and the project's mode: in design
// mode the picture, photo, text, effect or sticker dialog; in use mode the text or sticker
// dialog, or for a photo the choice of its picture file. False when cancelled or when the kind
// has no modal dialog (shapes use the shape dialog of ToolWindows).
bool RunItemPropertiesDialog(QWidget* parent, CProject& project, CItem& item);
// An open-file dialog with a filter of the form "JPG Files (*.JPG)|*.JPG|...||"; nothing when
// cancelled.
std::optional<std::string> RunOpenFileDialog(QWidget* parent, const std::string& filter);
// A message box with an OK button.
void ShowMessage(QWidget* parent, const StringTable& texts, const std::string& text);
// The full-screen preview of the exported picture at `image_path`; the hint of string 269 is
// shown when `show_hint` is true (the full-screen preview, not the print preview).
void RunPreview(QWidget* parent, const StringTable& texts, const std::string& image_path,
                bool show_hint);
