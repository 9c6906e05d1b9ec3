-- Darkening, masks, picture overlays, smoke and particles. The dim shade, the low fire and the shining
-- sky are listed with the other staying overlays; here the rest. What stays until "off" or the clear
-- command is saved with a game; what ends by itself is left out while the player skips text.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('覗き', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('毒', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('目を開く', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('水被る', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('光の柱', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('土煙', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('黒煙', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('湯気', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('常世', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('波動', 0, 0, 1);
