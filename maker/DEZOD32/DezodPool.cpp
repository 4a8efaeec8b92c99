/* The library's item pools: each list (with its arguments) is laid out once
 * in a movable block that stays locked, and combos get the items' addresses. */
#include "maker/DEZOD32/DEZOD32.h"

#include <string.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Pool {
  HGLOBAL block;
  std::vector<const char *> items;
};

std::map<std::string, Pool> &Pools()
{
  static std::map<std::string, Pool> pools;
  return pools;
}

/* A field: its length byte (at most 127) and its bytes. */
void AppendField(std::string &out, const char *text)
{
  size_t n = text ? strlen(text) : 0;
  if (n > 127) n = 127;
  out += (char)n;
  out.append(text ? text : "", n);
}

/* Builds the pool. A reader that takes an item's bytes for a plain text
 * (a search against the list) stops inside the block: it ends with zeros. */
const Pool *MakePool(const std::string &key, const DezodEntry *entries, int count)
{
  std::string bytes;
  std::vector<size_t> at;
  for (int i = 0; i < count; i++) {
    at.push_back(bytes.size());
    AppendField(bytes, entries[i].code);
    AppendField(bytes, entries[i].label);
    AppendField(bytes, entries[i].extra);
  }
  enum { TAIL = 256 };
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() + TAIL);
  if (!h) return NULL;
  char *base = (char *)GlobalLock(h);
  if (!base) {
    GlobalFree(h);
    return NULL;
  }
  if (!bytes.empty()) memcpy(base, bytes.data(), bytes.size());
  Pool &p = Pools()[key];
  p.block = h;
  for (size_t off : at) p.items.push_back(base + off);
  return &p;
}

}  // namespace

int Dezod_AddEntries(HWND combo, const char *key, const DezodEntry *entries, int count)
{
  if (!combo || !key || count < 0 || (count > 0 && !entries)) return 0;
  auto it = Pools().find(key);
  const Pool *pool = it != Pools().end() ? &it->second : MakePool(key, entries, count);
  if (!pool) return 0;
  const int stored = (GetWindowLongA(combo, GWL_STYLE) & CBS_HASSTRINGS) != 0;
  int added = 0;
  for (const char *item : pool->items) {
    LRESULT index;
    if (stored) {
      const char *label = item + 1 + (unsigned char)item[0];
      std::string text(label + 1, (unsigned char)label[0]);
      index = SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)text.c_str());
      if (index >= 0) SendMessageA(combo, CB_SETITEMDATA, (WPARAM)index, (LPARAM)item);
    } else {
      index = SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)item);
    }
    if (index >= 0) added++;
  }
  return added;
}
