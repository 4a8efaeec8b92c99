/* BSTRs from narrow texts and back. */
#include "C/frame/BstrText.h"

#include <vector>

// Converts ANSI code page text to BSTRs and wide text back. The ScopedBstr constructor allocates
// through MakeBstr and the destructor frees the result, while NarrowFromWide works alone.
static BSTR MakeBstr(const char *text)
{
  if (!text || !text[0]) return SysAllocString(L"");
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, NULL, 0);
  if (n <= 0) return SysAllocString(L"");
  std::vector<wchar_t> wide(n);
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  return SysAllocString(wide.data());
}

ScopedBstr::ScopedBstr(const char *text, bool emptyForNull) : b_(text || emptyForNull ? MakeBstr(text) : NULL) {}
ScopedBstr::~ScopedBstr()
{
  if (b_) SysFreeString(b_);
}

std::string NarrowFromWide(const wchar_t *text)
{
  if (!text || !text[0]) return std::string();
  const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, NULL, 0, NULL, NULL);
  if (n <= 1) return std::string();
  std::string out(n, '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], n, NULL, NULL);
  // The count n includes the terminator, so "abc" gives 4 and is cut back to 3.
  out.resize(n - 1);
  return out;
}
