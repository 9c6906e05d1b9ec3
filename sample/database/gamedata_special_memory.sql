-- The scene replays of the sample, by character tab: 0 Fenna, 1 Mira, 2 both; tabs 3-6 have none.
-- Each flag_name is also the replay's script; the story unlocks a scene as it plays it.
INSERT INTO special_subscenario_item (type, title, flag_name) VALUES
    (0, 'ひだまり公園', 'サブシナリオ02'),
    (1, '図書室の約束', 'サブシナリオ03'),
    (2, '廊下は走らないで', 'サブシナリオ04');
