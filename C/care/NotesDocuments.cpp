/* The care history's document lines ('F'): written whole through the one
 * line writer, their observation grown by the text each note appends. */
#include "C/care/NotesDocuments.h"

#include <string.h>

#include <string>

#include "C/care/LigneSoinComplete.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qxbtrcl/BtrCodes.h"

namespace {
/* The shared SOINS.DAT object, open for the call and closed again when the
 * call opened it. */
class SoinOuvert {
public:
  SoinOuvert() : ok_(OuvreSoinSiBesoin(1, &ouvert_)) {}
  ~SoinOuvert()
  {
    if (ok_ && ouvert_) {
      BtrSoinOperation(B_CLOSE, 0);
      CloseBtrSoin2();
    }
  }
  int Ok() const { return ok_; }

private:
  int ok_, ouvert_ = 0;
  SoinOuvert(const SoinOuvert &) = delete;
  SoinOuvert &operator=(const SoinOuvert &) = delete;
};
}  // namespace

int32_t CreeLigneDocument(HWND, int32_t date, int32_t patient, int practice, const char *label)
{
  SoinOuvert soin;
  if (!soin.Ok() || patient <= 0) return 0;
  LigneHisto ligne;
  // Zeroing first gives the fields not set below a known value; the care number in particular is 0
  // until the insert. The text fields are then filled with blanks, as they are fixed-width and
  // carry no terminator.
  memset(&ligne, 0, sizeof ligne);
  soinW &s = ligne.soin;
  s.numPatient = patient;
  s.date = date;
  s.cabinet = (int16_t)practice;
  s.type = 'F';
  memset(s.codeActe, ' ', sizeof s.codeActe);
  memset(s.libelle, ' ', sizeof s.libelle);
  // Stops at the terminator or at the field's size, so a long label is cut and a short one keeps
  // its trailing blanks; a null label leaves the field blank. GetDateDerniereDemEntente finds its
  // lines by the first three letters stored here.
  for (size_t i = 0; label && i < sizeof s.libelle && label[i]; i++) s.libelle[i] = label[i];
  memset(s.lettreCle, ' ', sizeof s.lettreCle);
  memset(s.depassement, ' ', sizeof s.depassement);
  memset(s.impression, 'N', sizeof s.impression);
  s.octet43 = 'N';
  s.horsCcam = 'N';
  s.marqueObs = 'N';
  s.colonneAC = 'X';
  // The line goes in by address and its care number is read back from it afterwards. No
  // observation is passed; AjouteObservationLigne adds it later, found by date and this number.
  if (!InsereLigneSoinParties(&ligne, NULL, 0)) return 0;
  return ligne.soin.numSoin;
}

int AjouteObservationLigne(HWND, int32_t date, int32_t numSoin, const char *text)
{
  SoinOuvert soin;
  if (!soin.Ok() || !text) return 0;
  LigneHisto ligne;
  HGLOBAL obs = NULL;
  if (LitLigneSoin(date, numSoin, &ligne, &obs) != 0) {
    LOG(WARNING) << "AjouteObservationLigne : line " << date << "/" << numSoin << " not found";
    return 0;
  }
  std::string t;
  if (obs) {
    if (const char *p = (const char *)GlobalLock(obs)) t = p;
    GlobalUnlock(obs);
    GlobalFree(obs);
  }
  // Joined with no separator, so a caller wanting a line break puts it in `text`.
  t += text;
  // One byte more for the terminator, which the length given to WriteObsSoin leaves out: 10
  // characters stored plus 5 new ones make a 16-byte block and a length of 15.
  HGLOBAL bloc = GlobalAlloc(GMEM_MOVEABLE, t.size() + 1);
  if (!bloc) return 0;
  if (char *p = (char *)GlobalLock(bloc)) {
    memcpy(p, t.c_str(), t.size() + 1);
    GlobalUnlock(bloc);
  }
  const int ok = WriteObsSoin(&ligne.soin, bloc, (int)t.size(), 0);
  GlobalFree(bloc);
  return ok;
}
