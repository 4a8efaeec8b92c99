/* The annotation layer of an image record (DessinList): a movable block
 * holding a 32-bit count and then one handle per object (the layout the
 * image-file library hands lists out in, maker/QXTIFF32/QXTIFF32.h); each
 * object a self-sized block (DessinObject) stored in the image file byte
 * for byte.
 *
 * Objects keep their points in the pixels of the image as stored; they are
 * shown through the record's orientation code (RotatePointDessin) and the
 * user's points come back through UnrotatePointDessin. Objects come from
 * files that other workstations or damage wrote: every reader goes through
 * ViewDessinObject, which bounds the count word and a text by the object's
 * size and refuses a kind outside 0, 2-7 or too short for its kind. */
#ifndef IMAGING_CORE_DESSIN_H
#define IMAGING_CORE_DESSIN_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)
/* The head of an object; the kind's data follow from offset 18. */
struct DessinObject {
  int32_t size;          /* 0: bytes in use, head included (the block may be larger) */
  uint16_t kind;         /* 4: DESSIN_* */
  uint16_t penWidth;     /* 6: 1, 3 or 5 */
  int32_t colour;        /* 8: COLORREF; 0 for an implant */
  int32_t implantColour; /* 12: 0, the implant's colour for kind 7 */
  uint16_t count;        /* 16: bits 0-14 the kind's count, bit 15 kept as found */
};
#pragma pack(pop)
static_assert(sizeof(DessinObject) == 18, "DessinObject size");
static_assert(offsetof(DessinObject, kind) == 4 && offsetof(DessinObject, penWidth) == 6 &&
              offsetof(DessinObject, colour) == 8 && offsetof(DessinObject, implantColour) == 12 &&
              offsetof(DessinObject, count) == 16, "DessinObject offsets");

enum {
  DESSIN_STROKE = 0,
  DESSIN_SELECT = 1,     /* the selection tool, never stored */
  DESSIN_LINE = 2,
  DESSIN_TEXT = 3,
  DESSIN_RECT = 4,
  DESSIN_ELLIPSE = 5,
  DESSIN_SYMBOL = 6,
  DESSIN_IMPLANT = 7,
  DESSIN_HEAD = 18,
  DESSIN_COUNT_MASK = 0x7FFF,
  DESSIN_COUNT_FLAG = 0x8000,
  DESSIN_MAX_STROKE_POINTS = 16383,   /* the count word full */
};

/* What a reader may use of one object: its head, and the kind's data
 * bounded by the object's size. */
struct DessinView {
  const uint8_t *p;      /* the object's bytes */
  int32_t size;
  int kind, penWidth;
  COLORREF colour;
  int count;             /* the count word's 15 bits */
  int points;            /* kind 0: the points the size holds (at most count / 2) */
  int textLength;        /* kind 3: characters up to the zero, the count or the size */
};
/* False for a block too short for its size word, a size past the block, a
 * kind outside 0, 2-7, or an object too short for its kind. */
bool ViewDessinObject(const void *object, SIZE_T blockSize, DessinView *view);

/* Frees every object block, then the list; null is ignored. */
void FreeDessinList(HGLOBAL list);
/* A deep copy: each object a new block of exactly its size; null for a
 * null or unlockable source or a failed allocation. */
HGLOBAL CopyDessinList(HGLOBAL list);
/* The list's count (bounded by its block); 0 for none. */
int GetDessinCount(HGLOBAL list);
/* The handle of object `index` (1-based); null out of range. */
HGLOBAL GetDessinObject(HGLOBAL list, int index);
/* A new empty list (count 0): what saving an emptied layer writes. */
HGLOBAL NewEmptyDessinList(void);

/* Stored point -> shown point and back, through the orientation code's low
 * byte with the shown picture's width W and height H; codes 16-255 leave
 * the output unchanged. */
void RotatePointDessin(int code, int w, int h, const POINT *in, POINT *out);
void UnrotatePointDessin(int code, int w, int h, POINT *out, const POINT *in);
/* Every object of the list mapped through RotatePointDessin (a picture
 * turned for good, or a copy of the list for a record in the new
 * orientation); nothing without a list or a size. */
void RotateDessinList(HGLOBAL list, int code, int w, int h);

/* The layer of one record as the list operations need it: the record's
 * list field (the live handle beside the record), its orientation, its
 * shown picture's size, and the tool's kind, pen width and colour for new
 * objects. */
struct DessinTarget {
  HGLOBAL *list;
  int orientation;
  int width, height;
  int tool, penWidth;
  COLORREF colour;
};

/* Appends an 18-byte object of the tool's kind, width and colour, creating
 * the list when there is none; the list handle, null on failure (the list
 * as far as it got). */
HGLOBAL NewDessinObject(const DessinTarget &t);
/* Points in shown coordinates, stored mapped back. Each answers 1, or 0 with
 * the layer unchanged (no list, no size, a failed allocation, a last object
 * that is not a sound stroke or line, a stroke already 16,383 points long). */
int AddDessinPoint(const DessinTarget &t, int x, int y);
int AddDessinSymbol(const DessinTarget &t, int character, int x, int y, int width, int height);
int AddDessinRect(const DessinTarget &t, int x1, int y1, int x2, int y2);
/* Trailing characters of code 32 or below cut (one kept at least); 0 for
 * an empty text. */
int AddDessinText(const DessinTarget &t, const char *text, int x, int y);
/* Object `index` (1-based) freed, the later ones moved down; the last one
 * frees the list (*list null). 0 out of range. */
int DeleteDessinObject(HGLOBAL *list, int index);

/* The object's box in shown coordinates, grown by half its pen; texts are
 * measured in `dc` with the standard dialog font. 0 out of range, for a
 * damaged object or one without a box (kind 1, an implant without one). */
int GetDessinObjectRect(const DessinTarget &t, HDC dc, int index, RECT *rect);
/* The first object from `after` + 1 on, cyclically, whose box holds the
 * shown point; 0 for none (the object `after` itself is never answered). */
int HitTestDessin(const DessinTarget &t, HDC dc, int x, int y, int after, RECT *rect);

/* The annotation state of the single pane (user-interface thread). */
struct DessinLayerState {
  int16_t selection;     /* DessinSelection: 1-based, 0 none */
  int32_t modified;      /* DessinModified */
  HFONT symbolFont;      /* the symbol font; owned here */
};
DessinLayerState *GetDessinLayerState(void);
/* The symbol font made afresh (the former one deleted); null when it cannot be made. */
HFONT NewDessinSymbolFont(void);
/* The font made when there is none. */
HFONT GetDessinSymbolFont(void);
/* Deletes the font and clears the state (module end, tests). */
void ResetDessinLayerState(void);

/* The implant outline of a kind-7 object (its block after the head): the
 * implant tool's. */
void RotateImplantObject(int code, void *implant, int size, int w, int h);
int ImplantBounds(const void *implant, int size, RECT *rect);
/* A kind-7 object printed over an image in `imageRect`: its model's
 * polygons, turned by `code` for a w x h working image, filled in the
 * model's colour. */
void PrintImplantObject(HDC dc, const RECT *imageRect, int code, int w, int h, const void *implant, int size);

#endif
