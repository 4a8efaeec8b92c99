/* Scoped holders for the Win32 resources the program opens and must give
 * back on every path: kernel handles, registry keys, GDI objects, device
 * contexts, objects selected into a DC, and locked movable memory blocks.
 * Each holder releases what it holds when it goes out of scope; Release()
 * hands the resource back to the caller, who then owns it. None copies. */
#ifndef FRAME_SCOPED_H
#define FRAME_SCOPED_H

#include <windows.h>

/* A kernel handle (file, event, mutex, process, thread). */
class ScopedHandle {
public:
  explicit ScopedHandle(HANDLE h = NULL) : h_(h) {}
  ~ScopedHandle() { Reset(NULL); }
  HANDLE Get() const { return h_; }
  int Valid() const { return h_ != NULL && h_ != INVALID_HANDLE_VALUE; }
  void Reset(HANDLE h)
  {
    if (Valid()) CloseHandle(h_);
    h_ = h;
  }
  HANDLE Release()
  {
    HANDLE h = h_;
    h_ = NULL;
    return h;
  }

private:
  HANDLE h_;
  ScopedHandle(const ScopedHandle &) = delete;
  ScopedHandle &operator=(const ScopedHandle &) = delete;
};

/* An open registry key. */
class ScopedRegKey {
public:
  explicit ScopedRegKey(HKEY k = NULL) : k_(k) {}
  ~ScopedRegKey()
  {
    if (k_) RegCloseKey(k_);
  }
  HKEY Get() const { return k_; }
  /* For RegOpenKeyEx and RegCreateKeyEx: the key they open is held here. */
  HKEY *Out()
  {
    if (k_) RegCloseKey(k_);
    k_ = NULL;
    return &k_;
  }

private:
  HKEY k_;
  ScopedRegKey(const ScopedRegKey &) = delete;
  ScopedRegKey &operator=(const ScopedRegKey &) = delete;
};

/* A pen, brush, font, bitmap or region the program created. */
class ScopedGdiObject {
public:
  explicit ScopedGdiObject(HGDIOBJ o = NULL) : o_(o) {}
  ~ScopedGdiObject()
  {
    if (o_) DeleteObject(o_);
  }
  HGDIOBJ Get() const { return o_; }
  HGDIOBJ Release()
  {
    HGDIOBJ o = o_;
    o_ = NULL;
    return o;
  }

private:
  HGDIOBJ o_;
  ScopedGdiObject(const ScopedGdiObject &) = delete;
  ScopedGdiObject &operator=(const ScopedGdiObject &) = delete;
};

/* An object selected into a DC: the previous one goes back at the end. */
class ScopedSelect {
public:
  ScopedSelect(HDC dc, HGDIOBJ o) : dc_(dc), old_(o ? SelectObject(dc, o) : NULL) {}
  ~ScopedSelect()
  {
    if (old_) SelectObject(dc_, old_);
  }

private:
  HDC dc_;
  HGDIOBJ old_;
  ScopedSelect(const ScopedSelect &) = delete;
  ScopedSelect &operator=(const ScopedSelect &) = delete;
};

/* A window's DC from GetDC, released with ReleaseDC. */
class ScopedWindowDC {
public:
  explicit ScopedWindowDC(HWND w) : w_(w), dc_(GetDC(w)) {}
  ~ScopedWindowDC()
  {
    if (dc_) ReleaseDC(w_, dc_);
  }
  HDC Get() const { return dc_; }

private:
  HWND w_;
  HDC dc_;
  ScopedWindowDC(const ScopedWindowDC &) = delete;
  ScopedWindowDC &operator=(const ScopedWindowDC &) = delete;
};

/* A DC the program created (CreateCompatibleDC, CreateDC), deleted at the end. */
class ScopedCreatedDC {
public:
  explicit ScopedCreatedDC(HDC dc) : dc_(dc) {}
  ~ScopedCreatedDC()
  {
    if (dc_) DeleteDC(dc_);
  }
  HDC Get() const { return dc_; }

private:
  HDC dc_;
  ScopedCreatedDC(const ScopedCreatedDC &) = delete;
  ScopedCreatedDC &operator=(const ScopedCreatedDC &) = delete;
};

/* A movable memory block locked for the holder's life; the block itself
 * stays the owner's (unlocked, never freed here). */
class ScopedGlobalLock {
public:
  explicit ScopedGlobalLock(HGLOBAL h) : h_(h), p_(h ? GlobalLock(h) : NULL) {}
  ~ScopedGlobalLock()
  {
    if (p_) GlobalUnlock(h_);
  }
  void *Get() const { return p_; }
  SIZE_T Size() const { return p_ ? GlobalSize(h_) : 0; }

private:
  HGLOBAL h_;
  void *p_;
  ScopedGlobalLock(const ScopedGlobalLock &) = delete;
  ScopedGlobalLock &operator=(const ScopedGlobalLock &) = delete;
};

/* A process-wide working record that a callee may overwrite: the holder
 * copies it at construction and writes the copy back at destruction, on
 * every exit path. A null record is left alone. Saved() reads the copy. */
template <typename T>
class ScopedRestore {
public:
  explicit ScopedRestore(T *record) : record_(record), saved_()
  {
    if (record_) saved_ = *record_;
  }
  ~ScopedRestore()
  {
    if (record_) *record_ = saved_;
  }
  const T &Saved() const { return saved_; }

private:
  T *record_;
  T saved_;
  ScopedRestore(const ScopedRestore &) = delete;
  ScopedRestore &operator=(const ScopedRestore &) = delete;
};

#endif
