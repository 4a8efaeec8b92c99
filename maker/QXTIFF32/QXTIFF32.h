/* QXTIFF32: the maker's image-file library (stand-in): TIFF and JPEG files
 * with an embedded image record, and the reading of PCX and GIF files.
 *
 * Pictures pass as packed DIBs (HDIB: one movable global block holding a
 * BITMAPINFOHEADER, for 8 bits a 256-entry colour table, then the rows
 * bottom-up, each padded to 4 bytes); records as handles of 358-byte global
 * blocks (the image record of the imaging module); paths as ANSI texts.
 *
 * Layout of the files written here:
 * - TIFF (little-endian, baseline, uncompressed, one strip): directory 0 the
 *   picture, 8-bit grey (BlackIsZero), 8-bit palette when the picture's
 *   colour table is not the grey ramp, or 24-bit RGB; X/YResolution in
 *   pixels per centimetre (ResolutionUnit 3) from the picture's
 *   biX/YPelsPerMeter. The record travels in private tag 65421 (UNDEFINED):
 *   the block QXTIFF_RECORD_BLOCK below. Directory 1 is the thumbnail
 *   (NewSubfileType 1, reduced resolution, at most 128 pixels on its longer
 *   side, same depth).
 * - JPEG (".JPG"): baseline JFIF; an 8-bit picture whose colour table holds
 *   only greys is one grey component (the greys the table shows), any other
 *   picture three colour components (a palette picture by its colours, read
 *   back as 24 bits). The density of the JFIF segment carries the resolution
 *   (units 2, dots per centimetre); the record block follows in APP9
 *   segments "TalvoRecord\0" + sequence byte + part of the block.
 * - Record block: "TLVR", a 16-bit version (1), a 16-bit picture depth
 *   (8 or 24; in a three-component JPEG written before grey pictures took
 *   one, 8 marks a grey picture), the 358 record bytes with the memory
 *   fields zeroed, a 32-bit annotation count, then each annotation object
 *   as it is stored (a self-sized block whose first 32-bit value is its size).
 * - An archived file (#8 with keep) is a stub: its record has the archived
 *   flag, its directory 0 holds the thumbnail only.
 * Every write goes to a temporary name beside the file and is renamed over
 * it, so that another workstation never reads half a file. Readers check
 * every offset, count and dimension against the file and against
 * QXTIFF_MAX_DIMENSION before allocating: a header claiming a picture that
 * the file's coded data cannot hold is refused before the picture's memory
 * is taken; a damaged file is one failed answer.
 *
 * Annotation lists (DessinList) as the library hands them out: a movable
 * block holding a 32-bit count at offset 0 then `count` handles (HGLOBAL, the
 * pointer size of the build) from offset QXTIFF_DESSIN_HANDLES, each handle
 * a movable block holding one object. The 64-bit build cannot carry the
 * handle in the record's 32-bit field, so the entries take and give the list
 * beside the record. */
#ifndef MAKER_QXTIFF32_H
#define MAKER_QXTIFF32_H

#include <windows.h>
#include <stdint.h>

enum {
  QXTIFF_RECORD_SIZE = 358,
  QXTIFF_MAX_DIMENSION = 16384,     /* larger pictures are refused */
  QXTIFF_THUMB_SIDE = 128,
  QXTIFF_TAG_RECORD = 65421,
  QXTIFF_DESSIN_HANDLES = 4,
  QXTIFF_KIND_COLOUR = 9,           /* record kind of a colour image (thumbnails in 24 bits) */
};

/* ordinal 202: prepares the library's JPEG support; answers 1. */
int Qxtiff_InitJpeg(void);

/* ordinal 3: rewrites the stored record (and annotations) of an existing
 * TIFF or JPEG file, pixels kept byte for byte. `annotations` null keeps the
 * annotations stored in the file. Nonzero on success. */
int Qxtiff_WriteRecord(const char *path, HGLOBAL record, HGLOBAL annotations);

/* ordinal 4: writes a new file (JPEG when the path ends ".JPG") with an
 * 8-bit picture, the record and the annotations (null: none). With `replace`
 * 0 an existing file is never written over (answer 0); with 1 it is
 * replaced. Nonzero on success. */
int Qxtiff_WriteGray(const char *path, HGLOBAL record, HGLOBAL dib, HGLOBAL annotations, int replace);

/* ordinal 102: the same for a 24-bit picture. */
int Qxtiff_WriteColour(const char *path, HGLOBAL record, HGLOBAL dib, HGLOBAL annotations, int replace);

/* ordinal 5: fills the 358-byte record from the file; memory fields zero.
 * A file without a stored record (a PCX, a GIF, a foreign TIFF or JPEG)
 * gives a default record: mark, exposure tag and length, blank zone.
 * `annotations` (may be null) receives a new list or null. Nonzero on success. */
int Qxtiff_ReadRecord(const char *path, HGLOBAL record, HGLOBAL *annotations);

/* ordinal 7: the stored thumbnail as a global block of rows top first, each
 * padded to 4 bytes, 8-bit grey (24-bit red first for kind 9); for a file
 * without one, a reduction of its picture. Null when none. */
HGLOBAL Qxtiff_ReadThumbnail(int kind, const char *path, int *width, int *height);

/* ordinal 201: the full picture of a TIFF, JPEG, GIF or PCX file as a new
 * HDIB (8 or 24 bits; 1 bit with its two colours for an uncompressed
 * bilevel TIFF); null on failure. */
HGLOBAL Qxtiff_ReadImage(const char *path);

/* ordinal 101: the picture of a JPEG file; width and height out; `flag`
 * (in 1) becomes 8 or 24, the depth given. Null on failure. */
HGLOBAL Qxtiff_ReadJpeg(const char *path, int *width, int *height, int *flag);

/* ordinal 200: writes a plain TIFF of the picture (no record; a 1-bit
 * picture as a bilevel TIFF), replacing the file; nonzero when written. */
int Qxtiff_WritePlain(const char *path, HGLOBAL dib);

/* ordinal 8: copies image and record from `source` to `destination`
 * (kind 0 X-ray, 1 colour image); with keep 1 the source is then rewritten
 * as an archived stub. 1 on success, 0 on failure. */
int Qxtiff_Archive(const char *source, const char *destination, int keep, int kind);

/* ordinal 9: copies an archived picture back to `path` (record archived
 * flag cleared): 0 on success, other values failure (2 is kept for a
 * cancelled copy). */
int Qxtiff_Restore(const char *archivePath, const char *path);

/* ordinal 100: fills the 256-entry gamma tone table for gamma in hundredths
 * (out = 255 × (in / 255) ^ (100 / gamma)); 100 and values under 5 give the
 * identity. */
void Qxtiff_GammaTable(uint8_t *table, int gamma);

#endif
