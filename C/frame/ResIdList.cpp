#include "C/frame/ResIdList.h"

#include <string.h>

#include "C/frame/AppHandles.h"

std::vector<uint16_t> LoadResIdList(UINT listId)
{
  std::vector<uint16_t> ids;
  HINSTANCE res = ResInstance();
  HRSRC found = FindResourceA(res, MAKEINTRESOURCEA(listId), (LPCSTR)RT_RCDATA);
  if (!found) return ids;
  DWORD size = SizeofResource(res, found);
  HGLOBAL loaded = LoadResource(res, found);
  const uint8_t *data = loaded ? (const uint8_t *)LockResource(loaded) : NULL;
  if (!data || size < 2) return ids;
  uint16_t count;
  memcpy(&count, data, 2);
  size_t room = (size - 2) / 2;
  if (count > room) count = (uint16_t)room;
  ids.resize(count);
  if (count) memcpy(ids.data(), data + 2, count * 2u);
  return ids;
}
