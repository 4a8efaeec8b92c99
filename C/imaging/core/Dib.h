/* The bitmap library of the imaging module: HDIB, a packed device-independent
 * bitmap in one movable global block (BITMAPINFOHEADER, for 8 bits a table of
 * 256 RGBQUAD, then the rows bottom-up, each padded to 4 bytes; 24-bit pixels
 * blue, green, red), and its operations: creation, queries, copies, turns,
 * cutting, resizing and text; the program's own resamplers (index tables and
 * the cubic-convolution resize).
 *
 * Ownership: an operation that answers a new HDIB hands it to the caller
 * (GlobalFree); an operation working in place keeps the caller's handle; no
 * operation frees a handle it was given. Only DibLockBits leaves its block
 * locked (until DibUnlock). Pictures wider or taller than DIB_MAX_SIDE, or
 * whose row stride passes 16 bits, are refused (null). */
#ifndef IMAGING_CORE_DIB_H
#define IMAGING_CORE_DIB_H

#include <windows.h>
#include <stdint.h>

typedef HGLOBAL HDIB;

enum { DIB_MAX_SIDE = 8192 };

/* Creation and queries. */
HDIB DibCreateGray8(int width, int height, const uint32_t *table);
HDIB DibCreateRgb24(int width, int height);
HDIB DibCreate(int width, int height, int16_t depth);
int DibGetInfo(HDIB dib, int *width, int *height, int16_t *bitsPerPixel);
int DibWidth(HDIB dib);
int DibHeight(HDIB dib);
int DibNumColors(const BITMAPINFOHEADER *header);
uint8_t *DibLockBits(HDIB dib);
void DibUnlock(HDIB dib);
/* Row stride of a picture of that width and depth. */
int DibStride(int width, int depth);

/* Copies. */
HGLOBAL CopyGlobalBlock(HGLOBAL block);
int CopyGlobalBlockInto(HGLOBAL destination, HGLOBAL source);
int DibCopyResolution(HDIB source, HDIB destination);
int DibCopyPalette(HDIB source, HDIB destination, int depth);

/* Turns and mirrors (8 and 24 bits). */
HDIB DibRotateRight(HDIB dib);
HDIB DibRotateLeft(HDIB dib);
int DibMirror(HDIB dib);
int DibFlipVertical(HDIB dib);
int DibRotate180(HDIB dib);

/* Cutting and resizing. y is the stored-row index of the rectangle's lowest row. */
HDIB DibCopyRect(HDIB dib, int x, int y, int w, int h, int newWidth, int newHeight);
HDIB DibCopyRectClipped(HDIB dib, int x, int y, int w, int h, int newWidth, int newHeight);
HDIB DibResize(HDIB dib, int newWidth, int newHeight);
/* The "Radios"/"Resize" setting: 0 reductions through the enhancement
 * library, 1 the program's own resamplers. Read once, then cached. */
int GetResizeMethod(void);
/* 1 when the value (0 or 1) changed and was written; 0 otherwise. */
int SetResizeMethod(int method);
/* Tests: forget the cached setting. */
void ResetResizeMethodCache(void);

/* Text burnt into an 8-bit picture, white with a dark outline; 0 when
 * nothing can be drawn (no text, no font, a text that fits at no height). */
int DibDrawText(HDIB dib, int x, int y, const char *text, int fontHeight, int opacity);
int DibBlendMask(BITMAPINFOHEADER *header, HBITMAP mask, int x, int y, int value, int opacity);
/* Reverses at most 65535 bytes; 0 for a longer run. */
int ReverseBytes(uint8_t *buffer, uint32_t length);

/* Resamplers (rows as stored). Index tables hold DIB_MAX_SIDE entries at most. */
void BuildStretchIndexUp(uint16_t *table, int sourceCount, int targetCount);
void BuildStretchIndexDown(uint16_t *table, int targetCount, int sourceCount);
void StretchRows8(const uint8_t *source, int width, int height, uint8_t *target, int targetWidth, int targetHeight);
void StretchRows24(const uint8_t *source, int width, int height, uint8_t *target, int targetWidth, int targetHeight);
void StretchRectNearest(int bytesPerPixel, const uint8_t *source, int x, int y, int w, int h, int sourceWidth, int sourceHeight,
                        uint8_t *target, int tx, int ty, int tw, int th, int targetWidth, int targetHeight);
/* Fills the target (same depth, the wanted size); the milliseconds taken,
 * 0 for another depth. */
int DibResizeBicubic(HDIB source, HDIB target);

#endif
