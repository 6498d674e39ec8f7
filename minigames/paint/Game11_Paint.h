#pragma once
// The colouring book: a line picture over the painting canvas, a panel of
// pictures to choose from (choosing one clears the painting) and a save
// button that stores the picture as a PNG in the gallery folder and tells
// the host's gallery about it. The painting itself is the canvas's
// (PaintCanvas); this component does the picture choice and the saving.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/RasterImage.h"
#include "minigames/paint/LinePictures.h"
#include "minigames/paint/PaintCanvas.h"

namespace tumbletop {

class Game11_Paint : public engine::ComponentOf<Game11_Paint> {
public:
    // Scene content.
    engine::Ref<engine::SceneObject> loadingLayout;  // the saving layer; its first child carries a text
    std::vector<paint::LinePicture> listPaint;
    engine::Ref<engine::RasterImage> capaSuperior;  // shows the line picture over the canvas
    engine::Ref<engine::SceneObject> panelImagenes;
    engine::AudioClip soundSaved;   // with the confirmation
    engine::AudioClip soundFailed;  // with the failure picture

    // State.
    engine::Ref<PaintCanvas> canvas;  // from the canvas registry when the scene starts
    bool IS_SAVING_PHOTO = false;
    int currentPicture = -1;
    std::string lastSavedFile;  // the name of the last picture saved, "" before the first
    bool lastSaveFailed = false;

    // The text the saving layer shows when the picture is saved.
    static constexpr const char* kSavedText = "确定!";
    static constexpr const char* kScanAction = "android.intent.action.MEDIA_SCANNER_SCAN_FILE";
    static constexpr double kConfirmationSeconds = 1.5;

    void onClickChangeBackground();
    void closeChangeBackground();
    void selectChangeBackground(int num);
    void onClickSave();
    std::string getPhotoName() const;
    std::string getPhotoDirectory() const;
    void finishLoadingLayout();
    engine::Routine savePhotoAndroid(int paintMode);

    // The folder saved pictures end up in, with a trailing slash.
    std::string galleryDirectory() const;

    static void describe(engine::TypeBuilder<Game11_Paint>& t);

protected:
    void start() override;

private:
    // Writes the PNG and hands it to the gallery; the name it got there, or "" with `why` set.
    std::string storePicture(const std::vector<std::uint8_t>& png, std::string& why);
    void announceToGallery(const std::string& finalPath);
    void showSaveResult(bool saved);
};

// The failure text of the saving layer by language (short: a picture says the rest).
const char* saveFailedText(int idioma);

}  // namespace tumbletop
