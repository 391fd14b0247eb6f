// The floating tool windows of one control, at most one of each: the full and the basic tool
// palette, the template element list, the shape dialog and the image-processing window. The
// control forwards its tool-window requests and the project's owner calls here.
#pragma once

#include <QPointer>

#include "model/project.h"
#include "ui/batch_window.h"
#include "ui/element_list.h"
#include "ui/image_process_window.h"
#include "ui/shape_dialog.h"
#include "ui/tool_palette.h"

class ToolWindows {
public:
    // `parent` is the control; the windows float above it.
    ToolWindows(CProject& project, QWidget* parent);
    ~ToolWindows();
    ToolWindows(const ToolWindows&) = delete;
    ToolWindows& operator=(const ToolWindows&) = delete;

    // 0 the full palette, 4 the full palette restricted to select, text and sticker, 1 closes
    // the full palette, 2 the basic palette, 3 closes it; other values do nothing. A palette
    // that exists is only shown again and keeps its restriction.
    void ShowToolsDlg(int n);
    // 0 shows the shape dialog, any other value destroys it.
    void ShowToolsPropDlg(int n);
    void ShowComToolsDlg(int /*n*/) {}
    // Shows the element list, creating it on first use, and refills it.
    void ShowPropDlg();
    // Opens the image-processing window unless it is open already.
    void ShowImgProcessDlg();
    // Opens the batch window with the two folders and the template's facts unless it is open
    // already.
    void ShowBatchWindow(const QString& source, const QString& destination);

    // What the project asks of its tool windows.
    void RefreshElementList();
    void ResetToolButtons();
    void CloseToolWindows();
    bool IsShapeDialogOpen() const;
    void LoadShapeDialog(CItem& item);
    void CloseShapeDialog();
    void RefreshImageProcessWindow();
    void RefreshBatchTemplateInfo();
    // Every open window takes its texts from the project's table again.
    void Retranslate();

    // Opens the property dialog of `item` chosen by its kind and the project's mode; a shape
    // goes to the modeless shape dialog. True when a modal dialog was closed with OK or the
    // shape dialog was shown.
    bool EditItemProperties(CItem& item);

    ToolPalette* full_palette() const { return full_palette_; }
    ToolPalette* basic_palette() const { return basic_palette_; }
    ElementList* element_list() const { return element_list_; }
    ShapeDialog* shape_dialog() const { return shape_dialog_; }
    ImageProcessWindow* image_process_window() const { return image_process_; }
    BatchWindow* batch_window() const { return batch_window_; }

private:
    void ShowPalette(QPointer<ToolPalette>& palette, ToolPalette::Kind kind, bool restricted);
    ShapeDialog& Shape();

    CProject& project_;
    QWidget* parent_;
    QPointer<ToolPalette> full_palette_;
    QPointer<ToolPalette> basic_palette_;
    QPointer<ElementList> element_list_;
    QPointer<ShapeDialog> shape_dialog_;
    QPointer<ImageProcessWindow> image_process_;
    QPointer<BatchWindow> batch_window_;
};
