/* The radio assistant's acts: the element reader and the record block. */
#include "CX/ActeRadioNet.h"

#include <stdlib.h>
#include <string.h>

#include "C/frame/BstrText.h"

// The copy comes from malloc because FreeActesRadioBlock releases it with free. It is null when
// memory runs out.
static char *CopyText(BSTR text)
{
  const std::string narrow = NarrowFromWide(text);
  char *copy = (char *)malloc(narrow.size() + 1);
  if (copy) memcpy(copy, narrow.c_str(), narrow.size() + 1);
  return copy;
}

int ReadActeRadioElement(IUnknown *element, ActeRadio *out)
{
  if (!element || !out) return 0;
  IActeRadioNet *acte = NULL;
  // The interface obtained here carries its own reference, released after the reads; the caller's
  // reference on element is unaffected.
  if (FAILED(element->QueryInterface(IID_IActeRadioNet, (void **)&acte)) || !acte) return 0;
  BSTR code = NULL, dents = NULL;
  VARIANT_BOOL nr = VARIANT_FALSE;
  LONG v1 = 0, v2 = 0;
  acte->get_CodeCCAM(&code);
  acte->get_Dents(&dents);
  acte->get_NonRembourse(&nr);
  acte->get_Valeur1(&v1);
  acte->get_Valeur2(&v2);
  acte->Release();
  // The old pointers are overwritten without being freed, so the record must not already own
  // texts.
  out->codeCCAM = CopyText(code);
  out->dents = CopyText(dents);
  // VARIANT_TRUE is -1; the record stores 1.
  out->nonRembourse = nr ? 1 : 0;
  out->valeur1 = v1;
  out->valeur2 = v2;
  SysFreeString(code);
  SysFreeString(dents);
  return 1;
}

ActeRadio *AllocActesRadioBlock(int count)
{
  if (count < 0) return NULL;
  // Three acts in the 32-bit program take 3 x 17 + 4 = 55 bytes. A count of 0 still gives a block
  // and a non-null pointer, with no record to read behind it.
  const size_t size = (size_t)count * sizeof(ActeRadio) + sizeof(int32_t);
  uint8_t *block = (uint8_t *)calloc(1, size);
  if (!block) return NULL;
  const int32_t n = count;
  memcpy(block, &n, sizeof n);
  return (ActeRadio *)(block + sizeof(int32_t));
}

void FreeActesRadioBlock(ActeRadio **array)
{
  if (!array || !*array) return;
  // The allocation starts 4 bytes before the first record, so that address, not *array, is the one
  // to free.
  uint8_t *block = (uint8_t *)*array - sizeof(int32_t);
  int32_t n = 0;
  memcpy(&n, block, sizeof n);
  for (int32_t i = 0; i < n; i++) {
    // Records never filled hold null pointers from calloc, which free ignores, so a partly filled
    // array can be released.
    free((*array)[i].codeCCAM);
    free((*array)[i].dents);
  }
  free(block);
  *array = NULL;
}
