#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

// GL ES 1.1 has framebuffer objects only as an extension (GL_OES_framebuffer_object), whose
// entry points the GLES library does not export: each context's loader looks them up.
struct FramebufferFunctions {
  PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSOESPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSOESPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSOESPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFEROESPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEOESPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFEROESPROC framebufferRenderbuffer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DOESPROC framebufferTexture2D = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkFramebufferStatus = nullptr;
};

// Fills `functions` through `lookUp` (eglGetProcAddress, SDL_GL_GetProcAddress); false when
// one of them is missing.
bool LookUpFramebufferFunctions(FramebufferFunctions& functions, void* (*lookUp)(const char*));
