/* The family dialog's list: one item per listed patient, the totals below,
 * and the owner-drawn items. */
#include "C/patientfile/Famille.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/frame/ComboRef.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/frame/ResStrings.h"
#include "C/patientfile/FicheModules.h"
#include "C/patients/Clients2File.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/FamilyIds.h"

namespace {

// Builds, measures and draws the rows of the family list, and fills the totals under it.
// RemplitListeFamille starts from the current patient, has PlacesFamille gather the family's
// numbers and ConstruitMembreFamille turn each into a MembreFamille, then stores a copy of it in a
// global memory block as item data. Drawing and the dialog's commands get rows back through
// MembreFamilleAt, without reading the patient files again. This view mask decides how many lines
// a row has; it is static, so the choice survives closing the dialog. Building rows changes the
// current patient, which RemplitListeFamille restores at the end.
uint16_t vueFamille = FAMILLE_VUE_DEFAUT;

/* A fixed-width field copied, cut to `width`, trimmed of blanks at the end. */
void CopieChamp(char *out, const char *field, int width)
{
  // Stops at a zero byte or at width, whichever comes first, so an unterminated field is handled.
  // out needs width + 1 bytes; "DUPONT  " with a width of 8 gives "DUPONT".
  int n = 0;
  while (n < width && field[n]) n++;
  while (n > 0 && field[n - 1] == ' ') n--;
  memcpy(out, field, n);
  out[n] = 0;
}

}  // namespace

// Takes the name from the index entry when it agrees with the patient record, and from the record
// itself otherwise. out must have room for FAMILLE_NOM_MAX + 1 bytes; longer names are cut.
void NomAfficheMembre(const CLIENTW *c, const tag_clie3Indx *e, char *out)
{
  char nom[256];
  if (EntreeAccordeeAuDossier(NULL, c, e))
    Dedod_NomAffichage(e->civilite, sizeof e->civilite, e->nom, sizeof e->nom, e->prenom, sizeof e->prenom, nom);
  else
    Dedod_NomAffichage(c->civilite, sizeof c->civilite, c->nom, sizeof c->nom, c->prenom, sizeof c->prenom, nom);
  snprintf(out, FAMILLE_NOM_MAX + 1, "%s", nom);
}

namespace {

/* The label of a quality code among the items of combo `qualites`. */
void LibelleQualite(HWND qualites, const char code[2], char *out, int size)
{
  // Stays empty when there is no combo or no item carries the code.
  out[0] = 0;
  const int n = qualites ? (int)SendMessageA(qualites, CB_GETCOUNT, 0, 0) : 0;
  for (int i = 0; i < n; i++) {
    ComboRefField f, l;
    // Field 1 of an item is its code and field 2 its label. The code has two characters and no
    // terminator, hence memcmp and the length test before it.
    if (!ComboRefGetField(ComboRefItemAt(qualites, i), 1, &f) || f.length < 2 || memcmp(f.text, code, 2) != 0) continue;
    if (ComboRefGetField(ComboRefItemAt(qualites, i), 2, &l))
      snprintf(out, size, "%.*s", l.length < size ? l.length : size - 1, l.text);
    return;
  }
}

/* A text in a field of exactly `width` characters ("%-w.ws"). */
void ChampLargeur(char *out, int size, int width, const char *text)
{
  char format[16];
  snprintf(format, sizeof format, "%%%d.%ds", width, width);
  snprintf(out, size, format, text);
}

/* The amount a column shows: the first group's figure, combined with the
 * second group's in the dual-amount display (as the contact page does). */
int32_t MontantAffiche(int32_t premier, int32_t second, int *deuxDecimales)
{
  *deuxDecimales = Qctrl_AffichageEuro() != 0;
  if (!*deuxDecimales) return premier;
  return premier + Zeruda_EurosEnFrancs(second);
}

// Gives the list its own copy of m, so the caller can reuse m for the next row. Once inserted, the
// block belongs to the item and is freed by the dialog's WM_DELETEITEM.
void AjouteItem(HWND liste, const MembreFamille &m, bool enTete)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(MembreFamille));
  if (!h) return;
  void *p = GlobalLock(h);
  memcpy(p, &m, sizeof m);
  GlobalUnlock(h);
  const LRESULT i = SendMessageA(liste, enTete ? LB_INSERTSTRING : LB_ADDSTRING, enTete ? 0 : 0, (LPARAM)h);
  // Both list box errors, LB_ERR and LB_ERRSPACE, are negative; no item owns the block then, so it
  // is freed here.
  if (i < 0) GlobalFree(h);
}

void TexteTotal(HWND dialog, int item, int32_t v, int32_t seuil)
{
  int deux = 0;
  // Called with zeros just to learn whether two decimals are shown.
  MontantAffiche(0, 0, &deux);
  // A total under the threshold is displayed as zero; the amounts in the rows are drawn without
  // this test.
  if (SousSeuil(v, seuil)) v = 0;
  SetDlgItemTextA(dialog, item, FormatMontant(v, 12, deux));
}

}  // namespace

uint16_t GetVueFamille(void) { return vueFamille; }
void SetVueFamille(uint16_t vue) { vueFamille = vue; }

// Lines in a row for a given view: one for the name, one each for birth date and role, two for the
// address. Birth date alone gives 2, raised to 3; all the options give 5.
int LignesMembreFamille(uint16_t vue)
{
  int n = 1 + ((vue & FAMILLE_VUE_NAISSANCE) ? 1 : 0) + ((vue & FAMILLE_VUE_ROLE) ? 1 : 0) +
          ((vue & FAMILLE_VUE_ADRESSE) ? 2 : 0);
  return n < 3 ? 3 : n;
}

// Fills m for one patient and returns 1, or returns 0 with m zeroed when the number is not
// positive or does not load. It leaves that patient current, and the CLIENTS2 record read for it,
// so the caller has to restore its own patient.
int ConstruitMembreFamille(int32_t numero, MembreFamille *m, HWND qualites)
{
  // Later code relies on the zeros: texts that are not filled stay empty, and membres ends at its
  // first 0.
  memset(m, 0, sizeof *m);
  if (numero <= 0 || LoadPatientCourant(numero) <= 0) return 0;
  const CLIENTW *c = ClientCourant();
  const tag_clie3Indx *e = IndexCourant();
  m->numero = numero;
  CopieChamp(m->dossier, c->dossier, 6);
  NomAfficheMembre(c, e, m->nom);
  m->archive = EstPatientArchive(c) ? 1 : 0;
  Qctrl_NumSSCompact(c->numSS, sizeof c->numSS, m->numSS, 16);
  m->naissance = c->dateNaissance;
  char a1[81], a2[81], cp[11], ville[31];
  CopieChamp(a1, e->adresse1, 80);
  CopieChamp(a2, e->adresse2, 80);
  snprintf(m->adresse, sizeof m->adresse, "%s %s", a1, a2);
  CopieChamp(cp, e->codePostal, 10);
  CopieChamp(ville, c->ville, 30);
  ChampLargeur(m->codePostal, sizeof m->codePostal, 10, cp);
  ChampLargeur(m->ville, sizeof m->ville, 30, ville);

  const FicheModulesLink *l = GetFicheModulesLink();
  // Zeros stand when the balance function is not available, so the row then shows nil amounts.
  int32_t a[6] = {0, 0, 0, 0, 0, 0};
  if (l && l->calculSoldePatient) l->calculSoldePatient(numero, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
  // Two groups of three amounts, each followed by its sum. For the second group, a[3] to a[5] at
  // 10, 20 and 5 go to montants[4] to [6], and montants[7] becomes 35.
  for (int g = 0; g < 2; g++) {
    m->montants[4 * g + 3] = 0;
    for (int k = 0; k < 3; k++) {
      m->montants[4 * g + k] = a[3 * g + k];
      m->montants[4 * g + 3] += a[3 * g + k];
    }
  }

  /* The family list of CLIENTS2.DAT. */
  if (ReadClients2AndCheck(numero) && Clients2Courant()) {
    const CLIENTW2 *r = Clients2Courant();
    // Quality "00" marks the head of a CLIENTS2 list; the buttons and the role line depend on this
    // flag.
    m->teteClients2 = memcmp(r->qualite, "00", 2) == 0;
    LibelleQualite(qualites, r->qualite, m->qualite, sizeof m->qualite);
    int32_t liste[CLIENTS2_FAMILLE];
    memcpy(liste, r->famille, sizeof liste);
    // Entry 0 of the list is its payer; the members start at entry 1.
    m->payeurClients2 = liste[0];
    PatientSnapshot *s = new PatientSnapshot;
    int k = 0;
    for (int i = 1; i < CLIENTS2_FAMILLE; i++) {
      // Empty entries, the payer and the patient himself are passed over. For patient 12 with the
      // list {12, 12, 15, 0, 20}, membres receives 15 and 20.
      if (liste[i] == 0 || liste[i] == liste[0] || liste[i] == numero) continue;
      // Numbers whose patient cannot be read are dropped, so aMembres is set by readable members
      // alone.
      if (LitPatientCopie(liste[i], s)) m->membres[k++] = liste[i];
    }
    m->aMembres = k > 0;
    // If the payer cannot be read, his number is kept while name and dossier stay empty, and the
    // role line is drawn without the dossier.
    if (m->payeurClients2 > 0 && LitPatientCopie(m->payeurClients2, s)) {
      CopieChamp(m->payeurDossier, s->client.dossier, 6);
      NomAfficheMembre(&s->client, &s->indx, m->payeurNom);
    }
    delete s;
  }
  return 1;
}

// Gathers the family of the current patient into places, payer first, and returns how many were
// stored. A patient whose payer is 0 gives 0: that payer is outside the file and is handled by
// RemplitListeFamille.
int PlacesFamille(int32_t *places, int max)
{
  const CLIENTW *c = ClientCourant();
  const int32_t payeur = c->payeur;
  if (payeur == 0) return 0;
  int n = 0;
  auto ajoute = [&](int32_t p) {
    // Zeros are ignored, and numbers beyond max are dropped without an error.
    if (p == 0 || n >= max) return;
    for (int i = 0; i < n; i++)
      if (places[i] == p) return;
    places[n++] = p;
  };
  // Added first so that the payer gets place 0, then the links held in his own record and in his
  // CLIENTS2 record. Payer 12 with affilies 12, 15 and famille 15, 20 gives 12, 15, 20.
  ajoute(payeur);
  PatientSnapshot *s = new PatientSnapshot;
  if (LitPatientCopie(payeur, s)) {
    for (int32_t m : s->client.affilies) ajoute(m);
    for (int32_t m : s->client.famille) ajoute(m);
  }
  delete s;
  if (ReadClients2AndCheck(payeur) && Clients2Courant())
    for (int32_t m : Clients2Courant()->liens) ajoute(m);
  return n;
}

const MembreFamille *MembreFamilleAt(HWND dialog, int index)
{
  const LRESULT d = SendDlgItemMessageA(dialog, IDC_FAM_LISTE, LB_GETITEMDATA, index, 0);
  // LB_ERR is the answer for an index outside the list, so callers may ask for row 0 of an empty
  // list and get NULL.
  if (d == LB_ERR || d == 0) return NULL;
  /* A movable block of GlobalAlloc, locked once for the life of the dialog
   * would pin it; the item is read through a fresh lock each time. */
  HGLOBAL h = (HGLOBAL)d;
  // Every call overwrites this one copy, including the calls made while rows are drawn. The
  // pointer returned is good until the next call; keep a value or a whole struct if it is needed
  // longer.
  static MembreFamille copie;
  const void *p = GlobalLock(h);
  if (!p) return NULL;
  memcpy(&copie, p, sizeof copie);
  GlobalUnlock(h);
  return &copie;
}

// Rebuilds the list and totals for the current patient's family, selects the first row and returns
// the number of rows, or 0 without a list control. Any earlier selection is lost.
int RemplitListeFamille(HWND dialog)
{
  HWND liste = GetDlgItem(dialog, IDC_FAM_LISTE);
  HWND qualites = GetDlgItem(dialog, IDC_FAM_QUALITES);
  if (!liste) return 0;
  // Noted because building each row loads another patient; it is loaded again before returning.
  const int32_t avant = NumPatientCourant();
  SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  // Sends WM_DELETEITEM for the old rows, which frees their blocks.
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  int32_t totaux[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  MembreFamille *m = new MembreFamille;
  auto ajoute = [&](bool enTete) {
    AjouteItem(liste, *m, enTete);
    for (int k = 0; k < 8; k++) totaux[k] += m->montants[k];
  };

  if (avant > 0 && ClientCourant()->payeur == 0) {
    /* A payer outside the file: its stored identity, then the patient. */
    const CLIENTW *c = ClientCourant();
    // The number stays 0, which is how the rest of the dialog recognises a payer without a record:
    // it cannot be opened, detached or made payer.
    memset(m, 0, sizeof *m);
    strcpy(m->dossier, "------");
    char nom[256];
    Dedod_NomAffichage(c->payeurCivilite, sizeof c->payeurCivilite, c->payeurNom, sizeof c->payeurNom,
                       c->payeurPrenom, sizeof c->payeurPrenom, nom);
    snprintf(m->nom, sizeof m->nom, "%s", nom);
    ajoute(false);
    if (ConstruitMembreFamille(avant, m, qualites)) ajoute(false);
  } else if (avant > 0) {
    int32_t places[FAMILLE_PLACES];
    const int n = PlacesFamille(places, FAMILLE_PLACES);
    // The payer, place 0, is inserted at the top; the drawn label and the buttons treat row 0 as
    // the payer.
    for (int i = 0; i < n; i++)
      if (ConstruitMembreFamille(places[i], m, qualites)) ajoute(i == 0);
  }
  delete m;

  const int32_t seuil = SeuilSoldes();
  const int ids[8] = {IDC_FAM_TOTAL1, IDC_FAM_TOTAL2, IDC_FAM_TOTAL3, IDC_FAM_TOTAL,
                      IDC_FAM_TOTAL1_BIS, IDC_FAM_TOTAL2_BIS, IDC_FAM_TOTAL3_BIS, IDC_FAM_TOTAL_BIS};
  const int double_ = Qctrl_AffichageEuro() != 0;
  for (int k = 0; k < 8; k++) {
    // The second group has totals of its own just in the dual-amount display; otherwise the fields
    // are cleared so that no old figures remain.
    if (k >= 4 && !double_) {
      SetDlgItemTextA(dialog, ids[k], "");
      continue;
    }
    TexteTotal(dialog, ids[k], totaux[k], seuil);
  }

  HauteurMembresFamille(dialog);
  // Redrawing was off during the refill to avoid flicker, and turning it on does not repaint by
  // itself, hence the invalidation that follows.
  SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste, NULL, TRUE);
  SendMessageA(liste, LB_SETCURSEL, 0, 0);
  // LB_SETCURSEL sends no notification, so it is sent by hand to bring the name and buttons up to
  // date. With an empty list the selection is -1 and the name is cleared.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FAM_LISTE, LBN_SELCHANGE), (LPARAM)liste);
  if (avant > 0) LoadPatientCourant(avant);
  return (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
}

int HauteurMembreFamille(HWND dialog)
{
  HDC dc = GetDC(dialog);
  HFONT font = (HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0);
  // A new DC does not carry the dialog's font; without this selection the height would be measured
  // in another font.
  HGDIOBJ old = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  // The 4 extra pixels leave a margin around the text, which starts 2 pixels down. A 13 pixel font
  // with 3 lines gives 43.
  return tm.tmHeight * LignesMembreFamille(vueFamille) + 4;
}

void HauteurMembresFamille(HWND dialog)
{
  HWND liste = GetDlgItem(dialog, IDC_FAM_LISTE);
  const int h = HauteurMembreFamille(dialog);
  const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  // Existing rows keep the height they were given on insertion, so a change of view has to set
  // each one again.
  for (int i = 0; i < n; i++) SendMessageA(liste, LB_SETITEMHEIGHT, i, h);
  InvalidateRect(liste, NULL, TRUE);
}

namespace {

/* The column under header `id`, in the list's client coordinates. */
RECT Colonne(HWND dialog, int id, const RECT &item)
{
  // If the header cannot be measured, the whole item rectangle is returned.
  RECT r = item, h;
  HWND liste = GetDlgItem(dialog, IDC_FAM_LISTE);
  if (GetChildRect(GetDlgItem(dialog, id), dialog, &h)) {
    POINT a = {h.left, 0}, b = {h.right, 0};
    // Headers are children of the dialog and rows are drawn in list coordinates, so the edges have
    // to be converted.
    MapWindowPoints(dialog, liste, &a, 1);
    MapWindowPoints(dialog, liste, &b, 1);
    r.left = a.x;
    r.right = b.x;
  }
  return r;
}

void Texte(HDC dc, RECT r, int ligne, int hauteur, const char *t, UINT format)
{
  r.top += 2 + ligne * hauteur;
  r.bottom = r.top + hauteur;
  r.left += 3;
  r.right -= 3;
  // Without DT_NOPREFIX an ampersand in a name would be taken as a shortcut mark; text too long
  // for its column ends in an ellipsis.
  DrawTextA(dc, t, -1, &r, format | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

std::string Chaine(UINT id)
{
  char t[256] = "";
  LoadResString(id, t, sizeof t);
  return t;
}

}  // namespace

void DessineMembreFamille(HWND dialog, const DRAWITEMSTRUCT *dis)
{
  // An item number of -1 means an empty list that has the focus; there is no row to draw.
  if (dis->itemID == (UINT)-1) return;
  const MembreFamille *p = MembreFamilleAt(dialog, (int)dis->itemID);
  if (!p) return;
  // Copied by value, since the pointer leads to the static copy that the next MembreFamilleAt call
  // overwrites.
  const MembreFamille m = *p;
  HDC dc = dis->hDC;
  const RECT it = dis->rcItem;
  const bool choisi = (dis->itemState & ODS_SELECTED) != 0;
  FillRect(dc, &it, ProgramBrush(15));
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  const int h = tm.tmHeight;
  const uint16_t vue = vueFamille;
  const int lignes = LignesMembreFamille(vue);
  const COLORREF noir = GetSysColor(COLOR_WINDOWTEXT);

  /* Dossier column: the dossier, the role, the quality label. */
  RECT col = Colonne(dialog, IDC_FAM_ENTETE_DOSSIER, it);
  char t[512];
  snprintf(t, sizeof t, "%s%s", m.archive ? "(archivé) " : "", m.dossier);
  SetTextColor(dc, m.archive ? GetSysColor(COLOR_GRAYTEXT) : noir);
  Texte(dc, col, 0, h, t, DT_RIGHT);
  SetTextColor(dc, noir);
  Texte(dc, col, 1, h, Chaine(dis->itemID == 0 ? IDS_FAMILLE_PAYEUR : IDS_FAMILLE_MEMBRE).c_str(), DT_LEFT);
  if (vue & FAMILLE_VUE_ROLE) Texte(dc, col, lignes - 1, h, m.qualite, DT_LEFT);

  /* Patient column. */
  col = Colonne(dialog, IDC_FAM_ENTETE_PATIENT, it);
  if (choisi) {
    RECT r = col;
    r.top += 1;
    // The highlight covers the name line of the patient column, not the whole row, so the text
    // colour is put back right after the name.
    r.bottom = r.top + h + 2;
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  snprintf(t, sizeof t, "%d - %s", (int)m.numero, m.nom);
  Texte(dc, col, 0, h, t, DT_LEFT);
  SetTextColor(dc, noir);
  int ligne = 1;
  if (vue & FAMILLE_VUE_NAISSANCE) {
    char d[16] = "";
    if (m.naissance) {
      Zeruda_PackedDateText(m.naissance, d);
      snprintf(t, sizeof t, "- %s", d);
      Texte(dc, col, ligne, h, t, DT_RIGHT);
    }
    // Advanced even without a birth date, so that the address lines stay at the same height in
    // every row.
    ligne++;
  }
  if (vue & FAMILLE_VUE_ADRESSE) {
    Texte(dc, col, ligne++, h, m.adresse, DT_LEFT);
    snprintf(t, sizeof t, "%s %s", m.codePostal, m.ville);
    Texte(dc, col, ligne++, h, t, DT_LEFT);
  }
  if (vue & FAMILLE_VUE_ROLE) {
    std::string r;
    UINT format = DT_LEFT;
    // Three cases: a patient attached to another's list, with that payer if known; a head with
    // members, whose numbers are listed; and a head alone, whose text is aligned right.
    if (!m.teteClients2) {
      r = Chaine(IDS_FAMILLE_RATTACHE);
      if (m.payeurClients2) {
        char payeur[300];
        snprintf(payeur, sizeof payeur, "%d - %s", (int)m.payeurClients2, m.payeurNom);
        if (m.payeurDossier[0]) {
          char avec[320];
          snprintf(avec, sizeof avec, "%s (%s)", payeur, m.payeurDossier);
          r += avec;
        } else {
          r += payeur;
        }
      } else {
        r += Chaine(IDS_FAMILLE_SANS_LISTE);
      }
    } else if (m.aMembres) {
      r = Chaine(IDS_FAMILLE_CHEF_MEMBRES);
      // Stops at the first 0 or at the end of the array; members 15 and 20 are shown as "15, 20".
      for (int k = 0; k < FAMILLE_MEMBRES_LISTE && m.membres[k]; k++)
        r += (k ? ", " : "") + std::to_string(m.membres[k]);
    } else {
      r = Chaine(IDS_FAMILLE_CHEF_SEUL);
      format = DT_RIGHT;
    }
    Texte(dc, col, lignes - 1, h, r.c_str(), format);
  }

  /* The amounts: the first group and its sum. */
  const int entetes[4] = {IDC_FAM_ENTETE_MONTANT1, IDC_FAM_ENTETE_MONTANT2, IDC_FAM_ENTETE_MONTANT3,
                          IDC_FAM_ENTETE_TOTAL};
  for (int k = 0; k < 4; k++) {
    int deux = 0;
    // Column k pairs with 4 + k of the second group. In the dual-amount display a row shows both
    // combined, while the totals below the list keep them apart.
    const int32_t v = MontantAffiche(m.montants[k], m.montants[4 + k], &deux);
    Texte(dc, Colonne(dialog, entetes[k], it), 0, h, FormatMontant(v, 12, deux), DT_RIGHT);
  }

  /* The grid: a separator at the right of each column, a line under the item. */
  HGDIOBJ old = SelectObject(dc, ProgramPen(8));
  const int ids[6] = {IDC_FAM_ENTETE_DOSSIER, IDC_FAM_ENTETE_PATIENT, IDC_FAM_ENTETE_MONTANT1,
                      IDC_FAM_ENTETE_MONTANT2, IDC_FAM_ENTETE_MONTANT3, IDC_FAM_ENTETE_TOTAL};
  // Stops before the last column, which gets no separator.
  for (int k = 0; k < 5; k++) {
    RECT c = Colonne(dialog, ids[k], it);
    MoveToEx(dc, c.right - 1, it.top, NULL);
    LineTo(dc, c.right - 1, it.bottom);
  }
  // One pixel above the bottom, so that the line lies inside this item and the next row does not
  // paint over it.
  MoveToEx(dc, it.left, it.bottom - 1, NULL);
  LineTo(dc, it.right, it.bottom - 1);
  SelectObject(dc, old);
  if (dis->itemState & ODS_FOCUS) DrawFocusRect(dc, &it);
}
