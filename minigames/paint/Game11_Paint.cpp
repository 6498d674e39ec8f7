/*
 * Lets the player pick a line picture to colour and saves the painting as a PNG. Choosing a
 * picture rasterises its lines at the canvas's size and starts an empty painting. Saving runs from
 * onClickSave through the routine savePhotoAndroid to storePicture, which writes a private file
 * and then publishes it to the gallery. Each outcome of the routine ends in showSaveResult, which
 * reopens the save button and times the closing of the layer. IS_SAVING_PHOTO keeps two saves from
 * overlapping.
 */
#include "minigames/paint/Game11_Paint.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/WholeFile.h"
#include "engine/resources/Png.h"
#include "engine/ui/Graphic.h"
#include "hub/GameHelper.h"

namespace tumbletop {

namespace fs = std::filesystem;

// Any number outside 1 to 5, 0 included, gets the Italian text, so the result is never null.
const char* saveFailedText(int idioma) {
    switch (idioma) {
        case 1:
            return "保存失败";
        case 2:
            return "¡No se guardó!";
        case 3:
            return "Pas enregistré !";
        case 4:
            return "Nicht gespeichert!";
        case 5:
            return "Não foi salvo!";
        default:
            return "Non salvato!";
    }
}

void Game11_Paint::start() {
    canvas = PaintCanvas::instance();
    // Without a canvas no picture is chosen here; the other methods that paint or save test the
    // canvas again for themselves.
    if (!canvas) {
        engine().log().error("Game11_Paint: the scene has no painting canvas");
        return;
    }
    if (!listPaint.empty()) selectChangeBackground(0);
    // Choosing a picture closes the panel too, but an empty list would skip that.
    if (panelImagenes) panelImagenes->setActive(false);
}

void Game11_Paint::onClickChangeBackground() {
    if (panelImagenes) panelImagenes->setActive(true);
}

void Game11_Paint::closeChangeBackground() {
    if (panelImagenes) panelImagenes->setActive(false);
}

// Checks the number and the canvas before changing anything, so a refused choice leaves the
// painting, currentPicture and the panel as they were. Choosing the current picture again is not
// refused: it wipes the painting.
void Game11_Paint::selectChangeBackground(int num) {
    if (num < 0 || num >= static_cast<int>(listPaint.size())) {
        engine().log().warning("Game11_Paint: no picture " + std::to_string(num));
        return;
    }
    if (!canvas) {
        engine().log().error("Game11_Paint: no painting canvas; the picture stays as it is");
        return;
    }
    // The lines are drawn at the canvas's own size, and the same raster goes to the visible layer
    // and to the canvas, so what is seen and what the canvas works with agree.
    const glm::ivec2 size = canvas->size();
    auto lines = paint::rasteriseLines(listPaint[static_cast<std::size_t>(num)], size.x, size.y);
    if (capaSuperior) capaSuperior->raster = lines;
    canvas->setLineArt(lines);
    canvas->clear();
    // A new picture starts a new painting: the old one's steps do not undo into it.
    canvas->surface().forgetHistory();
    currentPicture = num;
    if (panelImagenes) panelImagenes->setActive(false);
}

void Game11_Paint::onClickSave() {
    if (IS_SAVING_PHOTO) return;
    if (!canvas) {
        engine().log().error("Game11_Paint: no painting canvas; nothing to save");
        return;
    }
    // The layer may still show the result of the last save, so both its text and its picture are
    // set back to waiting.
    if (loadingLayout) {
        loadingLayout->setActive(true);
        if (engine::SceneObject* text = loadingLayout->child(0))
            if (auto* label = text->getComponent<engine::Text>()) label->text = "...";
        if (engine::SceneObject* picture = loadingLayout->findChild("Picture"))
            if (auto* image = picture->getComponent<engine::Image>()) image->sprite = engine::picture("ui/hourglass");
    }
    // The last save may have left its closing timer running. If that save ended 1 s ago, its 1.5 s
    // timer would hide this save's layer after half a second.
    cancelInvoke("finishLoadingLayout");
    // Raised before the routine starts, so a second tap returns at the top; showSaveResult lowers
    // it.
    IS_SAVING_PHOTO = true;
    // Started by the name registered in describe; the argument arrives as paintMode.
    startRoutine("savePhotoAndroid", engine::Arg{0});
}

// Fields are padded with zeros, so month 3 becomes 03 and names sort by time. Two calls within the
// same second give the same name.
std::string Game11_Paint::getPhotoName() const {
    const engine::LocalDateTime t = engine().platform().localNow();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return std::string("picture_") + stamp + ".png";
}

std::string Game11_Paint::getPhotoDirectory() const {
    return engine().platform().persistentDataPath + "/screenshots/";
}

std::string Game11_Paint::galleryDirectory() const {
    std::string dir = engine().platform().galleryPath;
    // An empty path stays empty: adding the slash would turn it into the root folder.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

void Game11_Paint::finishLoadingLayout() {
    if (loadingLayout) loadingLayout->setActive(false);
}

// Every way out calls showSaveResult first. A new exit must do the same, or IS_SAVING_PHOTO stays
// set and the save button stops answering.
engine::Routine Game11_Paint::savePhotoAndroid(int paintMode) {
    // Encoding and writing hold up the game, so they wait until the frame that shows the waiting
    // layer has ended. The canvas is tested again afterwards because it may have gone in the
    // meantime.
    co_await engine::wait::endOfFrame();
    if (!canvas) {
        engine().log().error("Game11_Paint: the painting canvas is gone; nothing saved");
        showSaveResult(false);
        co_return;
    }
    const std::vector<std::uint8_t> png = engine::encodePng(canvas->captureRows(paintMode));
    std::string why;
    const std::string finalName = storePicture(png, why);
    if (finalName.empty()) {
        engine().log().error("Game11_Paint: the picture was not saved: " + why);
        showSaveResult(false);
        co_return;
    }
    // Takes the name the gallery gave, which need not be the one asked for. A failed save leaves
    // the earlier name in place.
    lastSavedFile = finalName;
    showSaveResult(true);
}

std::string Game11_Paint::storePicture(const std::vector<std::uint8_t>& png, std::string& why) {
    engine::Log& log = engine().log();
    std::error_code ec;
    // With an empty data path, getPhotoDirectory would give "/screenshots/", a folder at the root.
    if (engine().platform().persistentDataPath.empty()) {
        why = "there is no private data folder";
        return "";
    }
    const std::string dir = getPhotoDirectory();
    // Only logs that the folder is new; nothing is created on this line. The error_code form of
    // exists reports trouble as false instead of throwing.
    if (!fs::exists(dir, ec)) log.info("Create");
    // Written whole or not at all, as the gallery's copy is: a full disk
    // leaves no cut picture behind.
    const fs::path path = engine::writeWholeFile(engine::fileCallsOf(engine()), dir, getPhotoName(), png, why);
    if (path.empty()) return "";
    log.info("Path:" + path.string());
    if (!fs::exists(path, ec)) {
        log.info("No Existe la imagen");
        announceToGallery(galleryDirectory());
        why = path.string() + " is missing after writing it";
        return "";
    }
    log.info("MovePhoto");
    log.info("picturePath: " + path.string());
    // The gallery's name is formed again from the clock: it may be a second later.
    const std::optional<engine::GalleryEntry> entry = engine::galleryOf(engine()).publish(path, getPhotoName(), why);
    if (!entry) return "";
    log.info("path_final: " + entry->location);
    // The gallery entry itself says whether the host still has to be told about the file.
    if (entry->announce) announceToGallery(entry->location);
    return entry->name;
}

void Game11_Paint::announceToGallery(const std::string& finalPath) {
    engine::HostBridge& bridge = engine::hostBridgeOf(engine());
    try {
        engine::HostRef player(bridge, bridge.openClass(engine::kHostPlayerClass));
        engine::HostRef activity(bridge, bridge.getStaticObject(player.get(), engine::kHostCurrentActivityField));
        engine::HostRef uriClass(bridge, bridge.openClass("android.net.Uri"));
        engine::HostRef uri(
            bridge, bridge.callStaticObject(uriClass.get(), "parse", {"file://" + finalPath}, "android.net.Uri"));
        engine::HostRef intent(bridge, bridge.construct("android.content.Intent", {kScanAction, uri.get()}));
        bridge.callInstance(activity.get(), "sendBroadcast", {intent.get()});
    } catch (...) {
        // Host calls never fail towards the game: the picture is saved either way.
    }
}

void Game11_Paint::showSaveResult(bool saved) {
    // Lowered before the confirmation is over, so the player can save again while the layer still
    // shows; onClickSave then cancels the timer set below.
    IS_SAVING_PHOTO = false;
    lastSaveFailed = !saved;
    if (loadingLayout) {
        if (engine::SceneObject* text = loadingLayout->child(0))
            if (auto* label = text->getComponent<engine::Text>())
                label->text = saved ? kSavedText : saveFailedText(GameHelper::IDIOMA);
        if (engine::SceneObject* picture = loadingLayout->findChild("Picture"))
            if (auto* image = picture->getComponent<engine::Image>())
                image->sprite = engine::picture(saved ? "ui/check" : "ui/cross");
    }
    if (auto* audio = getComponent<engine::AudioSource>()) audio->playOneShot(saved ? soundSaved : soundFailed);
    invoke("finishLoadingLayout", static_cast<float>(kConfirmationSeconds));
}

// The names are more than labels: startRoutine and invoke above use "savePhotoAndroid" and
// "finishLoadingLayout" as text, so renaming an op means changing those calls too.
void Game11_Paint::describe(engine::TypeBuilder<Game11_Paint>& t) {
    t.op("onClickChangeBackground", &Game11_Paint::onClickChangeBackground);
    t.op("closeChangeBackground", &Game11_Paint::closeChangeBackground);
    t.op("selectChangeBackground", &Game11_Paint::selectChangeBackground);
    t.op("onClickSave", &Game11_Paint::onClickSave);
    t.op("finishLoadingLayout", &Game11_Paint::finishLoadingLayout);
    t.op("savePhotoAndroid", &Game11_Paint::savePhotoAndroid);
    t.field("IS_SAVING_PHOTO", &Game11_Paint::IS_SAVING_PHOTO);
    t.field("canvas", &Game11_Paint::canvas);
    t.field("loadingLayout", &Game11_Paint::loadingLayout);
    t.field("capaSuperior", &Game11_Paint::capaSuperior);
    t.field("panelImagenes", &Game11_Paint::panelImagenes);
    t.field("listPaint", &Game11_Paint::listPaint);
    t.field("currentPicture", &Game11_Paint::currentPicture);
    t.property("currentPictureName", [](const Game11_Paint& g) {
        // currentPicture is -1 until a choice succeeds, and the name is then empty.
        const bool known = g.currentPicture >= 0 && g.currentPicture < static_cast<int>(g.listPaint.size());
        return known ? g.listPaint[static_cast<std::size_t>(g.currentPicture)].name : std::string();
    });
    t.field("lastSavedFile", &Game11_Paint::lastSavedFile);
    t.field("lastSaveFailed", &Game11_Paint::lastSaveFailed);
}

}  // namespace tumbletop
