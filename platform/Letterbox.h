#pragma once

// Where a picture of a fixed aspect sits in an area of another shape: as large as fits,
// centred, with bars on the two sides that are left over. All sizes in the area's pixels.
struct LetterboxRect {
  int x = 0;  // from the area's left edge
  int y = 0;  // from the area's top edge
  int width = 0;
  int height = 0;
};

// The largest rectangle of the picture's aspect inside the area, centred.
LetterboxRect Letterbox(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

// The picture's size, scaled down with its aspect kept until it fits the area; unchanged when
// it fits already. Never below 1 x 1.
struct FittedSize {
  int width = 0;
  int height = 0;
};
FittedSize FitInside(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);
