/*
 * Reads a question file from a path or a URL and passes the reader's notes to the engine log.
 * fetchQuestions and readQuestions give the same kind of result, and isUrl tells which of them
 * suits a path from packagedQuestionPath.
 */
#include "quiz/QuestionSource.h"

#include "engine/resources/PackagedFetch.h"

namespace tumbletop::quiz {

namespace {

QuestionFile::ReadResult noted(engine::Engine& engine, QuestionFile::ReadResult result) {
    for (const auto& line : result.diagnostics) engine.log().warning(line);
    return result;
}

}  // namespace

std::string packagedQuestionPath(engine::Engine& engine, std::string_view relative) {
    std::string folder = engine.platform().packagedDataPath;
    // An empty folder gets no slash, so the result stays a relative path instead of starting at
    // the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + std::string(relative);
}

bool isUrl(std::string_view path) {
    return path.find("://") != std::string_view::npos;
}

QuestionFile::ReadResult fetchQuestions(engine::Engine& engine, const std::string& url, QuestionFile::Kind kind) {
    engine::FetchResult fetched = engine::fetchPackagedUrl(url);
    if (!fetched.bytes)
        engine.log().warning("Question file could not be fetched (" + fetched.error + "); no questions loaded.");
    // After a failed fetch the reader gets an empty text, which gives no records and no further
    // notes.
    return noted(engine, QuestionFile::ReadFetchedText(fetched.bytes.value_or(std::string{}), kind, url));
}

QuestionFile::ReadResult readQuestions(engine::Engine& engine, const std::string& path, QuestionFile::Kind kind) {
    return noted(engine, QuestionFile::ReadFile(path, kind));
}

}  // namespace tumbletop::quiz
