/* The euro switch and the franc-to-euro conversions of the act amounts. */
#include <gtest/gtest.h>

#include "C/tables/EuroConversion.h"

namespace {

// SetConversionEuroPourTests(-1) comes before the checks, so they run on whatever switch state
// that call leaves.
TEST(EuroConversion, SwitchAndConversions)
{
  SetConversionEuroPourTests(-1);
  EXPECT_EQ(1, ConversionEuroActive()) << "the euro is the currency in use";
  // Amounts are in hundredths: 655.96 F at 6.55957 F to the euro is 100.0005, so 10000 cents.
  EXPECT_EQ(10000, ConvertitFrancsEnEuros(65596));
  EXPECT_EQ(-10000, ConvertitFrancsEnEuros(-65596));
  EXPECT_EQ(0, ConvertitFrancsEnEuros(3)) << "0.03 F rounds to 0";
  EXPECT_EQ(1, ConvertitFrancsEnEuros(4)) << "0.04 F rounds to 0.01";
  // The coefficient is in hundredths too: 10.00 F is 1.5245 euros, hence 152.
  EXPECT_EQ(152, ProduitCoefValeurEnEuros(100, 1000)) << "1 x 10 F";
  EXPECT_EQ(3810, ProduitCoefValeurEnEuros(1500, 1666)) << "15 x 16.66 F = 249.90 F";
}

}  // namespace
