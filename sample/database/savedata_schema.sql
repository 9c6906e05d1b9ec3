-- The save database's template. Column order matters: some tables are read with "SELECT *" and
-- written with positional INSERTs, so keep every column where it is and add new ones at the end.

-- One row, id 0. Read by position (0 id, 1 version, 2 lastsaveid, 3 lastquicksaveid, 4-16 the
-- options, 17 voicebgmcontrol), written by name.
CREATE TABLE systemdata (
    id INTEGER PRIMARY KEY,
    version INTEGER NOT NULL DEFAULT 0,
    lastsaveid INTEGER NOT NULL DEFAULT 0,
    lastquicksaveid INTEGER NOT NULL DEFAULT 0,
    messagespeed INTEGER NOT NULL DEFAULT 2,
    automodespeed INTEGER NOT NULL DEFAULT 1,
    skipmode INTEGER NOT NULL DEFAULT 0,
    jumpmode INTEGER NOT NULL DEFAULT 1,
    selectstop INTEGER NOT NULL DEFAULT 1,
    fullscreen INTEGER NOT NULL DEFAULT 0,
    heroinefacevisible INTEGER NOT NULL DEFAULT 1,
    cursorautomode INTEGER NOT NULL DEFAULT 0,
    designcursor INTEGER NOT NULL DEFAULT 0,
    screenfade INTEGER NOT NULL DEFAULT 1,
    bgmvolume INTEGER NOT NULL DEFAULT 1,
    sevolume INTEGER NOT NULL DEFAULT 2,
    voicevolume INTEGER NOT NULL DEFAULT 5,
    voicebgmcontrol INTEGER NOT NULL DEFAULT 1
);

-- Per-character voice switches; the rows come with the template only.
CREATE TABLE charactervoicedata (
    name TEXT NOT NULL,
    play INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE systemvariable (
    name TEXT NOT NULL,
    value INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE keyvalue (
    key TEXT NOT NULL,
    value TEXT
);

-- One row per slot; written with a positional INSERT of 19 values and read with "SELECT *".
CREATE TABLE playdata (
    id INTEGER PRIMARY KEY,
    version INTEGER,
    scriptfile TEXT,
    scriptline INTEGER,
    savedate TEXT,
    reserved1 INTEGER,
    reserved2 INTEGER,
    familyname TEXT,
    givenname TEXT,
    reserved3 INTEGER,
    reserved4 INTEGER,
    eventgraphic TEXT,
    jumplock INTEGER,
    ifstate INTEGER,
    day INTEGER,
    route INTEGER,
    textboxname TEXT,
    eventgraphicbutton INTEGER,
    selectitem INTEGER
);

CREATE TABLE playvariable (
    playdata_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    value INTEGER
);
CREATE INDEX playvariable_slot ON playvariable (playdata_id);

-- id is the row id the other object tables refer to as objectdata_id.
CREATE TABLE objectdata (
    id INTEGER PRIMARY KEY,
    playdata_id INTEGER NOT NULL,
    layer INTEGER,
    type TEXT,
    name TEXT,
    alpha INTEGER,
    x INTEGER,
    y INTEGER,
    faceindex INTEGER,
    cheekindex INTEGER,
    cheekvisible INTEGER,
    offsetx INTEGER,
    offsety INTEGER,
    colorlefttop INTEGER,
    colorleftbottom INTEGER,
    colorrighttop INTEGER,
    colorrightbottom INTEGER
);
CREATE INDEX objectdata_slot ON objectdata (playdata_id);

CREATE TABLE accessorydata (
    playdata_id INTEGER NOT NULL,
    objectdata_id INTEGER,
    jumpfile TEXT,
    jumpblock TEXT,
    movex REAL,
    movey REAL,
    startx INTEGER,
    starty INTEGER
);
CREATE INDEX accessorydata_slot ON accessorydata (playdata_id, objectdata_id);

CREATE TABLE animationdata (
    playdata_id INTEGER NOT NULL,
    layer INTEGER,
    name TEXT,
    visible INTEGER,
    loop INTEGER,
    play INTEGER,
    objectdata_id INTEGER,
    animindex INTEGER,
    upper INTEGER,
    colorlefttop INTEGER,
    colorleftbottom INTEGER,
    colorrighttop INTEGER,
    colorrightbottom INTEGER
);
CREATE INDEX animationdata_slot ON animationdata (playdata_id, objectdata_id);

CREATE TABLE sounddata (
    playdata_id INTEGER NOT NULL,
    filename TEXT,
    type INTEGER,
    loop INTEGER,
    is_pause INTEGER
);
CREATE INDEX sounddata_slot ON sounddata (playdata_id);

CREATE TABLE effectdata (
    playdata_id INTEGER NOT NULL,
    position TEXT,
    classname TEXT,
    argument TEXT
);
CREATE INDEX effectdata_slot ON effectdata (playdata_id);

CREATE TABLE waitingcommand (
    playdata_id INTEGER NOT NULL,
    commandorder INTEGER,
    time INTEGER,
    name TEXT,
    argument TEXT
);
CREATE INDEX waitingcommand_slot ON waitingcommand (playdata_id);

CREATE TABLE alreadyreaddata (
    scriptfile TEXT NOT NULL,
    scriptline INTEGER NOT NULL,
    value INTEGER
);

-- The token of each slot's last committed save; it names the picture that save staged as
-- "<slot>.qmei.<token>.new" until the picture is moved into place.
CREATE TABLE thumbnailstage (
    slot INTEGER PRIMARY KEY,
    token TEXT NOT NULL
);
