/* The family item text of list and combo boxes: the one place it is written
 * and read, and the lookups over the boxes that hold it. */
#include "C/acts/Familles.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The copy stops at 20 bytes or at a zero byte, so a 20-byte record field without a terminator can
// be passed; a null nom gives a blank name.
void FormatFamilleItem(char *out, const char *nom, int icone, int code, int position)
{
  char n[FAMILLE_NOM_LEN + 1];
  size_t len = 0;
  while (len < FAMILLE_NOM_LEN && nom && nom[len]) len++;
  memcpy(n, nom ? nom : "", len);
  n[len] = 0;
  // Icon 7, code 12 and position 3 end the text in "0712 03". An icon number or code of three
  // digits would shift the columns after it. Only the position, being last, may grow. A name under
  // 20 characters is padded on its left.
  snprintf(out, FAMILLE_ITEM_LEN, "%20.20s\t\t\t\t%2.2d%2.2d %2.2d", n, icone, code, position);
}

/* atoi of `width` characters at most. */
static int Nombre(const char *text, int width)
{
  // The copy isolates one column: atoi run directly on "0712" would give 712 instead of icon 7.
  // width must stay below 8.
  char n[8];
  memcpy(n, text, (size_t)width);
  n[width] = 0;
  return atoi(n);
}

int ParseFamilleItem(const char *text, FamilleItem *out)
{
  // At least 30 characters are needed, so that the position has one digit.
  if (!text || strlen(text) < FAMILLE_COL_POSITION + 1) return 0;
  memcpy(out->nom, text, FAMILLE_NOM_LEN);
  out->nom[FAMILLE_NOM_LEN] = 0;
  out->icone = Nombre(text + FAMILLE_COL_ICONE, 2);
  out->code = Nombre(text + FAMILLE_COL_CODE, 2);
  out->position = atoi(text + FAMILLE_COL_POSITION);
  return 1;
}

int GetFamilleBoxText(HWND box, int index, int combo, char *out, size_t size)
{
  if (!box || index < 0) return 0;
  LRESULT len = SendMessageA(box, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, (WPARAM)index, 0);
  // The length excludes the zero byte, so a text of exactly size characters is refused.
  if (len < 0 || (size_t)len >= size) return 0;
  LRESULT got = SendMessageA(box, combo ? CB_GETLBTEXT : LB_GETTEXT, (WPARAM)index, (LPARAM)out);
  if (got < 0) return 0;
  out[got] = 0;
  return 1;
}

static int NbItems(HWND box, int combo)
{
  LRESULT n = SendMessageA(box, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  return n < 0 ? 0 : (int)n;
}

static int ItemLu(HWND box, int index, int combo, FamilleItem *item)
{
  char text[FAMILLE_ITEM_LEN * 2];
  return GetFamilleBoxText(box, index, combo, text, sizeof text) && ParseFamilleItem(text, item);
}

// Items that cannot be read or parsed are skipped.
int FindListItemByNum(HWND box, int code, int combo)
{
  const int n = NbItems(box, combo);
  for (int i = 0; i < n; i++) {
    FamilleItem item;
    if (ItemLu(box, i, combo, &item) && item.code == code) return i;
  }
  return -1;
}

// 0 can mean "none" because codes start at 1; an unreadable item also gives 0.
int GetSelFamilleCode(HWND box, int combo)
{
  LRESULT sel = SendMessageA(box, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
  FamilleItem item;
  if (sel < 0 || !ItemLu(box, (int)sel, combo, &item)) return 0;
  return item.code;
}

int GetFamilleItemText(HWND box, int index, char *out, int combo)
{
  char text[FAMILLE_ITEM_LEN * 2];
  if (!GetFamilleBoxText(box, index, combo, text, sizeof text)) return 0;
  // Cuts the text after the name without parsing it, so an item lacking the other columns still
  // gives its text.
  text[FAMILLE_NOM_LEN] = 0;
  strcpy(out, text);
  return 1;
}

int FindComboItemInitial(HWND combo)
{
  const int n = NbItems(combo, 1);
  for (int i = 0; i < n; i++) {
    char text[FAMILLE_ITEM_LEN];
    if (!GetFamilleItemText(combo, i, text, 1)) continue;
    CharLowerA(text);
    if (strstr(text, "initial")) return i;
  }
  return -1;
}
