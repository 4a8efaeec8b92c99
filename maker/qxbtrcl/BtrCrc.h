/* The CRC-32 that every record carries (column ck of the store): the common
 * CRC-32 (reflected polynomial 0xEDB88320, start and final value all ones),
 * the same as zip files and Ethernet use. */
#ifndef MAKER_QXBTRCL_BTRCRC_H
#define MAKER_QXBTRCL_BTRCRC_H

#include <stddef.h>
#include <stdint.h>

uint32_t BtrCrc32(const void *data, size_t n);

#endif
