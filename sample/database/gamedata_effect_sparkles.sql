-- blur, fog, drifting layers and sparkles: the sparkles, the fireworks, the sand cloud and the dash
-- lines stay until the clear command (or the sand cloud's "off"), so they are saved with a game and
-- never skipped. The blur and the two fogs have their rows in gamedata_effect.sql.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('キラキラ', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('花火', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('砂煙', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('疾走', 1, 0, 0);
