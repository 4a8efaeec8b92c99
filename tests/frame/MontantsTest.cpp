#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <thread>

#include "C/frame/Montants.h"
#include "maker/QCTRL32/QCTRL32.h"

/* Runs under Wine in French: separator "," and two currency digits. */
class Montants : public testing::Test {
protected:
  void SetUp() override
  {
    Qctrl_SetCurrencyDigitsOverride(-1);
    ResetLocaleMontant();
  }
  void TearDown() override
  {
    Qctrl_SetCurrencyDigitsOverride(-1);
    ResetLocaleMontant();
  }
};

TEST_F(Montants, LocaleIsFrench)
{
  const LocaleMontant *loc = GetLocaleMontant();
  EXPECT_EQ(',', loc->separator);
  EXPECT_EQ(2, loc->currencyDigits);
  EXPECT_EQ('\x80', loc->currencySign); /* the euro sign in CP1252 */
}

TEST_F(Montants, FormatMontantTwoDecimals)
{
  struct Case { int32_t amount; int width; const char *expected; } cases[] = {
    {0, 10, "          "},
    {5, 8, "    0,05"},
    {-5, 8, "   -0,05"},
    {-1250, 8, "  -12,50"},
    {1250, 8, "   12,50"},
    {123456, 8, " 1234,56"},
    {100, 4, "1,00"},
    {-100, 4, "****"},          /* no room for the sign: never a wrong number */
    {12345678, 8, "********"},
    {2147483647, 15, "    21474836,47"},
    {-2147483647 - 1, 15, "   -21474836,48"},
  };
  for (const Case &c : cases) EXPECT_STREQ(c.expected, FormatMontant(c.amount, c.width, 1)) << c.amount;
  EXPECT_STREQ("", FormatMontant(5, 16, 1));
}

TEST_F(Montants, FormatMontantLocaleDigits)
{
  EXPECT_STREQ("   12,50", FormatMontant(1250, 8, 0));
  Qctrl_SetCurrencyDigitsOverride(0);
  ResetLocaleMontant();
  EXPECT_STREQ("    1250", FormatMontant(1250, 8, 0));
  EXPECT_STREQ("   -1250", FormatMontantDevise(-1250, 8));
  Qctrl_SetCurrencyDigitsOverride(3);
  ResetLocaleMontant();
  EXPECT_STREQ("   1,250", FormatMontantDevise(1250, 8));
  EXPECT_STREQ("   0,005", FormatMontantDevise(5, 8));
}

TEST_F(Montants, FormatMontantLargeurAndEntier)
{
  EXPECT_STREQ("   -0,05", FormatMontantLargeur(-5, 8));
  EXPECT_STREQ("  -12,50", FormatMontantLargeur(-1250, 8));
  EXPECT_STREQ("                  21474836,47", FormatMontantLargeur(2147483647, 29));
  EXPECT_STREQ("", FormatMontantLargeur(1, 30));
  EXPECT_STREQ("     ", FormatEntierLargeur(0, 5));
  EXPECT_STREQ("   42", FormatEntierLargeur(42, 5));
  EXPECT_STREQ("-42", FormatEntierLargeur(-42, 3));
}

TEST_F(Montants, BuffersArePerFunctionAndPerThread)
{
  const char *a = FormatMontant2Dec(1250, 8);
  const char *b = FormatMontantLargeur(300, 8);
  EXPECT_STREQ("   12,50", a);
  EXPECT_STREQ("    3,00", b);
  std::string other;
  std::thread t([&] { other = FormatMontant2Dec(99, 6); });
  t.join();
  EXPECT_STREQ("   12,50", a);
  EXPECT_EQ("  0,99", other);
}

TEST_F(Montants, ParseMontant)
{
  struct Case { const char *text; int32_t expected; } cases[] = {
    {"", 0},
    {"12,5", 1250},
    {"12,50", 1250},
    {"12,567", 1256},      /* cut, not rounded */
    {"-3", -300},
    {"3-", -300},
    {"1 234,5", 123450},
    {"  7 ", 700},
    {"0,05", 5},
    {"12.5", 1250},        /* the numeric pad's point */
    {"12345678901234567890", 0},
    {"99999999999", 0},    /* beyond the amount range */
  };
  for (const Case &c : cases) {
    char buf[64];
    strcpy(buf, c.text);
    EXPECT_EQ(c.expected, ParseMontant(buf)) << c.text;
  }
}

TEST_F(Montants, ParseMontant2Dec)
{
  struct Case { const char *text; int32_t expected; } cases[] = {
    {"12", 1200}, {"12,5", 1250}, {"12,50", 1250}, {"12,567", 1256},
    {"-12,5", -1250}, {"0,05", 5}, {" 12,5 ", 1250}, {"12.5", 1250}, {"", 0},
  };
  for (const Case &c : cases) EXPECT_EQ(c.expected, ParseMontant2Dec(c.text)) << c.text;
}

TEST_F(Montants, FormatThenParseRoundTrips)
{
  for (int32_t a : {1, 5, 99, 100, 1250, -1250, 123456, -7}) {
    std::string text = FormatMontant2Dec(a, 15);
    char buf[32];
    strcpy(buf, text.c_str());
    EXPECT_EQ(a, ParseMontant(buf)) << text;
    EXPECT_EQ(a, ParseMontant2Dec(text.c_str())) << text;
  }
}
