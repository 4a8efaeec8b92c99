/* The seven CCAM type codes both ways, and from a care line's detail. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/acts/CodesTypeTranspo.h"

namespace {

TEST(CodesTypeTranspoTest, NumbersAndTexts)
{
  // The position gives the number: entry n - 1 is the text of code n, so "2ADC" is 3 and "2ADA" is
  // 7.
  const char *const codes[] = {"1ADC", "1ADA", "2ADC", "4ADA", "1IMP", "2IMP", "2ADA"};
  for (int16_t n = 1; n <= 7; n++) {
    char texte[5] = "....";
    GetCodeTypeTranspo(n, texte);
    EXPECT_STREQ(codes[n - 1], texte);
    // Neither conversion result is -1, so a number left unset would show.
    int16_t numero = -1;
    EXPECT_EQ(4, CodeTypeTranspoVersNumero(texte, &numero));
    EXPECT_EQ(n, numero);
  }
  for (int16_t n : {0, 8, -1}) {
    char texte[5] = "keep";
    GetCodeTypeTranspo(n, texte);
    EXPECT_STREQ("keep", texte) << n;
  }
  int16_t numero = -1;
  EXPECT_EQ(6, CodeTypeTranspoVersNumero("2IMPxx", &numero)) << "the first four characters";
  EXPECT_EQ(6, numero);
  // The answer is the length of the text, not a sign of success: an unknown "3ADC" still gives 4,
  // and only the number 0 tells that it was not recognised.
  EXPECT_EQ(4, CodeTypeTranspoVersNumero("3ADC", &numero));
  EXPECT_EQ(0, numero);
  EXPECT_EQ(3, CodeTypeTranspoVersNumero("1AD", &numero));
  EXPECT_EQ(0, numero);
  EXPECT_EQ(0, CodeTypeTranspoVersNumero(NULL, &numero));
}

TEST(CodesTypeTranspoTest, FromACareLineDetail)
{
  const struct { char activite; const char *regroupement; const char *attendu; } cases[] = {
    {'1', "ADC", "1ADC"}, {'2', "IMP", "2IMP"}, {'3', "ADC", "keep"}, {'1', "ADI", "keep"}};
  for (const auto &c : cases) {
    soinW2 d;
    memset(&d, 0, sizeof d);
    d.activite = c.activite;
    // Three bytes without a terminator. The expected text is the activity digit followed by them:
    // '1' and "ADC" give "1ADC".
    memcpy(d.regroupement, c.regroupement, 3);
    char texte[5] = "keep";
    GetCodeTypeTranspoLigne(&d, texte);
    EXPECT_STREQ(c.attendu, texte) << c.activite << c.regroupement;
  }
}

}  // namespace
