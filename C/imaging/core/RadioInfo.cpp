/* The image record: creation, exposure test and orientation codes. */
#include "C/imaging/core/RadioInfo.h"

#include "C/frame/Scoped.h"
#include "C/imaging/core/Dib.h"

#include <string.h>

const char kRadioExpTag[16] = "TalvoNewExpData";

/* Operations of each code, in order (0 ends). */
static const uint8_t kOperations[16][3] = {
  {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, 2, 0}, {2, 1, 0}, {1, 3, 0}, {3, 1, 0},
  {2, 3, 0}, {3, 2, 0}, {1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1},
};
static const uint8_t kNext[16][3] = {
  {1, 2, 3}, {2, 4, 6}, {5, 0, 8}, {7, 9, 0}, {0, 1, 10}, {0, 1, 12}, {3, 11, 1}, {9, 14, 4},
  {13, 3, 2}, {15, 3, 2}, {8, 6, 4}, {9, 6, 4}, {8, 6, 5}, {3, 7, 1}, {3, 7, 1}, {3, 7, 1},
};
static const uint8_t kOperationBit[4] = {0, RADIO_FLAG_QUARTER_TURN, RADIO_FLAG_HALF_TURN, RADIO_FLAG_MIRROR};

void StampRadioInfo(RadioInfo *r)
{
  r->mark = RADIO_MARK;
  memcpy(r->expData.tag, kRadioExpTag, sizeof r->expData.tag);
  r->expData.length = RADIO_EXP_LENGTH;
}

HGLOBAL NewRadioInfo(void)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, RADIO_INFO_SIZE);
  if (!h) return NULL;
  ScopedGlobalLock lock(h);
  if (lock.Get()) StampRadioInfo((RadioInfo *)lock.Get());
  return h;
}

bool HasExpData(const RadioInfo *r)
{
  return r && r->expData.hasValues16 != 0 && r->expData.hasValues32 != 0;
}

int NextOrientation(int code, int operation)
{
  if (code < 0 || code > 15 || operation < 1 || operation > 3) return 0;
  return kNext[code][operation - 1];
}

void SetOrientationBits(int code, uint8_t *flags)
{
  if (!flags || code < 0 || code > 15) return;
  uint8_t bits = 0;
  for (uint8_t op : kOperations[code]) bits |= kOperationBit[op];
  *flags = (uint8_t)((*flags & ~RADIO_ORIENTATION_BITS) | bits);
}

int OrientationFromBits(uint8_t flags)
{
  switch (flags & RADIO_ORIENTATION_BITS) {
  case RADIO_FLAG_QUARTER_TURN: return 1;
  case RADIO_FLAG_HALF_TURN: return 2;
  case RADIO_FLAG_MIRROR: return 3;
  case RADIO_FLAG_HALF_TURN | RADIO_FLAG_QUARTER_TURN: return 5;
  case RADIO_FLAG_MIRROR | RADIO_FLAG_QUARTER_TURN: return 7;
  case RADIO_FLAG_HALF_TURN | RADIO_FLAG_MIRROR: return 8;
  case RADIO_ORIENTATION_BITS: return 13;
  default: return 0;
  }
}

HGLOBAL ApplyOrientationBits(int code, HGLOBAL image, const RadioInfo *record)
{
  if (code < 0 || code > 15 || !image || !record) return image;
  for (uint8_t op : kOperations[code]) {
    if (!op || !(record->flags & kOperationBit[op])) continue;
    if (op == RADIO_OP_QUARTER_LEFT) {
      HGLOBAL turned = DibRotateLeft(image);
      if (turned) {
        GlobalFree(image);
        image = turned;
      }
    } else if (op == RADIO_OP_HALF_TURN) {
      DibRotate180(image);
    } else {
      DibMirror(image);
    }
  }
  return image;
}
