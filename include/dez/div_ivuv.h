// CDivIvuv: the photo-template editor control, a QWidget to put in a host's window.
//
// The host drives it through the methods and the property below and hears from it through four
// signals. Every method and the property are also callable by name through Qt's meta-object
// system (QMetaObject::invokeMethod, QObject::property), so that a scripting host needs no
// compiled binding:
//
//   CDivIvuv control;
//   control.OpenProject("::/home/me/card.crd", "");
//   connect(&control, &CDivIvuv::SelItemChanged, ...);
//   control.SaveImageFile("/tmp/card.png", 0, 1200, 800, "");
//
// Path arguments of OpenProject, SetImageFile, SetMaskFile, SetBorderFile and SetFrameFile start
// with three characters of the host's choosing, which the control drops; the other strings are
// used as given. A method returns true unless it says otherwise; a failed operation changes
// nothing. Everything runs on the thread that created the control (the GUI thread).
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "dez/export.h"

class CDivIvuvPrivate;
class CProject;
class ProjectWindows;
class QMenu;
class QPainter;

class DEZ_EXPORT CDivIvuv : public QWidget {
    Q_OBJECT
    // The index of the current layer; writing it makes that layer current.
    Q_PROPERTY(int ActiveLayer READ GetActiveLayer WRITE SetActiveLayer)

public:
    explicit CDivIvuv(QWidget* parent = nullptr);
    ~CDivIvuv() override;

    // The folder of the run-time files (printing library, English pack, resource libraries,
    // sample pictures). By default the folder installed beside the library, or the executable's
    // folder when the control is built into the program; a host may set another.
    void SetAppFolder(const QString& folder);
    QString GetAppFolder() const;

    // ---- Automation interface -----------------------------------------------------------
    int GetActiveLayer() const;
    void SetActiveLayer(int index);

    // Opens the template at the prefixed path `strFile`.
    Q_INVOKABLE bool OpenProject(const QString& strFile, const QString& OpenFlag);
    // Writes the template to `saveFile`; false when nothing was written.
    Q_INVOKABLE bool SaveIniFile(const QString& saveFile, const QString& saveMode);
    // Exports the current layer at width x height (0 x 0: the template's size); the format
    // follows the extension of `saveFile`. False when nothing was written.
    Q_INVOKABLE bool SaveImageFile(const QString& saveFile, int imgFormat, int width, int height,
                                   const QString& saveMode);
    // Adds a layer and makes it current.
    Q_INVOKABLE bool CreateNewProject(const QString& createMode);
    // Add an item of each kind; the argument is not used.
    Q_INVOKABLE bool AddImage(const QString& imgFile);
    Q_INVOKABLE bool AddPhoto(const QString& imgFile);
    Q_INVOKABLE bool AddText(const QString& text);
    Q_INVOKABLE bool AddEffect(const QString& effectType);
    Q_INVOKABLE bool Copy();
    Q_INVOKABLE bool Paste();
    Q_INVOKABLE bool Delete();
    Q_INVOKABLE bool MoveItem(int nMoveType);
    Q_INVOKABLE bool ChangeDisplayOrder(int nOrder);
    Q_INVOKABLE bool AlignItems(int alignType);
    // 0 design mode, 1 use mode.
    Q_INVOKABLE bool SetMode(int nMode);
    // The picture at the prefixed path goes into the selected item, or in use mode with
    // `itemType` 1 into the first empty photo placeholder.
    Q_INVOKABLE bool SetImageFile(const QString& strFile, int itemType);
    Q_INVOKABLE bool SetMaskFile(const QString& strFile);
    // Replaces the template under the placed photos.
    Q_INVOKABLE bool SetBorderFile(const QString& strFile);
    // Shows the template element list.
    Q_INVOKABLE bool ShowPropDlg();
    // The template's size, background colour (0x00BBGGRR) and one-photo fit.
    Q_INVOKABLE bool SetBorderProp(int width, int heigth, int bgColor, int bOnePhotoFit);
    Q_INVOKABLE bool GetBorderProp(int& width, int& height, int& color, int& bOnePhotoFit);
    Q_INVOKABLE bool CloseProject();
    Q_INVOKABLE bool ShowFramePropDlg();
    Q_INVOKABLE bool AddSmallPic();
    // The current layer's border picture, at a prefixed path.
    Q_INVOKABLE bool SetFrameFile(const QString& strFile);
    Q_INVOKABLE bool AddMultiPhoto();
    Q_INVOKABLE bool ItemProp();
    Q_INVOKABLE bool MultiPhotoProp();
    Q_INVOKABLE bool Rotate(int angle);
    Q_INVOKABLE bool Zoom(int flag);
    // Saves the template with its pictures into a folder of its own; false when nothing was
    // written.
    Q_INVOKABLE bool SaveAll(const QString& saveFile);
    // The file of the selected photo.
    Q_INVOKABLE bool GetImageFile(QString& outFile);
    Q_INVOKABLE bool AddGeoGrphic(int flag);
    // Does nothing.
    Q_INVOKABLE bool SetDIBToSelItem(int dib);
    Q_INVOKABLE bool SelectItem(int flag);
    Q_INVOKABLE bool ShowImgProcessDlg();
    // Opens the photo batch window with these default folders.
    Q_INVOKABLE bool DoBatchProcess(const QString& srcDirDefault, const QString& dstDirDefault);
    Q_INVOKABLE bool Print();
    Q_INVOKABLE bool PrintPreview();
    Q_INVOKABLE bool FullScreenPreview();
    Q_INVOKABLE void ShowToolsDlg(int flag);
    // Adds a layer and makes it current without repainting.
    Q_INVOKABLE void AddNewLayer();
    Q_INVOKABLE void SwitchToLayer(int flag);
    Q_INVOKABLE int GetLayerCount();
    Q_INVOKABLE void Undo();
    Q_INVOKABLE void Redo();
    Q_INVOKABLE void ShowToolsPropDlg(int flag);
    // Does nothing.
    Q_INVOKABLE void ShowComToolsDlg(int flag);
    Q_INVOKABLE void ClearSelFlags();
    // Nonzero while the template has changes.
    Q_INVOKABLE int GetModifyFlag();
    // 0 Chinese texts, 1 English.
    Q_INVOKABLE void SetLan(int LanType);
    Q_INVOKABLE void AboutBox();
    // Beyond the classic interface: the lowest effective resolution (whole dots per inch) of
    // the photos placed on the current layer at the card's print size, 0 when none is placed;
    // and printing several cards to a sheet: `paper` a paper name or size with a unit ("A4",
    // "4x6in"), `copies` 0 to fill the page, `cropMarks` non-zero for marks; an empty paper
    // prints one card as before.
    Q_INVOKABLE int GetLowestEffectiveDpi();
    Q_INVOKABLE bool SetPrintSheet(const QString& paper, int copies, int cropMarks);
    // The key of the scrambled container for every template and picture file the process
    // reads and writes from now on. It hides content from casual eyes; it is not security. The
    // empty string goes back to DEZ_FILE_KEY or the built-in default. A key that cannot be used
    // (over 88 bytes, or holding a NUL) is named in a message box with the reason, changes
    // nothing and gives false.
    Q_INVOKABLE bool SetFileKey(const QString& key);
    // Face-aware placement, a setting saved with the template: photos placed from now on cover
    // their placeholder with every face found in them inside it, the eyes near the upper third
    // where the crop allows; photos without a face are placed as usual. Switching it on gives
    // false, changing nothing, when the library was built without face detection.
    Q_INVOKABLE bool SetFitFaces(bool on);
    Q_INVOKABLE bool GetFitFaces();

    // ---- Used by Dez's own windows, tools and tests; not part of the API ---------------------
    DEZ_NO_EXPORT CProject& Project();
    DEZ_NO_EXPORT const CProject& Project() const;
    // The windows and dialogs the control shows; not owned. Null means no windows.
    DEZ_NO_EXPORT void SetWindows(ProjectWindows* windows);
    DEZ_NO_EXPORT ProjectWindows& Windows() const;
    // The last value given to SetLan.
    DEZ_NO_EXPORT int Language() const;
    DEZ_NO_EXPORT int LargestViewSideSoFar() const;
    // The commands of the context menu (0x8000..0x8005) and 0x8006, which binds a single
    // selected text to the shape dialog.
    DEZ_NO_EXPORT void RunCommand(int id);
    // The context menu with its six entries; each action carries its command id as data.
    DEZ_NO_EXPORT std::unique_ptr<QMenu> BuildContextMenu();

signals:
    // Every mouse move: the cursor twice, the rectangle of the topmost selected item (or the
    // client rectangle) and 0xFFFFFF.
    void MouseInfo(int x, int y, int tmpX, int tmpY, int itemLeft, int itemTop, int itemRight,
                   int itemBottom, int color);
    // The left button was released with exactly one item selected on the current layer: its
    // id and kind.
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
    friend class CDivIvuvPrivate;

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
    void RefreshElementList();

    std::unique_ptr<CDivIvuvPrivate> d_;
    // Shortcuts for the control's own code: the project that d_ owns, the windows in use.
    CProject* project_;
    ProjectWindows* windows_;
};
