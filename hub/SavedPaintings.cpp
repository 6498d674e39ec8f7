/*
 * Lists the painting files of the gallery folder, fills one page of thumbnail slots from that list
 * and deletes a file once the question is confirmed. refresh rereads the folder into files, brings
 * page back into range and hands over to showPage; turning a page works from the list already
 * read. askDelete only stores an index into files for confirmDelete to use, so that index has to
 * be dropped before files is rebuilt.
 */
#include "hub/SavedPaintings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RasterImage.h"
#include "engine/ui/RectTransform.h"
#include "hub/PaintingName.h"
#include "hub/PaintingThumbnail.h"

namespace tumbletop {

namespace fs = std::filesystem;

// Entries are matched by name first and checked as files second, then sorted on the parsed name,
// not on the file's own time. A folder that cannot be opened gives an empty list, as the
// error_code overload then yields the end iterator.
std::vector<fs::path> savedPaintingsIn(const fs::path& folder, const std::function<void(const std::string&)>& skipped) {
    std::vector<std::pair<PaintingName, fs::path>> entries;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string file = e.path().filename().string();
        std::optional<PaintingName> name = readPaintingName(file);
        if (!name) {
            if (skipped) skipped(file + ": not a name the painting game gives");
            continue;
        }
        if (!e.is_regular_file(ec)) {
            if (skipped) skipped(file + ": not a file");
            continue;
        }
        entries.emplace_back(std::move(*name), e.path());
    }
    // Descending on the stamp and, within one stamp, on the copy number, so copy 3 comes before
    // copy 2.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first.stamp != b.first.stamp ? a.first.stamp > b.first.stamp : a.first.copy > b.first.copy;
    });
    std::vector<fs::path> out;
    for (auto& e : entries) out.push_back(std::move(e.second));
    return out;
}

fs::path SavedPaintings::folder() const {
    return engine().platform().galleryPath;
}

void SavedPaintings::open() {
    refresh();
    if (panel) panel->setActive(true);
}

void SavedPaintings::close() {
    // Dropping the question here keeps a reopened panel from bringing back an old delete.
    cancelDelete();
    if (panel) panel->setActive(false);
}

void SavedPaintings::refresh() {
    files.clear();
    if (!folder().empty())
        for (const fs::path& p : savedPaintingsIn(
                 folder(), [this](const std::string& why) { engine().log().info("SavedPaintings: skipped " + why); }))
            files.push_back(p.filename().string());
    // Rounds up, with one page for an empty list: 17 files give (17 + 7) / 8 = 3. When the only
    // picture on page index 1 is deleted, the 8 left give one page and the clamp moves back to 0.
    const int pages = std::max(1, (static_cast<int>(files.size()) + kPerPage - 1) / kPerPage);
    page = std::clamp(page, 0, pages - 1);
    showPage();
}

void SavedPaintings::nextPage() {
    // With 16 files on page index 1, 2 * 8 < 16 is false, so the page stays.
    if ((page + 1) * kPerPage < static_cast<int>(files.size())) ++page;
    showPage();
}

void SavedPaintings::previousPage() {
    if (page > 0) --page;
    showPage();
}

void SavedPaintings::showPage() {
    const int pages = std::max(1, (static_cast<int>(files.size()) + kPerPage - 1) / kPerPage);
    if (pageLabel) pageLabel->text = pages > 1 ? std::to_string(page + 1) + " / " + std::to_string(pages) : "";
    // An arrow that leads nowhere is not shown.
    if (previousButton) previousButton->setActive(page > 0);
    if (nextButton) nextButton->setActive(page + 1 < pages);
    if (emptyLabel) emptyLabel->object().setActive(files.empty());
    if (!slots) return;
    for (int i = 0; i < kPerPage; ++i) {
        engine::SceneObject* slot = slots->findChild("Slot" + std::to_string(i + 1));
        if (!slot) continue;
        // Slot names count from 1 but indexes from 0: page 1 with i = 2 is files[10], shown in
        // Slot3.
        const int index = page * kPerPage + i;
        slot->setActive(index < static_cast<int>(files.size()));
        if (index >= static_cast<int>(files.size())) continue;
        engine::SceneObject* thumb = slot->findChild("Thumbnail");
        auto* image = thumb ? thumb->getComponent<engine::RasterImage>() : nullptr;
        if (!image) continue;
        // Decoded at the thumbnail's size in pixels, so a page costs little memory.
        const fs::path file = folder() / files[static_cast<std::size_t>(index)];
        glm::vec2 px(1);
        if (auto* rect = thumb->getComponent<engine::RectTransform>()) {
            auto c = rect->worldCorners();
            px = glm::abs(glm::vec2(c[2] - c[0]));
        }
        std::string why;
        auto small = paintingThumbnail(file, static_cast<int>(px.x), static_cast<int>(px.y), why);
        if (!small) {
            engine().log().warning("SavedPaintings: cannot show " + file.string() + ": " + why);
            // Slots are reused from page to page, so without this an unreadable file would appear
            // under the previous picture.
            image->raster = nullptr;
            continue;
        }
        image->raster = std::make_shared<engine::Raster>(*small);
    }
}

void SavedPaintings::askDelete(int slot) {
    const int index = page * kPerPage + slot;
    // The slot has its own range check because slot 8 on page 0 would otherwise reach the first
    // picture of the next page.
    if (slot < 0 || slot >= kPerPage || index >= static_cast<int>(files.size())) {
        engine().log().warning("SavedPaintings: no picture in slot " + std::to_string(slot));
        return;
    }
    pendingDelete = index;
    if (confirm) confirm->setActive(true);
}

void SavedPaintings::confirmDelete() {
    if (pendingDelete < 0 || pendingDelete >= static_cast<int>(files.size())) {
        cancelDelete();
        return;
    }
    const fs::path file = folder() / files[static_cast<std::size_t>(pendingDelete)];
    std::error_code ec;
    // remove returns false without an error when the file was already gone; that is logged as a
    // failure too, with no message after the name.
    if (!fs::remove(file, ec) || ec)
        engine().log().error("SavedPaintings: cannot delete " + file.string() + (ec ? ": " + ec.message() : ""));
    else
        engine().log().info("SavedPaintings: deleted " + file.filename().string());
    cancelDelete();
    refresh();
}

void SavedPaintings::cancelDelete() {
    pendingDelete = -1;
    if (confirm) confirm->setActive(false);
}

void SavedPaintings::describe(engine::TypeBuilder<SavedPaintings>& t) {
    t.op("open", &SavedPaintings::open);
    t.op("close", &SavedPaintings::close);
    t.op("refresh", &SavedPaintings::refresh);
    t.op("nextPage", &SavedPaintings::nextPage);
    t.op("previousPage", &SavedPaintings::previousPage);
    t.op("askDelete", &SavedPaintings::askDelete);
    t.op("confirmDelete", &SavedPaintings::confirmDelete);
    t.op("cancelDelete", &SavedPaintings::cancelDelete);
    t.field("files", &SavedPaintings::files);
    t.field("page", &SavedPaintings::page);
    t.field("pendingDelete", &SavedPaintings::pendingDelete);
}

}  // namespace tumbletop
