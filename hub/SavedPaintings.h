#pragma once
// The parents' view of the pictures the child saved: thumbnails of the PNG
// files in the gallery folder, newest first, a page at a time, and deleting
// one after the parent confirms it. Only the painting game's own files
// ("picture_<date>_<time>.png", with "-2", "-3" for a second in the same
// second) are listed; other files in the folder are left alone.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

// The painting files in `folder`, newest first. Every other entry is left
// out and named to `skipped` with the reason.
std::vector<std::filesystem::path> savedPaintingsIn(const std::filesystem::path& folder,
                                                    const std::function<void(const std::string&)>& skipped = {});

class SavedPaintings : public engine::ComponentOf<SavedPaintings> {
public:
    static constexpr int kPerPage = 8;

    // Set in the scene.
    engine::Ref<engine::SceneObject> panel;    // the view, inactive until opened
    engine::Ref<engine::SceneObject> slots;    // kPerPage children "Slot1".., each a button with a child "Thumbnail"
    engine::Ref<engine::SceneObject> confirm;  // the question before a delete
    engine::Ref<engine::Text> emptyLabel;      // shown when nothing is saved
    engine::Ref<engine::Text> pageLabel;       // "2 / 3"
    engine::Ref<engine::SceneObject> previousButton;  // shown only when there is more than one page
    engine::Ref<engine::SceneObject> nextButton;

    // State.
    std::vector<std::string> files;  // names, newest first
    int page = 0;
    int pendingDelete = -1;  // index into files while the question is open

    void open();
    void close();
    void refresh();
    void nextPage();
    void previousPage();
    // A thumbnail's delete button: asks first.
    void askDelete(int slot);
    void confirmDelete();
    void cancelDelete();

    static void describe(engine::TypeBuilder<SavedPaintings>& t);

private:
    std::filesystem::path folder() const;
    void showPage();
};

}  // namespace tumbletop
