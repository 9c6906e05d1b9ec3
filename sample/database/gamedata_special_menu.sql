-- The bonus menu's entries: the SP_Menu button, the screen it opens and its slanted box as the hit
-- polygon (four corners; the unused points stay -1).
INSERT INTO special_menu (id, name, target, x1, y1, x2, y2, x3, y3, x4, y4)
    VALUES (1, 'sp_menu_graphic', 'SpecialGraphicScene', 376, 110, 672, 110, 648, 166, 352, 166);
INSERT INTO special_menu (id, name, target, x1, y1, x2, y2, x3, y3, x4, y4)
    VALUES (2, 'sp_menu_sound', 'SpecialSoundScene', 376, 182, 672, 182, 648, 238, 352, 238);
INSERT INTO special_menu (id, name, target, x1, y1, x2, y2, x3, y3, x4, y4)
    VALUES (3, 'sp_menu_voice', 'SpecialVoiceScene', 376, 254, 672, 254, 648, 310, 352, 310);
INSERT INTO special_menu (id, name, target, x1, y1, x2, y2, x3, y3, x4, y4)
    VALUES (4, 'sp_menu_memory', 'SpecialSubScenarioScene', 376, 326, 672, 326, 648, 382, 352, 382);
INSERT INTO special_menu (id, name, target, x1, y1, x2, y2, x3, y3, x4, y4)
    VALUES (5, 'sp_menu_information', 'SpecialInformationScene', 376, 398, 672, 398, 648, 454, 352, 454);
