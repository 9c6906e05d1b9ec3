-- The sword strokes, the lightning, the gates and the affection effects. The iron bars, the thunder
-- and the opened gate stay on screen and are saved with a game; the strokes, strikes, the
-- transformation and the affection effects pass by themselves and are left out while skipping.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('刀', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('二連斬撃', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('電撃', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('鉄格子', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('雷', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('変身', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('常世開門', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('キャラ上昇', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('キャラ上昇アイコン', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('好感度ちょっと上昇', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('好感度上昇', 0, 0, 1);
