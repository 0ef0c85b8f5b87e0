// The other sample pictures: the system graphic, a panorama, battle backdrops, the battle
// animation cells, two monsters, and the title and game-over pictures.
#pragma once

#include "Bitmap.h"

namespace samples {

// 160 x 80: window wallpaper, frame and cursor in the top rows, the twenty text colours as
// 16 x 16 squares in the rows from y = 48 (ten per row).
TBitmap MakeSystemGraphic();
TBitmap MakePanorama();       // 320 x 240 sky
TBitmap MakeMeadowBackdrop(); // 320 x 160
TBitmap MakeCaveBackdrop();   // 320 x 160
// 480 x 192: ten 96 x 96 cells, five per row: a slash in cells 0-4, a burst in 5-9.
TBitmap MakeBattlePicture();
TBitmap MakeSlime();    // 64 x 48
TBitmap MakeBat();      // 96 x 56
TBitmap MakeTitle();    // 320 x 240
TBitmap MakeGameOver(); // 320 x 240

// The colour of text colour n (0-19) in the system graphic.
uint32_t SystemTextColour(int n);

} // namespace samples
