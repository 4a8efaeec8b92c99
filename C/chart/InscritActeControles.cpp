/* The rules of an entry on the chart that ask or refuse: the faces an act
 * needs, the bridge-conditions mark and the CCAM checks of the line. */
#include "C/chart/InscritActe.h"

#include <stdio.h>
#include <string.h>

#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartLaterDevis.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "res/CareIds.h"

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

namespace {

/* The scaling question with the count the new act makes: 1 Yes. */
int QuestionDetartrage(HWND owner, int nombre)
{
  char modele[512], texte[640];
  if (!LoadResString(IDS_DETARTRAGES_COMPTE, modele, sizeof modele)) return 0;
  snprintf(texte, sizeof texte, modele, nombre);
  return MessageTexte(owner, texte, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

/* The care line followed by its detail, as the billing library reads it. */
#pragma pack(push, 1)
struct LigneEtDetail {
  soinW soin;
  soinW2 soin2;
};
#pragma pack(pop)
static_assert(sizeof(LigneEtDetail) == SOINW_LEN + SOINW2_LEN, "line and detail side by side");

}  // namespace

int ControleCCAMSchema(HWND owner, int realise, const soinW *ligne, const soinW2 *detail)
{
  char code[8] = {0};
  memcpy(code, detail->codeCCAM, 7);
  if (realise && _strnicmp(code, "HBJD001", 7) == 0) {
    const int n = CompteDetartragesHisto();
    if (n >= 2 && !QuestionDetartrage(owner, n + 1)) return INSCRIT_DETARTRAGE;
  }
  int32_t attendues = -1, valeur = 0;
  const int refus = Qxbtt_NombreDentsCCAM(owner, code, (unsigned char)detail->activite, (unsigned char)detail->phase,
                                          ligne->date, &attendues, &valeur);
  if (refus) return refus;
  LigneEtDetail copie;
  copie.soin = *ligne;
  copie.soin2 = *detail;
  int32_t force = 0;
  if (!Qxbtt_DentsCompatiblesCCAM(owner, &copie, 1, &force) && attendues >= 1 && !force) {
    if (MessageTexteAvecTitre(owner,
                              "Les dents saisies sont incompatibles avec l'acte CCAM !\nVoulez-vous forcer la règle au "
                              "risque d'avoir un rejet de facturation ?",
                              MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) != IDYES)
      return INSCRIT_REFUSE;
  }
  return 0;
}
