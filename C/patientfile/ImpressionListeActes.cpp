/* The act-list print-out: dialog 8200, its two hidden lists (families and
 * act lines), the amounts in the display currency and the pages. */
#include "C/patientfile/ImpressionListeActes.h"
#include "C/patientfile/ImpressionInterne.h"
#include "C/patientfile/PatientFileServices.h"

#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "res/PrintIds.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

// State of the one open dialog: `ctx` is the locked address of `bloc`, and both are released
// together by Libere. `polices` owns the live fonts, indexed by style.
struct EtatListe {
  HGLOBAL bloc;
  ContexteListeActes *ctx;
  HFONT polices[STYLES_IMPRESSION];
  int euros;
};
EtatListe g_liste;

void SupprimePolices(void)
{
  for (HFONT &f : g_liste.polices) {
    if (f) DeleteObject(f);
    f = NULL;
  }
}

// Rebuilds every style font from the current settings. If one style fails, those already made are
// deleted too, so the table is either complete or empty.
int CreePolices(HWND dlg)
{
  SupprimePolices();
  for (int s = 0; s < STYLES_IMPRESSION; s++) {
    LOGFONTA lf;
    if (!PoliceStyle(dlg, &lf, s, 1)) {
      SupprimePolices();
      return 0;
    }
    g_liste.polices[s] = CreateFontIndirectA(&lf);
    // The context field keeps only 32 bits of the handle; drawing and deletion use
    // g_liste.polices.
    if (g_liste.ctx) g_liste.ctx->polices[s] = (uint32_t)(uintptr_t)g_liste.polices[s];
  }
  return 1;
}

// Resets every field to null, so a second call finds nothing to release. Init relies on this, as
// WM_DESTROY calls it again after a failed opening.
void Libere(void)
{
  SupprimePolices();
  if (g_liste.bloc) {
    GlobalUnlock(g_liste.bloc);
    GlobalFree(g_liste.bloc);
  }
  g_liste = EtatListe();
}

// Stops at the text's terminator and leaves the rest of the column as it was, so the line must be
// filled with blanks beforehand.
void Pose(char *line, int at, const char *text, int width)
{
  for (int i = 0; i < width && text[i]; i++) line[at + i] = text[i];
}
// For fixed-width record fields, which need no terminator: it always reads and writes `width`
// characters and turns each null into a blank.
void PoseChamp(char *line, int at, const char *field, int width)
{
  for (int i = 0; i < width; i++) line[at + i] = field[i] ? field[i] : ' ';
}

int Blanc(const char *p, int n)
{
  for (int i = 0; i < n; i++)
    if (p[i] && p[i] != ' ') return 0;
  return 1;
}

/* The coefficient in 6 characters ("%6s" of the amount text). */
void Coefficient(char *line, int at, int32_t coef)
{
  char t[16];
  // The precision cuts and the width pads on the left, so the column stays exactly 6 wide whatever
  // the formatter returns.
  snprintf(t, sizeof t, "%6.6s", FormatMontantLargeur(coef, 6));
  Pose(line, at, t, 6);
}

// Fills ten columns: nine for the right-aligned amount and one for the currency mark.
void Montant(char *line, int at, const NactePara &a, int second, int euros)
{
  int marque = 0;
  int32_t m = MontantActeImpression(a, second, euros, &marque);
  char t[16];
  snprintf(t, sizeof t, "%9.9s", FormatMontantLargeur(m, 9));
  Pose(line, at, t, 9);
  // 0x80 is the euro sign in the Windows-1252 code page.
  line[at + 9] = marque == 2 ? '\x80' : marque == 1 ? 'F' : ' ';
}

/* The two-character field with a leading '0' shown as a blank. */
void Famille2(const NactePara &a, char *out)
{
  out[0] = a.famille[0] == '0' ? ' ' : a.famille[0];
  out[1] = a.famille[1];
}

}  // namespace

// `out` must hold LIGNE_FAMILLE_LEN + 1 bytes. The code is right-aligned in two columns, 7 giving
// " 7", so that codes below 10 line up with the others.
void LigneFamilleImpression(const FamActeRec &f, char *out)
{
  memset(out, ' ', LIGNE_FAMILLE_LEN);
  out[LIGNE_FAMILLE_LEN] = 0;
  char code[4];
  snprintf(code, sizeof code, "%2d", (int)f.code);
  Pose(out, 0, code, 2);
  int n = 20;
  while (n > 0 && (f.nom[n - 1] == ' ' || !f.nom[n - 1])) n--;
  // The name is trimmed at both ends, blanks and nulls at the right and blanks at the left, then
  // limited to 18 characters. An all-blank name gives n = 0 and writes nothing.
  int a = 0;
  while (a < n && f.nom[a] == ' ') a++;
  PoseChamp(out, 5, f.nom + a, n - a < 18 ? n - a : 18);
}

// Chooses one of three sources, then converts once to the display currency: the stored amount, the
// replacement amount, or one recalculated from the key letter and coefficient. CCAM acts use only
// the stored amount. `enEuros` follows the currency of `m` through each choice, so any new source
// must set it too.
int32_t MontantActeImpression(const NactePara &a, int second, int euros, int *marque)
{
  const int32_t stocke = second ? a.montant2 : a.montant1;
  const int32_t remplacement = second ? a.montantsRempl[1] : a.montantsRempl[0];
  const int32_t coef = second ? a.coef2 : a.coef1;
  int32_t m = stocke;
  int enEuros = a.euro == 'O';
  if (a.marqueCCAM != ACTE_MARQUE_CCAM) {
    if (a.regleMontants == ACTE_REGLE_REMPLACEMENT && remplacement) {
      /* The replacement amount is in euros only; in francs the stored one. */
      if (euros) {
        m = remplacement;
        enEuros = 1;
      }
    } else {
      // The recalculation is tried only when at least one of the two amount codes is blank, both
      // coefficients are non-zero and the key letter has none of the excluded characters at its
      // three positions. Otherwise the stored amount stands.
      const int cherche = !((unsigned char)a.codeMontant1[0] > ' ' && (unsigned char)a.codeMontant2[0] > ' ') &&
                          a.coef2 && a.coef1 && a.lettreCle[0] != 'O' && a.lettreCle[0] != 'I' &&
                          a.lettreCle[1] != 'B' && a.lettreCle[1] != 'N' && a.lettreCle[2] != 'S' &&
                          a.lettreCle[2] != 'T';
      char cle[6];
      memcpy(cle, a.lettreCle, 5);
      cle[5] = 0;
      // ReadCodeSS must succeed first, because the calculation uses the record it leaves in
      // GetCodeSSRecord. When it finds nothing, `m` and `enEuros` keep their stored values.
      if (cherche && ReadCodeSS(cle)) {
        int converti = 0;
        m = CalculMontantCoefLettre(GetCodeSSRecord(), coef, TodayPacked(), &converti);
        enEuros = converti;
      }
    }
  }
  // At most one conversion runs, and none when the source is already in the display currency.
  if (enEuros && !euros) m = Zeruda_EurosEnFrancs(m);
  else if (!enEuros && euros) m = Zeruda_FrancsEnEuros(m);
  // A zero amount gets no mark, so no currency sign is printed beside it.
  if (marque) *marque = m ? (euros ? 2 : 1) : 0;
  return m;
}

// Builds a fixed-column line whose left part doubles as the sort key. By code, the code is in
// columns 1-6 and the family in 7-8; by family, the family is in 9-10 and the code in 11-16. The
// unused pair stays blank, so it is equal in all lines and the comparison falls to the filled one.
// Column 0 comes before either, so CCAM and other acts form separate groups.
void LigneActeImpression(const NactePara &a, int ordreCode, int euros, char *out)
{
  memset(out, ' ', LIGNE_ACTE_LEN);
  out[LIGNE_ACTE_LEN] = 0;
  const int ccam = a.marqueCCAM == ACTE_MARQUE_CCAM;
  out[0] = ccam ? 'O' : 'N';
  char fam[2];
  Famille2(a, fam);
  if (ordreCode) {
    PoseChamp(out, 1, a.code, 6);
    PoseChamp(out, 7, fam, 2);
  } else {
    PoseChamp(out, 9, fam, 2);
    PoseChamp(out, 11, a.code, 6);
  }
  PoseChamp(out, 17, a.libelle, 20);
  // A CCAM act has a 7-character code in columns 37-43 instead of the key letter and coefficient,
  // and its second coefficient column stays blank.
  if (ccam) {
    PoseChamp(out, 37, a.codeCCAM, 7);
  } else {
    PoseChamp(out, 37, a.lettreCle, 3);
    Coefficient(out, 40, a.coef1);
  }
  Montant(out, 46, a, 0, euros);
  PoseChamp(out, 56, a.codeMontant1, 3);
  if (!ccam) Coefficient(out, 59, a.coef2);
  Montant(out, 65, a, 1, euros);
  PoseChamp(out, 75, a.codeMontant2, 3);
  // Only one letter fits, so the last flag wins: with all three set to 'O' the column shows 'M'.
  out[78] = a.impression[2] == 'O' ? 'M' : a.impression[1] == 'O' ? 'P' : a.impression[0] == 'O' ? 'S' : ' ';
  // Shown only when at least one of the two amount codes is filled.
  if (!(Blanc(a.codeMontant1, 3) && Blanc(a.codeMontant2, 3))) out[79] = a.flag64 ? a.flag64 : ' ';
  out[80] = a.colonne == 'C' ? '1' : a.colonne == 'A' ? '2' : a.colonne == 'S' ? 'S' : ' ';
  out[81] = a.chrono == 'O' ? 'O' : ' ';
  // Bit 0x08 takes precedence over 0x04, and `octet76` is used only when neither is set.
  out[82] = (a.flagsDessin & 0x08) ? 'A' : (a.flagsDessin & 0x04) ? 'P' : (a.octet76 ? a.octet76 : ' ');
  // A null left by a record byte would end the string early in the list box. The unsigned
  // comparison matters: as a signed char the 0x80 euro mark would be negative and be blanked.
  for (int i = 0; i < LIGNE_ACTE_LEN; i++)
    if ((unsigned char)out[i] < ' ') out[i] = ' ';
}

namespace {

/* The families and the acts of the current practice into the hidden lists;
 * 0 when either stays empty. */
int RemplitListes(HWND dlg)
{
  // Both lists are emptied first, so each print reflects the files and the chosen order of that
  // moment.
  HWND familles = GetDlgItem(dlg, IDC_LISTE_FAMILLES), actes = GetDlgItem(dlg, IDC_LISTE_ACTES);
  SendMessageA(familles, LB_RESETCONTENT, 0, 0);
  SendMessageA(actes, LB_RESETCONTENT, 0, 0);
  const int16_t cabinet = CabinetCourant();
  const int ordreCode = IsDlgButtonChecked(dlg, IDC_LISTE_ORDRE_CODE) == BST_CHECKED;
  if (OpenBtrFamAct()) {
    FamActeRec *f = GetFamActeRecord();
    int8_t cle[2] = {0, 0};
    // Btrieve operation 12 reads the first record and 6 the next; each refills the same record
    // buffer, so a line must be built before moving on.
    int st = BtrFamActOperation(12, cle);
    while (st == 0) {
      if (f->cabinet == cabinet) {
        char l[LIGNE_FAMILLE_LEN + 1];
        LigneFamilleImpression(*f, l);
        SendMessageA(familles, LB_ADDSTRING, 0, (LPARAM)l);
      }
      st = BtrFamActOperation(6, cle);
    }
    // Status 9 is the normal end of file; any other status that stopped the loop is reported. The
    // file is closed in both cases.
    if (st != 9) ErrBtrv(st, "%sFAMACTES.DAT");
    BtrFamActOperation(1, cle);
  }
  if (OpenBtrActePara()) {
    // Declared before the first read, so it lives until after the close at the end of this block.
    ScopedActeCourant garde;
    NactePara *a = GetNactePara();
    int st = BtrActeParaOperation(12, 0);
    while (st == 0) {
      if (a->cabinet == cabinet) {
        char l[LIGNE_ACTE_LEN + 1];
        LigneActeImpression(*a, ordreCode, g_liste.euros, l);
        SendMessageA(actes, LB_ADDSTRING, 0, (LPARAM)l);
      }
      st = BtrActeParaOperation(6, 0);
    }
    if (st != 9) ErrBtrv(st, "%sPARACT.DAT");
    BtrActeParaOperation(1, 0);
  }
  // The caller opens no print job unless both lists have at least one line.
  return SendMessageA(familles, LB_GETCOUNT, 0, 0) > 0 && SendMessageA(actes, LB_GETCOUNT, 0, 0) > 0;
}

std::string Chaine(UINT id)
{
  char t[1025] = "";
  LoadResString(id, t, sizeof t);
  return t;
}

// `y` is the top of the next line and `hauteurs` the measured height of each style, all in the
// printer's device units.
struct Page {
  HDC dc;
  int y, largeur, hauteur;
  int hauteurs[STYLES_IMPRESSION];
};

void Police(Page &p, int s) { SelectObject(p.dc, g_liste.polices[s]); }
void Ligne(Page &p, int s, const std::string &t, int centre = 0)
{
  // The font is selected before measuring, since the centring depends on its character widths.
  Police(p, s);
  int x = 0;
  if (centre) {
    SIZE sz;
    GetTextExtentPoint32A(p.dc, t.c_str(), (int)t.size(), &sz);
    x = (p.largeur - sz.cx) / 2;
  }
  TextOutA(p.dc, x, p.y, t.c_str(), (int)t.size());
  p.y += p.hauteurs[s];
}

/* A line written into a template string at a position. */
std::string DansModele(UINT modele, int at, const std::string &t)
{
  std::string l = Chaine(modele);
  // A template too short is extended with blanks, because replace needs the whole range to exist.
  // The text then overwrites as many characters as it has, leaving the template's frame characters
  // in place after it.
  if ((int)l.size() < at + (int)t.size()) l.resize((size_t)(at + t.size()), ' ');
  l.replace((size_t)at, t.size(), t);
  return l;
}

void Imprime(HWND dlg)
{
  if (!RemplitListes(dlg)) return;
  TacheImpression *job = OuvreImpression(dlg);
  if (!job) return;
  Page p;
  p.dc = ImpressionDC();
  p.largeur = job->largeurPage;
  p.hauteur = job->hauteurPage;
  // The original font is kept so it can be put back at the end: a font still selected in a device
  // context must not be deleted.
  HGDIOBJ avant = SelectObject(p.dc, g_liste.polices[0]);
  for (int s = 0; s < STYLES_IMPRESSION; s++) {
    TEXTMETRICA tm;
    Police(p, s);
    GetTextMetricsA(p.dc, &tm);
    // At least 1, so each line written moves `y` down and the page-limit test can be reached.
    p.hauteurs[s] = tm.tmHeight > 0 ? tm.tmHeight : 1;
  }
  SetBkMode(p.dc, TRANSPARENT);
  // Reserves room for the closing frame, the five legend lines and the footer. With a height of
  // 3000, table lines of 50 and condensed lines of 30, the limit is 3000 - 150 - 240 = 2610. An
  // act starting at 2609 ends at 2639, the six lines after it end at 2819, and the footer starts
  // at 2825.
  const int limite = p.hauteur - 3 * p.hauteurs[STYLE_TABLEAU] - 8 * p.hauteurs[STYLE_CONDENSE];
  HWND familles = GetDlgItem(dlg, IDC_LISTE_FAMILLES), actes = GetDlgItem(dlg, IDC_LISTE_ACTES);
  const int nbActes = (int)SendMessageA(actes, LB_GETCOUNT, 0, 0);
  const int nbFamilles = (int)SendMessageA(familles, LB_GETCOUNT, 0, 0);
  const ConstWCabinet &cab = GetFrameState()->cabinets.current.cabinet;
  int acte = 0, premiere = 1;
  // One pass per page; `acte` carries on from where the previous page stopped.
  while (acte < nbActes) {
    // Leaves through the common exit below, so the font is restored and the job closed even when
    // no page starts.
    if (StartPage(p.dc) <= 0) break;
    p.y = 0;
    char nom[32] = "", date[128] = "";
    Vizova_InstallationName(nom);
    DateVersLibelleLong(PackedDateText(TodayPacked()), 2, date);
    Police(p, STYLE_TITRE);
    TextOutA(p.dc, 0, 0, nom, lstrlenA(nom));
    SIZE sz;
    GetTextExtentPoint32A(p.dc, date, lstrlenA(date), &sz);
    TextOutA(p.dc, p.largeur - sz.cx, 0, date, lstrlenA(date));
    p.y = 2 * p.hauteurs[STYLE_TITRE];
    if (premiere) {
      Ligne(p, STYLE_TITRE, Chaine(IDS_LISTE_TITRE_FAMILLES), 1);
      for (UINT id : {IDS_LISTE_CADRE, IDS_LISTE_ENTETE_FAMILLES, IDS_LISTE_CADRE2}) Ligne(p, STYLE_TABLEAU, Chaine(id));
      // Two families share a line, the first at column 2 and the second at column 40. With five
      // families the third line has an empty `b`, so its right half stays as the template has it.
      for (int i = 0; i < nbFamilles; i += 2) {
        char a[64] = "", b[64] = "";
        SendMessageA(familles, LB_GETTEXT, i, (LPARAM)a);
        if (i + 1 < nbFamilles) SendMessageA(familles, LB_GETTEXT, i + 1, (LPARAM)b);
        // The right half goes in first through DansModele, then the left one replaces exactly its
        // own length, so column 40 does not shift.
        Ligne(p, STYLE_TABLEAU, DansModele(IDS_LISTE_MODELE_FAMILLE, 40, b).replace(2, strlen(a), a));
      }
      Ligne(p, STYLE_TABLEAU, Chaine(IDS_LISTE_CADRE));
      p.y += 2 * p.hauteurs[STYLE_TABLEAU];
      // The family table is printed on the first page only; later pages start directly with the
      // acts.
      premiere = 0;
    }
    Ligne(p, STYLE_TITRE, Chaine(IDS_LISTE_TITRE_ACTES), 1);
    for (UINT id = IDS_LISTE_CADRE_ACTES; id <= IDS_LISTE_ENTETE_ACTES3; id++) Ligne(p, STYLE_CONDENSE, Chaine(id));
    while (acte < nbActes && p.y < limite) {
      char l[128] = "";
      SendMessageA(actes, LB_GETTEXT, acte++, (LPARAM)l);
      Ligne(p, STYLE_CONDENSE, DansModele(IDS_LISTE_MODELE_ACTE, 1, l));
    }
    Ligne(p, STYLE_CONDENSE, Chaine(IDS_LISTE_CADRE_ACTES));
    for (UINT id = IDS_LISTE_LEGENDE1; id <= IDS_LISTE_LEGENDE5; id++) {
      if (id == IDS_LISTE_LEGENDE3) {
        // This legend is a format string that receives two values of the practice. They are copied
        // as 15 characters and terminated here, so the source needs no terminator of its own.
        char t[1100], v1[16], v2[16];
        memcpy(v1, cab.valeurs[0], 15);
        v1[15] = 0;
        memcpy(v2, cab.valeurs[1], 15);
        v2[15] = 0;
        snprintf(t, sizeof t, Chaine(id).c_str(), v1, v2);
        Ligne(p, STYLE_CONDENSE, t);
      } else {
        Ligne(p, STYLE_CONDENSE, Chaine(id));
      }
    }
    std::string pied = Chaine(IDS_IMPF_PIED);
    // The footer is placed from the page bottom, not after the last line, so it sits at the same
    // height on a short page. With a height of 3000 and table lines of 50, the rule is at 2825 and
    // the text at 2900.
    p.y = p.hauteur - (7 * p.hauteurs[STYLE_TABLEAU]) / 2;
    Ligne(p, STYLE_TABLEAU, std::string(pied.size() + 8, '_'), 1);
    p.y = p.hauteur - (7 * p.hauteurs[STYLE_TABLEAU]) / 2 + (3 * p.hauteurs[STYLE_TABLEAU]) / 2;
    Ligne(p, STYLE_TABLEAU, pied, 1);
    if (FinPage()) break;
  }
  // Done while the job's device context is still open, before the job is closed.
  SelectObject(p.dc, avant);
  FermeImpression();
}

void Init(HWND dlg, LPARAM lp)
{
  Libere();
  // The caller's dialog parameter fixes the display currency for as long as the dialog is open;
  // non-zero means euros.
  g_liste.euros = lp ? 1 : 0;
  g_liste.bloc = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(ContexteListeActes));
  g_liste.ctx = g_liste.bloc ? (ContexteListeActes *)GlobalLock(g_liste.bloc) : NULL;
  // Also reached when the block was allocated but could not be locked; Libere then still frees it.
  if (!g_liste.ctx) {
    MessageImpression(dlg, IDS_IMPR_PAS_MEMOIRE, MB_ICONEXCLAMATION);
    Libere();
    EndDialog(dlg, 0);
    return;
  }
  CheckRadioButton(dlg, IDC_LISTE_ORDRE_CODE, IDC_LISTE_ORDRE_FAMILLE, IDC_LISTE_ORDRE_CODE);
  CentreFenetreEcran(dlg);
  if (!ImprimanteParDefaut(g_liste.ctx->imprimante)) {
    MessageImpression(dlg, IDS_IMPR_PAS_IMPRIMANTE, MB_ICONSTOP);
    Libere();
    EndDialog(dlg, 0);
    return;
  }
  if (!CreePolices(dlg)) {
    Libere();
    EndDialog(dlg, 0);
    return;
  }
  // The list boxes serve only as storage for the lines. They are disabled as well as hidden, so
  // the keyboard cannot reach them.
  for (int id : {IDC_LISTE_FAMILLES, IDC_LISTE_ACTES}) {
    ShowWindow(GetDlgItem(dlg, id), SW_HIDE);
    EnableWindow(GetDlgItem(dlg, id), FALSE);
  }
}

}  // namespace

INT_PTR CALLBACK ImpressionListeActes_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Init(dlg, lp);
    return TRUE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_LISTE_IMPRIMER:
      Imprime(dlg);
      return TRUE;
    case IDC_LISTE_POLICES:
      ModalAxDialog(NULL, IDD_IMPR_POLICES, dlg, PoliceImpression_DlgProc, 0);
      // The fonts are rebuilt whatever way the font dialog was closed, so the next print uses the
      // current settings.
      CreePolices(dlg);
      return TRUE;
    case IDC_LISTE_PROPRIETES:
      ProprietesImprimante(dlg);
      PostMessageA(dlg, WM_NEXTDLGCTL, 0, 0);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    }
    return TRUE;
  case WM_ERASEBKGND:
    return PaintDialogBackground(dlg, (HDC)wp, 92);
  case WM_CLOSE:
    EndDialog(dlg, 0);
    return TRUE;
  case WM_DESTROY:
    Libere();
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}
