#include "engine/Canvas.h"

#include <GLES/gl.h>

#include <algorithm>
#include <array>

#include "engine/CanvasRecorder.h"
#include "engine/DrawChoice.h"
#include "platform/DeviceFacts.h"

namespace {

// One quad's triangle strip: bottom-left, bottom-right, top-left, top-right. Reused by
// every draw, so that drawing allocates nothing.
GLfloat g_quadPositions[8];
GLfloat g_quadTexCoords[8];

GLint g_savedBlendSource = GL_SRC_ALPHA;
GLint g_savedBlendDestination = GL_ONE_MINUS_SRC_ALPHA;

// The colour and blend factors that the calls here have set, as GL holds them: each draw is
// recorded with them without asking GL.
GLfloat g_color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
GLint g_blendSource = GL_SRC_ALPHA;
GLint g_blendDestination = GL_ONE_MINUS_SRC_ALPHA;

// Where the canvas lands in the bound framebuffer; empty: all of it.
CanvasTarget g_target;

CanvasRecorder g_recorder;

void SetColor(const float* rgba) {
  std::copy(rgba, rgba + 4, g_color);
  glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void SetBlend(GLint source, GLint destination) {
  g_blendSource = source;
  g_blendDestination = destination;
  glBlendFunc(static_cast<GLenum>(source), static_cast<GLenum>(destination));
}

void SetQuadPositions(float x, float y, float w, float h) {
  const float right = x + w;
  const float top = y + h;
  const GLfloat positions[8] = {x, y, right, y, x, top, right, top};
  for (int i = 0; i < 8; ++i) {
    g_quadPositions[i] = positions[i];
  }
  glVertexPointer(2, GL_FLOAT, 0, g_quadPositions);
}

// One textured quad as it is drawn: enough to draw any share of it again, later in the
// frame and under another model-view.
struct QuadDraw {
  CanvasDraw drawn;
  QuadOnScreen screen;
  DrawChoice choice;
};

// Where a quad in world units lands on the framebuffer under the model-view, the current
// projection and viewport.
QuadOnScreen OnScreen(float x, float y, float w, float h, const GLfloat* modelView,
                      float texelsWide, float texelsHigh) {
  GLfloat projection[16];
  GLint viewport[4];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Column-major 4 x 4 matrices; the canvas's are affine in the plane.
  const auto apply = [](const GLfloat* m, float px, float py, float& outX, float& outY) {
    outX = m[0] * px + m[4] * py + m[12];
    outY = m[1] * px + m[5] * py + m[13];
  };
  float eyeX0 = 0, eyeY0 = 0, eyeX1 = 0, eyeY1 = 0, clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  apply(modelView, x, y, eyeX0, eyeY0);
  apply(modelView, x + w, y + h, eyeX1, eyeY1);
  apply(projection, eyeX0, eyeY0, clipX0, clipY0);
  apply(projection, eyeX1, eyeY1, clipX1, clipY1);
  const auto toPixelsX = [&](float clip) {
    return static_cast<float>(viewport[0]) + (clip + 1.0f) * 0.5f * static_cast<float>(viewport[2]);
  };
  const auto toPixelsY = [&](float clip) {
    return static_cast<float>(viewport[1]) + (clip + 1.0f) * 0.5f * static_cast<float>(viewport[3]);
  };
  const bool planeOnly = modelView[4] == 0 && modelView[1] == 0 && projection[4] == 0 &&
                         projection[1] == 0 && modelView[3] == 0 && modelView[7] == 0 &&
                         projection[3] == 0 && projection[7] == 0;
  QuadOnScreen quad;
  quad.x = {toPixelsX(clipX0), toPixelsX(clipX1), texelsWide};
  quad.y = {toPixelsY(clipY0), toPixelsY(clipY1), texelsHigh};
  quad.upright = planeOnly && quad.x.high > quad.x.low && quad.y.high > quad.y.low;
  return quad;
}

QuadDraw Describe(const CanvasDraw& drawn) {
  QuadDraw draw;
  draw.drawn = drawn;
  const TexturePart& part = drawn.part;
  draw.screen = OnScreen(drawn.x, drawn.y, drawn.w, drawn.h, drawn.modelView, part.texelsWide,
                         part.texelsHigh);
  draw.choice = ChooseDraw(draw.screen, part.opaque, part.openSides, g_color[3]);
  return draw;
}

// Draws a share of the quad, in the current model-view and colour.
void Emit(const QuadDraw& draw, const PartShare& share) {
  const CanvasDraw& drawn = draw.drawn;
  const TexturePart& part = drawn.part;
  glBindTexture(GL_TEXTURE_2D, part.texture);
  const GLint filter = draw.choice.nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Shares of 0 and 1 give the quad's own corners exactly.
  SetQuadPositions(drawn.x + drawn.w * share.left, drawn.y + drawn.h * (1.0f - share.bottom),
                   drawn.w * (share.right - share.left), drawn.h * (share.bottom - share.top));
  const float u0 = part.u0 + (part.u1 - part.u0) * share.left;
  const float u1 = part.u0 + (part.u1 - part.u0) * share.right;
  const float v0 = part.v0 + (part.v1 - part.v0) * share.top;
  const float v1 = part.v0 + (part.v1 - part.v0) * share.bottom;
  const GLfloat texCoords[8] = {u0, v1, u1, v1, u0, v0, u1, v0};
  for (int i = 0; i < 8; ++i) {
    g_quadTexCoords[i] = texCoords[i];
  }
  glTexCoordPointer(2, GL_FLOAT, 0, g_quadTexCoords);
  if (!draw.choice.blend) {
    glDisable(GL_BLEND);
  }
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  if (!draw.choice.blend) {
    glEnable(GL_BLEND);
  }
}

constexpr PartShare kWholePart{0.0f, 0.0f, 1.0f, 1.0f};

// The share of the quad over a rectangle of its pixels.
PartShare ShareOver(const QuadOnScreen& screen, const PixelRect& pixels) {
  const float width = screen.x.high - screen.x.low;
  const float height = screen.y.high - screen.y.low;
  return {(static_cast<float>(pixels.left) - screen.x.low) / width,
          (screen.y.high - static_cast<float>(pixels.top)) / height,
          (static_cast<float>(pixels.right) - screen.x.low) / width,
          (screen.y.high - static_cast<float>(pixels.bottom)) / height};
}

bool IsWhite(const GLfloat* colour) {
  return colour[0] == 1.0f && colour[1] == 1.0f && colour[2] == 1.0f && colour[3] == 1.0f;
}

bool SamePart(const TexturePart& a, const TexturePart& b) {
  return a.texture == b.texture && a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1;
}

bool SameSpot(const QuadOnScreen& a, const QuadOnScreen& b) {
  return a.upright == b.upright && a.x.low == b.x.low && a.x.high == b.x.high &&
         a.y.low == b.y.low && a.y.high == b.y.high;
}

// Leaves out of an opaque quad what an opaque picture drawn later in the frame paints over,
// such as the background under the board. Which quad hides what is learnt in one frame and
// used in the next; until the quad above has been drawn, the left-out pixels are owed, and
// they are drawn after all before anything else touches them or at the frame's end. So a
// frame that does not draw what was expected looks as it would have without this.
class HiddenArea {
 public:
  void BeginFrame() {
    m_expected = m_learnt;
    m_learnt = {};
    m_lastOpaque = {};
    m_betweenCount = 0;
    m_owed = false;
  }

  // Pays what is owed; draws outside a frame then expect no cover.
  void EndFrame() {
    PayOwed();
    m_expected = {};
  }

  // Draws the left-out pixels now, if any are owed.
  void PayOwed() {
    if (!m_owed) {
      return;
    }
    m_owed = false;
    const QuadDraw& below = m_expected.below;
    glPushMatrix();
    glLoadMatrixf(below.drawn.modelView);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    Emit(below, ShareOver(below.screen, m_expected.hidden));
    glColor4f(g_color[0], g_color[1], g_color[2], g_color[3]);
    glPopMatrix();
  }

  // Before an untextured draw whose bounds are these (or unknown: not upright).
  void BeforeFill(const QuadOnScreen& screen) {
    if (m_owed && (!screen.upright || Overlaps(m_expected.hidden, screen))) {
      PayOwed();
    }
    NoteBetween(screen);
  }

  void Draw(const QuadDraw& draw) {
    if (m_owed && IsExpectedAbove(draw)) {
      m_owed = false;
    } else if (m_owed && (!draw.screen.upright || Overlaps(m_expected.hidden, draw.screen))) {
      PayOwed();
    }
    if (!m_owed && m_expected.found && SamePart(draw.drawn.part, m_expected.below.drawn.part) &&
        SameSpot(draw.screen, m_expected.below.screen) && IsOpaqueWhite(draw)) {
      EmitAround(draw, m_expected.hidden);
      m_expected.below = draw;
      m_owed = true;
    } else {
      Emit(draw, kWholePart);
    }
    Learn(draw);
  }

 private:
  struct Cover {
    bool found = false;
    QuadDraw below;  // drawn opaque, white
    TexturePart above;
    QuadOnScreen aboveScreen;
    PixelRect hidden;  // of below, under above's opaque share
  };

  static bool IsOpaqueWhite(const QuadDraw& draw) {
    return !draw.choice.blend && draw.screen.upright && IsWhite(g_color);
  }

  static PixelRect Covered(const QuadDraw& draw) {
    if (g_color[3] < 1.0f) {
      return {};
    }
    return CoveredPixels(draw.screen, draw.drawn.part.opaqueShare, draw.choice.nearest);
  }

  bool IsExpectedAbove(const QuadDraw& draw) const {
    const PixelRect covered = Covered(draw);
    return SamePart(draw.drawn.part, m_expected.above) &&
           SameSpot(draw.screen, m_expected.aboveScreen) && covered == m_expected.hidden;
  }

  static int Area(const PixelRect& pixels) {
    return pixels.Empty() ? 0 : (pixels.right - pixels.left) * (pixels.top - pixels.bottom);
  }

  // Whether the pixels are left alone by every draw since the last opaque one: only then
  // may they go undrawn under a cover, or the area would be paid every frame.
  bool UntouchedBetween(const PixelRect& pixels) const {
    if (m_betweenCount > kBetweenLimit) {
      return false;
    }
    for (int i = 0; i < m_betweenCount; ++i) {
      if (!m_between[i].upright || Overlaps(pixels, m_between[i])) {
        return false;
      }
    }
    return true;
  }

  void NoteBetween(const QuadOnScreen& screen) {
    if (m_betweenCount < kBetweenLimit) {
      m_between[m_betweenCount] = screen;
    }
    m_betweenCount = std::min(m_betweenCount + 1, kBetweenLimit + 1);
  }

  // Keeps the largest area of an opaque quad that a later quad of the frame covers.
  void Learn(const QuadDraw& draw) {
    if (m_lastOpaque.found) {
      const PixelRect covered = Covered(draw);
      const QuadOnScreen& below = m_lastOpaque.below.screen;
      if (Area(covered) > Area(m_learnt.hidden) &&
          static_cast<float>(covered.left) >= below.x.low &&
          static_cast<float>(covered.right) <= below.x.high &&
          static_cast<float>(covered.bottom) >= below.y.low &&
          static_cast<float>(covered.top) <= below.y.high && UntouchedBetween(covered)) {
        m_learnt = {true, m_lastOpaque.below, draw.drawn.part, draw.screen, covered};
      }
    }
    if (IsOpaqueWhite(draw)) {
      m_lastOpaque.found = true;
      m_lastOpaque.below = draw;
      m_betweenCount = 0;
    } else {
      NoteBetween(draw.screen);
    }
  }

  // The quad without the pixels: the strips below, above, left and right of them.
  static void EmitAround(const QuadDraw& draw, const PixelRect& pixels) {
    const PartShare hole = ShareOver(draw.screen, pixels);
    for (const PartShare& strip :
         {PartShare{0.0f, hole.bottom, 1.0f, 1.0f}, PartShare{0.0f, 0.0f, 1.0f, hole.top},
          PartShare{0.0f, hole.top, hole.left, hole.bottom},
          PartShare{hole.right, hole.top, 1.0f, hole.bottom}}) {
      if (strip.right > strip.left && strip.bottom > strip.top) {
        Emit(draw, strip);
      }
    }
  }

  static constexpr int kBetweenLimit = 64;

  Cover m_expected;
  Cover m_learnt;
  Cover m_lastOpaque;  // only found and below are used
  // The draws since the last opaque one, where they land; past the limit, not kept.
  std::array<QuadOnScreen, kBetweenLimit> m_between{};
  int m_betweenCount = 0;
  bool m_owed = false;
};

HiddenArea g_hiddenArea;

// Puts one draw on the picture with the colour, blend and model-view that GL holds now.
void Paint(const CanvasDraw& draw, const float* fanPoints) {
  switch (draw.shape) {
    case CanvasDraw::kTexturedQuad:
      g_hiddenArea.Draw(Describe(draw));
      return;
    case CanvasDraw::kFilledQuad:
    case CanvasDraw::kFilledFan:
      // A fan's bounds are not worked out: it counts as touching everything.
      g_hiddenArea.BeforeFill(draw.shape == CanvasDraw::kFilledQuad
                                  ? OnScreen(draw.x, draw.y, draw.w, draw.h, draw.modelView, 0, 0)
                                  : QuadOnScreen{});
      glDisable(GL_TEXTURE_2D);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      if (draw.shape == CanvasDraw::kFilledQuad) {
        SetQuadPositions(draw.x, draw.y, draw.w, draw.h);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      } else {
        glVertexPointer(2, GL_FLOAT, 0, fanPoints);
        glDrawArrays(GL_TRIANGLE_FAN, 0, draw.fanPoints);
      }
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glEnable(GL_TEXTURE_2D);
      return;
  }
}

// The frame differs from the last one from here on: clears and draws what the frame has
// recorded so far, each draw in its own state, then puts back the state that the screens set.
void DrawRecordSoFar() {
  GLfloat matrix[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  GLfloat color[4];
  std::copy(g_color, g_color + 4, color);
  const GLint blendSource = g_blendSource;
  const GLint blendDestination = g_blendDestination;
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  g_hiddenArea.BeginFrame();
  const CanvasFrameRecord& record = g_recorder.Current();
  for (const CanvasDraw& draw : record.draws) {
    glLoadMatrixf(draw.modelView);
    SetColor(draw.color);
    SetBlend(draw.blendSource, draw.blendDestination);
    Paint(draw, record.fanPoints.data() + draw.fanFirst);
  }
  glLoadMatrixf(matrix);
  SetColor(color);
  SetBlend(blendSource, blendDestination);
}

void Take(CanvasRecorder::Step step) {
  if (step == CanvasRecorder::Step::kDrawRecord) {
    DrawRecordSoFar();
  }
}

// Inside a frame the draw is recorded and drawn once the frame is known to differ; outside
// one it is drawn at once, and the frame after it is drawn whole.
void Submit(CanvasDraw& draw, const float* fanPoints) {
  glGetFloatv(GL_MODELVIEW_MATRIX, draw.modelView);
  if (!g_recorder.Recording()) {
    Paint(draw, fanPoints);
    g_recorder.ForceWholeFrame();
    return;
  }
  std::copy(g_color, g_color + 4, draw.color);
  draw.blendSource = g_blendSource;
  draw.blendDestination = g_blendDestination;
  const CanvasRecorder::Step step = g_recorder.Record(draw, fanPoints);
  if (step == CanvasRecorder::Step::kDrawThis) {
    Paint(draw, fanPoints);
  } else {
    Take(step);
  }
}

CanvasDraw RectDraw(CanvasDraw::Shape shape, float x, float y, float w, float h) {
  CanvasDraw draw;
  draw.shape = shape;
  draw.x = x;
  draw.y = y;
  draw.w = w;
  draw.h = h;
  return draw;
}

}  // namespace

void InitGLState() {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  SetBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  SetColor(kWhite);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  // A new context holds no picture of an earlier frame.
  g_recorder.ForceWholeFrame();
}

void SetCanvasTarget(int x, int y, int width, int height) {
  g_target = CanvasTarget{x, y, width, height};
}

namespace {

CanvasTarget CurrentTarget() {
  return g_target.width > 0 && g_target.height > 0
             ? g_target
             : CanvasTarget{0, 0, g_framebufferWidth, g_framebufferHeight};
}

void SetUpWorld(const CanvasTarget& target) {
  glViewport(target.x, target.y, target.width, target.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The height works out as 20 x 1.33333 for every framebuffer, within float rounding. It
  // is short of the canvas's 1024 pixels by a quarter of a hundredth of a pixel at the top:
  // small enough for a picture at its own size to count as on whole pixels (DrawChoice.cpp),
  // while an exact height would move every linearly filtered edge by as much.
  const float width = static_cast<float>(g_framebufferWidth);
  const float height = static_cast<float>(g_framebufferHeight);
  const float top = ((width * 1.33333f / height) * 20.0f * height) / width;
  glOrthof(0.0f, kWorldWidth, 0.0f, top, -1.0f, 1.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

}  // namespace

void BeginCanvasFrame() {
  FinishCanvasFrame();
  const CanvasTarget target = CurrentTarget();
  SetUpWorld(target);
  Take(g_recorder.Begin(target));
}

bool FinishCanvasFrame() {
  if (!g_recorder.Recording()) {
    return false;
  }
  Take(g_recorder.Finish());
  if (g_recorder.Drawn()) {
    g_hiddenArea.EndFrame();
  }
  return g_recorder.Drawn();
}

bool RepaintLastCanvasFrame() {
  if (!g_recorder.CanRepaint()) {
    return false;
  }
  SetUpWorld(CurrentTarget());
  DrawRecordSoFar();
  g_hiddenArea.EndFrame();
  return true;
}

void ForceWholeCanvasFrame() {
  g_recorder.ForceWholeFrame();
}

namespace {

void TexturesChanged() {
  Take(g_recorder.TexturesChanged());
  // The texture about to go may be the one whose covered area is still owed.
  if (g_recorder.Recording() && g_recorder.Drawn()) {
    g_hiddenArea.PayOwed();
  }
}

}  // namespace

unsigned NewCanvasTexture() {
  TexturesChanged();
  GLuint texture = 0;
  glGenTextures(1, &texture);
  return texture;
}

void DeleteCanvasTexture(unsigned& texture) {
  if (texture == 0) {
    return;
  }
  TexturesChanged();
  glDeleteTextures(1, &texture);
  texture = 0;
}

void SetDrawColor(float r, float g, float b, float a) {
  glGetIntegerv(GL_BLEND_SRC, &g_savedBlendSource);
  glGetIntegerv(GL_BLEND_DST, &g_savedBlendDestination);
  SetBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const float color[4] = {r, g, b, a};
  SetColor(color);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void ResetDrawColor() {
  constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  SetColor(kWhite);
  SetBlend(g_savedBlendSource, g_savedBlendDestination);
}

void FillRect(float x, float y, float w, float h) {
  CanvasDraw draw = RectDraw(CanvasDraw::kFilledQuad, x, y, w, h);
  Submit(draw, nullptr);
}

void FillTriangleFan(const float* positions, int vertices) {
  CanvasDraw draw;
  draw.shape = CanvasDraw::kFilledFan;
  draw.fanPoints = vertices;
  Submit(draw, positions);
}

void DrawTexturedQuad(const TexturePart& part, float x, float y, float w, float h) {
  CanvasDraw draw = RectDraw(CanvasDraw::kTexturedQuad, x, y, w, h);
  draw.part = part;
  Submit(draw, nullptr);
}
