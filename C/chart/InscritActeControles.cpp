/* The rules of an entry on the chart that ask or refuse: the faces an act
 * needs, the bridge-conditions mark and the CCAM checks of the line. */
#include "C/chart/InscritActe.h"

#include <string.h>

#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartLaterDevis.h"
#include "maker/QXBTT32/QXBTT32.h"

int RegleFacesActe(int graphique, int q, int t)
{
  switch (graphique) {
  case 4:
  case 6:
  case 14:
  case 16:
  case 19:
    /* the front teeth take the four faces at once, the first premolar of
     * the upper jaw is asked like the back teeth */
    return t <= 4 && !(t == 3 && (q == 0 || q == 1)) ? FACES_FIXES : FACES_DEMANDEES;
  case 7:
  case 8:
  case 9:
  case 20:
    return FACES_DEMANDEES;
  default:
    return FACES_SANS;
  }
}

char MarqueBridgeLigne(HWND owner, const char *codeCCAM, int32_t date, int plan)
{
  switch (GetClasseCodeProthese(codeCCAM)) {
  case 1:
  case 3:
    return DemandeConditionsBridge(owner) ? 'O' : 'N';
  case 2: {
    char marque = 0;
    if (GetIndicateurBridgeHisto(date, plan, &marque) && marque) return marque;
    return DemandeConditionsBridge(owner) ? 'O' : 'N';
  }
  default:
    return 0;
  }
}

int ControleCCAMSchema(HWND owner, int realise, const soinW *ligne, const soinW2 *detail)
{
  char code[8] = {0};
  memcpy(code, detail->codeCCAM, 7);
  if (realise && _strnicmp(code, "HBJD001", 7) == 0) {
    const int n = CompteDetartragesHisto();
    if (n >= 2 && !DemandeDetartrageSupplementaire(owner, n + 1)) return INSCRIT_DETARTRAGE;
  }
  int32_t attendues = -1, valeur = 0;
  const int refus = Qxbtt_NombreDentsCCAM(owner, code, (unsigned char)detail->activite, (unsigned char)detail->phase,
                                          ligne->date, &attendues, &valeur);
  if (refus) return refus;
  if (!DentsCCAMAcceptees(owner, ligne, detail, attendues)) return INSCRIT_REFUSE;
  return 0;
}
