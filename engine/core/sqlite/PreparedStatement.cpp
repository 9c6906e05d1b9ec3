/*
 * Wraps one library statement through its cycle of prepare, bind, step, read columns and reset.
 * Stepping goes through StepCode, which first asks the connection whether its transaction is lost
 * and afterwards reports the result to its file-failure check. Failures to prepare, bind or
 * Execute also mark the connection's open transaction failed. The connection is held by plain
 * pointer, so it must outlive the statement.
 */
#include "engine/core/sqlite/PreparedStatement.h"

#include <sqlite3.h>

#include "engine/core/sqlite/Connection.h"
#include "engine/platform/TextCodec.h"

namespace SQLite {

PreparedStatement* PreparedStatement::Create(const char* sql, Connection& connection) {
    if (!connection.IsOpen() || sql == nullptr || connection.RefuseWhenLost()) return nullptr;
    sqlite3_stmt* handle = nullptr;
    const int code = sqlite3_prepare_v2(connection.Handle(), sql, -1, &handle, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(handle);
        connection.NoteResult(code);
        // A write that cannot even be prepared inside a slot save must not let the save land half-done.
        connection.MarkFailed();
        return nullptr;
    }
    return new PreparedStatement(handle, connection);
}

PreparedStatement::~PreparedStatement() {
    // Delete statements before closing their connection: Close finalizes leftovers itself and
    // cannot clear this pointer.
    if (m_handle != nullptr) sqlite3_finalize(m_handle);
}

bool PreparedStatement::Step() {
    return StepCode() == SQLITE_ROW;
}

int PreparedStatement::StepCode() {
    if (m_handle == nullptr) return SQLITE_MISUSE;
    // The refusal borrows the library's abort code without stepping, so callers see an ordinary
    // failure, and the transaction is marked failed.
    if (m_connection->RefuseWhenLost()) return SQLITE_ABORT;
    const int code = sqlite3_step(m_handle);
    m_connection->NoteResult(code);
    return code;
}

bool PreparedStatement::Execute() {
    const int code = StepCode();
    // A ready row counts as failure here too, so a query that returns rows belongs to Step.
    if (code == SQLITE_DONE) return true;
    m_connection->MarkFailed();
    return false;
}

bool PreparedStatement::StepDone() {
    return StepCode() == SQLITE_DONE;
}

void PreparedStatement::Reset() {
    if (m_handle != nullptr) sqlite3_reset(m_handle);
}

int PreparedStatement::BindText(int index, const std::string& text) {
    if (m_handle == nullptr) return 0;
    const std::u16string wide = Platform::TextCodec::Cp932ToUtf16(text);
    const int bytes = static_cast<int>(wide.size() * sizeof(char16_t));
    // The length is in bytes, not characters: three UTF-16 units give 6. SQLITE_TRANSIENT makes
    // the library copy the text, since `wide` is gone when this method returns.
    if (sqlite3_bind_text16(m_handle, index, wide.data(), bytes, SQLITE_TRANSIENT) == SQLITE_OK) return 1;
    m_connection->MarkFailed();
    return 0;
}

int PreparedStatement::BindInt(int index, int32_t value) {
    if (m_handle == nullptr) return 0;
    if (sqlite3_bind_int(m_handle, index, value) == SQLITE_OK) return 1;
    m_connection->MarkFailed();
    return 0;
}

int PreparedStatement::BindDouble(int index, double value) {
    if (m_handle == nullptr) return 0;
    if (sqlite3_bind_double(m_handle, index, value) == SQLITE_OK) return 1;
    m_connection->MarkFailed();
    return 0;
}

int PreparedStatement::BindInt64(int index, int64_t value) {
    if (m_handle == nullptr) return 0;
    if (sqlite3_bind_int64(m_handle, index, value) == SQLITE_OK) return 1;
    m_connection->MarkFailed();
    return 0;
}

int PreparedStatement::GetColumnText(int column, std::string& text) {
    if (m_handle == nullptr) return 0;
    const void* wide = sqlite3_column_text16(m_handle, column);
    if (wide == nullptr) {
        // A NULL column reads as empty text and still gives 1; only IsColumnNull tells the two
        // apart.
        text.clear();
        return 1;
    }
    // Asked after sqlite3_column_text16, because that call may convert the value and the size must
    // be that of the UTF-16 form; 6 bytes then make 3 units.
    const int bytes = sqlite3_column_bytes16(m_handle, column);
    text = Platform::TextCodec::Utf16ToCp932(std::u16string_view(
        static_cast<const char16_t*>(wide), static_cast<size_t>(bytes) / sizeof(char16_t)));
    return 1;
}

void PreparedStatement::GetColumnInt(int column, int32_t& value) {
    if (m_handle != nullptr) value = sqlite3_column_int(m_handle, column);
}

int32_t PreparedStatement::GetColumnInt(int column) {
    return m_handle == nullptr ? 0 : sqlite3_column_int(m_handle, column);
}

int64_t PreparedStatement::GetColumnInt64(int column) {
    return m_handle == nullptr ? 0 : sqlite3_column_int64(m_handle, column);
}

double PreparedStatement::GetColumnDouble(int column) {
    return m_handle == nullptr ? 0.0 : sqlite3_column_double(m_handle, column);
}

bool PreparedStatement::IsColumnNull(int column) {
    // Ask this before reading the column as another type, since the library leaves the type
    // undefined after a conversion. Without a handle the column counts as NULL, in line with the
    // zeros of the getters.
    return m_handle == nullptr || sqlite3_column_type(m_handle, column) == SQLITE_NULL;
}

}  // namespace SQLite
