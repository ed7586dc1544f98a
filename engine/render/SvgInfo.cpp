/*
 * Walks SVG text once from front to back, checks that its tags nest and close, and takes the size
 * and pivot from the root's attributes. SvgInfo::Read resets the result and starts a Scanner,
 * whose Run loop moves the shared pos forward past one construct at a time. Attributes leaves the
 * current tag's list in a member, and ReadRoot reads it right after the first tag, before the next
 * tag clears it. Names and values are views into the text, so the text must stay alive during the
 * scan. The first problem ends the scan with false and a phrase for the caller.
 */
#include "engine/render/SvgInfo.h"

#include <cmath>
#include <vector>

#include "engine/core/Decimal.h"

namespace engine {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameChar(char c) {
    return !IsSpace(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '"' && c != '\'';
}

/// Reads a number at the front of `text` and drops it (and the spaces after it).
bool TakeNumber(std::string_view& text, float& value) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
    // Separators go in front of each number, so repeated calls read "0 0, 24 12" as four values.
    // Text that is empty by now is still passed on, and TakeDecimal's result decides.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return TakeDecimal(text, value);
}

// Empty text counts as only spaces, so a value that was read to its end passes.
bool OnlySpaces(std::string_view text) {
    for (char c : text)
        if (!IsSpace(c)) return false;
    return true;
}

/// A length in user units: a plain number or pixels. Other units need a viewBox.
bool ReadLength(std::string_view text, float& value) {
    if (!TakeNumber(text, value)) return false;
    // "24px" and "24" both give 24. "50%" leaves the percent sign behind, so the length is refused
    // and the caller treats it as absent.
    if (text.substr(0, 2) == "px") text.remove_prefix(2);
    return OnlySpaces(text);
}

// Both parts are views into the scanned text; the value comes without its quotes, and entities in
// it are not decoded.
struct Attribute {
    std::string_view name;
    std::string_view value;
};

/// Walks the markup of one document, element by element.
class Scanner {
public:
    explicit Scanner(std::string_view source) : text(source) {}

    bool Run(SvgInfo& out, std::string& problem) {
        // A UTF-8 byte order mark is not a space, so left in place it would be reported as text
        // outside the root.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
        // Names of the elements still open, innermost last. With svg and g open, a closing svg tag
        // does not match the g on top and is reported as unexpected.
        std::vector<std::string_view> open;
        // These split the scan into before, inside and after the root. Text other than spaces is
        // accepted only inside.
        bool rootSeen = false, rootClosed = false;
        while (pos < text.size()) {
            std::size_t lt = text.find('<', pos);
            if (lt == std::string_view::npos) {
                // Text after the last tag is let through while the root is still open, because the
                // check for unclosed elements after the loop then reports the real problem.
                if (!OnlySpaces(text.substr(pos)) && (!rootSeen || rootClosed))
                    return Fail(problem, "text outside the <svg> element");
                break;
            }
            if ((!rootSeen || rootClosed) && !OnlySpaces(text.substr(pos, lt - pos)))
                return Fail(problem, "text outside the <svg> element");
            pos = lt;
            // These must be tried before the general declaration branch below: comments and CDATA
            // start with the same two characters, may hold a '>' of their own and are allowed
            // inside the drawing.
            if (Skip("<!--", "-->") || Skip("<![CDATA[", "]]>") || Skip("<?", "?>")) {
                // Skip also returns true for a construct that never ends, so the flag tells the
                // two cases apart.
                if (failed) return Fail(problem, "unterminated comment or declaration");
                continue;
            }
            if (text.substr(pos, 2) == "<!") {
                // rootSeen stays set once the root has closed, so a declaration after the drawing
                // is refused as well.
                if (rootSeen) return Fail(problem, "declaration inside the drawing");
                std::size_t gt = text.find('>', pos);
                if (gt == std::string_view::npos) return Fail(problem, "unterminated declaration");
                pos = gt + 1;
                continue;
            }
            if (text.substr(pos, 2) == "</") {
                std::string_view name = Name(pos + 2);
                std::size_t gt = text.find('>', pos);
                if (gt == std::string_view::npos) return Fail(problem, "unterminated closing tag");
                // The empty test comes first because back() on an empty vector is undefined; it
                // also catches one closing tag too many.
                if (open.empty() || open.back() != name)
                    return Fail(problem, "unexpected </" + std::string(name) + ">");
                open.pop_back();
                pos = gt + 1;
                if (open.empty()) rootClosed = true;
                continue;
            }
            // Spaces, comments and processing instructions may still follow the root; a second
            // element may not.
            if (rootClosed) return Fail(problem, "content after the closing </svg>");
            std::string_view name = Name(pos + 1);
            if (name.empty()) return Fail(problem, "malformed tag");
            pos += 1 + name.size();
            bool selfClosing = false;
            // Attributes has already filled in the problem, so its failure is passed on as it is.
            if (!Attributes(selfClosing, problem)) return false;
            if (!rootSeen) {
                rootSeen = true;
                if (name != "svg")
                    return Fail(problem,
                                "the root element is <" + std::string(name) + ">, not <svg>");
                if (!ReadRoot(out, problem)) return false;
            }
            if (selfClosing) {
                // A self-closing tag is never pushed, so an empty stack here means the tag was the
                // root itself and the document is complete.
                if (open.empty()) rootClosed = true;
            } else {
                open.push_back(name);
            }
        }
        // Blank text and text holding only comments or declarations end up here.
        if (!rootSeen) return Fail(problem, "no <svg> element");
        if (!open.empty())
            return Fail(problem, "unclosed <" + std::string(open.back()) + "> element");
        return true;
    }

private:
    bool Fail(std::string& problem, std::string why) {
        problem = std::move(why);
        return false;
    }

    /// Skips a construct from `open` to `close` when it starts here.
    bool Skip(std::string_view openMark, std::string_view closeMark) {
        if (text.substr(pos, openMark.size()) != openMark) return false;
        // The search starts past the opening mark, so the two marks cannot share characters.
        std::size_t end = text.find(closeMark, pos + openMark.size());
        if (end == std::string_view::npos) {
            failed = true;
            pos = text.size();
            return true;
        }
        pos = end + closeMark.size();
        return true;
    }

    // Does not move pos; callers advance by the length of the name. The start may equal the text's
    // size, which gives an empty name.
    std::string_view Name(std::size_t from) const {
        std::size_t end = from;
        while (end < text.size() && IsNameChar(text[end])) ++end;
        return text.substr(from, end - from);
    }

    void SkipSpaces() {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
    }

    /// Reads the attributes of the tag being scanned up to its '>' (root's are kept).
    bool Attributes(bool& selfClosing, std::string& problem) {
        attributes.clear();
        for (;;) {
            SkipSpaces();
            if (pos >= text.size()) return Fail(problem, "unterminated tag");
            if (text[pos] == '>') {
                ++pos;
                return true;
            }
            if (text.substr(pos, 2) == "/>") {
                pos += 2;
                selfClosing = true;
                return true;
            }
            std::string_view name = Name(pos);
            // A lone slash ends up here too: it is no name character, so the name comes out empty.
            if (name.empty()) return Fail(problem, "malformed attribute");
            pos += name.size();
            SkipSpaces();
            if (pos >= text.size() || text[pos] != '=')
                return Fail(problem, "attribute " + std::string(name) + " has no value");
            ++pos;
            SkipSpaces();
            if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\''))
                return Fail(problem, "attribute " + std::string(name) + " is not quoted");
            char quote = text[pos++];
            // Only the same kind of quote ends the value, so it may hold the other kind, and a '>'
            // inside it does not end the tag.
            std::size_t end = text.find(quote, pos);
            if (end == std::string_view::npos)
                return Fail(problem, "attribute " + std::string(name) + " is not closed");
            attributes.push_back({name, text.substr(pos, end - pos)});
            pos = end + 1;
        }
    }

    // Width and height win over the viewBox only when both can be read. With width "100%", height
    // "50" and viewBox "0 0 24 12" the size is 24 x 12. If an attribute is repeated, the last one
    // counts.
    bool ReadRoot(SvgInfo& out, std::string& problem) {
        float width = 0, height = 0;
        bool hasWidth = false, hasHeight = false, hasBox = false;
        Vec2 box{};
        for (const Attribute& a : attributes) {
            if (a.name == "width") hasWidth = ReadLength(a.value, width);
            if (a.name == "height") hasHeight = ReadLength(a.value, height);
            if (a.name == "viewBox") {
                std::string_view v = a.value;
                float x, y;
                // The first two numbers, the box's corner, are read only to get past them; the
                // last two are its size.
                hasBox = TakeNumber(v, x) && TakeNumber(v, y) && TakeNumber(v, box.x) &&
                         TakeNumber(v, box.y) && OnlySpaces(v);
                // A broken viewBox fails the file even when width and height would have been
                // enough.
                if (!hasBox) return Fail(problem, "viewBox needs four numbers");
            }
            if (a.name == "data-pivot") {
                std::string_view v = a.value;
                if (!TakeNumber(v, out.Pivot.x) || !TakeNumber(v, out.Pivot.y) || !OnlySpaces(v))
                    return Fail(problem, "data-pivot needs two numbers");
            }
        }
        if (hasWidth && hasHeight) {
            out.Size = {width, height};
        } else if (hasBox) {
            out.Size = box;
        } else {
            return Fail(problem, "no width/height in px or viewBox on <svg>");
        }
        // Written as a negated comparison so that NaN fails along with zero and negative sizes.
        if (!(out.Size.x > 0) || !(out.Size.y > 0)) return Fail(problem, "the drawing has no area");
        return true;
    }

    std::string_view text;
    std::size_t pos = 0;
    // Set by Skip when a closing mark is missing, and read by Run straight after.
    bool failed = false;
    std::vector<Attribute> attributes;
};

}  // namespace

bool SvgInfo::Read(std::string_view text, SvgInfo& out, std::string& problem) {
    // Resetting first keeps a reused object from carrying an earlier pivot over to a root without
    // data-pivot.
    out = SvgInfo{};
    Scanner scanner(text);
    return scanner.Run(out, problem);
}

}  // namespace engine
