/* The care lines that belong to the chart itself: the initial schema
 * ("ABSENTE", "LACTEALE"), the notes typed on a tooth and the displacement
 * marker line; and the placing of a line just entered. */
#include <stdio.h>
#include <string.h>

#include "C/care/ActeVersSoin.h"
#include "C/care/CareServices.h"
#include "C/care/InscriptionSoin.h"
#include "C/care/LigneSoinComplete.h"
#include "C/care/LignesSoin.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "C/frame/Dates.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "res/ChartIds.h"

namespace {

// Makes the care lines that the chart itself produces and brings the chart's in-memory lists up to
// date with them. Initial-schema lines are described in the shared act and pass through an
// InscriptionSoin, while a new note and a new displacement marker are filled straight into the
// shared soinW record. A writer that opens the care file keeps the `ouvert` answer and closes the
// file only when that answer says so. The last part writes nothing to disk: it puts the line held
// in the shared record on its tooth and on the further teeth it covers.
const char FICHIER_SOINS[] = "%sSOINS.DAT";

/* The chart's date field (item 101), today when there is none. */
int32_t DateSchema(void)
{
  HWND chart = GetChartWindow();
  // A chart without the date field counts as date 0, and 0 or less falls through to today.
  int32_t d = chart && GetDlgItem(chart, IDC_SCHEMA_DATE) ? GetDlgItemDate(chart, IDC_SCHEMA_DATE) : 0;
  return d > 0 ? d : TodayPacked();
}

void Texte(char *champ, size_t n, const char *texte)
{
  // The field gets no terminating zero: "OBS" is followed by blanks up to the field's end, and a
  // longer text is cut at n characters.
  memset(champ, ' ', n);
  memcpy(champ, texte, strnlen(texte, n));
}

/* One initial-schema line for (q, t), absent or deciduous, dated today,
 * through the one road of a care line: 0 written, -1 refused or not
 * written (the write reported its own failure). */
int EcritLigneInitiale(int q, int t, int absente)
{
  NactePara *acte = GetNactePara();
  const int32_t date = TodayPacked();
  // This is the shared current act, so whatever was being entered is lost here; both callers take
  // a ScopedActeCourant first.
  InitNactePara(acte);
  Texte(acte->code, sizeof acte->code, absente ? "ABSENT" : "LACTEA");
  Texte(acte->libelle, sizeof acte->libelle, absente ? "ABSENTE" : "LACTEALE");
  acte->codeGraphique = absente ? CODE_GRAPHIQUE_ABSENTE : CODE_GRAPHIQUE_LACTEE;
  if (!absente) acte->couleur = (int32_t)GetFrameState()->options.clrLact;
  char dent[8];
  // For q 0, t 3 an absent tooth gives 14; a deciduous one with its offset of 40 gives 54. An
  // absent tooth takes the permanent number whatever its deciduous state.
  snprintf(dent, sizeof dent, "%2.2d", 11 + 10 * q + t + (absente ? 0 : GetDecalageDentLactee(q, t)));
  LigneHisto ligne;
  memset(&ligne, 0, sizeof ligne);
  ligne.soin.date = ligne.soin2.date = date;
  InscriptionSoin r;
  r.destination = DEST_INITIAL;
  r.acte = acte;
  r.date = date;
  r.type = SOIN_TYPE_INITIAL;
  r.dents[0] = dent[0];
  r.dents[1] = dent[1];
  r.dents[2] = r.dents[3] = '0';
  r.regles = INSCRIPTION_IDENTITE | INSCRIPTION_GRAPHIQUE | INSCRIPTION_DUREE;
  soinW sansMasque;
  memset(&sansMasque, 0, sizeof sansMasque);
  // Points at a local record, so r must not be kept after this function returns.
  r.codage = &sansMasque;
  r.masqueSeul = 1;
  if (PrepareInscriptionSoin(r, &ligne) != INSCRIPTION_PRETE) return -1;
  return EcritInscriptionSoin(r, &ligne) ? B_OK : -1;
}

}  // namespace

int EcritSchemaInitial(void)
{
  ScopedActeCourant garde;
  int ouvert;
  if (!OuvreSoinSiBesoin(1, &ouvert)) return 0;
  HCURSOR curseur = SetCursor(LoadCursor(NULL, IDC_WAIT));
  int st = 0;
  // Both loops test st, so the first failure ends the walk; the lines written before it are not
  // undone here.
  for (int q = 0; q < 4 && st == 0; q++)
    for (int t = 0; t < 8 && st == 0; t++) {
      // Absence wins: a position marked both absent and deciduous gets a single line, "ABSENTE".
      int absente = IsDentAbsente(q, t);
      if (absente || GetDecalageDentLactee(q, t)) st = EcritLigneInitiale(q, t, absente);
    }
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  SetCursor(curseur);
  if (st > 0) ErrBtrv(st, FICHIER_SOINS);
  return st == 0;
}

int EcritSoinInitialLactee(int q, int t)
{
  // A tooth that is not deciduous needs no line, and that counts as success.
  if (!GetDecalageDentLactee(q, t)) return 1;
  ScopedActeCourant gardeActe;
  ScopedSoinW gardeSoin;
  int ouvert;
  if (!OuvreSoinSiBesoin(1, &ouvert)) return 0;
  HCURSOR curseur = SetCursor(LoadCursor(NULL, IDC_WAIT));
  /* the permanent number, as the line was always written */
  EtatSchemaDentaire *e = GetEtatSchema();
  uint8_t etat = e->EtatDent[q][t];
  // With the bit down no deciduous offset is added: q 0, t 4 is written as 15, not 55.
  e->EtatDent[q][t] &= (uint8_t)~ETAT_DENT_LACTEE;
  int st = EcritLigneInitiale(q, t, 0);
  // Restored whatever the write returned, since the bit was lowered for the numbering alone.
  e->EtatDent[q][t] = etat;
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  SetCursor(curseur);
  if (st > 0) ErrBtrv(st, FICHIER_SOINS);
  return st == 0;
}

void EmpaqueteDeplacements(soinW *ligne)
{
  uint8_t *b = (uint8_t *)ligne;
  memset(b + 20, 0, 16);
  memset(b + 69, 0, 16);
  const EtatSchemaDentaire *e = GetEtatSchema();
  // One byte per tooth, in two runs of 16. Position 17 (q 2, t 1, tooth 32) lands in byte 69 + 17
  // - 16 = 70.
  for (int p = 0; p < 32; p++) {
    uint8_t v = e->EtatDent[p / 8][p % 8] & ETAT_DENT_DEPLACEMENTS;
    b[p < 16 ? 20 + p : 69 + p - 16] |= v;
  }
}

int EnregistreDeplacementsDents(void)
{
  // The marker line is looked up in the index of the initial schema: when found it is updated in
  // place, otherwise a new one is inserted.
  IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[IndexModeSchema(SCHEMA_MODE_INITIAL)];
  EntreeIndexSchema trouve = {NULL, 0};
  EntreeIndexSchema *p = ix.bloc ? (EntreeIndexSchema *)GlobalLock(ix.bloc) : NULL;
  if (p) {
    for (int i = 0; i < ix.nb && !trouve.bloc; i++) {
      LigneHisto el;
      // ReadEntreeIndex fills a copy, so the entry itself is kept: the update below has to reach
      // the element in its own block.
      if (ReadEntreeIndex(&p[i], &el) && IsLigneMarqueurDent(&el.soin)) trouve = p[i];
    }
    GlobalUnlock(ix.bloc);
  }
  int ouvert;
  if (!OuvreSoinSiBesoin(1, &ouvert)) return 0;
  ScopedSoinW garde;
  soinW *s = GetSoinW();
  int st;
  if (trouve.bloc) {
    LigneHisto *bloc = (LigneHisto *)GlobalLock(trouve.bloc);
    // Index -1 stands for a block holding one element, hence element 0.
    LigneHisto *el = bloc ? bloc + (trouve.index > 0 ? trouve.index : 0) : NULL;
    st = B_KEY_NOT_FOUND;
    if (el) {
      EmpaqueteDeplacements(&el->soin);
      SetSoinKey1(el->soin.date, el->soin.numSoin);
      // A Btrieve update works on the record last read, so the line is first found by date and
      // care number and locked; its content is then replaced from the chart's element.
      st = BtrSoinOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 1);
      if (st == B_OK) {
        *s = el->soin;
        st = BtrSoinOperation(B_UPDATE, 1);
      }
      GlobalUnlock(trouve.bloc);
    }
  } else {
    memset(s, 0, sizeof *s);
    memcpy(s->codeActe, "D@n@t@", 6);
    s->numPatient = NumPatientCourant();
    s->date = DateSchema();
    s->cabinet = CabinetCourant();
    EmpaqueteDeplacements(s);
    char texte[64];
    LoadResString(IDS_SCHEMA_MARQUEUR, texte, sizeof texte);
    Texte(s->libelle, sizeof s->libelle, texte);
    s->type = SOIN_TYPE_INITIAL;
    // The number depends on the date, which must be set before this call.
    s->numSoin = ProchainNumSoin(s->date);
    s->marqueObs = 'N';
    st = InsertSoinCourant();
    // Indexed after a successful insert, so a refused marker does not show up in the chart's list.
    if (st == B_OK) AjouteLigneIndexSchema(SCHEMA_MODE_INITIAL, 0, 0, NULL);
  }
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  return st == B_OK;
}

namespace {

/* The text of the note edit in a new movable block (the caller frees it). */
HGLOBAL TexteEdit(HWND edit, int *longueur)
{
  int n = GetWindowTextLengthA(edit);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (SIZE_T)n + 1);
  char *p = h ? (char *)GlobalLock(h) : NULL;
  if (!p) {
    if (h) GlobalFree(h);
    return NULL;
  }
  // The length is counted again after the copy because GetWindowTextLength may announce more
  // characters than the text really has.
  GetWindowTextA(edit, p, n + 1);
  *longueur = (int)strlen(p);
  GlobalUnlock(h);
  return h;
}

void NoteNouvelleLigne(HWND schema, HGLOBAL texte)
{
  // Used when the typed note belongs to no existing line: it becomes an "OBS" line of its own on
  // the current tooth.
  int ouvert;
  if (!OuvreSoinSiBesoin(1, &ouvert)) return;
  EtatSchemaDentaire *e = GetEtatSchema();
  soinW *s = GetSoinW();
  memset(s, 0, sizeof *s);
  s->date = DateSchema();
  s->numSoin = ProchainNumSoin(s->date);
  int q = e->PositionCourante.quadrant, t = e->PositionCourante.dent;
  // Each coordinate out of range falls back to 0 by itself, so with no tooth selected (-1, -1) the
  // line is numbered from 11.
  int qq = q >= 0 && q < 4 ? q : 0, tt = t >= 0 && t < 8 ? t : 0;
  s->zones[0] = (uint8_t)(11 + 10 * qq + tt + GetDecalageDentLactee(qq, tt));
  s->octet43 = 'N';
  s->horsCcam = 'N';
  s->numPatient = NumPatientCourant();
  s->cabinet = CabinetCourant();
  int mode = GetModeListeSchema(schema);
  s->type = mode == SCHEMA_MODE_INITIAL ? 'i' : mode == SCHEMA_MODE_PLAN ? '*' : 'R';
  Texte(s->codeActe, sizeof s->codeActe, "OBS");
  memset(s->lettreCle, ' ', sizeof s->lettreCle);
  ((uint8_t *)s)[68] = ' ';
  memset(s->depassement, ' ', sizeof s->depassement);
  const char *p = (const char *)GlobalLock(texte);
  memset(s->libelle, ' ', sizeof s->libelle);
  // The label is the first 20 characters, control characters turned to blanks, so a line break
  // becomes two. The unsigned comparison keeps accented letters, which would be negative as signed
  // characters.
  for (int i = 0; p && i < 20 && p[i]; i++) s->libelle[i] = (unsigned char)p[i] < ' ' ? ' ' : p[i];
  if (p) GlobalUnlock(texte);
  s->marqueObs = 'O';
  /* the line and its text in one transaction; a failure is reported there */
  LigneHisto ligne;
  memset(&ligne, 0, sizeof ligne);
  ligne.soin = *s;
  if (InsereLigneSoinParties(&ligne, texte, 0)) {
    RafraichitVuesHisto();
    RemplitListeSoinsDent(e->PositionCourante.quadrant, e->PositionCourante.dent);
  }
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
}

}  // namespace

void EnregistreNoteSchema(HWND schema)
{
  HWND edit = GetDlgItem(schema, IDC_SCHEMA_NOTE_EDIT);
  if (!edit) return;
  // Property 1 holds the block of the line being annotated and property 2 its index; no block
  // means a new line.
  HGLOBAL bloc = (HGLOBAL)GetPropA(edit, MAKEINTATOM(1));
  int index = (int)(INT_PTR)GetPropA(edit, MAKEINTATOM(2));
  // An untouched edit writes nothing but is still closed below.
  if (SendMessageA(edit, EM_GETMODIFY, 0, 0)) {
    int longueur = 0;
    HGLOBAL texte = TexteEdit(edit, &longueur);
    if (texte) {
      if (bloc) {
        LigneHisto *el = (LigneHisto *)GlobalLock(bloc);
        if (el) {
          WriteObsSoin(&el[index > 0 ? index : 0].soin, texte, longueur, 1);
          GlobalUnlock(bloc);
        }
      } else {
        NoteNouvelleLigne(schema, texte);
      }
      GlobalFree(texte);
    }
  }
  // Windows wants a window's properties removed before the window is destroyed.
  RemovePropA(edit, MAKEINTATOM(1));
  RemovePropA(edit, MAKEINTATOM(2));
  DestroyWindow(edit);
}

void ValideNoteEnCoursSchema(void)
{
  HWND principal = GetSchemaPrincipal(), dbl = GetSchemaDouble();
  if (principal && GetDlgItem(principal, IDC_SCHEMA_NOTE_EDIT))
    EnregistreNoteSchema(principal);
  else if (dbl && GetDlgItem(dbl, IDC_SCHEMA_NOTE_EDIT))
    EnregistreNoteSchema(dbl);
}

namespace {
struct Placement {
  HWND schema;
  int mode, detail;
};
// Shared by the mask loop and the arch walk. It relies on the caller having raised SOIN_FLAG_COPIE
// in the shared record, skips the tooth that already has the visible line, and gives copies the
// value 0.
void PlaceCopie(int q, int t, void *ctx)
{
  const Placement *p = (const Placement *)ctx;
  EtatSchemaDentaire *e = GetEtatSchema();
  if (q == e->PositionCourante.quadrant && t == e->PositionCourante.dent) return;
  AjouteLigneDentSchema(q, t, p->mode, p->detail, 0, NULL);
  e->SurlignageDent[q][t] = 0;
  RedessineDent(p->schema, q, t);
  RedessineDent(GetSchemaDouble(), q, t);
}
}  // namespace

int AjouteLigneSaisieSchema(HWND schema, int mode, int detail, int32_t valeur)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  const NactePara *acte = GetNactePara();
  soinW *s = GetSoinW();
  int q = e->PositionCourante.quadrant, t = e->PositionCourante.dent;
  // Without a usable tooth the line goes to the index alone, and the result is 0 instead of 1.
  if ((acte->flagsDessin & SOIN_FLAG_SANS_DENT) || !PositionValide(q, t)) {
    AjouteLigneIndexSchema(mode, detail, valeur, NULL);
    if ((mode == SCHEMA_MODE_PLAN || mode == SCHEMA_MODE_DEVIS) && PositionValide(q, t)) RedessineDent(schema, q, t);
    return 0;
  }
  // The flag is down for the first tooth, up for the copies and down again at the end; changing
  // that order would hide the visible line or show the copies.
  s->flags &= (uint8_t)~SOIN_FLAG_COPIE;
  AjouteLigneDentSchema(q, t, mode, detail, valeur, NULL);
  e->SurlignageDent[q][t] = 0;
  RedessineDent(schema, q, t);
  RedessineDent(GetSchemaDouble(), q, t);
  s->flags |= SOIN_FLAG_COPIE;
  Placement pl = {schema, mode, detail};
  if ((acte->flagsDessin & SOIN_FLAG_PLAGE) && (acte->flagsDessin & SOIN_FLAG_PLUSIEURS)) {
    // Bit 10 of the mask is q 1, t 2, tooth 23.
    for (int p = 0; p < 32; p++)
      if (s->masqueDents & (1u << p)) PlaceCopie(p / 8, p % 8, &pl);
  } else if (PositionValide(e->PositionFinPlage.quadrant, e->PositionFinPlage.dent) && (acte->flagsDessin & SOIN_FLAG_PLAGE) &&
             (e->PositionFinPlage.quadrant != q || e->PositionFinPlage.dent != t)) {
    // Both ends are given as permanent numbers, 13 to 23 for example; the start tooth is met again
    // and skipped by PlaceCopie.
    QschmWalkArch(11 + 10 * q + t, 11 + 10 * e->PositionFinPlage.quadrant + e->PositionFinPlage.dent, PlaceCopie, &pl);
  }
  s->flags &= (uint8_t)~SOIN_FLAG_COPIE;
  return 1;
}
