/* The automatic validation of the accounting entries at a practice switch:
 * the pending entries of past days validated, except those of the practice's
 * two settlement accounts still waiting; a voucher with one line kept
 * pending has all its lines pending again. */
#include "C/shell/MainServices.h"

#include <ctype.h>
#include <string.h>

#include "C/frame/ConstW.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/Log.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCompta.h"

namespace {

/* In the practice's record of the practice file (and, for the shared
 * accounting, in the block of practice 0: the file's header, the settings
 * block). */
enum {
  BLOC_COMPTE_A = 260,   /* 32-bit: the practice's first account */
  BLOC_COMMUNE = 284,    /* 'O': the practice keeps the shared accounting */
  BLOC_PROPRE = 439,     /* 'N': and not its own as well */
  BLOC_COMPTE_B = 493,   /* 32-bit: its second account */
  COMMUN_COMPTE_A = 276, /* settings block: the shared accounting's accounts */
  COMMUN_COMPTE_B = 473
};

/* The two accounts as six digits; an account that has no six-digit form
 * matches nothing. */
struct Comptes {
  char chiffres[2][COMPTA_COMPTE_LEN];
  bool present[2];
};

Comptes LitComptes(const uint8_t *bloc, int a, int b)
{
  Comptes c;
  const int at[2] = {a, b};
  for (int i = 0; i < 2; i++) {
    int32_t v;
    memcpy(&v, bloc + at[i], 4);
    c.present[i] = FormatNombre6(c.chiffres[i], v) != 0;
  }
  return c;
}

/* Digits 1, 2, 5 and 6 those of the account, digits 3 and 4 a number from 00 to 13. */
bool Correspond(const char *compte, const char *ref)
{
  if (compte[0] != ref[0] || compte[1] != ref[1] || compte[4] != ref[4] || compte[5] != ref[5]) return false;
  return (compte[2] == '0' && isdigit((unsigned char)compte[3])) || (compte[2] == '1' && compte[3] >= '0' && compte[3] <= '3');
}

bool CompteSuivi(const ComptaRec &r, const Comptes &c)
{
  for (int i = 0; i < 2; i++)
    if (c.present[i] && Correspond(r.compte, c.chiffres[i])) return true;
  return false;
}

bool MemeGroupe(const ComptaRec &r, const char *groupe) { return _strnicmp(r.groupe, groupe, COMPTA_GROUPE_LEN) == 0; }

/* Every pending entry of a past day validated, unless its account is
 * followed, its status is neither '*' nor '+' and its amount is not 0. */
void PasseValidation(BtrCompta &t, const Comptes &c, PackedDate today)
{
  int st = t.Index(B_GET_FIRST + B_SINGLE_NOWAIT_LOCK, 0, 0);
  while (st == B_OK) {
    ComptaRec *r = (ComptaRec *)t.pRec;
    const bool garde = CompteSuivi(*r, c) && r->statut != '*' && r->statut != '+' && r->valeur != 0;
    if (r->date < today && r->marque == COMPTA_EN_ATTENTE && !garde) {
      r->marque = COMPTA_VALIDE;
      r->jourValidation = Dadodor_NumeroJour(r->date);
      t.RecLen = COMPTA_LEN;
      st = t.Index(B_UPDATE, 0, 0);
      if (st != B_OK) {
        t.Index(B_UNLOCK, 0, 0);
        break;
      }
    } else {
      t.Index(B_UNLOCK, 0, 0);
    }
    st = t.Index(B_GET_NEXT + B_SINGLE_NOWAIT_LOCK, 0, 0);
  }
  if (st != B_END_OF_FILE)
    LOG(ERROR) << "AutoValidateAccounting : validation of " << t.Spec()->fileName << " ended, status " << st;
}

/* The voucher `groupe` pending whole again: B_OK, or the status that ends the pass. */
int RemetGroupe(BtrCompta &t, const char *groupe)
{
  memcpy(t.KeyBuf, groupe, COMPTA_GROUPE_LEN);
  int st = t.Index(B_GET_EQUAL + B_SINGLE_NOWAIT_LOCK, 1, 0);
  while (st == B_OK) {
    ComptaRec *l = (ComptaRec *)t.pRec;
    if (!MemeGroupe(*l, groupe)) {
      t.Index(B_UNLOCK, 1, 0);
      return B_OK;
    }
    if (l->marque == COMPTA_VALIDE) {
      l->marque = COMPTA_EN_ATTENTE;
      l->jourValidation = 0;
      t.RecLen = COMPTA_LEN;
      st = t.Index(B_UPDATE, 1, 0);
      if (st != B_OK) {
        t.Index(B_UNLOCK, 1, 0);
        return st;
      }
    } else {
      t.Index(B_UNLOCK, 1, 0);
    }
    st = t.Index(B_GET_NEXT + B_SINGLE_NOWAIT_LOCK, 1, 0);
  }
  return st == B_END_OF_FILE ? B_OK : st;
}

/* The vouchers of the followed accounts' pending entries of past days made
 * pending whole. */
void PasseGroupes(BtrCompta &t, const Comptes &c, PackedDate today)
{
  int st = t.Index(B_GET_FIRST, 0, 0);
  while (st == B_OK) {
    ComptaRec r;
    memcpy(&r, t.pRec, sizeof r);
    if (!(r.date < today && r.marque == COMPTA_EN_ATTENTE && CompteSuivi(r, c))) {
      st = t.Index(B_GET_NEXT, 0, 0);
      continue;
    }
    st = t.Index(B_GET_POSITION, 0, 0);
    if (st != B_OK) break;
    uint32_t position;
    memcpy(&position, t.pRec, 4);
    char texte[5];
    PositionEnTexte(position, texte);
    st = RemetGroupe(t, r.groupe);
    if (st != B_OK) break;
    position = PositionDepuisTexte(texte);
    memcpy(t.pRec, &position, 4);
    st = t.Index(B_GET_DIRECT, 0, 0);
    if (st != B_OK) break;
    do st = t.Index(B_GET_NEXT, 0, 0);
    while (st == B_OK && MemeGroupe(*(const ComptaRec *)t.pRec, r.groupe));
  }
  if (st != B_END_OF_FILE)
    LOG(ERROR) << "AutoValidateAccounting : vouchers of " << t.Spec()->fileName << " ended, status " << st;
}

void Traite(int cabinet, const Comptes &c, PackedDate today, HWND window)
{
  BtrCompta t(cabinet, Dadodor_NumeroJour(today), 0, window);
  const int st = t.Open(0, 0);
  if (st != B_OK || !t.EnsureRecordCapacity(COMPTA_LEN)) {
    LOG(INFO) << "AutoValidateAccounting : " << BtrCompta::NomFichier(cabinet) << " not opened, status " << st;
    return;
  }
  PasseValidation(t, c, today);
  PasseGroupes(t, c, today);
}

}  // namespace

void AutoValidateAccounting(HWND window)
{
  const int p = Vizova_CurrentPractice();
  char valeur[16] = "0";
  Zeruda_ReadPracticeProfile("COMPTABILITE", "AutoValider", "0", valeur, sizeof valeur, p);
  uint8_t bloc[CONSTW_RECORD_SIZE];
  if (valeur[0] == '0' || !ReadConstWInto(p, bloc)) return;
  HCURSOR avant = SetWaitCursor();
  const PackedDate today = TodayPacked();
  const Comptes propres = LitComptes(bloc, BLOC_COMPTE_A, BLOC_COMPTE_B);
  if (Vizova_PracticeCount() > 1 && bloc[BLOC_COMMUNE] == 'O') {
    Traite(COMPTA_CABINET_COMMUN, LitComptes(Vizova_SettingsBlock(), COMMUN_COMPTE_A, COMMUN_COMPTE_B), today, window);
    if (bloc[BLOC_PROPRE] != 'N') Traite(p, propres, today, window);
  } else {
    Traite(p, propres, today, window);
  }
  SetCursor(avant);
}
