// engine/text/segment.cpp: ICU break iterators run straight over UTF-8, so offsets come back as bytes.
#include "engine/text/segment.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>

namespace engine {

namespace {

std::vector<std::size_t> boundaries(std::string_view s, bool lines) {
    std::vector<std::size_t> out;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale& root = icu::Locale::getRoot();
    std::unique_ptr<icu::BreakIterator> it(lines ? icu::BreakIterator::createLineInstance(root, status)
                                                 : icu::BreakIterator::createCharacterInstance(root, status));
    icu::LocalUTextPointer text(utext_openUTF8(nullptr, s.data(), static_cast<int64_t>(s.size()), &status));
    if (U_SUCCESS(status)) it->setText(text.getAlias(), status);
    if (U_FAILURE(status)) {
        // Without ICU data every byte offset is as good as none; keep the text whole.
        if (!lines) out.push_back(0);
        out.push_back(s.size());
        return out;
    }
    for (int32_t at = lines ? it->next() : it->first(); at != icu::BreakIterator::DONE; at = it->next()) {
        out.push_back(static_cast<std::size_t>(at));
    }
    if (out.empty() || out.back() != s.size()) out.push_back(s.size());
    return out;
}

}  // namespace

std::vector<std::size_t> graphemeBoundaries(std::string_view s) {
    if (s.empty()) return {0};
    return boundaries(s, false);
}

std::vector<std::size_t> lineBreakChances(std::string_view s) {
    if (s.empty()) return {0};
    return boundaries(s, true);
}

}  // namespace engine
