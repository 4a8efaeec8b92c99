/* The record position as text: every character has its top bit, and the
 * value comes back whole. */
#include <gtest/gtest.h>

#include "C/shell/MainServices.h"

namespace {

TEST(PositionTexte, RoundTripWithTopBitsSet)
{
  const struct {
    uint32_t position;
    unsigned char text[5];
  } cases[] = {
      {0, {0x80, 0x80, 0x80, 0x80, 0x80}},
      {1, {0x81, 0x80, 0x80, 0x80, 0x80}},
      {128, {0x80, 0x81, 0x80, 0x80, 0x80}},
      {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x8F}},
      {0x12345678u, {0xF8, 0xAC, 0xD1, 0x91, 0x81}},
  };
  for (const auto &c : cases) {
    char text[5];
    PositionEnTexte(c.position, text);
    EXPECT_EQ(0, memcmp(c.text, text, 5)) << c.position;
    EXPECT_EQ(c.position, PositionDepuisTexte(text));
  }
}

}  // namespace
