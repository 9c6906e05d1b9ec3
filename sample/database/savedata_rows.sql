-- The template's rows for the sample game: the one preferences row and a voice switch per character.
INSERT INTO systemdata (id) VALUES (0);

INSERT INTO charactervoicedata (name, play) VALUES ('Fenna', 1);
INSERT INTO charactervoicedata (name, play) VALUES ('Mira&Mirabel', 1);
INSERT INTO charactervoicedata (name, play) VALUES ('Other', 1);
