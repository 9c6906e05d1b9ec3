-- The game database: read-only data of the game. Several readers use "SELECT *" and take columns by
-- position; the comments give each position (0-based, as the library counts). Keep the column order and
-- add new columns only at the end.

-- 0 key (a scene name or another screen key), 1 BGM file name.
CREATE TABLE bgm (
    name TEXT NOT NULL,
    filename TEXT NOT NULL
);

-- Effects by registered name; only the value 1 counts in the three switches.
CREATE TABLE effect (
    name TEXT NOT NULL,
    issave INTEGER DEFAULT 0,
    isexchange INTEGER DEFAULT 0,
    isskip INTEGER DEFAULT 0
);

-- Lamp flames per background: 0 bgname, 1 picture number, 2 x, 3 y, 4 size, 5 unused, 6 flicker
-- switch, 7 flicker kind, 8-11 alpha, red, green, blue.
CREATE TABLE andon (
    bgname TEXT NOT NULL,
    picture INTEGER,
    x INTEGER,
    y INTEGER,
    size INTEGER,
    reserved INTEGER,
    flicker INTEGER,
    flickerkind INTEGER,
    alpha INTEGER,
    red INTEGER,
    green INTEGER,
    blue INTEGER
);

-- Pictures of an event graphic: 0 id, 1 eventname, 2 imagefile, 3 display_order, 4 x, 5 y, 6 width,
-- 7 height.
CREATE TABLE eventgraphicclick_info (
    id INTEGER PRIMARY KEY,
    eventname TEXT NOT NULL,
    imagefile TEXT,
    display_order INTEGER,
    x INTEGER,
    y INTEGER,
    width INTEGER,
    height INTEGER
);

-- Click regions: 0 id, 1 event_name, 2 x, 3 y, 4 width, 5 height, 6 voice, 7 display_order.
CREATE TABLE eventgraphicclick_rect (
    id INTEGER PRIMARY KEY,
    event_name TEXT NOT NULL,
    x INTEGER,
    y INTEGER,
    width INTEGER,
    height INTEGER,
    voice TEXT,
    display_order INTEGER
);

-- Backlog name plates: the speaker name and the plate cell.
CREATE TABLE history (
    name TEXT NOT NULL,
    u INTEGER,
    v INTEGER
);

-- Declared system variables, text values and play variables with their first values.
CREATE TABLE systemvariable (
    name TEXT NOT NULL,
    value INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE keyvalue (
    key TEXT NOT NULL,
    value TEXT
);

CREATE TABLE playvariable (
    name TEXT NOT NULL,
    value INTEGER NOT NULL DEFAULT 0
);

-- Sound effects that keep playing when the story scene is left: 0 name.
CREATE TABLE parry_se (
    name TEXT NOT NULL
);

-- Digit and plate cells of the save slots.
CREATE TABLE saveload_uv (
    is_quick_load INTEGER NOT NULL,
    type INTEGER NOT NULL,
    "order" INTEGER NOT NULL,
    u INTEGER,
    v INTEGER
);

-- Gallery entries: 0 event_name (also its system variable), 1 is_movie, 2 order.
CREATE TABLE special_eventgraphic (
    event_name TEXT NOT NULL,
    is_movie INTEGER NOT NULL DEFAULT 0,
    "order" INTEGER NOT NULL
);

-- Information links: 0 button name, 1 target, 2-9 the hit polygon x1, y1 ... x4, y4.
CREATE TABLE special_information (
    name TEXT NOT NULL,
    target TEXT,
    x1 INTEGER, y1 INTEGER, x2 INTEGER, y2 INTEGER,
    x3 INTEGER, y3 INTEGER, x4 INTEGER, y4 INTEGER
);

-- Bonus menu entries: 0 id, 1 button name, 2 target scene, 3-10 the hit polygon x1, y1 ... x4, y4
-- (a point with x -1 ends it), 11-22 room for more points (unused).
CREATE TABLE special_menu (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    target TEXT,
    x1 INTEGER, y1 INTEGER, x2 INTEGER, y2 INTEGER,
    x3 INTEGER, y3 INTEGER, x4 INTEGER, y4 INTEGER,
    x5 INTEGER DEFAULT -1, y5 INTEGER DEFAULT -1, x6 INTEGER DEFAULT -1, y6 INTEGER DEFAULT -1,
    x7 INTEGER DEFAULT -1, y7 INTEGER DEFAULT -1, x8 INTEGER DEFAULT -1, y8 INTEGER DEFAULT -1,
    x9 INTEGER DEFAULT -1, y9 INTEGER DEFAULT -1, x10 INTEGER DEFAULT -1, y10 INTEGER DEFAULT -1
);

-- Music room tracks: 0 index (sort key), 1 BGM name, 2-3 title strip cell, 4-11 the hit polygon.
CREATE TABLE special_sound (
    "index" INTEGER NOT NULL,
    bgmname TEXT NOT NULL,
    cellx INTEGER, celly INTEGER,
    x1 INTEGER, y1 INTEGER, x2 INTEGER, y2 INTEGER,
    x3 INTEGER, y3 INTEGER, x4 INTEGER, y4 INTEGER
);

-- Replayable scenes: 0 type (the tab), 1 title, 2 flag_name (system variable and script name).
CREATE TABLE special_subscenario_item (
    type INTEGER NOT NULL,
    title TEXT,
    flag_name TEXT NOT NULL
);

-- Voice gallery volumes: 0 character_id, 1 vol_id, 2 background, 3 object, 4 info text,
-- 5 open_flags, 6 face (from 1).
CREATE TABLE special_voice_vol (
    character_id INTEGER NOT NULL,
    vol_id INTEGER NOT NULL,
    background TEXT,
    object TEXT,
    info TEXT,
    open_flags TEXT,
    face INTEGER
);

-- Voice gallery titles: 0 character_id, 1 vol_id, 2 menu_id, 3 voice_name, 4 title.
CREATE TABLE special_voice_menu (
    character_id INTEGER NOT NULL,
    vol_id INTEGER NOT NULL,
    menu_id INTEGER,
    voice_name TEXT,
    title TEXT
);

-- Picture changes during a gallery voice: 0 voice_name, 1 kind, 2 moment (ms), 3 layer name,
-- 4 object name, 5 face (from 1).
CREATE TABLE special_voice_character (
    voice_name TEXT NOT NULL,
    kind INTEGER,
    moment INTEGER,
    layer TEXT,
    object TEXT,
    face INTEGER
);

-- System voices: 0 type, 1 voice.
CREATE TABLE systemvoice (
    type INTEGER NOT NULL,
    voice TEXT NOT NULL
);

-- Glossary: 0 id, 1 kanatype, 2 kana, 3 word, 4 explain, 5 variablename, 6 explain2 (shown instead
-- of explain when not empty).
CREATE TABLE tips (
    id INTEGER PRIMARY KEY,
    kanatype INTEGER NOT NULL DEFAULT 0,
    kana TEXT,
    word TEXT,
    explain TEXT,
    variablename TEXT NOT NULL,
    explain2 TEXT
);
