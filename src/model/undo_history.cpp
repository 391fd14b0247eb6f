// Whole-layer snapshots of the current layer; the history also serves as the modified flag.
#include <algorithm>

#include "model/project.h"

// Position −1 marks an empty history; GetModifyFlag reads that as unmodified.
void CProject::ClearHistory() {
    for (auto& entry : undo_history)
        DestroyLayer(std::move(entry));
    undo_history.clear();
    undo_position = -1;
}

// Without a current layer nothing is recorded and the position stays as it is.
void CProject::TakeSnapshot() {
    const CLayer* layer = CurrentLayer();
    if (!layer)
        return;
    // At the limit the oldest entry is destroyed before the new one is added, so the history keeps
    // the newest kHistoryLimit snapshots.
    if (undo_history.size() >= kHistoryLimit) {
        DestroyLayer(std::move(undo_history.front()));
        undo_history.erase(undo_history.begin());
    }
    // The new snapshot always goes at the end, even after an Undo, so entries past the old
    // position stay reachable by Undo. The position then moves to the newest entry.
    undo_history.push_back(CloneLayer(*layer));
    undo_position = std::int32_t(undo_history.size()) - 1;
}

// Moves one entry older; at entry 0, or with an empty history, nothing changes.
void CProject::Undo() {
    const std::int32_t p = undo_position - 1;
    if (p < 0)
        return;
    PutBackSnapshot(p);
}

// Moves one entry newer; at the newest entry nothing changes.
void CProject::Redo() {
    const std::int32_t p = undo_position + 1;
    if (p >= std::int32_t(undo_history.size()))
        return;
    PutBackSnapshot(p);
}

// Replaces the current layer with a fresh copy of history entry `position`.
void CProject::PutBackSnapshot(std::int32_t position) {
    // The layer is found in layers by address so that its slot can be replaced in place, leaving
    // the other layers and their order untouched.
    const CLayer* current = CurrentLayer();
    const auto slot = std::find_if(layers.begin(), layers.end(),
                                   [current](const auto& layer) { return layer.get() == current; });
    if (slot == layers.end())
        return;
    // The entry is cloned rather than moved, so it stays in the history for later Undo and Redo.
    // The clone's items get new ids and fresh flags.
    DestroyLayer(std::move(*slot));
    *slot = CloneLayer(*undo_history[std::size_t(position)]);
    undo_position = position;
    owner.Invalidate(false);
}
