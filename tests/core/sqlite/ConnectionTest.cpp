/*
 * Runs the connection wrapper and its prepared statements against real SQLite databases, in memory
 * where possible and in a temporary folder where a file matters. The first cases cover text,
 * opening and closing; the later ones follow transactions through Begin, InTransaction, Commit and
 * CommitWhatLanded. Those calls share a nesting depth plus a failed and a lost state, which the
 * tests compare with the rows left in the table and with SQLite's own autocommit flag. Both states
 * last until the outermost level ends, so the order of calls inside each test matters.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/TempDir.h"

namespace {

using SQLite::Connection;
using SQLite::Prepare;
using TestSupport::ExecuteScript;
using TestSupport::QueryInt;

// One text to store, with the label that names the test. The label is separate because test names
// may hold only ASCII letters, digits and underscores, which most of these texts would break.
struct TextCase {
    const char* label;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.label;
}

class TextRoundTrip : public ::testing::TestWithParam<TextCase> {};

// Writes the text through a bound parameter and reads it back through a second statement, so
// binding and column reading are checked together. Parameters count from 1 and columns from 0.
TEST_P(TextRoundTrip, BoundTextReadsBackIdentical) {
    Connection connection;
    ASSERT_EQ(connection.Open(":memory:"), 1);
    ExecuteScript(connection, "CREATE TABLE t (v TEXT);");
    auto insert = Prepare("INSERT INTO t (v) VALUES (?)", connection);
    ASSERT_TRUE(insert);
    ASSERT_EQ(insert->BindText(1, GetParam().text), 1);
    ASSERT_TRUE(insert->Execute());

    auto select = Prepare("SELECT v FROM t", connection);
    ASSERT_TRUE(select && select->Step());
    // Filled beforehand so that the Empty case proves the getter cleared the string; starting
    // empty, it would pass even if nothing had been written.
    std::string back = "unchanged";
    EXPECT_EQ(select->GetColumnText(0, back), 1);
    EXPECT_EQ(back, GetParam().text);
}

// "ソ" and "表" end in the byte '\', "～" and "①" differ between code page 932 and plain Shift-JIS.
INSTANTIATE_TEST_SUITE_P(Cp932, TextRoundTrip,
                         ::testing::Values(TextCase{"Ascii", "scenario01"}, TextCase{"WaveDash", "～"},
                                           TextCase{"CircledOne", "①"}, TextCase{"IbmExtension", "髙"},
                                           TextCase{"TrailBackslash", "ソ表"},
                                           TextCase{"Mixed", "a～①髙ソ\\b"}, TextCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

// An SQL NULL is a successful read: the getter returns 1 and replaces the old content with an
// empty string.
TEST(Connection, NullColumnReadsAsEmptyText) {
    Connection connection;
    ASSERT_EQ(connection.Open(":memory:"), 1);
    auto select = Prepare("SELECT NULL", connection);
    ASSERT_TRUE(select && select->Step());
    std::string text = "left over";
    EXPECT_EQ(select->GetColumnText(0, text), 1);
    EXPECT_EQ(text, "");
}

TEST(Connection, ClosedConnectionPreparesNothing) {
    Connection connection;
    EXPECT_EQ(SQLite::PreparedStatement::Create("SELECT 1", connection), nullptr);
    // A refused Open leaves the object usable, as the successful Open on the same connection
    // further down shows.
    EXPECT_EQ(connection.Open(nullptr), 0);
    EXPECT_EQ(connection.Commit(), 0);
    EXPECT_EQ(connection.Rollback(), 0);
    EXPECT_FALSE(connection.Execute("SELECT 1"));
    ASSERT_EQ(connection.Open(":memory:"), 1);
    EXPECT_EQ(SQLite::PreparedStatement::Create(nullptr, connection), nullptr);
    // Here the connection is open, so the null result comes from the syntax error alone.
    EXPECT_EQ(SQLite::PreparedStatement::Create("SELECT FROM nowhere", connection), nullptr);
}

TEST(Connection, OpenExistingNeverCreatesTheFile) {
    TestSupport::TempDir dir;
    const std::string path = (dir.Path() / "missing.qmed").string();
    // Set up before both attempts so that the last check sees what they log.
    TestSupport::LogCapture log;
    Connection readOnly;
    EXPECT_EQ(readOnly.OpenExisting(path.c_str(), true), 0);
    EXPECT_FALSE(readOnly.IsOpen());
    Connection readWrite;
    EXPECT_EQ(readWrite.OpenExisting(path.c_str(), false), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(log.Lines().empty());
}

TEST(Connection, ReadOnlyConnectionRefusesWrites) {
    TestSupport::TempDir dir;
    const std::string path = (dir.Path() / "game.qmed").string();
    {
        // The inner block ends the writer's lifetime before the reader opens the same file.
        Connection writer;
        ASSERT_EQ(writer.Open(path.c_str()), 1);
        ExecuteScript(writer, "CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1);");
    }
    Connection reader;
    ASSERT_EQ(reader.OpenExisting(path.c_str(), true), 1);
    EXPECT_FALSE(reader.Execute("INSERT INTO t VALUES (2)"));
    // The count is still 1, so the refused insert left no row, and reading works on the same
    // connection.
    EXPECT_EQ(QueryInt(reader, "SELECT count(*) FROM t"), 1);
}

TEST(Connection, CloseFinalizesStatementsLeftOpen) {
    Connection connection;
    ASSERT_EQ(connection.Open(":memory:"), 1);
    // A statement the caller forgot: closing must still release the handle.
    sqlite3_stmt* forgotten = nullptr;
    // Prepared through the raw handle, so no PreparedStatement owns it. Plain sqlite3_close
    // answers SQLITE_BUSY while such a statement is unfinalized.
    ASSERT_EQ(sqlite3_prepare_v2(connection.Handle(), "SELECT 1", -1, &forgotten, nullptr), SQLITE_OK);
    connection.Close();
    EXPECT_FALSE(connection.IsOpen());
}

// A batch whose second row breaks a constraint: the writers' idiom leaves the table as it was.
TEST(Connection, FailingRowRollsTheWholeTableBack) {
    Connection connection;
    ASSERT_EQ(connection.Open(":memory:"), 1);
    ExecuteScript(connection, "CREATE TABLE t (v INTEGER UNIQUE); INSERT INTO t VALUES (7);");
    auto insert = Prepare("INSERT INTO t (v) VALUES (?)", connection);
    ASSERT_TRUE(insert);
    // With 7 already stored, 1 goes in, 7 breaks the UNIQUE rule and the callback returns false
    // before 3 is tried. InTransaction then takes the 1 back as well, which leaves the single
    // original row.
    const bool landed = connection.InTransaction([&] {
        for (int value : {1, 7, 3}) {
            // SQLite refuses to bind to a statement that has been stepped and not reset, so Reset
            // comes before each new value.
            insert->Reset();
            if (!insert->BindInt(1, value) || !insert->Execute()) return false;
        }
        return true;
    });
    EXPECT_FALSE(landed);
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t"), 1);
    EXPECT_EQ(connection.TransactionDepth(), 0);
}

TEST(Connection, NestedWritersBecomeSavepointsOfTheOuterTransaction) {
    Connection connection;
    ASSERT_EQ(connection.Open(":memory:"), 1);
    ExecuteScript(connection, "CREATE TABLE t (v INTEGER UNIQUE);");

    // Both inner writers succeed: everything lands with the outer commit, nothing before it.
    connection.Begin();
    EXPECT_TRUE(connection.InTransaction([&] { return connection.Execute("INSERT INTO t VALUES (1)"); }));
    EXPECT_TRUE(connection.InTransaction([&] { return connection.Execute("INSERT INTO t VALUES (2)"); }));
    EXPECT_EQ(connection.TransactionDepth(), 1);
    // Zero from sqlite3_get_autocommit means a transaction is still open: the inner levels ended
    // without committing the outer one.
    EXPECT_FALSE(sqlite3_get_autocommit(connection.Handle()));
    EXPECT_EQ(connection.Commit(), 1);
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t"), 2);

    // The second inner writer fails: its own rows go back at once, and the outer commit undoes the
    // first writer's rows too.
    connection.Begin();
    EXPECT_TRUE(connection.InTransaction([&] { return connection.Execute("INSERT INTO t VALUES (3)"); }));
    // 4 is inserted first, then 1 collides with the row committed above, so the savepoint has
    // something to undo.
    EXPECT_FALSE(connection.InTransaction([&] {
        return connection.Execute("INSERT INTO t VALUES (4)") &&
               connection.Execute("INSERT INTO t VALUES (1)");
    }));
    // Asked before the outer Commit, to show that the inner level undid its row by itself.
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t WHERE v = 4"), 0);
    EXPECT_TRUE(connection.TransactionFailed());
    // Commit returns 0 and rolls back because an inner level failed, so row 3 goes too although
    // its own writer succeeded.
    EXPECT_EQ(connection.Commit(), 0);
    EXPECT_EQ(TestSupport::QueryText(connection, "SELECT group_concat(v) FROM (SELECT v FROM t ORDER BY v)"),
              "1,2");
    EXPECT_FALSE(connection.TransactionFailed());
}

TEST(Connection, StatementThatCannotBePreparedFailsTheOuterTransaction) {
    Connection connection;
    ASSERT_EQ(connection.Open(":memory:"), 1);
    ExecuteScript(connection, "CREATE TABLE t (v INTEGER);");
    connection.Begin();
    EXPECT_TRUE(connection.Execute("INSERT INTO t VALUES (1)"));
    // No statement runs here; failing to prepare one is enough to mark the transaction, and the
    // good row 1 is lost with it.
    EXPECT_FALSE(Prepare("INSERT INTO missing VALUES (1)", connection));
    EXPECT_EQ(connection.Commit(), 0);
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t"), 0);
    // Outside a transaction a failed prepare marks nothing.
    EXPECT_FALSE(Prepare("INSERT INTO missing VALUES (1)", connection));
    EXPECT_FALSE(connection.TransactionFailed());
}

TEST(Connection, AlwaysCommittingWriterKeepsWhatSucceeded) {
    Connection connection;
    ASSERT_EQ(connection.Open(":memory:"), 1);
    ExecuteScript(connection, "CREATE TABLE t (v INTEGER UNIQUE);");
    auto insert = Prepare("INSERT INTO t (v) VALUES (?)", connection);
    connection.Begin();
    // The second 1 breaks the UNIQUE rule, and the result of StepDone is ignored. That failure
    // does not mark the transaction, so Commit returns 1 and keeps 1 and 2.
    for (int value : {1, 1, 2}) {
        insert->Reset();
        insert->BindInt(1, value);
        insert->StepDone();
    }
    EXPECT_EQ(connection.Commit(), 1);
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t"), 2);
}

struct LossCase {
    const char* label;
    const char* setup;  // makes the second insert end the whole transaction inside the library
};

void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.label;
}

class LostTransaction : public ::testing::TestWithParam<LossCase> {};

TEST_P(LostTransaction, LaterStatementsAreRefusedUntilTheOutermostLevelEnds) {
    Connection connection;
    TestSupport::TempDir folder;
    ASSERT_EQ(connection.Open((folder.Path() / "lost.db").string().c_str()), 1);
    ExecuteScript(connection, "CREATE TABLE t (v); INSERT INTO t VALUES (1), (2);");
    // Runs after the table is filled, so the two small rows are not affected by the page limit or
    // the trigger.
    ExecuteScript(connection, GetParam().setup);
    auto wipe = Prepare("DELETE FROM t", connection);  // prepared before, run after the loss
    ASSERT_TRUE(wipe);

    connection.Begin();
    // The delete of row 1 succeeds, then the 300000-byte blob makes SQLite roll back the whole
    // transaction, which brings row 1 back.
    EXPECT_FALSE(connection.InTransaction([&] {
        return connection.Execute("DELETE FROM t WHERE v = 1") &&
               connection.Execute("INSERT INTO t VALUES (randomblob(300000))");
    }));
    // Precondition for the rest: a non-zero autocommit flag shows that SQLite has already ended
    // the transaction, while the connection still counts depth 1 and expects the caller's Commit.
    ASSERT_TRUE(sqlite3_get_autocommit(connection.Handle())) << "the library kept the transaction";
    EXPECT_TRUE(connection.TransactionLost());
    EXPECT_EQ(connection.TransactionDepth(), 1);
    // Each of these would land on its own at once if it ran.
    EXPECT_FALSE(wipe->Execute());
    EXPECT_FALSE(connection.Execute("DELETE FROM t WHERE v = 2"));
    EXPECT_FALSE(Prepare("DELETE FROM t", connection));
    EXPECT_FALSE(connection.InTransaction([&] { return connection.Execute("DELETE FROM t"); }));
    EXPECT_TRUE(connection.TransactionFailed());
    EXPECT_EQ(connection.Commit(), 0);
    // Both rows remain: 1 was restored by the library's rollback, and 2 was never deleted because
    // each later statement was refused.
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t"), 2);

    // Once the outermost level ended, the connection works again.
    EXPECT_FALSE(connection.TransactionLost());
    EXPECT_FALSE(connection.TransactionFailed());
    EXPECT_TRUE(connection.Execute("DELETE FROM t WHERE v = 2"));
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, LostTransaction,
    ::testing::Values(LossCase{"DiskFull", "PRAGMA max_page_count = 1;"},
                      LossCase{"RolledBackByTrigger",
                               "CREATE TRIGGER stop BEFORE INSERT ON t WHEN length(new.v) > 1000 "
                               "BEGIN SELECT RAISE(ROLLBACK, 'no'); END;"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Connection, OutermostBeginThatFailsRefusesStatements) {
    Connection connection;
    ASSERT_EQ(connection.Open(":memory:"), 1);
    ExecuteScript(connection, "CREATE TABLE t (v);");
    // A transaction opened on the handle behind the connection's back makes "BEGIN;" fail.
    ExecuteScript(connection, "BEGIN; INSERT INTO t VALUES (1);");
    TestSupport::LogCapture log;
    connection.Begin();
    // This is SQLite's own message for a BEGIN inside an open transaction.
    EXPECT_TRUE(log.Contains("cannot start a transaction within a transaction"));
    EXPECT_TRUE(connection.TransactionLost());
    EXPECT_FALSE(connection.Execute("INSERT INTO t VALUES (2)"));
    EXPECT_EQ(connection.Commit(), 0);
    // The other transaction is neither committed nor rolled back by ours.
    EXPECT_FALSE(sqlite3_get_autocommit(connection.Handle()));
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t WHERE v = 1"), 1);
    // Together with the check above, a total of 1 shows that the insert of 2 was refused.
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t"), 1);
    ExecuteScript(connection, "ROLLBACK;");
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t"), 0);
}

TEST(Connection, CommitWhatLandedIgnoresFailedStepsOnlyAtTheOutermostLevel) {
    Connection connection;
    ASSERT_EQ(connection.Open(":memory:"), 1);
    ExecuteScript(connection, "CREATE TABLE t (v INTEGER UNIQUE);");
    connection.Begin();
    EXPECT_TRUE(connection.Execute("INSERT INTO t VALUES (1)"));
    EXPECT_FALSE(connection.Execute("INSERT INTO t VALUES (1)"));
    EXPECT_TRUE(connection.Execute("INSERT INTO t VALUES (2)"));
    EXPECT_TRUE(connection.TransactionFailed());
    // Unlike Commit, this keeps 1 and 2 although the duplicate 1 marked the transaction as failed.
    EXPECT_EQ(connection.CommitWhatLanded(), 1);
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t"), 2);
    EXPECT_FALSE(connection.TransactionFailed());

    // Nested, the failure still fails the enclosing transaction.
    connection.Begin();
    EXPECT_TRUE(connection.Execute("INSERT INTO t VALUES (3)"));
    connection.Begin();
    EXPECT_FALSE(connection.Execute("INSERT INTO t VALUES (1)"));
    EXPECT_TRUE(connection.Execute("INSERT INTO t VALUES (4)"));
    // The nested call reports success for its own level but leaves the failed mark, so the outer
    // Commit rolls back both 3 and 4.
    EXPECT_EQ(connection.CommitWhatLanded(), 1);
    EXPECT_TRUE(connection.TransactionFailed());
    EXPECT_EQ(connection.Commit(), 0);
    EXPECT_EQ(QueryInt(connection, "SELECT count(*) FROM t"), 2);
}

}  // namespace
