/* The patient-file print-out: the page headers, the identity section, the
 * family balances and the annex sections, the tooth charts, the care
 * history with its totals and code counters, and the observations. */
#include "C/patientfile/ImpressionFiche.h"

#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Montants.h"
#include "C/frame/ResStrings.h"
#include "C/patientfile/FicheModules.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/Correspondants.h"
#include "C/patients/Observations.h"
#include "C/patients/PatientsState.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ChartIds.h"
#include "res/CareIds.h"
#include "res/PrintIds.h"

#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Only the pointer is kept, so the table of hooks must outlive the print-out. The table or a
// single hook may be missing: the sections that use it test for that and print less instead of
// failing.
const ImpressionFicheLink *g_link;
/* The current patient's rights aggregate, loaded when the dialog opens. */
sclient g_agregat;

// Fetched again at each use. It can be null: the page headers and ImprimeFichePatient test it,
// while the sections rely on that test having been made.
ContexteImpression *Ctx(void) { return ContexteImpressionCourant(); }

/* A fixed-width field, trailing blanks and NULs cut. */
std::string Champ(const char *p, int width)
{
  // Reads at most `width` bytes, so the field needs no terminator. With width 6, " AB   " gives "
  // AB": leading blanks stay, and Coupe removes them where they matter.
  int n = 0;
  while (n < width && p[n]) n++;
  while (n > 0 && p[n - 1] == ' ') n--;
  return std::string(p, (size_t)n);
}
std::string Coupe(const std::string &s)
{
  // An all-blank text comes back empty, which is what callers test to skip a label, a note or a
  // list item.
  size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}

std::string Chaine(UINT id)
{
  char text[FICHE_TEXTE + 1] = "";
  LoadResString(id, text, sizeof text);
  return text;
}

// Whole text lines left above the limit. The division drops a partial line: 100 units left with
// lines of 30 give 3.
int Restant(void)
{
  ContexteImpression *ctx = Ctx();
  return (ctx->limite - ctx->y) / ctx->hauteurLigne;
}

/* A new page with its header; 0 when the print-out must stop. */
int NouvellePage(void)
{
  if (!SautPageImpression()) return 0;
  // The cursor must be back at the top before the header is drawn, because the header advances it
  // and the caller goes on printing just below.
  Ctx()->y = 0;
  return EnteteFiche(ImpressionDC());
}

/* The display amount of a pair of currencies: the other currency's part
 * converted and added. */
int32_t EnDevise(int32_t francs, int32_t euros, int enEuros)
{
  return enEuros ? euros + Zeruda_FrancsEnEuros(francs) : francs + Zeruda_EurosEnFrancs(euros);
}

// Works through a reference, so the shared labels themselves are changed, not a copy. From the
// first control character or NUL onward the 14 characters become blanks: "Tel" followed by a NUL
// ends as "Tel" and 11 blanks. The unsigned cast keeps accented letters from looking like control
// characters. Running it twice changes nothing more.
void NettoieLibelles(void)
{
  ConstWCabinet &cab = GetFrameState()->cabinets.current.cabinet;
  char *libelles[5] = {cab.fiche[0], cab.fiche[1], cab.fiche[2], cab.valeurs[0], cab.valeurs[1]};
  for (char *l : libelles) {
    int i = 0;
    while (i < 14 && (unsigned char)l[i] >= ' ') i++;
    for (; i < 14; i++) l[i] = ' ';
  }
}

/* ---- A section of plain lines between bars (the annex sections) ---- */

/* The next line of a section; the page breaks first when it would pass the
 * limit. 0 when the print-out must stop. */
int LigneSection(void)
{
  // Only makes room and draws the side bars. The cursor stays on the line, so the caller places
  // its text and then calls AvanceLignes(1); otherwise the next line would print over it.
  if (Ctx()->y + Ctx()->hauteurLigne > Ctx()->limite && !NouvellePage()) return 0;
  BordsLigne(0);
  return 1;
}

int TexteSection(const std::string &text, int col)
{
  if (!LigneSection()) return 0;
  TexteCellule(text.c_str(), col, 0);
  AvanceLignes(1);
  return 1;
}

}  // namespace

void SetImpressionFicheLink(const ImpressionFicheLink *link) { g_link = link; }
const ImpressionFicheLink *GetImpressionFicheLink(void) { return g_link; }

// Cleared before being filled so that nothing of the previous patient's rights can remain. The
// index header and the identity section read this aggregate, and ImprimeFichePatient does not load
// it, so this has to run first for the current patient.
void ChargeAgregatImpression(void)
{
  memset(&g_agregat, 0, sizeof g_agregat);
  Dedod_RemplitAgregat(NumPatientCourant(), &g_agregat);
}

/* ---- Headers ---- */

int EnteteFicheIndex(HDC dc)
{
  ContexteImpression *ctx = Ctx();
  if (!ctx) return 0;
  EnteteInstallation(dc);
  CLIENTW *c = ClientCourant();
  tag_clie3Indx *ix = IndexCourant();
  int n = 0;
  if (!ctx->anonyme) {
    char nom[256] = "";
    GetNomPatientCourant(nom);
    // The name takes one row when it is shorter than 80 characters. In the last resort civility,
    // surname and first name take a row each, and n = 2 pushes all the later rows down by two.
    if (strlen(nom) < 80) {
      TexteCellule(nom, 2, 1);
    } else {
      std::string civ = Champ(ix->civilite, 30), ln = Champ(ix->nom, 80), fn = Champ(ix->prenom, 80);
      std::string une = civ + " " + ln;
      if (une.size() < 80) {
        TexteCellule(une.c_str(), 2, 1);
      } else {
        TexteCellule(civ.c_str(), 2, 1);
        TexteCellule(ln.c_str(), 2, 2);
        TexteCellule(fn.c_str(), 2, 3);
        n = 2;
      }
    }
  }
  // The frame can only be drawn once n is known. With a three-row name it is 9 lines high, the
  // birth date lands on row 5 and the social security number on row 7; otherwise these are 7, 3
  // and 5.
  CadreImpression(dc, 7 + n);
  ChaineCellule(IDS_IMPF_NAISSANCE, 2, n + 3);
  DateCellule(c->dateNaissance, 10, n + 3);
  ChaineCellule(IDS_IMPF_PRATICIEN, 50, n + 3);
  // One column is reserved, so only the last digit is shown: cabinet 12 prints as 2.
  NombreCellule(c->cabinet % 10, 1, 58, n + 3);
  ChaineCellule(IDS_IMPF_DOSSIER, 60, n + 3);
  TexteCelluleN(c->dossier, 6, 68, n + 3);
  ChaineCellule(IDS_IMPF_NUMSS, 2, n + 5);
  ChaineCellule(IDS_IMPF_ASSURE, 33, n + 5);
  if (!ctx->anonyme) {
    char numss[26];
    Qctrl_FormatNumSS(c->numSS, numss);
    TexteCellule(numss, 10, n + 5);
    char assure[DEDOD_NOM_ASSURE + 1];
    // The insured person's name comes from the rights aggregate here, whereas EnteteFichePatient
    // takes the payer's name.
    Dedod_NomAssure(&g_agregat, assure);
    TexteCellule(assure, 40, n + 5);
  }
  AvanceLignes(7 + n);
  return 1;
}

int EnteteFichePatient(HDC dc)
{
  ContexteImpression *ctx = Ctx();
  if (!ctx) return 0;
  EnteteInstallation(dc);
  CLIENTW *c = ClientCourant();
  CadreImpression(dc, 7);
  if (!ctx->anonyme) {
    char nom[256] = "";
    GetNomPatientCourant(nom);
    // Cut at 56 characters so that a long name starting at column 2 stops before the file label at
    // column 60. This keeps the header at a fixed 7 lines, unlike the index header.
    TexteCelluleN(nom, 56, 2, 1);
  }
  ChaineCellule(IDS_IMPF_DOSSIER, 60, 1);
  TexteCelluleN(c->dossier, 6, 68, 1);
  ChaineCellule(IDS_IMPF_NAISSANCE, 2, 3);
  DateCellule(c->dateNaissance, 10, 3);
  ChaineCellule(IDS_IMPF_PRATICIEN, 58, 3);
  NombreCellule(c->cabinet % 10, 1, 68, 3);
  ChaineCellule(IDS_IMPF_NUMSS, 2, 5);
  ChaineCellule(IDS_IMPF_ASSURE, 33, 5);
  if (!ctx->anonyme) {
    char numss[26];
    Qctrl_FormatNumSS(c->numSS, numss);
    TexteCellule(numss, 10, 5);
    char payeur[256] = "";
    GetNomPayeurCourant(payeur);
    TexteCelluleN(payeur, 38, 40, 5);
  }
  AvanceLignes(7);
  return 1;
}

int EnteteFiche(HDC dc)
{
  CLIENTW *c = ClientCourant();
  // A nonzero result selects the header built on the index record and the rights aggregate; zero
  // selects the one built on the patient record. Every page break comes back through here, so the
  // choice is made again for each page.
  if (CheckConsistency(NULL, c->numero, c->appariement, IndexCourant(), NULL, NULL)) return EnteteFicheIndex(dc);
  return EnteteFichePatient(dc);
}

/* ---- Identity ---- */

int ImprimeIdentitePatient(HDC dc)
{
  ContexteImpression *ctx = Ctx();
  CLIENTW *c = ClientCourant();
  // The 16-line frame is drawn in one piece and cannot be split, so the page breaks beforehand
  // when fewer lines remain.
  if (Restant() < 16 && !NouvellePage()) return 0;
  NettoieLibelles();
  const int anonyme = ctx->anonyme;
  CadreImpression(dc, 16);
  if (!anonyme) {
    TexteCelluleN(c->adresse1, 30, 3, 1);
    TexteCelluleN(c->adresse2, 30, 3, 2);
    TexteCelluleN(c->telephone1, 18, 61, 1);
    TexteCelluleN(c->telephone2, 18, 61, 2);
  }
  ChaineCellule(IDS_IMPF_TEL1, 48, 1);
  ChaineCellule(IDS_IMPF_TEL2, 48, 2);
  ChaineCellule(IDS_IMPF_SITUATION, 48, 3);
  ChaineCellule(IDS_IMPF_DROITS, 3, 5);
  if (!anonyme) {
    // One buffer serves both calls. It is sized for the second text, so DEDOD_TEXTE_IDENTITE2 must
    // not be smaller than DEDOD_TEXTE_IDENTITE1, the limit given to the first.
    char texte[DEDOD_TEXTE_IDENTITE2 + 1];
    Dedod_TexteIdentitePatient(&g_agregat, 1, texte, DEDOD_TEXTE_IDENTITE1 + 1);
    TexteCellule(texte, 61, 3);
    Dedod_TexteIdentitePatient(&g_agregat, 2, texte, sizeof texte);
    TexteCellule(texte, 9, 5);
  }
  TexteCelluleN(c->codePostal, 5, 3, 4);
  TexteCelluleN(c->ville, 30, 10, 4);
  ChaineCellule(IDS_IMPF_PROFESSION, 3, 8);
  TexteCelluleN(c->combo112Debut, 15, 13, 8);
  ChaineCellule(IDS_IMPF_MUTUELLE, 34, 8);
  TexteCelluleN(c->libelleMutuelle, 30, 42, 8);
  // A one-character string reused for the flags below. The second byte stays 0, so a flag of 0
  // prints nothing, except for the treatment flag, where 0 is shown as 'N'.
  char car[2] = {0, 0};
  ChaineCellule(IDS_IMPF_EN_TRAITEMENT, 3, 9);
  car[0] = c->enTraitement ? c->enTraitement : 'N';
  TexteCellule(car, 15, 9);
  ChaineCellule(IDS_IMPF_PLAN, 18, 9);
  car[0] = c->planTraitement;
  TexteCellule(car, 34, 9);
  ChaineCellule(IDS_IMPF_MUTUELLE_OK, 3, 10);
  car[0] = c->droitsMutuelle;
  TexteCellule(car, 15, 10);
  ChaineCellule(IDS_IMPF_C2S, 3, 11);
  car[0] = IsPatientC2S(g_agregat, TodayPacked()) ? 'O' : 'N';
  TexteCellule(car, 15, 11);
  ChaineCellule(IDS_IMPF_DEBUT_TRAIT, 3, 12);
  DateCellule(c->dateDebutTraitement, 15, 12);
  ChaineCellule(IDS_IMPF_NUM_PAYEUR, 25, 12);
  NombreCellule(c->numeroPayeurPage % 10, 1, 39, 12);
  ChaineCellule(IDS_IMPF_DATE_SOLDE, 41, 12);
  DateCellule(c->dateSolde, 46, 12);
  ChaineCellule(IDS_IMPF_CODE_AMO, 60, 12);
  TexteCelluleN(c->codeAmo, 6, 67, 12);
  ChaineCellule(IDS_IMPF_FIN_TRAIT, 3, 13);
  DateCellule(c->dateFinTraitement, 15, 13);
  ChaineCellule(IDS_IMPF_DATE_DEVIS, 25, 13);
  DateCellule(c->dateImpDevis, 37, 13);
  ChaineCellule(IDS_IMPF_REFERENCE, 60, 13);
  char ref[DADODOR_TEXTE_PATIENT + 1];
  Dadodor_TextePatient(c->numero, ref, sizeof ref);
  TexteCellule(ref, 67, 13);
  const ConstWCabinet &cab = GetFrameState()->cabinets.current.cabinet;
  static const int kLib[3] = {3, 25, 47}, kTel[3] = {13, 33, 56};
  const char *tels[3] = {c->libre1, c->libre2, c->libre3};
  for (int i = 0; i < 3; i++) {
    // The colon is added only to a label that has text; the matching number is printed either way.
    std::string l = Coupe(Champ(cab.fiche[i], 15));
    if (!l.empty()) TexteCellule((l + ":").c_str(), kLib[i], 14);
    TexteCelluleN(tels[i], 10, kTel[i], 14);
  }
  AvanceLignes(15);
  return 1;
}

/* ---- Family and annexes ---- */

namespace {

void NomMembre(const CLIENTW &m, char *out)
{
  char nom[256] = "";
  Dedod_NomAffichage(m.civilite, 3, m.nom, 20, m.prenom, 20, nom);
  // `out` must hold 64 bytes. A name of up to 40 characters is copied whole, and a longer one is
  // rebuilt from shortened parts with dots to mark the cut.
  if (strlen(nom) <= 40) {
    strcpy(out, nom);
    return;
  }
  std::string civ = Champ(m.civilite, 3), ln = Champ(m.nom, 20), fn = Champ(m.prenom, 20);
  if (civ.size() > 3)
    snprintf(out, 64, "%s %.18s... %.17s...", civ.c_str(), ln.c_str(), fn.c_str());
  else
    snprintf(out, 64, "%.20s... %.20s...", ln.c_str(), fn.c_str());
}

int SectionFamille(void)
{
  ContexteImpression *ctx = Ctx();
  CLIENTW *c = ClientCourant();
  // The loads below replace the current patient, so the number is saved here and reloaded once the
  // balances are read.
  const int32_t courant = c->numero;
  int n = 0;
  // Keeps the list free of empty slots and duplicates and within FICHE_MEMBRES. Payer 12 with
  // affiliates 15, 12, 0 and family 15, 20 gives 12, 15, 20, in that order.
  auto ajoute = [&](int32_t numero) {
    if (numero <= 0 || n >= FICHE_MEMBRES) return;
    for (int i = 0; i < n; i++)
      if (ctx->membres[i] == numero) return;
    ctx->membres[n++] = numero;
  };
  memset(ctx->membres, 0, sizeof ctx->membres);
  if (c->payeur > 0 && (c->payeur == courant || LoadPatientCourant(c->payeur) == c->payeur)) {
    // Copied because ClientCourant points at the shared current record, which later loads
    // overwrite.
    CLIENTW payeur = *ClientCourant();
    ajoute(payeur.numero);
    for (int i = 0; i < CLIENT_AFFILIES; i++) ajoute(payeur.affilies[i]);
    for (int i = 0; i < CLIENT_FAMILLE; i++) ajoute(payeur.famille[i]);
  }
  // With no payer, or one that cannot be loaded, the section covers the current patient alone.
  if (!n) ajoute(courant);
  const FicheModulesLink *comptes = GetFicheModulesLink();
  memset(ctx->totalMembre, 0, sizeof ctx->totalMembre);
  memset(ctx->totalGeneral, 0, sizeof ctx->totalGeneral);
  memset(ctx->sommeColonne, 0, sizeof ctx->sommeColonne);
  std::vector<std::string> noms((size_t)n);
  for (int i = 0; i < n; i++) {
    // Starts at zero so that a member whose record cannot be loaded still gets a row, with no name
    // and zero balances, and adds nothing to the totals.
    int32_t s[6] = {0, 0, 0, 0, 0, 0};
    if (LoadPatientCourant(ctx->membres[i]) == ctx->membres[i]) {
      CLIENTW m = *ClientCourant();
      // Copies 47 raw bytes starting at `numero`, so it depends on the order and packing of the
      // fields in CLIENTW.
      memcpy(ctx->nomsMembres[i], &m.numero, 47);
      char nom[64];
      NomMembre(m, nom);
      noms[(size_t)i] = nom;
      if (comptes && comptes->calculSoldePatient)
        comptes->calculSoldePatient(m.numero, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5]);
    }
    for (int k = 0; k < 6; k++) {
      ctx->soldes[k][i] = s[k];
      // The six balances are three columns in francs followed by the same three in euros, so k / 3
      // is the currency. For k = 4 the amount is in euros and belongs to the second column.
      ctx->totalMembre[k / 3][i] += s[k];
      ctx->totalGeneral[k / 3] += s[k];
      ctx->sommeColonne[k] += s[k];
    }
  }
  // Without this the following sections and the page headers would print the last family member
  // instead of the patient.
  LoadPatientCourant(courant);

  const int euros = ctx->euros, marque = euros ? 2 : 1;
  const ConstWCabinet &cab = GetFrameState()->cabinets.current.cabinet;
  if (!LigneSection()) return 0;
  ChaineCellule(IDS_IMPF_FAMILLE, 2, 0);
  ChaineCellule(IDS_IMPF_COL_HONORAIRES, 38, 0);
  TexteCelluleN(cab.valeurs[0], 15, 48, 0);
  TexteCelluleN(cab.valeurs[1], 15, 58, 0);
  ChaineCellule(IDS_IMPF_TOTAL, 68, 0);
  AvanceLignes(1);
  RegleLigne(REGLE_HAUT);
  AvanceLignes(1);
  static const int kCols[3] = {39, 49, 59};
  for (int i = 0; i < n; i++) {
    if (!LigneSection()) return 0;
    /* The members' names are names too: left out when anonymous. */
    if (!ctx->anonyme) TexteCellule(noms[(size_t)i].c_str(), 2, 0);
    for (int k = 0; k < 3; k++)
      MontantDeviseCellule(EnDevise(ctx->soldes[k][i], ctx->soldes[k + 3][i], euros), 8, kCols[k], 0, marque, 1, euros);
    MontantDeviseCellule(EnDevise(ctx->totalMembre[0][i], ctx->totalMembre[1][i], euros), 7, 70, 0, marque, 1, euros);
    AvanceLignes(1);
  }
  if (!LigneSection()) return 0;
  ChaineCellule(IDS_IMPF_TOTAL_GENERAL, 2, 0);
  // With a single member the column sums would only repeat the row above, so just the grand total
  // is printed.
  if (n > 1)
    for (int k = 0; k < 3; k++)
      MontantDeviseCellule(EnDevise(ctx->sommeColonne[k], ctx->sommeColonne[k + 3], euros), 8, kCols[k], 0, marque, 1,
                           euros);
  MontantDeviseCellule(EnDevise(ctx->totalGeneral[0], ctx->totalGeneral[1], euros), 8, 69, 0, marque, 1, euros);
  AvanceLignes(1);
  return 1;
}

void UnCorrespondant(const char *nom, const char *texte, void *data)
{
  int *ok = (int *)data;
  // The callback returns nothing and cannot end the walk through the links. Once the print-out
  // must stop, *ok stays 0 and the remaining calls do nothing; SectionCorrespondants then returns
  // that value.
  if (!*ok || !LigneSection()) {
    *ok = 0;
    return;
  }
  std::string t = Coupe(Champ(texte, 85));
  TexteCellule((std::string(Ctx()->anonyme ? "" : nom) + " : " + t).c_str(), 14, 0);
  AvanceLignes(1);
}

// Carries the caller's callback and its data through the single `void *` that the link walk hands
// to UnLien.
struct CorrespondantsImpression {
  CorrespondantImpressionFn each;
  void *data;
};
// Turns the fixed-width fields of a link into ordinary strings. The name and note passed to `each`
// are temporaries, valid only during the call, so a callback that wants to keep them must copy
// them.
void UnLien(const CORRCLIW *lien, void *data)
{
  const CorrespondantsImpression *c = (const CorrespondantsImpression *)data;
  char nom[256], civilite[sizeof lien->slot.civilite + 1];
  JoinNomPrenom(lien->slot.nom, sizeof lien->slot.nom, lien->slot.prenom, sizeof lien->slot.prenom, nom);
  memcpy(civilite, lien->slot.civilite, sizeof lien->slot.civilite);
  civilite[sizeof lien->slot.civilite] = 0;
  std::string affiche = Coupe(civilite);
  if (!affiche.empty() && nom[0]) affiche += ' ';
  affiche += nom;
  c->each(affiche.c_str(), Champ(lien->note, sizeof lien->note).c_str(), c->data);
}

int SectionCorrespondants(void)
{
  if (!TexteSection(Chaine(IDS_IMPF_CORRESPONDANTS), 2)) return 0;
  int ok = 1;
  CorrespondantsPatientImpression(NumPatientCourant(), UnCorrespondant, &ok);
  return ok;
}

// Each of the two entries returns items separated by tabs, which are joined by blanks and wrapped
// at `largeur`. Blank items are skipped, and an entry 12 without text prints no line at all, not
// even its prefix.
int SectionMedicale(void)
{
  if (!TexteSection(Chaine(IDS_IMPF_MEDICAL), 2)) return 0;
  if (!g_link || !g_link->ordonnance) return 1;
  const int largeur = ColonnesTexte() - 4;
  for (int entree = 11; entree <= 12; entree++) {
    char texte[FICHE_TEXTE + 1] = "";
    g_link->ordonnance(entree, NumPatientCourant(), texte, sizeof texte);
    if (entree == 12 && !texte[0]) break;
    // The literal is split after \xE9 because the following "d" is itself a hexadecimal digit and
    // would be read as part of the escape.
    std::string ligne = entree == 12 ? "M\xE9""dicaments pris: " : "";
    std::string src = texte;
    size_t p = 0;
    while (p <= src.size()) {
      size_t e = src.find('\t', p);
      if (e == std::string::npos) e = src.size();
      std::string item = Coupe(Champ(src.c_str() + p, (int)(e - p)));
      p = e + 1;
      if (item.empty()) continue;
      // The 1 counts the joining blank: with a width of 20, a line of 12 and an item of 8 make 21,
      // so the line is printed first. An item wider than the line is never cut.
      if (!ligne.empty() && (int)(ligne.size() + 1 + item.size()) > largeur) {
        if (!TexteSection(ligne, 2)) return 0;
        ligne.clear();
      }
      ligne += (ligne.empty() || ligne.back() == ' ' ? "" : " ") + item;
    }
    if (!ligne.empty() && !TexteSection(ligne, 2)) return 0;
  }
  return 1;
}

int SectionRdv(void)
{
  if (!TexteSection(Chaine(IDS_IMPF_RDV), 2)) return 0;
  // The appointments are delivered through a list box, so one is created without WS_VISIBLE,
  // purely as a container. If it cannot be created the title stands alone and the print-out goes
  // on.
  HWND list = CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL), NULL);
  if (!list) return 1;
  Dadodor_RdvPatient(list, NumPatientCourant(), TodayPacked());
  int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  const int plusieurs = GetFrameState()->cabinets.nbCabinets > 1;
  int ok = 1;
  for (int i = 0; i < n && ok; i++) {
    char l[300] = "";
    // LB_GETTEXTLEN does not count the terminator, so a length equal to the buffer size would
    // already overflow it. Such an entry is skipped.
    if (SendMessageA(list, LB_GETTEXTLEN, i, 0) >= (LRESULT)sizeof l) continue;
    SendMessageA(list, LB_GETTEXT, i, (LPARAM)l);
    std::string s = l;
    // Padded to 26 so that every fixed position read below exists. "AAAAAAAABBBBBBBBBBCCCCC2 M"
    // prints the A, B and C groups apart, takes '2' at position 23 as the cabinet, shown only when
    // there are several, and 'M' at 25 as the missed mark, which wins over a 'P' at 24.
    s.resize(26, ' ');
    std::string t = s.substr(0, 8) + " " + s.substr(8, 10) + " \xE0 " + s.substr(18, 5) + " ";
    if (s[25] == 'M') t += Chaine(IDS_IMPF_RDV_MANQUE);
    else if (s[24] == 'P') t += Chaine(IDS_IMPF_RDV_AUTRE);
    if (plusieurs) t += std::string(" avec le cabinet n\xB0 ") + s[23];
    ok = TexteSection(t, 12);
  }
  DestroyWindow(list);
  return ok;
}

int SectionNotes(void)
{
  if (!TexteSection(Chaine(IDS_IMPF_NOTES), 2)) return 0;
  // The notes are read by raw offset: four slots of 38 bytes from byte 788, each with 8 characters
  // of text and then a 4-byte date. Slot 1 starts at 826. Any change to the layout of CLIENTW must
  // be carried over here.
  const uint8_t *zone = (const uint8_t *)ClientCourant() + 788;
  for (int k = 0; k < 4; k++) {
    std::string texte = Coupe(Champ((const char *)zone + 38 * k, 8));
    if (texte.empty()) continue;
    int32_t date;
    // Copied byte by byte because the date may be misaligned, as in slot 1, where it sits at
    // offset 834.
    memcpy(&date, zone + 38 * k + 8, 4);
    std::string t = std::string("Le ") + (date ? PackedDateText(date) : "") + ": " + texte;
    if (!TexteSection(t, 14)) return 0;
  }
  return 1;
}

}  // namespace

int ImprimeFamilleEtAnnexes(HDC, const OptionsFiche &o)
{
  // Both arrays share one order, which is also the printing order; a section added to one needs
  // its option at the same place in the other.
  int (*const sections[5])(void) = {SectionFamille, SectionCorrespondants, SectionMedicale, SectionRdv, SectionNotes};
  const int choisies[5] = {o.famille, o.correspondants, o.medical, o.rdv, o.notes};
  // The last chosen section closes the box, while the earlier ones get a middle rule. With only
  // family and notes chosen, `derniere` is 4: a middle rule follows the family and the closing
  // rule follows the notes. With nothing chosen it stays -1 and nothing prints.
  int derniere = -1;
  for (int i = 0; i < 5; i++)
    if (choisies[i]) derniere = i;
  for (int i = 0; i <= derniere; i++) {
    if (!choisies[i]) continue;
    // The family table prints cabinet labels too, and the identity section that also tidies them
    // may not have been chosen.
    if (i == 0) NettoieLibelles();
    if (!sections[i]()) return 0;
    RegleLigne(i == derniere ? REGLE_HAUT : REGLE_MILIEU);
    AvanceLignes(1);
  }
  return 1;
}

/* ---- Tooth charts ---- */

namespace {

int ImprimeSchemas(HDC dc, const OptionsFiche &o)
{
  if (!g_link || !g_link->dessineSchema) return 1;
  ContexteImpression *ctx = Ctx();
  if (g_link->chargeHisto) g_link->chargeHisto();
  int dessinCharge = 0;
  // The drawing is loaded only when it is not already on display, and `dessinCharge` remembers
  // this so that the end of the function releases only what was loaded here.
  if ((o.dessins[0] || o.dessins[1] || o.dessins[2]) && g_link->dessinAffiche && !g_link->dessinAffiche() &&
      g_link->chargeDessin)
    dessinCharge = g_link->chargeDessin();
  static const UINT kTitres[3] = {IDS_HISTO_TITRE_INITIAL, IDS_SCHEMA_TITRE_ACTES, IDS_SCHEMA_TITRE_PLAN};
  int ok = 1;
  for (int i = 0; i < 3 && ok; i++) {
    if (!o.schemas[i]) continue;
    RECT r = {ctx->colonne, ctx->y, 77 * ctx->colonne, ctx->y};
    // This first call, with chart 0 and an empty rectangle, serves to obtain the height. The page
    // break has to be settled before the real drawing starts.
    int h = g_link->dessineSchema(dc, &r, 0, 0);
    if (ctx->y + h > ctx->limite) {
      if (!NouvellePage()) {
        ok = 0;
        break;
      }
    }
    // Computed after the possible page break, which moves ctx->y. One line is left above the chart
    // for its title.
    r.top = ctx->y + ctx->hauteurLigne;
    r.bottom = r.top + h;
    g_link->dessineSchema(dc, &r, i + 1, o.dessins[i]);
    // GDI fills a rectangle with the DC's current brush, so a frame drawn after the chart leaves
    // it visible only if that brush is hollow.
    Rectangle(dc, ctx->colonne / 8, ctx->y, 78 * ctx->colonne, r.bottom + ctx->hauteurLigne / 2);
    ChaineCellule(kTitres[i], 2, 1);
    ctx->y = (int16_t)(r.bottom + ctx->hauteurLigne);
  }
  // A stopped print-out leaves the loop by `break` rather than `return`, so that these releases
  // are still reached.
  if (dessinCharge && g_link->libereDessin) g_link->libereDessin();
  if (g_link->libereHisto) g_link->libereHisto();
  return ok;
}

}  // namespace

/* ---- Care history ---- */

namespace {

// Columns of the table's vertical bars. The headings and cells start just after them, with their
// own column numbers in EnteteHistorique, LigneSoin and ObservationSoin, so moving a bar means
// changing those as well.
const int kBarresHisto[10] = {0, 2, 4, 13, 18, 39, 47, 57, 67, 78};

// Second index of totauxHisto. LignesTotaux uses its row number directly as this index, so the
// order here is also the order of the printed totals.
enum { GROUPE_SOINS = 0, GROUPE_REGLEMENTS = 1, GROUPE_SOLDE = 2 };

struct Historique {
  std::string exclu1, exclu2, types;
  const OptionsFiche *o;
};

void EnteteHistorique(void)
{
  const ConstWCabinet &cab = GetFrameState()->cabinets.current.cabinet;
  RegleLigne(REGLE_HAUT);
  AvanceLignes(1);
  static const UINT kTitres[7] = {IDS_IMPF_COL_CABINET, IDS_IMPF_COL_TYPE, IDS_IMPF_COL_DATE, IDS_IMPF_COL_DENTS,
                                  IDS_IMPF_COL_LIBELLE, IDS_IMPF_COL_CODE, IDS_IMPF_COL_HONORAIRES};
  static const int kCols[7] = {1, 3, 5, 14, 19, 40, 48};
  for (int i = 0; i < 7; i++) ChaineCellule(kTitres[i], kCols[i], 0);
  TexteCelluleN(cab.valeurs[0], 9, 58, 0);
  TexteCelluleN(cab.valeurs[1], 10, 68, 0);
  BarresLigne(kBarresHisto, 10, 0);
  AvanceLignes(1);
  RegleLigne(REGLE_HAUT);
  AvanceLignes(1);
}

int32_t Total(int euro, int g, int k)
{
  // The threshold is applied to each currency separately, before EnDevise converts and adds the
  // two.
  int32_t v = Ctx()->totauxHisto[euro][g][k];
  return SousSeuil(v, 100) ? 0 : v;
}

void LignesTotaux(const OptionsFiche &o)
{
  ContexteImpression *ctx = Ctx();
  RegleLigne(REGLE_HAUT);
  AvanceLignes(1);
  static const UINT kTitres[3] = {IDS_IMPF_TOTAL_SOINS, IDS_IMPF_TOTAL_REGLEMENTS, IDS_IMPF_TOTAL_SOLDE};
  static const int kCols[3] = {49, 59, 70};
  for (int row = 0; row < 3; row++) {
    BordsLigne(0);
    // Counters run down the three rows and then across, ten columns apart: counter 4 is on row 1
    // at column 12. They share these rows with the totals.
    for (int k = row; k < FICHE_COMPTEURS; k += 3) {
      if (!ctx->codes[k][0]) continue;
      int col = 2 + 10 * (k / 3);
      char t[32];
      // The length of the code tells the two kinds apart: a code over three characters holds a
      // number of acts, while a shorter key letter holds a sum of coefficients, formatted like an
      // amount.
      if (strlen(ctx->codes[k]) > 3)
        snprintf(t, sizeof t, "%.7s %d", ctx->codes[k], ctx->compteurs[k]);
      else
        snprintf(t, sizeof t, "%.3s%s", ctx->codes[k], FormatMontantLargeur(ctx->compteurs[k], 6));
      TexteCellule(t, col, 0);
    }
    if (o.montants) {
      ChaineCellule(kTitres[row], 38, 0);
      for (int k = 0; k < 3; k++)
        MontantDeviseCellule(EnDevise(Total(0, row, k), Total(1, row, k), o.euros), 8, kCols[k], 0, o.euros ? 2 : 1,
                             1, o.euros);
    }
    AvanceLignes(1);
  }
  RegleLigne(REGLE_HAUT);
  AvanceLignes(1);
}

// An act with a CCAM code counts for 1, while one with a key letter counts for its coefficient.
// Two acts with the same CCAM code give 2; coefficients 1500 and 500 under one letter give 2000. A
// key letter that ReadCodeSS does not find is not counted.
void CompteCodes(const LigneHistoImpression &l)
{
  ContexteImpression *ctx = Ctx();
  std::string code;
  int32_t valeur;
  if (l.codeCCAM[0]) {
    code = Champ(l.codeCCAM, 7);
    valeur = 1;
  } else {
    code = Coupe(Champ(l.soin.lettreCle, 3));
    if (code.empty()) return;
    char cle[6];
    memset(cle, ' ', 5);
    memcpy(cle, l.soin.lettreCle, 5);
    cle[5] = 0;
    if (!ReadCodeSS(cle)) return;
    valeur = l.soin.coef;
  }
  if (code.empty()) return;
  // Slots fill in order of first appearance, so the first empty one proves the code is new. Once
  // all are taken, a further new code is left out of the counters.
  for (int k = 0; k < FICHE_COMPTEURS; k++) {
    if (!ctx->codes[k][0]) {
      lstrcpynA(ctx->codes[k], code.c_str(), 8);
      ctx->compteurs[k] = valeur;
      return;
    }
    if (code == ctx->codes[k]) {
      ctx->compteurs[k] += valeur;
      return;
    }
  }
}

void AjouteTotaux(const soinW &s)
{
  ContexteImpression *ctx = Ctx();
  // On an 'F' line the amounts are shown as part of the text, as LigneSoin does, and do not enter
  // the totals.
  if (s.type == 'F') return;
  const int reglement = s.type == 'A' || s.type == 'P' || s.type == 'S';
  const int euro = s.euro == 'O';
  const int32_t montants[3] = {s.montantS, s.montantA, s.montantC};
  for (int k = 0; k < 3; k++) {
    ctx->totauxHisto[euro][reglement ? GROUPE_REGLEMENTS : GROUPE_SOINS][k] += montants[k];
    // The balance is care minus payments, kept per currency. Care of 5000 followed by a payment of
    // 3000 leaves 5000, 3000 and 2000 in the three groups.
    ctx->totauxHisto[euro][GROUPE_SOLDE][k] += reglement ? -montants[k] : montants[k];
  }
}

/* The history table's page break: closed, its subtotal carried when asked,
 * new page, header and column header. */
int SautHistorique(const OptionsFiche &o, int sousTotal)
{
  // The sums are not reset, so each page's subtotal is a running total since the start of the
  // history.
  if (sousTotal) LignesTotaux(o);
  else {
    RegleLigne(REGLE_HAUT);
    AvanceLignes(1);
  }
  if (!NouvellePage()) return 0;
  EnteteHistorique();
  return 1;
}

int LigneSoin(const Historique &h, const LigneHistoImpression &l)
{
  const soinW &s = l.soin;
  const OptionsFiche &o = *h.o;
  char t[64];
  NombreCellule(s.cabinet % 10, 1, 1, 0);
  t[0] = s.type;
  t[1] = 0;
  TexteCellule(t, 3, 0);
  DateCellule(s.date, 5, 0);
  if (s.type == 'F') {
    std::string f = Champ(s.libelle, 20) + " " + Coupe(FormatMontantLargeur(s.montantS, 9)) + Chaine(IDS_HISTO_DOC_PART2) +
                    Coupe(FormatMontantLargeur(s.montantA, 9)) + Chaine(IDS_HISTO_DOC_FIN);
    TexteCellule(f.c_str(), 19, 0);
  } else {
    TexteCelluleN(s.libelle, 20, 19, 0);
    if (l.codeCCAM[0]) {
      TexteCelluleN(l.codeCCAM, 7, 40, 0);
    } else {
      TexteCelluleN(s.lettreCle, 3, 40, 0);
      if (s.coef) TexteCellule(FormatMontantLargeur(s.coef, 5), 43, 0);
    }
    if (o.montants) {
      const int marque = s.euro == 'O' ? 2 : 1;
      // Each line shows its amounts in the currency they were recorded in; only the totals are
      // converted to the chosen one.
      MontantDeviseCellule(s.montantS, 8, 49, 0, marque, 0, 0);
      MontantDeviseCellule(s.montantA, 8, 59, 0, marque, 0, 0);
      MontantDeviseCellule(s.montantC, 7, 70, 0, marque, 0, 0);
    }
  }
  BarresLigne(kBarresHisto, 10, 0);
  AvanceLignes(1);
  if (l.nbDents > 0) {
    std::string d;
    for (int i = 0; i < l.nbDents && i < 32; i++) {
      snprintf(t, sizeof t, "%s%02d", d.empty() ? "" : " ", l.dents[i]);
      d += t;
    }
    // The list of teeth starts in its own column but may run over the ones to its right, so only
    // the first four bars and the right edge are drawn.
    TexteCellule(d.c_str(), 14, 0);
    BarresLigne(kBarresHisto, 4, 0);
    BarreCellule(78, 0);
    AvanceLignes(1);
  }
  return 1;
}

/* Pieces of a text broken at its line ends and at `width` characters. */
std::vector<std::string> Morceaux(const char *text, int width)
{
  // Line feeds end a piece even when it is empty, so blank lines survive; carriage returns are
  // dropped, and other control characters become blanks. Long lines are cut at the width, even
  // inside a word: "abcde", two line feeds and "f" at width 3 give "abc", "de", "" and "f".
  std::vector<std::string> out;
  if (width < 1) width = 1;
  std::string cur;
  for (const char *p = text; *p; p++) {
    if (*p == '\r') continue;
    if (*p == '\n') {
      out.push_back(cur);
      cur.clear();
      continue;
    }
    cur += (unsigned char)*p < ' ' ? ' ' : *p;
    if ((int)cur.size() >= width) {
      out.push_back(cur);
      cur.clear();
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

int ObservationSoin(const Historique &h, LigneHistoImpression &l)
{
  if (l.soin.marqueObs != 'O') return 1;
  HGLOBAL bloc = ReadObsSoin(&l.soin);
  if (!bloc) return 1;
  const char *texte = (const char *)GlobalLock(bloc);
  TacheImpression *job = TacheImpressionCourante();
  // The pieces are copies, so the block can be unlocked and freed before printing starts, and the
  // early return on a page break leaks nothing. The width is counted in condensed characters, less
  // 27 for the columns around the text.
  std::vector<std::string> pieces =
      texte ? Morceaux(texte, job->largeurPage / Ctx()->largeurCondense - 27) : std::vector<std::string>();
  GlobalUnlock(bloc);
  GlobalFree(bloc);
  for (const std::string &p : pieces) {
    // A break inside an observation closes the table without a subtotal: unlike the care lines,
    // this test keeps no room for the totals block.
    if (Ctx()->y >= Ctx()->limite && !SautHistorique(*h.o, 0)) return 0;
    TexteCellule(p.c_str(), 19, 0);
    BarreCellule(0, 0);
    BarreCellule(18, 0);
    BarreCellule(78, 0);
    AvanceLignes(1);
  }
  return 1;
}

int Contient(const char *libelle, const std::string &s)
{
  // An empty search text is found in every string, so without this test a blank exclusion would
  // drop every line.
  if (s.empty()) return 0;
  std::string l = Champ(libelle, 20);
  return l.find(s) != std::string::npos;
}

}  // namespace

int ImprimeHistoriqueSoins(HDC, const OptionsFiche &o)
{
  if (!o.soins && !o.observationsSoins) return 1;
  ContexteImpression *ctx = Ctx();
  Historique h;
  h.exclu1 = Chaine(IDS_IMPF_EXCLU1);
  h.exclu2 = Chaine(IDS_IMPF_EXCLU2);
  h.types = Chaine(IDS_IMPF_TYPES).substr(0, 9);
  h.o = &o;
  if (g_link && g_link->chargeHisto) g_link->chargeHisto();
  memset(ctx->totauxHisto, 0, sizeof ctx->totauxHisto);
  memset(ctx->codes, 0, sizeof ctx->codes);
  memset(ctx->compteurs, 0, sizeof ctx->compteurs);
  NettoieLibelles();
  int ok = 1;
  // Room for the three lines of the column header and a first few rows, so that the header is not
  // left alone at the foot of a page.
  if (Restant() < 7) ok = NouvellePage();
  if (ok) EnteteHistorique();
  const int n = g_link && g_link->nbLignes ? g_link->nbLignes() : 0;
  const int16_t cabinet = CabinetCourant();
  for (int i = 0; i < n && ok; i++) {
    LigneHistoImpression l;
    memset(&l, 0, sizeof l);
    if (!g_link->litLigne || !g_link->litLigne(i, &l)) continue;
    const soinW &s = l.soin;
    // A line with this bit set, or one excluded just below, is neither printed nor counted.
    if (s.flags & 0x80) continue;
    if (o.exclus && (Contient(s.libelle, h.exclu1) || Contient(s.libelle, h.exclu2))) continue;
    // Both dates are inclusive, and a date of 0 leaves that side open.
    const int periode = (!ctx->dateDebut || s.date >= ctx->dateDebut) && (!ctx->dateFin || s.date <= ctx->dateFin);
    if (s.type && h.types.find(s.type) != std::string::npos && periode) {
      if (o.soins) {
        // Five lines are kept free because the totals block takes exactly that: a rule, three rows
        // and a rule. Changing LignesTotaux means changing this margin.
        if (ctx->y + 5 * ctx->hauteurLigne >= ctx->limite && !SautHistorique(o, 1)) {
          ok = 0;
          break;
        }
        LigneSoin(h, l);
      }
      if (o.observationsSoins && !ObservationSoin(h, l)) {
        ok = 0;
        break;
      }
    }
    // The totals cover the current cabinet whatever the period or type filter, while the printed
    // lines cover all cabinets within those filters. Counting after printing keeps this line out
    // of a subtotal printed by its own page break.
    if (s.cabinet == cabinet) {
      if (s.type == 'D') CompteCodes(l);
      AjouteTotaux(s);
    }
  }
  if (ok) LignesTotaux(o);
  if (g_link && g_link->libereHisto) g_link->libereHisto();
  return ok;
}

/* ---- Observations ---- */

int ImprimeObservationsPatient(HDC)
{
  HGLOBAL bloc = GetObservTexte(NumPatientCourant());
  if (!bloc) return 1;
  const char *record = (const char *)GlobalLock(bloc);
  SIZE_T taille = GlobalSize(bloc);
  std::vector<std::string> pieces;
  TacheImpression *job = TacheImpressionCourante();
  if (record && taille > 6) {
    // The text starts after the first 6 bytes of the record. Its length is bounded by the size of
    // the block, so it is read correctly even without a terminator.
    std::string texte(record + 6, strnlen(record + 6, taille - 6));
    pieces = Morceaux(texte.c_str(), job->largeurPage / Ctx()->largeurCondense - 6);
  }
  GlobalUnlock(bloc);
  GlobalFree(bloc);
  auto titre = [](void) {
    RegleLigne(REGLE_HAUT);
    AvanceLignes(1);
    BordsLigne(0);
    ChaineCellule(IDS_IMPF_OBSERVATIONS, 2, 0);
    AvanceLignes(1);
  };
  // Printed even when the text is empty, and again at the top of each new page.
  titre();
  for (const std::string &p : pieces) {
    if (Ctx()->y >= Ctx()->limite) {
      RegleLigne(REGLE_HAUT);
      if (!NouvellePage()) return 0;
      titre();
    }
    BordsLigne(0);
    TexteCellule(p.c_str(), 2, 0);
    AvanceLignes(1);
  }
  RegleLigne(REGLE_HAUT);
  AvanceLignes(1);
  return 1;
}

/* ---- The print-out ---- */

int ImprimeFichePatient(HWND owner, const OptionsFiche &o)
{
  ContexteImpression *ctx = Ctx();
  if (!ctx) return 0;
  // The options must be in the context before the first header, which already reads `anonyme`, as
  // do the page breaks later on.
  ctx->anonyme = o.anonyme;
  ctx->montants = o.montants;
  ctx->euros = o.euros;
  if (!DebutImpressionFiche(owner, o.lignes)) return 0;
  HDC dc = ImpressionDC();
  int ok = EnteteFiche(dc);
  if (ok && o.identite) ok = ImprimeIdentitePatient(dc);
  if (ok && (o.famille || o.correspondants || o.medical || o.rdv || o.notes)) ok = ImprimeFamilleEtAnnexes(dc, o);
  if (ok && (o.schemas[0] || o.schemas[1] || o.schemas[2])) ok = ImprimeSchemas(dc, o);
  // Called without a test here because it checks its own two options and returns 1 when neither is
  // chosen.
  if (ok) ok = ImprimeHistoriqueSoins(dc, o);
  if (ok && o.observations) ok = ImprimeObservationsPatient(dc);
  // Reached whenever the job was started, even if a section stopped early, so that start and end
  // stay paired. The result 1 therefore means that printing began, not that every section was
  // completed.
  FinImpressionFiche();
  return 1;
}

int CorrespondantsPatientImpression(int32_t numero, CorrespondantImpressionFn each, void *data)
{
  if (!each) return 0;
  // Lives on the stack, so the links have to be walked before this function returns.
  CorrespondantsImpression c = {each, data};
  return ParcourtLiensPatient(numero, UnLien, &c);
}
