// tumbletop_artcheck: fails the build when a picture or a word cannot be drawn.
//
//   tumbletop_artcheck --catalogue catalogue.json --words words.json [--stamp FILE]
//
// Checks that the catalogue loads cleanly, that every picture the word table
// names is in it, and that the fonts draw every picture and every word.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/FontLocator.h"
#include "engine/art/WordTable.h"
#include "tools/artcheck/GlyphCheck.h"

int main(int argc, char** argv) {
    namespace art = engine::art;
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    if (argc % 2 == 0 || !args.count("--catalogue") || !args.count("--words")) {
        std::cerr << "usage: tumbletop_artcheck --catalogue catalogue.json --words words.json [--stamp FILE]\n";
        return 2;
    }
    std::vector<std::string> problems;
    const art::LogSink collect = [&](std::string_view line) { problems.emplace_back(line); };

    art::ArtCatalogue catalogue(collect);
    catalogue.loadFile(args["--catalogue"]);
    const auto table = art::WordTable::load(args["--words"], collect);
    art::FontLocator fonts(collect);
    const auto emojiFont = fonts.emojiFont(), textFont = fonts.textFont();

    std::vector<std::string> texts;
    if (table) {
        for (const art::WordCategory& category : table->categories()) {
            for (const art::WordEntry& entry : category.entries) {
                if (!catalogue.contains(entry.picture)) {
                    problems.push_back("category " + std::to_string(category.number) + " shows \"" + entry.picture +
                                       "\", which the catalogue lacks");
                }
                texts.insert(texts.end(), entry.words.begin(), entry.words.end());
            }
        }
        for (int k = 1; k <= art::kLanguageCount; ++k) texts.emplace_back(table->languageName(k));
    }
    if (problems.empty()) {
        problems = tumbletop::artcheck::findMissingGlyphs(catalogue, texts, emojiFont, textFont);
    }
    for (const auto& line : problems) std::cerr << "art: " << line << '\n';
    if (!problems.empty()) return 1;

    std::printf("art: %zu pictures and %zu words drawable with the fonts\n", catalogue.size(), texts.size());
    if (args.count("--stamp")) std::ofstream(args["--stamp"], std::ios::trunc) << "ok\n";
    return 0;
}
