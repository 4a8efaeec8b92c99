/* The geometry of the print layouts (dialog 772): the layout's natural
 * extent, the printed area's defaults and limits on the page, the tile
 * sizes on paper, the tile rectangles in device pixels after OK (and in
 * preview pixels for the dialog's page frame), the sliders' ranges and
 * scroll steps. Pure functions over a PrintPageSetup (RadioState.h). */
#ifndef IMAGING_STORE_PRINTLAYOUTGEOMETRY_H
#define IMAGING_STORE_PRINTLAYOUTGEOMETRY_H

#include "C/imaging/core/RadioState.h"

#include <windows.h>

enum PrintLayout {
  PRINT_LAYOUT_SINGLE,
  PRINT_LAYOUT_COMPARE,          /* two images side by side (also the before/after pair) */
  PRINT_LAYOUT_COMPARE_STACKED,  /* two images one above the other (panoramic comparison) */
  PRINT_LAYOUT_BITEWING,         /* four images */
  PRINT_LAYOUT_STATUS12,
  PRINT_LAYOUT_STATUS20,
  PRINT_LAYOUT_FREE,             /* free status: tiles at offsets of the module's layout */
  PRINT_LAYOUT_PENTAGON,         /* five video images in a cross */
  PRINT_LAYOUT_SCAN              /* a scanned sheet: no header allowance */
};

/* The X-ray layout of the page: display mode 7 the free status, else by the
 * image count (2 comparison, stacked when panoramic; 4; 12; 20; else single). */
PrintLayout XrayPrintLayout(int displayMode, const PrintPageSetup &p);
/* The video layout: display mode 8 the Pentagon, else a single image. */
PrintLayout VideoPrintLayout(int displayMode);
/* The suffix of the "Pos Imp" key ("" for single images and scans). */
const char *PrintLayoutSuffix(PrintLayout layout);

/* Width and height of tile i in layout units (right and bottom for the
 * free status and the Pentagon, else right - left and bottom - top). */
int LayoutTileWidth(const PrintPageSetup &p, PrintLayout layout, int i);
int LayoutTileHeight(const PrintPageSetup &p, PrintLayout layout, int i);

/* The extent of the layout from the caller's rectangle (right, bottom: at
 * least 1) and its tiles. */
void SetLayoutExtent(PrintPageSetup &p, PrintLayout layout, const RECT &given);

/* The printer's metrics into the page fields (pageWidth, pageHeight 0 when
 * a resolution is 0); false then. */
bool SetPageMetrics(PrintPageSetup &p, int horzRes, int vertRes, int dpiX, int dpiY);
/* A stored area smaller than 100 x 200 becomes the default area, centred on
 * the page (with the header allowance unless `scan`). */
void DefaultPrintArea(PrintPageSetup &p, bool scan);
/* Keeps the area on the page (within the hospital form's frame when
 * `hospital`) and derives the tile sizes. */
void ClampPrintArea(PrintPageSetup &p, PrintLayout layout, bool hospital);

struct SliderRange {
  int low, high;
};
/* The size slider: areaHeight on a landscape page (from 125), else areaWidth (from 100). */
SliderRange SizeSliderRange(const PrintPageSetup &p, bool hospital);
/* The position sliders: horizontal (areaLeft) and vertical (areaTop). */
SliderRange LeftSliderRange(const PrintPageSetup &p, bool hospital);
SliderRange TopSliderRange(const PrintPageSetup &p, bool hospital);
/* The slider's new value for a scroll code (TB_LINEUP ... TB_BOTTOM). */
int ScrollSliderValue(int code, int value, int thumb, SliderRange range);
/* The area after a slider move: size (107), left (106) or top (105). */
void MoveSizeSlider(PrintPageSetup &p, PrintLayout layout, bool hospital, int value);
void MoveLeftSlider(PrintPageSetup &p, PrintLayout layout, bool hospital, int value);
void MoveTopSlider(PrintPageSetup &p, PrintLayout layout, bool hospital, int value);

/* Paper to pixels: d * num / den on each axis (num the resolution and den
 * 254 for the printer; the frame's size and the page's for the preview). */
struct PaperScale {
  int numX, denX, numY, denY;
};
PaperScale PrinterScale(const PrintPageSetup &p);
/* The area and the tiles of the layout in pixels of `scale`: *area, and
 * tiles[0 .. imageCount-1] (PRINT_TILES rectangles). */
void LayoutTileRects(const PrintPageSetup &p, PrintLayout layout, const PaperScale &scale, RECT *area, RECT *tiles);
/* Narrows `tile` to an image's proportions, centred. */
void FitTileToImage(RECT &tile, int imageWidth, int imageHeight);

#endif
