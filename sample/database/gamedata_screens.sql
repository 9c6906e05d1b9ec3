-- The rows the backlog and the title screens read.
--
-- The backlog's name plates: the top-left pixel of each speaker's cell in the picture of the row's
-- part "history_chara" (UI/history.png); "その他" is the plate of every speaker without a row.
INSERT INTO history (name, u, v) VALUES ('フェンナ', 221, 740);
INSERT INTO history (name, u, v) VALUES ('ミラ', 237, 740);
INSERT INTO history (name, u, v) VALUES ('__heroine__', 253, 740);
INSERT INTO history (name, u, v) VALUES ('その他', 269, 740);

-- The system voices (type, voice): 1 the title's greeting, 2 to 5 the title's entries (start, load,
-- configuration, extras), 6 the farewell of the game-end confirmation.
INSERT INTO systemvoice (type, voice) VALUES (1, 'Fenna_sys01');
INSERT INTO systemvoice (type, voice) VALUES (1, 'Fenna_sys02');
INSERT INTO systemvoice (type, voice) VALUES (2, 'Fenna_sys03');
INSERT INTO systemvoice (type, voice) VALUES (3, 'Fenna_sys04');
INSERT INTO systemvoice (type, voice) VALUES (4, 'Fenna_sys05');
INSERT INTO systemvoice (type, voice) VALUES (5, 'Fenna_sys06');
INSERT INTO systemvoice (type, voice) VALUES (6, 'Fenna_sys07');
