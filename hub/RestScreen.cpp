/*
 * Runs the way out of the rest screen as two steps, a hold on the lock and then a sum. Press and
 * release drive gate, a completed hold calls askSum(), and answer() compares the tapped number
 * with a + b. Whether the question is active decides which step is live: while it shows, the lock
 * takes no presses, and while it is hidden, answers do nothing.
 */
#include "hub/RestScreen.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "hub/GameHelper.h"
#include "hub/HubScenes.h"
#include "hub/PlayWatch.h"

namespace tumbletop {

// The terms are clamped, so 0 reads as one and 12 as nine instead of leaving the table. 3 and 4 in
// language 2 give "¿Cuánto es tres más cuatro?".
std::string sumInWords(int a, int b, int idioma) {
    struct Words {
        std::array<const char*, 9> numbers;
        const char* before;
        const char* plus;
        const char* after;
    };
    static const std::array<Words, 6> kWords = {{
        {{"一", "二", "三", "四", "五", "六", "七", "八", "九"}, "", "加", "等于几？"},
        {{"uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}, "¿Cuánto es ", " más ", "?"},
        {{"un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"}, "Combien font ", " plus ", " ?"},
        {{"eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}, "Wie viel ist ", " plus ", "?"},
        {{"um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"}, "Quanto é ", " mais ", "?"},
        {{"uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"}, "Quanto fa ", " più ", "?"},
    }};
    const Words& w = kWords[static_cast<std::size_t>(idioma >= 1 && idioma <= 6 ? idioma - 1 : 5)];
    auto number = [&w](int n) { return w.numbers[static_cast<std::size_t>(std::clamp(n, 1, 9) - 1)]; };
    return std::string(w.before) + number(a) + w.plus + number(b) + w.after;
}

void RestScreen::start() {
    play(soundRest);
    if (question) question->setActive(false);
    if (hint) hint->setActive(false);
}

void RestScreen::update() {
    if (!gate.moving()) return;
    gate.tick(engine().time().unscaledDeltaTime());
    if (lockFill) lockFill->setFillAmount(gate.fill);
}

void RestScreen::play(const engine::AudioClip& clip) {
    if (auto* source = getComponent<engine::AudioSource>()) source->playOneShot(clip);
}

void RestScreen::OnPointerDownLock() {
    if (question && question->activeSelf()) return;
    gate.press();
    if (hint) hint->setActive(false);
}

void RestScreen::OnPointerUpLock() {
    // A release whose press was ignored, because the question was showing, ends here.
    if (!gate.held) return;
    play(soundTouch);
    if (!gate.release()) {
        if (hint) hint->setActive(true);
        // Restarting the timer gives a second short press the full hint time; the first timer
        // would hide its hint early.
        stopRoutine("hideHint");
        startRoutine(hideHint(), "hideHint");
        return;
    }
    askSum();
}

engine::Routine RestScreen::hideHint() {
    co_await engine::wait::realSeconds(kHintSeconds);
    if (hint) hint->setActive(false);
}

void RestScreen::askSum() {
    engine::Random& random = engine().random();
    // Both terms have to stay within 1..9: a larger one would be written as nine while the sum
    // used the real number.
    a = random.range(2, 10);
    b = random.range(2, 10);
    const int sum = a + b;
    // Three other numbers near the sum, so that none stands out.
    std::vector<int> near;
    // Leaving out 0 keeps the right number from appearing twice. A sum of 4 leaves 2, 3, 5, 6, 7
    // and 8, so there are enough for the three picked below.
    for (int d = -4; d <= 4; ++d)
        if (d != 0 && sum + d >= 2) near.push_back(sum + d);
    GameHelper::RandomizeArray(near);
    choices = {sum, near[0], near[1], near[2]};
    // Shuffled again, or the sum would always be on the first button.
    GameHelper::RandomizeArray(choices);

    if (txtQuestion) txtQuestion->text = sumInWords(a, b, GameHelper::IDIOMA);
    if (answers)
        for (int k = 0; k < kChoices; ++k)
            if (engine::SceneObject* button = answers->findChild("Answer" + std::to_string(k + 1)))
                if (engine::SceneObject* label = button->findChild("Text"))
                    if (auto* text = label->getComponent<engine::Text>())
                        text->text = std::to_string(choices[static_cast<std::size_t>(k)]);
    // Shown last, because answer() accepts taps as soon as the question is active.
    if (question) question->setActive(true);
}

void RestScreen::answer(int k) {
    if (!question || !question->activeSelf()) return;
    if (k < 0 || k >= kChoices) {
        engine().log().warning("RestScreen: no answer " + std::to_string(k));
        return;
    }
    if (choices[static_cast<std::size_t>(k)] == a + b) {
        play(soundTouch);
        // Lifted before the load, so the menu and the games open again from the parents' area.
        // Without a watch the area still opens.
        if (PlayWatch* watch = PlayWatch::find(engine())) watch->liftLimitToday();
        engine().loadScene(hubscenes::kParentalScreen);
        return;
    }
    // Back to the sleeping animal; the lock asks for a new hold and a new sum.
    play(soundWrong);
    question->setActive(false);
    gate = HoldToOpen{};
    // The ring is emptied by hand because update() only touches it while the gate is moving.
    if (lockFill) lockFill->setFillAmount(0);
}

void RestScreen::describe(engine::TypeBuilder<RestScreen>& t) {
    t.op("OnPointerDownLock", &RestScreen::OnPointerDownLock);
    t.op("OnPointerUpLock", &RestScreen::OnPointerUpLock);
    t.op("answer", &RestScreen::answer);
    t.op("hideHint", &RestScreen::hideHint);
    t.property("heldTime", [](const RestScreen& r) { return r.gate.heldTime; });
    t.property("gateOpened", [](const RestScreen& r) { return r.gate.opened; });
    t.property("questionShown", [](const RestScreen& r) { return r.question && r.question->activeSelf(); });
    t.field("a", &RestScreen::a);
    t.field("b", &RestScreen::b);
    t.property("choices", [](const RestScreen& r) { return std::vector<int>(r.choices.begin(), r.choices.end()); });
}

}  // namespace tumbletop
