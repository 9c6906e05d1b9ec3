-- The rows the sample story uses: its music, its glossary word, its variables and its event picture.
INSERT INTO bgm (name, filename) VALUES ('FennaFennaScenarioScene', 'bgm02');
INSERT INTO bgm (name, filename) VALUES ('EndingScene', 'dotM20');
INSERT INTO systemvariable (name, value) VALUES ('BGM02', 0);
INSERT INTO systemvariable (name, value) VALUES ('DOTM20', 0);

INSERT INTO tips (kanatype, kana, word, explain, variablename, explain2)
    VALUES (0, 'ほしみおか', '星見丘', '星見学園の建つ丘。<br>夜になると空いっぱいに星が見える。', '辞書03', '');
INSERT INTO systemvariable (name, value) VALUES ('辞書01', 0);
INSERT INTO systemvariable (name, value) VALUES ('辞書02', 0);
INSERT INTO systemvariable (name, value) VALUES ('辞書03', 0);

-- The affection that the choice and the routes change, and the one the gauge shows.
INSERT INTO playvariable (name, value) VALUES ('対象好感度', 0);

INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('ev_starlight', 0, 3);
INSERT INTO systemvariable (name, value) VALUES ('ev_starlight', 0);
