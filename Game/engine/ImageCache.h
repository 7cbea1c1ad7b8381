#pragma once

#include <string>

class CImage;

// The image of a resource name ("data/Menu/fon.png"), made and loaded at the first request
// and kept until ReleaseImageCache; later requests return the same image and load nothing.
// Never null: a picture that cannot be loaded ends the process ("Error load file: %s").
CImage* GetImage(const std::string& name);

// Frees every texture and forgets every image. Called while the GL context is still current,
// before it goes: at the end of the program, or when a test moves to a new context. Images
// handed out before are invalid afterwards.
void ReleaseImageCache();
