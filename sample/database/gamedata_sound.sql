-- The music of the screens (table bgm: screen key, BGM name) and the flag that records that the BGM
-- has been heard (the system variable of its upper-cased name).
INSERT INTO bgm (name, filename) VALUES ('LogoScene', 'bgm01');
INSERT INTO bgm (name, filename) VALUES ('TitleScene', 'bgm01');
INSERT INTO systemvariable (name, value) VALUES ('BGM01', 0);
