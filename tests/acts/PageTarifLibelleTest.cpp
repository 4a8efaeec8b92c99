/* The drawing-style word a CCAM label implies (bits 1-3 faces, 4-9 tooth
 * group, 10-12 dentition and alveolectomy of +253), as a table over real
 * labels and the edge cases of each rule. */
#include <gtest/gtest.h>

#include <stdint.h>

#include "C/acts/PageTarif.h"

namespace {

TEST(PageTarifLibelle, TheStyleBitsOfALabel)
{
  struct Cas {
    const char *libelle;
    int faces, groupe, dentition;
  } cas[] = {
      /* faces: the digit two places before the word */
      {"Restauration d'une dent d'un secteur incisivocanin sur 1 face par mat\xe9riau ins\xe9r\xe9", 1, 1, 0},
      {"Restauration d'une dent d'un secteur pr\xe9molomolaire sur 2 faces par mat\xe9riau", 2, 2, 0},
      {"4 faces", 4, 0, 0},
      {"sur 3 faces ou plus", 3, 0, 0},
      {"Restauration d'une face ", 0, 0, 0},        /* a letter there: no count */
      {"une face", 0, 0, 0},                        /* nor at the end of the label */
      {"surface ", 0, 0, 0},
      /* tooth groups, in priority order */
      {"d'une incisive ou d'une canine temporaire", 0, 1, 5},
      {"d'une incisive temporaire", 0, 0, 5},       /* incisive without canine: none */
      {"Ex\xe9r\xe8se de la pulpe vivante d'une premi\xe8re pr\xe9molaire maxillaire", 0, 5, 0},
      {"une premi\xe8re pr\xe9molaire maxillaire", 0, 5, 0},
      {"d'une pr\xe9molaire autre que la premi\xe8re", 0, 3, 0},
      {"Ex\xe9r\xe8se de la pulpe vivante d'une molaire permanente", 0, 4, 6},
      {"secteur pr\xe9molomolaire, molaire", 0, 2, 0},
      /* dentition and alveolectomy, in priority order */
      {"Avulsion d'une dent temporaire avec alv\xe9olectomie", 0, 0, 1},
      {"Avulsion d'une dent temporaire sans alv\xe9olectomie", 0, 0, 2},
      {"Avulsion d'1 dent permanente sur arcade avec alv\xe9olectomie", 0, 0, 3},
      {"Avulsion d'1 dent permanente sur arcade sans alv\xe9olectomie", 0, 0, 4},
      {"temporaire et permanente", 0, 0, 5},
      {"Radiographie r\xe9troalv\xe9olaire", 0, 0, 0},
      {"", 0, 0, 0},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.libelle);
    const StyleLibelle s = AnalyseLibelleStyle(c.libelle);
    EXPECT_EQ(c.faces, s.faces);
    EXPECT_EQ(c.groupe, s.groupe);
    EXPECT_EQ(c.dentition, s.dentition);
    EXPECT_EQ((c.faces << 1) | (c.groupe << 4) | (c.dentition << 10), StyleMotDuLibelle(0, s));
  }
}

TEST(PageTarifLibelle, OnlyTheBitsTheLabelGivesChange)
{
  const uint16_t mot = 0xE001 | (3 << 1) | (4 << 4) | (6 << 10);
  EXPECT_EQ(mot, StyleMotDuLibelle(mot, AnalyseLibelleStyle("Radiographie panoramique")));
  EXPECT_EQ((mot & ~0x000E) | (2 << 1), StyleMotDuLibelle(mot, AnalyseLibelleStyle("sur 2 faces")));
  EXPECT_EQ((mot & ~0x1C00) | (2 << 10), StyleMotDuLibelle(mot, AnalyseLibelleStyle("temporaire sans alv\xe9olectomie")));
  EXPECT_EQ(0xE001, StyleMotDuLibelle(mot, AnalyseLibelleStyle("")) & 0xE001) << "bits 0, 13-15 untouched";
  EXPECT_EQ(0, AnalyseLibelleStyle(NULL).faces);
}

}  // namespace
