#pragma once
// Where the duels' question files come from and how they are read: a file of
// the packaged-data folder, or (on Android, where that folder is a URL into
// the installed package) a synchronous fetch of the URL. The reader's own
// notes (skipped records, unreadable files) go to the engine log as warnings.
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "quiz/QuestionFile.h"

namespace tumbletop::quiz {

// The packaged-data folder joined with `relative` by "/".
std::string packagedQuestionPath(engine::Engine& engine, std::string_view relative);

bool isUrl(std::string_view path);

// The text at a packaged-data URL, split at LF only (a CR before it stays).
// A URL that cannot be fetched logs why and reads as an empty text.
QuestionFile::ReadResult fetchQuestions(engine::Engine& engine, const std::string& url, QuestionFile::Kind kind);

// A plain file, read as UTF-8 lines; a missing file reads as an empty one.
QuestionFile::ReadResult readQuestions(engine::Engine& engine, const std::string& path, QuestionFile::Kind kind);

}  // namespace tumbletop::quiz
