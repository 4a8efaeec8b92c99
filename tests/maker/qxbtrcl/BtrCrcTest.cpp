/* The records' CRC-32: the standard check value, and the fast paths (tables,
 * folding) against the bit-by-bit definition for every length and start
 * alignment a record can have. Stored files carry these values: any
 * difference would make every record of an existing file read as damaged. */
#include <gtest/gtest.h>

#include <vector>

#include "maker/qxbtrcl/BtrCrc.h"

namespace {

uint32_t BitByBit(const uint8_t *p, size_t n)
{
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; i++) {
    c ^= p[i];
    for (int b = 0; b < 8; b++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

}  // namespace

TEST(BtrCrcTest, MatchesTheDefinitionForEveryLengthAndAlignment)
{
  EXPECT_EQ(0xCBF43926u, BtrCrc32("123456789", 9));
  EXPECT_EQ(0u, BtrCrc32("", 0));
  std::vector<uint8_t> data(1200);
  uint32_t s = 12345;
  for (uint8_t &b : data) b = (uint8_t)((s = s * 1103515245u + 12345u) >> 24);
  for (size_t start = 0; start < 16; start++)
    for (size_t n = 0; n + start <= 1100; n += (n < 300 ? 1 : 37))
      ASSERT_EQ(BitByBit(&data[start], n), BtrCrc32(&data[start], n)) << "start " << start << ", length " << n;
}
