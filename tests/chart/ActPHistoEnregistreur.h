/* The calls the tests' ActP_to_histo received. */
#ifndef TESTS_CHART_ACTPHISTOENREGISTREUR_H
#define TESTS_CHART_ACTPHISTOENREGISTREUR_H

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

#endif
