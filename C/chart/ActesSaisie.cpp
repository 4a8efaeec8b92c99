/* The act-entry pane's act list: item blocks, descriptor filters, search,
 * eligibility, and the fill itself. */
#include "C/chart/ActesSaisie.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "C/acts/ActesListe.h"
#include "C/care/CodageDents.h"
#include "C/care/LigneHisto.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ChartIds.h"

namespace {

// Builds the act list of the entry pane. RemplitListeActes reads the act file in key order, passes
// each record through the descriptor filters, the search and the eligibility test, and turns the
// survivors into item blocks, which are sorted in memory and then appended to the list. A block
// stays locked while the list holds its pointer, and it owns its cached bitmap, so it must be
// released through LibereItemActe. The filters trust the descriptor bits first and fall back on
// the CCAM wording.
enum { LIBELLE_MAX = LIBELLE_CCAM_SAISIE_LEN - 1, TEXTE_DENTS_LEN = 512 };

/* Descriptor fields of +253. */
int FacesDecrites(uint16_t d) { return (d >> 1) & 0x7; }
// Bits 1-3 hold the faces, 4-9 the group and 10-15 the kind. For example 5172 is 5 * 1024 + 3 * 16
// + 2 * 2: kind 5, group 3, 2 faces.
int GroupeDecrit(uint16_t d) { return (d >> 4) & 0x3F; }
int SorteDecrite(uint16_t d) { return (d >> 10) & 0x3F; }

int Contient(const char *texte, const char *mot) { return strstr(texte, mot) != NULL; }

int PasseGroupe(const char *w, int groupe)
{
  switch (groupe) {
  case 1:
    return Contient(w, "incisivocanin") || (Contient(w, "incisive") && Contient(w, "canine"));
  case 2:
    return Contient(w, "prémolomolaire");
  case 3:
    return Contient(w, " prémolaire");
  case 4:
    // "molaire" also occurs inside "prémolaire" and "prémolomolaire", so those wordings have to be
    // ruled out for group 4.
    return Contient(w, "molaire") && !Contient(w, "prémolomolaire") && !Contient(w, " prémolaire");
  case 5:
    return Contient(w, "une première prémolaire maxillaire");
  default:
    return 0;
  }
}

// Kinds 1-4 combine the dentition with "avec" or "sans" alvéolectomie; 5 and 6 ask for the
// dentition alone, so they also accept wordings that pass 1-4.
int PasseSorte(const char *w, int sorte)
{
  switch (sorte) {
  case 1:
    return Contient(w, "temporaire") && Contient(w, "avec") && Contient(w, "alvéolectomie");
  case 2:
    return Contient(w, "temporaire") && Contient(w, "sans") && Contient(w, "alvéolectomie");
  case 3:
    return Contient(w, "permanente") && Contient(w, "avec") && Contient(w, "alvéolectomie");
  case 4:
    return Contient(w, "permanente") && Contient(w, "sans") && Contient(w, "alvéolectomie");
  case 5:
    return Contient(w, "temporaire");
  case 6:
    return Contient(w, "permanente");
  default:
    return 0;
  }
}

void Majuscules(char *s)
{
  // The cast matters for accented letters: toupper is undefined for a negative char.
  for (; *s; s++) *s = (char)toupper((unsigned char)*s);
}

/* A fixed field as an upper-case text. */
void ChampMajuscules(char *out, const char *champ, size_t n)
{
  memcpy(out, champ, n);
  out[n] = 0;
  Majuscules(out);
}

/* The act's CCAM code as a text (7 characters at most), "" without one. */
void CodeCCAM(const NactePara *a, char out[8])
{
  out[0] = 0;
  if (a->marqueCCAM != ACTE_MARQUE_CCAM) return;
  memcpy(out, a->codeCCAM, 7);
  out[7] = 0;
}

/* The act standing on the teeth selected on the chart: the care date and
 * detail date the chart's entry date, the teeth coded from the selection
 * with the chart's deciduous positions. */
void LigneTest(LigneHisto *l)
{
  memset(l, 0, sizeof *l);
  HWND chart = GetChartWindow();
  PackedDate date = chart ? GetDlgItemDate(chart, IDC_SCHEMA_DATE) : 0;
  // Without a chart window, or without a usable date in it, the act is tested as of today.
  if ((int32_t)date <= 0) date = TodayPacked();
  l->soin.date = (int32_t)date;
  l->soin2.date = (int32_t)date;
  char texte[TEXTE_DENTS_LEN] = "";
  GetTexteDentsSelectionnees(texte, sizeof texte);
  uint32_t masque = 0, lactees = GetMasqueDentsLactees();
  uint8_t kind = 0;
  int poids = 0;
  // With no tooth selected, or a selection that cannot be coded, the flags and the tooth mask stay
  // 0; the deciduous mask is stored either way.
  if (texte[0] && CodeDentsDepuisTexte(texte, l->soin.zones, &masque, &lactees, &kind, &poids, 0)) {
    l->soin.flags = kind;
    l->soin.masqueDents = masque;
  }
  l->soin2.masqueLactees = lactees;
}

/* The order the pane's boxes ask: by code (545), by position (190, not
 * while 407 lists every family). */
void OrdreListe(HWND pane, int *parCode, int *parPosition)
{
  *parCode = IsDlgButtonChecked(pane, IDC_SAISIE_TRI_CODE) == BST_CHECKED;
  *parPosition = IsDlgButtonChecked(pane, IDC_SAISIE_TRI_POSITION) == BST_CHECKED &&
                 IsDlgButtonChecked(pane, IDC_SAISIE_TOUTES) != BST_CHECKED;
}

}  // namespace

/* ---- Item blocks ---- */

void RemplitItemActe(ItemActe *it, const NactePara *a, int eligible)
{
  // This also zeroes cacheBitmap without deleting anything, so an item that already holds a
  // rendering must have it released first.
  memset(it, 0, sizeof *it);
  memcpy(it->libelle, a->libelle, sizeof it->libelle);
  // Starts at 1 so that the first character keeps its case. The 20 bytes carry no added
  // terminator: read the label by length.
  for (int i = 1; i < (int)sizeof it->libelle; i++) it->libelle[i] = (char)tolower((unsigned char)it->libelle[i]);
  it->genre = a->octet76 == 'O' ? ITEM_ACTE_DESSINE : ITEM_ACTE_SIMPLE;
  memcpy(it->code, a->code, sizeof it->code);
  it->codeGraphique = a->codeGraphique;
  it->couleur = a->couleur;
  it->faces = a->styleDessin;
  it->dentDefaut = a->dentDefaut;
  it->stock = a->stock == 'O' ? ITEM_ACTE_STOCK : 0;
  it->position = a->positionListe;
  it->eligible = eligible;
}

ItemActe *NouvelItemActe(const NactePara *acte, int eligible)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BlocItemActe));
  if (!h) return NULL;
  BlocItemActe *b = (BlocItemActe *)GlobalLock(h);
  if (!b) {
    GlobalFree(h);
    return NULL;
  }
  RemplitItemActe(&b->item, acte, eligible);
  // The block is left locked on purpose: the address serves as item data and must not move until
  // LibereItemActe unlocks it.
  return &b->item;
}

HBITMAP GetCacheItemActe(const ItemActe *it)
{
#ifdef _WIN64
  // The cast back to the block holds because item is its first member; an ItemActe standing alone
  // has no such handle behind it.
  return ((const BlocItemActe *)it)->cache;
#else
  return (HBITMAP)(uintptr_t)it->cacheBitmap;
#endif
}

void SetCacheItemActe(ItemActe *it, HBITMAP bitmap, int etat)
{
  HBITMAP ancien = GetCacheItemActe(it);
  // The item owns its bitmap, so a replaced one is deleted here; setting the same handle again
  // only updates the state.
  if (ancien && ancien != bitmap) DeleteObject(ancien);
#ifdef _WIN64
  ((BlocItemActe *)it)->cache = bitmap;
#else
  it->cacheBitmap = (uint32_t)(uintptr_t)bitmap;
#endif
  it->cacheEtat = etat;
}

void LibereItemActe(ItemActe *it)
{
  if (!it) return;
  // Has to come before the free, since the bitmap's handle is stored in the block itself.
  SetCacheItemActe(it, NULL, 0);
  HGLOBAL h = GlobalHandle(it);
  if (!h) return;
  GlobalUnlock(h);
  GlobalFree(h);
}

ItemActe *GetItemActe(HWND list, int index)
{
  if (index < 0) return NULL;
  LRESULT d = SendMessageA(list, LB_GETITEMDATA, (WPARAM)index, 0);
  // LB_ERR is -1 and would otherwise be taken for a pointer.
  return d == LB_ERR || d == 0 ? NULL : (ItemActe *)d;
}

void VideCachesListeActes(HWND list)
{
  const int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++)
    if (ItemActe *it = GetItemActe(list, i)) SetCacheItemActe(it, NULL, 0);
}

void CodeVisibleActe(const char *code6, char *out)
{
  // A marker byte followed by "ABCDE" gives "ABCDE"; a code without the marker gives its 6
  // characters.
  const int groupe = (uint8_t)code6[0] == ACTE_CODE_GROUPE;
  const int n = groupe ? 5 : 6;
  memcpy(out, code6 + (groupe ? 1 : 0), (size_t)n);
  out[n] = 0;
}

/* ---- Filters ---- */

int PasseFiltresActe(uint16_t d, const char *w, int faces, int groupe, int sorte)
{
  // A filter at 0 is off. Otherwise a matching descriptor is enough, and the wording is searched
  // only when it differs: faces 3 then needs "3 faces". All active filters must pass.
  if (faces && FacesDecrites(d) != faces) {
    char texte[32];
    snprintf(texte, sizeof texte, faces > 1 ? "%d faces" : "%d face", faces);
    if (faces < 1 || !Contient(w, texte)) return 0;
  }
  if (groupe && GroupeDecrit(d) != groupe && !PasseGroupe(w, groupe)) return 0;
  if (sorte && SorteDecrite(d) != sorte && !PasseSorte(w, sorte)) return 0;
  return 1;
}

int CorrespondRechercheActe(const NactePara *a, const char *recherche, const char *libelleCCAM)
{
  char texte[32];
  ChampMajuscules(texte, a->codeCCAM, 7);
  // The code field counts only when the act carries the CCAM mark; without it the search goes on
  // to the label and the act's own code.
  if (a->marqueCCAM == ACTE_MARQUE_CCAM && Contient(texte, recherche)) return 1;
  ChampMajuscules(texte, a->libelle, sizeof a->libelle);
  if (Contient(texte, recherche)) return 1;
  ChampMajuscules(texte, a->code, sizeof a->code);
  if (Contient(texte, recherche)) return 1;
  return libelleCCAM && libelleCCAM[0] && Contient(libelleCCAM, recherche);
}

/* ---- The fill ---- */

int16_t RemplitListeActes(HWND list, int famille, char *recherche, int faces, int groupe, int sorte, int eligibilite)
{
  HWND pane = GetParent(list);
  const PackedDate date = GetDateActeCourant();
  const PackedDate aujourdhui = TodayPacked();
  const int avecRecherche = recherche && recherche[0];
  if (avecRecherche) Majuscules(recherche);

  /* The practice record of the checks from the configuration library; the
   * practice itself is the program's current one, which the practice switch
   * keeps equal to the library's. */
  ContexteFacturation contexte;
  Vizova_CurrentPracticeRecord(&contexte, sizeof contexte, 1, 1, 0, 0);
  const int16_t cabinet = CabinetCourant();
  Qxbtt_SetCabinet(0, cabinet);
  static LigneHisto ligne;
  // Built once before the loop, so that every act is tested against the same teeth and date.
  LigneTest(&ligne);

  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  // Redrawing is already off at this point, so this early exit has to turn it back on or the list
  // would stay frozen.
  if (!OpenBtrActePara()) {
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    Zeruda_RedrawWindow(list);
    UpdateWindow(list);
    return 0;
  }

  CleFamilleActePara(cabinet, famille);

  const int masquer = IsDlgButtonChecked(pane, IDC_SAISIE_MASQUER) == BST_CHECKED;
  static char libelle[LIBELLE_CCAM_SAISIE_LEN];
  static char libelleRecherche[LIBELLE_CCAM_SAISIE_LEN];
  std::vector<ItemActe *> items;
  int nombre = 0;
  // The first read lands on the first key at or after practice and family; the loop then relies on
  // key order and stops at the first record of another practice or, when a family was asked for,
  // of another family.
  for (int st = BtrActeParaOperation(B_GET_GE, 1); st == B_OK; st = BtrActeParaOperation(B_GET_NEXT, 1)) {
    const NactePara *a = GetNactePara();
    if (a->cabinet != cabinet) break;
    const char fam[3] = {a->famille[0], a->famille[1], 0};
    if (famille && atoi(fam) != famille) break;

    char ccam[8];
    CodeCCAM(a, ccam);
    libelle[0] = 0;
    if (ccam[0]) {
      int32_t existe = 0;
      CcamCodeExiste(pane, ccam, date, &existe);
      // The wording is fetched only if the code exists at the act date. Otherwise it stays empty,
      // and the wording tests fail, leaving the descriptor to decide.
      if (existe) CcamGetLibelle(pane, ccam, date, libelle, LIBELLE_MAX);
      libelle[LIBELLE_MAX] = 0;
    }
    if (a->flagsDessin & ACTE_CACHE) continue;
    if (!PasseFiltresActe(a->styleMot, libelle, faces, groupe, sorte)) continue;
    // Counted before the search and the eligibility test, so the result can exceed the number of
    // items listed.
    nombre++;

    if (avecRecherche) {
      libelleRecherche[0] = 0;
      // The search uses the label as of today, whereas the filters above use the one of the act
      // date. A failed lookup leaves it empty, and the act can still match by code or label.
      if (ccam[0] && Qxbtt_LibelleCCAM(pane, ccam, (int32_t)aujourdhui, libelleRecherche, LIBELLE_MAX) == 0)
        Majuscules(libelleRecherche);
      else
        libelleRecherche[0] = 0;
      if (!CorrespondRechercheActe(a, recherche, libelleRecherche)) continue;
    }
    const int eligible = eligibilite ? IsActeEligiblePatient((const uint8_t *)&ligne, &contexte) : 1;
    if (!eligible && masquer) continue;
    // The item copies the fields it needs, because the next read replaces the record. An act whose
    // block cannot be made is left out of the list.
    if (ItemActe *it = NouvelItemActe(GetNactePara(), eligible)) items.push_back(it);
  }
  BtrActeParaOperation(B_CLOSE, 0);

  /* The list's own order in one pass, appended: no comparison message per item. */
  int parCode, parPosition;
  OrdreListe(pane, &parCode, &parPosition);
  // The stable sort keeps acts that compare equal in the order in which the file gave them.
  std::stable_sort(items.begin(), items.end(), [=](const ItemActe *x, const ItemActe *y) {
    return CompareItemsActe(x, y, parCode, parPosition) < 0;
  });
  // Inserting at -1 appends without the list sorting again. An item the list refuses has no other
  // owner and is freed here.
  for (ItemActe *it : items)
    if (SendMessageA(list, LB_INSERTSTRING, (WPARAM)-1, (LPARAM)it) < 0) LibereItemActe(it);

  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  Zeruda_RedrawWindow(list);
  UpdateWindow(list);
  memset(GetNactePara(), 0, sizeof(NactePara));
  EtatSchemaDentaire *e = GetEtatSchema();
  e->ChoixMultipleEnCours = 0;
  e->NbDentsChoisies = 0;
  return (int16_t)nombre;
}
