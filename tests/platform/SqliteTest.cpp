/* SQLite is compiled into the program: a database is created, written, closed
 * and read again under Wine. */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "tests/support/TestSupport.h"

// One connection commits two rows to a database file and closes it; a second, opened read-only,
// must then find them in key order, so the values come from the file and not from the first
// connection's memory.
TEST(Sqlite, CreateWriteRead)
{
  std::string path = FreshDataDir("sqlite") + "smoke.db";
  sqlite3 *db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
  char *err = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(db,
    "CREATE TABLE t(k INTEGER PRIMARY KEY, v BLOB);"
    "BEGIN; INSERT INTO t VALUES(1, x'00E9FF'); INSERT INTO t VALUES(2, 'deux'); COMMIT;",
    nullptr, nullptr, &err)) << (err ? err : "");
  sqlite3_close(db);

  ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
  sqlite3_stmt *st = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "SELECT v FROM t ORDER BY k", -1, &st, nullptr));
  ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
  // The length is asserted first: the blob begins with a zero byte, where a string comparison
  // would stop, and memcmp below reads exactly 3 bytes.
  ASSERT_EQ(3, sqlite3_column_bytes(st, 0));
  EXPECT_EQ(0, memcmp("\x00\xE9\xFF", sqlite3_column_blob(st, 0), 3));
  ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
  EXPECT_STREQ("deux", (const char *)sqlite3_column_text(st, 0));
  EXPECT_EQ(SQLITE_DONE, sqlite3_step(st));
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_STREQ("3.53.2", sqlite3_libversion());
}
