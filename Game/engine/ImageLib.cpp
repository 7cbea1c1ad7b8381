#include "engine/ImageLib.h"

#include "engine/ImageName.h"

namespace ImageLib {
namespace {

bool Wants(const ImageName& name, const char* extension) {
  return name.extension.empty() || SameExtension(name.extension, extension);
}

// The first picture the name's extension allows. ".tga" pictures have no decoder: such a
// name, and a name without extension for which neither PNG nor JPEG exists, gives an empty
// picture. GIF files are found only under an explicit ".gif".
std::unique_ptr<Image> ProbePicture(const ImageName& name) {
  if (Wants(name, ".png")) {
    if (auto picture = ReadPng(name.base + ".png")) {
      return picture;
    }
  }
  if (Wants(name, ".jpg")) {
    if (auto picture = ReadJpeg(name.base + ".jpg")) {
      return picture;
    }
  }
  if (Wants(name, ".tga")) {
    return std::make_unique<Image>();
  }
  if (SameExtension(name.extension, ".gif")) {
    return ReadGif(name.base + ".gif");
  }
  return nullptr;
}

std::unique_ptr<Image> LoadMask(const std::string& name, int useMask, const std::string& maskName) {
  if (!maskName.empty()) {
    return LoadImage(SplitImageName(maskName).base, 0, "");
  }
  if (useMask != 1) {
    return nullptr;
  }
  if (auto mask = LoadImage(PrefixedMaskName(name), 0, "")) {
    return mask;
  }
  return LoadImage(name + "_", 0, "");
}

// The mask's blue channel becomes the picture's alpha; a mask of another size is ignored.
void ApplyMask(Image& picture, const Image& mask) {
  if (picture.width != mask.width || picture.height != mask.height) {
    return;
  }
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = (picture.pixels[i] & 0x00FFFFFFu) | (mask.pixels[i] << 24);
  }
}

// A mask without its picture stands for white with the mask's blue channel as alpha.
void WhiteThroughMask(Image& mask) {
  for (uint32_t& pixel : mask.pixels) {
    pixel = (pixel << 24) | 0x00FFFFFFu;
  }
}

}  // namespace

std::unique_ptr<Image> LoadImage(const std::string& name, int useMask,
                                 const std::string& maskName) {
  auto picture = ProbePicture(SplitImageName(name));
  auto mask = LoadMask(name, useMask, maskName);
  if (picture && mask) {
    ApplyMask(*picture, *mask);
    return picture;
  }
  if (mask) {
    WhiteThroughMask(*mask);
    return mask;
  }
  return picture;
}

void GetImageSize(const std::string& name, int& width, int& height) {
  const ImageName split = SplitImageName(name);
  std::unique_ptr<Image> probe;
  if (Wants(split, ".png")) {
    probe = ReadPngSize(split.base + ".png");
  }
  if (!probe && Wants(split, ".jpg")) {
    probe = ReadJpegSize(split.base + ".jpg");
  }
  width = probe ? probe->width : 1;
  height = probe ? probe->height : 1;
}

}  // namespace ImageLib
