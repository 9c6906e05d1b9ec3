// Builds a database file from SQL scripts: the game database and the save template of the game.
//   qmdb <output file> <script.sql>...
// The scripts run in one transaction in the order given; the output appears only when all of them
// succeeded, so a broken script never leaves a half-built database behind.
#include <sqlite3.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool ReadScript(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int Fail(sqlite3* db, const std::string& temporary, const std::string& message) {
    fprintf(stderr, "qmdb: %s\n", message.c_str());
    sqlite3_close(db);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: qmdb <output file> <script.sql>...\n");
        return 2;
    }
    const std::string output = argv[1];
    const std::string temporary = output + ".building";
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return Fail(db, temporary, "cannot create " + temporary);
    if (sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(db, temporary, sqlite3_errmsg(db));
    for (int i = 2; i < argc; ++i) {
        std::string script;
        if (!ReadScript(argv[i], script)) return Fail(db, temporary, std::string("cannot read ") + argv[i]);
        char* error = nullptr;
        if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = std::string(argv[i]) + ": " + (error != nullptr ? error : "error");
            sqlite3_free(error);
            return Fail(db, temporary, message);
        }
    }
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(db, temporary, sqlite3_errmsg(db));
    if (sqlite3_close(db) != SQLITE_OK) return Fail(nullptr, temporary, "cannot close " + temporary);

    std::filesystem::rename(temporary, output, ignored);
    if (ignored) return Fail(nullptr, temporary, "cannot write " + output);
    return 0;
}
