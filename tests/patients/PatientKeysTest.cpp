/* The key-normalisation table, the first-name and name keys, and the name
 * normalisations of the rights library. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "C/patients/PatientKeys.h"
#include "maker/DEDOD32/DEDOD32.h"

static std::string Key(const char *prenom, int width = 20)
{
  char out[80];
  ClePrenom(prenom, 20, width, out);
  return std::string(out, width);
}

static std::string Pad(const char *text, int width = 20)
{
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

TEST(CleNormalisationTable, EveryByte)
{
  const unsigned char *t = CleNormalisationTable();
  std::string expected(256, ' ');
  for (int c = '0'; c <= '9'; c++) expected[c] = (char)c;
  for (int c = 'A'; c <= 'Z'; c++) expected[c] = expected[c + 32] = (char)c;
  struct { int from, to; char letter; } accents[] = {
      {0xC0, 0xC6, 'A'}, {0xE0, 0xE6, 'A'}, {0xC7, 0xC7, 'C'}, {0xE7, 0xE7, 'C'}, {0xC8, 0xCB, 'E'},
      {0xE8, 0xEB, 'E'}, {0xCC, 0xCF, 'I'}, {0xEC, 0xEF, 'I'}, {0xD0, 0xD0, 'D'}, {0xF0, 0xF0, 'D'},
      {0xD1, 0xD1, 'N'}, {0xF1, 0xF1, 'N'}, {0xD2, 0xD6, 'O'}, {0xD8, 0xD8, 'O'}, {0xF2, 0xF6, 'O'},
      {0xF8, 0xF8, 'O'}, {0xD9, 0xDC, 'U'}, {0xF9, 0xFC, 'U'}, {0xDD, 0xDD, 'Y'}, {0xFD, 0xFD, 'Y'},
      {0xFF, 0xFF, 'Y'}, {0xDF, 0xDF, 'B'},
  };
  for (auto &a : accents)
    for (int c = a.from; c <= a.to; c++) expected[c] = a.letter;
  for (int c = 0; c < 256; c++) EXPECT_EQ(expected[c], (char)t[c]) << "byte 0x" << std::hex << c;
  /* The bytes the table leaves blank, named. */
  for (int c : {0x00, 0x2F, 0x3A, 0x40, 0x5B, 0x60, 0x7B, 0xBF, 0xD7, 0xDE, 0xF7, 0xFE})
    EXPECT_EQ(' ', (char)t[c]) << "byte 0x" << std::hex << c;
}

TEST(ClePrenom, AccentsCaseHyphensAndBlanks)
{
  struct Case { const char *a, *b; } same[] = {
      {"hélène", "HELENE"},
      {"Hélène", "helene"},
      {"ÉLODIE", "élodie"},
      {"jean-pierre", "JEANPIERRE"},
      {"jean pierre", "Jeanpierre"},
      {"  marie-   thérèse ", "MARIETHERESE"},
      {"françois", "FRANCOIS"},
      {"chloë", "CHLOE"},
      {"Zoé", "zoe"},
  };
  for (auto &c : same) EXPECT_EQ(Key(c.b), Key(c.a)) << c.a << " / " << c.b;
  EXPECT_EQ(Pad("AGIDIUS"), Key("Ægidius")); /* Æ is one letter, mapped to A */
  EXPECT_EQ(Pad("HELENE"), Key("hélène"));
  EXPECT_EQ(Pad("JEANPIERRE"), Key("Jean-Pierre"));
  /* Digits and other signs are dropped from a first name: only letters count. */
  EXPECT_EQ(Pad("ANNE"), Key("anne2"));
  EXPECT_EQ(Pad("LOUIS"), Key("l'ouis."));
  EXPECT_TRUE(ClePrenomVide(Key("").c_str()));
  EXPECT_TRUE(ClePrenomVide(Key(" - ").c_str()));
  EXPECT_FALSE(ClePrenomVide(Key("a").c_str()));
}

TEST(ClePrenom, LongFirstNames)
{
  /* Only the first 20 bytes are read (hyphens included); their letters fill the key. */
  EXPECT_EQ(Pad("MARIEANTOINETTEELI"), Key("marie-antoinette-élisabeth"));
  EXPECT_EQ(Pad("ABCDEFGHIJKLMNOPQRST"), Key("abcdefghijklmnopqrstuvwxyz"));
  /* The 80-character form used on index entries. */
  char out[80];
  ClePrenom("marie-antoinette élisabeth", 80, 80, out);
  EXPECT_EQ(Pad("MARIEANTOINETTEELISABETH", 80), std::string(out, 80));
}

TEST(CopyAlphaChars, LettersOnlyAccentsKept)
{
  char out[32];
  memset(out, '#', sizeof out);
  EXPECT_EQ(6, CopyAlphaChars(out, "hé-lè ne", 8));
  EXPECT_EQ(std::string("hélène"), std::string(out, 6));
  EXPECT_EQ('#', out[6]); /* no terminator */
  EXPECT_EQ(3, CopyAlphaChars(out, "ab1c\0def", 8)); /* a NUL ends the source */
  EXPECT_EQ(0, CopyAlphaChars(out, "12-34", 5));
}

TEST(CleJustifieeGauche, CutTrimPad)
{
  struct Case { const char *in; int width; const char *out; } cases[] = {
      {"DUPONT", 20, "DUPONT"},
      {"  DUPONT  ", 20, "DUPONT"},
      {"", 6, ""},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 20, "ABCDEFGHIJKLMNOPQRST"},
      {"ABCDEFGHIJKLMNOPQRS  TUV", 20, "ABCDEFGHIJKLMNOPQRS"}, /* cut first, then trimmed */
  };
  for (auto &c : cases) {
    char out[80];
    CleJustifieeGauche(c.in, c.width, out);
    EXPECT_EQ(Pad(c.out, c.width), std::string(out, c.width)) << c.in;
  }
}

TEST(DedodNormalisations, NamesAndFirstNames)
{
  /* prenom: the first name's form when it differs from the name's. The
   * ligatures: a name is written with both their letters, a first name keeps
   * the first one, as the index's first-name keys compare it. */
  struct Case { const char *in; const char *out; const char *prenom; } cases[] = {
      {"dupont", "DUPONT", NULL},
      {"Lefèvre", "LEFEVRE", NULL},
      {"  de  la   Tour ", "DE LA TOUR", NULL},
      {"Martin-Dubois", "MARTIN-DUBOIS", NULL},
      {"martin - dubois", "MARTIN-DUBOIS", NULL},
      {"O'Neil", "O'NEIL", NULL},
      {"Müller", "MULLER", NULL},
      {"-Durand-", "DURAND", NULL},
      {"Henri IV", "HENRI IV", NULL},
      {"Louis 14", "LOUIS 14", NULL},
      {"", "", NULL},
      {"Bénard-Lœuvre", "BENARD-LOEUVRE", "BENARD-LOUVRE"},
      {"ŒUF", "OEUF", "OUF"},
      {"Lætitia CÆSAR", "LAETITIA CAESAR", "LATITIA CASAR"},
  };
  for (auto &c : cases) {
    char text[80];
    memset(text, 0, sizeof text);
    memcpy(text, c.in, strlen(c.in));
    Dedod_NormaliseNom(text, 80);
    EXPECT_EQ(Pad(c.out, 80), std::string(text, 80)) << c.in;
    memset(text, 0, sizeof text);
    memcpy(text, c.in, strlen(c.in));
    Dedod_NormalisePrenom(text, 80);
    EXPECT_EQ(Pad(c.prenom ? c.prenom : c.out, 80), std::string(text, 80)) << c.in;
  }
  /* A ligature at the end of the width is cut, not written over the width. */
  char court[4] = {'B', 'O', 'E', (char)0x9C};
  Dedod_NormaliseNom(court, 4);
  EXPECT_EQ("BOEO", std::string(court, 4));
  /* The index's form of a name follows: "Lœuvre" and "LOEUVRE" are one name. */
  char a[INDEX_NOM_LEN], b[INDEX_NOM_LEN];
  CleNomIndex("Lœuvre", 20, a);
  CleNomIndex("LOEUVRE", 20, b);
  EXPECT_EQ(std::string(b, INDEX_NOM_LEN), std::string(a, INDEX_NOM_LEN));
  /* A long name stays within its width. */
  char longName[90];
  memset(longName, 'a', sizeof longName);
  Dedod_NormaliseNom(longName, 80);
  EXPECT_EQ(std::string(80, 'A'), std::string(longName, 80));
  EXPECT_EQ('a', longName[80]);
}

TEST(DedodNormalisations, FirstNameFormatting)
{
  struct Case { const char *in, *out; } cases[] = {
      {"jean-pierre", "Jean-Pierre"},
      {"élodie", "Élodie"},
      {"marie thérèse", "Marie Thérèse"},
      {"d'artagnan", "D'Artagnan"},
  };
  for (auto &c : cases) {
    char text[20];
    memset(text, ' ', sizeof text);
    memcpy(text, c.in, strlen(c.in));
    Dedod_FormatePrenom(text, 20);
    EXPECT_EQ(Pad(c.out), std::string(text, 20)) << c.in;
  }
}

TEST(DedodConsistency, PairingValueAndNumber)
{
  unsigned char entry[896] = {0};
  int32_t n = 42;
  uint16_t v = 0x1234;
  memcpy(entry, &n, 4);
  memcpy(entry + 756, &v, 2);
  unsigned char c4[841] = {0};
  memcpy(c4, &n, 4);
  memcpy(c4 + 4, &v, 2);
  EXPECT_NE(0, CheckConsistency(NULL, 42, 0x1234, entry, NULL, NULL));
  EXPECT_NE(0, CheckConsistency(NULL, 42, 0x1234, NULL, NULL, c4));
  EXPECT_NE(0, CheckConsistency(NULL, 42, 0x1234, entry, NULL, c4));
  EXPECT_EQ(0, CheckConsistency(NULL, 42, 0x1235, entry, NULL, NULL));
  EXPECT_EQ(0, CheckConsistency(NULL, 43, 0x1234, entry, NULL, NULL));
  EXPECT_EQ(0, CheckConsistency(NULL, 42, 0x1234, NULL, NULL, NULL));
  /* An entry marked unusable (the index could not be opened) never pairs. */
  uint16_t bad = 0xFFFF;
  memcpy(entry + 756, &bad, 2);
  EXPECT_EQ(0, CheckConsistency(NULL, 42, 0xFFFF, entry, NULL, NULL));
}
