-- The sample game's data. Other concerns add their rows in files of their own (gamedata_*.sql).

INSERT INTO systemvariable (name, value) VALUES ('シーン回想01', 0);
INSERT INTO systemvariable (name, value) VALUES ('フォトS01', 0);
INSERT INTO systemvariable (name, value) VALUES ('CharacterPatch', 0);
INSERT INTO systemvariable (name, value) VALUES ('FF_ED01', 0);
INSERT INTO systemvariable (name, value) VALUES ('FF_00_02', 0);
INSERT INTO systemvariable (name, value) VALUES ('complete', 0);
INSERT INTO systemvariable (name, value) VALUES ('opening', 0);

INSERT INTO keyvalue (key, value) VALUES ('lastfirstname', 'フェンナ');
INSERT INTO keyvalue (key, value) VALUES ('lastfamilyname', '髙橋');

INSERT INTO playvariable (name, value) VALUES ('日付', 1);
INSERT INTO playvariable (name, value) VALUES ('ルート', 0);
INSERT INTO playvariable (name, value) VALUES ('フォト01', 0);
INSERT INTO playvariable (name, value) VALUES ('好感度', 0);

INSERT INTO tips (kanatype, kana, word, explain, variablename, explain2)
    VALUES (0, 'あんどん', '行灯', '木や竹の枠に紙を張り、中に灯りをともす道具。', '辞書01', '');
INSERT INTO tips (kanatype, kana, word, explain, variablename, explain2)
    VALUES (1, 'ソウマトウ', '走馬灯', '回り灯籠。影絵が回って見える。', '辞書02', '');

INSERT INTO special_subscenario_item (type, title, flag_name) VALUES (0, '出会い', 'サブシナリオ01');
