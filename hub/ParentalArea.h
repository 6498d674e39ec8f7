#pragma once
// The parents' area: shows the current language and difficulty, the saved
// paintings, and holds the way to the privacy information. Its cards sit in one row ("Cards"),
// where the parents' features to come take their place.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

struct ParentalTexts {
    const char* title;
    const char* language;
    const char* difficulty;
    const char* privacy;
    const char* paintings;       // the card of saved pictures
    const char* noPaintings;     // when none is saved
    const char* deleteQuestion;  // before one is deleted
};
// The area's labels by language index (anything outside 1..5 is Italian).
ParentalTexts parentalTextsFor(int idioma);
// The name of a language in that language; empty for an unknown index.
const char* languageName(int idioma);

class ParentalArea : public engine::ComponentOf<ParentalArea> {
public:
    // Set in the scene.
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtLanguageLabel;
    engine::Ref<engine::Text> txtDifficultyLabel;
    engine::Ref<engine::Text> txtPrivacyLabel;
    engine::Ref<engine::Text> txtPaintingsLabel;
    engine::Ref<engine::Text> txtPaintingsTitle;
    engine::Ref<engine::Text> txtNoPaintings;
    engine::Ref<engine::Text> txtDeleteQuestion;
    engine::Ref<engine::Image> languageFlag;
    engine::Ref<engine::Text> txtLanguageName;
    engine::Ref<engine::SceneObject> difficultyStars;  // children "Star1".."Star3", lit up to the level
    engine::Ref<engine::Image> difficultyPicture;

    static void describe(engine::TypeBuilder<ParentalArea>& t);

protected:
    void start() override;
};

}  // namespace tumbletop
