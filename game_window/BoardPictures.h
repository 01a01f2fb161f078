#pragma once

#include <QPixmap>

// The three pictures the game window draws, each opened from the picture
// folder on first use and kept for the run. A null pixmap means the file could
// not be opened; the next call tries it again.

// One peg, drawn scaled into every peg's square.
QPixmap PegImage();
// The table, the main window's background.
QPixmap TableImage();
// The board with its holes, drawn at its natural size under the pegs.
QPixmap PegBoardImage();

// Starts decoding the three pictures in the background, so that they are
// ready when the main window opens; called at start-up, before the main window
// is built.
void PreloadBoardPictures();
