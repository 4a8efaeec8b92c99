/* What the chart's act entry asks of the billing library: the codes a CCAM
 * code is associated with and two texts about it (from what a test set:
 * the reference tables here hold no associations), the seam of the tooth
 * checks, and the identification numbers' key. */
#include "maker/QXBTT32/QXBTT32.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "maker/QXBTT32/QxbttState.h"

namespace {

int Texte(const std::map<std::string, std::string> &m, const char *code, char *buffer, int size)
{
  if (size <= 0) return 1;
  buffer[0] = 0;
  auto it = m.find(QxbttCode7(code));
  if (it == m.end() || it->second.empty()) return 1;
  snprintf(buffer, (size_t)size, "%s", it->second.c_str());
  return 0;
}

/* The 8 digits of `numero` as a number, -1 when they are not 8 digits. */
long Numero8(const char *numero)
{
  if (!numero || strlen(numero) != 8) return -1;
  for (int i = 0; i < 8; i++)
    if (numero[i] < '0' || numero[i] > '9') return -1;
  return atol(numero);
}

}  // namespace

void Qxbtt_SetControleDentsPourTests(int refus, int32_t nombre, int compatibles, int32_t force)
{
  QxbttState &s = QxbttStateRef();
  s.refus138 = refus;
  s.nombre138 = nombre;
  s.compatibles186 = compatibles;
  s.force186 = force;
}

int Qxbtt_ActesAssociesCCAM(HWND, const char *code, int, int32_t, HGLOBAL *table, int32_t *nombre)
{
  *table = NULL;
  *nombre = 0;
  const QxbttState &s = QxbttStateRef();
  auto it = s.actesAssocies.find(QxbttCode7(code));
  if (it == s.actesAssocies.end() || it->second.empty()) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 21 * it->second.size());
  if (!h) return 1;
  char *p = (char *)GlobalLock(h);
  for (size_t i = 0; i < it->second.size(); i++) strncpy(p + 21 * i, it->second[i].c_str(), 20);
  GlobalUnlock(h);
  *table = h;
  *nombre = (int32_t)it->second.size();
  return 0;
}

int Qxbtt_TexteAssociationCCAM(HWND, const char *code, int32_t, char *buffer, int size)
{
  return Texte(QxbttStateRef().texte162, code, buffer, size);
}

int Qxbtt_TexteNoteCCAM(HWND, const char *code, int32_t, char *buffer, int size)
{
  return Texte(QxbttStateRef().texte148, code, buffer, size);
}

void Qxbtt_SetActesAssociesPourTests(const char *code, const char *const *codes, int nombre)
{
  std::vector<std::string> &v = QxbttStateRef().actesAssocies[QxbttCode7(code)];
  v.clear();
  for (int i = 0; i < nombre; i++) v.push_back(codes[i]);
}

void Qxbtt_SetTextesCCAMPourTests(const char *code, const char *texte162, const char *texte148)
{
  QxbttStateRef().texte162[QxbttCode7(code)] = texte162 ? texte162 : "";
  QxbttStateRef().texte148[QxbttCode7(code)] = texte148 ? texte148 : "";
}

int TestKeySS(const char *numero, const char *cle)
{
  const long n = Numero8(numero);
  if (n < 0 || !cle || strlen(cle) != 2 || cle[0] < '0' || cle[0] > '9' || cle[1] < '0' || cle[1] > '9') return 0;
  return 97 - n % 97 == atol(cle);
}

int TestIdentSSText(const char *texte)
{
  if (!texte || strlen(texte) != 10) return 0;
  char numero[9], cle[3];
  memcpy(numero, texte, 8);
  numero[8] = 0;
  memcpy(cle, texte + 8, 2);
  cle[2] = 0;
  return TestKeySS(numero, cle);
}

int PackIdentSS(const char *texte, char out[9])
{
  if (!TestIdentSSText(texte)) return 0;
  memcpy(out, texte, 8);
  out[8] = (char)((texte[8] - '0') * 10 + (texte[9] - '0'));
  return 1;
}

int UnpackIdentSS(const char in[9], char out[11])
{
  out[0] = 0;
  const int cle = (unsigned char)in[8];
  if (cle > 99) return 0;
  snprintf(out, 11, "%.8s%02d", in, cle);
  return 1;
}
