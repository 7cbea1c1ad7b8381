#include "engine/Canvas.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstddef>

#include "engine/CanvasRecorder.h"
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

void SetColor(float r, float g, float b, float a) {
  g_color[0] = r;
  g_color[1] = g;
  g_color[2] = b;
  g_color[3] = a;
  glColor4f(r, g, b, a);
}

void SetBlend(GLint source, GLint destination) {
  g_blendSource = source;
  g_blendDestination = destination;
  glBlendFunc(static_cast<GLenum>(source), static_cast<GLenum>(destination));
}

void SetQuadPositions(const float (&positions)[8]) {
  std::copy(positions, positions + 8, g_quadPositions);
  glVertexPointer(2, GL_FLOAT, 0, g_quadPositions);
}

// Puts one draw on the picture with the colour, blend and matrix that GL holds now.
void Paint(const CanvasDraw& draw, const float* fanPoints) {
  switch (draw.shape) {
    case CanvasDraw::kTexturedQuad:
      glBindTexture(GL_TEXTURE_2D, draw.texture);
      SetQuadPositions(draw.positions);
      std::copy(draw.texCoords, draw.texCoords + 8, g_quadTexCoords);
      glTexCoordPointer(2, GL_FLOAT, 0, g_quadTexCoords);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      return;
    case CanvasDraw::kFilledQuad:
    case CanvasDraw::kFilledFan:
      glDisable(GL_TEXTURE_2D);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      if (draw.shape == CanvasDraw::kFilledQuad) {
        SetQuadPositions(draw.positions);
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

void ClearPicture() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

// The frame differs from the last one from here on: clears and draws what the frame has
// recorded so far, each draw in its own state, then puts back the state that the screens set.
void DrawRecordSoFar() {
  GLfloat matrix[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  ClearPicture();
  const CanvasFrameRecord& record = g_recorder.Current();
  for (const CanvasDraw& draw : record.draws) {
    glLoadMatrixf(draw.modelView);
    glColor4f(draw.color[0], draw.color[1], draw.color[2], draw.color[3]);
    glBlendFunc(static_cast<GLenum>(draw.blendSource), static_cast<GLenum>(draw.blendDestination));
    Paint(draw, record.fanPoints.data() + draw.fanFirst);
  }
  glLoadMatrixf(matrix);
  glColor4f(g_color[0], g_color[1], g_color[2], g_color[3]);
  glBlendFunc(static_cast<GLenum>(g_blendSource), static_cast<GLenum>(g_blendDestination));
}

void Take(CanvasRecorder::Step step) {
  if (step == CanvasRecorder::Step::kDrawRecord) {
    DrawRecordSoFar();
  }
}

// Inside a frame the draw is recorded and drawn once the frame is known to differ; outside
// one it is drawn at once, and the frame after it is drawn whole.
void Submit(CanvasDraw& draw, const float* fanPoints) {
  if (!g_recorder.Recording()) {
    Paint(draw, fanPoints);
    g_recorder.ForceWholeFrame();
    return;
  }
  std::copy(g_color, g_color + 4, draw.color);
  draw.blendSource = g_blendSource;
  draw.blendDestination = g_blendDestination;
  glGetFloatv(GL_MODELVIEW_MATRIX, draw.modelView);
  const CanvasRecorder::Step step = g_recorder.Record(draw, fanPoints);
  if (step == CanvasRecorder::Step::kDrawThis) {
    Paint(draw, fanPoints);
  } else {
    Take(step);
  }
}

CanvasDraw QuadDraw(CanvasDraw::Shape shape, float x, float y, float w, float h) {
  CanvasDraw draw;
  draw.shape = shape;
  const float right = x + w;
  const float top = y + h;
  const float positions[8] = {x, y, right, y, x, top, right, top};
  std::copy(positions, positions + 8, draw.positions);
  return draw;
}

}  // namespace

void InitGLState() {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  SetBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  SetColor(1.0f, 1.0f, 1.0f, 1.0f);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  // A new context holds no picture of an earlier frame.
  g_recorder.ForceWholeFrame();
}

void SetCanvasTarget(int x, int y, int width, int height) {
  g_target = CanvasTarget{x, y, width, height};
}

void BeginCanvasFrame() {
  FinishCanvasFrame();
  const CanvasTarget target =
      g_target.width > 0 && g_target.height > 0
          ? g_target
          : CanvasTarget{0, 0, g_framebufferWidth, g_framebufferHeight};
  glViewport(target.x, target.y, target.width, target.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The height works out as 20 x 1.33333 for every framebuffer, within float rounding.
  const float width = static_cast<float>(g_framebufferWidth);
  const float height = static_cast<float>(g_framebufferHeight);
  const float top = ((width * 1.33333f / height) * 20.0f * height) / width;
  glOrthof(0.0f, kWorldWidth, 0.0f, top, -1.0f, 1.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  Take(g_recorder.Begin(target));
}

bool FinishCanvasFrame() {
  if (!g_recorder.Recording()) {
    return false;
  }
  Take(g_recorder.Finish());
  return g_recorder.Drawn();
}

void ForceWholeCanvasFrame() {
  g_recorder.ForceWholeFrame();
}

void CanvasTexturesChanged() {
  Take(g_recorder.TexturesChanged());
}

void SetDrawColor(float r, float g, float b, float a) {
  glGetIntegerv(GL_BLEND_SRC, &g_savedBlendSource);
  glGetIntegerv(GL_BLEND_DST, &g_savedBlendDestination);
  SetBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  SetColor(r, g, b, a);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void ResetDrawColor() {
  SetColor(1.0f, 1.0f, 1.0f, 1.0f);
  SetBlend(g_savedBlendSource, g_savedBlendDestination);
}

void FillRect(float x, float y, float w, float h) {
  CanvasDraw draw = QuadDraw(CanvasDraw::kFilledQuad, x, y, w, h);
  Submit(draw, nullptr);
}

void FillTriangleFan(const float* positions, int vertices) {
  CanvasDraw draw;
  draw.shape = CanvasDraw::kFilledFan;
  draw.fanPoints = vertices;
  Submit(draw, positions);
}

void DrawTexturedQuad(unsigned texture, float x, float y, float w, float h, float uMax,
                      float vMax) {
  CanvasDraw draw = QuadDraw(CanvasDraw::kTexturedQuad, x, y, w, h);
  draw.texture = texture;
  const float texCoords[8] = {0.0f, vMax, uMax, vMax, 0.0f, 0.0f, uMax, 0.0f};
  std::copy(texCoords, texCoords + 8, draw.texCoords);
  Submit(draw, nullptr);
}
