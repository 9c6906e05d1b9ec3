/*
 * Keeps one database handle with a count of open Begin calls and two failure marks, and maps
 * nested calls onto one real transaction plus numbered savepoints. Begin raises the count, and
 * Commit, CommitWhatLanded or Rollback lowers it, so each Begin needs exactly one of them. A
 * failure inside sets a mark that the outermost Commit turns into a rollback. The count is also
 * compared with the library's autocommit state, to notice a transaction that the library ended by
 * itself.
 */
#include "engine/core/sqlite/Connection.h"

#include <sqlite3.h>

#include <cstring>

#include "engine/core/debug/Log.h"

namespace SQLite {

namespace {

// Takes the depth before Begin raises it and after an end has lowered it, so both sides agree: the
// second Begin sees depth 1 and opens quelmar_level_1, and its end lowers 2 to 1 and names the
// same savepoint.
std::string SavepointName(int level) {
    return "quelmar_level_" + std::to_string(level);
}

}  // namespace

Connection::~Connection() {
    Close();
}

int Connection::Open(const char* path) {
    if (path == nullptr) return 0;
    Close();
    if (sqlite3_open_v2(path, &m_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
        return 1;
    Debug::Log("%s", sqlite3_errmsg(m_handle));
    return 0;
}

int Connection::OpenExisting(const char* path, bool readOnly) {
    if (path == nullptr) return 0;
    Close();
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(path, &m_handle, flags, nullptr) == SQLITE_OK) return 1;
    Debug::Log("%s", sqlite3_errmsg(m_handle));
    // The library hands back a handle even on failure; keep none, so that nothing is used half-open.
    sqlite3_close(m_handle);
    m_handle = nullptr;
    return 0;
}

int Connection::OpenFromImage(const unsigned char* bytes, size_t size) {
    Close();
    if (sqlite3_open_v2(":memory:", &m_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Debug::Log("%s", sqlite3_errmsg(m_handle));
        Close();
        return 0;
    }
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(size));
    if (copy == nullptr && size > 0) {
        Close();
        return 0;
    }
    if (size > 0) std::memcpy(copy, bytes, size);
    // With the free-on-close flag the library owns the copy from here on and frees it even when
    // this call fails, so no path below does. That is also why the copy comes from
    // sqlite3_malloc64.
    const int code = sqlite3_deserialize(m_handle, "main", copy, static_cast<sqlite3_int64>(size),
                                         static_cast<sqlite3_int64>(size),
                                         SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    // A file that is no database only shows at the first read.
    if (code != SQLITE_OK || sqlite3_exec(m_handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                                          nullptr) != SQLITE_OK) {
        Debug::Log("%s", sqlite3_errmsg(m_handle));
        Close();
        return 0;
    }
    return 1;
}

bool Connection::CopyFrom(Connection& source) {
    if (m_handle == nullptr || source.m_handle == nullptr) return false;
    sqlite3_backup* backup = sqlite3_backup_init(m_handle, "main", source.m_handle, "main");
    if (backup == nullptr) return false;
    const int step = sqlite3_backup_step(backup, -1);
    // Finishing comes before the error check: it releases the backup and leaves any error of it on
    // the destination handle.
    sqlite3_backup_finish(backup);
    return step == SQLITE_DONE && sqlite3_errcode(m_handle) == SQLITE_OK;
}

void Connection::Close() {
    m_depth = 0;
    m_failed = false;
    m_beginFailed = false;
    if (m_handle == nullptr) return;
    // sqlite3_close refuses while statements are still open, so they are finalized first and the
    // close is repeated.
    if (sqlite3_close(m_handle) == SQLITE_BUSY) {
        FinalizeAll();
        sqlite3_close(m_handle);
    }
    m_handle = nullptr;
}

void Connection::FinalizeAll() {
    if (m_handle == nullptr) return;
    // Null asks for the first statement left; finalizing takes it off the list, so the loop runs
    // out.
    while (sqlite3_stmt* statement = sqlite3_next_stmt(m_handle, nullptr)) {
        if (sqlite3_finalize(statement) != SQLITE_OK) Debug::Log("sqlite3 statement finalize error");
    }
}

void Connection::MarkFailed() {
    if (m_depth > 0) m_failed = true;
}

bool Connection::ExecuteLevel(const std::string& sql) {
    const int code = sqlite3_exec(m_handle, sql.c_str(), nullptr, nullptr, nullptr);
    NoteResult(code);
    return code == SQLITE_OK;
}

void Connection::NoteResult(int code) {
    // The low byte is the primary code: the extended code 266 (0x10A) becomes 10, SQLITE_IOERR,
    // and so matches as well.
    switch (code & 0xFF) {
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_NOTADB:
            if (m_fileFailure) m_fileFailure();
            break;
        default:
            break;
    }
}

bool Connection::TransactionLost() const {
    // Autocommit is on when the library has no transaction open, which contradicts a depth above
    // 0.
    return m_handle != nullptr && m_depth > 0 && (m_beginFailed || sqlite3_get_autocommit(m_handle) != 0);
}

bool Connection::RefuseWhenLost() {
    if (!TransactionLost()) return false;
    m_failed = true;
    return true;
}

void Connection::Begin() {
    if (m_handle == nullptr) return;
    if (m_depth == 0) {
        m_failed = false;
        // Without a transaction of ours every later statement would land on its own at once.
        m_beginFailed = !ExecuteLevel("BEGIN;");
        if (m_beginFailed) {
            Debug::Log("%s", sqlite3_errmsg(m_handle));
            m_failed = true;
        }
    } else if (TransactionLost()) {
        // The library already ended the transaction after a hard failure: nothing left to nest in.
        m_failed = true;
    } else {
        if (!ExecuteLevel("SAVEPOINT " + SavepointName(m_depth) + ";")) m_failed = true;
    }
    // Counted even when the BEGIN or the savepoint failed, so that the caller's matching end still
    // pairs up.
    ++m_depth;
}

int Connection::Commit() {
    return EndLevel(false);
}

int Connection::CommitWhatLanded() {
    return EndLevel(true);
}

int Connection::EndLevel(bool keepFailedSteps) {
    if (m_handle == nullptr) return 0;
    if (m_depth <= 1) {
        const bool outer = m_depth == 1;
        // The marks are copied and cleared before any statement runs, so the next Begin starts
        // afresh whichever return is taken.
        m_depth = 0;
        const bool failed = outer && m_failed && !keepFailedSteps;
        const bool begun = outer && !m_beginFailed;
        m_failed = false;
        m_beginFailed = false;
        // Nothing of ours to end: the library rolled it back, or it never began (and a transaction
        // open on the handle then is somebody else's).
        if (!begun || sqlite3_get_autocommit(m_handle)) return 0;
        if (failed) {
            ExecuteLevel("ROLLBACK;");
            return 0;
        }
        if (ExecuteLevel("COMMIT;")) return 1;
        // A COMMIT can fail, on a busy database for instance, and leave the transaction open;
        // ending it here lets the next BEGIN work.
        ExecuteLevel("ROLLBACK;");
        return 0;
    }
    --m_depth;
    if (TransactionLost()) {
        m_failed = true;
        return 0;
    }
    if (ExecuteLevel("RELEASE " + SavepointName(m_depth) + ";")) return 1;
    m_failed = true;
    return 0;
}

int Connection::Rollback() {
    if (m_handle == nullptr) return 0;
    if (m_depth <= 1) {
        const bool begun = m_depth == 1 && !m_beginFailed;
        m_depth = 0;
        m_failed = false;
        m_beginFailed = false;
        if (!begun || sqlite3_get_autocommit(m_handle)) return 0;
        return ExecuteLevel("ROLLBACK;") ? 1 : 0;
    }
    --m_depth;
    // Even a successful nested undo fails the whole: the outermost Commit will roll back, while
    // CommitWhatLanded ignores the mark.
    m_failed = true;
    if (TransactionLost()) return 0;
    const std::string name = SavepointName(m_depth);
    // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; RELEASE takes it off.
    return ExecuteLevel("ROLLBACK TO " + name + "; RELEASE " + name + ";") ? 1 : 0;
}

bool Connection::InTransaction(const std::function<bool()>& write) {
    if (m_handle == nullptr) return false;
    Begin();
    if (write()) return Commit() == 1;
    Rollback();
    return false;
}

bool Connection::Execute(const char* sql) {
    if (m_handle == nullptr || sql == nullptr) return false;
    if (RefuseWhenLost()) return false;
    if (ExecuteLevel(sql)) return true;
    MarkFailed();
    return false;
}

std::string Connection::ErrorMessage() const {
    return m_handle == nullptr ? std::string() : std::string(sqlite3_errmsg(m_handle));
}

}  // namespace SQLite
