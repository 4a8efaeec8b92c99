/* The rules of the majorations: the agreement dates, the time, the flags,
 * the lines an accompanying act may go with, and the two entry points the
 * care entry calls before an act is written. */
#include "C/chart/Majorations.h"

#include <ctype.h>
#include <string.h>

#include "C/acts/FicheActe.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/LettresCles.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeSoinState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"

// The offset counts bytes from the start of the detail and need not be aligned for an int32_t,
// hence memcpy. The caller must keep the whole value inside the record.
int32_t LitChampDetail32(const soinW2 *d, int o)
{
  int32_t v;
  memcpy(&v, (const uint8_t *)d + o, 4);
  return v;
}
void EcritChampDetail32(soinW2 *d, int o, int32_t v) { memcpy((uint8_t *)d + o, &v, 4); }
uint16_t LitChampDetail16(const soinW2 *d, int o)
{
  uint16_t v;
  memcpy(&v, (const uint8_t *)d + o, 2);
  return v;
}
void EcritChampDetail16(soinW2 *d, int o, uint16_t v) { memcpy((uint8_t *)d + o, &v, 2); }
uint8_t LitChampDetail8(const soinW2 *d, int o) { return ((const uint8_t *)d)[o]; }
void EcritChampDetail8(soinW2 *d, int o, uint8_t v) { ((uint8_t *)d)[o] = v; }

// Answers 0 when the act may go ahead, -1 when a date is missing or the act precedes the
// agreement, -2 when the agreement does not yet cover it. A blank kind skips every check.
int ControleDateEntente(int32_t dateActe, int32_t dateEntente, char sorte)
{
  if (sorte == ' ') return 0;
  if (dateActe <= 0 || dateEntente <= 0 || dateActe < dateEntente) return -1;
  const int jourActe = Dadodor_NumeroJour(dateActe), jourEntente = Dadodor_NumeroJour(dateEntente);
  // The zero byte and the character '0' are different kinds. A zero byte gives -2 whatever the
  // valid dates; '0' asks for ten full days: with an agreement on day 100, an act on day 109 gets
  // -2 and one on day 110 gets 0.
  if (sorte == 0) return -2;
  if (sorte == '0' && jourActe < jourEntente + 10) return -2;
  return 0;
}

int LitHeureMajoration(const char *texte, uint16_t *minutes)
{
  *minutes = 0;
  // An empty time is accepted and leaves 0 minutes, the same value as "00:00".
  if (!texte || !texte[0]) return 1;
  const unsigned char *c = (const unsigned char *)texte;
  // The length is tested first, so the fixed positions read below lie inside the text. "14:35"
  // gives 14 * 60 + 35 = 875.
  if (strlen(texte) != 5 || c[2] != ':') return 0;
  for (int i : {0, 1, 3, 4})
    if (!isdigit(c[i])) return 0;
  const int h = (c[0] - '0') * 10 + (c[1] - '0'), m = (c[3] - '0') * 10 + (c[4] - '0');
  if (h > 23 || m > 59) return 0;
  *minutes = (uint16_t)(h * 60 + m);
  return 1;
}

uint16_t RegleBits5Et12(uint16_t flags)
{
  // The two flags cancel each other: both set, both are cleared; one alone is kept.
  const uint16_t deux = (uint16_t)(SOIN2_FLAG_0020 | SOIN2_FLAG_1000);
  return (flags & deux) == deux ? (uint16_t)(flags & ~deux) : flags;
}

uint16_t RegleNuitDimancheCCAM(uint16_t flags, const char m[16])
{
  // All 16 positions are scanned, with no stop at a zero, so one set of modifiers can clear both
  // the night and the Sunday flag.
  for (int i = 0; i < 16; i++) {
    if (m[i] == 'P' || m[i] == 'S' || m[i] == 'U') flags = (uint16_t)(flags & ~SOIN2_FLAG_NUIT);
    if (m[i] == 'F') flags = (uint16_t)(flags & ~SOIN2_FLAG_DIMANCHE);
  }
  return flags;
}

int IsLettreCleAccompagnante(const char *l)
{
  return IsLettreCleDeplacement(l) || IsLettreCleKFAouKFB(l) || IsLettreClePRA(l);
}

int EstLigneAccompagnable(const LigneHisto *l, int deplacement, int kfa, int pra, int32_t numSoin, int32_t date,
                          int16_t cabinet)
{
  const soinW &s = l->soin;
  if ((s.flags & SOIN_FLAG_COPIE) || s.cabinet != cabinet) return 0;
  // A travel act goes with a realised line that is not itself a travel act; the link and the
  // coefficient are not looked at.
  if (deplacement) return s.type == SOIN_TYPE_REALISE && !IsLettreCleDeplacement(s.lettreCle);
  const int32_t dateLie = LitChampDetail32(&l->soin2, MAJ_DATE_LIE);
  // A line already linked is refused unless its link is this very act, same date and same care
  // number, so an act being edited still finds its own line.
  if (dateLie && !(dateLie == date && LitChampDetail32(&l->soin2, MAJ_NUM_LIE) == numSoin)) return 0;
  if (pra) return IsLettreCleZN(s.lettreCle);
  if (!IsLettreCleKouKC(s.lettreCle)) return 0;
  // The two ranges meet without overlap: 12000 belongs to the kfa case, 12001 to the other.
  return kfa ? s.coef >= 5000 && s.coef <= 12000 : s.coef > 12000;
}

/* ---- CompleteMajorationsActe ---- */

namespace {

const uint8_t *OctetsCabinet(void) { return (const uint8_t *)&GetFrameState()->cabinets.current; }
// Both options are read at fixed byte positions of the current practice's record, so a change to
// its layout before them would break these tests silently.
int OptionA(void) { return (OctetsCabinet()[417] & 0x80) != 0; }
int OptionB(void) { return (OctetsCabinet()[460] & 0x20) != 0; }

}  // namespace

// Answers 0 when there is nothing to complete, 1 when the entry may go on and -1 when it must
// stop. The date is both read and written: an accompanying act leaves with the date of its linked
// line.
int16_t CompleteMajorationsActe(HWND page, HWND owner, HWND reference, int32_t *date)
{
  const NactePara *acte = GetNactePara();
  const char *L = acte->lettreCle;
  const int kf = IsLettreCleKFAouKFB(L);
  const int pra = !kf && IsLettreClePRA(L);
  const int dep = IsLettreCleDeplacement(L);
  const int acc = kf || pra || dep;
  const int a = OptionA(), b = OptionB();
  LigneHisto *ligne = GetLigneHistoCourante();

  /* 1-3. whether anything is to be completed */
  if (acte->impression[0] != 'O' && acte->impression[1] != 'O' && acte->impression[2] != 'O' && !acc) return 0;
  const int etape3 = (b && !a) || dep || kf;
  if (!etape3 && !pra && !page) return 0;
  if (etape3 && kf && ExisteActeKFAKFBALaDate(*date)) return -1;
  /* 4. the page's majorations, when the practice takes them from there */
  if (!ligne) return -1;
  // A page read with result 0 settles everything, and the steps below are skipped; another result
  // falls through to them.
  if (page && a && LitMajorations(page, ligne->soin.impression[1] == 'O', acc, ligne) == 0) return 1;
  /* 5. the prior agreement's date */
  soinW2 *d = &ligne->soin2;
  switch (LitChampDetail8(d, MAJ_ACCORD)) {
  case 1:
    // Asks again until the agreement date is filled and not later than the act. Refusing the
    // dialog is the other way out, and it stops the entry.
    while (LitChampDetail32(d, MAJ_DATE_ACCORD) == 0 || LitChampDetail32(d, MAJ_DATE_ACCORD) > *date)
      if (!SaisieHeuramoLigne(owner, reference, ligne, date)) return -1;
    break;
  case 255:
    EcritChampDetail32(d, MAJ_DATE_ACCORD, 0);
    break;
  case 0:
    // The dialog is spared only with option A on, option B off and an act that accompanies
    // nothing.
    if (!(!b && a && !acc) && !SaisieHeuramoLigne(owner, reference, ligne, date)) return -1;
    break;
  default:
    break;
  }
  /* 6. the agreement the act needs */
  if (acte->impression[1] == 'O')
    while (ControleDateEntente(*date, LitChampDetail32(d, MAJ_DATE_ENTENTE), (char)LitChampDetail8(d, MAJ_SORTE_ENTENTE)) < 0)
      if (!SaisieHeuramoLigne(owner, reference, ligne, date)) return -1;
  /* 7. the line an accompanying act goes with, whose date it takes */
  if (!acc) return 1;
  // The link comes last because its date replaces the caller's, which the agreement steps above
  // still compare with.
  while (LitChampDetail32(d, MAJ_DATE_LIE) == 0)
    if (!SaisieHeuramoLigne(owner, reference, ligne, date)) return -1;
  *date = LitChampDetail32(d, MAJ_DATE_LIE);
  return 1;
}

/* ---- ValideCodeCCAMLigneActe ---- */

int ValideCodeCCAMLigneActe(HWND pageTarif, HWND pageMajorations, LigneHisto *ligne)
{
  // The result is 0 or the control id to return to for the checks made here; the last step passes
  // on the answer of LitMajorations.
  if (!ligne) ligne = GetLigneHistoCourante();
  if (!ligne) return 0;
  const int acc = IsLettreCleAccompagnante(ligne->soin.lettreCle);
  if (!acc && pageMajorations && ControleDateMajoration(pageMajorations, ligne)) return IDC_MAJ_DATE_ACCORD;
  char texte[16] = {0}, code[8] = {0};
  if (pageTarif) GetDlgItemTextA(pageTarif, IDC_TARIF_CCAM, texte, 8);
  int n = 0;
  // Blanks are dropped, so "AB 12" is looked up as "AB12"; the zero-filled eighth byte keeps the
  // code terminated.
  for (const char *p = texte; *p && n < 7; p++)
    if (*p != ' ') code[n++] = *p;
  // An empty code is accepted without a lookup. One missing from the first table gets a second
  // chance in CCAMBis before the error is shown.
  if (n) {
    int32_t trouve = 0;
    CcamCodeExiste(pageTarif, code, ligne->soin.date, &trouve);
    if (!trouve) {
      int bis = 0;
      if (CCAMBis_IsCode(pageTarif, code, &bis)) {
        ReadCodeTypeTranspo(pageTarif, &ligne->soin2);
      } else {
        MessageTexteIdAvecTitre(pageTarif, IDS_CODE_CCAM_INCONNU, MB_OK | MB_ICONERROR);
        return IDC_TARIF_CCAM;
      }
    }
  }
  // Every mark is reset before at most one becomes 'O', so a combo without a selection leaves them
  // all 'N'. This must precede LitMajorations, which is told whether the second mark is set.
  memset(ligne->soin.impression, 'N', sizeof ligne->soin.impression);
  if (pageTarif) {
    const LRESULT c = SendDlgItemMessageA(pageTarif, IDC_TARIF_IMPRESSION, CB_GETCURSEL, 0, 0);
    if (c >= 0 && c < 3) ligne->soin.impression[c] = 'O';
  }
  return pageMajorations ? LitMajorations(pageMajorations, ligne->soin.impression[1] == 'O', acc, ligne) : 0;
}
