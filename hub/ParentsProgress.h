#pragma once
// The parents' cards about play: progress per game (times played, rounds
// won, the level or best score the game keeps, minutes today and in the last
// seven days) with a reset after a yes, the daily time limit, and the
// consent answer, which a parent can see and change here.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/ui/Graphic.h"
#include "hub/PlayRecord.h"

namespace tumbletop {

struct ProgressTexts {
    const char* progress;
    const char* played;
    const char* won;
    const char* level;
    const char* today;
    const char* week;
    const char* minutes;  // the unit after a number
    const char* limit;
    const char* off;
    const char* resetQuestion;
    const char* consent;
    const char* accepted;
    const char* refused;
    const char* unanswered;
};
// By language index (anything outside 1..5 is Italian).
ProgressTexts progressTextsFor(int idioma);

class ParentsProgress : public engine::ComponentOf<ParentsProgress> {
public:
    // Set in the scene.
    engine::Ref<engine::Text> txtProgressLabel;  // the card's
    engine::Ref<engine::SceneObject> progressPanel;
    engine::Ref<engine::Text> txtProgressTitle;
    engine::Ref<engine::SceneObject> header;  // children "Played".."Week", each a Text
    engine::Ref<engine::SceneObject> rows;    // children "Row1".."Row17": "Picture", "Name", "Played".."Week"
    engine::Ref<engine::SceneObject> resetConfirm;
    engine::Ref<engine::Text> txtResetQuestion;

    engine::Ref<engine::Text> txtLimitLabel;  // the card's
    engine::Ref<engine::Text> txtLimitValue;  // the card's "12 / 30 min"
    engine::Ref<engine::SceneObject> limitPanel;
    engine::Ref<engine::Text> txtLimitTitle;
    engine::Ref<engine::Text> txtLimitToday;
    engine::Ref<engine::SceneObject> limitChoices;  // children "Limit0".."Limit60", each a button with a "Text"

    engine::Ref<engine::Text> txtConsentLabel;
    engine::Ref<engine::Text> txtConsentState;
    engine::Ref<engine::SceneObject> consentYes;
    engine::Ref<engine::SceneObject> consentNo;

    void openProgress();
    void closeProgress();
    void askReset();
    void confirmReset();
    void cancelReset();
    void openLimit();
    void closeLimit();
    void chooseLimit(int minutes);
    void setConsent(bool accepted);

    // One row a game, as the progress card shows it (for dump and tests).
    struct Row {
        std::string scene;
        int plays, wins, progress, todayMinutes, weekMinutes;
        nlohmann::json toJson() const;
    };
    std::array<Row, kPlayedGameCount> rowsNow() const;
    int todayMinutes() const;

    static void describe(engine::TypeBuilder<ParentsProgress>& t);

protected:
    void start() override;

private:
    PlayRecord record() const;
    int today() const;
    void showRows();
    void showLimit();
    void showConsent();
};

}  // namespace tumbletop
