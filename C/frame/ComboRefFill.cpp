/* The fillers of the reference combos and the plain forwarders to the
 * reference-list and billing libraries. */
#include "C/frame/ComboRef.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/ImpModule.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

// The two halves are separate flags because FillComboCbt40 asks for the second one alone.
enum { REDRAW_OFF = 1, REDRAW_ON = 2, REDRAW = REDRAW_OFF | REDRAW_ON };

/* Empties the combo, with redraw off when asked. */
void Begin(HWND combo, unsigned how)
{
  // Redraw goes off before the reset, so the emptied list is not painted while the filler works.
  if (how & REDRAW_OFF) SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
}

void End(HWND combo, unsigned how)
{
  if (how & REDRAW_ON) {
    SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
    // Turning redraw on does not repaint what changed meanwhile, so the whole combo is
    // invalidated.
    InvalidateRect(combo, NULL, TRUE);
  }
}

// Keeps the low 16 bits as an unsigned number: -1 becomes 65535 and 65536 becomes 0.
int Low16(int answer) { return (int)(uint16_t)answer; }

/* Combo 122 of the patient form's rights page. */
int IsComboCodesDroits(HWND combo)
{
  // The page's window is kept as a property of the patient form. With no form, page or combo the
  // answer is 0, and comparing handles rules out a combo of another dialog that has the same id.
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  HWND page = form ? (HWND)GetPropA(form, MAKEINTATOM(IDC_FICHE_PAGE_DROITS)) : NULL;
  return page && combo && GetDlgItem(page, IDC_DROITS_CODES) == combo;
}

template <typename Filler>
int Fill(HWND combo, unsigned how, Filler fill)
{
  // The filler runs between Begin and End, before this returns, so the lambdas may capture the
  // callers' parameters by reference.
  Begin(combo, how);
  const int answer = fill();
  End(combo, how);
  return answer;
}

}  // namespace

int FillComboCbt2(HWND combo, int liste, const char *text)
{
  HCURSOR previous = SetWaitCursor();
  const int answer = Fill(combo, REDRAW, [&] {
    const int n = Dezod_FillCodesGestion(combo, liste, text);
    // The extra entry is added after n is taken, so the answer does not count it. A combo that
    // stores no strings keeps this very pointer as item data, which is how ComboRefGetField and
    // ComboRefItemAt recognise the entry by address.
    if (IsComboCodesDroits(combo)) SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)ComboRefNonRenseigne);
    return n;
  });
  // Comes after Fill, which has turned redraw back on.
  Zeruda_RedrawWindow(combo);
  SetCursor(previous);
  return Low16(answer);
}

int FillComboCbt25(HWND combo, const char *filtre, int numero)
{
  // With 0 the combo is emptied but redraw is left alone, and the library's answer is returned
  // uncut.
  return Fill(combo, 0, [&] { return Dezod_FillCaisses(combo, filtre, numero); });
}

int FillComboCbt23(HWND combo) { return Fill(combo, 0, [&] { return Dezod_FillRegimes(combo); }); }
int FillComboCbt27(HWND combo) { return Fill(combo, 0, [&] { return Dezod_FillQualites(combo); }); }
int FillComboCbt29(HWND combo) { return Fill(combo, 0, [&] { return Dezod_FillCodesDroits(combo); }); }
int FillComboCbt36(HWND combo) { return Fill(combo, 0, [&] { return Dezod_FillExonerations(combo); }); }

int FillComboCbt40(HWND combo)
{
  // Redraw is not turned off here, yet End still sends the "on" message and invalidates the combo.
  return Low16(Fill(combo, REDRAW_ON, [&] { return Dezod_FillAccidentsTravail(combo); }));
}

int FillComboCbt53(HWND combo) { return Low16(Fill(combo, REDRAW, [&] { return Dezod_FillSpecialites(combo); })); }
int FillComboCbt47(HWND combo) { return Low16(Fill(combo, REDRAW, [&] { return Dezod_FillConventions(combo); })); }
int FillComboCbt48(HWND combo)
{
  return Low16(Fill(combo, REDRAW, [&] { return Dezod_FillZonesTarifaires(combo); }));
}
int FillComboCbt51(HWND combo) { return Low16(Fill(combo, REDRAW, [&] { return Dezod_FillModesExercice(combo); })); }
int FillComboCbt52(HWND combo) { return Low16(Fill(combo, REDRAW, [&] { return Dezod_FillJustificatifs(combo); })); }
int FillComboCbt55(HWND combo)
{
  return Low16(Fill(combo, REDRAW, [&] { return Dezod_FillTypesPrescripteur(combo); }));
}

int FillComboCbt31(HWND combo, int numero, const char *code)
{
  return Low16(Fill(combo, REDRAW, [&] { return Dezod_FillQualificatifs(combo, numero, code); }));
}

int FillComboCbt50(HWND combo, const char *code)
{
  return Low16(Fill(combo, REDRAW, [&] { return Dezod_FillMotifsNonRembourses(combo, code); }));
}

int FillComboCbt54(HWND combo) { return Fill(combo, 0, [&] { return Dezod_FillNaturesAssurance(combo); }); }

int FillComboImpModule131(HWND combo, int32_t numero)
{
  // The entry is looked up inside the filler, so the combo has already been emptied when slot 131
  // is read.
  return Fill(combo, 0, [&] { return CallImpEntry<int32_t>(ImpModuleEntry(IMP_SLOT_131), combo, numero); });
}

int FillComboCtr124(HWND combo)
{
  // The table is bound on first need. If it is still null afterwards, the answer is 0 and the
  // combo keeps its old entries, since Fill has not run.
  if (!GetImpModuleState()->table) BindImpModuleTable();
  if (!GetImpModuleState()->table) return 0;
  Fill(combo, 0, [&] { return Dedod_FillOrganismesComplementaires(combo); });
  // 1 means that the filler was run; the library's own answer is dropped, so an empty list also
  // gives 1.
  return 1;
}

int CbtCall24(HWND window, const char *regime, const char *caisse, const char *centre, char *out, int size)
{
  return Dezod_TexteCaisse(window, regime, caisse, centre, out, size);
}

int CbtCall30(HWND window, int specialite, const char *cle, int reserve, const char *refAssureur,
              DezodOrganisme *out)
{
  return Dezod_FindOrganisme(window, specialite, cle, reserve, refAssureur, out);
}

int CbtCall60(const char *centre, char *cle, int size) { return Dezod_CleAssureur(centre, cle, size); }

int BttCall4(HWND window, void *block, int16_t *count, int32_t date)
{
  // The two zeros are fixed arguments that callers cannot set.
  return Low16(Qxbtt_ReadCarte(window, block, count, 0, 0, date));
}

int BttCall18(const char *text, int value) { return Qxbtt_ShowCabinetDialog(text, value); }

// The low 16 bits are taken as signed here: 0xFFFF gives -1, where Low16 would give 65535. The
// window is not used.
int BttCall21(HWND, int a, int32_t *b, int32_t *c) { return (int)(int16_t)Qxbtt_ShowCabinetDialogSuite(a, b, c); }

int BttCall65(const char *text, const void *record, int value) { return Qxbtt_CheckDonneesPS(text, record, value); }
