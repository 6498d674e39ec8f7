// Any bytes as a question file, read as each duel reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "quiz/QuestionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto kind : {QuestionFile::Kind::TrueFalse, QuestionFile::Kind::MultipleChoice}) {
        QuestionFile::ReadResult result = QuestionFile::ReadFetchedText(text, kind, "fuzz.csv");
        // A record the duel may use has every field it reads.
        for (const auto& record : result.records)
            if (record.size() < QuestionFile::RequiredFieldCount(kind)) __builtin_trap();
    }
    for (const auto& line : QuestionFile::SplitTextLines(text)) QuestionFile::trim(line);
    return 0;
}
