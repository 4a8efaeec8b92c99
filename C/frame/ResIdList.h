/* Id lists of the resource library: RCDATA resources holding a 16-bit count
 * n followed by n 16-bit ids (of controls or of menu items). */
#ifndef FRAME_RESIDLIST_H
#define FRAME_RESIDLIST_H

#include <windows.h>
#include <stdint.h>

#include <vector>

/* The ids of list `listId`; empty when the resource is missing. Never reads
 * past the resource, whatever its count says. */
std::vector<uint16_t> LoadResIdList(UINT listId);

#endif
