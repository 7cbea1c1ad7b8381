/*
 * Builds a windowless GL ES 1.1 drawing target: Create makes the object, CreateContext opens
 * Mesa's surfaceless EGL display and makes a context current, and CreateFramebuffer attaches an
 * RGBA8 renderbuffer of the requested size to a framebuffer object. The extension entry points sit
 * in one table shared by every surface, filled the first time a framebuffer is made. Present only
 * waits for drawing to end, leaving the pixels in the framebuffer for a reader. The destructor
 * undoes the steps in reverse, skipping any that never ran.
 */
#include "platform/HeadlessGLSurface.h"

#include <EGL/eglext.h>
#include <GLES/glext.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/DeviceFacts.h"
#include "platform/FramebufferFunctions.h"

namespace {

// Adapts eglGetProcAddress, which returns a function pointer type, to the untyped ProcLookUp
// signature that the shared table and callers use.
void* EglProcAddress(const char* name) {
  return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// Shared by every surface: filled by the first CreateFramebuffer, then used by BindFramebuffer and
// the destructor without looking up again.
FramebufferFunctions g_fbo;

// Mesa unloads its driver at eglTerminate; the allocations it keeps for the process then
// belong to no module and LeakSanitizer reports them as unsuppressible leaks. Marking the
// loaded Mesa modules as never-unloaded keeps them attributable (and suppressible).
int KeepMesaModuleLoaded(dl_phdr_info* info, size_t, void*) {
  const char* name = info->dlpi_name;
  if (name != nullptr &&
      (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libEGL_mesa") != nullptr ||
       std::strstr(name, "libglapi") != nullptr)) {
    // RTLD_NOLOAD only takes another reference to a module already loaded, never loading one, and
    // RTLD_NODELETE marks it to stay; returning 0 lets dl_iterate_phdr go on to the next module.
    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}

// Prints the step with eglGetError's code and returns false, so each failing step can end with
// return Fail(...).
bool Fail(const char* step) {
  std::fprintf(stderr, "headless GL: %s failed (EGL error 0x%x)\n", step, eglGetError());
  return false;
}

}  // namespace

std::unique_ptr<HeadlessGLSurface> HeadlessGLSurface::Create(int pixelWidth, int pixelHeight) {
  std::unique_ptr<HeadlessGLSurface> surface(new HeadlessGLSurface(pixelWidth, pixelHeight));
  // On failure the unique_ptr frees whatever steps did succeed; the device facts are set only
  // after both succeed.
  if (!surface->CreateContext() || !surface->CreateFramebuffer()) {
    return nullptr;
  }
  g_framebufferWidth = pixelWidth;
  g_framebufferHeight = pixelHeight;
  return surface;
}

HeadlessGLSurface::HeadlessGLSurface(int pixelWidth, int pixelHeight)
    : m_width(pixelWidth), m_height(pixelHeight) {}

bool HeadlessGLSurface::CreateContext() {
  // Without a display server Mesa's software renderer is the only one that works, and it
  // draws the same pictures on every machine.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  // The surfaceless platform display is reached only through this extension function, looked up by
  // name; the setenv above keeps any value already in the environment, its last argument being 0.
  const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) {
    return Fail("looking up eglGetPlatformDisplayEXT");
  }
  m_display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, nullptr, nullptr)) {
    return Fail("opening the surfaceless EGL display");
  }
  // Walked after eglInitialize, once the driver modules have been loaded.
  dl_iterate_phdr(KeepMesaModuleLoaded, nullptr);
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    return Fail("eglBindAPI");
  }
  // No pbuffer is ever made; drawing goes to the framebuffer object, and the config only has to
  // allow ES 1 rendering.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  if (!eglChooseConfig(m_display, configAttributes, &config, 1, &configCount) || configCount < 1) {
    return Fail("choosing an EGL config for GL ES 1");
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
  m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttributes);
  if (m_context == EGL_NO_CONTEXT) {
    return Fail("creating a GL ES 1.1 context");
  }
  // Current with no draw or read surface, as the surfaceless platform allows; CreateFramebuffer
  // needs this context current.
  if (!eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) {
    return Fail("making the context current without a surface");
  }
  return true;
}

bool HeadlessGLSurface::CreateFramebuffer() {
  // Looked up only while genFramebuffers is null; the lookups need the context that CreateContext
  // left current.
  if (g_fbo.genFramebuffers == nullptr && !LookUpFramebufferFunctions(g_fbo, EglProcAddress)) {
    return Fail("looking up GL_OES_framebuffer_object");
  }
  g_fbo.genRenderbuffers(1, &m_colorBuffer);
  g_fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, m_colorBuffer);
  g_fbo.renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, m_width, m_height);
  g_fbo.genFramebuffers(1, &m_framebuffer);
  g_fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
  g_fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                m_colorBuffer);
  // Checked while the new framebuffer is still bound; an incomplete one makes Create return null.
  const GLenum status = g_fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES);
  if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
    std::fprintf(stderr, "headless GL: the %d x %d framebuffer is incomplete (status 0x%x)\n",
                 m_width, m_height, status);
    return false;
  }
  return true;
}

// GL objects are deleted while this context is still bound, and only if their step ran; the
// context is then unbound and destroyed, and the display terminated last.
HeadlessGLSurface::~HeadlessGLSurface() {
  if (m_context != EGL_NO_CONTEXT) {
    if (m_framebuffer != 0) {
      g_fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
      g_fbo.deleteFramebuffers(1, &m_framebuffer);
    }
    if (m_colorBuffer != 0) {
      g_fbo.deleteRenderbuffers(1, &m_colorBuffer);
    }
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
  }
  if (m_display != EGL_NO_DISPLAY) {
    eglTerminate(m_display);
  }
}

// Binds the context with no surface, as at creation.
bool HeadlessGLSurface::MakeCurrent() {
  return eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
}

bool HeadlessGLSurface::IsCurrent() const {
  return eglGetCurrentContext() == m_context;
}

void HeadlessGLSurface::ReleaseCurrent() {
  eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

GLSurface::ProcLookUp HeadlessGLSurface::ProcAddressLookUp() const {
  return EglProcAddress;
}

void HeadlessGLSurface::BindFramebuffer() {
  g_fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
}

// glFinish blocks until every command is done, so the framebuffer's pixels can be read right
// after.
void HeadlessGLSurface::Present() {
  glFinish();
}
