/* The drawing-style word that a CCAM label implies: the number of faces of a
 * restoration, the tooth group and the dentition with or without
 * alveolectomy, read from the label's words in a fixed priority order. */
#include "C/acts/PageTarif.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/FicheActe.h"
#include "res/ActsIds.h"

namespace {

/* Bits of the style word (NactePara +253). */
enum {
  STYLE_FACES_DECALAGE = 1, STYLE_FACES_MASQUE = 0x000E,
  STYLE_GROUPE_DECALAGE = 4, STYLE_GROUPE_MASQUE = 0x03F0,
  STYLE_DENTITION_DECALAGE = 10, STYLE_DENTITION_MASQUE = 0x1C00
};

/* Controls of the drawing-style page (tab 1002, the chart's). */
enum { STYLE_FACES_COCHE = 401, STYLE_FACES_NOMBRE = 402, STYLE_GROUPE = 403, STYLE_DENTITION = 404 };

/* A rule matches when every word of it is in the label. */
struct Regle {
  const char *mots[3];
  int valeur;
};

/* Tooth groups, tested in this order. */
const Regle kGroupes[] = {
    {{"incisivocanin"}, 1},
    {{"incisive", "canine"}, 1},
    {{"pr\xe9molomolaire"}, 2},
    {{"une premi\xe8re pr\xe9molaire maxillaire"}, 5},
    {{" pr\xe9molaire"}, 3},
    {{"molaire"}, 4},
};

/* Dentition and alveolectomy, tested in this order. */
const Regle kDentitions[] = {
    {{"temporaire", "avec", "alv\xe9olectomie"}, 1},
    {{"temporaire", "sans", "alv\xe9olectomie"}, 2},
    {{"permanente", "avec", "alv\xe9olectomie"}, 3},
    {{"permanente", "sans", "alv\xe9olectomie"}, 4},
    {{"temporaire"}, 5},
    {{"permanente"}, 6},
};

template <size_t N>
int PremiereRegle(const char *libelle, const Regle (&regles)[N])
{
  for (const Regle &r : regles) {
    int tous = 1;
    for (const char *mot : r.mots)
      if (mot && !strstr(libelle, mot)) tous = 0;
    if (tous) return r.valeur;
  }
  return 0;
}

/* The first place where "faces" or "face " occurs, null when neither does. */
const char *MotFaces(const char *libelle)
{
  const char *a = strstr(libelle, "faces"), *b = strstr(libelle, "face ");
  if (!a) return b;
  if (!b) return a;
  return a < b ? a : b;
}

}  // namespace

StyleLibelle AnalyseLibelleStyle(const char *libelle)
{
  StyleLibelle s = {0, 0, 0};
  if (!libelle) return s;
  /* The count is the digit two places before the word ("sur 2 faces"); a
   * letter there ("une face") gives no count. */
  const char *mot = MotFaces(libelle);
  if (mot && mot - libelle >= 2 && mot[-2] >= '1' && mot[-2] <= '7') s.faces = mot[-2] - '0';
  s.groupe = PremiereRegle(libelle, kGroupes);
  s.dentition = PremiereRegle(libelle, kDentitions);
  return s;
}

uint16_t StyleMotDuLibelle(uint16_t mot, const StyleLibelle &s)
{
  if (s.faces) mot = (uint16_t)((mot & ~STYLE_FACES_MASQUE) | (s.faces << STYLE_FACES_DECALAGE));
  if (s.groupe) mot = (uint16_t)((mot & ~STYLE_GROUPE_MASQUE) | (s.groupe << STYLE_GROUPE_DECALAGE));
  if (s.dentition) mot = (uint16_t)((mot & ~STYLE_DENTITION_MASQUE) | (s.dentition << STYLE_DENTITION_DECALAGE));
  return mot;
}

void AppliqueLibelleStyle(HWND page, const char *libelle, NactePara *acte)
{
  HWND style = GetPageFicheActe(HotePageTarif(page), IDC_ONGLET_STYLE);
  if (!style || !acte || !libelle || !libelle[0]) return;
  const StyleLibelle s = AnalyseLibelleStyle(libelle);
  acte->styleMot = StyleMotDuLibelle(acte->styleMot, s);
  const int faces = (acte->styleMot & STYLE_FACES_MASQUE) >> STYLE_FACES_DECALAGE;
  char texte[8] = "";
  if (faces) snprintf(texte, sizeof texte, "%d", faces);
  SetDlgItemTextA(style, STYLE_FACES_NOMBRE, texte);
  CheckDlgButton(style, STYLE_FACES_COCHE, faces ? BST_CHECKED : BST_UNCHECKED);
  /* A count the label gives is not the user's to change; another code's lock goes. */
  EnableWindow(GetDlgItem(style, STYLE_FACES_NOMBRE), !s.faces);
  EnableWindow(GetDlgItem(style, STYLE_FACES_COCHE), !s.faces);
  if (s.groupe) {
    SendDlgItemMessageA(style, STYLE_GROUPE, CB_SETCURSEL, (WPARAM)s.groupe, 0);
    EnableWindow(GetDlgItem(style, STYLE_GROUPE), FALSE);
  }
  if (s.dentition) {
    SendDlgItemMessageA(style, STYLE_DENTITION, CB_SETCURSEL, (WPARAM)s.dentition, 0);
    EnableWindow(GetDlgItem(style, STYLE_DENTITION), FALSE);
  }
}
