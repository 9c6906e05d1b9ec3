-- The voice gallery: Fenna (character 0) and Mira (character 1); the slots of characters 2 to 5 stay
-- empty and their buttons disabled. A volume opens when its open_flags hold: empty always, "a|b" when
-- either system variable is above 0, "a&b" when both are.
INSERT INTO special_voice_vol (character_id, vol_id, background, object, info, open_flags, face) VALUES
    (0, 0, 'bg_school', 'fenna', '転校初日の朝。元気なフェンナの声。', '', 2),
    (0, 1, 'bg_park', 'fenna', '放課後の公園で。お気に入りの場所の話。', 'BGM02', 1),
    (0, 2, 'bg_park', 'fenna', '流れ星の夜。ふたりで見上げた空。', 'ev_starlight', 3),
    (0, 3, 'bg_room', 'fenna', 'すべての思い出を集めたら。', 'complete&FF_00_02', 2),
    (1, 0, 'bg_school', 'mira', '図書委員のミラ。少しきびしい？', '', 1),
    (1, 1, 'bg_room', 'mira', 'ミラと過ごした星の夜。', 'DOTM20|ev_starlight', 2),
    (1, 2, 'bg_school', 'mira', '図書室でのひとこと。', 'シーン回想01&complete', 1);

-- The titles of each volume (character_id, vol_id, menu_id, voice_name, title).
INSERT INTO special_voice_menu (character_id, vol_id, menu_id, voice_name, title) VALUES
    (0, 0, 0, 'Fenna_001', 'おはよう、転校生？'),
    (0, 0, 1, 'Fenna_002', 'わたしはフェンナ'),
    (0, 0, 2, 'Fenna_sys01', 'タイトルコール'),
    (0, 1, 0, 'Fenna_003', '公園に寄っていかない？'),
    (0, 1, 1, 'Fenna_006', 'お気に入りの場所'),
    (0, 2, 0, 'Fenna_004', '見て、流れ星！'),
    (0, 2, 1, 'Fenna_005', '星が降ってくる'),
    (0, 2, 2, 'Fenna_101', 'いっしょに星を数えよう'),
    (0, 3, 0, 'Fenna_sys07', 'またね！'),
    (1, 0, 0, 'Mira_001', '廊下は走らないで'),
    (1, 0, 1, 'Mira_002', 'ミラです'),
    (1, 1, 0, 'Mira_003', '星の本を読む予定です'),
    (1, 1, 1, 'Mira_004', 'ほかの星も教えます'),
    (1, 1, 2, 'Mira_101', '星の名前'),
    (1, 2, 0, 'Mira_102', '図書室は、静かにね');

-- What the picture does while a voice plays (voice_name, kind 0 a new picture at a layer's point or
-- 1 a new face, the moment in milliseconds, layer, object, face from 1). A moment past the voice's
-- end applies when it ends.
INSERT INTO special_voice_character (voice_name, kind, moment, layer, object, face) VALUES
    ('Fenna_001', 1, 0, '', '', 2),
    ('Fenna_001', 1, 900, '', '', 3),
    ('Fenna_001', 1, 60000, '', '', 1),
    ('Fenna_002', 1, 0, '', '', 1),
    ('Fenna_002', 0, 800, '立ち絵中', 'fenna', 2),
    ('Fenna_002', 0, 60000, '立ち絵中右', 'fenna', 2),
    ('Fenna_004', 1, 0, '', '', 3),
    ('Fenna_004', 1, 700, '', '', 2),
    ('Fenna_101', 1, 0, '', '', 2),
    ('Fenna_101', 1, 1200, '', '', 3),
    ('Mira_002', 1, 0, '', '', 2),
    ('Mira_002', 1, 1000, '', '', 1),
    ('Mira_003', 1, 600, '', '', 2),
    ('Mira_101', 1, 0, '', '', 1),
    ('Mira_101', 1, 1500, '', '', 2);
