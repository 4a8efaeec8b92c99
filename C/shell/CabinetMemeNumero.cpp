/* Another practice with the same billing number as a practice block: the
 * block's selected practitioner slot (index and count in the block, slots of
 * 226 bytes from its start) compared with every other practice's. */
#include "C/shell/MainServices.h"

#include <ctype.h>
#include <string.h>

#include "C/frame/FrameState.h"
#include "maker/VIZOVA32/VIZOVA32.h"

namespace {

enum {
  SLOT_INDEX_AT = 751,   /* 16-bit index of the selected slot */
  SLOT_COUNT_AT = 753,   /* 16-bit number of slots */
  SLOT_SIZE = 226,
  SLOT_FLAGS_AT = 977,   /* bit 0x20: no billing number comparison */
  SLOT_NUMERO_AT = 819,  /* 8-character billing number */
  SLOT_CLE_AT = 827      /* its key character */
};
const long SLOT_NOT_INSIDE = -1;

int16_t Word(const uint8_t *block, int at)
{
  int16_t v;
  memcpy(&v, block + at, 2);
  return v;
}

/* Where slot `index`'s field at `at` lies in the block, or SLOT_NOT_INSIDE
 * when `width` bytes from there do not fit in it. */
long FieldAt(long index, int at, int width)
{
  if (index < 0) return SLOT_NOT_INSIDE;
  long where = index * SLOT_SIZE + at;
  return where + width <= VIZOVA_PRACTICE_BLOCK_SIZE ? where : SLOT_NOT_INSIDE;
}

/* The selected slot: an index not below the count selects slot 0. */
long SelectedSlot(const uint8_t *block)
{
  int16_t index = Word(block, SLOT_INDEX_AT), count = Word(block, SLOT_COUNT_AT);
  return index < count && index >= 0 ? index : 0;
}

}  // namespace

int FindCabinetMemeNumero(const uint8_t *block)
{
  if (!block) return 0;
  /* The flags are those of the slot the index names before its correction;
   * a slot outside the block has none to read and answers 0. */
  long flags = FieldAt(Word(block, SLOT_INDEX_AT), SLOT_FLAGS_AT, 1);
  if (flags == SLOT_NOT_INSIDE || (block[flags] & 0x20)) return 0;
  long numero = FieldAt(SelectedSlot(block), SLOT_NUMERO_AT, 9);
  if (numero == SLOT_NOT_INSIDE) return 0;
  const char *n = (const char *)block + numero;
  if (!isalnum((unsigned char)n[0]) || memcmp(n, "00000000", 8) == 0 || memcmp(n, "        ", 8) == 0) return 0;
  int count = Vizova_PracticeCount(), current = CabinetCourant();
  uint8_t other[VIZOVA_PRACTICE_BLOCK_SIZE];
  for (int i = 1; i <= count; i++) {
    if (i == current || !Vizova_CopyPracticeBlock(i, other)) continue;
    long at = FieldAt(SelectedSlot(other), SLOT_NUMERO_AT, 9);
    if (at == SLOT_NOT_INSIDE) continue;
    if (_strnicmp(n, (const char *)other + at, 8) == 0 && n[8] == (char)other[at + 8]) return i;
  }
  return 0;
}
