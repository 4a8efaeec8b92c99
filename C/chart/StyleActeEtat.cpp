/* The edited drawing style: loading it from the act or from a line, writing
 * it back, the chart colours it edits, and the scroll bars' arithmetic. */
#include "C/chart/StyleActe.h"

#include <stdio.h>
#include <string.h>

#include "C/care/LigneHisto.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/frame/Qschm.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {
// Keeps one drawing style in memory between its source and its destination: ChargeStyleDepuisActe
// or ChargeStyleDepuisLigne fills g_style, the page changes it through GetStyleActeEdite, and
// AppliqueStyleActeCourant or EnregistreStyleDansActe copies it out. A load has to come before a
// write, since the writers take whatever g_style holds. The two chart colours take another path:
// they sit in the frame options and go to the profile at each write. Before the first load the
// preview tooth is q 3, t 6, that is 47.
StyleActeEdite g_style = {0, 0, 0, 0, {0, 0}, 'N', 0, {0, 0}, 0, 3, 6, 0, 0, 0, 0, 0};

int Borne(int v, int bas, int haut) { return v < bas ? bas : v > haut ? haut : v; }

void EcritCouleursBouche(void)
{
  // The options already carry the edited colours, so they are formatted from there: RGB(255, 255,
  // 0) is stored as 0xffff.
  const FrameOptions &o = GetFrameState()->options;
  char texte[16];
  snprintf(texte, sizeof texte, "0x%lx", (unsigned long)o.clrDent);
  WriteProfileSetting("BoucheMain", "ClrDent", texte);
  snprintf(texte, sizeof texte, "0x%lx", (unsigned long)o.clrLact);
  WriteProfileSetting("BoucheMain", "ClrLact", texte);
}

/* The preview tooth of a stored default tooth (FDI): 47 when it is none. */
void DentApercu(int fdi, int *q, int *t)
{
  *q = fdi / 10 - 1;
  *t = fdi % 10 - 1;
  // 0 gives q -1 and 19 gives t 8; either fault replaces the whole pair, so the result stays
  // within four quadrants of eight teeth.
  if (*q < 0 || *q > 3 || *t < 0 || *t > 7) {
    *q = 3;
    *t = 6;
  }
}
}  // namespace

StyleActeEdite *GetStyleActeEdite(void) { return &g_style; }

int StyleDefileCode(int code, int max, int request, int pos)
{
  switch (request) {
  case SB_LINEUP: return Borne(code - 1, 0, max);
  case SB_LINEDOWN: return Borne(code + 1, 0, max);
  // A page is a third of the range plus one, so it still moves when max is below 3. With max 60
  // the step is 21, and a page down from 50 stops at 60.
  case SB_PAGEUP: return Borne(code - max / 3 - 1, 0, max);
  case SB_PAGEDOWN: return Borne(code + max / 3 + 1, 0, max);
  case SB_TOP: return 0;
  case SB_BOTTOM: return max;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK: return Borne(pos, 0, max);
  default: return code;
  }
}

void StyleDefileDent(int *q, int *t, int request, int pos)
{
  switch (request) {
  case SB_LINEUP:
    // Steps across quadrants: q 1, t 0 goes back to q 0, t 7, and q 0, t 0 stays where it is.
    if (*t > 0) (*t)--;
    else if (*q > 0) {
      (*q)--;
      *t = 7;
    }
    break;
  case SB_LINEDOWN:
    if (*t < 7) (*t)++;
    else if (*q < 3) {
      (*q)++;
      *t = 0;
    }
    break;
  case SB_PAGEUP:
    if (*q > 0) (*q)--;
    break;
  case SB_PAGEDOWN:
    if (*q < 3) (*q)++;
    break;
  case SB_TOP:
    *q = 0;
    *t = 0;
    break;
  case SB_BOTTOM:
    *q = 3;
    *t = 7;
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK:
    // 25 gives q 2, t 5; 28 falls in the gap between two quadrants and leaves the tooth unchanged.
    if (pos >= 0 && pos % 10 <= 7 && pos / 10 <= 3) {
      *q = pos / 10;
      *t = pos % 10;
    }
    break;
  default: break;
  }
}

int StyleDefileComposante(int valeur, int request, int pos)
{
  switch (request) {
  case SB_LINEUP: return Borne(valeur - 1, 0, 255);
  case SB_LINEDOWN: return Borne(valeur + 1, 0, 255);
  case SB_PAGEUP: return Borne(valeur - 16, 0, 255);
  case SB_PAGEDOWN: return Borne(valeur + 16, 0, 255);
  case SB_TOP: return 0;
  case SB_BOTTOM: return 255;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK: return Borne(pos, 0, 255);
  default: return valeur;
  }
}

int NomCodeGraphique(int code, char *out, int size)
{
  if (size <= 0) return 0;
  // Emptied before the checks that can fail, so the caller can display `out` whatever is returned.
  out[0] = 0;
  if (code < 0 || code > QschmCodeMax()) return 0;
  HMODULE bibliotheque = Zeruda_LoadLibrary("qschm32.dll");
  if (!bibliotheque) return 0;
  int n = LoadStringA(bibliotheque, (UINT)code, out, size);
  FreeLibrary(bibliotheque);
  if (n <= 0) out[0] = 0;
  return n > 0 ? n : 0;
}

/* Loading from the act: the edited style only (the page shows it). */
void ChargeStyleDepuisActe(NactePara *a)
{
  StyleActeEdite &s = g_style;
  // 55 becomes 15. This has to precede DentApercu, which would turn a tens digit above 4 into
  // tooth 47.
  if (a->dentDefaut > 48) a->dentDefaut = (uint8_t)(a->dentDefaut - 40);
  DentApercu(a->dentDefaut, &s.q, &s.t);
  s.code = a->codeGraphique;
  s.flags = a->flagsDessin;
  s.faces = a->styleDessin;
  s.courante = (COLORREF)a->couleur & 0xFFFFFF;
  s.marque = a->octet76 == 'O' ? 'O' : 'N';
  s.nbDents = a->nbDents >= 0 && a->nbDents <= 32 ? a->nbDents : 0;
  if (s.flags & STYLE_FLAG_ELEMENT) memcpy(s.element, a->zonesDefaut, 2);
  else memset(s.element, 0, 2);
  s.descripteur = a->styleMot;
  char ccam[8];
  memcpy(ccam, a->codeCCAM, 7);
  ccam[7] = 0;
  s.materiauCcam = QschmCodeCCAM(ccam) != 0;
  s.deuxMateriaux = s.materiauCcam && QschmCcamElement(ccam) != 0;
  s.materiau = 0;
  s.materiaux[0] = s.courante;
  s.materiaux[1] = s.courante;
  if (s.deuxMateriaux) {
    // The second material's colour is kept in the act complement, which is read here before its
    // value is used.
    ReadActeParact2(a->cabinet, a);
    s.materiaux[1] = (COLORREF)GetActeParact2()->valeurSoin3 & 0xFFFFFF;
  }
  // Replaces the graphic code taken from the act above; a later AppliqueStyleActeCourant then
  // writes this code into the act.
  if (s.materiauCcam) s.code = QSCHM_CODE_INTERMEDIAIRE;
}

void ChargeStyleDepuisLigne(const LigneHisto *ligne)
{
  StyleActeEdite &s = g_style;
  const soinW &l = ligne->soin;
  s.code = l.codeGraphique;
  s.faces = l.styleDessin;
  s.courante = (COLORREF)l.couleur & 0xFFFFFF;
  s.materiaux[0] = s.materiaux[1] = s.courante;
  s.flags = l.flags;
  s.marque = l.octet43 == 'O' ? 'O' : 'N';
  if (s.flags & STYLE_FLAG_ELEMENT) memcpy(s.element, l.zones, 2);
  else memset(s.element, 0, 2);
  int dizaine = l.zones[0] / 10, unite = l.zones[0] % 10;
  // 55 is previewed as 15, but unlike the loading from an act, the stored tooth is left as it is.
  if (dizaine >= 5 && dizaine <= 8) dizaine -= 4;
  DentApercu(dizaine * 10 + unite, &s.q, &s.t);
  s.materiauCcam = s.deuxMateriaux = 0;
  s.materiau = 0;
  char code[7];
  memcpy(code, l.codeActe, 6);
  code[6] = 0;
  ScopedActeCourant garde;
  // The tooth count comes from the act the line refers to, not from the line; a count outside 0-32
  // becomes 0.
  if (LoadActeParaByCode(code) == 0) {
    const int n = GetNactePara()->nbDents;
    s.nbDents = n >= 0 && n <= 32 ? n : 0;
  }
}

void AppliqueStyleActeCourant(NactePara *a)
{
  if (!a) a = GetNactePara();
  const StyleActeEdite &s = g_style;
  EcritCouleursBouche();
  a->codeGraphique = (uint16_t)s.code;
  a->flagsDessin = s.flags;
  a->couleur = (int32_t)s.courante;
  a->octet76 = s.marque;
  a->styleDessin = s.faces;
  a->nbDents = (int8_t)s.nbDents;
  a->dentDefaut = (uint8_t)((s.q + 1) * 10 + s.t + 1);
  if (s.deuxMateriaux) {
    // The current colour may be the second material's if the list shows that one, so the first
    // material's slot replaces the value written above.
    a->couleur = (int32_t)s.materiaux[0];
    GetActeParact2()->valeurSoin3 = (int32_t)s.materiaux[1];
  }
  if (s.flags & STYLE_FLAG_ELEMENT) memcpy(a->zonesDefaut, s.element, 2);
  else memset(a->zonesDefaut, 0, 2);
  a->styleMot = s.descripteur;
}

void EnregistreStyleDansActe(LigneHisto *ligne)
{
  if (!ligne) return;
  const StyleActeEdite &s = g_style;
  EcritCouleursBouche();
  soinW &l = ligne->soin;
  l.codeGraphique = (uint16_t)s.code;
  l.flags = s.flags;
  l.couleur = (int32_t)s.courante;
  l.octet43 = (uint8_t)s.marque;
  l.styleDessin = s.faces;
  // With either character missing, the line keeps the zones it already has instead of receiving
  // half a code.
  if ((s.flags & STYLE_FLAG_ELEMENT) && s.element[0] != 0 && s.element[1] != 0) {
    l.zones[0] = (uint8_t)s.element[0];
    l.zones[1] = (uint8_t)s.element[1];
  }
}

void SetStyleActeFlag40(int flag)
{
  if (flag) g_style.flags |= STYLE_FLAG_40;
  else g_style.flags &= (uint8_t)~STYLE_FLAG_40;
}
