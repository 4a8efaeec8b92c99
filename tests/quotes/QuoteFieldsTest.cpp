/* Two-character numeric fields: read and cleaned in place. */
#include <gtest/gtest.h>

#include <string>

#include "C/quotes/QuotesServices.h"

namespace {

TEST(QuoteFieldsTest, AtoiChamp2)
{
  const struct { char champ[2]; int valeur; const char *apres; } cases[] = {
    {{'0', '7'}, 7, "07"}, {{'1', '2'}, 12, "12"}, {{'0', '0'}, 0, "00"}, {{' ', ' '}, 0, "  "},
    {{'\x01', '5'}, 0, "  "},  /* a control character first: both blanks */
    {{'4', '\0'}, 4, "4 "},    /* a second character below a blank becomes one */
    {{'x', 'y'}, 0, "xy"},
  };
  for (const auto &c : cases) {
    char champ[2] = {c.champ[0], c.champ[1]};
    EXPECT_EQ(c.valeur, AtoiChamp2(champ)) << c.apres;
    EXPECT_EQ(std::string(c.apres), std::string(champ, 2));
  }
  EXPECT_EQ(0, AtoiChamp2(NULL));
}

}  // namespace
