/*
 * Rewrites the root tag of an SVG text to ask for a given pixel size, then has SDL_image draw it
 * into a surface of that size and format. Rasterise lets SvgInfo::Read refuse bad text first, then
 * calls Sized, which finds the root, collects its attributes and builds a new opening tag around
 * them. The picture is then corrected in size and pixel format where needed. Each correction frees
 * the surface it replaces, so only the final one is left for the caller to free. No state is kept
 * between calls.
 */
#include "engine/render/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/render/SvgInfo.h"

namespace engine {

namespace {

constexpr std::string_view::size_type None = std::string_view::npos;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Where the root's "<svg" starts, past any declarations and comments before it.
std::size_t FindRoot(std::string_view text) {
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != None) {
        // Comments are tested before other declarations because they begin the same way but may
        // contain a '>' that does not end them.
        if (text.compare(pos, 4, "<!--") == 0) {
            pos = text.find("-->", pos);
            if (pos == None) return None;
            pos += 3;
            continue;
        }
        if (text.compare(pos, 2, "<?") == 0 || text.compare(pos, 2, "<!") == 0) {
            pos = text.find('>', pos);
            if (pos == None) return None;
            ++pos;
            continue;
        }
        // The character after the name is checked so that a longer name starting with svg is not
        // taken for the root. Any other first element ends the search, so an svg nested inside it
        // is not used.
        const std::size_t after = pos + 4;
        if (text.compare(pos, 4, "<svg") == 0 && after < text.size() &&
            (IsSpace(text[after]) || text[after] == '>' || text[after] == '/'))
            return pos;
        return None;
    }
    return None;
}

// Views into the text given to ReadAttributes, valid only as long as that text is.
struct Attribute {
    std::string_view Name;
    std::string_view Value;
    std::string_view Whole;  // name="value" as written
};

/// Reads the root's attributes from `pos` (just past "<svg") to its closing '>' or "/>";
/// `end` is left at that closing mark. False when the tag is malformed.
bool ReadAttributes(std::string_view text, std::size_t pos, std::vector<Attribute>& out,
                    std::size_t& end) {
    for (;;) {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (pos >= text.size()) return false;
        if (text[pos] == '>' || text.compare(pos, 2, "/>") == 0) {
            // The mark itself is not consumed, so Sized can copy from here on and a self-closing
            // root stays self-closing.
            end = pos;
            return true;
        }
        const std::size_t nameStart = pos;
        while (pos < text.size() && !IsSpace(text[pos]) && text[pos] != '=' && text[pos] != '>')
            ++pos;
        const std::string_view name = text.substr(nameStart, pos - nameStart);
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (name.empty() || pos >= text.size() || text[pos] != '=') return false;
        ++pos;
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\'')) return false;
        const char quote = text[pos];
        const std::size_t close = text.find(quote, pos + 1);
        if (close == None) return false;
        out.push_back({name, text.substr(pos + 1, close - pos - 1),
                       text.substr(nameStart, close + 1 - nameStart)});
        pos = close + 1;
    }
}

/// "300px" or "300" as written, without the unit.
std::string_view Number(std::string_view length) {
    while (!length.empty() && IsSpace(length.back())) length.remove_suffix(1);
    // Trailing spaces were removed first, so "300px " also becomes "300".
    if (length.size() >= 2 && length.substr(length.size() - 2) == "px") length.remove_suffix(2);
    return length;
}

/// A picture of another size stretched onto exactly the size asked for (SDL_image rounds a
/// picture's size up; the resized root makes that a no-op, but an odd file may still differ).
SDL_Surface* Exactly(SDL_Surface* picture, int width, int height) {
    // Takes ownership of the picture: it is either returned as it is or freed below, even when the
    // new surface could not be made. The caller must use only the returned pointer, which may be
    // null.
    if (picture->w == width && picture->h == height) return picture;
    SDL_Surface* exact =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture->format->format);
    if (exact) {
        // Without blending, the scaled copy carries colour and alpha over unchanged; blending
        // would mix them with the empty target.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(picture, nullptr, exact, nullptr);
    }
    SDL_FreeSurface(picture);
    return exact;
}

}  // namespace

std::string SvgRaster::Sized(std::string_view svg, int width, int height) {
    const std::size_t root = FindRoot(svg);
    std::vector<Attribute> attributes;
    std::size_t end = 0;
    if (root == None || !ReadAttributes(svg, root + 4, attributes, end)) return std::string(svg);
    std::string_view oldWidth, oldHeight;
    bool hasViewBox = false;
    // Declarations and comments before the root are kept as written.
    std::string out(svg.substr(0, root));
    out.reserve(svg.size() + 128);
    out += "<svg";
    for (const Attribute& a : attributes) {
        if (a.Name == "width") oldWidth = Number(a.Value);
        if (a.Name == "height") oldHeight = Number(a.Value);
        // These three are written anew below; keeping the old ones would repeat attributes, which
        // XML forbids.
        if (a.Name == "width" || a.Name == "height" || a.Name == "preserveAspectRatio") continue;
        hasViewBox = hasViewBox || a.Name == "viewBox";
        out += ' ';
        out += a.Whole;
    }
    // Width "300px" and height "200" give the viewBox "0 0 300 200". Without one, the new size
    // would change only the canvas and leave the drawing at its old scale.
    if (!hasViewBox && !oldWidth.empty() && !oldHeight.empty()) {
        out += " viewBox=\"0 0 ";
        out += oldWidth;
        out += ' ';
        out += oldHeight;
        out += '"';
    }
    // Turning the aspect ratio off lets each axis scale on its own, so a 300 x 200 drawing asked
    // for at 300 x 100 is squashed to fill it, not fitted inside with empty sides.
    out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" preserveAspectRatio=\"none\"";
    out += svg.substr(end);
    return out;
}

SDL_Surface* SvgRaster::Rasterise(std::string_view svg, int width, int height, std::uint32_t format,
                                  std::string& problem) {
    // SDL_image keeps the parsed drawing when it finds no size in it: such text goes no further.
    SvgInfo info;
    // Only the verdict matters here; the size read into info is not used.
    if (!SvgInfo::Read(svg, info, problem)) return nullptr;
    const std::string sized = Sized(svg, width, height);
    // SDL reads straight from this memory without copying it, so the string must live until the
    // source is closed.
    SDL_RWops* source = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SDL_Surface* picture = source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
    // IMG_LoadSizedSVG_RW leaves the source open, so it is closed here whether or not loading
    // worked.
    if (source) SDL_RWclose(source);
    if (picture) picture = Exactly(picture, width, height);
    if (picture && picture->format->format != format) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, format, 0);
        // The conversion makes a new surface, so the old one is freed even if the conversion
        // failed.
        SDL_FreeSurface(picture);
        picture = converted;
    }
    // One check covers every step above, since each failure leaves the picture null. IMG_GetError
    // is SDL's own error text, so it covers plain SDL calls too.
    if (!picture) problem = IMG_GetError();
    return picture;
}

}  // namespace engine
