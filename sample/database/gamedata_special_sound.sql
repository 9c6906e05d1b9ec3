-- The music room (table special_sound): the sort index, the BGM, the cell of its title strip in
-- UI/sp_sound_parts.png and the four corners of its slanted title button.
INSERT INTO special_sound ("index", bgmname, cellx, celly, x1, y1, x2, y2, x3, y3, x4, y4)
    VALUES (1, 'bgm01', 0, 104, 61, 120, 468, 120, 456, 168, 48, 168);
INSERT INTO special_sound ("index", bgmname, cellx, celly, x1, y1, x2, y2, x3, y3, x4, y4)
    VALUES (2, 'bgm02', 0, 144, 61, 184, 468, 184, 456, 232, 48, 232);
INSERT INTO special_sound ("index", bgmname, cellx, celly, x1, y1, x2, y2, x3, y3, x4, y4)
    VALUES (3, 'dotM20', 0, 184, 61, 248, 468, 248, 456, 296, 48, 296);
