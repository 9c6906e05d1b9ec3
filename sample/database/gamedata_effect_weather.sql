-- rain, aura, falling particles and lamps.
-- The petals, the paper, the poltergeist and the lamps stay on screen and are saved with a game (the
-- rain's row is among the overlays above); the first rain and the aura pass by and are left out while
-- the player skips text.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('桜', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('紙ふぶき', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('ポルターガイスト', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('背景行灯', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('雨ふりはじめ', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('オーラ', 0, 0, 1);

-- The lamps of the room at night: the lamp on the bookshelf flickers softly, the lantern hanging
-- between the two pulses quickly, and the small night light by the right wall burns steadily.
INSERT INTO andon (bgname, picture, x, y, size, reserved, flicker, flickerkind, alpha, red, green, blue)
    VALUES ('bg_room', 1, -33, 88, 200, 0, 1, 1, 255, 255, 200, 140);
INSERT INTO andon (bgname, picture, x, y, size, reserved, flicker, flickerkind, alpha, red, green, blue)
    VALUES ('bg_room', 2, 384, 164, 180, 0, 1, 2, 255, 255, 190, 120);
INSERT INTO andon (bgname, picture, x, y, size, reserved, flicker, flickerkind, alpha, red, green, blue)
    VALUES ('bg_room', 1, 847, 196, 140, 0, 0, 0, 255, 255, 220, 170);
