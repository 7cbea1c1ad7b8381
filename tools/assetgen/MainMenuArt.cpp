/*
 * Writes the main menu's art: its background, a faint knight, the logo, the Play buttons, and the
 * info and links panels with their round buttons. Full-screen layers are drawn on NewScreenLayer
 * canvases and written as sprites. Widget pictures go through WriteWidgetPicture, which draws on a
 * 400 by 600 scratch canvas and passes it to WritePicture. Round buttons are built in layers:
 * WriteRoundPicture draws the face and calls back for the symbol in the state's colour, and
 * WriteLinkPicture adds a coloured disc under its own symbol. One Typesetter, made from the font
 * folder, serves every step.
 */
#include <functional>
#include <string>

#include "Backgrounds.h"
#include "ButtonSprites.h"
#include "DesignCanvas.h"
#include "Icons.h"
#include "Look.h"
#include "Mask.h"
#include "ScreenArt.h"
#include "Shapes.h"
#include "SpriteFolder.h"

namespace assetgen {
namespace {

constexpr float kRoundButton = 42.0f;  // radius of the panels' round buttons

// A large faint knight behind the menu.
void WriteKnightBackdrop(const ArtContext& context, Typesetter& typesetter) {
  Canvas backdrop = NewScreenLayer();
  // The chess knight character in the sans face at 420 pixels to the em; only its mask is used.
  const RenderedText knight = typesetter.Render(Typeface::Sans, "\u265E", 420.0f);
  const PixelRect ink = knight.mask.ContentBounds();
  const PointF centre = ScreenPoint(384.0f, 610.0f);
  // Centres the ink's bounds, not the em box, on the screen point; integer halving rounds that
  // centre down by up to half a pixel.
  const int left = static_cast<int>(centre.x) - (ink.x + ink.w / 2);
  const int top = static_cast<int>(centre.y) - (ink.y + ink.h / 2);
  // The gradient runs from 20% opacity at the ink's top to 4% at its bottom in canvas coordinates,
  // hence the top + ink.y terms.
  knight.mask.PaintOnto(
      backdrop, left, top,
      VerticalGradient(static_cast<float>(top + ink.y), Hex(0xFFD690, 0.2f),
                       static_cast<float>(top + ink.y + ink.h), Hex(0xFFD690, 0.04f)));
  WriteSprite(context.out, "data/Menu/Main/Fon2", backdrop);
}

// The game's name with a gilt rule beneath it; the mode screen shows it too.
void WriteLogo(const ArtContext& context, Typesetter& typesetter) {
  Canvas logo = NewScreenLayer();
  const RectF letters = ScreenBox(384.0f, 892.0f, 360.0f, 100.0f);
  DrawTextCentred(logo, typesetter, GoldTitle(140.0f, letters), "Chess", letters.Centre());
  // The rule sits 80 units below the letters' centre: two gilt strokes 174 long, with a 32-wide
  // gap for a diamond reaching 9 each way.
  const PointF middle = ScreenPoint(384.0f, 812.0f);
  // One gradient over the rule's 16-unit band gilds the strokes and the diamond alike.
  const Paint gilt = VerticalGradient(middle.y - 8.0f, kGold, middle.y + 8.0f, kDeepGold);
  StrokeSegment(logo, {middle.x - 190.0f, middle.y}, {middle.x - 16.0f, middle.y}, 3.0f, gilt);
  StrokeSegment(logo, {middle.x + 16.0f, middle.y}, {middle.x + 190.0f, middle.y}, 3.0f, gilt);
  FillPolygon(logo,
              {{middle.x, middle.y - 9.0f},
               {middle.x + 9.0f, middle.y},
               {middle.x, middle.y + 9.0f},
               {middle.x - 9.0f, middle.y}},
              gilt);
  WriteSprite(context.out, "data/Menu/Main/Logo", logo);
}

// Pictures the widgets place themselves: drawn on a scratch canvas and cropped.
void WriteWidgetPicture(const ArtContext& context, const std::string& relative,
                        const std::function<void(Canvas&)>& draw) {
  // The widgets here are all drawn around (200, 300), the middle of this canvas, and the picture
  // is cropped when written.
  Canvas picture(400, 600);
  draw(picture);
  WritePicture(context.out, relative, picture);
}

void WriteRoundPicture(const ArtContext& context, const std::string& relative, ButtonState state,
                       const std::function<void(Canvas&, PointF, Color)>& symbol) {
  WriteWidgetPicture(context, relative, [&](Canvas& canvas) {
    const PointF centre{200.0f, 300.0f};
    DrawRoundButton(canvas, centre, kRoundButton, state);
    // Repeats SinkOf's 2-pixel drop so that the symbol moves with the pressed face.
    const float sink = state == ButtonState::Pressed ? 2.0f : 0.0f;
    symbol(canvas, PointF{centre.x, centre.y + sink}, SymbolColour(state));
  });
}

// A round button with a coloured disc, as the links to the maker's pages have.
void WriteLinkPicture(const ArtContext& context, const std::string& relative, bool pressed,
                      Color disc, const std::function<void(Canvas&, PointF)>& symbol) {
  const ButtonState state = pressed ? ButtonState::Pressed : ButtonState::Normal;
  // The state's symbol colour is ignored; link symbols choose their own.
  WriteRoundPicture(context, relative, state, [&](Canvas& canvas, PointF centre, Color) {
    // The disc spans 1.2 to 0.85 of its colour when up and 0.75 to 0.6 when pressed, so it seems
    // to sink with the face.
    const Color top = pressed ? Brightened(disc, 0.75f) : Brightened(disc, 1.2f);
    const Color bottom = pressed ? Brightened(disc, 0.6f) : Brightened(disc, 0.85f);
    // Radius 34 leaves an 8-pixel ring of the wooden face round the disc.
    FillCircle(canvas, centre, kRoundButton - 8.0f,
               VerticalGradient(centre.y - kRoundButton, top, centre.y + kRoundButton, bottom));
    symbol(canvas, centre);
  });
}

// A panel that folds up from its base line: rounded at the top, as high as its children need.
void WritePanelBackground(const ArtContext& context, const std::string& relative, float height) {
  WriteWidgetPicture(context, relative, [&](Canvas& canvas) {
    // Only the height varies: 422 for the links panel, with three page buttons under its header,
    // against 196 for the info panel, with one switch under its header.
    const RectF panel{140.0f, 20.0f, 112.0f, height};
    // A 3-pixel gold frame round nearly opaque dark wood; the inner radius is 3 smaller so the
    // frame stays even.
    FillRoundedRect(canvas, panel, 24.0f,
                    VerticalGradient(panel.y, kGold, panel.Bottom(), kDeepGold));
    const RectF inner{panel.x + 3.0f, panel.y + 3.0f, panel.w - 6.0f, panel.h - 6.0f};
    FillRoundedRect(
        canvas, inner, 21.0f,
        VerticalGradient(inner.y, Hex(0x4B2B16, 0.95f), inner.Bottom(), Hex(0x2A160A, 0.95f)));
  });
}

void WriteLetterLink(const ArtContext& context, Typesetter& typesetter, const std::string& base,
                     Color disc, const char* letter) {
  // The up picture is written as base.png and the pressed one as baseA.png.
  for (bool pressed : {false, true}) {
    WriteLinkPicture(context, base + (pressed ? "A.png" : ".png"), pressed, disc,
                     [&](Canvas& canvas, PointF centre) {
                       // The letter is white and heavily emboldened on the disc in both states.
                       TextStyle style;
                       style.typeface = Typeface::Serif;
                       style.size = 50.0f;
                       style.fill = Hex(0xFFFFFF);
                       style.embolden = 1.0f;
                       DrawTextCentred(canvas, typesetter, style, letter, centre);
                     });
  }
}

void WritePlayButtons(const ArtContext& context, Typesetter& typesetter) {
  // The mode and parameters screens' Play sprite, below their content.
  WriteButtonSprite(context.out, typesetter, "data/Menu/Main/Play", 384.0f, 230.0f, 300.0f, 96.0f,
                    "Play", 50.0f);
  // The main menu's Play button, a widget centred by the menu.
  for (ButtonState state : {ButtonState::Normal, ButtonState::Pressed}) {
    // Up and pressed pictures differ only in their state and in their names, Play.png and
    // PlayA.png.
    const std::string name = state == ButtonState::Normal ? "Play.png" : "PlayA.png";
    WriteWidgetPicture(context, "data/Menu/Main/Play/" + name, [&](Canvas& canvas) {
      // The explicit label size of 58 replaces DrawButton's default, which is capped at 34.
      DrawButton(canvas, typesetter, RectF{40.0f, 240.0f, 320.0f, 110.0f}, "Play", state, 58.0f);
    });
  }
}

// The information panel: its round "i" header and the sound switch.
void WriteInfoPanel(const ArtContext& context, Typesetter& typesetter) {
  WritePanelBackground(context, "data/Menu/Main/Info/FON.png", 196.0f);
  // The header's symbol is a large italic "i", thickened by 1.2 pixels and drawn in the state's
  // colour.
  const auto info = [&](Canvas& canvas, PointF centre, Color colour) {
    TextStyle style = InkTitle(60.0f);
    style.fill = colour;
    style.embolden = 1.2f;
    DrawTextCentred(canvas, typesetter, style, "i", centre);
  };
  // CHECK.png is the header at rest, and CHECK_sel.png is the same header pressed.
  WriteRoundPicture(context, "data/Menu/Main/Info/CHECK.png", ButtonState::Normal, info);
  WriteRoundPicture(context, "data/Menu/Main/Info/CHECK_sel.png", ButtonState::Pressed, info);
  WriteRoundPicture(context, "data/Menu/Main/Info/sound.png", ButtonState::Normal,
                    [](Canvas& canvas, PointF centre, Color colour) {
                      DrawSpeaker(canvas, centre, 52.0f, colour, true);
                    });
  // Sound off uses the Dimmed face with the crossed speaker, so its symbol takes Dimmed's pale
  // colour.
  WriteRoundPicture(context, "data/Menu/Main/Info/soundA.png", ButtonState::Dimmed,
                    [](Canvas& canvas, PointF centre, Color colour) {
                      DrawSpeaker(canvas, centre, 52.0f, colour, false);
                    });
}

// The links panel: its arrow header and the three page buttons.
void WriteLinksPanel(const ArtContext& context, Typesetter& typesetter) {
  WritePanelBackground(context, "data/Menu/Main/Strelka/FON.png", 422.0f);
  struct Header {
    const char* name;
    ButtonState state;
    bool up;
  };
  // Open (checked) shows a chevron that folds the panel down; closed, one that opens it.
  const Header headers[] = {
      {"CHECK.png", ButtonState::Normal, false},
      {"CHECKa.png", ButtonState::Normal, true},
      {"CHECK_SEL_ON.png", ButtonState::Pressed, false},
      {"CHECK_SEL_OFF.png", ButtonState::Pressed, true},
  };
  // Each header's up flag picks the chevron's direction; Normal and Pressed pair with each
  // direction to give the four header pictures.
  for (const Header& header : headers) {
    WriteRoundPicture(context, std::string("data/Menu/Main/Strelka/") + header.name, header.state,
                      [&](Canvas& canvas, PointF centre, Color colour) {
                        DrawChevron(canvas, centre, 44.0f, colour, header.up);
                      });
  }
  // Each link is a white letter on its own coloured disc; the free-apps link below uses the tiles
  // symbol instead.
  WriteLetterLink(context, typesetter, "data/Menu/Main/Strelka/fb", Hex(0x3B5A9A), "f");
  WriteLetterLink(context, typesetter, "data/Menu/Main/Strelka/tviter", Hex(0x2E9BD6), "t");
  for (bool pressed : {false, true}) {
    WriteLinkPicture(
        context, std::string("data/Menu/Main/Strelka/free") + (pressed ? "A.png" : ".png"), pressed,
        Hex(0x3E8E4A),
        [](Canvas& canvas, PointF centre) { DrawTiles(canvas, centre, 40.0f, Hex(0xFFFFFF)); });
  }
}

}  // namespace

void WriteMainMenuArt(const ArtContext& context) {
  Typesetter typesetter(context.fontDir);
  // The background comes first, and every later step writes its own files, all using this one
  // Typesetter.
  WriteSprite(context.out, "data/Menu/Main/Fon", MenuBackground());
  WriteKnightBackdrop(context, typesetter);
  WriteLogo(context, typesetter);
  WritePlayButtons(context, typesetter);
  WriteInfoPanel(context, typesetter);
  WriteLinksPanel(context, typesetter);
}

}  // namespace assetgen
