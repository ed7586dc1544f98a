/*
 * Draws filled rectangles, sprites and text in window pixels through one SDL renderer, under a
 * stack of nested clip rectangles. Begin has to run before a frame's draws, because the sprite
 * path reads the output size and pixels per unit it stores. A sprite goes down the first route
 * that accepts it: a copy already stretched to size, a plain or turned copy, and last two
 * triangles. Clips are intersected as they are pushed, so the innermost stored one alone decides
 * what shows.
 */
#include "engine/render/SdlDraw2D.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SdlWorldCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteTextures.h"
#include "engine/render/TextCache.h"

namespace engine {

SdlDraw2D::SdlDraw2D(SDL_Renderer* renderer_, SpriteTextures& textures_, TextCache& text_)
    : renderer(renderer_), textures(textures_), text(text_), stretched(renderer_) {}

void SdlDraw2D::Begin(int w, int h, float ppu) {
    width = w;
    height = h;
    pixelsPerUnit = ppu;
    depth = 0;
    // Zeroing depth leaves SDL's own clip in place, so it is lifted here too; otherwise a clip
    // left over from the previous frame would cut this one.
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Every draw has to ask this first: for an empty clip ApplyClip turns SDL's clipping off, so a
// draw that skipped the question would show in full.
bool SdlDraw2D::ClippedAway() const {
    if (depth == 0) return false;
    const SDL_Rect& top = clips[std::min(depth, MaxClipDepth) - 1];
    return top.w <= 0 || top.h <= 0;
}

void SdlDraw2D::FillRect(const PixelRect& rect, Color color) {
    if (color.a <= 0 || ClippedAway()) return;
    const SDL_Color c = SdlWorldCanvas::ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect box{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer, &box);
}

void SdlDraw2D::DrawSprite(const Sprite& sprite, const PixelRect& rect, float degrees, Vec2 pivot,
                           Color color, bool flipX, bool flipY, float fill) {
    fill = Clamp01(fill);
    if (color.a <= 0 || fill <= 0 || ClippedAway()) return;
    SDL_Texture* texture = textures.Get(sprite, pixelsPerUnit);
    if (!texture) return;
    // Only a whole, unturned, unmirrored picture can use the stretched copy. The pivot needs no
    // check, since it matters only when turning.
    if (degrees == 0 && fill >= 1 && !flipX && !flipY && DrawStretched(texture, rect, color))
        return;
    const Vec2 turnAbout{rect.x + pivot.x * rect.w, rect.y + pivot.y * rect.h};
    const float left = rect.x, right = rect.x + rect.w * fill, top = rect.y,
                bottom = rect.y + rect.h;
    const float r = degrees * Deg2Rad, c = std::cos(r), s = std::sin(r);
    // Counter-clockwise on screen is clockwise in y-down pixel space.
    auto place = [&](float x, float y) {
        // At 90 degrees c is 0 and s is 1, so a point 10 pixels right of the pivot lands 10 pixels
        // above it.
        const float dx = x - turnAbout.x, dy = y - turnAbout.y;
        return SDL_FPoint{turnAbout.x + dx * c + dy * s, turnAbout.y - dx * s + dy * c};
    };
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    // At least one texture column is kept, so a tiny fill still has a source. At fill 0.25 a
    // 100-pixel texture shows 25 columns: 0 to 24, or 75 to 99 when flipX is set, because the
    // mirrored picture begins at its right end.
    const int shown = std::max(1, static_cast<int>(std::lround(textureWidth * fill)));
    const SDL_Rect source{flipX ? textureWidth - shown : 0, 0, shown, textureHeight};
    // Mirroring is expressed by swapping corners; CopyRectangle works out the turn and flip from
    // their order.
    const float pictureLeft = flipX ? right : left, pictureRight = flipX ? left : right;
    const float pictureBottom = flipY ? top : bottom, pictureTop = flipY ? bottom : top;
    const SDL_FPoint corners[4] = {place(pictureLeft, pictureBottom),
                                   place(pictureRight, pictureBottom),
                                   place(pictureRight, pictureTop), place(pictureLeft, pictureTop)};
    if (SdlWorldCanvas::CopyRectangle(renderer, texture, corners, SdlWorldCanvas::ToSdl(color),
                                      &source))
        return;
    // Reached only when CopyRectangle finds that the corners form no rectangle. The texture
    // coordinates repeat the cut made above: with flipX and fill 0.25, u runs from 1 to 0.75.
    float u0 = 0, u1 = fill, v0 = 0, v1 = 1;
    if (flipX) u0 = 1, u1 = 1 - fill;
    if (flipY) std::swap(v0, v1);
    const SDL_Color tint = SdlWorldCanvas::ToSdl(color);
    SDL_Vertex quad[4] = {{place(left, top), tint, {u0, v0}},
                          {place(right, top), tint, {u1, v0}},
                          {place(right, bottom), tint, {u1, v1}},
                          {place(left, bottom), tint, {u0, v1}}};
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, quad, 4, order, 6);
}

bool SdlDraw2D::DrawStretched(SDL_Texture* texture, const PixelRect& rect, Color color) {
    const int w = static_cast<int>(std::lround(rect.w)), h = static_cast<int>(std::lround(rect.h));
    if (std::fabs(rect.w - static_cast<float>(w)) > 0.01f ||
        std::fabs(rect.h - static_cast<float>(h)) > 0.01f)
        return false;  // a size between pixels is left to the plain stretch
    // Pictures covering less than the LeastCover share of the output are not worth a kept copy and
    // go back to DrawSprite's other routes.
    if (static_cast<double>(w) * h < StretchedPictures::LeastCover * width * height) return false;
    int tw = 0, th = 0;
    // A texture already at the wanted size needs no stretched copy.
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || (tw == w && th == h))
        return false;
    SDL_Texture* picture = stretched.Get(texture, w, h);
    if (!picture) return false;
    const SDL_Color c = SdlWorldCanvas::ToSdl(color);
    SDL_SetTextureColorMod(picture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(picture, c.a);
    const SDL_FRect box{rect.x, rect.y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer, picture, nullptr, &box);
    return true;
}

void SdlDraw2D::DrawText(std::string_view str, const PixelRect& rect, float pixelSize, Color color,
                         TextAlign align) {
    if (color.a <= 0 || ClippedAway()) return;
    const TextCache::Entry entry = text.Get(str, pixelSize);
    if (!entry.Texture) return;
    // The entry is made for SizeFor(pixelSize), which may differ from the size asked for. If that
    // were 20 for a request of 19, the scale would be 0.95 and a 100-pixel entry would be drawn 95
    // wide.
    const float scale = pixelSize / static_cast<float>(TextCache::SizeFor(pixelSize));
    const float w = entry.Width * scale, h = entry.Height * scale;
    float x = rect.x;
    // Text wider than the rect is neither shrunk nor wrapped: centred text spills over both sides,
    // right-aligned text over the left.
    if (align == TextAlign::Center) x = rect.x + (rect.w - w) * 0.5f;
    if (align == TextAlign::Right) x = rect.x + rect.w - w;
    const SDL_FRect box{x, rect.y + (rect.h - h) * 0.5f, w, h};
    const SDL_Color c = SdlWorldCanvas::ToSdl(color);
    SDL_SetTextureColorMod(entry.Texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(entry.Texture, c.a);
    SDL_RenderCopyF(renderer, entry.Texture, nullptr, &box);
}

Vec2 SdlDraw2D::MeasureText(std::string_view str, float pixelSize) {
    // The same scale as in DrawText, so a layout built on this size matches what is drawn.
    const float scale = pixelSize / static_cast<float>(TextCache::SizeFor(pixelSize));
    return text.Measure(str, pixelSize) * scale;
}

void SdlDraw2D::PushClip(const PixelRect& rect) {
    SDL_Rect box{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                 static_cast<int>(std::ceil(rect.w)), static_cast<int>(std::ceil(rect.h))};
    box.w = std::max(box.w, 0);
    box.h = std::max(box.h, 0);
    if (depth > 0) {
        const SDL_Rect outer = clips[std::min(depth, MaxClipDepth) - 1];
        SDL_Rect inner{};
        // Without an overlap a zero-sized box is kept, so this clip and all those nested in it
        // count as clipped away.
        if (!SDL_IntersectRect(&outer, &box, &inner)) inner = {outer.x, outer.y, 0, 0};
        box = inner;
    }
    // Past MaxClipDepth the box is dropped but depth still counts, so pushes and pops stay paired.
    // A 33rd nested clip draws under the 32nd's box, and its pop returns to that same box.
    if (depth < MaxClipDepth) clips[depth] = box;
    ++depth;
    ApplyClip();
}

void SdlDraw2D::PopClip() {
    // A pop without a push is ignored, which keeps depth from going negative.
    if (depth == 0) return;
    --depth;
    ApplyClip();
}

void SdlDraw2D::ApplyClip() {
    if (depth == 0 || ClippedAway()) {
        SDL_RenderSetClipRect(renderer, nullptr);  // everything is skipped while clipped away
        return;
    }
    SDL_RenderSetClipRect(renderer, &clips[std::min(depth, MaxClipDepth) - 1]);
}

}  // namespace engine
