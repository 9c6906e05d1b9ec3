#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3_stmt;

namespace SQLite {

class Connection;

// One prepared statement; finalized when deleted. Parameters are bound 1-based and columns read
// 0-based; text crosses the boundary as UTF-16 converted from and to the in-memory code page.
class PreparedStatement {
public:
    // Null when the connection is closed, the text is null or preparing fails (the caller logs).
    static PreparedStatement* Create(const char* sql, Connection& connection);

    virtual ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Steps once; true only when a result row is ready.
    bool Step();
    // Steps once and returns the library's result code (done, row or an error).
    int StepCode();
    // Steps a statement that returns no rows; true when it finished. A failure also marks an
    // enclosing transaction of the connection failed.
    bool Execute();
    // Steps once; true when the statement finished, without failing an enclosing transaction.
    bool StepDone();
    // Makes the statement ready for the next row of a batch (bindings stay).
    void Reset();

    int BindText(int index, const std::string& text);
    int BindInt(int index, int32_t value);
    int BindInt64(int index, int64_t value);
    int BindDouble(int index, double value);

    int GetColumnText(int column, std::string& text);
    // A column as a signed 32-bit value; the value is left alone when the statement is finalized.
    void GetColumnInt(int column, int32_t& value);
    int32_t GetColumnInt(int column);
    int64_t GetColumnInt64(int column);
    double GetColumnDouble(int column);
    bool IsColumnNull(int column);

    sqlite3_stmt* Handle() const { return m_handle; }

private:
    PreparedStatement(sqlite3_stmt* handle, Connection& connection)
        : m_handle(handle), m_connection(&connection) {}

    sqlite3_stmt* m_handle = nullptr;
    Connection* m_connection = nullptr;
};

// A prepared statement owned by its scope; null when it could not be prepared.
using StatementPtr = std::unique_ptr<PreparedStatement>;

inline StatementPtr Prepare(const char* sql, Connection& connection) {
    return StatementPtr(PreparedStatement::Create(sql, connection));
}

}  // namespace SQLite
