// The document: a photo template of layers, items and multi-photo groups.
//
// CProject is declared once, here, grouped by concern; each group is defined in the folder of
// its concern (model/, files/, render/, edit/, output/). Code of a lower layer never calls an
// operation defined in a higher one; it reaches upward only through the ProjectOwner.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imaging/rand15.h"
#include "imaging/types.h"
#include "model/batch_types.h"
#include "model/export_context.h"
#include "model/image_object.h"
#include "model/item.h"
#include "model/layer.h"
#include "model/print_size.h"
#include "model/project_owner.h"
#include "model/string_table.h"

// What the document is open for (`mode`, stored as is): designing the template, or using it
// by placing photos and editing texts.
enum ProjectMode : std::int32_t {
    kDesignMode = 0,
    kUseMode = 1,
};

// Tool codes (`tool`): besides these, an item kind adds an item of that kind.
inline constexpr std::int32_t kSelectTool = -1;
inline constexpr std::int32_t kGroupTool = 100;

class CProject {
public:
    explicit CProject(ProjectOwner& owner);
    virtual ~CProject();
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    // ---- Document fields ---------------------------------------------------------------
    ProjectOwner& owner;
    std::int32_t tool = kSelectTool;
    RECT canvas_rect;        // bounds of the last paint
    std::int32_t active_layer = -1;
    std::int32_t layer_id_counter = -1;
    std::int32_t item_id_counter = 999;
    std::int32_t mode = kDesignMode;
    std::vector<std::unique_ptr<CLayer>> layers;
    std::vector<std::unique_ptr<CMultiPhoto>> groups;
    // Item ids copied by Copy. Held in full: snapshots consume ids, so they pass 65535.
    std::vector<std::uint32_t> clipboard;
    std::int32_t width = 1024;
    std::int32_t height = 768;
    bool fit_photo = false;
    bool fit_faces = false;      // photos are placed around the faces found in them
    PrintSize print_size;        // the card's size on paper; empty when it has none
    std::int32_t print_dpi = 0;  // its resolution in dots per inch; 0 when it has none
    COLORREF init_color = 0x006400;
    std::vector<std::string> used_photos;
    std::string project_file;
    std::vector<std::unique_ptr<CLayer>> undo_history;
    std::int32_t undo_position = -1;
    const StringTable* strings = &StringTable::Chinese();

    // ---- Interaction state (edit/) -----------------------------------------------------
    std::int32_t vertex_index = -1;
    bool drawing = false;
    bool redraw_while_moving = true;
    bool moving = false;
    POINT handle_offset;
    POINT last_point;
    std::int32_t active_handle = 0;  // 0 none, 1..8
    std::array<RECT, 8> handle_rects{};

    // ---- Off-screen bitmaps (render/, output/) -----------------------------------------
    std::unique_ptr<ImageObject> screen_buffer;
    // The export being drawn; null while the project draws for the screen.
    ExportDrawing* exporting = nullptr;

    // ---- Texts -------------------------------------------------------------------------
    const std::string& LoadResString(int id) const { return strings->Get(id); }

    // ---- Layers and items (model/project.cpp) -------------------------------------------
    CLayer* FindLayer(std::int32_t num_id) const;
    CLayer* CurrentLayer() const { return FindLayer(active_layer); }
    CItem* FindItem(std::int32_t num_id) const;
    CItem* TopSelectedItem() const;
    CItem* ItemAtPoint(std::int32_t x, std::int32_t y) const;
    std::int32_t SelectedCount() const;
    std::int32_t ItemCount() const;
    std::int32_t GetLayerCount() const { return std::int32_t(layers.size()); }
    std::int32_t PhotoCount() const;  // photo placeholders over all layers
    void ClearSelection();
    CItem* AddItem(std::int32_t kind);
    void AddNewLayer();
    std::unique_ptr<CItem> CloneItem(const CItem& source);
    std::unique_ptr<CLayer> CloneLayer(const CLayer& source);
    static void FreeItemData(CItem& item);
    static void DestroyLayer(std::unique_ptr<CLayer> layer);
    // Removes every layer, item and group and resets the counters; in use mode the existing
    // photos of the placeholders are remembered in `used_photos`.
    void EmptyProject();

    // ---- Item commands (model/item_commands.cpp) ----------------------------------------
    void CreateNewProject();
    void SwitchToLayer(std::int32_t code);
    std::int32_t GetActiveLayer() const { return active_layer; }
    void SetTool(std::int32_t new_tool);
    void AddImage() { AddItem(kPicture); }
    void AddPhoto() { AddItem(kPhoto); }
    void AddText() { AddItem(kText); }
    void AddEffect() { AddItem(kEffect); }
    void AddSmallPic() { AddItem(kSticker); }
    void AddGeoGrphic(std::int32_t shape);
    void MultiPhotoProp();
    void ClearSelFlags();
    std::int32_t GetModifyFlag() const { return undo_history.empty() ? 0 : 1; }

    void SetActiveLayer(std::int32_t index);
    void SelectItem(std::int32_t flag);
    void Copy();
    void Paste();
    void Delete();
    void ChangeDisplayOrder(std::int32_t order);

    // ---- Multi-photo groups (model/groups.cpp) ------------------------------------------
    void AddMultiPhoto();
    void EditGroup();
    void RelayoutGroup(CMultiPhoto& group, bool mark);
    std::int32_t GroupOfItem(const CItem& item) const;
    void ApplyToGroup(CMultiPhoto& group, const CItem& model);
    void MoveGroup(CMultiPhoto& group, std::int32_t dx, std::int32_t dy);
    void ResizeGroup(CMultiPhoto& group, std::int32_t direction);
    // The group dialog, asked again with message 231 until its counts are valid.
    std::optional<GroupValues> RunGroupDialog(const GroupValues& initial);

    // ---- Rendering (render/) ---------------------------------------------------------------
    // Items are drawn into the canvas: the export's image while `exporting` is set, otherwise
    // the screen buffer, which Paint (re)creates at the size of `bounds`.
    void Paint(const RECT& bounds);
    void DrawCheckerboard(const RECT& bounds);
    // Draws one item and its selection marks, then clears its three cache flags.
    void DrawItem(CItem& item);
    // The dotted frame; with one selected item also its handles, stored in `handle_rects`.
    void DrawSelectionMarks(const CItem& item, std::int32_t selected_count);
    void DrawPicture(CItem& item);
    void DrawPhoto(CItem& item);
    void DrawSticker(CItem& item);
    void DrawText(const CItem& item);
    void DrawShape(const CItem& item);
    void DrawEffectItem(CItem& item);
    // The layer's card border over r (whose origin is the card's top-left corner).
    void DrawLayerBorder(CLayer& layer, const RECT& r);
    // The canvas pixels under r (black outside the canvas); no buffer without a canvas.
    Dib GetCanvasDIB(const RECT& r) const;
    void SetFrameFile(const std::string& path);

    // ---- Picture loading (files/) ----------------------------------------------------------
    // Brings the item's pictures and display buffers up to date as its cache flags ask.
    void LoadItemPictures(CItem& item);
    // Decodes and turns the item's picture, records its size and fits the item to it; without
    // a picture, `error` says why.
    void LoadItemPicture(CItem& item, std::string* error = nullptr);
    // Photos placed in use mode that could not be shown since the list was last emptied, with
    // the reason naming the file (missing, not a regular file, empty, not a picture). Drawing
    // appends to it; the command-line tool and the batch engine report them.
    std::vector<FailedPhoto> failed_photos;
    // Gives `path` to the selected items that may take it (kind 0 pictures, 4 stickers,
    // 1 photos, -1 whatever is selected); photos are placed only in use mode.
    void SetImageFile(const std::string& path, std::int32_t kind);
    void SetMaskFile(const std::string& path);
    void SelectNextEmptyPhoto();

    // ---- Editing (edit/) ----------------------------------------------------------------
    // Mouse and keyboard. `flags` and `modifiers` carry the key state of the event (kMkControl,
    // kMkShift of edit/input.h); `key` is one of its key codes.
    void PressAt(std::uint32_t flags, std::int32_t x, std::int32_t y);
    void DragTo(std::uint32_t flags, std::int32_t x, std::int32_t y);
    void Release(std::uint32_t flags, std::int32_t x, std::int32_t y);
    void DoubleClickAt(std::uint32_t flags, std::int32_t x, std::int32_t y);
    void KeyDown(std::int32_t key, std::uint32_t modifiers);
    bool IsSelectedAt(std::int32_t x, std::int32_t y) const;
    void SelectAt(std::uint32_t flags, std::int32_t x, std::int32_t y);
    void MoveSelected(std::int32_t dx, std::int32_t dy);
    void ResizeByHandle(std::int32_t handle, std::int32_t px, std::int32_t py);
    void NudgeMove(std::int32_t axis, std::int32_t d);  // axis 1 horizontal, 2 vertical
    void NudgeSize(std::int32_t code);  // 0 right - 1, 1 right + 1, 2 bottom - 1, 3 bottom + 1
    // The property dialog of an item, then a snapshot whatever the outcome.
    void EditItemProperties(CItem& item);
    void ShowItemProperties();  // the one selected item's dialog

    // Place, align, rotate, zoom and the template size.
    bool CanPlace() const;
    void MoveItem(std::int32_t move_type);
    void AlignItems(std::int32_t align_type);
    void Rotate(std::int32_t angle);  // -1 asks for the angle
    void Zoom(std::int32_t flag);
    void ZoomSelected(std::int32_t direction);  // the wheel: not negative grows
    void SetBorderProp(std::int32_t w, std::int32_t h, COLORREF color, std::int32_t one_photo_fit);
    void GetBorderProp(std::int32_t& w, std::int32_t& h, COLORREF& color,
                       std::int32_t& one_photo_fit) const;
    // The custom angle dialog, asked again with message 222 until the angle lies in 0..360.
    std::optional<std::int32_t> RunAngleDialog();

    // ---- Export (output/) ----------------------------------------------------------------
    // Writes the active layer as an image file at w x h (kept to the template's proportions,
    // see output/export_size.h); the format comes from the path's last three characters.
    // Clears the selection. False with the reason in *error when no file was written; a
    // failed write leaves no partial file.
    bool SaveImage(const std::string& path, std::int32_t w, std::int32_t h,
                   const ExportContext& context = {}, std::string* error = nullptr);
    // Draws the active layer into a new image of the drawing's size, scaling every item from
    // the view to the output and back; false with the reason when it cannot. `exporting`
    // points to the drawing meanwhile.
    bool RenderForExport(ExportDrawing& drawing, std::string* error = nullptr);
    // The active layer drawn as SaveImage draws it, at the template's output size, into a new
    // image; nullptr with the reason when it cannot. Clears the selection.
    std::unique_ptr<ImageObject> RenderImage(std::string* error = nullptr);
    // The image file of the one selected photo, or "".
    std::string GetSelectedPhotoFile() const;

    // ---- Project files (files/) ---------------------------------------------------------
    // Each returns false, with the reason in `error`, when a file could not be read or written.
    // The file is written beside the old one and renamed over it: a failed save leaves the old
    // file as it was and keeps the undo history (the project stays modified).
    bool SaveIniFile(const std::string& path, std::string* error = nullptr);
    // Reading, opening and switching check the whole file first: a file that cannot be
    // read, is not a template, has another file key or a newer or damaged format changes
    // nothing, and `error` receives a message for the user naming the file and the reason.
    // Reads the project file in memory; a plain file is left in container form afterwards.
    bool ReadIniFile(const std::string& path, std::int32_t expected_mode,
                     std::string* error = nullptr);
    // The empty path closes the project: it ends up empty, with no layer.
    bool OpenProject(const std::string& path, std::string* error = nullptr);
    void CloseProject() { OpenProject(std::string()); }
    // In use mode, replaces the template under the placed photos; the same path does nothing.
    // False in design mode.
    bool SwitchTemplate(const std::string& path, std::string* error = nullptr);

    // ---- Undo history (model/undo_history.cpp) ------------------------------------------
    static constexpr std::size_t kHistoryLimit = 30;
    void ClearHistory();
    void TakeSnapshot();
    void Undo();
    void Redo();

    // ---- Save-all and batch processing (output/save_all.cpp, output/batch_*.cpp) ----------
    // The noise filter draws from this sequence. It starts like the process-wide one; a batch
    // run reseeds it for every group (BatchNoiseSeed), so that a result depends only on its
    // group, not on the groups composed before it or on the worker that composed it.
    Rand15 noise_rand;

    // Saves the project into the folder "<path less extension>_<name>/" with a preview image
    // and copies of the pictures and masks of its picture, photo and sticker items. False
    // with the reason when something could not be written; missing pictures are skipped.
    // A batch run passes the context it writes its results with.
    bool SaveAll(const std::string& path, std::string* reason = nullptr,
                 const BatchContext& context = {});
    // The string ids (223..227) of every check the settings fail, in the order of checking.
    std::vector<std::int32_t> FailedBatchChecks(const BatchSettings& settings) const;
    // Runs the checks; the first failure is shown in a message box and gives false.
    bool ValidateBatch(const BatchSettings& settings);
    // Fills the active layer's photo placeholders with the group starting at `start`: the
    // k-th placeholder takes photo start + k mod per_group, or none past the list's end.
    void PlaceBatchGroup(const std::vector<std::string>& photos, std::size_t start,
                         std::int32_t per_group);
    // Empties every photo placeholder of the active layer.
    void ClearBatchPlaceholders();
    // Writes the result `base` + extension(s) in save format `format` as the template now
    // looks, each file beside its final name first and renamed when complete.
    bool WriteBatchResult(const std::string& base, std::int32_t format, const BatchContext& context,
                          std::string& reason);
    // Semi-automatic work on `run`: fill its photo list, place the next group, write it, start
    // over.
    void StartSemiAutoBatch(SemiAutoRun& run, const BatchSettings& settings);
    bool PrepareBatchStep(const SemiAutoRun& run, const BatchSettings& settings,
                          const BatchProgress& progress);
    bool ProcessBatchStep(SemiAutoRun& run, const BatchSettings& settings,
                          const BatchProgress& progress, const BatchContext& context = {});
    bool EndBatch(SemiAutoRun& run, const BatchSettings& settings, const BatchProgress& progress);

private:
    void PutBackSnapshot(std::int32_t position);
};
