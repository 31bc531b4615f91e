#pragma once

#include <vector>

#include <QSizeF>
#include <QTransform>

// One side of a folded sheet: the pages printed on its left and right
// halves, counted from 1, with 0 for a half left blank.
struct BookletSide {
    int left = 0;
    int right = 0;
};

// The sides of the sheets, in the order they are printed, that fold into a
// booklet of `pages` pages: each sheet's front then its back, the sheets
// nested so that the booklet is stapled through its middle fold. Blank
// pages end the booklet when `pages` is not a multiple of four.
std::vector<BookletSide> booklet_sides(int pages);

// A sheet holds two pages side by side: it is a page turned sideways.
QSizeF booklet_sheet_size(QSizeF page);

// Where a page goes on a half of its sheet, in PDF's coordinates (origin at
// the bottom left): scaled whole into the half, centred, never cropped.
QTransform booklet_placement(QSizeF page, bool right_half);
