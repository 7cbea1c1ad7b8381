#include "engine/Canvas.h"

#include <GLES/gl.h>

#include "platform/DeviceFacts.h"

namespace {

// One quad's triangle strip: bottom-left, bottom-right, top-left, top-right. Reused by
// every draw, so that drawing allocates nothing.
GLfloat g_quadPositions[8];
GLfloat g_quadTexCoords[8];

GLint g_savedBlendSource = GL_SRC_ALPHA;
GLint g_savedBlendDestination = GL_ONE_MINUS_SRC_ALPHA;

void SetQuadPositions(float x, float y, float w, float h) {
  const float right = x + w;
  const float top = y + h;
  const GLfloat positions[8] = {x, y, right, y, x, top, right, top};
  for (int i = 0; i < 8; ++i) {
    g_quadPositions[i] = positions[i];
  }
  glVertexPointer(2, GL_FLOAT, 0, g_quadPositions);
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
  // The height works out as 20 x 1.33333 for every framebuffer, within float rounding.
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
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void ResetDrawColor() {
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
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

void DrawTexturedQuad(unsigned texture, float x, float y, float w, float h, float uMax,
                      float vMax) {
  glBindTexture(GL_TEXTURE_2D, texture);
  SetQuadPositions(x, y, w, h);
  const GLfloat texCoords[8] = {0.0f, vMax, uMax, vMax, 0.0f, 0.0f, uMax, 0.0f};
  for (int i = 0; i < 8; ++i) {
    g_quadTexCoords[i] = texCoords[i];
  }
  glTexCoordPointer(2, GL_FLOAT, 0, g_quadTexCoords);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
