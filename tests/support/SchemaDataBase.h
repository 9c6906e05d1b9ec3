#pragma once

#include <string>

#include "engine/core/sqlite/Connection.h"

namespace TestSupport {

// The game's own schema scripts (sample/database/<name>_schema.sql).
std::string SchemaScript(const std::string& name);

// Runs SQL text (several statements, UTF-8) on an open connection; fails the test on an error.
void ExecuteScript(SQLite::Connection& connection, const std::string& sql);

// Opens `path` (":memory:" by default) and creates the tables of the named schema in it.
void OpenWithSchema(SQLite::Connection& connection, const std::string& schemaName,
                    const std::string& path = ":memory:");

// The first column of the first row of a query as text ("" without a row), and as an integer.
std::string QueryText(SQLite::Connection& connection, const std::string& sql);
long long QueryInt(SQLite::Connection& connection, const std::string& sql);

}  // namespace TestSupport
