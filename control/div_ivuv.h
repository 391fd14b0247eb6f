// CDivIvuv: the template editor control. It owns one CProject from creation to destruction, is
// the project's owner (view, events, windows), routes its window's input to the editing
// operations and offers the automation interface: the methods and the property below, callable
// by name through Qt's meta-object system, and four signals as its events.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "control/control_windows.h"
#include "model/project.h"
#include "model/project_owner.h"
#include "model/string_table.h"

class QMenu;
class QPainter;

class CDivIvuv : public QWidget, private ProjectOwner {
    Q_OBJECT
    Q_PROPERTY(int ActiveLayer READ GetActiveLayer WRITE SetActiveLayer)

public:
    explicit CDivIvuv(QWidget* parent = nullptr);
    ~CDivIvuv() override;

    CProject& Project() { return *project_; }
    const CProject& Project() const { return *project_; }

    // The windows and dialogs the control shows; not owned. Null means no windows.
    void SetWindows(ControlWindows* windows);
    ControlWindows& Windows() const;

    // The folder of the running executable unless the host sets another (an installed layout).
    void SetAppFolder(const QString& folder);
    QString GetAppFolder() const;

    // The last value given to SetLan; the printing library receives it.
    int Language() const { return language_; }
    int LargestViewSideSoFar() const { return largest_view_side_; }

    // The commands of the context menu (0x8000..0x8005) and 0x8006, which binds a single
    // selected text to the shape dialog.
    void RunCommand(int id);
    // The context menu with its six entries; each action carries its command id as data.
    std::unique_ptr<QMenu> BuildContextMenu();

    // ---- Automation interface -----------------------------------------------------------
    int GetActiveLayer() const;
    void SetActiveLayer(int index);

    Q_INVOKABLE bool OpenProject(QString& strFile, QString& OpenFlag);
    Q_INVOKABLE bool SaveIniFile(QString& saveFile, QString& saveMode);
    Q_INVOKABLE bool SaveImageFile(QString& saveFile, int imgFormat, int width, int height,
                                   QString& saveMode);
    Q_INVOKABLE bool CreateNewProject(QString& createMode);
    Q_INVOKABLE bool AddImage(QString& imgFile);
    Q_INVOKABLE bool AddPhoto(QString& imgFile);
    Q_INVOKABLE bool AddText(QString& text);
    Q_INVOKABLE bool AddEffect(QString& effectType);
    Q_INVOKABLE bool Copy();
    Q_INVOKABLE bool Paste();
    Q_INVOKABLE bool Delete();
    Q_INVOKABLE bool MoveItem(int nMoveType);
    Q_INVOKABLE bool ChangeDisplayOrder(int nOrder);
    Q_INVOKABLE bool AlignItems(int alignType);
    Q_INVOKABLE bool SetMode(int nMode);
    Q_INVOKABLE bool SetImageFile(QString& strFile, int itemType);
    Q_INVOKABLE bool SetMaskFile(QString& strFile);
    Q_INVOKABLE bool SetBorderFile(QString& strFile);
    Q_INVOKABLE bool ShowPropDlg();
    Q_INVOKABLE bool SetBorderProp(int width, int heigth, int bgColor, int bOnePhotoFit);
    Q_INVOKABLE bool GetBorderProp(int& width, int& height, int& color, int& bOnePhotoFit);
    Q_INVOKABLE bool CloseProject();
    Q_INVOKABLE bool ShowFramePropDlg();
    Q_INVOKABLE bool AddSmallPic();
    Q_INVOKABLE bool SetFrameFile(QString& strFile);
    Q_INVOKABLE bool AddMultiPhoto();
    Q_INVOKABLE bool ItemProp();
    Q_INVOKABLE bool MultiPhotoProp();
    Q_INVOKABLE bool Rotate(int angle);
    Q_INVOKABLE bool Zoom(int flag);
    Q_INVOKABLE bool SaveAll(QString& saveFile);
    Q_INVOKABLE bool GetImageFile(QString& outFile);
    Q_INVOKABLE bool AddGeoGrphic(int flag);
    Q_INVOKABLE bool SetDIBToSelItem(int dib);
    Q_INVOKABLE bool SelectItem(int flag);
    Q_INVOKABLE bool ShowImgProcessDlg();
    Q_INVOKABLE bool DoBatchProcess(QString& srcDirDefault, QString& dstDirDefault);
    Q_INVOKABLE bool Print();
    Q_INVOKABLE bool PrintPreview();
    Q_INVOKABLE bool FullScreenPreview();
    Q_INVOKABLE void ShowToolsDlg(int flag);
    Q_INVOKABLE void AddNewLayer();
    Q_INVOKABLE void SwitchToLayer(int flag);
    Q_INVOKABLE int GetLayerCount();
    Q_INVOKABLE void Undo();
    Q_INVOKABLE void Redo();
    Q_INVOKABLE void ShowToolsPropDlg(int flag);
    Q_INVOKABLE void ShowComToolsDlg(int flag);
    Q_INVOKABLE void ClearSelFlags();
    Q_INVOKABLE int GetModifyFlag();
    Q_INVOKABLE void SetLan(int LanType);
    Q_INVOKABLE void AboutBox();
    // Beyond the classic interface: the lowest effective resolution (whole dots per inch) of
    // the photos placed on the current layer at the card's print size, 0 when none is placed;
    // and printing several cards to a sheet: `paper` a paper name or size with a unit ("A4",
    // "4x6in"), `copies` 0 to fill the page, `cropMarks` non-zero for marks; an empty paper
    // prints one card as before.
    Q_INVOKABLE int GetLowestEffectiveDpi();
    Q_INVOKABLE bool SetPrintSheet(QString& paper, int copies, int cropMarks);
    // The key of the scrambled container for every template and picture file the process
    // reads and writes from now on. It hides content from casual eyes; it is not security. The
    // empty string goes back to DEZ_FILE_KEY or the built-in default. A key that cannot be used
    // (over 88 bytes, or holding a NUL) is named in a message box with the reason, changes
    // nothing and gives false.
    Q_INVOKABLE bool SetFileKey(QString& key);

signals:
    // Every mouse move: the cursor twice, the rectangle of the topmost selected item (or the
    // client rectangle) and 0xFFFFFF.
    void MouseInfo(int x, int y, int tmpX, int tmpY, int itemLeft, int itemTop, int itemRight,
                   int itemBottom, int color);
    // The left button was released with exactly one item selected on the current layer.
    void SelItemChanged(int itemID, int itemType);
    // A template or picture asks for this view size.
    void SizeChanged(int newW, int newH);
    // Declared for hosts that connect to it; the control never emits it.
    void Modified();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // ---- ProjectOwner ---------------------------------------------------------------------
    RECT ClientRect() const override;
    std::string AppFolder() const override;
    int LargestViewSide() const override { return largest_view_side_; }
    void Invalidate(bool erase) override;
    void FireSizeChanged(int width, int height) override;
    void RefreshElementList() override;
    void ResetToolButtons() override;
    void CloseToolWindows() override;
    bool IsShapeDialogOpen() const override;
    void LoadShapeDialog(CItem& item) override;
    void CloseShapeDialog() override;
    void RefreshImageProcessWindow() override;
    void RefreshBatchTemplateInfo() override;
    void SetCrossCursor() override;
    void MessageBox(const std::string& text) override;
    void Beep() override;
    std::optional<GroupValues> AskGroup(const GroupValues& initial) override;
    std::optional<int> AskAngle() override;
    std::optional<std::string> AskOpenFile(const std::string& filter) override;
    bool EditItemProperties(CItem& item) override;
    bool EditBorder(CLayer& layer) override;

    // The preview of the template fitted to the screen; `show_hint` adds the Enter hint.
    void ShowPreview(bool show_hint);
    // Writes the print or preview image to `path`: the template, or with a sheet chosen, the
    // first page of the sheet (fitted into fit_width x fit_height pixels when they are given).
    bool ExportForPrint(const std::string& path, int fit_width, int fit_height,
                        std::string* error = nullptr);
    bool ExportSheet(const std::string& path, double fit_width, double fit_height,
                     std::string* error);
    // A mark on every placed photo that prints below the resolution that looks sharp.
    void PaintResolutionBadges(QPainter& painter);

    // Repaint after a dispatch method.
    void Repaint() { update(); }
    // Whether exactly one item of the project is selected and the current layer holds it.
    const CItem* SingleSelectedOnCurrentLayer() const;

    ControlWindows no_windows_;
    ControlWindows* windows_ = &no_windows_;
    QString app_folder_;
    int largest_view_side_ = 0;
    int language_ = 0;
    std::unique_ptr<StringTable> language_pack_;
    std::unique_ptr<CProject> project_;
    struct PrintSheetChoice {
        PrintSize paper;
        int copies = 0;
        bool crop_marks = false;
    };
    std::optional<PrintSheetChoice> print_sheet_;
};
