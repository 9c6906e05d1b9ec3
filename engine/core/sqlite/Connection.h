#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct sqlite3;

namespace SQLite {

// One SQLite database connection. Writers bracket their statements with Begin and Commit/Rollback;
// when a transaction is already open (a whole slot save wraps its tables' writes), Begin opens a
// savepoint instead, so every writer keeps its own all-or-nothing step while the outer caller still
// decides whether anything lands. A failure inside a nested step marks the outer transaction failed.
class Connection {
public:
    Connection() = default;
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens `path` (UTF-8) for reading and writing, creating it when missing. 0 for a null path.
    int Open(const char* path);
    // Opens an existing file only: read-only, or read-write without creating it.
    int OpenExisting(const char* path, bool readOnly);
    // Opens an in-memory database holding a copy of a whole database file's bytes, read-only.
    int OpenFromImage(const unsigned char* bytes, size_t size);
    // Copies the whole of `source` into this connection with the library's online backup. True when
    // the copy finished.
    bool CopyFrom(Connection& source);
    // Closes the handle, finalizing statements left open; nothing when closed.
    void Close();
    // Finalizes every statement still open on the connection.
    void FinalizeAll();

    bool IsOpen() const { return m_handle != nullptr; }
    sqlite3* Handle() const { return m_handle; }

    // "BEGIN;" at the outermost level, a savepoint inside an open transaction.
    void Begin();
    // Ends the innermost level: "COMMIT;" or a savepoint release. 1 on success, 0 on failure or closed.
    // An outermost commit after a failed nested step rolls back instead and gives 0.
    int Commit();
    // For writers whose rows must land even when one of them failed: at the outermost level it
    // commits whatever succeeded, ignoring the failed mark; a nested level ends as with Commit.
    int CommitWhatLanded();
    // Undoes the innermost level. 1 on success, 0 on failure or when closed.
    int Rollback();
    // How many Begin calls are still open.
    int TransactionDepth() const { return m_depth; }
    // True once a nested step of the open transaction failed (it rolled back or could not run).
    bool TransactionFailed() const { return m_failed; }
    // Writers and statements report a failure of their own so that an enclosing transaction fails too.
    void MarkFailed();
    // True while a transaction is recorded open but the library holds none: its "BEGIN;" failed, or a
    // hard failure (disk full, I/O error, out of memory) rolled the whole of it back. Statements are
    // then refused until the outermost Commit or Rollback, since each would land on its own at once.
    bool TransactionLost() const;
    // Marks the transaction failed and gives true when it is lost: the statement must not run.
    bool RefuseWhenLost();

    // The writers' idiom: Begin, run `write`, then Commit when it returned true and Rollback when it
    // did not. True when the rows landed (at this level).
    bool InTransaction(const std::function<bool()>& write);

    // Runs a statement of fixed text (no parameters). True on success; skipped (false) when closed.
    bool Execute(const char* sql);

    // The library's message for the last failure on this connection.
    std::string ErrorMessage() const;

    // Called at each failure whose cause is the file itself rather than the statement: it cannot be
    // written (read-only file or folder, full disk), read (I/O error) or understood (damaged). A
    // missing table or a broken constraint calls nothing. The handler stays through Close and Open.
    void SetFileFailureHandler(std::function<void()> handler) { m_fileFailure = std::move(handler); }
    // Passes a result code of the library through that check; statements report theirs here.
    void NoteResult(int code);

private:
    bool ExecuteLevel(const std::string& sql);
    int EndLevel(bool keepFailedSteps);

    std::function<void()> m_fileFailure;
    sqlite3* m_handle = nullptr;
    int m_depth = 0;
    bool m_failed = false;
    bool m_beginFailed = false;
};

}  // namespace SQLite
