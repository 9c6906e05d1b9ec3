/*
 * Reads schema scripts from the source tree, runs them on SQLite connections and fetches single
 * values for checks. OpenWithSchema joins the first two steps, while the query helpers work on any
 * open connection.
 */
#include "tests/support/SchemaDataBase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/TempDir.h"

namespace TestSupport {

std::string SchemaScript(const std::string& name) {
    const std::string script =
        ReadFile(std::string(QUELMAR_SOURCE_DIR) + "/sample/database/" + name + "_schema.sql");
    // Only records the failure; the text is still returned.
    EXPECT_FALSE(script.empty()) << "missing schema " << name;
    return script;
}

void ExecuteScript(SQLite::Connection& connection, const std::string& sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(connection.Handle(), sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "") << "\n" << sql;
    // SQLite allocated the message, so its own free is needed; null is allowed.
    sqlite3_free(error);
}

void OpenWithSchema(SQLite::Connection& connection, const std::string& schemaName, const std::string& path) {
    // Returns on failure, so the schema is not run on a connection that did not open.
    ASSERT_EQ(connection.Open(path.c_str()), 1);
    ExecuteScript(connection, SchemaScript(schemaName));
}

std::string QueryText(SQLite::Connection& connection, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(connection.Handle(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(statement, 0);
        if (value != nullptr) text = reinterpret_cast<const char*>(value);
    }
    // Finalizing a null statement does nothing, so a failed prepare can share this path.
    sqlite3_finalize(statement);
    return text;
}

long long QueryInt(SQLite::Connection& connection, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    // Stays -1 on a failed query or without a row; an SQL NULL reads as 0.
    long long value = -1;
    if (sqlite3_prepare_v2(connection.Handle(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

}  // namespace TestSupport
