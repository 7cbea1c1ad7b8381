#include "engine/Canvas.h"

#include <GLES/gl.h>

#include "engine/DrawChoice.h"
#include "platform/DeviceFacts.h"

namespace {

// One quad's triangle strip: bottom-left, bottom-right, top-left, top-right. Reused by
// every draw, so that drawing allocates nothing.
GLfloat g_quadPositions[8];
GLfloat g_quadTexCoords[8];

GLint g_savedBlendSource = GL_SRC_ALPHA;
GLint g_savedBlendDestination = GL_ONE_MINUS_SRC_ALPHA;
float g_drawAlpha = 1.0f;  // the alpha of the current colour (SetDrawColor)

void SetQuadPositions(float x, float y, float w, float h) {
  const float right = x + w;
  const float top = y + h;
  const GLfloat positions[8] = {x, y, right, y, x, top, right, top};
  for (int i = 0; i < 8; ++i) {
    g_quadPositions[i] = positions[i];
  }
  glVertexPointer(2, GL_FLOAT, 0, g_quadPositions);
}

// Where a quad in world units lands on the framebuffer under the current model-view,
// projection and viewport, which the screens' own transforms (a lift, a squeeze) change.
QuadOnScreen OnScreen(float x, float y, float w, float h, const TexturePart& part) {
  GLfloat modelView[16];
  GLfloat projection[16];
  GLint viewport[4];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Column-major 4 x 4 matrices; the canvas's are affine in the plane.
  const auto apply = [](const GLfloat* m, float px, float py, float& outX, float& outY) {
    outX = m[0] * px + m[4] * py + m[12];
    outY = m[1] * px + m[5] * py + m[13];
  };
  float eyeX0 = 0, eyeY0 = 0, eyeX1 = 0, eyeY1 = 0, clipX0 = 0, clipY0 = 0, clipX1 = 0,
        clipY1 = 0;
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
  quad.x = {toPixelsX(clipX0), toPixelsX(clipX1), part.texelsWide};
  quad.y = {toPixelsY(clipY0), toPixelsY(clipY1), part.texelsHigh};
  quad.upright = planeOnly && quad.x.high > quad.x.low && quad.y.high > quad.y.low;
  return quad;
}

}  // namespace

void InitGLState() {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_DEPTH_TEST);
}

void BeginCanvasFrame() {
  glViewport(0, 0, g_framebufferWidth, g_framebufferHeight);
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
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void SetDrawColor(float r, float g, float b, float a) {
  glGetIntegerv(GL_BLEND_SRC, &g_savedBlendSource);
  glGetIntegerv(GL_BLEND_DST, &g_savedBlendDestination);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(r, g, b, a);
  g_drawAlpha = a;
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void ResetDrawColor() {
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  g_drawAlpha = 1.0f;
  glBlendFunc(static_cast<GLenum>(g_savedBlendSource),
              static_cast<GLenum>(g_savedBlendDestination));
}

void FillRect(float x, float y, float w, float h) {
  glDisable(GL_TEXTURE_2D);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  SetQuadPositions(x, y, w, h);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
}

void FillTriangleFan(const float* positions, int vertices) {
  glDisable(GL_TEXTURE_2D);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, positions);
  glDrawArrays(GL_TRIANGLE_FAN, 0, vertices);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
}

void DrawTexturedQuad(const TexturePart& part, float x, float y, float w, float h) {
  const DrawChoice choice =
      ChooseDraw(OnScreen(x, y, w, h, part), part.opaque, part.openSides, g_drawAlpha);
  glBindTexture(GL_TEXTURE_2D, part.texture);
  const GLint filter = choice.nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  SetQuadPositions(x, y, w, h);
  const GLfloat texCoords[8] = {part.u0, part.v1, part.u1, part.v1,
                                part.u0, part.v0, part.u1, part.v0};
  for (int i = 0; i < 8; ++i) {
    g_quadTexCoords[i] = texCoords[i];
  }
  glTexCoordPointer(2, GL_FLOAT, 0, g_quadTexCoords);
  if (!choice.blend) {
    glDisable(GL_BLEND);
  }
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  if (!choice.blend) {
    glEnable(GL_BLEND);
  }
}
