/* The managed-service manager's callbacks into the program: the one event
 * sink TalvoEvents (registered at start-up, its main window stored before),
 * the two fee callbacks the manager prices an act with, and the status
 * callback that drives the online-agenda buttons of the patient form's
 * contact page (registered by the main window). */
#ifndef SHELL_SMARTTALVO_H
#define SHELL_SMARTTALVO_H

#include <windows.h>
#include <stdint.h>

#include "C/frame/Dates.h"
#include "maker/qxnet/qxnet.h"

class TalvoEvents : public XTalvoService::ITalvoEvents {
 public:
  void OnOuvreAgenda(long numero, long v1, long v2, long date) override;
  void OnEvenement1(long, long, long) override {}
  void OnEvenement2(long, long, long, long, long, long) override {}
  void OnEvenement3(long, long, long, long) override {}
  void OnEvenement4(long, long, long) override {}
  void OnBtrieveInitializeFailedOnThisMachine(void) override;
  void OnEvenement6(long) override {}
  void OnVerifiePatient(long valeur, long patient) override;
  void OnEvenement8(long) override {}
  void OnAvisPatient(long patient) override;
  void OnSauvePatientCarte(PATDATA *data) override;
  void OnDroitsEnLigne(void *aggregate, long n) override;
  void OnEvenement12(long, long, long) override {}
  void OnAnalyseDevis(long practice, long patient, long valeur, long status, const char *text, long ouvre) override;
  bool OnNotification(long a, long b, bool c, bool d, bool e) override;
  HRESULT raw_OnGetBaseSecuActeCCAM(const wchar_t *code, long date, long *base) override;
  HRESULT raw_OnGetMontantActeTalvo(const wchar_t *code, long date, const wchar_t *dents, long *montant) override;
  void OnDevisImprime(short numero) override;

  void SetMainWindow(HWND main) { main_ = main; }
  HWND MainWindow(void) const { return main_; }

 private:
  HWND main_ = NULL;
};

/* The process's sink. */
TalvoEvents &GetTalvoEvents(void);

/* The insurance base of the act code (blank-padded to 5 characters) at
 * `date`, coefficient 100, into *base. 0. */
int GetBaseSecuActeCCAM(const wchar_t *code, PackedDate date, int32_t *base);
/* The fee of the act code for the teeth at `date`, priced on a line of its
 * own (the act and the line being edited stay as they were): 0 with
 * *montant; 1 when the act is unknown or cannot be priced (*montant
 * untouched). `flag` goes to the pricing as the caller's low-income flag. */
int GetMontantActeTalvo(const wchar_t *code, PackedDate date, const wchar_t *dents, int32_t *montant, int flag);

/* The status callback: 1 shows the retry item (440), counts and answers the
 * count while it is at most 3, then switches the online agenda off; 2
 * resets the count; any other status switches it off. */
int TalvoStatusCallbackProc(int status);
/* The page the callback drives (the patient form's contact page, its
 * property 106), taken by the main window when it registers the callback. */
void SetTalvoStatusPage(HWND page);
/* Tests: the count back to 0 and no page. */
void ResetTalvoStatusState(void);

#endif
