/* The calls the tests' ActP_to_histo received. */
#ifndef TESTS_CHART_ACTPHISTOENREGISTREUR_H
#define TESTS_CHART_ACTPHISTOENREGISTREUR_H

#include <stdint.h>

#include <string>
#include <vector>

struct AppelActPHisto {
  std::string dent1, dent2;
  int type;   /* the kind handed for byte 87 */
};
std::vector<AppelActPHisto> &AppelsActPHisto(void);

/* The flag byte the rules give the line: 0xFF unless a test asks for a line
 * with teeth (bit 3 clear), which the CCAM tooth rules then examine. */
void SetDrapeauxActPHisto(unsigned char drapeaux);

/* What the tests' rules price the line at besides the act's code and label:
 * amounts, coefficient, key letters, column and print marks (each left as
 * the rules leave it while zero; cleared with PrixActPHisto() = {}). */
struct PrixActPHisto {
  int32_t montantS, montantA, montantC, coef;
  char lettres[6];
  char colonne;
  char impression[4];
};
PrixActPHisto &PrixActPHistoTests(void);

#endif
