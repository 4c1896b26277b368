#pragma once
#include <string>

#include "resources/colour.h"

namespace engine {
struct Texture;
}

namespace resources {

class TAsphyreImages;

// The blend kinds every drawing call takes; other values leave the engine's modes as they are.
enum BlendKind : int { blend_normal = 1, blend_additive = 2, blend_silhouette = 3 };

void ApplyBlendKind(int kind, TColour colour);

// All helpers draw from images_current by name. A positive angle turns the picture
// counter-clockwise. A name that is not in the library draws nothing (reported once).
void DrawImage(const std::string& name, TColour colour, int kind, float x, float y);
void DrawImageRect(const std::string& name, TColour colour, int kind, float x1, float y1, float x2,
                   float y2);
void DrawImageEx(const std::string& name, TColour colour, int kind, float cx, float cy, float angle,
                 float sx, float sy);
// Upright, centred on (cx, cy), at one scale both ways: how most pictures of a puzzle are drawn.
void DrawImageCentred(const std::string& name, TColour colour, int kind, float cx, float cy,
                      float scale = 1);
void DrawImageGrey(const std::string& name, TColour colour, int kind, float cx, float cy,
                   float angle, float sx, float sy);
void DrawImageQuad(const std::string& name, TColour colour, int kind, float x, float y, float dx1,
                   float dy1, float dx2, float dy2, float dx3, float dy3, float dx4, float dy4);
void DrawImagePart(const std::string& name, float sx, float sy, float x, float y, float pw,
                   float ph, TColour colour, int kind);
void DrawImagePartEx(const std::string& name, float sx, float sy, float cx, float cy, float pw,
                     float ph, float angle, TColour colour, int kind);
void DrawImageStrip(const std::string& name, float& counter, TColour colour, float cx, float cy,
                    float speed, float angle, float sx, float sy, int kind);
void DrawOldFilm(const std::string& name, int amount, float cx, float cy, float angle);
// Starts making the picture's turned copy at `angle` (as DrawImageEx turns it) on a worker
// thread, for a coming frame that draws it so.
void TurnImageAhead(const std::string& name, float angle);
int ImageWidth(const std::string& name);
int ImageHeight(const std::string& name);
// The picture's pixel (x, y), counted in whole pixels from its top-left corner, as ARGB; 0
// outside the picture or when it is missing.
TColour ImagePixel(const std::string& name, int x, int y);
// Whether that pixel is not fully transparent.
bool ImageOpaqueAt(const std::string& name, int x, int y);

// The texture of a named picture, or nullptr; a name the library lacks is reported once to
// the log and the missing-asset list.
engine::Texture* ImageTexture(TAsphyreImages& library, const std::string& name);
// A texture with the geometry of DrawImageEx.
void DrawTextureEx(const engine::Texture* texture, TColour colour, int kind, float cx, float cy,
                   float angle, float sx, float sy);
// The frame of a strip of `frames` frames that a counter shows: the counter rounded, modulo
// the frame count with the sign of the counter.
int StripFrame(float counter, int frames);
// A rectangle of one colour over the whole screen, normal blending; alpha 0 to 255.
void fill_screen(unsigned rgb, float alpha);

}  // namespace resources
