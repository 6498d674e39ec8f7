// The gallery's layout: a sky with world sprites, a title, and three cards.
#include <array>
#include <string>

#include "app/gallery/WidgetGallery.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"

namespace tumbletop {

namespace {

using engine::Color;
using engine::rgba8;
using engine::SceneObject;

constexpr Color kNavy = rgba8(40, 53, 147);
constexpr Color kCard = rgba8(250, 252, 255);

// Base of every layout helper here. Where both anchors are the same point, size is the real size;
// where they differ, the object stretches with its parent and size is added to that stretch, so
// zero fills the anchored area exactly. The new object takes its parent's layer.
SceneObject& node(SceneObject& parent, std::string name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                  glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
    SceneObject& o = parent.engine().createObject(std::move(name), &parent);
    o.setLayer(parent.layer());
    engine::RectTransform& r = engine::rectOf(o);
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.sizeDelta = size;
    r.setAnchoredPosition(position);
    return o;
}

// Centred on a point below the top of the parent.
SceneObject& fromTop(SceneObject& parent, std::string name, glm::vec2 position, glm::vec2 size) {
    // The y axis points up, so offsets are negative. The pivot is the centre: a 36 high heading at
    // y -34 covers 16 to 52 below the parent's top.
    return node(parent, std::move(name), {0.5f, 1}, {0.5f, 1}, position, size);
}

engine::Text& label(SceneObject& o, std::string text, float size, Color color, bool bold = false) {
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    return t;
}

engine::Image& panel(SceneObject& o, Color color, float radius) {
    auto& image = o.addComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

engine::Image& picture(SceneObject& o, const std::string& art) {
    auto& image = o.addComponent<engine::Image>();
    image.sprite = engine::picture(art);
    // Pictures let the pointer through, so one lying over a control does not block it.
    image.raycastTarget = false;
    return image;
}

void heading(SceneObject& card, const std::string& text, float y) {
    label(fromTop(card, "Heading " + text, {0, y}, {300, 36}), text, 26, kNavy, true);
}

// Every button sits in the same row, 92 below the card's top, and callers choose x. At 100 wide,
// the centres -112, 0 and 112 leave gaps of 12. The Button is returned so that the caller can
// attach a call or disable it.
engine::Button& button(SceneObject& parent, std::string name, std::string text, Color color, float x) {
    SceneObject& o = fromTop(parent, std::move(name), {x, -92}, {100, 64});
    panel(o, color, 20);
    auto& b = o.addComponent<engine::Button>();
    // Anchors from 0 to 1 with no extra size make the caption cover the whole button.
    SceneObject& caption = node(o, "Text", glm::vec2(0), glm::vec2(1), glm::vec2(0), glm::vec2(0));
    label(caption, std::move(text), 24, engine::colors::white, true);
    return b;
}

void world(engine::Engine& e) {
    SceneObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setLocalPosition({0, 0, -10});
    auto& camera = cam.addComponent<engine::Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = rgba8(150, 214, 250);
    // Picture, centre and side length in world units. The tops stay below y 5, the upper edge of
    // the camera's view: the sun reaches 4.1 + 0.75 = 4.85.
    const std::array<std::tuple<const char*, glm::vec2, float>, 3> sky = {
        {{"nature/sun", {-5.6f, 4.1f}, 1.5f}, {"nature/cloud", {5.3f, 4.2f}, 1.5f}, {"nature/cloud", {3.4f, 4.4f}, 1.0f}}};
    for (const auto& [art, at, size] : sky) {
        SceneObject& o = e.createObject(art);
        // Placed at z 0, ten units in front of the camera at z -10.
        o.transform().setLocalPosition({at, 0});
        auto& s = o.addComponent<engine::SpriteRenderer>();
        s.sprite = engine::picture(art);
        s.size = glm::vec2(size);
    }
}

// Fills the card and stores in gallery the parts that it needs to reach later, so the gallery
// component must exist before this runs. The three cards share the same vertical anchors and leave
// 0.02 of the canvas width between them: this one ends at 0.37 and the next starts at 0.39.
void leftCard(SceneObject& canvas, WidgetGallery& gallery) {
    SceneObject& card = node(canvas, "LeftCard", {0.02f, 0.05f}, {0.37f, 0.83f}, glm::vec2(0), glm::vec2(0));
    panel(card, kCard, 28);
    heading(card, "Buttons", -34);
    // Calls are bound by name, so "playSound" and "celebrate" have to match operations that
    // WidgetGallery describes.
    button(card, "Play", "Play", rgba8(76, 175, 80), -112).onClick.addCall(gallery, "playSound");
    button(card, "Party", "Party", rgba8(255, 152, 0), 0).onClick.addCall(gallery, "celebrate");
    // Gets no call and is not interactable: it shows how a disabled button looks.
    button(card, "Locked", "Lock", rgba8(66, 165, 245), 112).interactable = false;

    heading(card, "Fill", -160);
    SceneObject& track = fromTop(card, "Progress", {0, -200}, {300, 30});
    panel(track, rgba8(224, 224, 224), 15);
    // The fill covers the track exactly, so a full bar hides it and a partial one shows the track
    // as its empty part.
    SceneObject& fill = node(track, "Fill", glm::vec2(0), glm::vec2(1), glm::vec2(0), glm::vec2(0));
    auto& bar = panel(fill, rgba8(0, 200, 83), 15);
    bar.type = engine::ImageType::Filled;
    gallery.bar = bar;
    auto& slider = fromTop(card, "Slider", {0, -248}, {300, 36}).addComponent<engine::Slider>();
    slider.fillColor = rgba8(255, 112, 67);
    slider.backgroundColor = rgba8(224, 224, 224);
    gallery.slider = slider;

    SceneObject& circle = fromTop(card, "Dial", {-70, -330}, {96, 96});
    auto& dial = picture(circle, "shape/circle");
    // Replaces the picture set by the helper with its silhouette, a plain shape that takes the
    // colour below.
    dial.sprite = engine::silhouetteOf("shape/circle");
    dial.color = rgba8(171, 71, 188);
    dial.type = engine::ImageType::Filled;
    dial.fillMethod = engine::FillMethod::Radial360;
    gallery.dial = dial;
    auto& lion = picture(fromTop(card, "Lion", {70, -330}, {96, 96}), "animal/lion");
    lion.type = engine::ImageType::Filled;
    lion.fillMethod = engine::FillMethod::Vertical;
    // The lion is not handed to the gallery, so its fill stays at the 0.6 set here.
    lion.setFillAmount(0.6f);

    SceneObject& view = fromTop(card, "ScrollView", {-14, -460}, {260, 120});
    panel(view, rgba8(236, 239, 241), 12);
    // The mask clips the taller content to the 260 by 120 window.
    view.addComponent<engine::RectMask>();
    // Anchored along the top edge with its pivot at the top: 260 - 24 = 236 wide, 360 high,
    // starting 6 below the window's top.
    SceneObject& content = node(view, "Content", {0, 1}, {1, 1}, {0, -6}, {-24, 360}, {0.5f, 1});
    auto& text = label(content,
                       "A long text is read through a window.\n1 one 一\n2 two 二\n3 three 三\n4 four 四\n"
                       "5 five 五\n6 six 六\n7 seven 七\n8 eight 八\n9 nine 九\n10 ten 十",
                       22, rgba8(55, 71, 79));
    text.alignment = engine::TextAnchor::UpperLeft;
    gallery.scrollContent = content;
    // 360 - 120 is the part that does not fit; the extra 12 covers the gap of 6 at the top and
    // leaves the same at the bottom. Moved up by the full 252, the content ends 114 below the
    // window's top, 6 short of its lower edge. Change this together with the content and window
    // heights.
    gallery.scrollRange = 360 - 120 + 12;
    auto& scrollbar = fromTop(card, "Scrollbar", {132, -460}, {18, 120}).addComponent<engine::Scrollbar>();
    scrollbar.handleColor = rgba8(92, 107, 192);
    // The handle takes the visible share of the text, 120 of 360, or one third of the bar.
    scrollbar.setSize(120.0f / 360.0f);
    gallery.scrollbar = scrollbar;
}

void centreCard(SceneObject& canvas, WidgetGallery& gallery) {
    SceneObject& card = node(canvas, "CentreCard", {0.39f, 0.05f}, {0.61f, 0.83f}, glm::vec2(0), glm::vec2(0));
    panel(card, kCard, 28);
    heading(card, "Tween", -34);
    SceneObject& star = fromTop(card, "Star", {-60, -110}, {84, 84});
    // The extra size of 18 makes the glow 102 wide around an 84 wide star, a rim of 9 on each
    // side. It is created before the picture, which then covers its middle.
    auto& glow = picture(node(star, "Glow", glm::vec2(0), glm::vec2(1), glm::vec2(0), glm::vec2(18)), "ui/star");
    glow.sprite = engine::silhouetteOf("ui/star");
    gallery.starGlow = glow;
    picture(node(star, "Picture", glm::vec2(0), glm::vec2(1), glm::vec2(0), glm::vec2(0)), "ui/star");
    // The gallery gets the parent object, so moving or scaling it carries both glow and picture
    // along.
    gallery.star = star;

    heading(card, "Line", -190);
    SceneObject& zigzag = fromTop(card, "Line", {0, -270}, {200, 100});
    auto& line = zigzag.addComponent<engine::LineRenderer>();
    // Points are relative to the line's own object, so the zigzag follows the card.
    line.useWorldSpace = false;
    line.width = 6;
    line.color = rgba8(63, 81, 181);
    const std::array<glm::vec2, 5> points = {{{-90, -30}, {-45, 35}, {0, -20}, {45, 35}, {90, -30}}};
    // Each point serves twice: as a corner of the line and, measured from the same object's
    // centre, as the place of a dot, so the dots sit on the corners.
    for (glm::vec2 p : points) {
        line.positions.emplace_back(p, 0);
        picture(node(zigzag, "Dot", glm::vec2(0.5f), glm::vec2(0.5f), p, glm::vec2(18)), "shape/circle").color =
            rgba8(255, 193, 7);
    }

    heading(card, "Confetti", -350);
    // Anchored to the card's bottom edge, unlike the rest of the card: it covers 20 to 100 above
    // that edge.
    auto& rainbow = node(card, "Rainbow", {0.5f, 0}, {0.5f, 0}, {0, 60}, {120, 80}).addComponent<engine::RawImage>();
    rainbow.texture = engine::picture("nature/rainbow");
    SceneObject& burst = fromTop(card, "Confetti", {0, -520}, {10, 10});
    auto& confetti = burst.addComponent<engine::ParticleSystem>();
    confetti.looping = true;
    confetti.emissionRate = 24;
    confetti.startSpeed = 420;
    confetti.spreadDegrees = 35;
    // Started once the settings above are in place; as it loops, the confetti runs from the moment
    // the scene is built.
    confetti.play();
    gallery.confetti = confetti;
}

// Takes no gallery because nothing on this card is handed over to it.
void rightCard(SceneObject& canvas) {
    SceneObject& card = node(canvas, "RightCard", {0.63f, 0.05f}, {0.98f, 0.83f}, glm::vec2(0), glm::vec2(0));
    panel(card, kCard, 28);
    heading(card, "Hello", -34);
    SceneObject& languages = fromTop(card, "Languages", {0, -140}, {320, 168});
    auto& grid = languages.addComponent<engine::GridLayoutGroup>();
    // Two columns of 152 with a gap of 10 need 314 of the 320 width; six cells make three rows,
    // and 3 * 50 + 2 * 9 fills the height of 168 exactly. Another greeting would need a taller
    // object.
    grid.cellSize = {152, 50};
    grid.spacing = {10, 9};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    const std::array<std::pair<const char*, const char*>, 6> hellos = {
        {{"Chinese", "你好"}, {"Spanish", "¡Hola!"}, {"French", "Bonjour"}, {"German", "Hallo"}, {"Portuguese", "Olá"}, {"Italian", "Ciao"}}};
    // The flags are numbered pictures, "language/1" to "language/6", matched by position, so
    // reordering the greetings without renaming the pictures would pair them with the wrong flags.
    int language = 1;
    for (const auto& [name, hello] : hellos) {
        // Every cell starts at the same point; the grid spreads them out.
        SceneObject& cell = node(languages, name, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0), grid.cellSize);
        panel(cell, rgba8(255, 243, 224), 14);
        picture(node(cell, "Flag", {0, 0.5f}, {0, 0.5f}, {26, 0}, {36, 36}), "language/" + std::to_string(language++));
        // The label is 48 narrower than the cell and shifted right by 24, so it covers the area
        // from 48 to the right edge, clear of the flag, which ends at 44.
        SceneObject& text = node(cell, "Label", glm::vec2(0), glm::vec2(1), {24, 0}, {-48, 0});
        label(text, hello, 24, rgba8(93, 64, 55), true);
    }

    heading(card, "Animals", -262);
    SceneObject& animals = fromTop(card, "Animals", {0, -375}, {320, 160});
    auto& pictures = animals.addComponent<engine::GridLayoutGroup>();
    pictures.cellSize = {72, 72};
    pictures.spacing = {6, 6};
    // Here the row count is fixed: eight animals in two rows make four columns, 4 * 72 + 3 * 6 =
    // 306 wide within 320.
    pictures.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    pictures.constraintCount = 2;
    for (const char* art : {"animal/lion", "animal/panda", "animal/frog", "animal/pig", "animal/unicorn", "animal/owl",
                            "animal/octopus", "animal/turtle"})
        picture(node(animals, art, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0), pictures.cellSize), art);
    // The same animal twice, side by side: first as a tinted silhouette, then as the full picture.
    auto& ghost = picture(fromTop(card, "Silhouette", {-60, -500}, {72, 72}), "animal/elephant");
    ghost.sprite = engine::silhouetteOf("animal/elephant");
    ghost.color = rgba8(0, 137, 123);
    picture(fromTop(card, "Elephant", {60, -500}, {72, 72}), "animal/elephant");
}

// Creates the gallery component before the cards, because leftCard and centreCard write references
// into it.
void build(engine::Engine& e) {
    world(e);
    SceneObject& host = e.createObject("Gallery");
    auto& gallery = host.addComponent<WidgetGallery>();
    gallery.audio = host.addComponent<engine::AudioSource>();

    SceneObject& canvas = engine::createCanvas(e, "Canvas");
    auto& title = label(fromTop(canvas, "Title", {0, -46}, {800, 72}), "Tumbletop", 56, engine::colors::white, true);
    title.outline = true;
    // The subtitle doubles as the gallery's status text, so its wording can change while the scene
    // runs.
    gallery.status = label(fromTop(canvas, "Subtitle", {0, -98}, {600, 34}), "Widget Gallery", 26, kNavy);
    leftCard(canvas, gallery);
    centreCard(canvas, gallery);
    rightCard(canvas);
}

}  // namespace

// Registers the builder without running it; the scene's objects are made when the engine calls
// build.
void registerWidgetGallery(engine::Engine& engine) { engine.scenes().add("WidgetGallery", kWidgetGalleryBuildIndex, build); }

}  // namespace tumbletop
