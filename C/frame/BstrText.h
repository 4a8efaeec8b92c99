/* Texts handed to and taken from COM and the maker's BSTR entries: a BSTR
 * made from a narrow text of the program (its ANSI code page) and freed when
 * its holder goes out of scope, and the narrow text of a wide one. */
#ifndef FRAME_BSTRTEXT_H
#define FRAME_BSTRTEXT_H

#include <windows.h>
#include <oleauto.h>

#include <string>

class ScopedBstr {
 public:
  /* A null text gives an empty BSTR, or a null one when `emptyForNull` is
   * false (an argument sent as null). */
  explicit ScopedBstr(const char *text, bool emptyForNull = true);
  ~ScopedBstr();
  BSTR Get() const { return b_; }

 private:
  BSTR b_;
  ScopedBstr(const ScopedBstr &) = delete;
  ScopedBstr &operator=(const ScopedBstr &) = delete;
};

/* The narrow text of a wide text ("" for null). */
std::string NarrowFromWide(const wchar_t *text);

#endif
