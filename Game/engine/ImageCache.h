#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Texture.h"

class CImage;

// The image of a resource name ("data/Menu/fon.png"), made and loaded at the first request
// and kept until ReleaseImageCache; later requests return the same image and load nothing.
// Never null: a picture that cannot be loaded ends the process ("Error load file: %s").
CImage* GetImage(const std::string& name);

// Frees every texture and forgets every image and every picture decoded ahead. Called while
// the GL context is still current, before it goes: at the end of the program, or when a test
// moves to a new context. Images handed out before are invalid afterwards.
void ReleaseImageCache();

// Starts decoding the pictures of these resource names that are neither loaded nor decoding
// yet, each on a thread of its own, for a screen that may come next: its first frame then
// spends no time on decoding them. Main thread.
void PrefetchImages(const std::vector<std::string>& names);

// Whether the picture of a resource name is decoding or decoded ahead and not yet taken.
bool IsImagePrefetched(const std::string& name);

// The picture of a resource name as decoded ahead (waiting for its decode to end), which it no
// longer holds; nothing when none was. The image loads its texture from it. Main thread.
std::optional<DecodedPicture> TakePrefetchedPicture(const std::string& name);
