/* The store over SQLite: connection, attached files, the prepared statements
 * of each file, and the mapping of SQLite's answers to Btrieve statuses. */
#include "maker/qxbtrcl/BtrStore.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include <sqlite3.h>

#include "maker/qxbtrcl/BtrCrc.h"

namespace {

const char kMagic[] = "QXBTRCL";
const int kVersion = 1;

enum StmtSlot {
  ST_FETCH, ST_INSERT, ST_UPDATE, ST_DELETE, ST_STEP_FIRST, ST_STEP_LAST, ST_STEP_NEXT, ST_STEP_PREV,
  ST_COUNT, ST_MAXID, ST_NEXT_MANY, ST_PREV_MANY, ST_FILE_COUNT
};
/* Per key: the six seeks and the duplicate sequence. */
enum { KS_GE, KS_GT, KS_LE, KS_LT, KS_FIRST, KS_LAST, KS_GT_MANY, KS_LT_MANY, KS_COUNT };
enum { kSlot = BTR_MAX_KEY + BTR_DUP_SUFFIX };

/* The store's process-wide state: the one connection and what hangs on it.
 * Every store call runs under the engine's entry guard (BtrGuard). */
struct StoreState {
  sqlite3 *db = nullptr;
  std::string mainPath;
  int busyTimeoutMs = BTR_STORE_BUSY_MS;
  DWORD busyStart = 0;
  int inTransaction = 0;   /* 1: open; 2: begun before any file was open, starts with the first */
  unsigned nextSchema = 0;
  std::vector<BtrStoreFile *> attached;
  BtrStoreFile *dupTarget = nullptr;   /* the file whose write runs (qx_dup) */
  /* The held reads (BtrStoreHoldReads): holders alive, and the read
   * transaction they share, open since readSince. */
  int readHolders = 0;
  int readOpen = 0;
  DWORD readSince = 0;
};

StoreState &Store()
{
  static StoreState state;
  return state;
}

}  // namespace

struct BtrStoreFile {
  std::string schema;   /* "f12" */
  int keyCount = 0;
  std::vector<char> duplicates;  /* per key: 1 when it allows duplicates */
  /* Scratch of a write: bounds of each key's duplicates, and the stored
   * values qx_dup made (length 0: none). */
  std::vector<uint8_t> bounds;
  std::vector<uint8_t> made;
  std::vector<uint16_t> madeLength;
  int closing = 0;      /* detach when the transaction ends */
  /* The file's header through a mapped view (local disks), for the change mark. */
  HANDLE headerMap = nullptr;
  const volatile uint8_t *header = nullptr;
  sqlite3_stmt *st[ST_FILE_COUNT] = {};
  std::vector<sqlite3_stmt *> keySt;  /* keyCount * KS_COUNT */
};

static int StatusOf(int rc)
{
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return B_OK;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return B_FILE_LOCKED;
    case SQLITE_CONSTRAINT: return B_DUPLICATE_KEY;
    case SQLITE_NOTADB: return B_NOT_A_RECORD_FILE;
    case SQLITE_FULL: return B_DISK_FULL;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return B_ACCESS_DENIED;
    default: return B_IO_ERROR; /* corrupt, I/O, cannot open, out of memory */
  }
}

std::string BtrAnsiToUtf8(const char *ansi)
{
  int wn = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
  if (wn <= 0) return ansi;
  std::wstring w(wn, L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi, -1, &w[0], wn);
  int un = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string u(un, '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, &u[0], un, nullptr, nullptr);
  if (!u.empty() && u.back() == '\0') u.pop_back();
  return u;
}

/* A URI that opens an existing file only (never creates an empty one in its
 * place); null when the path has no drive letter (then the plain path). */
static std::string OpenUri(const char *path, const char *mode)
{
  if (!(((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':')) return std::string();
  std::string u = BtrAnsiToUtf8(path);
  std::string out = "file:///";
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : u) {
    if (c == '\\') c = '/';
    int plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == ':' ||
                c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += (char)c;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  out += "?mode=";
  out += mode;
  return out;
}

static std::string FolderOf(const char *path)
{
  std::string p = path;
  size_t cut = p.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
}

static int Busy(void *, int count)
{
  StoreState *g = &Store();
  DWORD now = GetTickCount();
  if (count == 0) g->busyStart = now;
  if ((int)(now - g->busyStart) >= g->busyTimeoutMs) return 0;
  /* A little jitter keeps two waiting workstations from waking together. */
  Sleep(count < 4 ? 1 : 5 + (GetCurrentProcessId() + count) % 11);
  return 1;
}

static int Exec(const char *sql)
{
  return StatusOf(sqlite3_exec(Store().db, sql, nullptr, nullptr, nullptr));
}

/* Ends the held read transaction, if one is open: its SHARED locks go. */
static void ReleaseReads(void)
{
  StoreState *g = &Store();
  if (!g->readOpen) return;
  g->readOpen = 0;
  if (g->db && !sqlite3_get_autocommit(g->db) && Exec("COMMIT") != B_OK && !sqlite3_get_autocommit(g->db))
    Exec("ROLLBACK");
}

/* Before a read: while reads are held (and no write transaction is open),
 * the read runs in the held read transaction, opened now when there is
 * none, or given back and opened anew once it is BTR_STORE_READ_HOLD_MS old,
 * so that another workstation's commit, which waits for the SHARED locks to
 * go, waits at most about that long. */
static void BeforeRead(void)
{
  StoreState *g = &Store();
  if (!g->readHolders || g->inTransaction || !g->db) return;
  DWORD now = GetTickCount();
  if (g->readOpen && (int)(now - g->readSince) >= BTR_STORE_READ_HOLD_MS) ReleaseReads();
  if (g->readOpen || !sqlite3_get_autocommit(g->db)) return;
  if (Exec("BEGIN") == B_OK) {
    g->readOpen = 1;
    g->readSince = now;
  }
}

void BtrStoreHoldReads(int hold)
{
  StoreState *g = &Store();
  if (hold) {
    g->readHolders++;
    return;
  }
  if (g->readHolders > 0 && --g->readHolders == 0) ReleaseReads();
}

void BtrStoreReleaseReads(void) { ReleaseReads(); }

static void DupFunction(sqlite3_context *ctx, int, sqlite3_value **argv);
static void Shutdown(void);

/* Opens the connection with its main file in the folder of `path`. */
static int EnsureConnection(const char *path)
{
  StoreState *g = &Store();
  std::string main = FolderOf(path) + BTR_STORE_MAIN_NAME;
  if (g->db && g->attached.empty() && !g->inTransaction && _stricmp(main.c_str(), g->mainPath.c_str()) != 0)
    Shutdown();
  if (g->db) return B_OK;
  sqlite3 *db = nullptr;
  int rc = sqlite3_open_v2(BtrAnsiToUtf8(main.c_str()).c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    /* A read-only data folder: an in-memory main still reads and writes
     * the files, only without the atomic multi-file commit. */
    sqlite3_close(db);
    db = nullptr;
    rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_close(db);
      return B_IO_ERROR;
    }
  }
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 125);
  sqlite3_create_function(db, "qx_dup", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, DupFunction, nullptr, nullptr);
  sqlite3_busy_handler(db, Busy, nullptr);
  sqlite3_extended_result_codes(db, 0);
  g->db = db;
  g->mainPath = main;
  return B_OK;
}

static void FinalizeFile(BtrStoreFile *f)
{
  for (sqlite3_stmt *&s : f->st) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  for (sqlite3_stmt *&s : f->keySt) {
    sqlite3_finalize(s);
    s = nullptr;
  }
}

/* SQLite's file change counter: bytes 24 to 27 of the header, big-endian. */
static const DWORD kCounterAt = 24, kHeaderBytes = 100;

/* On a local disk the header is read through a mapped view: the very bytes
 * that every writer's WriteFile changes, without a call to the system. Over
 * a network share a view is not kept in step with other machines' writes:
 * there (or when the view cannot be made) the header is read from the file. */
static void MapHeader(BtrStoreFile *f, const char *path)
{
  char root[4] = {path[0], ':', '\\', 0};
  if (!path[0] || path[1] != ':' || GetDriveTypeA(root) != DRIVE_FIXED) return;
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  /* A section of the header's size only: it never keeps SQLite from
   * truncating the file, which never gets shorter than its first page. */
  HANDLE map = CreateFileMappingA(h, nullptr, PAGE_READONLY, 0, kHeaderBytes, nullptr);
  CloseHandle(h);
  if (!map) return;
  void *view = MapViewOfFile(map, FILE_MAP_READ, 0, 0, kHeaderBytes);
  if (!view) {
    CloseHandle(map);
    return;
  }
  f->headerMap = map;
  f->header = (const volatile uint8_t *)view;
}

static void UnmapHeader(BtrStoreFile *f)
{
  if (f->header) UnmapViewOfFile((const void *)f->header);
  if (f->headerMap) CloseHandle(f->headerMap);
  f->header = nullptr;
  f->headerMap = nullptr;
}

static void Detach(BtrStoreFile *f)
{
  StoreState *g = &Store();
  ReleaseReads(); /* a file in use by a transaction cannot be detached */
  UnmapHeader(f);
  FinalizeFile(f);
  std::string sql = "DETACH DATABASE " + f->schema;
  Exec(sql.c_str());
  for (size_t i = 0; i < g->attached.size(); i++)
    if (g->attached[i] == f) {
      g->attached.erase(g->attached.begin() + i);
      break;
    }
  delete f;
}

static int Prepare(const std::string &sql, sqlite3_stmt **out)
{
  if (*out) return B_OK;
  int rc = sqlite3_prepare_v3(Store().db, sql.c_str(), (int)sql.size(), SQLITE_PREPARE_PERSISTENT, out, nullptr);
  return StatusOf(rc);
}

/* Every record carries the CRC-32 of its bytes (column ck): a record that
 * a damaged page changed answers status 2 instead of wrong data. Every read
 * checks it (BtrCrc.cpp computes it fast). */
static uint32_t Crc32(const void *data, size_t n) { return BtrCrc32(data, n); }
static const int kCheckParam = 500; /* beyond every key's parameters */

/* 1 when the column `at` of the row holds the check of the data in column 1. */
static int RowIsSound(sqlite3_stmt *s, int at)
{
  const void *d = sqlite3_column_blob(s, 1);
  int n = sqlite3_column_bytes(s, 1);
  return sqlite3_column_type(s, at) == SQLITE_INTEGER &&
         (uint32_t)sqlite3_column_int64(s, at) == Crc32(d, (size_t)n);
}

/* The column list of a read: id, data, check, then every key. */
static std::string Columns(const BtrStoreFile *f)
{
  std::string c = "id, data, ck";
  for (int k = 0; k < f->keyCount; k++) c += ", k" + std::to_string(k);
  return c;
}

/* Parameters of key k in a write: value, low and high bound of its
 * duplicates, value kept unchanged (updates). */
static std::string Param(int k, int which) { return "?" + std::to_string(3 + 4 * k + which); }

/* The value written for key k. A key with duplicates gets the next sequence
 * of its value inside the same statement, so that two workstations writing
 * equal values at once still get distinct, ordered sequences. */
static std::string KeyValueSql(const BtrStoreFile *f, int k, int update)
{
  if (!f->duplicates[k]) return Param(k, 0);
  std::string col = "k" + std::to_string(k);
  std::string next = "qx_dup(" + std::to_string(k) + ", " + Param(k, 0) + ", (SELECT " + col + " FROM " + f->schema +
                     ".rec WHERE " + col + " >= " + Param(k, 1) + " AND " + col + " <= " + Param(k, 2) +
                     " ORDER BY " + col + " DESC LIMIT 1))";
  if (!update) return next;
  return "CASE WHEN " + Param(k, 3) + " IS NOT NULL THEN " + Param(k, 3) + " ELSE " + next + " END";
}

static sqlite3_stmt *FileStmt(BtrStoreFile *f, int slot, int *status)
{
  if (f->st[slot]) return f->st[slot];
  std::string t = f->schema + ".rec";
  std::string sql;
  switch (slot) {
    case ST_FETCH: sql = "SELECT " + Columns(f) + " FROM " + t + " WHERE id = ?1"; break;
    case ST_INSERT: {
      sql = "INSERT INTO " + t + "(data, ck";
      std::string v = "?1, ?" + std::to_string(kCheckParam);
      for (int k = 0; k < f->keyCount; k++) {
        sql += ", k" + std::to_string(k);
        v += ", " + KeyValueSql(f, k, 0);
      }
      sql += ") VALUES(" + v + ")";
      break;
    }
    case ST_UPDATE:
      sql = "UPDATE " + t + " SET data = ?1, ck = ?" + std::to_string(kCheckParam);
      for (int k = 0; k < f->keyCount; k++) sql += ", k" + std::to_string(k) + " = " + KeyValueSql(f, k, 1);
      sql += " WHERE id = ?2";
      break;
    case ST_DELETE: sql = "DELETE FROM " + t + " WHERE id = ?1"; break;
    case ST_STEP_FIRST: sql = "SELECT " + Columns(f) + " FROM " + t + " ORDER BY id LIMIT 1"; break;
    case ST_STEP_LAST: sql = "SELECT " + Columns(f) + " FROM " + t + " ORDER BY id DESC LIMIT 1"; break;
    case ST_STEP_NEXT: sql = "SELECT " + Columns(f) + " FROM " + t + " WHERE id > ?1 ORDER BY id LIMIT 1"; break;
    case ST_STEP_PREV: sql = "SELECT " + Columns(f) + " FROM " + t + " WHERE id < ?1 ORDER BY id DESC LIMIT 1"; break;
    case ST_COUNT: sql = "SELECT count(*) FROM " + t; break;
    case ST_MAXID: sql = "SELECT max(id) FROM " + t; break;
    case ST_NEXT_MANY: sql = "SELECT id, data, ck FROM " + t + " WHERE id > ?1 ORDER BY id LIMIT ?2"; break;
    case ST_PREV_MANY: sql = "SELECT id, data, ck FROM " + t + " WHERE id < ?1 ORDER BY id DESC LIMIT ?2"; break;
  }
  *status = Prepare(sql, &f->st[slot]);
  return f->st[slot];
}

static sqlite3_stmt *KeyStmt(BtrStoreFile *f, int k, int slot, int *status)
{
  sqlite3_stmt *&s = f->keySt[k * KS_COUNT + slot];
  if (s) return s;
  std::string t = f->schema + ".rec";
  std::string col = "k" + std::to_string(k);
  /* A seek lands on its own key path: of the keys it reads only that one. */
  std::string sel = "SELECT id, data, ck, " + col + " FROM " + t + " WHERE " + col;
  std::string sql;
  switch (slot) {
    case KS_GE: sql = sel + " >= ?1 ORDER BY " + col + " LIMIT 1"; break;
    case KS_GT: sql = sel + " > ?1 ORDER BY " + col + " LIMIT 1"; break;
    case KS_LE: sql = sel + " <= ?1 ORDER BY " + col + " DESC LIMIT 1"; break;
    case KS_LT: sql = sel + " < ?1 ORDER BY " + col + " DESC LIMIT 1"; break;
    /* Every stored key is a BLOB, and x'' is the least BLOB: NULL keys stay out. */
    case KS_FIRST: sql = sel + " >= x'' ORDER BY " + col + " LIMIT 1"; break;
    case KS_LAST: sql = sel + " >= x'' ORDER BY " + col + " DESC LIMIT 1"; break;
    case KS_GT_MANY:
      sql = "SELECT id, data, ck, " + col + " FROM " + t + " WHERE " + col + " > ?1 ORDER BY " + col + " LIMIT ?2";
      break;
    case KS_LT_MANY:
      sql = "SELECT id, data, ck, " + col + " FROM " + t + " WHERE " + col + " < ?1 ORDER BY " + col +
            " DESC LIMIT ?2";
      break;
  }
  *status = Prepare(sql, &s);
  return s;
}

const uint8_t *BtrStoreRow::Key(int k, uint16_t *length) const
{
  *length = 0;
  if (onlyKey_ >= 0 && k != onlyKey_) return nullptr;
  int col = onlyKey_ >= 0 ? 3 : 3 + k;
  if (!st_ || sqlite3_column_type(st_, col) != SQLITE_BLOB) return nullptr;
  *length = (uint16_t)sqlite3_column_bytes(st_, col);
  return (const uint8_t *)sqlite3_column_blob(st_, col);
}

void BtrStoreRow::Release()
{
  if (st_) sqlite3_reset(st_);
  st_ = nullptr;
  data = nullptr;
  onlyKey_ = -1;
}

/* Steps a read statement into row: 0 (row), 9 (none) or an error.
 * onlyKey: the key a seek statement reads alone (-1: every key). */
static int StepRow(sqlite3_stmt *s, BtrStoreRow *row, int onlyKey = -1)
{
  row->Release();
  row->onlyKey_ = onlyKey;
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW && !RowIsSound(s, 2)) {
    sqlite3_reset(s);
    return B_IO_ERROR;
  }
  if (rc == SQLITE_ROW) {
    row->st_ = s;
    row->id = (uint32_t)sqlite3_column_int64(s, 0);
    row->data = (const uint8_t *)sqlite3_column_blob(s, 1);
    row->length = (uint32_t)sqlite3_column_bytes(s, 1);
    return B_OK;
  }
  sqlite3_reset(s);
  return rc == SQLITE_DONE ? B_END_OF_FILE : StatusOf(rc);
}

/* Runs a writing statement to its end. */
static int StepWrite(sqlite3_stmt *s)
{
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc == SQLITE_DONE ? B_OK : StatusOf(rc);
}

/* SQLite spills a transaction's changed pages into the file once its cache
 * is full, taking the file's EXCLUSIVE lock until the commit: raising the
 * spill threshold of the file to BTR_STORE_SPILL_BYTES (in its own pages)
 * keeps them in memory up to that, so that others read on meanwhile. */
static int KeepChangedPages(BtrStoreFile *f)
{
  sqlite3_stmt *s = nullptr;
  std::string sql = "PRAGMA " + f->schema + ".page_size";
  int rc = sqlite3_prepare_v2(Store().db, sql.c_str(), -1, &s, nullptr);
  int pageSize = 0;
  if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) pageSize = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  if (pageSize <= 0) return StatusOf(rc) ? StatusOf(rc) : B_IO_ERROR;
  sql = "PRAGMA " + f->schema + ".cache_spill = " + std::to_string(BTR_STORE_SPILL_BYTES / pageSize);
  return Exec(sql.c_str());
}

int BtrStoreOpen(const char *path, BtrStoreFile **file, BtrFileDef *def)
{
  *file = nullptr;
  StoreState *g = &Store();
  ReleaseReads(); /* no file is attached inside a transaction */
  int status = EnsureConnection(path);
  if (status) return status;
  BtrStoreFile *f = new BtrStoreFile;
  f->schema = "f" + std::to_string(++g->nextSchema);
  sqlite3_stmt *att = nullptr;
  std::string sql = "ATTACH DATABASE ?1 AS " + f->schema;
  status = StatusOf(sqlite3_prepare_v2(g->db, sql.c_str(), -1, &att, nullptr));
  if (status) {
    delete f;
    return status;
  }
  std::string uri = OpenUri(path, "rw");
  std::string name = uri.empty() ? BtrAnsiToUtf8(path) : uri;
  sqlite3_bind_text(att, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  int rc = sqlite3_step(att);
  if (rc != SQLITE_DONE && !uri.empty()) {
    /* A file that may only be read (read-only share or attribute). */
    uri = OpenUri(path, "ro");
    sqlite3_reset(att);
    sqlite3_bind_text(att, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(att);
  }
  sqlite3_finalize(att);
  if (rc != SQLITE_DONE) {
    delete f;
    return (rc & 0xFF) == SQLITE_CANTOPEN ? B_FILE_NOT_FOUND : StatusOf(rc);
  }
  g->attached.push_back(f);

  /* Reading the definition also proves the file: a file that is not SQLite
   * answers NOTADB, a truncated one CORRUPT, one of another program has no
   * qx_meta. Nothing is ever written to a file that fails here. */
  sqlite3_stmt *meta = nullptr;
  sql = "SELECT magic, version, spec FROM " + f->schema + ".qx_meta WHERE id = 1";
  rc = sqlite3_prepare_v2(g->db, sql.c_str(), -1, &meta, nullptr);
  if (rc == SQLITE_ERROR) {
    status = B_NOT_A_RECORD_FILE; /* no such table: an empty or foreign database */
  } else if (rc != SQLITE_OK) {
    status = StatusOf(rc);
  } else {
    rc = sqlite3_step(meta);
    if (rc == SQLITE_ROW) {
      const char *magic = (const char *)sqlite3_column_text(meta, 0);
      if (!magic || strcmp(magic, kMagic) != 0) {
        status = B_NOT_A_RECORD_FILE;
      } else if (sqlite3_column_int(meta, 1) > kVersion) {
        status = B_INVALID_DESCRIPTOR;
      } else {
        status = BtrDefFromStat(sqlite3_column_blob(meta, 2), (size_t)sqlite3_column_bytes(meta, 2), def);
        if (status) status = B_IO_ERROR;
      }
    } else {
      status = rc == SQLITE_DONE ? B_NOT_A_RECORD_FILE : StatusOf(rc);
    }
  }
  sqlite3_finalize(meta);
  if (status == B_OK) {
    f->keyCount = (int)def->keys.size();
    for (const BtrKeyDefn &k : def->keys) f->duplicates.push_back(k.duplicates ? 1 : 0);
    f->bounds.assign((size_t)f->keyCount * 2 * kSlot, 0);
    f->made.assign((size_t)f->keyCount * kSlot, 0);
    f->madeLength.assign((size_t)f->keyCount, 0);
    f->keySt.assign((size_t)f->keyCount * KS_COUNT, nullptr);
    /* The record table must have the columns the definition names. */
    sqlite3_stmt *probe = FileStmt(f, ST_FETCH, &status);
    if (status || !probe) status = status == B_FILE_LOCKED ? status : B_IO_ERROR;
  }
  if (status == B_OK) status = KeepChangedPages(f);
  if (status == B_OK) MapHeader(f, path);
  if (status == B_OK && f->header) {
    /* A local disk (where the header is mapped): pages through a view too. */
    sql = "PRAGMA " + f->schema + ".mmap_size = " + std::to_string((unsigned long long)BTR_STORE_MAP_BYTES);
    Exec(sql.c_str());
  }
  if (status == B_OK && g->inTransaction == 2) {
    /* A transaction begun before any file was open starts with this one. */
    status = Exec("BEGIN IMMEDIATE");
    if (status == B_OK) g->inTransaction = 1;
  }
  if (status) {
    BtrStoreClose(f);
    return status;
  }
  *file = f;
  return B_OK;
}

void BtrStoreClose(BtrStoreFile *f)
{
  if (!f) return;
  if (Store().inTransaction == 1) {
    f->closing = 1;
    return;
  }
  Detach(f);
}

int BtrStoreCreate(const char *path, const BtrFileDef &def, int replace)
{
  DWORD attr = GetFileAttributesA(path);
  if (attr != INVALID_FILE_ATTRIBUTES && !replace) return B_FILE_EXISTS;
  char temp[MAX_PATH + 64];
  snprintf(temp, sizeof temp, "%s~%lu.tmp", FolderOf(path).c_str(), (unsigned long)GetCurrentProcessId());
  DeleteFileA(temp);
  sqlite3 *db = nullptr;
  int rc = sqlite3_open_v2(BtrAnsiToUtf8(temp).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    DeleteFileA(temp);
    return B_IO_ERROR;
  }
  std::string sql = "PRAGMA journal_mode=DELETE; BEGIN;"
                    "CREATE TABLE qx_meta(id INTEGER PRIMARY KEY, magic TEXT NOT NULL, version INTEGER NOT NULL,"
                    " spec BLOB NOT NULL);"
                    "CREATE TABLE rec(id INTEGER PRIMARY KEY, data BLOB NOT NULL, ck INTEGER NOT NULL";
  for (size_t k = 0; k < def.keys.size(); k++) sql += ", k" + std::to_string(k) + " BLOB";
  sql += ");";
  for (size_t k = 0; k < def.keys.size(); k++)
    sql += "CREATE UNIQUE INDEX rec_k" + std::to_string(k) + " ON rec(k" + std::to_string(k) + ");";
  rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_stmt *ins = nullptr;
    rc = sqlite3_prepare_v2(db, "INSERT INTO qx_meta VALUES(1, ?1, ?2, ?3)", -1, &ins, nullptr);
    if (rc == SQLITE_OK) {
      std::string spec = BtrDefToStat(def, 0);
      sqlite3_bind_text(ins, 1, kMagic, -1, SQLITE_STATIC);
      sqlite3_bind_int(ins, 2, kVersion);
      sqlite3_bind_blob(ins, 3, spec.data(), (int)spec.size(), SQLITE_TRANSIENT);
      rc = sqlite3_step(ins);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(ins);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  int status = StatusOf(rc);
  sqlite3_close(db);
  if (status) {
    DeleteFileA(temp);
    return status;
  }
  DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (!MoveFileExA(temp, path, flags)) {
    DWORD err = GetLastError();
    DeleteFileA(temp);
    if (!replace && (err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS)) return B_FILE_EXISTS;
    if (err == ERROR_SHARING_VIOLATION || err == ERROR_ACCESS_DENIED || err == ERROR_LOCK_VIOLATION)
      return B_FILE_LOCKED;
    return B_IO_ERROR;
  }
  return B_OK;
}

static void BindKeys(sqlite3_stmt *s, BtrStoreFile *f, const BtrKeyBlob *keys)
{
  for (int k = 0; k < f->keyCount; k++) {
    const BtrKeyBlob &b = keys[k];
    if (b.kept) {
      /* A key with duplicates keeps its stored value through the CASE of the
       * statement; any other key is simply written again as it was. */
      if (f->duplicates[k]) {
        sqlite3_bind_null(s, 3 + 4 * k);
        sqlite3_bind_blob(s, 3 + 4 * k + 3, b.data, b.length, SQLITE_STATIC);
      } else {
        sqlite3_bind_blob(s, 3 + 4 * k, b.data, b.length, SQLITE_STATIC);
      }
      continue;
    }
    if (f->duplicates[k]) sqlite3_bind_null(s, 3 + 4 * k + 3);
    if (!b.data) {
      sqlite3_bind_null(s, 3 + 4 * k);
      if (f->duplicates[k]) {
        sqlite3_bind_null(s, 3 + 4 * k + 1);
        sqlite3_bind_null(s, 3 + 4 * k + 2);
      }
      continue;
    }
    sqlite3_bind_blob(s, 3 + 4 * k, b.data, b.length, SQLITE_STATIC);
    if (f->duplicates[k]) {
      uint8_t *lo = &f->bounds[(size_t)k * 2 * kSlot], *hi = lo + kSlot;
      memcpy(lo, b.data, b.length);
      memcpy(hi, b.data, b.length);
      memset(lo + b.length, 0, BTR_DUP_SUFFIX);
      memset(hi + b.length, 0xFF, BTR_DUP_SUFFIX);
      sqlite3_bind_blob(s, 3 + 4 * k + 1, lo, b.length + BTR_DUP_SUFFIX, SQLITE_STATIC);
      sqlite3_bind_blob(s, 3 + 4 * k + 2, hi, b.length + BTR_DUP_SUFFIX, SQLITE_STATIC);
    }
  }
}

/* qx_dup(k, value, highest stored): value followed by the next sequence;
 * what it made is kept for the engine's currency (BtrStoreWrittenKey). */
static void DupFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
  BtrStoreFile *f = Store().dupTarget;
  int k = sqlite3_value_int(argv[0]);
  int n = sqlite3_value_bytes(argv[1]);
  if (sqlite3_value_type(argv[1]) == SQLITE_NULL || !f || k < 0 || k >= f->keyCount || n > BTR_MAX_KEY) {
    sqlite3_result_null(ctx);
    return;
  }
  const uint8_t *v = (const uint8_t *)sqlite3_value_blob(argv[1]);
  uint64_t seq = 1;
  if (sqlite3_value_type(argv[2]) == SQLITE_BLOB && sqlite3_value_bytes(argv[2]) == n + BTR_DUP_SUFFIX) {
    const uint8_t *p = (const uint8_t *)sqlite3_value_blob(argv[2]) + n;
    uint64_t last = 0;
    for (int i = 0; i < BTR_DUP_SUFFIX; i++) last = (last << 8) | p[i];
    seq = last + 1;
  }
  uint8_t *out = &f->made[(size_t)k * kSlot];
  memcpy(out, v, (size_t)n);
  for (int i = BTR_DUP_SUFFIX - 1; i >= 0; i--) {
    out[n + i] = (uint8_t)seq;
    seq >>= 8;
  }
  f->madeLength[k] = (uint16_t)(n + BTR_DUP_SUFFIX);
  sqlite3_result_blob(ctx, out, n + BTR_DUP_SUFFIX, SQLITE_TRANSIENT);
}

const uint8_t *BtrStoreWrittenKey(BtrStoreFile *f, int k, uint16_t *length)
{
  *length = (k >= 0 && k < f->keyCount) ? f->madeLength[k] : 0;
  return *length ? &f->made[(size_t)k * kSlot] : nullptr;
}

/* Runs a write whose statement may call qx_dup. */
static int StepKeyedWrite(BtrStoreFile *f, sqlite3_stmt *s)
{
  std::fill(f->madeLength.begin(), f->madeLength.end(), 0);
  Store().dupTarget = f;
  int status = StepWrite(s);
  Store().dupTarget = nullptr;
  return status;
}

int BtrStoreInsert(BtrStoreFile *f, const void *data, uint32_t length, const BtrKeyBlob *keys, uint32_t *id)
{
  ReleaseReads(); /* a write commits at once, never with the held reads */
  int status = B_OK;
  sqlite3_stmt *s = FileStmt(f, ST_INSERT, &status);
  if (status) return status;
  sqlite3_bind_blob(s, 1, data, (int)length, SQLITE_STATIC);
  sqlite3_bind_int64(s, kCheckParam, Crc32(data, length));
  BindKeys(s, f, keys);
  status = StepKeyedWrite(f, s);
  if (status == B_OK) *id = (uint32_t)sqlite3_last_insert_rowid(Store().db);
  return status;
}

int BtrStoreUpdate(BtrStoreFile *f, uint32_t id, const void *data, uint32_t length, const BtrKeyBlob *keys)
{
  ReleaseReads(); /* a write commits at once, never with the held reads */
  int status = B_OK;
  sqlite3_stmt *s = FileStmt(f, ST_UPDATE, &status);
  if (status) return status;
  sqlite3_bind_blob(s, 1, data, (int)length, SQLITE_STATIC);
  sqlite3_bind_int64(s, 2, id);
  sqlite3_bind_int64(s, kCheckParam, Crc32(data, length));
  BindKeys(s, f, keys);
  status = StepKeyedWrite(f, s);
  if (status == B_OK && sqlite3_changes(Store().db) == 0) status = B_CONFLICT;
  return status;
}

int BtrStoreDelete(BtrStoreFile *f, uint32_t id)
{
  ReleaseReads(); /* a write commits at once, never with the held reads */
  int status = B_OK;
  sqlite3_stmt *s = FileStmt(f, ST_DELETE, &status);
  if (status) return status;
  sqlite3_bind_int64(s, 1, id);
  status = StepWrite(s);
  if (status == B_OK && sqlite3_changes(Store().db) == 0) status = B_CONFLICT;
  return status;
}

int BtrStoreFetch(BtrStoreFile *f, uint32_t id, BtrStoreRow *row)
{
  BeforeRead();
  int status = B_OK;
  sqlite3_stmt *s = FileStmt(f, ST_FETCH, &status);
  if (status) return status;
  sqlite3_bind_int64(s, 1, id);
  status = StepRow(s, row);
  return status == B_END_OF_FILE ? B_INVALID_RECORD_ADDRESS : status;
}

int BtrStoreSeek(BtrStoreFile *f, int k, BtrSeekHow how, const uint8_t *value, size_t length, BtrStoreRow *row)
{
  BeforeRead();
  static const int slot[] = {KS_GE, KS_GT, KS_LE, KS_LT, KS_FIRST, KS_LAST};
  int status = B_OK;
  sqlite3_stmt *s = KeyStmt(f, k, slot[how], &status);
  if (status) return status;
  if (how != BSEEK_FIRST && how != BSEEK_LAST) sqlite3_bind_blob(s, 1, value, (int)length, SQLITE_STATIC);
  return StepRow(s, row, k);
}

int BtrStoreStep(BtrStoreFile *f, BtrStepHow how, uint32_t from, BtrStoreRow *row)
{
  BeforeRead();
  static const int slot[] = {ST_STEP_FIRST, ST_STEP_LAST, ST_STEP_NEXT, ST_STEP_PREV};
  int status = B_OK;
  sqlite3_stmt *s = FileStmt(f, slot[how], &status);
  if (status) return status;
  if (how == BSTEP_NEXT || how == BSTEP_PREV) sqlite3_bind_int64(s, 1, from);
  return StepRow(s, row);
}

int BtrStoreSeekMany(BtrStoreFile *f, int k, int forward, const uint8_t *value, size_t length, uint32_t from,
                     unsigned max, size_t maxBytes, BtrRowBatch *out)
{
  BeforeRead();
  out->bytes.clear();
  out->rows.clear();
  int status = B_OK;
  sqlite3_stmt *s = k < 0 ? FileStmt(f, forward ? ST_NEXT_MANY : ST_PREV_MANY, &status)
                          : KeyStmt(f, k, forward ? KS_GT_MANY : KS_LT_MANY, &status);
  if (status) return status;
  if (k < 0) sqlite3_bind_int64(s, 1, from);
  else sqlite3_bind_blob(s, 1, value, (int)length, SQLITE_STATIC);
  sqlite3_bind_int(s, 2, (int)(max ? max : 1));
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (!RowIsSound(s, 2)) {
      rc = SQLITE_CORRUPT;
      break;
    }
    BtrRowBatch::Entry e;
    e.id = (uint32_t)sqlite3_column_int64(s, 0);
    e.dataLength = (uint32_t)sqlite3_column_bytes(s, 1);
    e.data = out->bytes.size();
    const uint8_t *d = (const uint8_t *)sqlite3_column_blob(s, 1);
    out->bytes.insert(out->bytes.end(), d, d + e.dataLength);
    e.key = out->bytes.size();
    e.keyLength = 0;
    if (k >= 0 && sqlite3_column_type(s, 3) == SQLITE_BLOB) {
      e.keyLength = (uint16_t)sqlite3_column_bytes(s, 3);
      const uint8_t *kv = (const uint8_t *)sqlite3_column_blob(s, 3);
      out->bytes.insert(out->bytes.end(), kv, kv + e.keyLength);
    }
    out->rows.push_back(e);
    if (out->bytes.size() >= maxBytes) break;
  }
  sqlite3_reset(s);
  /* A damaged page further on: the rows read before it are served first, so
   * that a walk through a damaged file gets every record it can. */
  if (rc != SQLITE_ROW && rc != SQLITE_DONE && out->rows.empty()) return StatusOf(rc);
  return out->rows.empty() ? B_END_OF_FILE : B_OK;
}

static int ScalarOf(BtrStoreFile *f, int slot, uint32_t *out)
{
  BeforeRead();
  *out = 0;
  int status = B_OK;
  sqlite3_stmt *s = FileStmt(f, slot, &status);
  if (status) return status;
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) *out = (uint32_t)sqlite3_column_int64(s, 0);
  sqlite3_reset(s);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? B_OK : StatusOf(rc);
}

/* SQLite's file change counter: every commit of a rollback-journal file
 * writes it anew, from any connection; rolling back a dead writer's journal
 * puts back the counter together with the pages it belongs to. */
int BtrStoreChangeMark(BtrStoreFile *f, uint32_t *mark)
{
  *mark = 0;
  if (f->header) {
    const volatile uint8_t *b = f->header + kCounterAt;
    *mark = (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
    return B_OK;
  }
  sqlite3_file *file = nullptr;
  if (sqlite3_file_control(Store().db, f->schema.c_str(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods)
    return B_IO_ERROR;
  unsigned char b[4];
  if (file->pMethods->xRead(file, b, 4, kCounterAt) != SQLITE_OK) return B_IO_ERROR;
  *mark = (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
  return B_OK;
}

int BtrStoreCount(BtrStoreFile *f, uint32_t *count) { return ScalarOf(f, ST_COUNT, count); }
int BtrStoreMaxId(BtrStoreFile *f, uint32_t *id) { return ScalarOf(f, ST_MAXID, id); }

static void DetachClosing(void)
{
  StoreState *g = &Store();
  std::vector<BtrStoreFile *> closing;
  for (BtrStoreFile *f : g->attached)
    if (f->closing) closing.push_back(f);
  for (BtrStoreFile *f : closing) Detach(f);
}

int BtrStoreBegin(void)
{
  StoreState *g = &Store();
  ReleaseReads();
  if (!g->db) {
    /* Nothing open yet: the transaction begins with the first file. */
    g->inTransaction = 2;
    return B_OK;
  }
  int status = Exec("BEGIN IMMEDIATE");
  if (status == B_OK) g->inTransaction = 1;
  else if (!sqlite3_get_autocommit(g->db)) Exec("ROLLBACK");
  return status;
}

int BtrStoreCommit(void)
{
  StoreState *g = &Store();
  int status = B_OK;
  if (g->db && !sqlite3_get_autocommit(g->db)) {
    status = Exec("COMMIT");
    if (status && !sqlite3_get_autocommit(g->db)) Exec("ROLLBACK");
  }
  g->inTransaction = 0;
  DetachClosing();
  return status;
}

int BtrStoreRollback(void)
{
  StoreState *g = &Store();
  int status = B_OK;
  if (g->db && !sqlite3_get_autocommit(g->db)) status = Exec("ROLLBACK");
  g->inTransaction = 0;
  DetachClosing();
  return status;
}

int BtrStoreInTransaction(void) { return Store().inTransaction != 0; }

void BtrStoreSetBusyTimeout(int milliseconds) { Store().busyTimeoutMs = milliseconds; }

/* Rolls back, detaches every file and closes the connection. */
static void Shutdown(void)
{
  StoreState *g = &Store();
  if (!g->db) return;
  if (!sqlite3_get_autocommit(g->db)) Exec("ROLLBACK");
  g->inTransaction = 0;
  g->readOpen = 0;
  while (!g->attached.empty()) Detach(g->attached.back());
  sqlite3_close(g->db);
  g->db = nullptr;
  g->mainPath.clear();
}

void BtrStoreReset(void)
{
  Shutdown();
  Store().inTransaction = 0;
  Store().readHolders = 0;
  Store().busyTimeoutMs = BTR_STORE_BUSY_MS;
}
