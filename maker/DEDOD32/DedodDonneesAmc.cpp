/* The complementary-insurance data of the rights library as the patient
 * form shows them. The stand-in keeps no card data and no windows of its own. */
#include "maker/DEDOD32/DEDOD32.h"

static int g_carte = 0;

int Dedod_IsDonneesAmcCarte(const sclient *agregat, int) { return agregat && g_carte ? 1 : 0; }

void Dedod_SetDonneesAmcCartePourTests(int answer) { g_carte = answer; }

int Dedod_AfficheDonneesAMC(const sclient *, int, HWND dialog, int item)
{
  HWND w = dialog ? GetDlgItem(dialog, item) : NULL;
  if (w) SetWindowTextA(w, "");
  return 1;
}

void ResizeDonneesAMO(WPARAM, LPARAM) {}
void ResizeDonneesAMC(WPARAM, LPARAM) {}
void FermeDonneesAMO(void) {}
void FermeDonneesAMC(void) {}
