-- The rule-image transition and the background copies. The transition is a passing wipe the story
-- does not wait for; it is dropped while the player skips text.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('トランジション', 0, 0, 1);
-- The wave and the dream fog stay until "off" and come back with a saved game; the explosion passes
-- by itself and is dropped while skipping.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('画面揺らぎ', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('夢世界改', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('爆発', 0, 0, 1);
