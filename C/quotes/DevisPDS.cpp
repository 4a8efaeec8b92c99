/* The parcours-de-soins checks of a proposition: acts under the pathway
 * and acts outside it are not mixed in one proposition of a stomatologist's
 * practice (see DevisMontants.h). */
#include <string.h>

#include <vector>

#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Log.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/TablePDS.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/ChartIds.h"
#include "res/QuotesIds.h"

enum { CODAGE_CCAM = 267268 };

void CodePDSLigne(const soinW *s, const soinW2 *s2, char *out)
{
  memset(out, 0, 8);
  if (s2->flags & SOIN2_FLAG_CCAM) memcpy(out, s2->codeCCAM, 7);
  else memcpy(out, s->lettreCle, 5);
  for (int i = 6; i >= 0 && (out[i] == ' ' || out[i] == 0); i--) out[i] = 0;
}

static void Refus(const std::string &texte, UINT icone)
{
  QxMsg_Box(GetAppHandles()->hMainWnd, texte.c_str(), TitreExclusionPDS(), MB_OK | icone, 0);
}

bool IsAnyActePDSIncompatible(HGLOBAL lignes, int count, bool show)
{
  if (!Vizova_IsStomatologue(Vizova_CurrentPractice())) return false;
  LOG(INFO) << "IsAnyActePDSIncompatible : stomato detected";
  const SoinCalcul *a = lignes && count > 0 ? (const SoinCalcul *)GlobalLock(lignes) : NULL;
  if (!a) return false;
  std::vector<SoinCalcul> v(a, a + count);
  GlobalUnlock(lignes);
  bool hors = false, sous = false;
  for (const SoinCalcul &s : v) {
    char code[8];
    CodePDSLigne(&s.soin, &s.soin2, code);
    if (IsActeHorsPDS(code)) {
      if (sous) {
        LOG(INFO) << "IsAnyActePDSIncompatible : acte non PDS found : " << code;
        if (show) Refus(MessageActeNonPDS(code), MB_ICONEXCLAMATION);
        return true;
      }
      hors = true;
    } else {
      if (hors) {
        LOG(INFO) << "IsAnyActePDSIncompatible : acte PDS found : " << code;
        if (show) Refus(MessageActePDS(code), MB_ICONEXCLAMATION);
        return true;
      }
      sous = true;
    }
  }
  return false;
}

namespace {

/* Counts the unhidden lines of a proposition outside and under the pathway,
 * leaving out the line `sauf` (a block and index, null: none). */
void CompteLignes(int proposition, int *hors, int *sous, HGLOBAL saufBloc, int saufIndex)
{
  *hors = *sous = 0;
  for (int pos = -1; pos < 32; pos++) {
    HGLOBAL bloc;
    int nb;
    if (!GetDevisSchemaDent(proposition, pos < 0 ? -1 : pos / 8, pos < 0 ? -1 : pos % 8, &bloc, &nb) || !bloc) continue;
    const LigneDevis *l = (const LigneDevis *)GlobalLock(bloc);
    if (!l) continue;
    for (int i = 0; i < nb; i++) {
      if ((l[i].soin.flags & DEVIS_FLAG_CACHEE) || (bloc == saufBloc && i == saufIndex)) continue;
      char code[8];
      CodePDSLigne(&l[i].soin, &l[i].soin2, code);
      if (IsActeHorsPDS(code)) ++*hors;
      else ++*sous;
    }
    GlobalUnlock(bloc);
  }
}

/* The code of an act for the pathway: its CCAM code when coded in CCAM. */
void CodeActe(const NactePara *a, char *out)
{
  memset(out, 0, 8);
  if (a->marqueCCAM == CODAGE_CCAM) memcpy(out, a->codeCCAM, 7);
  else memcpy(out, a->lettreCle, 5);
  for (int i = 6; i >= 0 && (out[i] == ' ' || out[i] == 0); i--) out[i] = 0;
}

/* The components of the current multiple act: whether some is outside and
 * some under the pathway; loaded (charge) or tested by their own codes. */
void ComposantsActe(int charge, int *hors, int *sous)
{
  *hors = *sous = 0;
  /* Loading a component overwrites the current act: the multiple act is read from the copy. */
  ScopedActeCourant multiple;
  const char *codes = (const char *)&multiple.Saved() + 77;
  for (int c = 0; c < 26; c++) {
    const char *code = codes + 6 * c;
    if ((unsigned char)code[0] <= ' ') break;
    char texte[8];
    memcpy(texte, code, 6);
    texte[6] = 0;
    if (charge) {
      if (LoadActeParaByCode(texte) != 0) continue;
      CodeActe(GetNactePara(), texte);
    } else {
      for (int i = 5; i >= 0 && texte[i] == ' '; i--) texte[i] = 0;
    }
    if (IsActeHorsPDS(texte)) *hors = 1;
    else *sous = 1;
  }
}

/* The decision for an act (multiple or not) against a proposition's lines:
 * 1 accepted, 0 refused (message shown). */
int DecideActe(int multiple, int compHors, int compSous, const char *code, int lignesHors, int lignesSous)
{
  if (multiple) {
    if ((!compHors && compSous && lignesHors) || (compHors && (compSous || lignesSous))) {
      Refus(MessageActeMultiplePDS(), MB_ICONINFORMATION);
      return 0;
    }
    return 1;
  }
  int hors = IsActeHorsPDS(code);
  if (hors && lignesSous) {
    Refus(MessageActeNonPDS(code), MB_ICONINFORMATION);
    return 0;
  }
  if (!hors && lignesHors) {
    Refus(MessageActePDS(code), MB_ICONINFORMATION);
    return 0;
  }
  return 1;
}

}  // namespace

int TestActePDSPourDevis(HWND chart)
{
  if (!Vizova_IsStomatologue(Vizova_CurrentPractice())) return 1;
  if (!chart || GetModeListeSchema(GetDlgItem(chart, IDC_SCHEMA_DOUBLE)) != SCHEMA_MODE_DEVIS) return 1;
  HWND combo = GetDlgItem(chart, IDC_CHART_COMBO_DEVIS);
  LRESULT sel = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  int p = sel == 0 ? 1 : GetEtatSchema()->PropositionSchema;
  if (p < 1 || p > NB_PROPOSITIONS) return 1;
  int lHors, lSous;
  CompteLignes(p, &lHors, &lSous, NULL, -1);
  const NactePara *a = GetNactePara();
  int multiple = (unsigned char)a->code[0] == 7;
  int cHors = 0, cSous = 0;
  char code[8] = "";
  if (multiple) ComposantsActe(1, &cHors, &cSous);
  else CodeActe(a, code);
  return DecideActe(multiple, cHors, cSous, code, lHors, lSous);
}

int TestPDSSaisieDevis(HWND fenetre, int mode)
{
  if (!Vizova_IsStomatologue(Vizova_CurrentPractice())) return 0;
  HWND liste = GetDlgItem(fenetre, IDC_DEVIS_LISTE);
  int n = liste ? (int)SendMessageA(liste, LB_GETCOUNT, 0, 0) : 0;
  const NactePara *a = GetNactePara();
  int multiple = (unsigned char)a->code[0] == 7;
  if ((n <= 0 && !multiple) || (n == 1 && mode == 101)) return 0;
  LRESULT caret = mode == 101 ? SendMessageA(liste, LB_GETCARETINDEX, 0, 0) : -1;
  int lHors = 0, lSous = 0;
  for (int i = 0; i < n; i++) {
    if (i == caret) continue;
    const LigneDevisRef *r = (const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0);
    LigneDevis l;
    if (!LitItemLigneDevis(r, &l)) continue;
    char code[8];
    CodePDSLigne(&l.soin, &l.soin2, code);
    if (IsActeHorsPDS(code)) lHors++;
    else lSous++;
  }
  int cHors = 0, cSous = 0;
  char code[16] = "";
  if (multiple) ComposantsActe(0, &cHors, &cSous);
  else GetDlgItemTextA(fenetre, IDC_DEVIS_CODE_SAISIE, code, sizeof code);
  return DecideActe(multiple, cHors, cSous, code, lHors, lSous) ? 0 : IDC_DEVIS_CODE_SAISIE;
}
