#pragma once

#include <QPixmap>

// The About window's donation picture, opened from the picture folder on first
// use and kept for the run (a null pixmap while it cannot be opened).
QPixmap DonatePayPal();
