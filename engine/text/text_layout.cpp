// engine/text/text_layout.cpp: font fallback per grapheme cluster, then greedy wrapping at ICU's line-break
// chances, a word wider than the line being cut between clusters.
#include "engine/text/text_layout.h"

#include <SDL_ttf.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "engine/text/segment.h"

namespace engine {

namespace {

// Spaces, digits, punctuation and combining marks carry no script of their own. itemize uses this
// to let them join a neighbouring run instead of splitting the text at every space.
bool weakScript(int script) {
    return script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN;
}

// Joiners, variation selectors and controls have no glyph of their own and must not pull in a fallback.
bool drawn(UChar32 c) {
    return !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) && !u_iscntrl(c);
}

class Layouter {
public:
    // The text is copied into out_, and all later offsets are bytes of that copy. out_.fonts and
    // open_ are parallel lists: index 0 is the chosen font in both, and fontFor extends them
    // together.
    Layouter(std::string_view text, const FontFile& font, int pixels, FaceCache& faces, FontMatcher& matcher)
        : faces_(faces), matcher_(matcher) {
        out_.text = text;
        out_.fonts = {font};
        out_.pixels = pixels;
        open_ = {faces.get(font, pixels)};
    }

    // Must hold before paragraph is called, because fontFor and addLine use open_[0] without
    // checking it.
    bool ready() const { return open_[0] != nullptr; }

    // Appends the lines of one paragraph. start is where the pending line begins, and fit is the
    // last break chance up to which it is known to fit; fit == start means that no chance fits
    // yet.
    void paragraph(std::size_t begin, std::size_t end, double wrap) {
        itemize(begin, end);
        // Without wrapping the whole paragraph is one line, and its trailing spaces count in the
        // width.
        if (wrap <= 0) {
            addLine(begin, end);
            return;
        }
        std::size_t start = begin, fit = begin;
        const std::string_view part = std::string_view(out_.text).substr(begin, end - begin);
        for (std::size_t chance : lineBreakChances(part)) {
            const std::size_t at = begin + chance;
            // The same chance is tried again after each line that is added, since the rest may
            // still be too wide. Every pass either accepts the chance or moves start forward, so
            // the loop ends. With wrap 50 and chances measuring 30 and 60, the first is accepted;
            // the second closes the line at the first and is then measured from there.
            while (at > start) {
                if (width(start, trimmed(start, at)) <= wrap) {
                    fit = at;
                    break;
                }
                if (fit > start) {
                    addLine(start, trimmed(start, fit));
                    start = fit;
                } else {
                    start = cutWord(start, at, wrap);
                    fit = start;
                }
            }
        }
        // An empty paragraph still gets a line, so blank lines keep their height. When cutWord has
        // already used up the text, start equals end and no extra line is added.
        if (start < end || start == begin) addLine(start, trimmed(start, end));
    }

    // Callable on an expiring Layouter alone, since it moves the result out. The widest line gives
    // the width and the sum of the line heights gives the height.
    TextLayout finish() && {
        for (const TextLine& line : out_.lines) {
            out_.width = std::max(out_.width, line.width);
            out_.height += line.height;
        }
        return std::move(out_);
    }

private:
    // Picks one font for a whole cluster, so that marks stay with their base character. The result
    // is an index into out_.fonts; it is 0 when the chosen font has every drawn glyph, and also
    // when no fallback can be found or opened.
    std::size_t fontFor(const std::vector<UChar32>& cluster) {
        const auto missing = [this](UChar32 c) {
            return drawn(c) && !TTF_GlyphIsProvided32(open_[0].get(), c);
        };
        if (std::none_of(cluster.begin(), cluster.end(), missing)) return 0;
        // The search cannot come up empty: a missing glyph belongs to a drawn code point, so the
        // cluster has at least one. The first of them alone decides which fallback is asked for.
        const auto base = std::find_if(cluster.begin(), cluster.end(), drawn);
        const auto file = matcher_.covering(static_cast<char32_t>(*base));
        if (!file) return 0;
        const auto known = std::find(out_.fonts.begin(), out_.fonts.end(), *file);
        if (known != out_.fonts.end()) return static_cast<std::size_t>(known - out_.fonts.begin());
        // The face is opened before either list grows, so a failure leaves the two lists in step.
        Face face = faces_.get(*file, out_.pixels);
        if (!face) return 0;
        out_.fonts.push_back(*file);
        open_.push_back(std::move(face));
        return out_.fonts.size() - 1;
    }

    // Rebuilds runs_ and clusters_ for one paragraph. Both hold offsets into the whole text, and
    // clusters_ ends with the paragraph's end. Line building reads them, so this has to run first.
    void itemize(std::size_t begin, std::size_t end) {
        runs_.clear();
        clusters_.clear();
        const std::string_view text(out_.text);
        for (std::size_t at : graphemeBoundaries(text.substr(begin, end - begin)))
            clusters_.push_back(begin + at);
        for (std::size_t k = 1; k < clusters_.size(); ++k) {
            std::vector<UChar32> cps;
            const auto limit = static_cast<int32_t>(clusters_[k]);
            for (auto i = static_cast<int32_t>(clusters_[k - 1]); i < limit;) {
                UChar32 c;
                U8_NEXT(text.data(), i, limit, c);
                cps.push_back(c < 0 ? 0xFFFD : c);
            }
            UErrorCode status = U_ZERO_ERROR;
            const int script = uscript_getScript(cps.front(), &status);
            const std::size_t font = fontFor(cps);
            // A run goes on while the font stays the same and the scripts agree or one of them is
            // weak. In "abc 東" with one font, the space joins the Latin run and the Han character
            // starts a new one.
            if (!runs_.empty() && runs_.back().font == font &&
                (weakScript(script) || weakScript(runs_.back().script) || runs_.back().script == script)) {
                runs_.back().end = clusters_[k];
                // A run that began weak takes over the script that follows, so the digits and the
                // space of "12 abc" are shaped as Latin.
                if (weakScript(runs_.back().script)) runs_.back().script = script;
            } else {
                runs_.push_back({clusters_[k - 1], clusters_[k], font, script});
            }
        }
    }

    // Runs of the current paragraph cut to [begin, end).
    std::vector<TextRun> runsIn(std::size_t begin, std::size_t end) const {
        std::vector<TextRun> cut;
        for (TextRun r : runs_) {
            r.begin = std::max(r.begin, begin);
            r.end = std::min(r.end, end);
            if (r.begin < r.end) cut.push_back(r);
        }
        return cut;
    }

    // Each piece is shaped afresh, not summed from stored glyph widths, because kerning and
    // ligatures depend on the neighbouring text.
    int width(std::size_t begin, std::size_t end) const {
        int w = 0;
        for (const TextRun& r : runsIn(begin, end)) {
            w += advance(open_[r.font], std::string_view(out_.text).substr(r.begin, r.end - r.begin),
                         r.script);
        }
        return w;
    }

    // The end of [begin, end) without its trailing white space, which hangs past the edge at a wrap.
    std::size_t trimmed(std::size_t begin, std::size_t end) const {
        const char* s = out_.text.data();
        auto at = static_cast<int32_t>(end);
        // Steps back by whole code points and never past begin, so a stretch of nothing but white
        // space gives begin.
        while (at > static_cast<int32_t>(begin)) {
            int32_t before = at;
            UChar32 c;
            U8_PREV(s, static_cast<int32_t>(begin), before, c);
            if (c < 0 || !u_isUWhiteSpace(c)) break;
            at = before;
        }
        return static_cast<std::size_t>(at);
    }

    // A word too wide for a line: as many clusters as fit (at least one) become a line of their own.
    std::size_t cutWord(std::size_t begin, std::size_t end, double wrap) {
        // upper_bound finds the first cluster end after begin, which is taken without measuring so
        // that even a very narrow wrap makes progress. With clusters 10 wide and wrap 25, the cut
        // comes after the second.
        auto k = std::upper_bound(clusters_.begin(), clusters_.end(), begin);
        std::size_t cut = *k;
        for (++k; k != clusters_.end() && *k <= end && width(begin, *k) <= wrap; ++k) cut = *k;
        addLine(begin, cut);
        return cut;
    }

    void addLine(std::size_t begin, std::size_t end) {
        TextLine line;
        line.begin = begin;
        line.end = end;
        line.runs = runsIn(begin, end);
        line.width = width(begin, end);
        // SDL_ttf reports descent as a negative number, hence the sign change. The chosen font
        // sets the minimum, so a line without runs has a height too. Fallbacks can only enlarge
        // it: ascent 28 and descent 7 need 35 even when the line skip is 26.
        int descent = -TTF_FontDescent(open_[0].get());
        line.ascent = TTF_FontAscent(open_[0].get());
        for (const TextRun& r : line.runs) {
            line.ascent = std::max(line.ascent, TTF_FontAscent(open_[r.font].get()));
            descent = std::max(descent, -TTF_FontDescent(open_[r.font].get()));
        }
        line.height = std::max(TTF_FontLineSkip(open_[0].get()), line.ascent + descent);
        out_.lines.push_back(std::move(line));
    }

    FaceCache& faces_;
    FontMatcher& matcher_;
    TextLayout out_;
    std::vector<Face> open_;  // out_.fonts opened at out_.pixels
    std::vector<TextRun> runs_;
    std::vector<std::size_t> clusters_;
};

}  // namespace

// SDL_ttf expects the four-letter script name, such as "Latn", where ICU works with a number. The
// setting stays on the face, so it has to be made before each measuring or rendering.
void useScript(TTF_Font* face, int script) {
    TTF_SetFontScriptName(face, uscript_getShortName(static_cast<UScriptCode>(script)));
}

int advance(const Face& face, std::string_view text, int script) {
    if (!face || text.empty()) return 0;
    useScript(face.get(), script);
    int w = 0, h = 0;
    // SDL_ttf needs a terminated string, which a view does not promise, hence the copy. Text that
    // cannot be measured counts as 0 wide.
    if (TTF_SizeUTF8(face.get(), std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
}

TextLayout layoutText(std::string_view text, const FontFile& font, int pixels, double wrapWidth,
                      FaceCache& faces, FontMatcher& matcher) {
    Layouter layouter(text, font, pixels, faces, matcher);
    if (!layouter.ready()) return std::move(layouter).finish();
    // Text that ends in a newline yields one more, empty paragraph: "a\n" gives two lines. A
    // carriage return before the newline is left out of the line.
    for (std::size_t begin = 0;;) {
        const std::size_t newline = text.find('\n', begin);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        if (end > begin && text[end - 1] == '\r') --end;
        layouter.paragraph(begin, end, wrapWidth);
        if (newline == std::string_view::npos) break;
        begin = newline + 1;
    }
    return std::move(layouter).finish();
}

}  // namespace engine
