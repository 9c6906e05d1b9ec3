// The shipped schemas hold every table and column the program's statements name, and keep the
// column positions that the readers of "SELECT *" rows and the positional inserts rely on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/core/sqlite/PreparedStatement.h"
#include "tests/support/ParamNames.h"
#include "tests/support/SchemaDataBase.h"

namespace {

// One SQL statement together with the schema it must fit. Both fields point to string literals, so
// the cases can be copied freely.
struct StatementCase {
    // Handed to OpenWithSchema to choose the tables the connection starts with; the cases use
    // "savedata" and "gamedata".
    const char* schema;
    // Complete statement text, placeholders included. It is compiled but not run, so the ? marks
    // need no values.
    const char* sql;
};

// GoogleTest finds this overload through the namespace of StatementCase, so it must stay beside
// the type. Without it a failure would show the raw bytes of the struct, which here are just two
// pointers.
void PrintTo(const StatementCase& c, std::ostream* os) {
    // The statement itself; the suite names the schema.
    *os << c.sql;
}

// Holds no state of its own. Both instantiations below use it, one per schema, so a new statement
// needs only a new entry in the matching list.
class Statements : public ::testing::TestWithParam<StatementCase> {};

// Compiling is enough for this check: SQLite resolves table and column names while it prepares a
// statement and reports an unknown one as an error. No rows are needed, and a statement such as an
// UPDATE changes nothing because it is never stepped.
TEST_P(Statements, PrepareAgainstTheShippedSchema) {
    // Each case builds its own connection, so no statement depends on what another case left
    // behind.
    SQLite::Connection connection;
    TestSupport::OpenWithSchema(connection, GetParam().schema);
    // Starts as null, and SQLite also sets it to null when preparing fails, so the finalize at the
    // end is valid on both paths.
    sqlite3_stmt* statement = nullptr;
    // Uses the raw library call so that the exact result code can be compared. The -1 tells SQLite
    // to read up to the terminating zero. The streamed text is evaluated only on failure, while
    // the handle still holds the message for this statement. EXPECT rather than ASSERT lets the
    // function go on to the finalize.
    EXPECT_EQ(sqlite3_prepare_v2(connection.Handle(), GetParam().sql, -1, &statement, nullptr), SQLITE_OK)
        << GetParam().sql << ": " << sqlite3_errmsg(connection.Handle());
    // Must come before the connection goes out of scope, since an unfinalized statement keeps a
    // plain sqlite3_close from succeeding. On a null pointer it does nothing.
    sqlite3_finalize(statement);
}

// Statements for the "savedata" schema. Those that list their columns fail here as soon as one is
// renamed or removed, but not when a column is added. The insert into playdata gives no column
// list, so its number of ? marks must equal the number of columns; adding a column to that table
// breaks it. A "SELECT *" proves only that the table exists, which is why the position checks
// below are needed as well.
INSTANTIATE_TEST_SUITE_P(
    SaveDataBase, Statements,
    ::testing::Values(
        StatementCase{"savedata", "SELECT * FROM systemdata"},
        StatementCase{
            "savedata",
            "UPDATE systemdata SET version = ?, lastsaveid = ?, lastquicksaveid = ?, messagespeed = ?, "
            "automodespeed = ?, skipmode = ?, jumpmode = ?, selectstop = ?, fullscreen = ?, "
            "heroinefacevisible = ?, cursorautomode = ?,designcursor = ?, screenfade = ?, bgmvolume = ?, "
            "sevolume = ?, voicevolume = ?, voicebgmcontrol = ? where id = 0"},
        StatementCase{"savedata", "SELECT play, name FROM charactervoicedata"},
        StatementCase{"savedata", "UPDATE charactervoicedata set play = ? where name = ?"},
        StatementCase{"savedata", "INSERT INTO systemvariable (name, value) VALUES (?, ?)"},
        StatementCase{"savedata", "INSERT INTO keyvalue (key, value) VALUES (?, ?)"},
        StatementCase{"savedata", "select name from systemvariable where name like '%ED%'"},
        StatementCase{"savedata", "INSERT INTO playdata VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"},
        StatementCase{"savedata", "SELECT savedate, day, route FROM playdata WHERE id = ? "},
        StatementCase{"savedata", "SELECT count(id) FROM playdata WHERE id >= ? and id < ? "},
        StatementCase{"savedata", "INSERT INTO playvariable (playdata_id, name, value) VALUES (?, ?, ?)"},
        StatementCase{
            "savedata",
            "INSERT INTO objectdata (playdata_id, layer, type, name, alpha, x, y, faceindex, cheekindex, "
            "cheekvisible, offsetx, offsety, colorlefttop, colorleftbottom, colorrighttop, "
            "colorrightbottom) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"},
        StatementCase{
            "savedata",
            "SELECT layer, type, name, alpha, x, y, faceindex, cheekindex, cheekvisible, id, offsetx, "
            "offsety, colorlefttop, colorleftbottom, colorrighttop, colorrightbottom FROM objectdata "
            "WHERE playdata_id = ?"},
        StatementCase{
            "savedata",
            "INSERT INTO animationdata (playdata_id, layer, name, visible, loop, play, objectdata_id, "
            "animindex, upper, colorlefttop, colorleftbottom, colorrighttop, colorrightbottom) VALUES "
            "(?,?,?,?,?,?,?,?,?,?,?,?,?)"},
        StatementCase{
            "savedata",
            "SELECT layer, name, visible, loop, play, animindex, upper, colorlefttop, colorleftbottom, "
            "colorrighttop, colorrightbottom FROM animationdata WHERE playdata_id = ? AND objectdata_id = ?"},
        StatementCase{
            "savedata",
            "INSERT INTO accessorydata (playdata_id, objectdata_id, jumpfile, jumpblock, movex, movey, "
            "startx, starty) VALUES (?,?,?,?,?,?,?,?)"},
        StatementCase{"savedata",
                      "SELECT jumpfile, jumpblock, movex, movey, startx, starty FROM accessorydata WHERE "
                      "playdata_id = ? AND objectdata_id = ?"},
        StatementCase{"savedata",
                      "INSERT INTO effectdata (playdata_id, position, classname, argument) VALUES (?,?,?,?)"},
        StatementCase{"savedata",
                      "SELECT position, classname, argument FROM effectdata WHERE playdata_id = ?"},
        StatementCase{"savedata",
                      "INSERT INTO waitingcommand (playdata_id, commandorder, time, name, argument) VALUES "
                      "(?,?,?,?,?)"},
        StatementCase{
            "savedata",
            "SELECT time, name, argument FROM waitingcommand WHERE playdata_id = ? ORDER BY commandorder"},
        StatementCase{
            "savedata",
            "INSERT INTO sounddata (playdata_id, filename, type, loop, is_pause) VALUES (?, ?, ?, ?, ?)"},
        StatementCase{"savedata",
                      "SELECT filename, type, loop, is_pause FROM sounddata WHERE playdata_id = 1"},
        StatementCase{"savedata",
                      "insert into alreadyreaddata (scriptfile, scriptline, value) values (?,?,?)"},
        StatementCase{"savedata", "select scriptfile, scriptline, value from alreadyreaddata"}),
    TestSupport::PrintedName());

// Statements for the "gamedata" schema. The brackets around order and index are required because
// both are SQL keywords; SQLite accepts key and explain as column names without them. The two
// click tables spell their event column differently, eventname in eventgraphicclick_info and
// event_name in eventgraphicclick_rect, and mixing them up makes the statement fail to prepare.
// The systemvariable, keyvalue and playvariable tables are named in both lists, so a change to one
// of them may concern both schemas.
INSTANTIATE_TEST_SUITE_P(
    GameDataBase, Statements,
    ::testing::Values(
        StatementCase{"gamedata", "select * from bgm"},
        StatementCase{"gamedata", "select name, issave, isexchange, isskip from effect"},
        StatementCase{"gamedata", "SELECT * FROM andon where bgname = ?"},
        StatementCase{"gamedata",
                      "select * from eventgraphicclick_info where eventname = ? order by display_order"},
        StatementCase{"gamedata",
                      "SELECT count(distinct display_order) FROM eventgraphicclick_info where eventname = ?"},
        StatementCase{
            "gamedata",
            "select imagefile from eventgraphicclick_info where eventname = ? and display_order = ?"},
        StatementCase{"gamedata",
                      "select * from eventgraphicclick_rect where event_name = ? and display_order = ?"},
        StatementCase{"gamedata", "SELECT u, v FROM history WHERE name = ?"},
        StatementCase{"gamedata", "SELECT name, value FROM systemvariable"},
        StatementCase{"gamedata", "SELECT key, value from keyvalue"},
        StatementCase{"gamedata", "SELECT name, value FROM playvariable"},
        StatementCase{"gamedata", "select * from parry_se"},
        StatementCase{"gamedata",
                      "select u, v from saveload_uv where is_quick_load = ? and type = ? order by [order]"},
        StatementCase{"gamedata", "select event_name from special_eventgraphic"},
        StatementCase{"gamedata", "select * from special_eventgraphic order by [order] limit 0, 10 "},
        StatementCase{
            "gamedata",
            "SELECT event_name FROM special_eventgraphic where not is_movie = 1 and not event_name = "
            "'complete'"},
        StatementCase{"gamedata", "select * from special_information"},
        StatementCase{"gamedata", "select * from special_menu"},
        StatementCase{"gamedata", "select * from special_sound order by [index]"},
        StatementCase{"gamedata", "select * from special_subscenario_item where type = ?"},
        StatementCase{"gamedata", "SELECT flag_name FROM special_subscenario_item"},
        StatementCase{"gamedata", "select * from special_voice_vol where character_id = ? order by vol_id"},
        StatementCase{"gamedata",
                      "SELECT open_flags from special_voice_vol where character_id = ? and vol_id = ?"},
        StatementCase{"gamedata", "select * from special_voice_menu where character_id = ? and vol_id = ?"},
        StatementCase{"gamedata", "select * from special_voice_character where voice_name = ?"},
        StatementCase{"gamedata", "select * from systemvoice"},
        StatementCase{"gamedata", "SELECT voice FROM systemvoice where type = 6 order by random() limit 1"},
        StatementCase{"gamedata", "SELECT kanatype, kana, word, explain, variablename FROM tips"},
        StatementCase{"gamedata", "select * from tips where kanatype = ? order by kana"},
        StatementCase{"gamedata", "select count(*) from tips where kanatype = ?"}),
    TestSupport::PrintedName());

// Columns read or written by position: (table, 0-based position, column).
struct PositionCase {
    // Chooses the schema in the same way as in StatementCase.
    const char* schema;
    // Pasted between single quotes into the query, so it must not contain a quote itself.
    const char* table;
    // Matches the cid that SQLite reports, which counts from 0 in the order the columns are
    // declared.
    int position;
    // Compared as plain text, so upper and lower case must match too, although SQLite ignores the
    // case of ASCII letters in column names.
    const char* column;
};

// Gives, for example, "playdata 15 route", which is enough to find the entry without looking up
// its index.
void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.table << " " << c.position << " " << c.column;
}

class Positions : public ::testing::TestWithParam<PositionCase> {};

// Asks SQLite for the name of the column at one position instead of reading a row, so empty tables
// are enough.
TEST_P(Positions, ColumnStandsWhereItsReaderTakesIt) {
    SQLite::Connection connection;
    TestSupport::OpenWithSchema(connection, GetParam().schema);
    const std::string sql = std::string("SELECT name FROM pragma_table_info('") + GetParam().table +
                            "') WHERE cid = " + std::to_string(GetParam().position);
    EXPECT_EQ(TestSupport::QueryText(connection, sql), GetParam().column);
}

// These entries catch what preparing cannot: a "SELECT *" still compiles after columns are
// reordered, but a reader using numbers would take the wrong value. A new column between day (14)
// and route (15) in playdata would push route to 16 and fail its entry, while one appended at the
// end moves nothing. Only the listed positions are checked, so code that starts to read another
// position needs an entry here.
INSTANTIATE_TEST_SUITE_P(
    Table, Positions,
    ::testing::Values(
        PositionCase{"savedata", "systemdata", 2, "lastsaveid"},
        PositionCase{"savedata", "systemdata", 4, "messagespeed"},
        PositionCase{"savedata", "systemdata", 16, "voicevolume"},
        PositionCase{"savedata", "systemdata", 17, "voicebgmcontrol"},
        PositionCase{"savedata", "playdata", 0, "id"}, PositionCase{"savedata", "playdata", 4, "savedate"},
        PositionCase{"savedata", "playdata", 14, "day"}, PositionCase{"savedata", "playdata", 15, "route"},
        PositionCase{"savedata", "playdata", 16, "textboxname"},
        PositionCase{"savedata", "playdata", 18, "selectitem"}, PositionCase{"gamedata", "bgm", 0, "name"},
        PositionCase{"gamedata", "bgm", 1, "filename"}, PositionCase{"gamedata", "parry_se", 0, "name"},
        PositionCase{"gamedata", "systemvoice", 0, "type"},
        PositionCase{"gamedata", "systemvoice", 1, "voice"},
        PositionCase{"gamedata", "special_eventgraphic", 0, "event_name"},
        PositionCase{"gamedata", "special_eventgraphic", 1, "is_movie"},
        PositionCase{"gamedata", "eventgraphicclick_info", 1, "eventname"},
        PositionCase{"gamedata", "eventgraphicclick_info", 2, "imagefile"},
        PositionCase{"gamedata", "eventgraphicclick_info", 7, "height"},
        PositionCase{"gamedata", "eventgraphicclick_rect", 1, "event_name"},
        PositionCase{"gamedata", "eventgraphicclick_rect", 6, "voice"},
        PositionCase{"gamedata", "andon", 1, "picture"}, PositionCase{"gamedata", "andon", 11, "blue"},
        PositionCase{"gamedata", "special_information", 0, "name"},
        PositionCase{"gamedata", "special_information", 9, "y4"},
        PositionCase{"gamedata", "special_menu", 1, "name"},
        PositionCase{"gamedata", "special_menu", 10, "y4"},
        PositionCase{"gamedata", "special_menu", 22, "y10"},
        PositionCase{"gamedata", "special_sound", 1, "bgmname"},
        PositionCase{"gamedata", "special_sound", 11, "y4"},
        PositionCase{"gamedata", "special_subscenario_item", 1, "title"},
        PositionCase{"gamedata", "special_subscenario_item", 2, "flag_name"},
        PositionCase{"gamedata", "special_voice_vol", 2, "background"},
        PositionCase{"gamedata", "special_voice_vol", 6, "face"},
        PositionCase{"gamedata", "special_voice_menu", 3, "voice_name"},
        PositionCase{"gamedata", "special_voice_menu", 4, "title"},
        PositionCase{"gamedata", "special_voice_character", 5, "face"},
        PositionCase{"gamedata", "tips", 1, "kanatype"}, PositionCase{"gamedata", "tips", 5, "variablename"},
        PositionCase{"gamedata", "tips", 6, "explain2"}),
    [](const auto& info) {
        // Produces names such as playdata_15. GoogleTest requires them to be unique, so a table
        // and position pair may appear once; the schema is not part of the name, and the same pair
        // under both schemas would clash.
        return std::string(info.param.table) + "_" + std::to_string(info.param.position);
    });

}  // namespace
