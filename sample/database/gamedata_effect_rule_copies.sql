-- The rule-image transition and the background copies. The transition is a passing wipe the story
-- does not wait for; it is dropped while the player skips text.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('トランジション', 0, 0, 1);
