/* The NGAP key-letter predicates, as one table of letters. */
#include <gtest/gtest.h>

#include "C/chart/LettresCles.h"

namespace {

// Holds seven key-letter predicates to a table of letters, one expected 0 or 1 per predicate. The
// rows pin how much of the text counts: trailing spaces do not spoil K, KC or SF, a wrong extra
// letter does (KCX, SFX), while KFB1, ZNX and TO45 still match on their first letters.
TEST(LettresClesTest, EachPredicateOnEachLetters)
{
  typedef int (*Predicat)(const char *);
  // The position here is the column in attendus, so a predicate added or moved changes each row
  // below, and the size 7 is repeated in the array and in the loop.
  const Predicat predicats[] = {IsLettreCleK_SF_AM, IsLettreCleKouKC, IsLettreCleDeplacement, IsLettreCleKFAouKFB,
                                IsLettreClePRA,     IsLettreCleZN,    IsLettreCleTO};
  /* The answers of the predicates above, in that order. */
  const struct { const char *lettres; int attendus[7]; } cases[] = {
    {"K", {1, 1, 0, 0, 0, 0, 0}},     {"K  ", {1, 1, 0, 0, 0, 0, 0}},  {"KC", {1, 1, 0, 0, 0, 0, 0}},
    {"KC ", {1, 1, 0, 0, 0, 0, 0}},   {"KCX", {0, 0, 0, 0, 0, 0, 0}},  {"KA", {0, 0, 0, 0, 0, 0, 0}},
    {"SF", {1, 0, 0, 0, 0, 0, 0}},    {"SFI", {1, 0, 0, 0, 0, 0, 0}},  {"SF ", {1, 0, 0, 0, 0, 0, 0}},
    {"SFX", {0, 0, 0, 0, 0, 0, 0}},   {"AME", {1, 0, 0, 0, 0, 0, 0}},  {"AMY", {1, 0, 0, 0, 0, 0, 0}},
    {"AMX", {0, 0, 0, 0, 0, 0, 0}},   {"AM", {0, 0, 0, 0, 0, 0, 0}},   {"IDX", {0, 0, 1, 0, 0, 0, 0}},
    {"IK", {0, 0, 1, 0, 0, 0, 0}},    {"IA", {0, 0, 0, 0, 0, 0, 0}},   {"KFA", {0, 0, 0, 1, 0, 0, 0}},
    {"KFB1", {0, 0, 0, 1, 0, 0, 0}},  {"KFC", {0, 0, 0, 0, 0, 0, 0}},  {"PRA", {0, 0, 0, 0, 1, 0, 0}},
    {"ZN", {0, 0, 0, 0, 0, 1, 0}},    {"ZNX", {0, 0, 0, 0, 0, 1, 0}},  {"Z", {0, 0, 0, 0, 0, 0, 0}},
    {"TO", {0, 0, 0, 0, 0, 0, 1}},    {"TO45", {0, 0, 0, 0, 0, 0, 1}}, {"T", {0, 0, 0, 0, 0, 0, 0}},
    {"", {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto &c : cases)
    for (int p = 0; p < 7; p++) EXPECT_EQ(c.attendus[p], predicats[p](c.lettres)) << "'" << c.lettres << "' predicate " << p;
  // A null pointer gets the same answer as the empty text of the last row.
  for (Predicat p : predicats) EXPECT_EQ(0, p(NULL));
}

}  // namespace
