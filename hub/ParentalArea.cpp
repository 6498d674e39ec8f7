/*
 * Fills the parents' screen once, when it starts, from the language and difficulty held in
 * GameHelper. Labels come from a table chosen by language index, the flag and level pictures from
 * names built or picked by the same values. Because nothing is refreshed later, a change of
 * setting shows up only when the screen starts again.
 */
#include "hub/ParentalArea.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "hub/GameHelper.h"

namespace tumbletop {

// Each list follows the field order of ParentalTexts, so a new field needs an entry at the same
// position in all six lists. The pointers refer to string literals and stay valid after the struct
// is gone.
ParentalTexts parentalTextsFor(int idioma) {
    switch (idioma) {
        case 1:
            return {"家长专区", "语言", "难度", "隐私", "画作", "还没有保存的画", "删除这幅画吗?"};
        case 2:
            return {"Zona de padres",      "Idioma",  "Dificultad",
                    "Privacidad",          "Dibujos", "Aún no hay dibujos guardados",
                    "¿Borrar este dibujo?"};
        case 3:
            return {"Espace parents",       "Langue",  "Difficulté",
                    "Confidentialité",      "Dessins", "Aucun dessin enregistré",
                    "Supprimer ce dessin ?"};
        case 4:
            return {"Elternbereich",       "Sprache", "Schwierigkeit",
                    "Datenschutz",         "Bilder",  "Noch keine Bilder gespeichert",
                    "Dieses Bild löschen?"};
        case 5:
            return {"Área dos pais",       "Idioma",   "Dificuldade",
                    "Privacidade",         "Desenhos", "Nenhum desenho salvo ainda",
                    "Apagar este desenho?"};
        // Italian, index 6, has no case of its own and shares this branch with unknown indexes, so
        // a label is never null.
        default:
            return {"Area genitori",
                    "Lingua",
                    "Difficoltà",
                    "Privacy",
                    "Disegni",
                    "Nessun disegno salvato",
                    "Eliminare questo disegno?"};
    }
}

// Unlike the labels, an unknown index does not fall back to Italian here: index 7 gives Italian
// labels but an empty name.
const char* languageName(int idioma) {
    switch (idioma) {
        case 1:
            return "中文";
        case 2:
            return "Español";
        case 3:
            return "Français";
        case 4:
            return "Deutsch";
        case 5:
            return "Português";
        case 6:
            return "Italiano";
        default:
            return "";
    }
}

void ParentalArea::start() {
    ParentalTexts texts = parentalTextsFor(GameHelper::IDIOMA);
    if (txtTitle) txtTitle->text = texts.title;
    if (txtLanguageLabel) txtLanguageLabel->text = texts.language;
    if (txtDifficultyLabel) txtDifficultyLabel->text = texts.difficulty;
    if (txtPrivacyLabel) txtPrivacyLabel->text = texts.privacy;
    if (txtPaintingsLabel) txtPaintingsLabel->text = texts.paintings;
    if (txtPaintingsTitle) txtPaintingsTitle->text = texts.paintings;
    if (txtNoPaintings) txtNoPaintings->text = texts.noPaintings;
    if (txtDeleteQuestion) txtDeleteQuestion->text = texts.deleteQuestion;

    // Pictures exist for indexes 1 to 6 by this rule; another value shows the question mark
    // instead of asking for a picture such as "language/7".
    const bool knownLanguage = GameHelper::IDIOMA >= 1 && GameHelper::IDIOMA <= 6;
    if (languageFlag) {
        languageFlag->sprite = knownLanguage ? engine::picture("language/" + std::to_string(GameHelper::IDIOMA))
                                             : engine::picture("ui/question");
    }
    if (txtLanguageName) txtLanguageName->text = languageName(GameHelper::IDIOMA);

    // Easy lights one star, medium two, anything else three (as the games read it).
    const int level = GameHelper::DIFICULTAD == 1 ? 1 : GameHelper::DIFICULTAD == 2 ? 2 : 3;
    // The level is already limited to 1..3, so level - 1 is a valid index: medium, level 2, takes
    // "ui/medium".
    static constexpr const char* kLevelPictures[] = {"ui/easy", "ui/medium", "ui/hard"};
    if (difficultyPicture) difficultyPicture->sprite = engine::picture(kLevelPictures[level - 1]);
    if (difficultyStars)
        for (int i = 1; i <= 3; ++i)
            if (engine::SceneObject* star = difficultyStars->findChild("Star" + std::to_string(i)))
                if (auto* image = star->getComponent<engine::Image>()) {
                    // At level 2, Star1 and Star2 get the full picture in white, which leaves its
                    // colours unchanged, and Star3 gets a grey silhouette.
                    const bool lit = i <= level;
                    image->sprite = lit ? engine::picture("ui/star") : engine::silhouetteOf("ui/star");
                    image->color = lit ? engine::colors::white : engine::rgba8(200, 200, 210);
                }
}

void ParentalArea::describe(engine::TypeBuilder<ParentalArea>& t) {
    t.field("txtLanguageName", &ParentalArea::txtLanguageName);
    t.field("languageFlag", &ParentalArea::languageFlag);
}

}  // namespace tumbletop
